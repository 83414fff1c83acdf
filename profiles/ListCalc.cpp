#include "profiles/ListCalc.h"

namespace morvelt {

TListCalcResult calculateList(TRecordsStore& store, const TCalcSetup& setup,
                              const std::vector<TDataRegistro*>& subjects,
                              const TListCalcOptions& options, const TRunProgress& progress) {
  std::vector<std::int32_t> ids;
  ids.reserve(subjects.size());
  for (const TDataRegistro* s : subjects) ids.push_back(s->data.id);
  const std::vector<TSubjectRow> rows =
      store.loadSubjects(ids, options.anonymous, options.defaults);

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
  TListCalcResult result;
  result.complete = parallelRun<TWorkerCalc>(static_cast<int>(subjects.size()), options.threads,
                                             make, job, progress);
  result.problems = messages.texts();
  return result;
}

}  // namespace morvelt
