/*
 * Gives the user a window for picking natal items, transit items, aspect kinds, a date span and
 * options, and computes one of three runs from them: daily transit contacts, lunar contacts
 * written to a CSV file, or monthly lunar-cycle tables. The widgets and `state_` are kept in step
 * by `showLists`, which writes the state into the widgets, and by `readLists`/`readOptions`, which
 * read them back. Each `run*` method checks its inputs, takes the options, then starts one worker
 * thread. The worker posts progress and its final result to the GUI thread through `invokeMethod`
 * guarded by a `QPointer`. The matching `finish*` method joins the worker, restores the controls
 * and renders the HTML report, which `printReport` can preview and print.
 */
#include "timeseries/ui/FormLudrix.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "common/RecordedMessages.h"
#include "common/ui/FormWait.h"
#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "print/PageDecor.h"
#include "print/ui/FormPreview.h"
#include "timeseries/ContactRanges.h"
#include "timeseries/LudrixReport.h"
#include "timeseries/LunarCycles.h"
#include "timeseries/StreamFile.h"

namespace morvelt {
namespace {

// `bar` scales every bar against this count; at scale 1 the largest value fills all 60 characters.
constexpr int kBarChars = 60;  // width of a full report line in bar characters

QString q(const std::string& s) { return QString::fromStdString(s); }

// Turns a serial day number into a calendar date by adding the civil day count of the fixed epoch
// passed to `daysFromCivil`, so day 0 is that epoch's day.
QDate dateOf(std::int64_t day) {
  int y = 0, m = 0, d = 0;
  civilFromDays(day + daysFromCivil(1899, 12, 30), y, m, d);
  return QDate(y, m, d);
}

std::int64_t dayOf(const QDate& d) {
  return std::int64_t(encodeDate(d.year(), d.month(), d.day()));
}

QString escaped(const std::string& s) { return q(s).toHtmlEscaped(); }

// Builds a coloured run of block characters whose length is proportional to value/maximum. With
// value 50, maximum 100 and scale 0.7 it gives lround(0.5·0.7·60) = 21 blocks; with scale 0.1 it
// gives 3.
QString bar(double value, double maximum, double scale, const char* colour) {
  // A zero or negative maximum would divide badly, and a non-positive value gets no bar at all, so
  // both return an empty string.
  if (maximum <= 0 || value <= 0) return {};
  // The floor of 1 keeps any positive value visible even when it rounds to zero blocks.
  const int n = std::max(1, int(std::lround(value / maximum * scale * kBarChars)));
  return QStringLiteral("<span style=\"color:%1\">%2</span>")
      .arg(QLatin1String(colour), QString(n, QChar(0x2588)));
}

// Reads the colour as 0x00BBGGRR, with the low byte as red. For example, 0x0000FF yields "#ff0000"
// and 0xFF0000 yields "#0000ff".
QString colourHex(std::uint32_t c) {
  return QStringLiteral("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// Renders one month table as HTML: a title, the name line, a header row, one row per day, then the
// bio title and, when `numbers` is set, the cycle title.
QString monthHtml(const TMonthTable& t, bool numbers) {
  QString h = QStringLiteral("<h3>%1</h3><p>%2</p>").arg(escaped(t.title), escaped(t.nameLine));
  h += QStringLiteral(
      "<table border=1 cellspacing=0 cellpadding=2><tr><th>Día</th><th></th>"
      "<th>Fase</th><th>Luna</th><th>Contactos</th><th>Ingresos y fases</th>");
  // These seven headings must match the number and order of the `bio` cells in each row, because
  // the cells are emitted in sequence under them.
  static const char* kBioHeads[] = {"23", "28", "33", "28-33", "23-33", "23-28", "Med."};
  for (const char* b : kBioHeads) h += QStringLiteral("<th>%1</th>").arg(QLatin1String(b));
  // The extra "Núm." column is added only with `numbers`, and each row adds its matching cell
  // under the same flag, so the column counts stay equal.
  if (numbers) h += QStringLiteral("<th>Núm.</th>");
  h += QStringLiteral("</tr>");
  for (const TMonthDayRow& r : t.rows) {
    QStringList contacts, events;
    for (const std::string& c : r.contacts) contacts << escaped(c);
    for (const std::string& e : r.events) events << escaped(e);
    // Contacts and events can be several per day, so each list is escaped item by item and joined
    // with line breaks inside its single cell.
    h += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>")
             .arg(escaped(r.weekday))
             .arg(r.dayOfMonth)
             .arg(escaped(r.phase), escaped(r.moonPosition), contacts.join(QStringLiteral("<br>")),
                  events.join(QStringLiteral("<br>")));
    // Each bio cell is painted with its own background colour and shows its value followed by an
    // up arrow when rising, otherwise a down arrow.
    for (const TBioCell& c : r.bio)
      h += QStringLiteral("<td bgcolor=\"%1\">%2 %3</td>")
               .arg(colourHex(c.colour))
               .arg(c.value)
               .arg(c.rising ? QChar(0x2191) : QChar(0x2193));
    if (numbers) h += QStringLiteral("<td>%1</td>").arg(r.personalNumber);
    h += QStringLiteral("</tr>");
  }
  h += QStringLiteral("</table><p>%1%2</p>")
           .arg(escaped(t.bioTitle), numbers ? escaped(t.cycleTitle) : QString());
  return h;
}

// Buttons are created with `autoDefault` off, so pressing Enter in a field does not click them,
// and with a fixed height, so they do not stretch vertically in grids.
QPushButton* smallButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setAutoDefault(false);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return b;
}

}  // namespace

// The state starts from `initialLudrixState(0)`, and its span is replaced at once by today through
// today + 29, a 30-day window.
TFormLudrix::TFormLudrix(TAppState& app, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), state_(initialLudrixState(0)) {
  setObjectName(QStringLiteral("FormLudrix"));
  setWindowTitle(QString::fromUtf8(kLudrixTitle));
  const std::int64_t today = dayOf(QDate::currentDate());
  state_.first = today;
  state_.last = today + 29;
  // `build` must run before `showLists`, which writes `state_` into the widgets that `build`
  // creates.
  build();
  showLists();
  // As wide as the screen allows up to 1500 pixels: the month table needs every pixel the
  // lists leave over (at 1150 it wrapped every cell on a 1366-pixel screen).
  QSize size(1150, 700);
  // On a 1366×768 screen with a 1346-wide available area, this gives min(1500, 1326) = 1326 by
  // min(900, available height − 40). Without a primary screen, the 1150×700 default stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    size = QSize(std::min(1500, area.width() - 20), std::min(900, area.height() - 40));
  }
  resize(size);
}

// Setting `stop_` makes every worker loop leave at its next check, so the join below does not wait
// for a full run.
TFormLudrix::~TFormLudrix() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

// Lays out the mode buttons, the splitter holding the lists and options on the left and the print
// row and report on the right, the status label and the wait window.
void TFormLudrix::build() {
  auto* top = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout;
  btnClmMode_ = smallButton(QStringLiteral("CLM"), this);
  btnClmMode_->setToolTip(QStringLiteral("Ciclo Lunar Mensual"));
  btnCcMode_ = smallButton(QStringLiteral("CC"), this);
  btnCcMode_->setToolTip(QStringLiteral("Calcular Contactos (Tránsitos)"));
  // The two mode buttons are checkable; `switchMode` keeps exactly one of them checked.
  for (QPushButton* b : {btnClmMode_, btnCcMode_}) {
    b->setCheckable(true);
    modes->addWidget(b);
  }
  btnCcMode_->setChecked(true);
  modes->addStretch();
  top->addLayout(modes);

  auto* split = new QSplitter(Qt::Horizontal, this);
  auto* left = new QWidget(split);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  lists_ = buildLists();
  leftLayout->addWidget(lists_, 1);
  leftLayout->addWidget(buildOptions());
  split->addWidget(left);

  auto* right = new QWidget(split);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* printRow = new QHBoxLayout;
  rightLayout->addLayout(printRow);
  report_ = new QTextBrowser(right);
  report_->setObjectName(QStringLiteral("ReportLudrix"));
  rightLayout->addWidget(report_, 1);
  print_ = smallButton(QStringLiteral("Imprimir"), right);
  print_->setObjectName(QStringLiteral("SBPrintLudrix"));
  print_->setToolTip(QStringLiteral("Vista preliminar e impresión del reporte"));
  print_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  printRow->addWidget(print_);
  printRow->addStretch(1);
  connect(print_, &QPushButton::clicked, this, &TFormLudrix::printReport);
  split->addWidget(right);
  split->setStretchFactor(1, 1);
  // The lists at their narrowest, the report with the rest.
  split->setSizes({left->minimumSizeHint().width(), 4000});
  top->addWidget(split, 1);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusLudrix"));
  top->addWidget(status_);
  // A stop request from the wait window only raises `stop_`; the worker notices it at its next
  // loop check.
  waitWindow_ = new TFormWait(this);
  connect(waitWindow_, &TFormWait::stopRequested, this, &TFormLudrix::stop);

  // `ccPanel_` and `clmPanel_` share one grid cell, so showing one and hiding the other swaps the
  // run buttons. Both exist by now because `buildOptions` has already run through `buildLists`'
  // sibling call above.
  auto switchMode = [this](bool cc) {
    btnCcMode_->setChecked(cc);
    btnClmMode_->setChecked(!cc);
    ccPanel_->setVisible(cc);
    clmPanel_->setVisible(!cc);
  };
  connect(btnCcMode_, &QPushButton::clicked, this, [switchMode] { switchMode(true); });
  connect(btnClmMode_, &QPushButton::clicked, this, [switchMode] { switchMode(false); });
  // The window opens in CC mode, with the transit and lunar buttons visible.
  switchMode(true);
}

// Builds three columns (natal items, transit items, aspects), each holding a title, a checkable
// list and a two-column grid of group buttons.
QWidget* TFormLudrix::buildLists() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each spec stores where to keep the created list and whether its buttons apply aspect groups or
  // item groups.
  struct TListSpec {
    const char* title;
    const char* name;
    QListWidget** list;
    bool aspects;
  };
  const TListSpec specs[] = {{"Items natales", "LBNatal", &natal_, false},
                             {"Items en tránsito", "LBTransito", &transit_, false},
                             {"Aspectos", "LBAspectos", &aspects_, true}};
  int column = 0;
  for (const TListSpec& s : specs) {
    auto* title = new QLabel(QString::fromUtf8(s.title), box);
    auto* list = new QListWidget(box);
    list->setObjectName(QLatin1String(s.name));
    list->setMinimumWidth(110);
    *s.list = list;
    auto* buttons = new QWidget(box);
    auto* bl = new QGridLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(2);
    int i = 0;
    // Buttons fill their grid two per row: button i goes to row i/2, column i%2, so the fifth
    // button lands at row 2, column 0.
    auto addButton = [&](std::string_view caption) {
      QPushButton* b = smallButton(QString::fromUtf8(caption.data(), int(caption.size())), buttons);
      // The object name "list name:caption" is what `groupButton` looks up.
      b->setObjectName(QLatin1String(s.name) + QLatin1Char(':') + b->text());
      bl->addWidget(b, i / 2, i % 2);
      ++i;
      const std::string cap(caption);
      // The handler captures `cap` by value, since the `string_view` it comes from is only
      // borrowed.
      connect(b, &QPushButton::clicked, this, [this, list, cap, aspectsList = s.aspects] {
        // Reading the lists first keeps the user's manual ticks in `state_`, so the group only
        // changes what it covers and later writes do not undo them.
        readLists();
        if (aspectsList) {
          applyAspectGroup(state_.kinds, cap);
        } else {
          applyItemGroup(list == natal_ ? state_.natalItems : state_.transitItems, cap);
          // "T" and "N" of the natal list take its cusps along.
          if (list == natal_ && (cap == "T" || cap == "N")) state_.natalCusps.fill(cap == "T");
        }
        // Writes the changed state back into all three lists so the ticks show the group's effect.
        showLists();
      });
    };
    if (s.aspects)
      for (std::string_view g : kAspectGroups) addButton(g);
    else
      for (std::string_view g : kItemGroups) addButton(g);
    grid->addWidget(title, 0, column);
    grid->addWidget(list, 1, column);
    grid->addWidget(buttons, 2, column);
    // A manual tick is copied into `state_` at once, except while `busy_` marks a programmatic
    // fill.
    connect(list, &QListWidget::itemChanged, this, [this] {
      if (!busy_) readLists();
    });
    ++column;
  }
  grid->setRowStretch(1, 1);
  // Filled after the `itemChanged` connection exists, so `busy_` inside `fillLists` is what keeps
  // the creation of items from feeding back.
  fillLists();
  return box;
}

// Populates the lists once, and their row layout is what `showLists` and `readLists` index by. The
// natal list holds `kItemCount` items followed by the house cusps, so natal row `kItemCount` + h
// is cusp h + 1.
void TFormLudrix::fillLists() {
  // Setting check states on new items raises `itemChanged`; `busy_` stops those signals from
  // running `readLists` on a half-filled list.
  busy_ = true;
  auto add = [](QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  };
  for (int i = 0; i < kItemCount; ++i) {
    add(natal_, QString::fromUtf8(itemAbbr(i).data(), int(itemAbbr(i).size())));
    add(transit_, QString::fromUtf8(itemAbbr(i).data(), int(itemAbbr(i).size())));
  }
  for (int h = 1; h <= kHouseCount; ++h) add(natal_, QStringLiteral("C%1").arg(h));
  // Each aspect entry shows its angle cut to whole degrees and its name; an angle of 22.5 would
  // read "22° …".
  for (int k = 0; k < kAspectKindCount; ++k) {
    const TInfoAspecto& a = infoAspecto(k);
    add(aspects_,
        QStringLiteral("%1° %2").arg(int(std::trunc(a.angle))).arg(q(std::string(a.name))));
  }
  busy_ = false;
}

// Builds the options box: the date span, the hour, the run kind, the check boxes, the pseudo base
// and the two run panels with their stop button.
QWidget* TFormLudrix::buildOptions() {
  auto* box = new QGroupBox(QStringLiteral("Opciones"), this);
  auto* grid = new QGridLayout(box);
  first_ = new QDateEdit(box);
  last_ = new QDateEdit(box);
  for (QDateEdit* d : {first_, last_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Both date fields accept years 1 through 9999.
    d->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  }
  first_->setObjectName(QStringLiteral("DTPDesde"));
  last_->setObjectName(QStringLiteral("DTPHasta"));
  hour_ = new QComboBox(box);
  hour_->setObjectName(QStringLiteral("CBTime"));
  // The combo index equals the hour, which is how `showLists` and `readOptions` convert in both
  // directions.
  for (int h = 0; h < 24; ++h) hour_->addItem(QStringLiteral("%1 h").arg(h));
  kind_ = new QComboBox(box);
  kind_->setObjectName(QStringLiteral("CBOptionsSM"));
  // `readOptions` casts the index straight to `TContactFileKind`, so this order must match that
  // enum.
  kind_->addItems(
      {QStringLiteral("Solo calcular"), QStringLiteral("Tendencia"), QStringLiteral("Contactos")});
  onlyNatal_ = new QCheckBox(QStringLiteral("Asp. Nat."), box);
  showEmpty_ = new QCheckBox(QStringLiteral("Ver nulo"), box);
  hide_ = new QCheckBox(QStringLiteral("H"), box);
  hide_->setToolTip(QStringLiteral("Ocultar la lista por días"));
  adjust_ = new QCheckBox(QStringLiteral("Ajustar VPP"), box);
  numbers_ = new QCheckBox(QStringLiteral("Numeros"), box);
  // The range and step come from the `kPseudoBase*` constants, so the spin box cannot hold a value
  // outside them.
  pseudoBase_ = new QSpinBox(box);
  pseudoBase_->setObjectName(QStringLiteral("SEValIDNoAsp"));
  pseudoBase_->setRange(kPseudoBaseMin, kPseudoBaseMax);
  pseudoBase_->setSingleStep(kPseudoBaseStep);
  pseudoBase_->setToolTip(QStringLiteral("Primer número de los contactos sin aspecto natal"));

  grid->addWidget(new QLabel(QStringLiteral("Desde"), box), 0, 0);
  grid->addWidget(first_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Hasta"), box), 0, 2);
  grid->addWidget(last_, 0, 3);
  grid->addWidget(hour_, 1, 0);
  grid->addWidget(kind_, 1, 1);
  grid->addWidget(pseudoBase_, 1, 2);
  grid->addWidget(numbers_, 1, 3);
  grid->addWidget(onlyNatal_, 2, 0);
  grid->addWidget(showEmpty_, 2, 1);
  grid->addWidget(hide_, 2, 2);
  grid->addWidget(adjust_, 2, 3);

  ccPanel_ = new QWidget(box);
  auto* cc = new QHBoxLayout(ccPanel_);
  cc->setContentsMargins(0, 0, 0, 0);
  btnTran_ = smallButton(QStringLiteral("Trán."), ccPanel_);
  btnTran_->setToolTip(QStringLiteral("Calcular contactos de tránsitos"));
  btnLun_ = smallButton(QStringLiteral("Lun."), ccPanel_);
  btnLun_->setToolTip(QStringLiteral("Calcular contactos lunares"));
  cc->addWidget(btnTran_);
  cc->addWidget(btnLun_);
  clmPanel_ = new QWidget(box);
  auto* clm = new QHBoxLayout(clmPanel_);
  clm->setContentsMargins(0, 0, 0, 0);
  btnClm_ = smallButton(QStringLiteral("Calcular CLM"), clmPanel_);
  btnDay_ = smallButton(QStringLiteral("Det. Día"), clmPanel_);
  btnDay_->setCheckable(true);
  clm->addWidget(btnClm_);
  clm->addWidget(btnDay_);
  btnStop_ = smallButton(QStringLiteral("Parar"), box);
  btnStop_->hide();
  // The CC panel and the CLM panel occupy the same cell; `switchMode` keeps only one of them
  // visible.
  grid->addWidget(ccPanel_, 3, 0, 1, 2);
  grid->addWidget(clmPanel_, 3, 0, 1, 2);
  grid->addWidget(btnStop_, 3, 2, 1, 2);

  connect(btnTran_, &QPushButton::clicked, this, [this] { runTransitContacts(); });
  connect(btnLun_, &QPushButton::clicked, this, [this] { runLunarContacts(); });
  connect(btnClm_, &QPushButton::clicked, this, [this] { runMonthTable(); });
  // Only switching "Det. Día" on appends details at once; switching it off leaves the report as it
  // is.
  connect(btnDay_, &QPushButton::toggled, this, [this](bool on) {
    if (on) showDayDetails();
  });
  connect(btnStop_, &QPushButton::clicked, this, [this] { stop(); });
  return box;
}

// Writes every field of `state_` into its widget. `busy_` blocks the per-item `itemChanged`
// handler, which would otherwise read lists that are half updated back into `state_`.
void TFormLudrix::showLists() {
  busy_ = true;
  for (int i = 0; i < kItemCount; ++i) {
    natal_->item(i)->setCheckState(state_.natalItems[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
    transit_->item(i)->setCheckState(state_.transitItems[std::size_t(i)] ? Qt::Checked
                                                                         : Qt::Unchecked);
  }
  for (int h = 0; h < kHouseCount; ++h)
    natal_->item(kItemCount + h)
        ->setCheckState(state_.natalCusps[std::size_t(h)] ? Qt::Checked : Qt::Unchecked);
  for (int k = 0; k < kAspectKindCount; ++k)
    aspects_->item(k)->setCheckState(state_.kinds[std::size_t(k)] ? Qt::Checked : Qt::Unchecked);
  // The dates are stored as serial day numbers and shown as calendar dates.
  first_->setDate(dateOf(state_.first));
  last_->setDate(dateOf(state_.last));
  hour_->setCurrentIndex(state_.hour);
  kind_->setCurrentIndex(int(state_.kind));
  onlyNatal_->setChecked(state_.onlyNatalAspects);
  showEmpty_->setChecked(state_.listEmptyDays);
  hide_->setChecked(state_.hideDays);
  adjust_->setChecked(state_.adjustVpp);
  numbers_->setChecked(state_.numbers);
  pseudoBase_->setValue(state_.pseudoBase);
  busy_ = false;
}

// Copies the list ticks into `state_` using the same row layout as `fillLists`: items first, then
// cusps in the natal list.
void TFormLudrix::readLists() {
  for (int i = 0; i < kItemCount; ++i) {
    state_.natalItems[std::size_t(i)] = natal_->item(i)->checkState() == Qt::Checked;
    state_.transitItems[std::size_t(i)] = transit_->item(i)->checkState() == Qt::Checked;
  }
  for (int h = 0; h < kHouseCount; ++h)
    state_.natalCusps[std::size_t(h)] = natal_->item(kItemCount + h)->checkState() == Qt::Checked;
  for (int k = 0; k < kAspectKindCount; ++k)
    state_.kinds[std::size_t(k)] = aspects_->item(k)->checkState() == Qt::Checked;
}

// Takes every widget into `state_` before a run. The two dates are kept as entered, even when
// reversed, so each run orders them itself with min/max.
void TFormLudrix::readOptions() {
  readLists();
  state_.first = dayOf(first_->date());
  state_.last = dayOf(last_->date());
  state_.hour = hour_->currentIndex();
  // Relies on the kind combo's order matching `TContactFileKind`.
  state_.kind = TContactFileKind(kind_->currentIndex());
  state_.onlyNatalAspects = onlyNatal_->isChecked();
  state_.listEmptyDays = showEmpty_->isChecked();
  state_.hideDays = hide_->isChecked();
  state_.adjustVpp = adjust_->isChecked();
  state_.numbers = numbers_->isChecked();
  state_.pseudoBase = pseudoBase_->value();
}

// Finds a group button by the "list:caption" object name set in `buildLists`; it returns null when
// no such button exists.
QPushButton* TFormLudrix::groupButton(const QString& list, const QString& caption) const {
  return findChild<QPushButton*>(list + QLatin1Char(':') + caption);
}

QString TFormLudrix::reportText() const { return report_->toPlainText(); }
QString TFormLudrix::statusText() const { return status_->text(); }

QString TFormLudrix::recordName() const { return q(app_.rx1.data.displayName); }

std::int64_t TFormLudrix::eventDay() const { return dayPart(app_.eventRecord.evento.dateEvento); }

// Puts the proposed file name in the configured folder. A `chooseSave_` hook, when set, replaces
// the dialog. An empty result means no file was chosen, and callers abort on it.
QString TFormLudrix::savePath(const QString& proposed) {
  const QString folder = q(app_.folders.tundrelDir);
  const QString full = QDir(folder).filePath(proposed);
  if (chooseSave_) return chooseSave_(full);
  return QFileDialog::getSaveFileName(this, QStringLiteral("Crear archivo CSV"), full,
                                      QStringLiteral("Archivos CVS (*.csv)"));
}

// While a run is active, the run buttons are hidden or disabled, "Parar" is shown, the lists are
// locked against edits, and the wait window follows the run.
void TFormLudrix::setRunning(bool on, const QString& caption) {
  btnTran_->setVisible(!on);
  btnLun_->setVisible(!on);
  btnClm_->setEnabled(!on);
  btnStop_->setVisible(on);
  lists_->setEnabled(!on);
  if (on)
    waitWindow_->start(caption);
  else
    waitWindow_->finish();
}

// `stop_` is cleared before the thread starts, so an old stop request cannot end the new run.
// `worker_` must not be joinable here, since assigning to a joinable `std::thread` terminates the
// program; each `finish*` method joins it first.
void TFormLudrix::startWorker(std::function<void()> work) {
  stop_ = false;
  worker_ = std::thread(std::move(work));
}

// Keeps the GUI loop turning until the worker is joined. The join happens inside the queued
// `finish*` call, which only runs through these `processEvents` calls.
void TFormLudrix::waitForRun() {
  while (worker_.joinable()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last pass delivers any events the `finish*` call queued.
  QApplication::processEvents();
}

void TFormLudrix::stop() { stop_ = true; }

void TFormLudrix::progress(std::int64_t done, std::int64_t total, const QString& text) {
  waitWindow_->setProgress(done, total, text);
}

// Computes daily transit contacts on the worker. It optionally streams them to a CSV file, then
// shows a header and, on finish, a bar per day or per month.
void TFormLudrix::runTransitContacts() {
  if (running()) return;
  if (app_.rx1.isEmpty()) {
    app_.messages.warning("Carga un registro en Radix 1 antes de calcular contactos.");
    return;
  }
  readOptions();
  // With "Asp. Nat." set, the run needs natal aspects, so it stops with a warning when there are
  // none.
  if (state_.onlyNatalAspects && app_.aspects.natal.empty()) {
    app_.messages.warning(kMsgNoNatalAspects);
    return;
  }
  const std::string name = app_.rx1.data.displayName;
  auto file = std::make_shared<TStreamFile>();
  QString path;
  // "Solo calcular" writes no file. The other kinds ask for a path, and a cancelled dialog or a
  // failed open ends the run before anything starts.
  if (state_.kind != TContactFileKind::kSoloCalcular) {
    path = savePath(q(contactFileName(name, state_.kind, state_.onlyNatalAspects,
                                      std::min(state_.first, state_.last),
                                      std::max(state_.first, state_.last))));
    if (path.isEmpty()) return;
    if (!file->open(path.toStdString())) {
      app_.messages.error("No se pudo crear el archivo " + path.toStdString() + ": " +
                          file->error());
      return;
    }
  }
  natalCopy_.assignValues(app_.rx1.astro());
  TContactReportHeader header;
  header.recordName = name;
  header.first = std::min(state_.first, state_.last);
  header.last = std::max(state_.first, state_.last);
  header.natal = selectedNatalNames(state_);
  header.angles = selectedAngleNames(state_);
  header.transit = selectedTransitNames(state_);
  header.hour = state_.hour;
  header.tz = app_.eventRecord.evento.tz;
  QString html;
  // Each header line is HTML-escaped and ended with a break. `finishTransit` later keeps this HTML
  // and appends the results to it.
  for (const std::string& line : contactReportHeader(header)) html += escaped(line) + "<br>";
  report_->setHtml(html);
  setRunning(true, QStringLiteral("Calculando contactos ITEMS"));

  // The clock object is built once from the atlas file under the data folder and reused on later
  // runs.
  TDailyContactsRequest request = ludrixRequest(app_, state_, natalCopy_);
  // Every day's chart at the chosen hour of that day's clock at the place.
  if (!clock_) clock_ = std::make_unique<TPlaceClock>(app_.folders.dataDir + kAtlasFileName);
  request.zone = clock_->zoneOf(request.place);
  // The zone longitude is the place's longitude with its sign flipped.
  request.zoneLonEast = -request.place.lon;
  // The guard turns null if the window is destroyed, so the queued calls below do nothing instead
  // of touching a deleted form.
  QPointer<TFormLudrix> self(this);
  startWorker([this, self, request, file, path] {
    const auto t0 = std::chrono::steady_clock::now();
    // Runs on the worker; each progress report is posted to the GUI thread, where the wait window
    // is updated.
    auto progress = [self](std::int64_t done, std::int64_t total, std::int64_t day) {
      const QString text = QStringLiteral("\rCalculando contactos ITEMS: %1").arg(q(isoDate(day)));
      QMetaObject::invokeMethod(self, [self, done, total, text] {
        if (self) self->progress(done, total, text);
      });
    };
    // Contacts are streamed to the file as they are produced, and `stop_` is passed so the run can
    // end early.
    TDailyContactsResult result = runDailyContacts(
        request, [&file](std::string_view bytes) { file->write(bytes); }, progress, stop_);
    bool written = false;
    QString error;
    // The file is committed only when it was opened, which means only for kinds other than "Solo
    // calcular". `written` stays false otherwise, and the caller then skips the file message
    // because `path` is empty.
    if (file->isOpen()) {
      written = file->commit();
      if (!written) error = q(file->error());
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    QMetaObject::invokeMethod(self, [self, result = std::move(result), path, written, error, ms] {
      if (self) self->finishTransit(result, path, written, error, ms);
    });
  });
}

// Runs on the GUI thread after the worker posts its result. It joins the thread, keeps the result,
// restores the controls and extends the report.
void TFormLudrix::finishTransit(const TDailyContactsResult& result, const QString& path,
                                bool written, const QString& error, std::int64_t ms) {
  // The worker has already posted this call, so the join returns almost at once. It also leaves
  // `worker_` free for the next `startWorker`.
  if (worker_.joinable()) worker_.join();
  result_ = result;
  setRunning(false, {});
  printKind_ = kPrintLudrixPP;
  QString html = report_->toHtml();
  QString body;
  // "Ajustar VPP" lengthens the bars sevenfold: with scale 0.7 the largest value gets 42 blocks,
  // while with 0.1 it gets 6.
  const double scale = state_.adjustVpp ? 0.7 : 0.1;
  // In "Tendencia" mode there is one line per month-aspect, scaled to the largest `pp` among them.
  // Otherwise there is one line per day unless "H" hides the day list.
  if (state_.kind == TContactFileKind::kTendencia) {
    double maximum = 0;
    for (const TTendAsp& m : result.months) maximum = std::max(maximum, m.pp);
    for (const TTendAsp& m : result.months)
      body += QStringLiteral("<br><tt>%1 %2 %3°%4</tt> %5")
                  .arg(escaped(monthListLine(m)), escaped(pointToken(m.transitItem)))
                  .arg(m.angle)
                  .arg(escaped(pointToken(m.natalPoint)), bar(m.pp, maximum, scale, "red"));
  } else if (!state_.hideDays) {
    // Bars are relative to the largest daily `pp`, so the top day always gets the full scaled
    // length.
    double maximum = 0;
    for (const TViewPonderado& d : result.days) maximum = std::max(maximum, d.pp);
    for (const TViewPonderado& d : result.days)
      body += QStringLiteral("<br><tt>%1</tt> %2")
                  .arg(escaped(dayListLine(d)), bar(d.pp, maximum, scale, "red"));
  }
  // A calculation error and an early stop are both reported below the list, not in place of it.
  if (!result.calcError.empty())
    body += QStringLiteral("<br><font color=red>%1</font>").arg(escaped(result.calcError));
  if (result.stopped) body += QStringLiteral("<br>Cálculo detenido.");
  report_->setHtml(html + body);
  const std::string elapsed = elapsedText("", ms);
  status_->setText(q(elapsed));
  // A file message is only given when a path was chosen, which means "Solo calcular" runs stay
  // silent.
  if (!path.isEmpty()) tellFileWritten(path, written, error, elapsed);
  emit runFinished();
}

// Reports the result of writing the file: an info message with the file name and elapsed time on
// success, otherwise an error with the full path and the file's error text.
void TFormLudrix::tellFileWritten(const QString& path, bool written, const QString& error,
                                  const std::string& elapsed) {
  if (written)
    // The file's name as it is written on the disk: a path in capitals is another file's name.
    app_.messages.info("Archivo \"" + QFileInfo(path).fileName().toStdString() + "\" creado!\r\r" +
                       elapsed);
  else
    app_.messages.error("No se pudo escribir el archivo " + path.toStdString() + ": " +
                        error.toStdString());
}

// Finds the lunar events day by day over the ordered span and writes them to a CSV file; this run
// always needs a file.
void TFormLudrix::runLunarContacts() {
  if (running()) return;
  if (app_.rx1.isEmpty()) {
    app_.messages.warning("Carga un registro en Radix 1 antes de calcular contactos.");
    return;
  }
  readOptions();
  const std::int64_t first = std::min(state_.first, state_.last);
  const std::int64_t last = std::max(state_.first, state_.last);
  const QString path = savePath(q(lunarFileName(app_.rx1.data.displayName, first, last)));
  if (path.isEmpty()) return;
  auto file = std::make_shared<TStreamFile>();
  if (!file->open(path.toStdString())) {
    app_.messages.error("No se pudo crear el archivo " + path.toStdString() + ": " + file->error());
    return;
  }
  natalCopy_.assignValues(app_.rx1.astro());
  report_->setHtml(QStringLiteral("Contactos Lunares para %1<br>Cálculos para un %2<br>_CSV %3")
                       .arg(recordName().toHtmlEscaped(), q(dhgText(app_.eventRecord.evento.tz)),
                            path.toHtmlEscaped()));
  setRunning(true, QStringLiteral("Calculando contactos lunares"));
  // The targets, zone, ephemeris path and decimal mark are all read here on the GUI thread and
  // passed to the worker by value.
  const TLunarTargets targets = lunarTargets(state_);
  const double tz = app_.eventRecord.evento.tz;
  const std::string ephePath = app_.ephemeris.dataPath();
  const char mark = app_.decimalMark;
  QPointer<TFormLudrix> self(this);
  // The worker builds its own ephemeris and chart calculator from the path, so it does not share
  // `app_`'s instances.
  startWorker([this, self, first, last, targets, tz, ephePath, mark, file, path] {
    const auto t0 = std::chrono::steady_clock::now();
    TEphemeris ephemeris(ephePath);
    TRecordedMessages messages;
    TChartCalc calc(ephemeris, messages);
    TLunarFinder finder(calc, natalCopy_, targets, tz);
    std::string text = std::string(kLunarHeader) + "\r\n";
    std::int64_t lines = 0;
    auto lastReport = t0;
    // `day` is declared outside the loop so that, after the loop, it shows how far the run got.
    std::int64_t day = first;
    for (; day <= last && !stop_; ++day) {
      for (const TLunarEvent& e : finder.day(day)) {
        appendLunarLine(text, e, phaseElongation(finder.moonAt(e.when), finder.sunAt(e.when)),
                        mark);
        ++lines;
      }
      // The text is flushed once per day and cleared, so memory holds only one day's lines.
      file->write(text);
      text.clear();
      const auto now = std::chrono::steady_clock::now();
      // Progress is posted at most every 250 ms, which keeps long spans from flooding the GUI
      // queue.
      if (now - lastReport > std::chrono::milliseconds(250)) {
        lastReport = now;
        const QString caption =
            QStringLiteral("Calculando contactos lunares: %1").arg(q(isoDate(day)));
        QMetaObject::invokeMethod(self, [self, day, first, last, caption] {
          if (self) self->progress(day - first, last - first + 1, caption);
        });
      }
    }
    // The loop ends at last + 1 only when it ran to the end. For example, with first 10 and last
    // 12 a full run leaves `day` at 13, so `stopped` is false, while a stop during day 11 leaves
    // 12 or less.
    const bool stopped = day <= last;
    const bool written = file->commit();
    const QString error = written ? QString() : q(file->error());
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    QMetaObject::invokeMethod(self, [self, lines, path, written, error, ms, stopped] {
      if (self) self->finishLunar(lines, path, written, error, ms, stopped);
    });
  });
}

// Joins the worker, restores the controls and appends the line count and any stop notice to the
// report. It always reports the file, because a lunar run always has one.
void TFormLudrix::finishLunar(std::int64_t lines, const QString& path, bool written,
                              const QString& error, std::int64_t ms, bool stopped) {
  if (worker_.joinable()) worker_.join();
  setRunning(false, {});
  QString html = report_->toHtml();
  html += QStringLiteral("<br>%1 líneas.").arg(lines);
  if (stopped) html += QStringLiteral("<br>Cálculo detenido.");
  report_->setHtml(html);
  const std::string elapsed = elapsedText("", ms);
  status_->setText(q(elapsed));
  tellFileWritten(path, written, error, elapsed);
  emit runFinished();
}

// Computes one month table per calendar month touched by the date span. With no record in Radix 1
// it only clears the report.
void TFormLudrix::runMonthTable() {
  if (running()) return;
  if (app_.rx1.isEmpty()) {
    report_->clear();
    return;
  }
  readOptions();
  natalCopy_.assignValues(app_.rx1.astro());
  TMonthTableInput input;
  input.natal = &natalCopy_;
  input.birthLocal = app_.rx1.evento.dateEvento;
  input.name = app_.rx1.data.displayName;
  input.targets = lunarTargets(state_);
  input.tz = app_.eventRecord.evento.tz;
  input.hour = state_.hour;
  // The span is taken straight from the date fields, ordered, so reversed dates still give a
  // forward range.
  const QDate a = first_->date() < last_->date() ? first_->date() : last_->date();
  const QDate b = first_->date() < last_->date() ? last_->date() : first_->date();
  const std::string ephePath = app_.ephemeris.dataPath();
  setRunning(true, QStringLiteral("Calculando contactos MES"));
  report_->clear();
  QPointer<TFormLudrix> self(this);
  startWorker([this, self, input, a, b, ephePath] {
    const auto t0 = std::chrono::steady_clock::now();
    TEphemeris ephemeris(ephePath);
    TRecordedMessages messages;
    TChartCalc calc(ephemeris, messages);
    std::vector<TMonthTable> tables;
    // Counts the months inclusively: from month 11 of one year to month 2 of the next, the count
    // is 1·12 + 2 − 11 + 1 = 4.
    const int months = (b.year() - a.year()) * 12 + b.month() - a.month() + 1;
    // Each table starts at day 1 of its month. `stop_` ends the run between months, so the tables
    // already computed are still shown.
    for (int i = 0; i < months && !stop_; ++i) {
      const QDate m = QDate(a.year(), a.month(), 1).addMonths(i);
      tables.push_back(computeMonthTable(calc, input, m.year(), m.month()));
      const QString caption = q(tables.back().runningTitle);
      QMetaObject::invokeMethod(self, [self, i, months, caption] {
        if (self) self->progress(i + 1, months, caption);
      });
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    // The tables are moved into the queued call and rendered on the GUI thread.
    QMetaObject::invokeMethod(self, [self, tables = std::move(tables), ms] {
      if (self) self->finishMonths(tables, ms);
    });
  });
}

// Replaces the report with the rendered tables and sets the print kind for month tables.
void TFormLudrix::finishMonths(const std::vector<TMonthTable>& tables, std::int64_t ms) {
  if (worker_.joinable()) worker_.join();
  setRunning(false, {});
  printKind_ = kPrintLudrixMes;
  QString html;
  for (const TMonthTable& t : tables) html += monthHtml(t, state_.numbers);
  report_->setHtml(html);
  status_->setText(q(elapsedText("", ms)));
  // With "Det. Día" on, the day details are appended again after the fresh tables.
  if (btnDay_->isChecked()) showDayDetails();
  emit runFinished();
}

// Appends the day details after a rule without clearing the report. It uses both charts, their
// cross aspects and the event's day.
void TFormLudrix::showDayDetails() {
  if (app_.rx1.isEmpty()) return;
  const std::vector<std::string> lines =
      dayDetails(app_.rx1.astro(), app_.rx2.astro(), app_.aspects.cross, app_.rx1.data.displayName,
                 eventDay());
  QString html = QStringLiteral("<hr>");
  for (const std::string& l : lines) html += escaped(l).trimmed() + "<br>";
  report_->append(html);
}

// Returns false on an empty report. The print kind is the one set by the last transit or month
// run; lunar runs leave it unchanged.
bool TFormLudrix::preparePrint() {
  if (report_->document()->isEmpty()) return false;
  // The preview window is created once and reused; its settings are attached again before every
  // print.
  if (!preview_) preview_ = new TFormPreview(app_.messages, this);
  preview_->setUserSettings(&app_.settings.data);
  return preview_->prepareDocument(printKind_, *report_->document(),
                                   QString::fromUtf8(kLudrixTitle));
}

void TFormLudrix::printReport() {
  if (preparePrint()) preview_->exec();
}

// Only the first showing sets the span to the whole month of the event's day and, when Radix 1
// holds a record, computes that month's table.
void TFormLudrix::showFromMain() {
  const bool first = !everShown_;
  everShown_ = true;
  bringForward(this);
  if (first) {
    const QDate d = dateOf(eventDay());
    first_->setDate(QDate(d.year(), d.month(), 1));
    last_->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    if (app_.rx1.isEmpty())
      report_->clear();
    else
      runMonthTable();
  }
}

// Keeps the title in step with the record name. The report is only touched after a first showing
// and when no run is active.
void TFormLudrix::refreshFromMain() {
  const QString name = recordName();
  setWindowTitle(name.isEmpty() ? QString::fromUtf8(kLudrixTitle)
                                : QString::fromUtf8(kLudrixTitle) + QStringLiteral(" - ") + name);
  if (!everShown_ || running()) return;
  // With Radix 1 emptied, the window hides rather than showing stale results.
  if (app_.rx1.isEmpty()) {
    hide();
    return;
  }
  // A visible window with "Det. Día" on appends the details for the new event day.
  if (isVisible() && btnDay_->isChecked()) showDayDetails();
}

}  // namespace morvelt
