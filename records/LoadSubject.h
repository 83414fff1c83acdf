#pragma once
// Loading a record from the records file as a chart subject and computing its chart: what the
// main window, the time module and the command-line tool do when a record is chosen.

#include <cstdint>

#include "core/ChartCalc.h"
#include "records/RecordsStore.h"

namespace morvelt {

// Loads the person (or, for an id of 0 or less, the chart of the moment "[ Ahora ]") into
// subject and computes its chart with the given house system. False when the person is not in
// the file (the subject then holds the chart of the moment, computed) or the calculation showed
// an error box.
bool loadAndComputeSubject(TRecordsStore& store, TChartCalc& calc, TDataRegistro& subject,
                           std::int32_t personId, int houseSystem, bool anonymous,
                           const TNewEventDefaults& defaults);

}  // namespace morvelt
