#pragma once
// A stored record read as the program reads it and copied into a subject: false when the store
// refuses it (the refusal itself is the loader's own tests' business).

#include <cstdint>

#include "core/DataRegistro.h"
#include "records/RecordsStore.h"

namespace morvelt::testing_records {

inline bool readSubjectInto(TRecordsStore& store, TDataRegistro& s, std::int32_t id) {
  const auto row = store.readSubject(id, false, TNewEventDefaults{});
  if (!row) return false;
  row->copyTo(s);
  return true;
}

}  // namespace morvelt::testing_records
