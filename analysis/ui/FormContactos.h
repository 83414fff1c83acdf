#pragma once
// "Contactos": the moments a transiting classical planet reaches a natal item, a natal cusp or
// the harmonic point, over a range of years or one contact before or after the event moment.
// Searches run on a worker thread with its own ephemeris; a progress window with "Parar" stays
// responsive, and the results join the list in moment order.

#include <QWidget>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "analysis/search/ContactList.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QThread;

namespace morvelt {

struct TAppState;

inline constexpr const char* kContactosTitle = "Contactos";

class TFormContactos : public QWidget {
  Q_OBJECT
 public:
  // moveEventTo makes a moment (day number, UT) the event moment, under the given name (none:
  // the event keeps its name), and recalculates.
  using TMoveEvent = std::function<void(double, const std::string&)>;
  TFormContactos(TAppState& state, TMoveEvent moveEventTo, QWidget* parent = nullptr);
  ~TFormContactos() override;

  // The natal list follows the loaded record.
  void refreshTargets();
  // "Calcular" with the current choices; the search runs in the background.
  void calculate();
  // "RF": the lot contacts over the chosen number of days from 00:00 of the event's day.
  void calculateLots();
  bool searching() const { return worker_ != nullptr; }
  // Waits for a running search to end (tests, closing).
  void waitForSearch();
  // Exports through a chosen path (the buttons ask for it with a save dialog).
  bool exportTo(const std::string& path, bool calendar);
  // "ICS": the contacts as an iCalendar file (UTC events named by the contact).
  bool exportIcsTo(const std::string& path);

  QListWidget* transitList() const { return transit_; }
  QListWidget* natalList() const { return natal_; }
  QListWidget* contactList() const { return list_; }
  QLabel* countLabel() const { return count_; }
  QRadioButton* rangeMode() const { return range_; }
  QRadioButton* previousMode() const { return previous_; }
  QRadioButton* nextMode() const { return next_; }
  QRadioButton* harmonicChoice() const { return harmonic_; }
  QDoubleSpinBox* harmonicPoint() const { return harmonicValue_; }
  QSpinBox* firstYear() const { return year1_; }
  QSpinBox* lastYear() const { return year2_; }
  QCheckBox* utcBox() const { return utc_; }
  QPushButton* csvButton() const { return csv_; }
  QPushButton* calendarButton() const { return gc_; }
  QPushButton* icsButton() const { return ics_; }
  QProgressDialog* progress() const { return progress_; }
  QComboBox* lotDays() const { return lotDays_; }
  QCheckBox* lotCusps() const { return lotCusps_; }
  const std::vector<TDataObject>& contacts() const { return contacts_; }

 signals:
  void searchFinished();

 private:
  struct TTarget {
    double lon;
    std::string text;
    int id, kind;
  };
  bool chosenTarget(TTarget& t);
  // why: the message of a search that could not finish, else empty.
  void finished(const std::vector<double>& moments, int item, const TTarget& target, bool clear,
                const std::string& why);
  // Chooses a line: it is highlighted and the event moves to its contact.
  void choose(int row);
  void showList();
  QProgressDialog* startProgress(const QString& text, int maximum);
  void lotsFinished(const std::vector<TDataObject>& found, qint64 elapsedMs,
                    const std::string& why);
  void exportAsked(bool calendar);

  TAppState& state_;
  TMoveEvent moveEventTo_;
  std::vector<TDataObject> contacts_;
  std::string recordKey_;  // the loaded record the list belongs to
  QListWidget* transit_ = nullptr;
  QListWidget* natal_ = nullptr;
  QRadioButton* item_ = nullptr;
  QRadioButton* harmonic_ = nullptr;
  QDoubleSpinBox* harmonicValue_ = nullptr;
  QSpinBox* year1_ = nullptr;
  QSpinBox* year2_ = nullptr;
  QRadioButton* range_ = nullptr;
  QRadioButton* previous_ = nullptr;
  QRadioButton* next_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* count_ = nullptr;
  QCheckBox* utc_ = nullptr;
  QPushButton* csv_ = nullptr;
  QPushButton* gc_ = nullptr;
  QPushButton* ics_ = nullptr;
  QProgressDialog* progress_ = nullptr;
  QComboBox* lotDays_ = nullptr;
  QCheckBox* lotCusps_ = nullptr;
  QThread* worker_ = nullptr;
  std::atomic<bool> stop_{false};
};

}  // namespace morvelt
