/*
 * Lists the new and full moons of one year from a lunation table and lets a click hand one of them
 * to the `chosen` callback. `moonsOfYear` picks the rows and sorts them, and `moonLine` and
 * `moonEventName` turn each row into text. `fill` rebuilds `moons_` and the list together whenever
 * the year, the filter, the zone source or the eclipse calendar changes, so a list row always
 * indexes the same entry of `moons_`. The ".ics" export reuses `moons_` and stays disabled until
 * `setMessages` gives it somewhere to report errors.
 */
#include "analysis/ui/FormLunaciones.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Messages.h"
#include "core/DayNumber.h"
#include "core/ICalendar.h"
#include "core/JulianDay.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// The ephemeris files reach from 5400 BC to 5400 AD.
constexpr int kFirstLunationYear = 1;
constexpr int kLastLunationYear = 5399;

}  // namespace

// Filter 0 takes both tables, 1 skips the full moons and 2 skips the new ones. The two tables are
// appended one after the other, so the sort is what interleaves them by time.
std::vector<TMoon> moonsOfYear(const TLunationTable& table, int year, int filter) {
  std::vector<TMoon> out;
  const auto add = [&](const std::vector<TEfem>& rows, int kind) {
    for (const TEfem& e : rows) out.push_back({kind, e.fecha, e.posp2, signOf(e.posp2)});
  };
  if (filter != 2) add(table.newMoons(year, year), 0);
  if (filter != 1) add(table.fullMoons(year, year), 1);
  std::sort(out.begin(), out.end(), [](const TMoon& a, const TMoon& b) {
    return toLinearDays(a.moment) < toLinearDays(b.moment);
  });
  return out;
}

// The zone is in hours and `addDays` takes days, so it is divided by 24. For example, tz = 1 adds
// about 0.0417 day, and 22:30 UT reads 23:30.
std::string moonLine(int number, const TMoon& m, std::optional<double> tz) {
  // The table's moments are Universal Time; shown bare they read as the user's own clock.
  const double local = tz ? addDays(m.moment, *tz / 24.0) : m.moment;
  const std::string zone = tz ? "DHG " + timeZoneText(*tz) : std::string("UT");
  return std::to_string(number) + ". " + (m.kind == 0 ? "Nueva (nov)" : "Llena (ple)") + " " +
         degreeText(m.moonLon, true, false) + " " + std::string(signAbbr(m.sign)) + ". " +
         formatDateTime("dd mmm yyyy", local) + ", " + formatDateTime("hh:nn", local) + " " + zone +
         ".";
}

std::string moonEventName(int number, const TMoon& m) {
  return std::to_string(number) + (m.kind == 0 ? ". Luna Nueva " : ". Luna Llena ") +
         std::string(signName(m.sign)) + (m.kind == 0 ? " (Nov.)" : " (Plen.)");
}

// The year spin box gets its value before `valueChanged` is connected, so nothing is filled until
// the explicit `fill()` at the end.
TFormLunaciones::TFormLunaciones(const TLunationTable& table,
                                 std::function<void(double, const std::string&, double)> chosen,
                                 QWidget* parent)
    : QWidget(parent), table_(table), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("FormLunaciones"));
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* prev = new QPushButton(QStringLiteral("<"), this);
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("SEYearLunas"));
  // The years of the ephemeris data file are read from it, the others computed: any year the
  // ephemeris reaches.
  year_->setRange(kFirstLunationYear, kLastLunationYear);
  year_->setValue(QDate::currentDate().year());
  year_->setToolTip(QStringLiteral("Doble clic: año actual"));
  // The filter goes on the spin box's inner line edit, because that child receives the
  // double-clicks rather than the spin box itself.
  year_->findChild<QLineEdit*>()->installEventFilter(this);
  auto* next = new QPushButton(QStringLiteral(">"), this);
  step_ = new QSpinBox(this);
  step_->setRange(1, 50);
  step_->setToolTip(QStringLiteral("Paso en años"));
  filter_ = new QComboBox(this);
  filter_->addItems({QStringLiteral("Ambas"), QStringLiteral("Nov."), QStringLiteral("Plen.")});
  for (QWidget* w :
       {static_cast<QWidget*>(prev), static_cast<QWidget*>(year_), static_cast<QWidget*>(next),
        static_cast<QWidget*>(step_), static_cast<QWidget*>(filter_)})
    row->addWidget(w);
  ics_ = new QPushButton(QStringLiteral(".ics"), this);
  ics_->setObjectName(QStringLiteral("SBLunasICS"));
  ics_->setToolTip(QStringLiteral("Exportar las lunaciones del año como calendario (iCalendar)"));
  ics_->setEnabled(false);
  row->addWidget(ics_);
  connect(ics_, &QPushButton::clicked, this, [this] { exportCalendar(); });
  v->addLayout(row);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LBLunas"));
  v->addWidget(list_, 1);
  connect(prev, &QPushButton::clicked, this,
          [this] { year_->setValue(year_->value() - step_->value()); });
  connect(next, &QPushButton::clicked, this,
          [this] { year_->setValue(year_->value() + step_->value()); });
  connect(year_, &QSpinBox::valueChanged, this, [this] { fill(); });
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] { fill(); });
  // List rows and `moons_` come from the same `fill` pass in the same order. Row r is therefore
  // `moons_[r]`, and it is numbered r + 1 just as `moonLine` numbered it.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    const int row = list_->row(it);
    if (row < 0 || row >= int(moons_.size()) || !chosen_) return;
    const TMoon& m = moons_[std::size_t(row)];
    chosen_(m.moment, moonEventName(row + 1, m), m.moonLon);
  });
  fill();
}

// `zone_` is asked again on every fill, so a new zone only shows after the next fill. An eclipse
// mark is appended to a line only while a calendar is set.
void TFormLunaciones::fill() {
  moons_ = moonsOfYear(table_, year_->value(), filter_->currentIndex());
  list_->clear();
  for (std::size_t i = 0; i < moons_.size(); ++i)
    list_->addItem(QString::fromStdString(
        moonLine(int(i) + 1, moons_[i], zone_ ? zone_() : std::nullopt) +
        (eclipses_ ? eclipses_->markOfDay(moons_[i].moment, moons_[i].kind == 0) : std::string())));
}

void TFormLunaciones::setMessages(IMessages* messages) {
  messages_ = messages;
  ics_->setEnabled(messages_ != nullptr);
}

// The event descriptions call `moonLine` without a zone, so they always read in UT whatever zone
// the list shows.
void TFormLunaciones::exportCalendar() {
  if (!messages_) return;
  if (moons_.empty()) {
    messages_->warning("No hay lunaciones listadas que exportar.");
    return;
  }
  std::vector<TCalendarEvent> events;
  for (std::size_t i = 0; i < moons_.size(); ++i) {
    const TMoon& m = moons_[i];
    std::string summary =
        (m.kind == 0 ? "Luna Nueva en " : "Luna Llena en ") + std::string(signName(m.sign));
    if (eclipses_)
      if (const auto e = eclipses_->atLunationDay(m.moment, m.kind == 0))
        summary += " - " + eclipseTitle(*e);
    events.push_back({julianDayOfDayNumber(m.moment), summary, moonLine(int(i) + 1, m)});
  }
  const QString proposed = QStringLiteral("Lunaciones_%1.ics").arg(year_->value());
  // A chooser set through `setChooseSave` replaces the dialog. An empty path means the save was
  // cancelled, and nothing is written.
  const QString path =
      chooseSave_ ? chooseSave_(proposed)
                  : QFileDialog::getSaveFileName(this, QStringLiteral("Crear calendario iCalendar"),
                                                 proposed, QStringLiteral("Calendarios (*.ics)"));
  if (path.isEmpty()) return;
  std::string error;
  if (!writeICalendar(path.toStdString(), events, "lunaciones", julianDayNow(), &error))
    messages_->error("No se pudo escribir el archivo " + path.toStdString() + ": " + error);
}

// Refilling makes the eclipse marks appear at once, and passing nullptr removes them.
void TFormLunaciones::setEclipses(TEclipseCalendar* eclipses) {
  eclipses_ = eclipses;
  fill();
}

// Any double-click on the watched line edit resets the year to the current one. Returning true
// swallows the event, so it never reaches the edit's own text selection.
bool TFormLunaciones::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    year_->setValue(QDate::currentDate().year());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace morvelt
