/*
 * Keeps up to kMaxProfileLists named lists of records in memory. Each list is created holding only
 * ids and is filled in when calculated. The list box text is rebuilt by add, rename and
 * markCalculated, and begins with "* " once the list is calculated. remove and clear keep loaded_
 * pointing at the same list or reset it to -1. The static helpers format the messages shown around
 * these lists.
 */
#include "mainwin/ProfileLists.h"

namespace morvelt {

int TProfileLists::add(const std::string& name, const std::vector<std::int32_t>& ids) {
  if (full()) return -1;
  auto list = std::make_unique<TProfileObject>();
  list->number = size() + 1;
  list->name = name;
  for (const std::int32_t id : ids) {
    // Ids of 0 or below are dropped, so the count in the text is of kept ids: add("X", {3, 0, 7})
    // gives "  X. [2]".
    if (id <= 0) continue;
    auto subject = std::make_unique<TDataRegistro>();
    subject->data.id = id;
    list->records.push_back(std::move(subject));
  }
  list->text = "  " + name + ". [" + std::to_string(list->count()) + "]";
  lists_.push_back(std::move(list));
  return size() - 1;
}

void TProfileLists::rename(int index, const std::string& name) {
  if (!valid(index)) return;
  TProfileObject& l = at(index);
  l.name = name;
  l.text = (l.calculated ? "* " : " ") + name + ". [" + std::to_string(l.count()) + "]";
}

std::chrono::milliseconds TProfileLists::calculate(int index, const TProfileRecordCalc& calc,
                                                   const TProfileProgress& progress) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (!valid(index)) return {};
  TProfileObject& l = at(index);
  const int count = l.count();
  for (int i = 0; i < count; ++i) {
    TDataRegistro& subject = *l.records[static_cast<std::size_t>(i)];
    // The load replaces the whole subject; the id is what says which record it stands for.
    const std::int32_t id = subject.data.id;
    calc(subject, id);
    subject.data.id = id;
    // The percent is taken before record i is worked on, so with 4 records the bar reads 0, 25, 50
    // and 75. A false answer stops the loop before markCalculated; records already computed keep
    // their charts.
    if (progress && !progress(i * 100 / count)) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }
  }
  markCalculated(index);
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

void TProfileLists::markCalculated(int index) {
  if (!valid(index)) return;
  TProfileObject& l = at(index);
  l.calculated = true;
  l.text = "* " + l.name + ". [" + std::to_string(l.count()) + "]";
}

void TProfileLists::remove(int index) {
  if (!valid(index)) return;
  // Lists after the erased one move down, so loaded_ follows its list: with loaded_ 3, removing
  // list 1 makes it 2. Removing the loaded list leaves none loaded.
  lists_.erase(lists_.begin() + index);
  if (loaded_ == index)
    loaded_ = -1;
  else if (loaded_ > index)
    --loaded_;
}

void TProfileLists::clear() {
  lists_.clear();
  loaded_ = -1;
}

std::vector<std::int32_t> TProfileLists::loadedIds() const {
  std::vector<std::int32_t> ids;
  if (!valid(loaded_)) return ids;
  for (const auto& r : at(loaded_).records) ids.push_back(r->data.id);
  return ids;
}

std::string TProfileLists::fullText() {
  return "Las " + std::to_string(kMaxProfileLists) + " listas han sido asignadas";
}

std::string TProfileLists::calcTitle(int count) {
  return "Calculando parámetros astrológicos de " + std::to_string(count) + " registros.";
}

std::string TProfileLists::timingText(int count, std::chrono::milliseconds elapsed) {
  const long long ms = elapsed.count();
  // Worked example: 125 034 ms gives 2 minutes, 5 seconds and 34 milliseconds.
  return "Parámetros astrológicos para " + std::to_string(count) + " registros calculados " +
         std::to_string(ms / 60000) + " minutos " + std::to_string(ms / 1000 % 60) + " segundos " +
         std::to_string(ms % 1000) + " milisegundos !";
}

std::string TProfileLists::captionText(const TProfileObject& list) {
  return list.name + ". " + std::to_string(list.count()) + " registros";
}

std::string TProfileLists::deleteQuestion(const TProfileObject& list) {
  return "¿Deseas eliminar la lista de parámetros \"" + list.text + "\" ?";
}

}  // namespace morvelt
