/*
 * Window of the contact agendas. It loads contact CSV files on a worker thread and filters the
 * contacts by transit item, natal item, angle, years and period. The results are weighted points
 * per day and per item, shown in charts and tool windows. Every filter change reaches recompute,
 * which reads the widgets into filter_ and aggregates data_ into agg_. It then redraws the day
 * chart, item charts, labels and trend graph, and the day contacts when they are open. busy_ is
 * held while the code changes list selections itself, so recompute runs once afterwards instead of
 * once per item.
 */
#include "timeseries/ui/FormFenwary.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <chrono>

#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"
#include "core/DayNumber.h"
#include "core/Items.h"
#include "timeseries/ContactRanges.h"
#include "timeseries/ui/FenwaryArchetypes.h"
#include "timeseries/ui/FenwaryCsvWindow.h"
#include "timeseries/ui/FenwaryDayContactsWindow.h"
#include "timeseries/ui/FenwaryDaysWindow.h"
#include "timeseries/ui/FenwaryRangesWindow.h"
#include "timeseries/ui/FenwaryTrendGraph.h"

namespace morvelt {
namespace {

// Day numbers across the window count from this date. dateOf and dayOf convert through it in
// opposite directions, so dayOf(dateOf(d)) == d.
const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);
// Progress is posted to the window at most once every 250 ms for each file, however often the
// reader calls back.
constexpr auto kProgressEvery = std::chrono::milliseconds(250);
// Beyond this many days the day chart shows only the days that have contacts.
constexpr std::int32_t kMaxChartDays = 800;
// Day charts with more bars than this draw them touching.
constexpr qsizetype kTouchingBars = 120;
// The item charts' axis names, smaller than the window's text so 20 of them fit at 1366 px.
constexpr double kItemLabelScale = 0.8;
// Fewest bars an item chart is given room for, so an almost empty one keeps a readable width.
constexpr int kItemChartMinBars = 10;
// Share of the window's width the "Arq." layout gives the archetype lists (percent).
constexpr int kArqShare = 48;

// Shows its text shortened in the middle with "…" when the row has less room, so a long file
// name reads as a name and not as a word cut off; the text itself stays whole.
class TElidingLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // The elided form is worked out against the current contents width on every paint, so it fits
  // itself again after any resize. The pen takes the disabled colour when the label is disabled.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect();
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
  }
};

QDate dateOf(std::int32_t day) {
  int y = 0, m = 0, d = 0;
  civilFromDays(day + kEpoch, y, m, d);
  return QDate(y, m, d);
}

std::int32_t dayOf(const QDate& d) {
  return std::int32_t(daysFromCivil(d.year(), d.month(), d.day()) - kEpoch);
}

// Two overloads let both std::string and the string_view tables convert. A view goes through UTF-8
// with its explicit length, since it need not end in a null.
QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// Captions of the group buttons under each filter list; groupClicked receives each caption. In the
// natal list, "SP" becomes checkable, and C1 to C12 only show a notice.
const std::vector<std::string_view> kTransitButtons{"T",   "N",   "S",   "Per",
                                                    "Soc", "Tra", "NLQ", "AM"};
const std::vector<std::string_view> kNatalButtons{
    "T",  "N",  "SP", "SC", "SL", "Per", "Soc", "Tra", "NLQ", "R",   "AM", "C1",
    "C2", "C3", "C4", "C5", "C6", "C7",  "C8",  "C9",  "C10", "C11", "C12"};
const std::vector<std::string_view> kAngleButtons{"T",    "N",     "May.", "Mul.30", "Mult.15",
                                                  "Lun.", "Exót.", "8A",   "NO May."};

// Buttons of the window: not auto-default, and fixed in height so the rows stay compact.
QPushButton* small(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setAutoDefault(false);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return b;
}

// A bar chart of named totals, sorted as given.
void fillItemChart(QChartView* view, const std::vector<TTendenciaItem>& items,
                   const QString& title) {
  // A new chart is built on every call and swapped into the view, so nothing of the previous
  // chart's series or axes carries over.
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->legend()->hide();
  // Three charts share a row: thin margins leave the room to the bars and their names.
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  auto* set = new QBarSet(QString());
  set->setColor(QColor(70, 110, 190));
  QStringList names;
  for (const TTendenciaItem& i : items) {
    *set << i.total;
    names << q(i.name);
  }
  auto* series = new QBarSeries;
  series->append(set);
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(names);
  // Upright names fit under narrow bars where level ones were cut to "...".
  x->setLabelsAngle(-90);
  QFont small = view->font();
  small.setPointSizeF(small.pointSizeF() * kItemLabelScale);
  x->setLabelsFont(small);
  // The names are a few letters and every bar has room for one upright: the charts' own
  // shortening cut them all to "…" once the chart was lower than their sum of margins.
  x->setTruncateLabels(false);
  chart->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto* y = new QValueAxis;
  y->setLabelsFont(small);
  y->setTruncateLabels(false);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
  // The view gives up the old chart without deleting it. That is why the old chart is taken before
  // setChart and deleted after it.
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
  // A chart with few bars gets a narrow share of the row, and the chart cuts its title rather
  // than widen: the view keeps at least the title's width.
  constexpr int kTitlePadding = 24;
  // Example: a title 200 px wide, with margins of 2 and 2, gives a minimum width of 200 + 2 + 2 +
  // 24 = 228 px.
  view->setMinimumWidth(QFontMetrics(chart->titleFont()).horizontalAdvance(title) +
                        chart->margins().left() + chart->margins().right() + kTitlePadding);
}

}  // namespace

// Builds the widgets and starts with the filter layout. clearData leaves the data empty and runs
// recompute, so the charts start empty.
TFormFenwary::TFormFenwary(TAppState& app, const TArchetypeTexts* texts, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), texts_(texts) {
  setObjectName(QStringLiteral("FormFenwary"));
  setWindowTitle(QString::fromUtf8(kFenwaryTitle));
  lastFolder_ = q(app_.folders.tundrelDir);
  build();
  setArqLayout(false);
  clearData();
  resize(1300, 720);
}

// Stops and waits for a running load before the members it writes are destroyed. The loader reads
// stopLoad_ through its progress callback.
TFormFenwary::~TFormFenwary() {
  stopLoad_ = true;
  if (loader_.joinable()) loader_.join();
}

void TFormFenwary::build() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildTop());
  auto* split = new QSplitter(Qt::Horizontal, this);
  split_ = split;
  left_ = new QWidget(split);
  auto* leftLayout = new QVBoxLayout(left_);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(buildPeriods());
  leftLayout->addWidget(buildFilters(), 1);
  split->addWidget(left_);
  split->addWidget(buildCharts());
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  layout->addWidget(split, 1);

  ranges_ = new TFenwaryRangesWindow(this);
  // The CSV window asks through this callback for the calendar's selected day and the data's first
  // and last day when it needs them.
  csv_ = new TFenwaryCsvWindow(
      app_.messages,
      [this](std::int64_t& reference, std::int64_t& first, std::int64_t& last) {
        reference = dayOf(calendar_->selectedDate());
        first = data_.firstDay();
        last = data_.lastDay();
      },
      this);
  csv_->setStartFolder(q(app_.folders.tundrelDir));
  days_ = new TFenwaryDaysWindow(this);
  dayContacts_ = new TFenwaryDayContactsWindow(texts_, this);
  trendWindow_ = new QWidget(this, Qt::Tool);
  trendWindow_->setObjectName(QStringLiteral("TWTendencia"));
  auto* tl = new QVBoxLayout(trendWindow_);
  trend_ = new TFenwaryTrendGraph(trendWindow_);
  tl->addWidget(trend_);
  trendWindow_->resize(700, 260);

  connect(ranges_, &TFenwaryRangesWindow::detallarClicked, this, [this] { rangeSearch(); });
  connect(ranges_, &TFenwaryRangesWindow::csvClicked, this,
          [this] { csv_->setVisible(!csv_->isVisible()); });
  connect(ranges_, &TFenwaryRangesWindow::copied, this,
          [this] { app_.messages.tell("\rContactos copiados en memoria !"); });
  // The days window's combos change only what it lists, so the labels are refreshed without a new
  // aggregation.
  connect(days_, &TFenwaryDaysWindow::optionsChanged, this, [this] { showLabels(); });
  connect(days_, &TFenwaryDaysWindow::dayChosen, this, [this](std::int32_t d) { chooseDay(d); });
  // The day contacts window only raises optionsChanged. The form answers with its current data,
  // filter and day.
  connect(dayContacts_, &TFenwaryDayContactsWindow::optionsChanged, this,
          [this] { dayContacts_->setData(data_, filter_, day_); });
}

QWidget* TFormFenwary::buildTop() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  btnData_ = small(QStringLiteral("Data"), box);
  btnData_->setObjectName(QStringLiteral("SBContactos"));
  btnData_->setToolTip(QStringLiteral("Cargar agendas (archivos de contactos)"));
  btnClean_ = small(QStringLiteral("Limpiar"), box);
  btnClean_->setObjectName(QStringLiteral("CBCleanData"));
  btnInfo_ = small(QStringLiteral("i"), box);
  btnInfo_->setObjectName(QStringLiteral("SBInfoData"));
  btnInfo_->setToolTip(QStringLiteral("Archivos cargados"));
  summary_ = new TElidingLabel(box);
  summary_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A long file name must not push the buttons off a small screen.
  summary_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  summary_->setMinimumWidth(120);
  peak_ = new QSpinBox(box);
  peak_->setObjectName(QStringLiteral("SEValPico"));
  // Peak threshold in percent, 10 to 100 in steps of 10. Every change runs recompute, which passes
  // the value to aggregate.
  peak_->setRange(10, 100);
  peak_->setSingleStep(10);
  peak_->setValue(60);
  peak_->setToolTip(QStringLiteral("Valor pico (%)"));
  media_ = new QCheckBox(QStringLiteral("Resaltar valores medios"), box);
  media_->setObjectName(QStringLiteral("CBViewMedia"));
  media_->setChecked(true);
  auto* fechas = small(QStringLiteral("PP. días"), box);
  fechas->setObjectName(QStringLiteral("SBViewFechas"));
  auto* contactos = small(QStringLiteral("Contactos Día"), box);
  contactos->setObjectName(QStringLiteral("SBViewContacto"));
  auto* gt = small(QStringLiteral("GT"), box);
  gt->setObjectName(QStringLiteral("SBGP"));
  gt->setToolTip(QStringLiteral("Gráfico Tendencia"));
  btnArq_ = small(QStringLiteral("Arq."), box);
  btnArq_->setObjectName(QStringLiteral("SBViewArq"));
  btnArq_->setToolTip(QStringLiteral("Arquetipos"));
  btnArq_->setCheckable(true);
  btnTends_ = small(QStringLiteral("Tend."), box);
  btnTends_->setObjectName(QStringLiteral("SBViewTends"));
  btnTends_->setToolTip(QStringLiteral("Tendencias por item y ángulo"));
  btnTends_->setCheckable(true);
  btnTends_->setChecked(true);
  btnAxis_ = small(QStringLiteral("Máx."), box);
  btnAxis_->setObjectName(QStringLiteral("SBMaxAxisOrd"));
  btnAxis_->setToolTip(QStringLiteral("Ajustar valor máx. ordenada"));
  btnAxis_->setCheckable(true);
  auto* rangos = small(QStringLiteral("Rango de contactos - CSV"), box);
  rangos->setObjectName(QStringLiteral("SBTAView"));
  // The buttons keep their natural width; what the row has left goes to the summary.
  const auto add = [row](std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* b : buttons) {
      b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
      row->addWidget(b);
    }
  };
  add({btnData_, btnClean_, btnInfo_});
  row->addWidget(summary_, 1);
  row->addWidget(peak_);
  row->addWidget(media_);
  add({fechas, contactos, gt, btnArq_, btnTends_, btnAxis_, rangos});

  // A chooser set from outside replaces the open dialog. loadFiles makes the first file's folder
  // the next start folder.
  connect(btnData_, &QPushButton::clicked, this, [this] {
    const QStringList files =
        chooseFiles_
            ? chooseFiles_(lastFolder_)
            : QFileDialog::getOpenFileNames(this, QStringLiteral("Cargar agendas"), lastFolder_,
                                            QStringLiteral("Archivos CSV (*.csv)"));
    if (!files.isEmpty()) loadFiles(files);
  });
  connect(btnClean_, &QPushButton::clicked, this, [this] { clearData(); });
  connect(btnInfo_, &QPushButton::clicked, this, [this] {
    const std::vector<std::string>& s = data_.summaries();
    // The heading is singular for one file and plural for several. With no files the no-data text
    // is shown instead.
    std::string text = s.size() == 1 ? "Archivo cargado:\r\r" : "Archivos cargados:\r\r";
    for (const std::string& f : s) text += f + "\r";
    app_.messages.tell(s.empty() ? std::string(kNoDataText) : text);
  });
  connect(peak_, &QSpinBox::valueChanged, this, [this] { recompute(); });
  connect(media_, &QCheckBox::toggled, this, [this] { recompute(); });
  // Máx. changes only the day chart's scale, so the charts are redrawn without aggregating again.
  connect(btnAxis_, &QPushButton::toggled, this, [this] { showCharts(); });
  connect(fechas, &QPushButton::clicked, this, [this] {
    // Showing or hiding the days window refreshes the labels. "Suma PP rango" takes the listed sum
    // only while that window is visible.
    days_->setVisible(!days_->isVisible());
    showLabels();
  });
  connect(contactos, &QPushButton::clicked, this, [this] {
    dayContacts_->setVisible(!dayContacts_->isVisible());
    // The day contacts are filled only when shown. recompute and chooseDay keep them current while
    // the window stays visible.
    if (dayContacts_->isVisible()) dayContacts_->setData(data_, filter_, day_);
  });
  connect(gt, &QPushButton::clicked, this,
          [this] { trendWindow_->setVisible(!trendWindow_->isVisible()); });
  // Arq. and the Arquetipos tab drive each other through setArqLayout. It blocks both signals
  // while it sets them, so neither toggles the other back.
  connect(btnArq_, &QPushButton::toggled, this, [this](bool on) { setArqLayout(on); });
  connect(btnTends_, &QPushButton::toggled, this, [this](bool on) { setTendLayout(on); });
  connect(rangos, &QPushButton::clicked, this,
          [this] { ranges_->setVisible(!ranges_->isVisible()); });
  return box;
}

QWidget* TFormFenwary::buildPeriods() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  auto* all = small(QStringLiteral("Todos"), box);
  all->setObjectName(QStringLiteral("BBAllYear"));
  years_ = new QListWidget(box);
  years_->setObjectName(QStringLiteral("LBYear"));
  years_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  years_->setMaximumHeight(90);
  grid->addWidget(all, 0, 0);
  grid->addWidget(years_, 1, 0, 4, 1);
  for (int tag = 1; tag <= 19; ++tag) {
    QPushButton* b = small(q(kPeriodCaptions[std::size_t(tag - 1)]), box);
    b->setObjectName(tag == 1 ? QStringLiteral("SBPerAll") : QStringLiteral("SBPer%1").arg(tag));
    b->setCheckable(true);
    // Auto-exclusive, so checking one button unchecks the others. periodChosen also checks the one
    // it records.
    b->setAutoExclusive(true);
    b->setMaximumWidth(44);
    grid->addWidget(b, tag == 1 ? 0 : 1 + (tag - 2) / 6, tag == 1 ? 1 : 1 + (tag - 2) % 6);
    // A period click also turns the calendar to the month where the new window begins.
    connect(b, &QPushButton::clicked, this, [this, tag] {
      periodChosen(tag);
      showPeriodMonth();
    });
  }
  calendar_ = new QCalendarWidget(box);
  calendar_->setObjectName(QStringLiteral("MonthCalendar1"));
  // Month and day names in the interface's language, weeks from Monday.
  calendar_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setMaximumHeight(190);
  grid->addWidget(calendar_, 5, 0, 1, 7);
  // Signals are blocked during selectAll so yearsChanged runs once, not once per year.
  connect(all, &QPushButton::clicked, this, [this] {
    {
      const QSignalBlocker block(years_);
      years_->selectAll();
    }
    yearsChanged();
  });
  connect(years_, &QListWidget::itemSelectionChanged, this, [this] { yearsChanged(); });
  // Clicking a date only makes it the chosen day; the filter window stays as it is.
  connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) { chooseDay(dayOf(d)); });
  return box;
}

// Builds one filter list with its group buttons in a grid of the given number of columns. The new
// list is written through list, which sets the form's member here. Each button's object name is
// the list's name, a colon and its caption, which is how groupButton finds it.
QWidget* TFormFenwary::filterList(const QString& title, const char* name, QListWidget** list,
                                  const std::vector<std::string_view>& groups, int columns) {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(new QLabel(title, box));
  *list = new QListWidget(box);
  (*list)->setObjectName(QLatin1String(name));
  (*list)->setSelectionMode(QAbstractItemView::MultiSelection);
  layout->addWidget(*list, 1);
  auto* buttons = new QGridLayout;
  buttons->setSpacing(1);
  int i = 0;
  QListWidget* target = *list;
  for (std::string_view g : groups) {
    QPushButton* b = small(q(g), box);
    b->setObjectName(QLatin1String(name) + QLatin1Char(':') + b->text());
    b->setMaximumWidth(52);
    // Example: with 3 columns, the fifth button (i = 4) lands at row 1, column 1.
    buttons->addWidget(b, i / columns, i % columns);
    ++i;
    const std::string caption(g);
    connect(b, &QPushButton::clicked, this,
            [this, target, caption] { groupClicked(target, caption); });
    // "SP" stays down while it rules, and down it also keeps the house cusps out.
    if (QLatin1String(name) == QLatin1String("LBItemNat") && g == "SP") {
      b->setCheckable(true);
      onlyItems_ = b;
    }
  }
  layout->addLayout(buttons);
  // Any selection change recomputes, unless the code is setting the selections itself.
  connect(*list, &QListWidget::itemSelectionChanged, this, [this] {
    if (!busy_) recompute();
  });
  return box;
}

QWidget* TFormFenwary::buildFilters() {
  tabs_ = new QTabWidget(this);
  auto* filters = new QWidget(tabs_);
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(2, 2, 2, 2);
  row->addWidget(
      filterList(QStringLiteral("Items Tránsitos"), "LBItemTra", &tra_, kTransitButtons, 2));
  row->addWidget(filterList(QStringLiteral("Item Natal"), "LBItemNat", &nat_, kNatalButtons, 3));
  row->addWidget(filterList(QStringLiteral("Ang. Tráns."), "LBAspTra", &ang_, kAngleButtons, 2));
  tabs_->addTab(filters, QStringLiteral("Filtros"));

  auto* arch = new QWidget(tabs_);
  auto* archRow = new QHBoxLayout(arch);
  struct TArch {
    const char* title;
    QListWidget** list;
  };
  // The three archetype lists mirror the three filter lists. Each row keeps in UserRole a key
  // equal to the text of a filter row.
  for (const TArch& a : {TArch{"El gestor (item en el cielo)", &archTra_},
                         TArch{"Elemento de vida (mandala natal)", &archNat_},
                         TArch{"La oportunidad (ángulo tránsito)", &archAng_}}) {
    auto* col = new QVBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(a.title), arch);
    label->setWordWrap(true);
    col->addWidget(label);
    *a.list = new QListWidget(arch);
    (*a.list)->setSelectionMode(QAbstractItemView::MultiSelection);
    // Titles are sentences: wrapped, they read whole at any width of the panel.
    (*a.list)->setWordWrap(true);
    (*a.list)->setResizeMode(QListView::Adjust);
    (*a.list)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    col->addWidget(*a.list, 1);
    archRow->addLayout(col);
  }
  connect(archTra_, &QListWidget::itemSelectionChanged, this,
          [this] { archSelectionChanged(archTra_, tra_); });
  connect(archNat_, &QListWidget::itemSelectionChanged, this,
          [this] { archSelectionChanged(archNat_, nat_); });
  connect(archAng_, &QListWidget::itemSelectionChanged, this,
          [this] { archSelectionChanged(archAng_, ang_); });
  tabs_->addTab(arch, QStringLiteral("Arquetipos"));
  // Changing the tab lays the splitter out for that tab, and also sets the Arq. button.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { setArqLayout(i == 1); });
  return tabs_;
}

QWidget* TFormFenwary::buildCharts() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* labels = new QGridLayout;
  dataLbl_ = new QLabel(box);
  visibleLbl_ = new QLabel(box);
  sumLbl_ = new QLabel(box);
  peaksLbl_ = new QLabel(box);
  maxLbl_ = new QLabel(box);
  maxLbl_->setStyleSheet(QStringLiteral("color: red"));
  labels->addWidget(new QLabel(QStringLiteral("Datos entre"), box), 0, 0);
  labels->addWidget(dataLbl_, 0, 1);
  labels->addWidget(new QLabel(QStringLiteral("Rango visualización entre"), box), 1, 0);
  labels->addWidget(visibleLbl_, 1, 1);
  labels->addWidget(new QLabel(QStringLiteral("Suma PP rango"), box), 2, 0);
  labels->addWidget(sumLbl_, 2, 1);
  labels->addWidget(new QLabel(QStringLiteral("Fechas Pico"), box), 0, 2);
  labels->addWidget(peaksLbl_, 0, 3, 3, 1);
  labels->addWidget(maxLbl_, 0, 4);
  loadLbl_ = new QLabel(box);
  // The load text is ignored in width by the layout, so a long file name cannot widen the labels
  // grid.
  loadLbl_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  loadBar_ = new QProgressBar(box);
  loadBar_->setRange(0, 100);
  labels->addWidget(loadLbl_, 1, 4);
  labels->addWidget(loadBar_, 2, 4);
  loadLbl_->hide();
  loadBar_->hide();
  layout->addLayout(labels);
  dayChart_ = new QChartView(box);
  dayChart_->setMinimumHeight(220);
  // The day chart gets stretch 2 against the item charts' 1, so it takes two thirds of the height
  // left over.
  layout->addWidget(dayChart_, 2);
  itemCharts_ = new QWidget(box);
  auto* row = new QHBoxLayout(itemCharts_);
  row->setContentsMargins(0, 0, 0, 0);
  natChart_ = new QChartView(itemCharts_);
  traChart_ = new QChartView(itemCharts_);
  angChart_ = new QChartView(itemCharts_);
  for (QChartView* v : {natChart_, traChart_, angChart_}) row->addWidget(v);
  layout->addWidget(itemCharts_, 1);
  return box;
}

// Finds a period button by the object name buildPeriods gave it. It returns null for a tag that
// has no button.
QPushButton* TFormFenwary::periodButton(int tag) const {
  return findChild<QPushButton*>(tag == 1 ? QStringLiteral("SBPerAll")
                                          : QStringLiteral("SBPer%1").arg(tag));
}

QPushButton* TFormFenwary::groupButton(const QString& list, const QString& caption) const {
  return findChild<QPushButton*>(list + QLatin1Char(':') + caption);
}

// Applies a group button to one list. It reads the current selection, lets applyAngleGroup or
// applyNameGroup change it, then writes it back with busy_ held and recomputes once.
void TFormFenwary::groupClicked(QListWidget* list, const std::string& caption) {
  // The natal house buttons C1 to C12 only show a notice and leave the selection unchanged.
  if (list == nat_ && caption.size() >= 2 && caption[0] == 'C' && caption[1] >= '0' &&
      caption[1] <= '9') {
    app_.messages.tell("Próximamente selección automática de los items relacionados para la casa " +
                       caption.substr(1) + ".\r\rRegentes, ocupantes y aspectos a cúspide");
    return;
  }
  // Another natal group takes the place of "SP".
  if (list == nat_ && caption != "SP" && onlyItems_) onlyItems_->setChecked(false);
  std::vector<bool> selected(std::size_t(list->count()));
  for (int i = 0; i < list->count(); ++i) selected[std::size_t(i)] = list->item(i)->isSelected();
  if (list == ang_) {
    applyAngleGroup(selected, caption);
  } else {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    applyNameGroup(names, selected, caption, list == nat_);
  }
  // busy_ stops each setSelected from recomputing through itemSelectionChanged.
  busy_ = true;
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(selected[std::size_t(i)]);
  busy_ = false;
  recompute();
}

// The archetype rows keep their key (abbreviation or angle) apart from the title they show.
void TFormFenwary::archSelectionChanged(QListWidget* arch, QListWidget* filter) {
  // Copies each archetype row's state to the filter rows with the same key, then recomputes once.
  // Keys with no filter row change nothing. busy_ also stops the filter lists' own handlers from
  // recomputing.
  if (busy_) return;
  busy_ = true;
  for (int i = 0; i < arch->count(); ++i) {
    const QString key = arch->item(i)->data(Qt::UserRole).toString();
    for (QListWidgetItem* f : filter->findItems(key, Qt::MatchExactly))
      f->setSelected(arch->item(i)->isSelected());
  }
  busy_ = false;
  recompute();
}

void TFormFenwary::loadArchetypes() {
  // A missing or unreadable file leaves the lists without titles: nothing to tell the user on
  // every load.
  if (!arq_.load(fenwaryArchetypePath(app_.settings.data.FileARQ, app_.folders.archetypesDir)))
    arq_.clear();
  // The day contacts use the loaded archetype file when there is one, and otherwise the texts
  // given to the form.
  dayContacts_->setTexts(arq_.loaded() ? &arq_ : texts_);
}

// Rebuilds every filter, archetype and year list from data_ with busy_ held, so clearing and
// selecting do not recompute. natTokens_ and traTokens_ keep each row's token, because readFilter
// maps rows back to tokens by position.
void TFormFenwary::fillLists() {
  busy_ = true;
  natTokens_ = data_.natalTokens();
  traTokens_ = data_.transitTokens();
  for (QListWidget* l : {tra_, nat_, ang_, archTra_, archNat_, archAng_, years_}) l->clear();
  auto addArch = [](QListWidget* list, const std::string& row, const QString& key) {
    auto* item = new QListWidgetItem(q(row), list);
    item->setData(Qt::UserRole, key);
    item->setToolTip(q(row));
  };
  for (std::uint16_t t : traTokens_) {
    const std::string& abbr = data_.tokens().text(t);
    tra_->addItem(q(abbr));
    addArch(archTra_, transitArchetypeRow(arq_, abbr), q(abbr));
  }
  for (std::uint16_t t : natTokens_) {
    const std::string& abbr = data_.tokens().text(t);
    nat_->addItem(q(abbr));
    addArch(archNat_, natalArchetypeRow(arq_, abbr), q(abbr));
  }
  // Every known angle gets a filter row, but only angles present in the data get an archetype row.
  // binary_search needs data_.angles() in ascending order.
  const std::vector<int>& present = data_.angles();
  for (int a : kFenwaryAngles) {
    ang_->addItem(QString::number(a));
    if (std::binary_search(present.begin(), present.end(), a))
      addArch(archAng_, angleArchetypeRow(arq_, a), QString::number(a));
  }
  for (int y : data_.years()) years_->addItem(QString::number(y));
  // All years start selected, so a fresh load shows the whole data.
  years_->selectAll();
  busy_ = false;
}

void TFormFenwary::yearsChanged() {
  if (busy_) return;
  // With exactly one year selected the current period is kept. Any other number of years falls
  // back to period 1, the whole year.
  periodChosen(years_->selectedItems().size() == 1 ? period_ : 1);
}

void TFormFenwary::periodChosen(int tag) {
  period_ = tag;
  // The button is checked here too, so a period set by code also shows on the panel.
  if (QPushButton* b = periodButton(tag)) b->setChecked(true);
  recompute();
}

void TFormFenwary::showPeriodMonth() {
  // The calendar turns to the month where the filter window begins. With no data it stays where it
  // is.
  if (data_.empty()) return;
  const QDate first = dateOf(filter_.first);
  calendar_->setCurrentPage(first.year(), first.month());
}

// Rebuilds filter_ from the widgets. Token flags are sized to the token table and angle flags
// cover degrees 0 to 360. The day window comes from the selected years and the period.
void TFormFenwary::readFilter() {
  const std::size_t n = data_.tokens().size();
  filter_.natal.assign(n, false);
  filter_.transit.assign(n, false);
  for (int i = 0; i < nat_->count(); ++i)
    if (nat_->item(i)->isSelected()) filter_.natal[natTokens_[std::size_t(i)]] = true;
  for (int i = 0; i < tra_->count(); ++i)
    if (tra_->item(i)->isSelected()) filter_.transit[traTokens_[std::size_t(i)]] = true;
  filter_.angles.assign(361, false);
  for (int i = 0; i < ang_->count(); ++i)
    if (ang_->item(i)->isSelected())
      filter_.angles[std::size_t(kFenwaryAngles[std::size_t(i)])] = true;
  filter_.onlyItems = onlyItems_ && onlyItems_->isChecked();
  std::vector<int> years;
  for (int i = 0; i < years_->count(); ++i)
    if (years_->item(i)->isSelected()) years.push_back(years_->item(i)->text().toInt());
  // With one year, the window is that year's period. With several, it runs from the start of the
  // first selected year to the end of the last, taken in list order, so the years in between are
  // included.
  if (years.size() == 1) {
    periodWindow(years[0], period_, filter_.first, filter_.last);
  } else if (!years.empty()) {
    std::int32_t a = 0, b = 0;
    periodWindow(years.front(), 1, filter_.first, a);
    periodWindow(years.back(), 1, b, filter_.last);
  } else {
    // With no year selected the window is empty: last is one day before first.
    filter_.first = data_.firstDay();
    filter_.last = data_.firstDay() - 1;
  }
}

void TFormFenwary::recompute() {
  // Skipped while busy_. The code that set busy_ recomputes when it is done.
  if (busy_) return;
  if (data_.empty()) {
    // Without data the aggregates are emptied but everything is still redrawn, which leaves the
    // charts empty.
    agg_ = {};
  } else {
    readFilter();
    // overall_ goes to aggregate with the filter. Its value is the day chart's scale when Máx. is
    // on.
    agg_ = aggregate(data_, filter_, peak_->value(), media_->isChecked(), overall_);
    // The day of "Contactos Día" stays inside the years on screen (it kept the data's first
    // day, 2016, with 2020 shown).
    if (filter_.first <= filter_.last && (day_ < filter_.first || day_ > filter_.last)) {
      day_ = filter_.first;
      const QSignalBlocker block(calendar_);
      calendar_->setSelectedDate(dateOf(day_));
    }
  }
  showCharts();
  showLabels();
  trend_->setData(agg_, filter_.first, filter_.last);
  trendWindow_->setWindowTitle(trend_->caption());
  if (dayContacts_->isVisible()) dayContacts_->setData(data_, filter_, day_);
}

void TFormFenwary::showCharts() {
  auto* chart = new QChart;
  chart->setTitle(QString::number(agg_.dayTotal, 'f', 2));
  chart->legend()->hide();
  auto* green = new QBarSet(QStringLiteral("PP"));
  // Bars outlined in their own colour: the theme's light outline covered bars narrower than a
  // pixel, and a view of several years showed an empty chart.
  green->setColor(QColor(0, 160, 0));
  green->setPen(QPen(green->color(), 0));
  auto* red = new QBarSet(QStringLiteral("Picos"));
  red->setColor(Qt::red);
  red->setPen(QPen(red->color(), 0));
  QStringList categories;
  std::vector<std::int32_t> chartDays;
  // Windows of under 800 days get a bar for each day, zero where a day has no contacts. Longer
  // windows list only the days in agg_.days. Example: first 100 and last 130 give 31 bars.
  const bool everyDay = filter_.last - filter_.first < kMaxChartDays;
  std::size_t k = 0;
  // Each day adds a value to both sets: its points go to red on a peak day and to green otherwise,
  // so each stacked bar has one colour.
  auto addDay = [&](std::int32_t d, double pp, bool peak) {
    *green << (peak ? 0.0 : pp);
    *red << (peak ? pp : 0.0);
    categories << dateOf(d).toString(QStringLiteral("yyyy-MM-dd"));
    chartDays.push_back(d);
  };
  if (!data_.empty() && everyDay) {
    for (std::int32_t d = filter_.first; d <= filter_.last; ++d) {
      while (k < agg_.days.size() && agg_.days[k].day < d) ++k;
      const bool has = k < agg_.days.size() && agg_.days[k].day == d;
      addDay(d, has ? agg_.days[k].pp : 0.0, has && agg_.days[k].peak);
    }
  } else {
    for (const TTendenciaFecha& d : agg_.days) addDay(d.day, d.pp, d.peak);
  }
  auto* series = new QStackedBarSeries;
  series->append(green);
  series->append(red);
  // A few months leave a gap between days; beyond that the bars must touch to be seen at all.
  series->setBarWidth(categories.size() > kTouchingBars ? 1.0 : 0.8);
  // Values are printed on the bars only for windows under 32 days. Date labels are shown only up
  // to 62 bars.
  series->setLabelsVisible(filter_.last - filter_.first < 32);
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  x->setLabelsVisible(categories.size() <= 62);
  x->setLabelsAngle(-90);
  chart->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto* y = new QValueAxis;
  // The axis top is at least 1, so a chart with no points still has a range.
  y->setRange(0, std::max(1.0, btnAxis_->isChecked() ? overall_.value : agg_.currentMax));
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
  // The lambda holds its own copy of chartDays, so a bar's index maps to its day for this chart
  // only.
  connect(series, &QStackedBarSeries::clicked, this, [this, chartDays](int index, QBarSet*) {
    if (index >= 0 && index < int(chartDays.size())) chooseDay(chartDays[std::size_t(index)]);
  });
  QChart* old = dayChart_->chart();
  dayChart_->setChart(chart);
  delete old;
  fillItemChart(natChart_, agg_.natal,
                QStringLiteral("Items Natales. %1").arg(agg_.natalTotal, 0, 'f', 2));
  fillItemChart(traChart_, agg_.transit,
                QStringLiteral("Items Tránsito. %1").arg(agg_.transitTotal, 0, 'f', 2));
  fillItemChart(angChart_, agg_.angles,
                QStringLiteral("Angulo Tránsito. %1").arg(agg_.angleTotal, 0, 'f', 2));
  // Each chart's width follows its number of bars: the angles are a few, the natal items can be
  // tens, and equal thirds cut the item names to "…".
  auto* row = static_cast<QBoxLayout*>(itemCharts_->layout());
  int i = 0;
  for (std::size_t bars : {agg_.natal.size(), agg_.transit.size(), agg_.angles.size()})
    row->setStretch(i++, std::max(int(bars), kItemChartMinBars));
}

void TFormFenwary::showLabels() {
  const TFenwaryLabels l = fenwaryLabels(data_, filter_, agg_, overall_, app_.decimalMark);
  dataLbl_->setText(q(l.data));
  visibleLbl_->setText(q(l.visible));
  QString peaks = q(l.peaks);
  peaks.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  peaksLbl_->setText(peaks);
  maxLbl_->setText(q(l.overall));
  // days_ is refilled on every call, visible or not, and returns the sum of what it lists.
  const double listed = days_->setData(agg_);
  // One decimal mark in the window, the user's, as the peak labels write it.
  sumLbl_->setText(QString::number(days_->isVisible() ? listed : agg_.dayTotal, 'f', 2)
                       .replace(QLatin1Char('.'), QLatin1Char(app_.decimalMark)));
}

void TFormFenwary::enableControls(bool on) {
  // btnData_ is left out. loadFiles and finishLoad switch it on their own.
  for (QWidget* w : std::initializer_list<QWidget*>{left_, btnClean_, btnInfo_, peak_, media_})
    w->setEnabled(on);
}

void TFormFenwary::clearData() {
  // A running load is stopped and joined before data_ is cleared, because the loader writes into
  // data_'s token table.
  stopLoad_ = true;
  if (loader_.joinable()) loader_.join();
  data_.clear();
  files_.clear();
  overall_ = {};
  filter_ = {};
  // Filling the lists from the empty data leaves every list empty.
  fillLists();
  summary_->setText(QString::fromUtf8(kNoDataText));
  summary_->setToolTip(summary_->text());
  enableControls(false);
  recompute();
}

void TFormFenwary::loadFiles(const QStringList& paths) {
  // Ignored while a load is running or when no paths are given.
  if (loading() || paths.isEmpty()) return;
  lastFolder_ = QFileInfo(paths.front()).absolutePath();
  enableControls(false);
  btnData_->setEnabled(false);
  loadLbl_->show();
  loadBar_->show();
  stopLoad_ = false;
  // self becomes null if the window is destroyed, so any update posted for it afterwards does
  // nothing.
  QPointer<TFormFenwary> self(this);
  // The token table is shared with the loaded data: nothing reads it while the controls are off.
  TTokenTable* tokens = &data_.tokens();
  loader_ = std::thread([this, self, paths, tokens] {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<TContactFileLoad> loads;
    QStringList names;
    for (const QString& path : paths) {
      const QString name = QFileInfo(path).fileName();
      auto last = std::chrono::steady_clock::now();
      auto progress = [&](std::int64_t done, std::int64_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= kProgressEvery) {
          last = now;
          const QString text =
              QStringLiteral("Cargando data -> %1 [%2 registros]").arg(name).arg(total - 1);
          // Example: 250 of 1000 done gives 25 %. max(1, total) keeps a total of 0 from dividing
          // by zero.
          const int percent = int(done * 100 / std::max<std::int64_t>(1, total));
          QMetaObject::invokeMethod(self, [self, text, percent] {
            if (!self) return;
            self->loadLbl_->setText(text);
            self->loadBar_->setValue(percent);
          });
        }
        // Returns false once stopLoad_ is set, telling loadContactFile not to go on.
        return !stopLoad_.load();
      };
      loads.push_back(loadContactFile(path.toStdString(), *tokens, progress));
      names << name;
      // A failed file or a stop ends the loop. The results gathered so far still go to finishLoad.
      if (!loads.back().ok || stopLoad_) break;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    // The results are moved into the posted lambda, and finishLoad runs on the window's thread.
    QMetaObject::invokeMethod(self, [self, loads = std::move(loads), names, ms]() mutable {
      if (self) self->finishLoad(std::move(loads), names, ms);
    });
  });
}

void TFormFenwary::finishLoad(std::vector<TContactFileLoad> loads, QStringList names,
                              std::int64_t ms) {
  // The thread has already posted its last call, so joining here only waits for it to return.
  if (loader_.joinable()) loader_.join();
  loadLbl_->hide();
  loadBar_->hide();
  btnData_->setEnabled(true);
  std::vector<std::string> summaries;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    TContactFileLoad& l = loads[i];
    // The first failed file clears all data, including files added earlier in this batch. It then
    // reports that file, and the files after it are not added.
    if (!l.ok) {
      const std::string name = names[int(i)].toStdString();
      clearData();
      app_.messages.error(l.badLine.empty()
                              ? "No se pudo leer el archivo de contactos " + name + "."
                              : contactLoadErrorText(name, l.badLine));
      emit loadFinished();
      return;
    }
    // snprintf cuts the summary at 511 characters.
    char summary[512];
    std::snprintf(summary, sizeof summary, "%s [%lld registros]",
                  names[int(i)].toStdString().c_str(), static_cast<long long>(l.dataLines));
    summaries.emplace_back(summary);
    data_.add(std::move(l.contacts), summary);
    files_ << names[int(i)];
  }
  loadArchetypes();
  fillLists();
  summary_->setText(
      q(data_.summaries().empty() ? std::string(kNoDataText) : data_.summaries().back()));
  summary_->setToolTip(summary_->text());
  enableControls(!data_.empty());
  if (!data_.empty()) {
    // The chosen day and the calendar both start at the data's first day.
    calendar_->setSelectedDate(dateOf(data_.firstDay()));
    day_ = data_.firstDay();
  }
  // Period 1, with all years selected by fillLists, recomputes once for the new data.
  periodChosen(1);
  app_.messages.tell(loadSummary(summaries, ms));
  emit loadFinished();
}

void TFormFenwary::chooseDay(std::int32_t day) {
  // Every source of a day goes through here: the calendar, a chart bar or the days list.
  // dayChosen_ then tells the host.
  day_ = day;
  {
    const QSignalBlocker block(calendar_);
    calendar_->setSelectedDate(dateOf(day));
  }
  if (dayContacts_->isVisible()) dayContacts_->setData(data_, filter_, day_);
  if (dayChosen_) dayChosen_(day);
}

void TFormFenwary::rangeSearch() {
  // Needs aggregated days to run. The window is disabled while the search runs on this thread.
  if (agg_.days.empty()) return;
  setEnabled(false);
  ranges_->buttonDetallar()->setEnabled(false);
  const std::vector<std::string> transit = detailKeys(archTra_, tra_);
  const std::vector<std::string> natal = detailKeys(archNat_, nat_);
  std::vector<TRangoTendencia> all;
  // Every transit key is paired with every natal key. A pair is skipped when a key is not in the
  // token table or its series has fewer than kMinRangeSeries days.
  for (const std::string& t : transit) {
    for (const std::string& n : natal) {
      const int tra = data_.tokens().find(t);
      const int nat = data_.tokens().find(n);
      if (tra < 0 || nat < 0) continue;
      const std::vector<TDayTotal> series =
          pairSeries(data_, filter_, std::uint16_t(nat), std::uint16_t(tra));
      if (series.size() < kMinRangeSeries) continue;
      for (TRangoTendencia& r : buildRanges(series, n, t, [&](std::int64_t d) {
             return pairAspectText(data_, std::uint16_t(nat), std::uint16_t(tra), std::int32_t(d));
           }))
        all.push_back(std::move(r));
    }
  }
  sortRangesByStart(all);
  QStringList csvLines, sentences;
  // Ranges are numbered from 1 in start order, so CSV line i and prompt sentence i describe the
  // same range.
  for (std::size_t i = 0; i < all.size(); ++i) {
    csvLines << q(rangeCsvLine(int(i + 1), all[i]));
    sentences << q(rangePromptSentence(all[i]));
  }
  ranges_->setPrompt(sentences);
  csv_->setRangeCsv(csvLines);
  setEnabled(true);
  ranges_->buttonDetallar()->setEnabled(true);
  app_.messages.tell("\r" + std::to_string(all.size()) + " contactos encontrados !");
}

std::vector<std::string> TFormFenwary::detailKeys(const QListWidget* arch,
                                                  const QListWidget* filter) const {
  // A selection in the archetype list takes precedence; its keys come from UserRole.
  std::vector<std::string> keys;
  for (const QListWidgetItem* i : arch->selectedItems())
    keys.push_back(i->data(Qt::UserRole).toString().toStdString());
  if (!keys.empty()) return keys;
  // Nothing chosen among the archetypes: what the filter list holds selected, and the whole list
  // when it has no selection, as the charts count it (the archetype lists alone gave
  // "0 contactos" with the filters set).
  const bool any = !filter->selectedItems().isEmpty();
  for (int i = 0; i < filter->count(); ++i)
    if (!any || filter->item(i)->isSelected())
      keys.push_back(filter->item(i)->text().toStdString());
  return keys;
}

void TFormFenwary::showFromMain(const QRect& anchor) {
  // Beside the main window, narrowed the first time to the room there and to the screen's
  // height (a desktop panel at 1366x768 left less than the window's height); at the screen's
  // left edge when nothing opened it.
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  // Without any screen a 1366x768 area is assumed.
  const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
  // An invalid anchor becomes a 1-pixel rect just left of the available area, for showBeside to
  // place the window against.
  showBeside(this, anchor.isValid() ? anchor : QRect(area.left() - 1, area.top(), 1, 1));
}

void TFormFenwary::setOnlyGraph(bool on) {
  onlyGraph_ = on;
  left_->setVisible(!on);
  // The item charts also need Tend. to be on. setTendLayout checks onlyGraph_ the same way, so
  // either order of calls ends in the same state.
  itemCharts_->setVisible(!on && btnTends_->isChecked());
}

// "Arq.": the archetype lists in front, with room for their titles; off, the filters at their
// natural width and the charts take the rest.
void TFormFenwary::setArqLayout(bool on) {
  {
    const QSignalBlocker block(btnArq_);
    btnArq_->setChecked(on);
  }
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(on ? 1 : 0);
  }
  // Off, the filters shrink to their minimum (the splitter never goes below it) and the extra
  // space of the window goes to the charts by their stretch.
  const int total = split_->width();
  // Example: a 1000 px splitter gives 480 and 520 with Arq. on. Off, {1, total} lets the filters
  // shrink to their minimum. max(1, total) keeps the charts' share positive when the width is
  // still 0.
  split_->setSizes(on ? QList<int>{total * kArqShare / 100, total - total * kArqShare / 100}
                      : QList<int>{1, std::max(1, total)});
}

// "Tend.": the natal item, transit item and angle charts under the day chart; off, the day
// chart alone takes the height.
void TFormFenwary::setTendLayout(bool on) {
  {
    const QSignalBlocker block(btnTends_);
    btnTends_->setChecked(on);
  }
  // The item charts stay hidden while only the graph is shown, even with Tend. on.
  itemCharts_->setVisible(on && !onlyGraph_);
}

}  // namespace morvelt
