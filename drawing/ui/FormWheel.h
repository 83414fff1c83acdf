#pragma once
// A window of its own for the wheel: the chart of the moment, or charts computed elsewhere, with
// the drawing settings of the program.

#include <QWidget>

#include "core/Aspects.h"
#include "core/DataRegistro.h"
#include "core/Ephemeris.h"
#include "core/Settings.h"
#include "drawing/ui/WheelWidget.h"

class QLabel;
class QPushButton;

namespace morvelt {

class TFormWheel : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Rueda";
  static constexpr const char* kNowCaption = "[ Ahora ]";

  TFormWheel(TSettings& settings, TEphemeris& ephemeris, QWidget* parent = nullptr);

  // The place the chart of the moment is cast for (the default place of the records file).
  void setDefaultPlace(const TLugarGeo& place) { place_ = place; }

  // Computes "[ Ahora ]" for the present moment at the default place and zone, with its aspects,
  // and draws it.
  void showChartOfTheMoment();

  // Draws charts computed elsewhere; rx2 and the cross lists may be absent.
  void showCharts(const TDataRegistro* rx1, const TDataRegistro* rx2, const TAspectLists* lists);

  // Takes the drawing settings again (after they changed) and redraws.
  void applySettings();

  TWheelWidget* wheel() const { return wheel_; }
  QPushButton* buttonNow() const { return now_; }
  QPushButton* buttonCopy() const { return copy_; }
  const TDataRegistro& chartOfTheMoment() const { return moment_; }

 private:
  TWheelInput baseInput() const;

  TSettings& settings_;
  TEphemeris& ephemeris_;
  TLugarGeo place_;
  TDataRegistro moment_;
  TAspectLists momentAspects_;
  TWheelWidget* wheel_ = nullptr;
  QPushButton* now_ = nullptr;
  QPushButton* copy_ = nullptr;
  QLabel* count_ = nullptr;
};

}  // namespace morvelt
