/*
 * Lists the new and full moons of a span of years from a TLunationTable and marks eclipse days
 * when a calendar is set. load asks the table for both lists, fills the widgets and selects the
 * latest new moon at or before now_(). A click passes the row's moment to moveEventTo_, and
 * selectMoment selects a row from outside. busy_ is held while the code sets rows itself; clicked
 * ignores any click during that time. exportCalendar writes both lists as one time-sorted calendar
 * file.
 */
#include "timeseries/ui/FormCorvath.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Messages.h"
#include "core/ICalendar.h"
#include "core/JulianDay.h"

namespace morvelt {

TFormCorvath::TFormCorvath(TLunationTable& table, IMessages& messages,
                           std::function<void(double)> moveEventTo, std::function<double()> now,
                           QWidget* parent)
    : QWidget(parent),
      table_(table),
      messages_(messages),
      moveEventTo_(std::move(moveEventTo)),
      now_(std::move(now)) {
  setObjectName(QStringLiteral("FormCorvath"));
  setWindowTitle(QString::fromLatin1(kCorvathTitle));
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  year1_ = new QSpinBox(this);
  year1_->setObjectName(QStringLiteral("SEYearEfemFilter1"));
  year2_ = new QSpinBox(this);
  year2_->setObjectName(QStringLiteral("SEYearEfemFilter2"));
  for (QSpinBox* s : {year1_, year2_}) s->setRange(1800, 2200);
  year1_->setValue(1930);
  year2_->setValue(2050);
  auto* load = new QPushButton(QStringLiteral("Cargar"), this);
  load->setObjectName(QStringLiteral("SBCargar"));
  top->addWidget(year1_);
  top->addWidget(year2_);
  top->addWidget(load);
  auto* ics = new QPushButton(QStringLiteral(".ics"), this);
  ics->setObjectName(QStringLiteral("SBExportarICS"));
  ics->setToolTip(QStringLiteral("Exportar las lunaciones listadas como calendario (iCalendar)"));
  top->addWidget(ics);
  v->addLayout(top);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("LCount"));
  v->addWidget(count_);
  newList_ = new QListWidget(this);
  newList_->setObjectName(QStringLiteral("LBNovilunios"));
  v->addWidget(newList_, 1);
  auto* kindRow = new QHBoxLayout;
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("CBKind"));
  kind_->addItem(QStringLiteral("Plenilunios (Sol 180° Luna)"));
  fullCount_ = new QLabel(QStringLiteral("-"), this);
  fullCount_->setObjectName(QStringLiteral("LFullCount"));
  kindRow->addWidget(kind_, 1);
  kindRow->addWidget(fullCount_);
  v->addLayout(kindRow);
  fullList_ = new QListWidget(this);
  fullList_->setObjectName(QStringLiteral("LBPlenilunios"));
  v->addWidget(fullList_, 1);

  connect(load, &QPushButton::clicked, this, [this] { this->load(); });
  connect(ics, &QPushButton::clicked, this, [this] { exportCalendar(); });
  connect(newList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { clicked(news_, newList_->row(it)); });
  connect(fullList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { clicked(fulls_, fullList_->row(it)); });
  resize(330, 620);
  // When the table is already loaded, the lists are filled at once from the default years.
  if (table_.loaded()) this->load();
}

void TFormCorvath::load() {
  const int y1 = year1_->value(), y2 = year2_->value();
  // An inverted span only warns and leaves both lists as they were.
  if (y2 < y1) {
    messages_.warning("Ano final debe ser igual o mayor a año inicial.");
    return;
  }
  // Years outside the data file are computed; past the ephemeris there is nothing to list.
  if (const std::string problem = table_.coverageProblem(y1, y2); !problem.empty())
    messages_.warning(problem);
  // Loading goes on after a coverage warning and lists whatever the table returns for the span.
  news_ = table_.newMoons(y1, y2);
  fulls_ = table_.fullMoons(y1, y2);
  fill(newList_, news_);
  fill(fullList_, fulls_);
  count_->setText(QString::fromStdString(newMoonCountText(news_.size(), y1, y2)));
  // The full-moon count shows "-" rather than 0 when none are listed.
  fullCount_->setText(fulls_.empty() ? QStringLiteral("-") : QString::number(fulls_.size()));
  // latestAtOrBefore gives an index into news_, or nothing. With nothing, no row is selected. A
  // chosen row is scrolled to the middle of the view.
  if (const auto i = latestAtOrBefore(news_, now_())) {
    busy_ = true;
    newList_->setCurrentRow(static_cast<int>(*i));
    newList_->scrollToItem(newList_->currentItem(), QAbstractItemView::PositionAtCenter);
    busy_ = false;
  }
}

void TFormCorvath::setEclipses(TEclipseCalendar* eclipses) {
  eclipses_ = eclipses;
  // Reloads so the lists gain or lose their eclipse marks. Nothing happens before the table is
  // loaded.
  if (table_.loaded()) load();
}

void TFormCorvath::fill(QListWidget* list, const std::vector<TEfem>& rows) {
  list->clear();
  // Which list is being filled decides whether markOfDay looks for an eclipse at a new moon or at
  // a full moon.
  const bool newMoons = list == newList_;
  for (const TEfem& e : rows)
    list->addItem(QString::fromStdString(
        efemRowText(e) + (eclipses_ ? eclipses_->markOfDay(e.fecha, newMoons) : std::string())));
}

void TFormCorvath::clicked(const std::vector<TEfem>& rows, int row) {
  // Clicks while busy_, and rows outside the data, are ignored. Without moveEventTo_ a click does
  // nothing.
  if (busy_ || row < 0 || row >= static_cast<int>(rows.size())) return;
  if (moveEventTo_) moveEventTo_(rows[static_cast<std::size_t>(row)].fecha);
}

void TFormCorvath::selectMoment(double fecha) {
  // Moments are doubles, so they match within 1e-7 of a day, which is under 9 ms.
  const auto pick = [fecha](QListWidget* list, const std::vector<TEfem>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (std::fabs(rows[i].fecha - fecha) < 1e-7) {
        list->setCurrentRow(static_cast<int>(i));
        return true;
      }
    return false;
  };
  busy_ = true;
  // New moons are searched first, and full moons only when no new moon matches. A moment in
  // neither list leaves both selections as they were.
  if (!pick(newList_, news_)) pick(fullList_, fulls_);
  busy_ = false;
}

void TFormCorvath::exportCalendar() {
  std::vector<TCalendarEvent> events;
  // Both lists go into one event list. Each row is named "Luna Nueva" or "Luna Llena", with the
  // eclipse title added when the calendar has one for that lunation.
  for (const auto* rows : {&news_, &fulls_}) {
    const bool newMoons = rows == &news_;
    for (const TEfem& e : *rows) {
      std::string summary = newMoons ? "Luna Nueva" : "Luna Llena";
      if (eclipses_)
        if (const auto ecl = eclipses_->atLunationDay(e.fecha, newMoons))
          summary += " - " + eclipseTitle(*ecl);
      events.push_back({julianDayOfDayNumber(e.fecha), summary, efemRowText(e)});
    }
  }
  // The event list is empty only when both lists are empty, e.g. before the first load or after a
  // span with nothing listed.
  if (events.empty()) {
    messages_.warning("No hay lunaciones listadas que exportar.");
    return;
  }
  // stable_sort keeps a new moon ahead of a full moon at an equal moment, because new moons were
  // added first.
  std::stable_sort(
      events.begin(), events.end(),
      [](const TCalendarEvent& a, const TCalendarEvent& b) { return a.jdUt < b.jdUt; });
  const QString proposed =
      QStringLiteral("Lunaciones_%1_%2.ics").arg(year1_->value()).arg(year2_->value());
  // A chooser set through setChooseSave replaces the file dialog. An empty path means cancel and
  // writes nothing.
  const QString path =
      chooseSave_ ? chooseSave_(proposed)
                  : QFileDialog::getSaveFileName(this, QStringLiteral("Crear calendario iCalendar"),
                                                 proposed, QStringLiteral("Calendarios (*.ics)"));
  if (path.isEmpty()) return;
  std::string error;
  // On failure the user sees the path and the writer's message. Success shows nothing.
  if (!writeICalendar(path.toStdString(), events, "lunaciones", julianDayNow(), &error))
    messages_.error("No se pudo escribir el archivo " + path.toStdString() + ": " + error);
}

}  // namespace morvelt
