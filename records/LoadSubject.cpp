/*
 * Reads the subject row first, and only on success copies it into subject and computes the chart,
 * so a failed read leaves both untouched.
 */
#include "records/LoadSubject.h"

namespace morvelt {

std::optional<TRecordsError> loadAndComputeSubject(TRecordsStore& store, TChartCalc& calc,
                                                   TDataRegistro& subject, std::int32_t personId,
                                                   int houseSystem, bool anonymous,
                                                   const TNewEventDefaults& defaults) {
  const TRead<TSubjectRow> row = store.readSubject(personId, anonymous, defaults);
  if (!row) return row.error();
  row->copyTo(subject);
  calc.compute(subject, houseSystem);
  return std::nullopt;
}

}  // namespace morvelt
