#include "records/LoadSubject.h"

namespace morvelt {

bool loadAndComputeSubject(TRecordsStore& store, TChartCalc& calc, TDataRegistro& subject,
                           std::int32_t personId, int houseSystem, bool anonymous,
                           const TNewEventDefaults& defaults) {
  const bool loaded = store.loadSubject(subject, personId, anonymous, defaults);
  const bool computed = calc.compute(subject, houseSystem);
  return loaded && computed;
}

}  // namespace morvelt
