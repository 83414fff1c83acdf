#pragma once
// Loading a record from the records file as a chart subject and computing its chart: what every
// window and every command does when a record is chosen, through this one function.

#include <cstdint>
#include <optional>

#include "core/ChartCalc.h"
#include "records/RecordsStore.h"

namespace morvelt {

// Reads the person (or, for an id of 0 or less, the chart of the moment "[ Ahora ]") with
// TRecordsStore::readSubject and computes its chart with the given house system. When the
// person cannot be read — no such record, an unusable birth (the error names the field), a
// file another program holds — subject is left exactly as it was and the error is returned;
// nothing is computed from a birth that cannot be used. A calculation that reports an error
// shows it through the calculator's messages and still fills the chart.
[[nodiscard]] std::optional<TRecordsError> loadAndComputeSubject(
    TRecordsStore& store, TChartCalc& calc, TDataRegistro& subject, std::int32_t personId,
    int houseSystem, bool anonymous, const TNewEventDefaults& defaults);

}  // namespace morvelt
