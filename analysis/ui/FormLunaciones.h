#pragma once
// "Novilunios - Plenilunios": the new and full moons of a year from the ephemeris data file;
// choosing one moves the event moment to it.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/Eclipses.h"
#include "moon/LunationTable.h"

class QComboBox;
class QPushButton;
class QListWidget;
class QSpinBox;

namespace morvelt {

class IMessages;

inline constexpr const char* kLunacionesTitle = "Novilunios - Plenilunios";

// One line of the list (`TMoon`): kind 0 new moon, 1 full moon.
struct TMoon {
  int kind = 0;
  double moment = 0.0;  // day number, UT
  double moonLon = 0.0;
  int sign = 0;
};

// The lunations of a year, filtered (0 both, 1 new only, 2 full only), in moment order.
std::vector<TMoon> moonsOfYear(const TLunationTable& table, int year, int filter);
// "%d. %s %s %s. %s, %s %s.": number, kind, the Moon in its sign, sign, date, time and its
// zone: the clock of `tz` (hours east, Radix 1's place) named "DHG +1h:00m", or "UT" without one.
std::string moonLine(int number, const TMoon& m, std::optional<double> tz = std::nullopt);
// The event's name: "%d. Luna Nueva %s (Nov.)" or "%d. Luna Llena %s (Plen.)".
std::string moonEventName(int number, const TMoon& m);

class TFormLunaciones : public QWidget {
  Q_OBJECT
 public:
  // chosen: the moment (UT), the event name and the Moon's longitude of a clicked line.
  TFormLunaciones(const TLunationTable& table,
                  std::function<void(double, const std::string&, double)> chosen,
                  QWidget* parent = nullptr);

  void fill();
  // Radix 1's zone (hours east), nothing without a Radix 1: the list's times are its clock's.
  void setZone(std::function<std::optional<double>()> zone) {
    zone_ = std::move(zone);
    fill();
  }
  // Lunations with an eclipse carry its name in the list (none without a calendar).
  void setEclipses(TEclipseCalendar* eclipses);
  // ".ics": the year's lunations as a calendar file (UTC). The button works once the window
  // has somewhere to report a failed write.
  void setMessages(IMessages* messages);
  using TChooseSave = std::function<QString(const QString& proposed)>;
  void setChooseSave(TChooseSave choose) { chooseSave_ = std::move(choose); }
  void exportCalendar();
  QPushButton* calendarButton() const { return ics_; }
  QSpinBox* year() const { return year_; }
  QComboBox* filter() const { return filter_; }
  QListWidget* list() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TLunationTable& table_;
  std::function<void(double, const std::string&, double)> chosen_;
  std::function<std::optional<double>()> zone_;
  std::vector<TMoon> moons_;
  TEclipseCalendar* eclipses_ = nullptr;
  IMessages* messages_ = nullptr;
  TChooseSave chooseSave_;
  QPushButton* ics_ = nullptr;
  QSpinBox* year_ = nullptr;
  QSpinBox* step_ = nullptr;
  QComboBox* filter_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace morvelt
