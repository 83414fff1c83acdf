/*
 * Runs a three-page window over one profile model: list affinities, synastry aspects with a
 * floating search window, and sign, house and sector tendencies with an optional control group.
 * Public operations such as loadList, clearList, refreshAfterRecalc and showFromMain change model_
 * first and then refill the grids from it. The search window's signals drive calculate, which
 * reruns the aspects, and search, which only refilters them. The control group runs on
 * controlWorker_, posts its progress and result back through the event queue guarded by a
 * QPointer, and finishControlGroup joins the thread on the interface thread. Record loading,
 * reference lists and file choice come from hooks_.
 */
#include "profiles/ui/FormBrisolde.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <sstream>

#include "common/ui/FormStepCount.h"
#include "common/ui/FormWait.h"
#include "core/AppState.h"
#include "core/AtomicFile.h"
#include "core/HouseSystems.h"
#include "core/Signs.h"
#include "profiles/ProfileExport.h"
#include "profiles/ui/FormBusqueda.h"
#include "profiles/ui/TextTableModel.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Unpacks a colour with red in the lowest byte, green in the next and blue in the third; the top
// byte is ignored. For example 0x0000FF gives (255, 0, 0).
QColor colourOf(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

const QColor kFilledCell = colourOf(13041663);      // light yellow
const QColor kSignificant = QColor(255, 200, 200);  // q below the level: holds after many tests
const QColor kNominal = QColor(255, 232, 200);      // only p below the level
const QColor kUntestable = QColor(225, 225, 225);
constexpr int kMainWindowWidth = 293;  // the main window's column and frame

// The read-only, whole-row, single-selection table the three pages share; the row header is hidden
// because the pages put their own number or a hidden id in the first columns.
QTableWidget* grid(const QString& name, QWidget* parent) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(name);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  QFont f = g->font();
  f.setPointSize(10);
  g->setFont(f);
  return g;
}

// Cells are centred unless asked otherwise; names are left aligned by passing false.
QTableWidgetItem* cell(const QString& text, bool centred = true) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
  return item;
}

// Runs a long loop behind the progress window; its "Parar" stops the loop between two steps.
template <class Body>
bool withProgress(QWidget* parent, const std::string& title, Body body) {
  TFormStepCount progress(qs(title), parent);
  progress.buttonCancel()->setText(QStringLiteral("Parar"));
  progress.start();
  // The body receives a callback turning done of total into a percent: 37 of 148 gives 25. The
  // product is taken in long long so large totals cannot overflow int, a zero total shows 0, and
  // the callback returns what the progress window's step returns.
  const bool done = body([&](int done, int total) {
    return progress.step(total > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / total)
                                   : 0);
  });
  // Closing the window counts as its cancel; what counts is whether the loop ran to its end.
  const bool stopped = progress.cancelled();
  progress.close();
  // True only if the body reported its own end and the window was neither cancelled nor closed
  // meanwhile.
  return done && !stopped;
}

}  // namespace

// Order matters: the pages are built first, then the search window, and only then wireSearchWindow
// and resetSynastry, which both use busqueda_; the grids are filled last, once every widget
// exists.
TFormBrisolde::TFormBrisolde(TAppState& app, TBrisoldeHooks hooks, QWidget* parent)
    : QMainWindow(parent), app_(app), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("FormBrisolde"));
  setWindowTitle(QString::fromUtf8(kBrisoldeTitle));

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  labelList_ = new QLabel(QString::fromUtf8(kNoListCaption), central);
  labelList_->setObjectName(QStringLiteral("LabelListProfile"));
  QFont bold = labelList_->font();
  bold.setBold(true);
  labelList_->setFont(bold);
  labelMain_ = new QLabel(central);
  labelMain_->setObjectName(QStringLiteral("LabelMainData"));
  cbFormRestore_ = new QCheckBox(QStringLiteral("Tam.orig."), central);
  cbFormRestore_->setObjectName(QStringLiteral("CBFormRestore"));
  cbFormRestore_->setChecked(true);
  top->addWidget(labelList_);
  top->addSpacing(24);
  top->addWidget(labelMain_, 1);
  top->addWidget(cbFormRestore_);
  layout->addLayout(top);

  pages_ = new QTabWidget(central);
  pages_->setObjectName(QStringLiteral("PCBrisolde"));
  pages_->addTab(buildAffinityPage(), QStringLiteral("Afinidad"));
  pages_->addTab(buildSynastryPage(), QStringLiteral("Aspectos Sinastría"));
  pages_->addTab(buildTendencyPage(), QStringLiteral("Tendencias Signos"));
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  // The search window is a floating dock that starts hidden; updateSearchWindowVisibility shows it
  // only on the synastry page with "Buscar" pressed.
  busqueda_ = new TFormBusqueda(this);
  addDockWidget(Qt::RightDockWidgetArea, busqueda_);
  busqueda_->setFloating(true);
  busqueda_->hide();
  wireSearchWindow();
  connect(pages_, &QTabWidget::currentChanged, this, [this] { updateSearchWindowVisibility(); });

  placeBeside(kMainWindowWidth);
  fillAffinity();
  fillTendencies();
  resetSynastry();
}

TFormBrisolde::~TFormBrisolde() {
  // The worker's lambda captures this, so the destructor asks it to stop and waits; the join lasts
  // until the worker's run returns.
  controlStop_ = true;
  if (controlWorker_.joinable()) controlWorker_.join();
}

// On a 1920-wide screen with a 293 main column the window starts at 283 and is 1637 wide; on an
// 800-wide screen the width stays at 600 and the left edge moves to 200, over the main window.
// Height is 98% of the available area, and without a primary screen a 1600x1000 area is assumed.
void TFormBrisolde::placeBeside(int mainWindowWidth) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect s = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
  constexpr int kNarrowest = 600;
  const int height = static_cast<int>(s.height() * 0.98);
  // Up to the screen's right edge, so no control falls off it; on a small screen it moves left
  // over the main window rather than shrink below its narrowest.
  const int width =
      std::min(s.width(), std::max(kNarrowest, s.right() + 1 - (s.left() + mainWindowWidth - 10)));
  const int left = std::min(s.left() + mainWindowWidth - 10, s.right() + 1 - width);
  defaultGeometry_ = QRect(left, s.top(), width, height);
  setGeometry(defaultGeometry_);
}

QAbstractButton* TFormBrisolde::affinityModeButton(int mode) const {
  // Any mode outside 0..2 gives null.
  return mode >= 0 && mode < 3 ? affinityModes_[static_cast<std::size_t>(mode)] : nullptr;
}

// --- pages -----------------------------------------------------------------------------------

QWidget* TFormBrisolde::buildAffinityPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* modes = new QHBoxLayout;
  auto* group = new QButtonGroup(page);
  const char* captions[] = {"Valores", "Porcentajes", "Interacciones 1 a 1"};
  // Each button's id in the group is the affinity mode passed to setAffinityMode, and only the
  // button of the model's current mode starts checked; the group keeps just one checked.
  for (int m = 0; m < 3; ++m) {
    auto* b = new QToolButton(page);
    b->setText(QString::fromUtf8(captions[m]));
    b->setObjectName(QStringLiteral("SBAffinityMode%1").arg(m));
    b->setCheckable(true);
    b->setChecked(m == model_.affinityMode());
    group->addButton(b, m);
    modes->addWidget(b);
    affinityModes_[static_cast<std::size_t>(m)] = b;
  }
  modes->addStretch(1);
  v->addLayout(modes);
  sgAffinity_ = grid(QStringLiteral("SGAffinity"), page);
  v->addWidget(sgAffinity_, 1);
  connect(group, &QButtonGroup::idClicked, this, [this](int m) {
    model_.setAffinityMode(m);
    fillAffinity();
  });
  connect(sgAffinity_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // Row 0 is the main record, the list follows in order.
    if (row == 0) {
      // Only a stored main record, with an id above zero, can be loaded.
      if (model_.mainId() > 0 && hooks_.loadRecord) hooks_.loadRecord(model_.mainId());
    } else {
      // Grid row 1 is list position 0.
      loadRecordAt(row - 1);
    }
  });
  return page;
}

QWidget* TFormBrisolde::buildSynastryPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout;
  buscar_ = new QToolButton(page);
  buscar_->setObjectName(QStringLiteral("SBBuscar"));
  buscar_->setText(QStringLiteral("Buscar"));
  buscar_->setCheckable(true);
  cbFilterSelected_ = new QCheckBox(QStringLiteral("Filtrar aspectos registro seleccionado"), page);
  cbFilterSelected_->setObjectName(QStringLiteral("CBFilterSelected"));
  cbWeighted_ = new QCheckBox(QStringLiteral("Peso ponderado"), page);
  cbWeighted_->setObjectName(QStringLiteral("CBPesoPonderado"));
  cbWeighted_->setChecked(true);
  bar->addWidget(buscar_);
  bar->addWidget(cbFilterSelected_);
  bar->addWidget(cbWeighted_);
  bar->addStretch(1);
  v->addLayout(bar);

  splitter_ = new QSplitter(Qt::Vertical, page);
  sgTendAspects_ = grid(QStringLiteral("SGTendAspects"), splitter_);
  sgSinastria_ = new QTableView(splitter_);
  sgSinastria_->setObjectName(QStringLiteral("SGSinastria"));
  sgSinastria_->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgSinastria_->setSelectionMode(QAbstractItemView::SingleSelection);
  sgSinastria_->verticalHeader()->hide();
  // The contacts grid gets its cells on demand from a model instead of one item per cell, because
  // a list can yield many contacts.
  contacts_ = new TTextTableModel(sgSinastria_);
  sgSinastria_->setModel(contacts_);
  splitter_->addWidget(sgTendAspects_);
  splitter_->addWidget(sgSinastria_);
  // The tally grid takes about a third of the height, the contacts grid the rest.
  splitter_->setStretchFactor(0, 35);
  splitter_->setStretchFactor(1, 65);
  v->addWidget(splitter_, 1);

  connect(buscar_, &QToolButton::toggled, this, [this] { updateSearchWindowVisibility(); });
  connect(cbFilterSelected_, &QCheckBox::toggled, this, [this](bool on) {
    model_.filterSelected = on;
    fillContacts();
  });
  connect(cbWeighted_, &QCheckBox::toggled, this, [this](bool on) {
    model_.weighted = on;
    // Weighting only changes the tally texts, so the contacts grid is left as it is.
    fillTallies();
  });
  connect(sgTendAspects_, &QTableWidget::cellClicked, this, [this](int row, int) {
    // Column 0 holds the hidden record id; a click makes it the selected record (-1 without a
    // cell), and contacts are refilled only when they are filtered by that selection.
    const QTableWidgetItem* id = sgTendAspects_->item(row, 0);
    model_.selectedId = id ? id->text().toInt() : -1;
    if (model_.filterSelected) fillContacts();
  });
  connect(sgTendAspects_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    const QTableWidgetItem* id = sgTendAspects_->item(row, 0);
    if (id && hooks_.loadRecord) hooks_.loadRecord(id->text().toInt());
  });
  connect(sgSinastria_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // contactRows_ is in the shown row order, so the view's row indexes it directly; idB is the id
    // of the list's record.
    if (index.row() < static_cast<int>(contactRows_.size()) && hooks_.loadRecord)
      hooks_.loadRecord(contactRows_[static_cast<std::size_t>(index.row())].idB);
  });
  return page;
}

QWidget* TFormBrisolde::buildTendencyPage() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout;
  rbDiscrete_ = new QRadioButton(QStringLiteral("Conteo Discreto"), page);
  rbDiscrete_->setObjectName(QStringLiteral("RBConteoDiscreto"));
  rbDiscrete_->setChecked(true);
  rbNormal_ = new QRadioButton(QStringLiteral("Conteo Dist. Normal"), page);
  rbNormal_->setObjectName(QStringLiteral("RBConteoNormal"));
  cbTable_ = new QComboBox(page);
  cbTable_->setObjectName(QStringLiteral("CBTablaTendencias"));
  cbTable_->addItems(
      {QStringLiteral("Signos"), QStringLiteral("Casas"), QStringLiteral("Sectores Gauquelin")});
  exportButton_ = new QPushButton(QStringLiteral("Exportar CSV"), page);
  exportButton_->setObjectName(QStringLiteral("SBExportCsv"));
  exportButton_->setAutoDefault(false);
  reportButton_ = new QPushButton(QStringLiteral("Informe"), page);
  reportButton_->setObjectName(QStringLiteral("SBInforme"));
  reportButton_->setAutoDefault(false);
  bar->addWidget(rbDiscrete_);
  bar->addWidget(rbNormal_);
  bar->addSpacing(16);
  bar->addWidget(new QLabel(QStringLiteral("Tabla:"), page));
  bar->addWidget(cbTable_);
  bar->addStretch(1);
  bar->addWidget(exportButton_);
  bar->addWidget(reportButton_);
  v->addLayout(bar);

  auto* control = new QHBoxLayout;
  controlButton_ = new QPushButton(QStringLiteral("Grupo de control"), page);
  controlButton_->setObjectName(QStringLiteral("SBControlGroup"));
  controlButton_->setToolTip(QStringLiteral(
      "Recombina al azar fechas, horas y lugares de la lista para calcular lo que "
      "daría el azar. Lo que fija la fecha (signos del Sol a Plutón, la Luna) o la "
      "hora del día (casa y sector del Sol, Mercurio y Venus) se reproduce en cada "
      "conjunto: no se puede comprobar así, salvo con una población de referencia."));
  controlButton_->setAutoDefault(false);
  controlSets_ = new QSpinBox(page);
  controlSets_->setObjectName(QStringLiteral("SEControlSets"));
  // Between 10 and 10000 shuffled sets, in steps of 100.
  controlSets_->setRange(10, 10000);
  controlSets_->setSingleStep(100);
  controlSets_->setValue(kDefaultControlSets);
  controlSets_->setSuffix(QStringLiteral(" conjuntos"));
  cbReference_ = new QComboBox(page);
  cbReference_->setObjectName(QStringLiteral("CBReferencia"));
  cbReference_->setToolTip(
      QStringLiteral("Otra lista calculada (una muestra general de nacimientos) cuyos conteos dan "
                     "lo esperado para los factores que el barajado no puede comprobar."));
  cbShowControl_ = new QCheckBox(QStringLiteral("Ver grupo de control"), page);
  cbShowControl_->setObjectName(QStringLiteral("CBShowControl"));
  cbShowControl_->setChecked(true);
  controlInfo_ = new QLabel(page);
  controlInfo_->setObjectName(QStringLiteral("LabelControl"));
  control->addWidget(controlButton_);
  control->addWidget(controlSets_);
  control->addWidget(new QLabel(QStringLiteral("Referencia:"), page));
  control->addWidget(cbReference_);
  control->addWidget(cbShowControl_);
  control->addWidget(controlInfo_, 1);
  v->addLayout(control);
  sgTendencias_ = grid(QStringLiteral("SGTendencias"), page);
  sgTendencias_->setSelectionMode(QAbstractItemView::NoSelection);
  v->addWidget(sgTendencias_, 1);
  controlWait_ = new TFormWait(this);
  // Stopping only sets the flag the worker's progress callback reads, so the run ends at its next
  // progress check.
  connect(controlWait_, &TFormWait::stopRequested, this, [this] { controlStop_ = true; });
  connect(rbDiscrete_, &QRadioButton::toggled, this, [this] { fillTendencies(); });
  connect(cbShowControl_, &QCheckBox::toggled, this, [this] { fillTendencies(); });
  connect(cbTable_, &QComboBox::currentIndexChanged, this, [this] { fillTendencies(); });
  connect(cbReference_, &QComboBox::activated, this, &TFormBrisolde::referenceChosen);
  connect(controlButton_, &QPushButton::clicked, this, &TFormBrisolde::buildControlGroup);
  connect(exportButton_, &QPushButton::clicked, this, [this] { exportCsv(); });
  connect(reportButton_, &QPushButton::clicked, this, [this] { saveReport(); });
  // Needs cbReference_, so it comes after the combo is created.
  refreshReferences();
  return page;
}

void TFormBrisolde::wireSearchWindow() {
  TFormBusqueda* b = busqueda_;
  b->setEntries(pointEntries(app_.settings.viewAPNat, app_.settings.view.ViewPosCuspNat),
                listedKinds());
  // Model filter and order are seeded from the search window so the first fills match its
  // controls.
  model_.filter = b->filter();
  model_.order = static_cast<TContactOrder>(b->order());
  connect(b, &TFormBusqueda::closedByUser, this, [this] { buscar_->setChecked(false); });
  connect(b, &TFormBusqueda::calculateRequested, this, [this] { calculate(); });
  // A search button press and any change of the point or kind selection both refilter the contacts
  // already calculated.
  connect(b, &TFormBusqueda::searchRequested, this, &TFormBrisolde::search);
  connect(b, &TFormBusqueda::selectionChanged, this, &TFormBrisolde::search);
  connect(b, &TFormBusqueda::orderChanged, this, [this] {
    // A new order only re-sorts the contacts grid; nothing is searched again.
    model_.order = static_cast<TContactOrder>(busqueda_->order());
    fillContacts();
  });
  connect(b, &TFormBusqueda::fixedChanged, this, [this](bool on) {
    model_.setFixed(on);
    // Unfixing takes the natal subject of the moment again.
    if (!on) refreshAfterRecalc();
  });
  connect(b, &TFormBusqueda::refreshRequested, this, [this] {
    // Rebuilds the point lists from the current view settings, whose cusps may now be on or off,
    // and then refilters.
    busqueda_->setEntries(pointEntries(app_.settings.viewAPNat, app_.settings.view.ViewPosCuspNat),
                          listedKinds());
    search();
  });
}

void TFormBrisolde::updateSearchWindowVisibility() {
  const bool show = pages_->currentIndex() == kPageSynastry && buscar_->isChecked();
  // Returns early when nothing changes, so an open window keeps where the user moved it.
  if (show == busqueda_->isVisible()) return;
  if (show) {
    // At its content's own size, inside the window's right side and on the screen.
    const QSize size = busqueda_->widget()->sizeHint().expandedTo(busqueda_->minimumSizeHint());
    const QRect g = frameGeometry();
    busqueda_->resize(size);
    // Placed 20 px in from the window's right edge, never left of its left edge, and 90 px below
    // its top.
    busqueda_->move(std::max(g.left(), g.right() - size.width() - 20), g.top() + 90);
    busqueda_->show();
    busqueda_->raise();
  } else {
    busqueda_->hide();
  }
}

// --- operations ------------------------------------------------------------------------------

void TFormBrisolde::loadList(const std::string& name,
                             const std::vector<const TDataRegistro*>& records) {
  // A running control group is stopped and its result taken in before the list changes, so no
  // group of the old list arrives later.
  stopControlGroup();
  model_.loadList(name, records, app_.settings);
  labelList_->setText(qs(model_.caption()));
  controlInfo_->clear();
  refreshReferences();
  fillTendencies();
  fillAffinity();
  resetSynastry();
}

void TFormBrisolde::renameList(const std::string& name) {
  // Only the caption changes; nothing is recounted.
  model_.renameList(name);
  labelList_->setText(qs(model_.caption()));
}

void TFormBrisolde::clearList() {
  stopControlGroup();
  model_.clearList();
  labelList_->setText(qs(model_.caption()));
  controlInfo_->clear();
  fillTendencies();
  fillAffinity();
  resetSynastry();
}

void TFormBrisolde::refreshAfterRecalc() {
  // While fixed, the main record stays what it was.
  if (model_.fixed()) return;
  const TDataRegistro& natal = app_.loadedRecord;
  const bool changed = natal.data.id != model_.mainId();
  model_.setMainRecord(natal);
  // A new main record resets the synastry and may recompute it; the same record only gets its
  // caption and affinities refreshed.
  if (changed) {
    mainRecordChanged();
  } else {
    labelMain_->setText(qs(model_.mainCaption()));
    fillAffinity();
  }
}

void TFormBrisolde::mainRecordChanged() {
  labelMain_->setText(qs(model_.mainCaption()));
  resetSynastry();
  // Recomputes only when the window is visible, a list is loaded and the main record is stored;
  // otherwise contacts stay empty until calculation is asked for.
  if (isVisible() && model_.hasList() && model_.mainId() > 0) calculate();
  fillAffinity();
}

void TFormBrisolde::resetSynastry() {
  // Calculation is offered only while the loaded record is stored (id above zero), whatever the
  // fixed main record is.
  busqueda_->setCalculationEnabled(app_.loadedRecord.data.id > 0);
  model_.clearContacts();
  busqueda_->searchButton()->setText(qs(searchButtonText(model_.count())));
  fillTallies();
  fillContacts();
}

void TFormBrisolde::showFromMain() {
  refreshReferences();
  fillTendencies();
  if (cbFormRestore_->isChecked()) setGeometry(defaultGeometry_);
  show();
  raise();
  activateWindow();
  updateSearchWindowVisibility();
}

bool TFormBrisolde::calculate() {
  if (!model_.hasList()) return false;
  if (!model_.fixed()) {
    model_.setMainRecord(app_.loadedRecord);
    labelMain_->setText(qs(model_.mainCaption()));
  }
  // Mode, rule and filter are read from the search window just before running, so the run uses
  // what it shows.
  model_.mode = static_cast<TSynastryMode>(busqueda_->mode());
  model_.rule = static_cast<TMainRule>(busqueda_->rule());
  model_.filter = busqueda_->filter();
  // Each-of-list mode needs no main record; main-to-list mode needs a stored one.
  if (model_.mode == kMainToList && model_.mainId() <= 0) return false;
  const std::string title =
      synastryTitle(model_.mode, model_.main().data.displayName, model_.count());
  const bool done = withProgress(this, title, [&](const TRunProgress& progress) {
    return model_.calculate(app_.settings, threads_, progress);
  });
  // Grids are refilled even after a stop, showing whatever the model kept.
  busqueda_->searchButton()->setText(qs(searchButtonText(model_.count())));
  fillTallies();
  fillContacts();
  return done;
}

void TFormBrisolde::search() {
  if (!model_.hasList()) return;
  model_.filter = busqueda_->filter();
  // Refilters the contacts already calculated without computing them again.
  model_.search();
  fillTallies();
  fillContacts();
}

void TFormBrisolde::buildControlGroup() {
  // Only one control group runs at a time.
  if (!model_.hasList() || controlRunning()) return;
  // The worker gets copies of the settings and ephemeris path, so it reads no window state but
  // controlStop_.
  TCalcSetup setup{app_.settings, app_.ephemeris.dataPath(), TSiderealTimeMode::kApparent};
  TControlOptions options;
  options.sets = controlSets_->value();
  options.houseSystem = app_.settings.data.IdSysHousesNat;
  options.threads = threads_;
  const QString caption = QStringLiteral("Grupo de control: %1 conjuntos de %2 registros.")
                              .arg(options.sets)
                              .arg(model_.count());
  controlButton_->setEnabled(false);
  controlStop_ = false;
  controlWait_->start(caption);
  QPointer<TFormBrisolde> self(this);
  // The job, setup and options are moved into the thread by value.
  controlWorker_ = std::thread([this, self, job = model_.controlJob(), setup, options] {
    // Each progress call posts the count to the wait window through the event queue, skipped if
    // the window is gone, and returns false once a stop was asked.
    const TRunProgress progress = [this, self](int done, int total) {
      QMetaObject::invokeMethod(self, [self, done, total] {
        if (self) self->controlWait_->setProgress(done, total, QString());
      });
      return !controlStop_.load();
    };
    TControlGroup group = runControlJob(job, setup, options, progress);
    // The worker's last act posts the result; finishControlGroup then runs on the interface
    // thread.
    QMetaObject::invokeMethod(self, [self, group = std::move(group)]() mutable {
      if (self) self->finishControlGroup(std::move(group));
    });
  });
}

void TFormBrisolde::finishControlGroup(TControlGroup group) {
  // The posting was the worker's last step, so this join returns as soon as its lambda ends.
  if (controlWorker_.joinable()) controlWorker_.join();
  controlWait_->finish();
  controlButton_->setEnabled(true);
  // Only the first problem is shown.
  if (!group.problems.empty()) app_.messages.warning(group.problems.front());
  // With no finished set there is nothing to show, though the button is enabled again.
  if (group.sets == 0) return;
  QString info = QStringLiteral("Grupo de control: %1 conjuntos (semilla %2)")
                     .arg(group.sets)
                     .arg(static_cast<qulonglong>(group.seed));
  if (group.referenceSize > 0)
    info += QStringLiteral(", referencia %1 (%2)")
                .arg(qs(model_.referenceName()))
                .arg(group.referenceSize);
  if (!group.complete) info += QStringLiteral(", parado");
  model_.setControl(std::move(group));
  controlInfo_->setText(info);
  cbShowControl_->setChecked(true);
  // The control group is shown only with discrete counts, so that view is switched on.
  rbDiscrete_->setChecked(true);
  fillTendencies();
}

void TFormBrisolde::stopControlGroup() {
  if (!controlRunning()) return;
  controlStop_ = true;
  waitForControlGroup();
}

void TFormBrisolde::waitForControlGroup() {
  // Pumps events in short slices so the worker's queued finishControlGroup can run and join the
  // thread; joinable turns false only through that join.
  while (controlWorker_.joinable()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A last pass handles what is still queued.
  QApplication::processEvents();
}

namespace {
QString referenceLabel(const TReferenceList& r) {
  // The label "name (count)" both lists a reference and finds it again when chosen.
  return QStringLiteral("%1 (%2)").arg(qs(r.name)).arg(r.records.size());
}
}  // namespace

void TFormBrisolde::refreshReferences() {
  references_ = hooks_.referenceLists ? hooks_.referenceLists() : std::vector<TReferenceList>{};
  const QString current = cbReference_->currentText();
  // Signals are blocked while the items are rebuilt, so no handler sees the half-filled combo.
  QSignalBlocker block(cbReference_);
  cbReference_->clear();
  cbReference_->addItem(QStringLiteral("Ninguna"));
  for (const TReferenceList& r : references_) cbReference_->addItem(referenceLabel(r));
  const int keep = cbReference_->findText(current);
  // The previous choice is kept only while the model holds a reference and that label is still
  // listed; otherwise "Ninguna" at index 0 shows.
  cbReference_->setCurrentIndex(model_.referenceSize() > 0 && keep > 0 ? keep : 0);
}

void TFormBrisolde::referenceChosen(int index) {
  if (!model_.hasList() || controlRunning()) return;
  // The main window's lists may have changed since the choice was filled: the list is taken by
  // its caption from a fresh look, never through a pointer kept from before.
  const QString chosen = index > 0 ? cbReference_->itemText(index) : QString();
  references_ = hooks_.referenceLists ? hooks_.referenceLists() : std::vector<TReferenceList>{};
  const TReferenceList* picked = nullptr;
  // If two lists share a label, the last one wins.
  for (const TReferenceList& r : references_)
    if (!chosen.isEmpty() && referenceLabel(r) == chosen) picked = &r;
  if (!picked) {
    // "Ninguna", or a label no longer found, clears the reference.
    model_.clearReference();
  } else {
    std::vector<const TDataAstro*> charts;
    charts.reserve(picked->records.size());
    for (const TDataRegistro* d : picked->records) charts.push_back(&d->astro());
    model_.setReference(picked->name, charts);
  }
  refreshReferences();
  // A control group made without (or with another) reference no longer matches the choice.
  model_.setControl(TControlGroup{});
  controlInfo_->clear();
  fillTendencies();
}

QString TFormBrisolde::saveTarget(const QString& proposed, const QString& filter) {
  // The proposed name is placed in the tundrel folder; a hook replaces the dialog when set, and an
  // empty result means cancelled.
  const QString full = QDir(qs(app_.folders.tundrelDir)).filePath(proposed);
  if (hooks_.chooseSaveFile) return hooks_.chooseSaveFile(full);
  return QFileDialog::getSaveFileName(this, QStringLiteral("Guardar"), full, filter);
}

namespace {
// Replaces path separators and colons: "a/b:c" becomes "a_b_c"; an empty name becomes "perfil".
std::string fileSafe(const std::string& name) {
  std::string out;
  for (const char c : name) out += (c == '/' || c == '\\' || c == ':') ? '_' : c;
  return out.empty() ? std::string("perfil") : out;
}
}  // namespace

std::string TFormBrisolde::reportText() const {
  TProfileSummary s;
  s.listName = model_.caption();
  s.records = model_.count();
  s.date = isoToday();
  // The report names the house system; the CSV export does not fill it.
  s.houseSystem = app_.settings.data.IdSysHousesNat;
  s.factors = &model_.factors();
  s.counts = &model_.factorCounts();
  s.control = model_.control() ? &*model_.control() : nullptr;
  s.referenceName = model_.referenceName();
  return profileReport(s);
}

bool TFormBrisolde::exportCsv() {
  if (!model_.hasList()) return false;
  const QString path =
      saveTarget(qs(fileSafe(model_.caption()) + ".csv"), QStringLiteral("CSV (*.csv)"));
  if (path.isEmpty()) return false;
  TProfileSummary s;
  s.listName = model_.caption();
  s.records = model_.count();
  s.date = isoToday();
  s.factors = &model_.factors();
  s.counts = &model_.factorCounts();
  s.control = model_.control() ? &*model_.control() : nullptr;
  s.referenceName = model_.referenceName();
  std::ostringstream out;
  writeProfileCsv(out, s);
  std::string error;
  // Written atomically; a failure is shown with its reason and returns false, while a cancelled
  // choice returns false silently.
  if (!writeFileAtomically(path.toStdString(), out.str(), &error)) {
    app_.messages.error("No se pudo escribir " + path.toStdString() + ": " + error);
    return false;
  }
  return true;
}

bool TFormBrisolde::saveReport() {
  if (!model_.hasList()) return false;
  const QString path =
      saveTarget(qs(fileSafe(model_.caption()) + ".txt"), QStringLiteral("Texto (*.txt)"));
  if (path.isEmpty()) return false;
  std::string error;
  if (!writeFileAtomically(path.toStdString(), reportText(), &error)) {
    app_.messages.error("No se pudo escribir " + path.toStdString() + ": " + error);
    return false;
  }
  return true;
}

void TFormBrisolde::loadRecordAt(int position) {
  const auto& records = model_.records();
  // A position outside the list, or no hook, loads nothing.
  if (position < 0 || position >= static_cast<int>(records.size()) || !hooks_.loadRecord) return;
  hooks_.loadRecord(records[static_cast<std::size_t>(position)]->data.id);
}

// --- grids -----------------------------------------------------------------------------------

void TFormBrisolde::fillAffinity() {
  // The first row gives the headers, so the grid has one row fewer than rows and model row r goes
  // to grid row r - 1.
  const std::vector<TAffinityRow> rows = model_.affinityRows();
  QTableWidget* g = sgAffinity_;
  g->setUpdatesEnabled(false);
  g->clear();
  g->setColumnCount(kAffinityColumns);
  g->setRowCount(static_cast<int>(rows.size()) - 1);
  QStringList headers;
  for (const TAffinityCell& c : rows.front()) headers << qs(c.text);
  g->setHorizontalHeaderLabels(headers);
  const QColor face = palette().color(QPalette::Button);
  for (int r = 1; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < kAffinityColumns; ++c) {
      const TAffinityCell& v = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      QTableWidgetItem* item = cell(qs(v.text), c != 2);
      // The main record's row is painted in the button colour; list rows are coloured by their
      // sign relation when they have one (relation >= 0).
      if (r == 1)
        item->setBackground(face);
      else if (v.relation >= 0)
        item->setBackground(colourOf(signRelationInfo(v.relation).colour));
      g->setItem(r - 1, c, item);
    }
  }
  // Column 0 holds the id and is hidden; column 2, the name, is the only left-aligned one.
  g->setColumnHidden(0, true);
  g->setColumnWidth(1, 50);
  g->setColumnWidth(2, 230);
  for (int c = 3; c < kAffinityColumns; ++c) g->setColumnWidth(c, 130);
  g->setUpdatesEnabled(true);
}

void TFormBrisolde::fillTallies() {
  QTableWidget* g = sgTendAspects_;
  const std::vector<int> kinds = listedKinds();
  const std::vector<int> positions =
      model_.hasList() ? model_.tallyPositions() : std::vector<int>{};
  const TSearchResult& shown = model_.shown();
  g->setUpdatesEnabled(false);
  g->clear();
  g->setColumnCount(3 + static_cast<int>(kinds.size()));
  g->setRowCount(static_cast<int>(positions.size()));
  // The second header shows how many rows there are; the column shows each record's list position
  // counting from 1.
  QStringList headers{QStringLiteral("Id"), QString::number(positions.size()),
                      QStringLiteral("Registro")};
  for (const int k : kinds) headers << qs(kindHeader(k));
  g->setHorizontalHeaderLabels(headers);
  for (int row = 0; row < static_cast<int>(positions.size()); ++row) {
    const int p = positions[static_cast<std::size_t>(row)];
    const TDataRegistro& r = *model_.records()[static_cast<std::size_t>(p)];
    g->setItem(row, 0, cell(QString::number(r.data.id)));
    g->setItem(row, 1, cell(QString::number(p + 1)));
    g->setItem(row, 2, cell(qs(r.data.displayName), false));
    // Positions without a tally, as before any calculation, keep empty kind cells.
    if (p >= static_cast<int>(shown.tallies.size())) continue;
    for (int c = 0; c < static_cast<int>(kinds.size()); ++c) {
      // Tallies are indexed by list position and by kind index, not by column.
      const TKindTally& t =
          shown.tallies[static_cast<std::size_t>(p)]
                       [static_cast<std::size_t>(kinds[static_cast<std::size_t>(c)])];
      g->setItem(row, 3 + c, cell(qs(tallyText(t, model_.weighted))));
    }
  }
  g->setColumnHidden(0, true);
  g->setColumnWidth(1, 50);
  g->setColumnWidth(2, 210);
  // Weighted cells also show points, so they are wider.
  for (int c = 3; c < g->columnCount(); ++c) g->setColumnWidth(c, model_.weighted ? 80 : 48);
  g->setUpdatesEnabled(true);
}

void TFormBrisolde::fillContacts() {
  // The window keeps its own copy, which the cell callback and the double-click handler both read
  // by row.
  contactRows_ = model_.hasList() ? model_.contactRows() : std::vector<TContact>{};
  QStringList headers;
  for (const char* h : contactHeaders()) headers << QString::fromUtf8(h);
  // The first column's header shows how many contacts are listed.
  headers[0] = QString::number(contactRows_.size());
  TContactTextOptions options;
  options.namesHidden = namesHidden();
  options.cuspRoman = app_.settings.view.ViewCuspRom;
  const auto& records = model_.records();
  const int focused = -1;
  contacts_->reset(
      static_cast<int>(contactRows_.size()), headers,
      [this, options, &records, focused](int row, int column, int role) -> QVariant {
        const TContact& c = contactRows_[static_cast<std::size_t>(row)];
        if (role == Qt::TextAlignmentRole)
          return column == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        // A position outside the list gives an empty name.
        const std::string name =
            c.position >= 0 && c.position < static_cast<int>(records.size())
                ? records[static_cast<std::size_t>(c.position)]->data.displayName
                : std::string();
        (void)focused;
        return qs(contactRow(c, row + 1, name, options)[static_cast<std::size_t>(column)]);
      });
  const int widths[] = {60, 210, 60, 60, 60, 90, 90, 80, 80, 70};
  for (int c = 0; c < 10; ++c) sgSinastria_->setColumnWidth(c, widths[c]);
  // The last column holds the record id and is always hidden; only the ten shown columns get
  // widths.
  sgSinastria_->setColumnHidden(kContactColumns - 1, true);
}

void TFormBrisolde::fillTendencies() {
  // With no current item the combo reports -1, taken here as the first table.
  const TFactorTable table = static_cast<TFactorTable>(std::max(0, cbTable_->currentIndex()));
  rbNormal_->setEnabled(table == TFactorTable::kSigns);
  fillFactorTable(table);
}

// One column per factor of the table, one row per cell, and a last row with the factor's test.
// "Conteo Dist. Normal" only has weights for the items' signs; the angles, houses and sectors
// show their counts then too.
void TFormBrisolde::fillFactorTable(TFactorTable table) {
  QTableWidget* g = sgTendencias_;
  const std::vector<TFactor>& factors = model_.factors();
  const auto& counts = model_.factorCounts();
  const TSignTendency& t = model_.tendency();
  const bool normal = rbNormal_->isChecked() && table == TFactorTable::kSigns;
  const auto& control = model_.control();
  // Control results show only in discrete view, with a finished group, the box checked and a list
  // loaded.
  const bool withControl =
      !normal && control && control->sets > 0 && cbShowControl_->isChecked() && model_.hasList();
  std::vector<std::size_t> columns;
  // Columns are the factors of the chosen table, in the model's factor order.
  for (std::size_t f = 0; f < factors.size(); ++f)
    if (factors[f].table == table) columns.push_back(f);
  const int cells =
      table == TFactorTable::kSectors ? kSectorCount : (table == TFactorTable::kHouses ? 12 : 12);
  g->setUpdatesEnabled(false);
  g->clear();
  g->setColumnCount(1 + static_cast<int>(columns.size()));
  g->setRowCount(cells + (withControl ? 1 : 0));
  QStringList headers{QString()};
  for (const std::size_t f : columns) {
    const int point = factors[f].point;
    headers << (point >= 0 ? QString::fromUtf8(itemName(point).data(), itemName(point).size())
                           : qs(factors[f].key));
  }
  g->setHorizontalHeaderLabels(headers);
  QFont headerFont = g->horizontalHeader()->font();
  headerFont.setPointSize(11);
  g->horizontalHeader()->setFont(headerFont);
  const QColor face = palette().color(QPalette::Button);
  for (int c = 0; c < cells; ++c) {
    QTableWidgetItem* caption = cell(qs(cellCaption(table, c)));
    caption->setBackground(face);
    g->setItem(c, 0, caption);
    g->setRowHeight(c, withControl ? 52 : (table == TFactorTable::kSectors ? 28 : 35));
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::size_t f = columns[k];
      const int point = factors[f].point;
      const int n = counts[f][static_cast<std::size_t>(c)];
      QString text;
      // Normal weights are indexed by cell and point, so only factors with a point get them; in
      // normal view the others stay blank and their cell turns white.
      if (normal && point >= 0)
        text = qs(normalCellText(t.normal[static_cast<std::size_t>(c)][point]));
      else if (!normal)
        text = qs(discreteCellText(n, model_.count()));
      if (withControl) {
        // The expected count from the control group goes on a new line under the count when there
        // is one.
        const std::string extra =
            controlCellText(n, control->tests[f].expected[static_cast<std::size_t>(c)]);
        if (!extra.empty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + qs(extra);
      }
      QTableWidgetItem* it = cell(text);
      // Empty cells are white, filled ones light yellow.
      it->setBackground(text.isEmpty() ? QColor(Qt::white) : kFilledCell);
      g->setItem(c, 1 + static_cast<int>(k), it);
    }
  }
  if (withControl) {
    QTableWidgetItem* head = cell(QStringLiteral("χ² / p / q / V"));
    head->setBackground(face);
    g->setItem(cells, 0, head);
    g->setRowHeight(cells, 64);
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const TFactorTest& test = control->tests[columns[k]];
      QString text = qs(controlFactorText(test));
      // Double spaces in the test text become line breaks to fit the taller last row.
      text.replace(QStringLiteral("  "), QStringLiteral("\n"));
      QTableWidgetItem* it = cell(text);
      // No p-value means untestable and grey; q below the level is red, else p below the level is
      // orange, else the cell stays uncoloured.
      if (!test.pValue)
        it->setBackground(kUntestable);
      else if (test.qValue && *test.qValue < kSignificanceLevel)
        it->setBackground(kSignificant);
      else if (*test.pValue < kSignificanceLevel)
        it->setBackground(kNominal);
      g->setItem(cells, 1 + static_cast<int>(k), it);
    }
  }
  g->setColumnWidth(0, table == TFactorTable::kSigns ? 100 : 90);
  // Cells with control results hold two lines and get wider columns.
  for (int c = 1; c < g->columnCount(); ++c) g->setColumnWidth(c, withControl ? 130 : 90);
  g->setUpdatesEnabled(true);
}

}  // namespace morvelt
