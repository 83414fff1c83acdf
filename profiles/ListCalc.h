#pragma once
// "Calcular" of a profile list: every record's natal chart. The rows of the whole list come from
// the records file in one statement; the charts are then computed on worker threads, each with
// its own calculator, into the list's own subjects, so the result is the one a single thread
// going through the list in order gives.

#include <cstdint>
#include <string>
#include <vector>

#include "core/DataRegistro.h"
#include "profiles/ParallelRun.h"
#include "profiles/WorkerCalc.h"
#include "records/RecordsStore.h"

namespace morvelt {

struct TListCalcOptions {
  bool anonymous = false;  // "Oc.Nomb.": first name and surname "* * *"
  TNewEventDefaults defaults;
  int houseSystem = 0;
  int threads = 0;  // 0: every core of the machine
};

struct TListCalcResult {
  bool complete = false;              // false when stopped or refused
  std::vector<std::string> problems;  // what the calculations would have shown, each once
  // The records that cannot be charted (not in the file, an unusable birth: the error names
  // the field) or the file that could not be read. Any of them refuses the whole list: nothing
  // is computed, as a tendency counted over a made-up chart would be wrong.
  std::vector<TRecordsError> refused;
};

// Each subject keeps the id it held before.
TListCalcResult calculateList(TRecordsStore& store, const TCalcSetup& setup,
                              const std::vector<TDataRegistro*>& subjects,
                              const TListCalcOptions& options, const TRunProgress& progress = {});

}  // namespace morvelt
