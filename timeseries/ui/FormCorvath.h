#pragma once
// Corvath: the new and full moons of a span of years from the ephemeris data file; the latest
// new moon before now is selected, and a click makes a lunation the moment of the charts.

#include <QWidget>
#include <functional>
#include <vector>

#include "core/Eclipses.h"
#include "moon/LunationTable.h"

class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace morvelt {

class IMessages;

inline constexpr const char* kCorvathTitle = "Corvath - Efemerides";

class TFormCorvath : public QWidget {
  Q_OBJECT
 public:
  // moveEventTo makes a moment (day number, UT) the moment of the dynamic chart; now gives the
  // present moment (UT) the selection is made against.
  TFormCorvath(TLunationTable& table, IMessages& messages, std::function<void(double)> moveEventTo,
               std::function<double()> now, QWidget* parent = nullptr);

  // "Cargar": the new moons of the two years (and the full moons), the latest new moon selected.
  void load();
  // Lunations with an eclipse carry its name in the lists (none without a calendar).
  void setEclipses(TEclipseCalendar* eclipses);
  // Selects the new or full moon stored at that moment, when listed.
  void selectMoment(double fecha);

  // "Exportar .ics": the lunations listed as a calendar file (UTC), eclipses named.
  void exportCalendar();
  using TChooseSave = std::function<QString(const QString& proposed)>;
  void setChooseSave(TChooseSave choose) { chooseSave_ = std::move(choose); }

  QSpinBox* firstYear() const { return year1_; }
  QSpinBox* lastYear() const { return year2_; }
  QListWidget* newMoons() const { return newList_; }
  QListWidget* fullMoons() const { return fullList_; }
  QLabel* countLabel() const { return count_; }
  QLabel* fullCountLabel() const { return fullCount_; }

 private:
  void fill(QListWidget* list, const std::vector<TEfem>& rows);
  void clicked(const std::vector<TEfem>& rows, int row);

  TLunationTable& table_;
  IMessages& messages_;
  TEclipseCalendar* eclipses_ = nullptr;
  TChooseSave chooseSave_;
  std::function<void(double)> moveEventTo_;
  std::function<double()> now_;
  std::vector<TEfem> news_;
  std::vector<TEfem> fulls_;
  QSpinBox* year1_ = nullptr;
  QSpinBox* year2_ = nullptr;
  QListWidget* newList_ = nullptr;
  QListWidget* fullList_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* fullCount_ = nullptr;
  QComboBox* kind_ = nullptr;
  bool busy_ = false;
};

}  // namespace morvelt
