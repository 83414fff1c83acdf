#pragma once
// The profile lists of the main window: up to five named lists of records, kept in memory only,
// whose charts can be computed once and then handed to the list-profiles module.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataRegistro.h"

namespace morvelt {

inline constexpr int kMaxProfileLists = 5;

struct TProfileObject {
  int number = 0;  // position at creation, from 1
  bool calculated = false;
  std::string name;
  std::string text;  // what the list box shows
  // Each record holds only its id until the list is calculated.
  std::vector<std::unique_ptr<TDataRegistro>> records;
  int count() const { return static_cast<int>(records.size()); }
};

// Loads record `id` into subject and computes its natal chart.
using TProfileRecordCalc = std::function<void(TDataRegistro& subject, std::int32_t id)>;
// Progress of a calculation: bar position 0..100; false to stop.
using TProfileProgress = std::function<bool(int percent)>;

class TProfileLists {
 public:
  int size() const { return static_cast<int>(lists_.size()); }
  bool full() const { return size() >= kMaxProfileLists; }
  const TProfileObject& at(int index) const { return *lists_.at(static_cast<std::size_t>(index)); }
  TProfileObject& at(int index) { return *lists_.at(static_cast<std::size_t>(index)); }
  bool valid(int index) const { return index >= 0 && index < size(); }

  // A new list of the given record ids (those above 0); -1 when five lists exist already.
  int add(const std::string& name, const std::vector<std::int32_t>& ids);
  void rename(int index, const std::string& name);
  // Computes every record's chart in order. Returns the time it took; a stopped calculation
  // leaves the list not calculated.
  std::chrono::milliseconds calculate(int index, const TProfileRecordCalc& calc,
                                      const TProfileProgress& progress);
  // The charts of the list were computed elsewhere (on worker threads).
  void markCalculated(int index);
  void remove(int index);
  void clear();

  // The list handed to the profiles module; -1 none.
  int loaded() const { return loaded_; }
  void setLoaded(int index) { loaded_ = valid(index) ? index : -1; }
  // Record ids of the loaded list, in list order (empty when none is loaded).
  std::vector<std::int32_t> loadedIds() const;

  // "Las %d listas han sido asignadas"
  static std::string fullText();
  // "Calculando parámetros astrológicos de %d registros."
  static std::string calcTitle(int count);
  // "Parámetros astrológicos para %d registros calculados %d minutos %d segundos %d
  // milisegundos !"
  static std::string timingText(int count, std::chrono::milliseconds elapsed);
  // "%s. %d registros": the caption of the list in the profiles module.
  static std::string captionText(const TProfileObject& list);
  static std::string deleteQuestion(const TProfileObject& list);

 private:
  std::vector<std::unique_ptr<TProfileObject>> lists_;
  int loaded_ = -1;
};

}  // namespace morvelt
