#include "profiles/ListCalc.h"

namespace morvelt {
namespace {

// The rows of the whole list are read on a thread of their own, through a connection of their
// own: a list of 100 000 records takes a good part of a second to read, during which the window
// must keep drawing, and the interface thread may meanwhile read the open file through the
// store (the record grid reads its rows as they scroll into view). Empty when no second
// connection could be opened.
std::vector<TSubjectRow> readRowsAside(const TRecordsStore& store,
                                       const std::vector<std::int32_t>& ids,
                                       const TListCalcOptions& options,
                                       const TRunProgress& progress, bool& stopped) {
  std::vector<TSubjectRow> rows;
  if (store.path().empty()) return rows;
  const int count = static_cast<int>(ids.size());
  TRunProgress waiting;
  if (progress) waiting = [&](int, int) { return progress(0, count); };
  const std::function<std::unique_ptr<TRecordsStore>()> make = [&] {
    auto own = std::make_unique<TRecordsStore>();
    own->open(store.path(), TRecordsOpenMode::kReadOnly);
    return own;
  };
  const std::function<void(TRecordsStore&, int)> read = [&](TRecordsStore& own, int) {
    if (!own.isOpen()) return;
    if (auto read = own.loadSubjects(ids, options.anonymous, options.defaults))
      rows = std::move(*read);
  };
  stopped = !parallelRun<TRecordsStore>(1, 1, make, read, waiting);
  return rows;
}

}  // namespace

TListCalcResult calculateList(TRecordsStore& store, const TCalcSetup& setup,
                              const std::vector<TDataRegistro*>& subjects,
                              const TListCalcOptions& options, const TRunProgress& progress) {
  std::vector<std::int32_t> ids;
  ids.reserve(subjects.size());
  for (const TDataRegistro* s : subjects) ids.push_back(s->data.id);
  bool stopped = false;
  std::vector<TSubjectRow> rows = readRowsAside(store, ids, options, progress, stopped);
  if (stopped) return {};
  TListCalcResult result;
  if (rows.size() != ids.size()) {
    auto read = store.loadSubjects(ids, options.anonymous, options.defaults);
    if (!read) {
      result.refused.push_back(read.error());
      return result;
    }
    rows = std::move(*read);
  }
  for (const TSubjectRow& row : rows)
    if (row.problem) result.refused.push_back(*row.problem);
  if (!result.refused.empty()) return result;

  TCollectedMessages messages;
  const std::function<std::unique_ptr<TWorkerCalc>()> make = [&] {
    return std::make_unique<TWorkerCalc>(setup, messages);
  };
  const std::function<void(TWorkerCalc&, int)> job = [&](TWorkerCalc& worker, int i) {
    TDataRegistro& subject = *subjects[static_cast<std::size_t>(i)];
    const std::int32_t id = subject.data.id;
    rows[static_cast<std::size_t>(i)].copyTo(subject);
    worker.calc().compute(subject, options.houseSystem);
    subject.data.id = id;
  };
  result.complete = parallelRun<TWorkerCalc>(static_cast<int>(subjects.size()), options.threads,
                                             make, job, progress);
  result.problems = messages.texts();
  return result;
}

}  // namespace morvelt
