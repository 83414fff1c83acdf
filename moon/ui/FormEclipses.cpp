/*
 * Lists the eclipses that findEclipses finds over a span of years and hands a chosen one back to
 * the caller. The constructor builds the year spinners, the kind choice, the table and a status
 * label, and wires them together. calculate checks the years, searches, keeps the results in
 * eclipses_ and fills one row per eclipse. choose maps a row back to eclipses_ and passes its
 * moment as a day number, with its title, to the chosen callback. Rows match eclipses_ because the
 * table is refilled from that vector on each run.
 */
#include "moon/ui/FormEclipses.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "common/Messages.h"
#include "core/JulianDay.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// 12°34' N
std::string coordinate(double v, const char* positive, const char* negative) {
  // Rounds to whole minutes before splitting, so 12.5666 gives 754 minutes, 12°34', and 12.9999
  // gives 13°00' rather than 60 minutes.
  const long minutes = std::lround(std::fabs(v) * 60.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld°%02ld' %s", minutes / 60, minutes % 60,
                v < 0 ? negative : positive);
  return buf;
}

// Julian day of 1 January of the given year, used for both ends of the search.
double yearStart(int year) { return julianDayOfDayNumber(encodeDate(year, 1, 1)); }

}  // namespace

std::string eclipsePlaceText(const TEclipse& e) {
  // Empty when the eclipse has no place, which leaves the table cell blank.
  if (!e.hasPlace) return {};
  return std::string(e.central ? "Central en " : "Máximo en ") + coordinate(e.lat, "N", "S") +
         ", " + coordinate(e.lonEast, "E", "O");
}

std::string eclipseMomentText(const TEclipse& e) { return utcTextOfJulianDay(e.jdUt); }

TFormEclipses::TFormEclipses(TEphemeris& ephemeris, IMessages& messages,
                             std::function<void(double, const std::string&)> chosen,
                             int currentYear, QWidget* parent)
    : QWidget(parent), ephemeris_(ephemeris), messages_(messages), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("FormEclipses"));
  setWindowTitle(QString::fromUtf8(kEclipsesTitle));
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  from_ = new QSpinBox(this);
  from_->setObjectName(QStringLiteral("SEEclipseDesde"));
  to_ = new QSpinBox(this);
  to_->setObjectName(QStringLiteral("SEEclipseHasta"));
  // Both spinners accept years -3000..3000.
  for (QSpinBox* s : {from_, to_}) s->setRange(-3000, 3000);
  from_->setValue(currentYear);
  to_->setValue(currentYear + 1);
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("CBEclipseTipo"));
  kind_->addItems(
      {QStringLiteral("Solares y lunares"), QStringLiteral("Solares"), QStringLiteral("Lunares")});
  auto* run = new QPushButton(QStringLiteral("Calcular"), this);
  run->setObjectName(QStringLiteral("SBEclipseCalcular"));
  top->addWidget(new QLabel(QStringLiteral("Años"), this));
  top->addWidget(from_);
  top->addWidget(to_);
  top->addWidget(kind_, 1);
  top->addWidget(run);
  v->addLayout(top);
  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName(QStringLiteral("SGEclipses"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Máximo (UT)"), QStringLiteral("Eclipse"),
                                     QStringLiteral("Magnitud"), QStringLiteral("Lugar")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(table_, 1);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("LEclipseCount"));
  count_->setText(QStringLiteral("Doble clic: el eclipse pasa a ser el momento de Radix 2."));
  v->addWidget(count_);
  connect(run, &QPushButton::clicked, this, [this] { calculate(); });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });
  connect(table_, &QTableWidget::cellActivated, this, [this](int row, int) { choose(row); });
  resize(640, 420);
}

void TFormEclipses::calculate() {
  const int y1 = from_->value(), y2 = to_->value();
  // Checks the order first, then the span. The span counts both end years, so 2024..2033 is 10.
  if (y2 < y1) {
    messages_.warning("El año final debe ser igual o mayor que el inicial.");
    return;
  }
  if (y2 - y1 + 1 > kEclipseSpanYears) {
    messages_.warning("Elija como mucho " + std::to_string(kEclipseSpanYears) + " años.");
    return;
  }
  // Index 0 sets both flags, 1 clears the last one and 2 clears the first, following the combo's
  // item order.
  const int k = kind_->currentIndex();
  const TEclipseSearch found =
      findEclipses(ephemeris_, yearStart(y1), yearStart(y2 + 1), k != 2, k != 1);
  eclipses_ = found.eclipses;
  table_->setRowCount(static_cast<int>(eclipses_.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const TEclipse& e = eclipses_[static_cast<std::size_t>(r)];
    char mag[16];
    std::snprintf(mag, sizeof mag, "%.4f", e.magnitude);
    const std::string cells[] = {eclipseMomentText(e), eclipseTitle(e), mag, eclipsePlaceText(e)};
    for (int c = 0; c < 4; ++c) table_->setItem(r, c, new QTableWidgetItem(qs(cells[c])));
  }
  table_->resizeColumnsToContents();
  count_->setText(QStringLiteral("%1 eclipses de %2 a %3").arg(eclipses_.size()).arg(y1).arg(y2));
  // A failed search still shows what it found; the message names the moment of the last eclipse
  // found, or the start year if there is none.
  if (!found.ok())
    messages_.error("La efeméride no pudo buscar eclipses más allá del " +
                    (eclipses_.empty() ? std::to_string(y1) : eclipseMomentText(eclipses_.back())) +
                    ": " + found.error);
}

void TFormEclipses::choose(int row) {
  // Ignores rows outside eclipses_ and does nothing when no callback was given.
  if (row < 0 || row >= static_cast<int>(eclipses_.size()) || !chosen_) return;
  const TEclipse& e = eclipses_[static_cast<std::size_t>(row)];
  chosen_(dayNumberOfJulianDay(e.jdUt), eclipseTitle(e));
}

}  // namespace morvelt
