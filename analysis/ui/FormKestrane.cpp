/*
 * Builds and drives a main window with one chart wheel in the centre, three rows of tool bar
 * buttons and a set of floating tool windows, each opened by a checkable tool bar button. Settings
 * in app_.settings and view state in state_ reach the controls through settingsToControls, and
 * user edits flow back through controlsToSettings or straight into state_. After an edit,
 * refreshWheel rebuilds the wheel's input and the visible dependent windows redraw. The wheel
 * reports hover, press, drag and paint events back through signals handled by hovered, pressed,
 * the drag lambda and painted. Handlers return early while busy_ is nonzero, which TBusyGuard
 * keeps up while the code itself sets controls, so those updates do not echo back into settings.
 */
#include "analysis/ui/FormKestrane.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "analysis/CsvExports.h"
#include "analysis/ItemGroups.h"
#include "analysis/ItemTables.h"
#include "analysis/KestraneHints.h"
#include "analysis/ui/ColourButton.h"
#include "analysis/ui/ContextPanelWidget.h"
#include "analysis/ui/FormAfinidad.h"
#include "analysis/ui/FormArmonicos.h"
#include "analysis/ui/FormAspectario.h"
#include "analysis/ui/FormDetallesAspectos.h"
#include "analysis/ui/FormDiagramas.h"
#include "analysis/ui/FormDistNormal.h"
#include "analysis/ui/FormFiltrarAspectos.h"
#include "analysis/ui/FormHeptaCatalogo.h"
#include "analysis/ui/FormHeptaCustom.h"
#include "analysis/ui/FormReportes.h"
#include "analysis/ui/FormTendencias.h"
#include "analysis/ui/FormValoresPlantillas.h"
#include "analysis/ui/HintWindow.h"
#include "analysis/ui/ToolDock.h"
#include "analysis/ui/UiText.h"
#include "analysis/ui/WheelConfigTable.h"
#include "analysis/ui/WheelSaveDialog.h"
#include "common/ui/ScreenPlace.h"
#include "common/ui/ShortText.h"
#include "core/AppState.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "core/HouseSystems.h"
#include "core/NotationLabels.h"
#include "core/Signs.h"
#include "drawing/GlyphFont.h"
#include "drawing/WheelColours.h"
#include "drawing/ui/WheelWidget.h"
#include "print/PageDecor.h"
#include "print/ui/FormPreview.h"
#include "text/DMTerms.h"

namespace morvelt {

namespace {

// Dynamic property set on each radio of a configuration radio group. It holds the integer the
// setting takes when that radio is checked, and both settingsToControls and controlsToSettings
// read it.
constexpr const char* kRadioGroupProperty = "morveltRadioValue";

}  // namespace

// Returns the title of a tool's dock window, also used for several button hints. The array is
// indexed directly by the enum value, so tool must lie in [0, kToolCount) and the captions must
// stay in the enum's order.
const char* TFormKestrane::toolCaption(TTool tool) {
  static constexpr const char* captions[kToolCount] = {
      "Configuración parámetros visuales",
      "Información contextual detallada",
      "Información contextual",
      "Detalles / Speculum",
      " Arquetipos",
      "Items Radix1",
      " Zoom %",
      "Dirección/Progresión Simbólica",
      "Velocidades progresión",
      "Ayanamsa",
      "Paso Divisional",
      "Filtrar aspectos",
      "Detalles Aspectos",
      "Valores Plantillas. Orbes y pesos ponderados.",
      "Aspectario",
      "Tendencias ocurrencias aspectos",
      "Armónicos y Figuras",
      "Heptagramas: Las 54 posibilidades",
      "Customizar Heptagramas",
      " Reportes",
      "Diagramas",
      "Dist. Normal Signos",
      "Afinidad astrológica - Interacciones"};
  return captions[tool];
}

// Construction order matters. The wheel and hint window come first because later handlers use
// them, and the tool bars precede the docks because addTool takes the buttons created there. The
// shortcuts precede the menus, and settingsToControls runs last, once every bound control exists.
TFormKestrane::TFormKestrane(TAppState& app, TDM_Terms& terms, TKestraneHooks hooks,
                             QWidget* parent)
    : QMainWindow(parent), app_(app), terms_(terms), hooks_(std::move(hooks)) {
  // Held for the whole constructor, so handlers that return early on a nonzero busy_ ignore the
  // toggles raised while controls get their first values.
  TBusyGuard busy(busy_);
  setObjectName(QStringLiteral("FormKestrane"));
  setWindowTitle(QString::fromUtf8(kKestraneTitle));
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

  wheel_ = new TWheelWidget(this);
  wheel_->setObjectName(QStringLiteral("PBKestrane"));
  wheel_->setOwnHints(false);
  setCentralWidget(wheel_);
  hint_ = new THintWindow(this);

  // The ten planets of both charts start selected, so their aspects are drawn until the user
  // picks others; all items at once make an unreadable wheel.
  selectPlanets(app_.settings);

  buildToolBars();
  buildDocks();

  // The wheel passes a pointer to one of its own hover regions; hovered copies what it needs
  // rather than keeping that pointer.
  connect(wheel_, &TWheelWidget::regionHovered, this, &TFormKestrane::hovered);
  connect(wheel_, &TWheelWidget::pressed, this, &TFormKestrane::pressed);
  connect(wheel_, &TWheelWidget::painted, this, &TFormKestrane::painted);
  connect(wheel_, &TWheelWidget::dragged, this, [this](int steps) {
    // Dragging steps through charts only when the owner supplied a stepChart hook and a first
    // chart is loaded; the step count is passed on unchanged.
    if (hooks_.stepChart && !app_.rx1.isEmpty()) hooks_.stepChart(steps);
  });

  // Keys of the main window's actions that act on the active module.
  auto key = [this](const QKeySequence& seq, auto&& f) {
    // Each shortcut is also kept in keys_, so triggerKey can fire it by matching its key sequence.
    auto* s = new QShortcut(seq, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, f);
    keys_.push_back(s);
  };
  // Most keys click the matching button instead of calling a handler directly, so the button's
  // checked state, its dock window and its toggled handlers stay in step.
  key(QKeySequence(Qt::CTRL | Qt::Key_I), [this] { toolButtons_[kToolItems]->click(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { nextHintType(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { toggleItemsPanel(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { switchRx(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { toolButtons_[kToolContextDetail]->click(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { horizon_->click(); });
  key(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_H), [this] {
    // This works only when some control is bound to ViewSerHumano. With none, settingControl
    // returns null, qobject_cast of null gives null, and nothing happens.
    if (auto* b = qobject_cast<QAbstractButton*>(settingControl("ViewSerHumano"))) b->click();
  });
  key(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T), [this] { grey_->click(); });
  key(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z), [this] { toolButtons_[kToolZoom]->click(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_F10), [this] { copyContext(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { toolButtons_[kToolDetAspectos]->click(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { freehand_->click(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { copyNatalData(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { copyHouseCusps(); });
  // Ctrl+F1 to Ctrl+F4 toggle the four hover kinds of the detailed context panel, in the order
  // Signo, Item, Casa, Aspecto. k is captured by value so each lambda keeps its own index.
  for (int k = 0; k < 4; ++k)
    key(QKeySequence(Qt::CTRL | (Qt::Key_F1 + k)), [this, k] { kindButtons_[k]->click(); });
  // After the keys: the menus show the window's keys beside their entries.
  buildMenus();

  // Beside the main window's column, as tall as the screen allows.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Worked example: an available area with left 0, top 0, right 1365 and height 728 gives left
    // 300, width max(700, 1365 - 300 - 10) = 1055, height max(600, 668) = 668, placed at y 30.
    const QRect area = screen->availableGeometry();
    const int left = area.left() + 300;
    setGeometry(left, area.top() + 30, std::max(700, area.right() - left - 10),
                std::max(600, area.height() - 60));
  } else {
    resize(1200, 900);
  }
  // Recorded after placement so that showFromMain can restore this size when Tam.orig. is checked.
  originalGeometry_ = geometry();
  settingsToControls();
}

TFormKestrane::~TFormKestrane() = default;

// Every tool bar button is made here. barActions_ maps the button to the action the bar wraps it
// in, which refreshToolVisibility uses to hide buttons without leaving gaps.
QToolButton* TFormKestrane::toolBarButton(QToolBar* bar, const QString& caption,
                                          const QString& hint, bool checkable) {
  auto* b = new QToolButton(bar);
  b->setText(caption);
  b->setToolTip(hint);
  b->setCheckable(checkable);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // With auto-raise off the button keeps its frame at rest, not only under the mouse.
  b->setAutoRaise(false);
  // A widget on a tool bar is shown and hidden through its action.
  barActions_[b] = bar->addWidget(b);
  return b;
}

// Creates the three fixed tool bars and fills them. The button pointers stored here are what
// settingsToControls, refreshToolVisibility and the shortcuts act on later.
void TFormKestrane::buildToolBars() {
  barItems_ = new QToolBar(QStringLiteral("Items"), this);
  barItems_->setObjectName(QStringLiteral("PanelItems"));
  barItems_->setMovable(false);
  barView_ = new QToolBar(QStringLiteral("Vista"), this);
  barView_->setObjectName(QStringLiteral("PanelVista"));
  barView_->setMovable(false);
  barTools_ = new QToolBar(QStringLiteral("Ventanas"), this);
  barTools_->setObjectName(QStringLiteral("PanelVentanas"));
  barTools_->setMovable(false);
  addToolBar(Qt::TopToolBarArea, barItems_);
  // The breaks put Items, Vista and Ventanas on three separate rows. settingsToControls rebuilds
  // this same arrangement when it moves the bars.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, barView_);
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, barTools_);
  setStyleSheet(QStringLiteral(
      // Narrow paddings: at 1366 pixels each bar holds its buttons.
      "QToolBar { spacing: 1px; padding: 1px; }"
      "QToolButton { padding: 2px 3px; border: 1px solid #b8b8b8; border-radius: 2px;"
      " background: #f6f6f6; }"
      "QToolButton:checked { background: #cfe0f5; border-color: #5c85b8; }"
      "QToolButton:disabled { color: #a0a0a0; }"
      // On a narrow screen a bar's last buttons go into its overflow menu; its button must be
      // plain to see, not a sliver at the window's edge.
      "QToolBarExtension { padding: 0px; background: #cfe0f5; border: 1px solid #5c85b8; }"));

  // View modes.
  modeButtons_[0] = toolBarButton(barItems_, QStringLiteral("Heptagramas"),
                                  QStringLiteral("Vista de heptagramas"), true);
  modeButtons_[1] =
      toolBarButton(barItems_, QStringLiteral("Radix"), QStringLiteral("Rueda Radix"), true);
  // The group makes the two mode buttons exclusive and reports the chosen one by id; modeChosen
  // stores that id as state_.viewMode.
  auto* modes = new QButtonGroup(this);
  modes->addButton(modeButtons_[0], kViewModeHeptagramas);
  modes->addButton(modeButtons_[1], kViewModeRadix);
  modeButtons_[1]->setChecked(true);
  connect(modes, &QButtonGroup::idClicked, this, &TFormKestrane::modeChosen);
  barItems_->addSeparator();

  // The chart the item controls act on.
  auto* rxBox = new QWidget(barItems_);
  auto* rxLayout = new QHBoxLayout(rxBox);
  rxLayout->setContentsMargins(4, 0, 4, 0);
  rxButtons_[0] = new QRadioButton(QStringLiteral("Rx1"), rxBox);
  rxButtons_[1] = new QRadioButton(QStringLiteral("Rx2"), rxBox);
  rxButtons_[0]->setToolTip(QStringLiteral("Radix Interior"));
  rxButtons_[1]->setToolTip(QStringLiteral("Radix Exterior"));
  rxButtons_[0]->setChecked(true);
  rxLayout->addWidget(rxButtons_[0]);
  rxLayout->addWidget(rxButtons_[1]);
  // Ids 0 and 1 double as the value of state_.rx and as the index into rxButtons_. This is what
  // lets settingsToControls check rxButtons_[state_.rx] and switchRx use 1 - state_.rx.
  auto* rxGroup = new QButtonGroup(this);
  rxGroup->addButton(rxButtons_[0], 0);
  rxGroup->addButton(rxButtons_[1], 1);
  connect(rxGroup, &QButtonGroup::idClicked, this, &TFormKestrane::rxChosen);
  barItems_->addWidget(rxBox);
  barItems_->addSeparator();

  // Item groups.
  for (int g = 0; g < kItemGroupCount; ++g) {
    // Groups with sets true act as one-shot commands and get a plain button. The others are
    // checkable, and refreshGroupButtons shows through them whether the group is shown.
    const TItemGroup& group = itemGroups()[g];
    QToolButton* b = toolBarButton(barItems_, qs(group.caption), qs(group.hint), !group.sets);
    connect(b, &QToolButton::clicked, this, [this, g] { groupClicked(g); });
    groupButtons_.push_back(b);
    // A separator after the kGroupN button splits the group buttons into two runs.
    if (g == kGroupN) barItems_->addSeparator();
  }
  // Restores the same planet selection the constructor starts from. The selection lives in the
  // settings, so the wheel is redrawn explicitly.
  QToolButton* planets = toolBarButton(
      barItems_, QStringLiteral("Sel. plan."),
      QStringLiteral("Seleccionar los diez planetas de Rx1 y Rx2: se dibujan sus aspectos"), false);
  planets->setObjectName(QStringLiteral("SBSelPlan"));
  connect(planets, &QToolButton::clicked, this, [this] {
    selectPlanets(app_.settings);
    refreshWheel();
  });
  QToolButton* all = toolBarButton(
      barItems_, QStringLiteral("Sel. todo"),
      QStringLiteral("Seleccionar todos los items de Rx1 y Rx2: se dibujan todos sus aspectos"),
      false);
  all->setObjectName(QStringLiteral("SBSelTodo"));
  connect(all, &QToolButton::clicked, this, [this] {
    selectAllItems(app_.settings);
    refreshWheel();
  });
  barItems_->addSeparator();
  // Both boxes are bound to the Nat keys here. settingsToControls rewrites their binding keys to
  // the Din ones while Rx2 is chosen.
  cbCusps_ = new QCheckBox(QStringLiteral("Cúspides"), barItems_);
  cbAxes_ = new QCheckBox(QStringLiteral("Ejes"), barItems_);
  barItems_->addWidget(cbCusps_);
  barItems_->addWidget(cbAxes_);
  bind("ViewPosCuspNat", cbCusps_);
  bind("ViewEjesNat", cbAxes_);
  barItems_->addSeparator();
  toolButtons_[kToolItems] =
      toolBarButton(barItems_, QStringLiteral("I"), QStringLiteral("Ver Items (CTRL+I)"), true);

  // Aspects.
  aspectsButton_ =
      toolBarButton(barView_, QStringLiteral("A"), QStringLiteral("Ver Aspectos"), true);
  // The A button's checked state also decides, in pressed, whether a left click on an item selects
  // that item alone.
  bind("ViewAspDraw", aspectsButton_);
  // One checkable button per aspect list: within Rx1, within Rx2, and the two cross directions.
  // Each is bound to the key that turns its list's drawing on.
  const std::pair<const char*, const char*> lists[] = {{"Rx. 1", "ViewAspDrawNat"},
                                                       {"Rx. 2", "ViewAspDrawDin"},
                                                       {"Rx.1 / 2", "ViewAspDrawNatDin"},
                                                       {"Rx. 2 / 1", "ViewAspDrawDinNat"}};
  for (auto [caption, key] : lists) {
    QToolButton* b =
        toolBarButton(barView_, QString::fromUtf8(caption),
                      QStringLiteral("Aspectos %1").arg(QString::fromUtf8(caption)), true);
    bind(key, b);
  }
  bind("ViewAspII",
       toolBarButton(barView_, QStringLiteral("II"), QStringLiteral("Aspectos entre items"), true));
  bind("ViewAspIC", toolBarButton(barView_, QStringLiteral("IC"),
                                  QStringLiteral("Aspectos de items con cúspides"), true));
  // Pintar, G, Solo sel. and Horizonte hold fields of state_, not settings, so they are not bound.
  // Their handlers write state_ directly, and settingsToControls copies state_ back into them
  // under the busy guard.
  pintar_ = toolBarButton(barView_, QStringLiteral("Pintar"),
                          QStringLiteral("Dibujar las líneas de aspecto"), true);
  pintar_->setChecked(true);
  connect(pintar_, &QAbstractButton::toggled, this, [this](bool on) {
    if (busy_) return;
    state_.pintar = on;
    refreshWheel();
  });
  grey_ = toolBarButton(barView_, QStringLiteral("G"), QStringLiteral("Todos los aspectos en gris"),
                        true);
  // Turning grey mode off also drops the aspects marked while hovering in grey mode, so they start
  // empty the next time it is on.
  connect(grey_, &QAbstractButton::toggled, this, [this](bool on) {
    if (busy_) return;
    state_.greyMode = on;
    if (!on) state_.markedAspects.clear();
    refreshWheel();
  });
  onlySelected_ = new QCheckBox(QStringLiteral("Solo sel."), barView_);
  onlySelected_->setToolTip(
      QStringLiteral("Aspectos entre cartas solo con items seleccionados en ambas"));
  barView_->addWidget(onlySelected_);
  connect(onlySelected_, &QCheckBox::toggled, this, [this](bool on) {
    if (busy_) return;
    state_.onlySelected = on;
    refreshWheel();
  });
  horizon_ = new QCheckBox(QStringLiteral("Horizonte"), barView_);
  horizon_->setObjectName(QStringLiteral("CBViewHorizont"));
  barView_->addWidget(horizon_);
  connect(horizon_, &QCheckBox::toggled, this, [this](bool on) {
    if (busy_) return;
    state_.horizon = on;
    refreshWheel();
  });
  // Shows the aspect count the wheel reports through painted after each paint.
  aspectCount_ = new QLabel(QStringLiteral("0"), barView_);
  aspectCount_->setToolTip(QStringLiteral("Aspectos dibujados"));
  aspectCount_->setMinimumWidth(34);
  aspectCount_->setAlignment(Qt::AlignCenter);
  aspectCount_->setStyleSheet(
      QStringLiteral("QLabel { border: 1px solid #a0a0a0; background: white; padding: 1px 4px; }"));
  barView_->addWidget(aspectCount_);
  barView_->addSeparator();

  barView_->addSeparator();
  QToolButton* copy = toolBarButton(barView_, QString::fromUtf8(TWheelWidget::kCopyCaption),
                                    QStringLiteral("Copia la rueda al portapapeles"), false);
  connect(copy, &QToolButton::clicked, this, [this] { wheel_->copyImage(); });
  QToolButton* print = toolBarButton(barView_, QStringLiteral("Imprimir"),
                                     QStringLiteral("Imprimir la rueda"), false);
  // printWheel returns at once without a first chart.
  connect(print, &QToolButton::clicked, this, &TFormKestrane::printWheel);
  // On the tool-window row, which has room to spare at 1366 pixels; the view row has none.
  QToolButton* save = toolBarButton(barTools_, QStringLiteral("Guardar imagen"),
                                    QStringLiteral("Guarda la rueda como PNG, SVG o PDF"), false);
  save->setObjectName(QStringLiteral("SBSaveImage"));
  connect(save, &QToolButton::clicked, this, &TFormKestrane::saveImage);
  freehand_ = toolBarButton(barTools_, QStringLiteral("Lapiz"),
                            QStringLiteral("Herramienta dibujo mano alzada (Ctrl+L)"), true);
  freehand_->setObjectName(QStringLiteral("SBDraw"));
  connect(freehand_, &QToolButton::toggled, this, &TFormKestrane::freehandToggled);
  barTools_->addSeparator();
  // Read only by showFromMain. When checked, showing the window restores the geometry recorded at
  // construction, moved to the screen's top.
  tamOrig_ = new QCheckBox(QStringLiteral("Tam.orig."), barView_);
  tamOrig_->setToolTip(QStringLiteral("Al mostrar Kestrane (F5) recupera su tamaño original"));
  barView_->addWidget(tamOrig_);

  // Tool windows.
  toolButtons_[kToolConfig] = toolBarButton(barTools_, QStringLiteral("Conf. visual"),
                                            QString::fromUtf8(toolCaption(kToolConfig)), true);
  toolButtons_[kToolContextDetail] =
      toolBarButton(barTools_, QStringLiteral("Info. det."),
                    QString::fromUtf8(toolCaption(kToolContextDetail)), true);
  toolButtons_[kToolContext] = toolBarButton(barTools_, QStringLiteral("Info."),
                                             QString::fromUtf8(toolCaption(kToolContext)), true);
  toolButtons_[kToolDetalles] = toolBarButton(barTools_, QStringLiteral("Detalles/Speculum"),
                                              QStringLiteral("Detalles/Speculum"), true);
  toolButtons_[kToolArquetipos] = toolBarButton(barTools_, QStringLiteral("Texto Arquetipos"),
                                                QStringLiteral("Texto Arquetipos"), true);
  toolButtons_[kToolZoom] =
      toolBarButton(barTools_, QStringLiteral("Zoom"), QStringLiteral("Zoom"), true);
  toolButtons_[kToolSimbolica] = toolBarButton(
      barTools_, QStringLiteral("Simbólica"), QString::fromUtf8(toolCaption(kToolSimbolica)), true);
  toolButtons_[kToolVelocidades] =
      toolBarButton(barTools_, QStringLiteral("Velocidades"),
                    QString::fromUtf8(toolCaption(kToolVelocidades)), true);
  toolButtons_[kToolAyanamsa] = toolBarButton(barTools_, QStringLiteral("Ayanamsa"),
                                              QString::fromUtf8(toolCaption(kToolAyanamsa)), true);
  toolButtons_[kToolDivisional] =
      toolBarButton(barTools_, QStringLiteral("Paso Div."),
                    QString::fromUtf8(toolCaption(kToolDivisional)), true);
  barTools_->addSeparator();
  // Each entry gives a tool, its short caption and its hint. The loop creates the buttons in this
  // order, which is their order on the bar. "A&&F" shows as A&F, since a single ampersand marks a
  // mnemonic in Qt button text.
  const std::tuple<TTool, const char*, const char*> aspectTools[] = {
      {kToolFiltrar, "FA", "Filtrar Aspectos"},
      {kToolDetAspectos, "D", "Ver/ocultar detalle aspectos."},
      {kToolPlantillas, "P", "Valores Plantillas. Orbes y pesos ponderados."},
      {kToolAspectario, "A", "Aspectario"},
      {kToolTendencias, "Tendencias ocurrencias", "Tendencias ocurrencias aspectos"},
      {kToolArmonicos, "A&&F", "Armónicos y Figuras"},
      // Before the heptagram buttons, which radix mode leaves disabled: at 1600 pixels the
      // short diagram buttons still fit on the row.
      {kToolDiagramas, "Diag", "Diagramas"},
      {kToolDistNormal, "Dis.N", "Dist. Normal Signos"},
      {kToolAfinidad, "AA", "Afinidad astrológica - Interacciones"},
      {kToolHeptaCatalogo, "Las 54 posibilidades", "Heptagramas: Las 54 posibilidades"},
      {kToolHeptaCustom, "Customizar", "Customizar Heptagramas"},
      {kToolReportes, "Reportes", "Reportes"}};
  for (const auto& [tool, caption, hint] : aspectTools)
    toolButtons_[tool] =
        toolBarButton(barTools_, QString::fromUtf8(caption), QString::fromUtf8(hint), true);
}

// Records the key and widget and wires the widget's change signal to viewControlChanged. One key
// may be bound to several widgets, as the tool bar boxes and the configuration window are.
void TFormKestrane::bind(const std::string& key, QWidget* widget) {
  bindings_.push_back({key, widget});
  if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
    // A bound button is forced checkable because its checked state is the bool setting it shows.
    b->setCheckable(true);
    connect(b, &QAbstractButton::toggled, this, &TFormKestrane::viewControlChanged);
  } else if (auto* s = qobject_cast<QSpinBox*>(widget)) {
    connect(s, &QSpinBox::valueChanged, this, &TFormKestrane::viewControlChanged);
  } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
    connect(c, &QComboBox::currentIndexChanged, this, &TFormKestrane::viewControlChanged);
  } else if (auto* colour = qobject_cast<TColourButton*>(widget)) {
    connect(colour, &TColourButton::colourChanged, this, &TFormKestrane::viewControlChanged);
  } else {
    // Any other widget is taken as the holder of a radio group from buildConfigPanel, and its
    // radios are connected one by one.
    for (QRadioButton* r : widget->findChildren<QRadioButton*>())
      connect(r, &QRadioButton::toggled, this, [this](bool on) {
        // Only the radio turned on updates; the one turned off by the same click is ignored, so
        // one choice writes once.
        if (on) viewControlChanged();
      });
  }
}

// Returns the last widget bound to key, or null when there is none. Bindings made in
// buildConfigPanel come after the tool bar's, so for a key shown in both places the configuration
// window's control is returned.
QWidget* TFormKestrane::settingControl(const std::string& key) const {
  // The configuration window's control first: the tool bar boxes follow the Rx choice.
  QWidget* found = nullptr;
  for (const TBinding& b : bindings_)
    if (b.key == key) found = b.widget;
  return found;
}

void TFormKestrane::settingsToControls() {
  TBusyGuard busy(busy_);
  // The tool bar's "Cúspides" and "Ejes" belong to the chart chosen with Rx1/Rx2.
  for (TBinding& b : bindings_) {
    // Example: with state_.rx at 1, cbCusps_ is rebound to ViewPosCuspDin before values are read,
    // so the box shows, and later writes, the outer chart's cusp setting.
    if (b.widget == cbCusps_) b.key = state_.rx == 0 ? "ViewPosCuspNat" : "ViewPosCuspDin";
    if (b.widget == cbAxes_) b.key = state_.rx == 0 ? "ViewEjesNat" : "ViewEjesDin";
  }
  for (const TBinding& b : bindings_) {
    // kestraneSetting gives an optional variant holding a bool* or int* into the settings. An
    // unknown key yields nothing and the control is skipped. A control whose kind does not match
    // the pointer type is left as it is.
    const auto ref = kestraneSetting(app_.settings, b.key);
    if (!ref) continue;
    if (auto* button = qobject_cast<TColourButton*>(b.widget)) {
      if (auto* v = std::get_if<int*>(&*ref)) button->setColour(**v);
    } else if (auto* check = qobject_cast<QAbstractButton*>(b.widget)) {
      if (auto* v = std::get_if<bool*>(&*ref)) check->setChecked(**v);
    } else if (auto* spin = qobject_cast<QSpinBox*>(b.widget)) {
      if (auto* v = std::get_if<int*>(&*ref)) spin->setValue(**v);
    } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
      if (auto* v = std::get_if<int*>(&*ref)) combo->setCurrentIndex(**v);
    } else if (auto* v = std::get_if<int*>(&*ref)) {
      for (QRadioButton* r : b.widget->findChildren<QRadioButton*>())
        r->setChecked(r->property(kRadioGroupProperty).toInt() == **v);
    }
  }
  // A stored hint type outside the created radio buttons is ignored rather than used as an index.
  const int hint = app_.settings.kestrane.IdTipoHint;
  if (hint >= 0 && hint < static_cast<int>(hintButtons_.size()))
    hintButtons_[hint]->setChecked(true);
  rxButtons_[state_.rx]->setChecked(true);
  pintar_->setChecked(state_.pintar);
  grey_->setChecked(state_.greyMode);
  onlySelected_->setChecked(state_.onlySelected);
  horizon_->setChecked(state_.horizon);
  // The tool bars sit where PosMenuItems keeps them.
  const Qt::ToolBarArea area =
      app_.settings.kestrane.PosMenuItems == 1 ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
  // Moving means removing all three bars and adding them back in order with breaks. Testing only
  // barItems_ suffices because the three always move together here.
  if (toolBarArea(barItems_) != area) {
    for (QToolBar* bar : {barItems_, barView_, barTools_}) removeToolBar(bar);
    addToolBar(area, barItems_);
    addToolBarBreak(area);
    addToolBar(area, barView_);
    addToolBarBreak(area);
    addToolBar(area, barTools_);
    // removeToolBar hides a bar, so each one is shown again after being re-added.
    for (QToolBar* bar : {barItems_, barView_, barTools_}) bar->show();
  }
  // The diagram windows keep their own settings controls. The null checks cover any call made
  // before buildDiagramTools has created them.
  if (diagramas_) diagramas_->settingsToControls();
  if (distNormal_) distNormal_->settingsToControls();
}

// The full pass: every binding is written back, and the chosen hint type too.
void TFormKestrane::controlsToSettings() { controlsToSettings(nullptr); }

// When only is the widget whose signal fired, just the bindings that are that widget or contain it
// are written back.
void TFormKestrane::controlsToSettings(const QObject* only) {
  // Example: ticking Cúspides in the configuration window passes that box as only. cbCusps_, bound
  // to the same key, is skipped, so its old value cannot overwrite the new one.
  for (const TBinding& b : bindings_) {
    // A setting shown by two controls takes the value of the one the user changed.
    if (only && only != b.widget && !b.widget->isAncestorOf(qobject_cast<const QWidget*>(only)))
      continue;
    const auto ref = kestraneSetting(app_.settings, b.key);
    if (!ref) continue;
    if (auto* button = qobject_cast<TColourButton*>(b.widget)) {
      if (auto* v = std::get_if<int*>(&*ref)) **v = button->colour();
    } else if (auto* check = qobject_cast<QAbstractButton*>(b.widget)) {
      if (auto* v = std::get_if<bool*>(&*ref)) **v = check->isChecked();
    } else if (auto* spin = qobject_cast<QSpinBox*>(b.widget)) {
      if (auto* v = std::get_if<int*>(&*ref)) **v = spin->value();
    } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
      if (auto* v = std::get_if<int*>(&*ref)) **v = combo->currentIndex();
    } else if (auto* v = std::get_if<int*>(&*ref)) {
      for (QRadioButton* r : b.widget->findChildren<QRadioButton*>())
        if (r->isChecked()) **v = r->property(kRadioGroupProperty).toInt();
    }
  }
  // The hint type is unbound, so only the full pass writes it.
  if (only) return;
  for (int t = 0; t < static_cast<int>(hintButtons_.size()); ++t)
    if (hintButtons_[t]->isChecked()) app_.settings.kestrane.IdTipoHint = t;
}

// Shared handler for every bound control. It writes the change back, shows the new value in every
// control bound to the same key, then redraws the wheel, the visible aspect windows and the
// tables.
void TFormKestrane::viewControlChanged() {
  if (busy_) return;
  controlsToSettings(sender());
  // A box of the tool bar and its twin in the configuration window show the same setting.
  settingsToControls();
  repaintAll();
}

// ---- tool windows ----------------------------------------------------------------------------

TToolDock* TFormKestrane::addTool(TTool tool, QAbstractButton* button, QWidget* content) {
  // Every tool window starts floating and hidden in the left dock area. It is stored in docks_
  // under its tool, where the refresh methods look it up.
  auto* dock = new TToolDock(QString::fromUtf8(toolCaption(tool)), button, this);
  // The name is TW followed by the tool's enum number, so each dock's name is distinct.
  dock->setObjectName(QStringLiteral("TW%1").arg(static_cast<int>(tool)));
  dock->setWidget(content);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  dock->setFloating(true);
  dock->hide();
  docks_[tool] = dock;
  return dock;
}

void TFormKestrane::buildDocks() {
  // Each window first shows at a place of its own, so opening several covers nothing twice:
  // settings, tables and item weights at the left, the information about the charts at the
  // right.
  TToolDock* d = addTool(kToolConfig, toolButtons_[kToolConfig], buildConfigPanel());
  d->setPreferredSize(QSize(600, 700));
  d->setPreferredPlace(false, 110);
  d = addTool(kToolContextDetail, toolButtons_[kToolContextDetail], buildContextDetailPanel());
  d->setPreferredSize(QSize(420, 440));
  d->setPreferredPlace(true, 110);
  d = addTool(kToolContext, toolButtons_[kToolContext], buildContextPanel());
  d->setPreferredPlace(true, 600);
  d = addTool(kToolDetalles, toolButtons_[kToolDetalles], buildDetallesPanel());
  d->setPreferredSize(QSize(590, 520));
  d->setPreferredPlace(false, 300);
  d = addTool(kToolArquetipos, toolButtons_[kToolArquetipos], buildArchetypePanel());
  d->setPreferredSize(QSize(500, 600));
  d->setPreferredPlace(true, 160);
  d = addTool(kToolItems, toolButtons_[kToolItems], buildItemsPanel());
  d->setPreferredPlace(false, 140);
  // Kept in its own variable because its closedByUser signal is connected below.
  TToolDock* zoom = addTool(kToolZoom, toolButtons_[kToolZoom], buildZoomPanel());
  zoom->setPreferredPlace(true, 700);
  addTool(kToolSimbolica, toolButtons_[kToolSimbolica], buildSimbolicaPanel())
      ->setPreferredPlace(false, 560);
  addTool(kToolVelocidades, toolButtons_[kToolVelocidades], buildVelocidadesPanel())
      ->setPreferredPlace(false, 660);
  addTool(kToolAyanamsa, toolButtons_[kToolAyanamsa], buildAyanamsaPanel())
      ->setPreferredPlace(false, 560);
  addTool(kToolDivisional, toolButtons_[kToolDivisional], buildDivisionalPanel())
      ->setPreferredPlace(false, 560);

  // Opening a window fills it with the charts of the moment.
  connect(docks_[kToolDetalles], &QDockWidget::visibilityChanged, this, [this](bool on) {
    // Detalles fills its tables only while visible, so showing it runs refreshTables once for the
    // current charts.
    if (on) refreshTables();
  });
  connect(docks_[kToolArquetipos], &QDockWidget::visibilityChanged, this, [this](bool on) {
    if (on) refreshArchetypePanel();
  });
  connect(docks_[kToolItems], &QDockWidget::visibilityChanged, this, [this](bool on) {
    if (on) refreshItemsPanel();
  });
  connect(docks_[kToolContextDetail], &QDockWidget::visibilityChanged, this, [this](bool on) {
    if (on) refreshContextPanel();
  });
  // The zoom tool is on while its window shows; releasing the button draws at 95 %, closing
  // the window with its close box at 92 %.
  connect(toolButtons_[kToolZoom], &QAbstractButton::toggled, this,
          &TFormKestrane::zoomToolToggled);
  // Closing with the close box resets the zoom and centres both positions at 50. The zoom window's
  // box and scroll bars are not touched and keep their values.
  connect(zoom, &TToolDock::closedByUser, this, [this] {
    state_.zoomTool = false;
    state_.zoom = kZoomDefault;
    state_.zoomHPos = state_.zoomVPos = 50;
    refreshWheel();
  });
  // The aspect and diagram windows come after the panels above. refreshDynamicTools then hides the
  // buttons of windows that the view mode or the dynamic methods rule out.
  buildAspectTools();
  refreshDynamicTools();
}

// The aspect windows share one host of callbacks. A selection change redraws the dependent views,
// a view change first re-syncs the bound controls, and a search change recomputes the aspects.
void TFormKestrane::buildAspectTools() {
  TAspectToolHost host;
  host.selectionChanged = [this] { refreshAspectViews(); };
  host.viewChanged = [this] {
    settingsToControls();
    refreshAspectViews();
  };
  host.searchChanged = [this] { searchAspects(); };
  filtrar_ = new TFormFiltrarAspectos(app_, state_, host);
  detAspectos_ = new TFormDetallesAspectos(app_, state_, host);
  plantillas_ = new TFormValoresPlantillas(app_);
  aspectario_ = new TFormAspectario(app_, state_);
  tendencias_ = new TFormTendencias(app_, state_, host);
  armonicos_ = new TFormArmonicos(app_, state_, [this] { refreshWheel(); });
  heptaCatalogo_ = new TFormHeptaCatalogo(app_, state_);
  reportes_ = new TFormReportes(app_, state_, terms_);
  reportes_->setRecords(&reportRecords_);
  reportes_->setFenwary(&reportFenwary_);
  // One preview dialog serves reports, the wheel and the diagrams. Each caller gives it the user
  // settings before preparing a page.
  preview_ = new TFormPreview(app_.messages, this);
  reportes_->setUserEditor([this] { preview_->editUser(); });
  // The report window asks for printing through this callback. The dialog opens only when the
  // document was prepared.
  reportes_->setPrintRequest([this](const QTextDocument& doc, const QString& title, bool hide) {
    preview_->setUserSettings(&app_.settings.data);
    if (preview_->prepareDocument(kPrintReport, doc, title, hide)) preview_->exec();
  });
  // A heptagram customisation redraws the wheel and repaints the catalogue, which both read the
  // same state_.
  heptaCustom_ = new TFormHeptaCustom(app_, state_, [this] {
    refreshWheel();
    heptaCatalogo_->update();
  });
  struct TPlace {
    TTool tool;
    QWidget* content;
    QSize size;
    bool right;
    int top;
  };
  // Size and first place per window. Tendencias asks its content for the height it needs, and its
  // later heightWanted signals resize it again.
  const TPlace places[] = {
      {kToolFiltrar, filtrar_, QSize(720, 560), false, 110},
      {kToolDetAspectos, detAspectos_, QSize(470, 520), true, 110},
      {kToolPlantillas, plantillas_, QSize(520, 440), true, 420},
      {kToolAspectario, aspectario_, QSize(640, 560), true, 160},
      {kToolTendencias, tendencias_, QSize(560, tendencias_->wantedHeight()), false, 300},
      {kToolArmonicos, armonicos_, QSize(420, 700), true, 110},
      {kToolHeptaCatalogo, heptaCatalogo_, QSize(720, 520), true, 110},
      {kToolHeptaCustom, heptaCustom_, QSize(560, 480), false, 110},
      {kToolReportes, reportes_, QSize(620, 640), true, 140},
  };
  for (const TPlace& p : places) {
    TToolDock* dock = addTool(p.tool, toolButtons_[p.tool], p.content);
    dock->setPreferredSize(p.size);
    dock->setPreferredPlace(p.right, p.top);
    // Opening a window fills it with the charts and selection of the moment.
    connect(dock, &QDockWidget::visibilityChanged, this, [this, tool = p.tool](bool on) {
      // refreshWheel reads the harmonics window's visibility to decide whether to draw the
      // overlay. Any visibility change of that window, closing included, therefore redraws the
      // wheel.
      if (tool == kToolArmonicos) refreshWheel();
      if (on) refreshAspectViews();
    });
  }
  // Only a floating Tendencias window follows the height its content asks for; a docked one keeps
  // the layout's height.
  connect(tendencias_, &TFormTendencias::heightWanted, this, [this](int h) {
    if (docks_[kToolTendencias]->isFloating())
      docks_[kToolTendencias]->resize(docks_[kToolTendencias]->width(), h);
  });
  buildDiagramTools();
}

// Creates the three diagram windows, routes their printing through printDiagram and docks them
// like the other tools.
void TFormKestrane::buildDiagramTools() {
  diagramas_ = new TFormDiagramas(app_);
  // The curve's width is also the item tables' "Dist. Normal" column and the counts' spread.
  distNormal_ = new TFormDistNormal(app_, [this] {
    refreshTables();
    refreshDiagrams();
  });
  afinidad_ = new TFormAfinidad(app_);
  struct TPlace {
    TTool tool;
    TDiagramWindow* content;
    QSize size;
    bool right;
    int top;
  };
  const TPlace places[] = {
      {kToolDiagramas, diagramas_, QSize(900, 640), true, 110},
      {kToolDistNormal, distNormal_, QSize(820, 680), false, 110},
      {kToolAfinidad, afinidad_, QSize(900, 620), true, 160},
  };
  for (const TPlace& p : places) {
    p.content->setPrintRequest(
        [this](const TDiagramPage& page, const QString& title) { printDiagram(page, title); });
    TToolDock* dock = addTool(p.tool, toolButtons_[p.tool], p.content);
    dock->setPreferredSize(p.size);
    dock->setPreferredPlace(p.right, p.top);
    // Opening a window draws the charts of the moment.
    connect(dock, &QDockWidget::visibilityChanged, this, [content = p.content](bool on) {
      // content is captured by value, so each window redraws itself when shown.
      if (on) content->refresh();
    });
  }
}

// Redraws only the diagram windows on screen; the others draw when next shown.
void TFormKestrane::refreshDiagrams() {
  auto shown = [this](TTool t) { return docks_[t] && docks_[t]->isVisible(); };
  if (shown(kToolDiagramas)) diagramas_->refresh();
  if (shown(kToolDistNormal)) distNormal_->refresh();
  if (shown(kToolAfinidad)) afinidad_->refresh();
}

void TFormKestrane::printDiagram(const TDiagramPage& page, const QString& title) {
  // Without a first chart no preview opens.
  if (app_.rx1.isEmpty()) return;
  preview_->setUserSettings(&app_.settings.data);
  // Drawn at the top of the page at the screen's proportions, not stretched to the paper's.
  const bool ok = preview_->preparePicture(
      kPrintDiagram,
      [page](QPainter& p, const QRect& r) {
        // Example: a 1200 by 1800 rectangle gives h = min(1800, 1200 * 2 / 3) = 800. The diagram
        // takes the top 1200 by 800 and keeps a three-to-two shape.
        const int h = std::min(r.height(), r.width() * 2 / 3);
        paintDiagramPage(p, QRectF(r.left(), r.top(), r.width(), h), page);
      },
      title);
  if (ok) preview_->exec();
}

// Central refresh after any change of aspects or selection. The wheel always redraws, then every
// dependent window that is visible.
void TFormKestrane::refreshAspectViews() {
  refreshWheel();
  auto shown = [this](TTool t) { return docks_[t] && docks_[t]->isVisible(); };
  if (shown(kToolFiltrar)) filtrar_->refresh();
  if (shown(kToolDetAspectos)) detAspectos_->refresh();
  if (shown(kToolPlantillas)) plantillas_->refresh();
  if (shown(kToolAspectario)) aspectario_->refresh();
  if (shown(kToolTendencias)) tendencias_->refresh();
  if (shown(kToolArmonicos)) armonicos_->refresh();
  if (shown(kToolHeptaCustom)) heptaCustom_->refresh();
  if (shown(kToolHeptaCatalogo)) heptaCatalogo_->update();
  refreshDiagrams();
}

void TFormKestrane::printWheel() {
  if (app_.rx1.isEmpty()) return;
  preview_->setUserSettings(&app_.settings.data);
  // The same renderer as the screen, laid out for the page: as wide as the paper, with lists a
  // client can read.
  const TWheelInput in = wheel_->input();
  // The wheel's input is copied into the lambda by value, so the page shows the wheel as it was
  // when printing began.
  const bool ok = preview_->preparePicture(
      kPrintWheel, [in](QPainter& p, const QRect& r) { paintWheelForPrint(p, r, in); },
      QStringLiteral("Radix"));
  if (ok) preview_->exec();
}

void TFormKestrane::searchAspects() {
  const TAspectOptions options = kestraneAspectOptions(app_.settings, state_);
  // With a searchAspects hook the owner recomputes. Otherwise the aspects are computed here from
  // both charts and the three aspect templates, skipped without a first chart, and the views
  // refresh either way.
  if (hooks_.searchAspects) {
    // The program's refresh searches again and brings every module, this one too, up to date.
    hooks_.searchAspects(options);
    return;
  }
  if (!app_.rx1.isEmpty())
    computeAll(app_.aspects, app_.rx1.astro(), app_.rx2.astro(), app_.settings.aspNat,
               app_.settings.aspDin, app_.settings.aspNatDin, options);
  refreshAspectViews();
}

// Builds the configuration window from kWheelConfig and kAspectConfig: one group box per distinct
// group name and one control per entry. Each control is bound to its setting key.
QWidget* TFormKestrane::buildConfigPanel() {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* columns = new QGridLayout(content);
  columns->setSpacing(6);
  std::vector<std::pair<std::string_view, QGridLayout*>> groups;
  // Returns the grid of the named group, creating its box on first use. Boxes fill two columns in
  // the order the groups first appear.
  auto groupLayout = [&](std::string_view name) {
    for (auto& [n, l] : groups)
      if (n == name) return l;
    auto* box = new QGroupBox(qs(name), content);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const int index = static_cast<int>(groups.size());
    // Example: the fifth distinct group has index 4 and goes to row 2, column 0; the sixth goes to
    // row 2, column 1.
    columns->addWidget(box, index / 2, index % 2, Qt::AlignTop);
    groups.push_back({name, grid});
    return grid;
  };
  // The entry's kind picks the control. It goes on the next free row of its group and is then
  // bound, so settingsToControls can fill it later.
  auto add = [&](const TConfigEntry& e) {
    QGridLayout* grid = groupLayout(e.group);
    const int row = grid->rowCount();
    const std::string key(e.key);
    // When kestraneSettingKey knows the key, the spin box takes the setting's own limits;
    // otherwise it falls back to 0 to 100.
    const auto range = kestraneSettingKey(key);
    QWidget* control = nullptr;
    switch (e.kind) {
      case TConfigKind::kCheck:
        control = new QCheckBox(qs(e.caption));
        grid->addWidget(control, row, 0, 1, 2);
        break;
      case TConfigKind::kSpin: {
        auto* spin = new QSpinBox;
        spin->setRange(range ? static_cast<int>(range->min) : 0,
                       range ? static_cast<int>(range->max) : 100);
        spin->setMaximumWidth(70);
        control = spin;
        grid->addWidget(new QLabel(qs(e.caption)), row, 0);
        grid->addWidget(spin, row, 1);
        break;
      }
      case TConfigKind::kCombo: {
        auto* combo = new QComboBox;
        // Only EsquemaColor lists the two colour schemes. Every other combo lists the house cusps
        // and then the signs, and the stored value is the combined index: index kHouseCount is the
        // first sign.
        if (key == "EsquemaColor") {
          combo->addItems({QStringLiteral("Morvelt"), QStringLiteral("Tovrix")});
        } else {
          for (int h = 1; h <= kHouseCount; ++h)
            combo->addItem(QStringLiteral("Cúspide ") +
                           QString::fromStdString(houseLabel(h, true)));
          for (int s = 0; s < kSignCount; ++s) combo->addItem(qs(signName(s)));
        }
        control = combo;
        grid->addWidget(new QLabel(qs(e.caption)), row, 0);
        grid->addWidget(combo, row, 1);
        break;
      }
      case TConfigKind::kColour: {
        auto* colour = new TColourButton;
        control = colour;
        grid->addWidget(new QLabel(qs(e.caption)), row, 0);
        grid->addWidget(colour, row, 1);
        break;
      }
      // A fixed four-way choice laid out two by two. Each radio stores its index in the group
      // property, and that index is the value saved.
      case TConfigKind::kRadio: {
        auto* holder = new QWidget;
        auto* layout = new QGridLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        const char* names[] = {"Plantilla", "Inversa", "Grises", "Blanco y negro"};
        for (int i = 0; i < 4; ++i) {
          auto* r = new QRadioButton(QString::fromUtf8(names[i]), holder);
          r->setProperty(kRadioGroupProperty, i);
          layout->addWidget(r, i / 2, i % 2);
        }
        control = holder;
        grid->addWidget(holder, row, 0, 1, 2);
        break;
      }
    }
    control->setToolTip(qs(e.hint));
    control->setObjectName(QString::fromStdString(key));
    bind(key, control);
  };
  for (const TConfigEntry& e : kWheelConfig) add(e);
  for (const TConfigEntry& e : kAspectConfig) add(e);
  // An empty stretching row under the last groups keeps the boxes at the top when the window is
  // taller than its content.
  columns->setRowStretch(columns->rowCount(), 1);
  scroll->setWidget(content);
  return scroll;
}

// Builds the options row of the detailed context panel: four hover-kind toggles and two display
// boxes, above the panel itself.
QWidget* TFormKestrane::buildContextDetailPanel() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 2, 2, 2);
  contextOptions_ = new QWidget(box);
  auto* options = new QHBoxLayout(contextOptions_);
  options->setContentsMargins(0, 0, 0, 0);
  const char* kinds[] = {"Signo", "Item", "Casa", "Aspecto"};
  for (int k = 0; k < 4; ++k) {
    auto* b = new QToolButton(contextOptions_);
    b->setText(QString::fromUtf8(kinds[k]));
    b->setCheckable(true);
    b->setChecked(true);
    options->addWidget(b);
    kindButtons_[k] = b;
    // Each toggle sends the full set of kinds to the wheel and stores it in state_.
    connect(b, &QToolButton::toggled, this, [this] {
      wheel_->setHoverKinds(hoverKinds());
      state_.hoverKinds = hoverKinds();
    });
  }
  cbArquetipo_ = new QCheckBox(QStringLiteral("Arquetipo"), contextOptions_);
  cbArquetipo_->setChecked(true);
  cbFondo_ = new QCheckBox(QStringLiteral("Fondo"), contextOptions_);
  options->addWidget(cbArquetipo_);
  options->addWidget(cbFondo_);
  options->addStretch(1);
  // Arquetipo and Fondo change only how the current region's text is shown, so they redraw the
  // panel and not the wheel.
  connect(cbArquetipo_, &QCheckBox::toggled, this, [this] { refreshContextPanel(); });
  connect(cbFondo_, &QCheckBox::toggled, this, [this] { refreshContextPanel(); });
  layout->addWidget(contextOptions_);
  contextPanel_ = new TContextPanelWidget(box);
  layout->addWidget(contextPanel_);
  layout->addStretch(1);
  return box;
}

QWidget* TFormKestrane::buildContextPanel() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(new QLabel(QStringLiteral("Texto al pasar el ratón sobre la rueda:"), box));
  // An exclusive group. The clicked id is both the hint type and the index into hintButtons_.
  auto* group = new QButtonGroup(this);
  for (int t = 0; t < kHintTypeCount; ++t) {
    auto* r = new QRadioButton(qs(hintTypeCaption(t)), box);
    layout->addWidget(r);
    group->addButton(r, t);
    hintButtons_.push_back(r);
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int t) {
    if (busy_) return;
    app_.settings.kestrane.IdTipoHint = t;
    // Hiding the hint drops the text of the old type; the next hover shows the new type.
    hint_->hide();
  });
  return box;
}

QWidget* TFormKestrane::buildDetallesPanel() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* options = new QHBoxLayout;
  // Only rb360_ is kept. Its toggled signal fires when it is turned on and when it is turned off,
  // so choosing 30° also refreshes the tables.
  rb360_ = new QRadioButton(QStringLiteral("360°"), box);
  auto* rb30 = new QRadioButton(QStringLiteral("30°"), box);
  rb360_->setChecked(true);
  cbFormat_ = new QComboBox(box);
  for (int f = 0; f < kPositionFormatCount; ++f) cbFormat_->addItem(qs(positionFormatCaption(f)));
  options->addWidget(rb360_);
  options->addWidget(rb30);
  options->addWidget(cbFormat_);
  options->addStretch(1);
  auto* natalCsv = new QPushButton(QStringLiteral("Natal CSV"), box);
  natalCsv->setObjectName(QStringLiteral("SBNatalCSV"));
  natalCsv->setToolTip(QString::fromUtf8(kNatalCsvTitle));
  options->addWidget(natalCsv);
  layout->addLayout(options);
  connect(natalCsv, &QPushButton::clicked, this, &TFormKestrane::exportNatalCsv);
  connect(rb360_, &QRadioButton::toggled, this, [this] { refreshTables(); });
  connect(cbFormat_, &QComboBox::currentIndexChanged, this, [this] { refreshTables(); });

  detallesPages_ = new QTabWidget(box);
  // A generic lambda shared by both tables. The column count and headers come from the caption
  // list, and the widths from the width list, which may be shorter. Rows are read-only and
  // selected whole.
  auto makeTable = [](auto columns, auto widths) {
    auto* t = new QTableWidget;
    t->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (auto c : columns) headers << qs(c);
    t->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) t->setColumnWidth(i, widths[i]);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    return t;
  };
  sgDetalles_ = makeTable(kDetallesColumns, kDetallesWidths);
  sgDetalles_->setObjectName(QStringLiteral("SGDetalles"));
  sgSpeculum_ = makeTable(kSpeculumColumns, kSpeculumWidths);
  sgSpeculum_->setObjectName(QStringLiteral("SGSpeculum"));
  auto* specPage = new QWidget;
  auto* specLayout = new QVBoxLayout(specPage);
  specLayout->setContentsMargins(0, 0, 0, 0);
  specLayout->addWidget(sgSpeculum_);
  auto* note = new QLabel(
      QStringLiteral("DMO, PHI y AO/DO se calculan con el sistema de casas \"ARMC.PP Asc.\"."));
  note->setStyleSheet(QStringLiteral("color: #606060;"));
  specLayout->addWidget(note);
  detallesPages_->addTab(sgDetalles_, QStringLiteral("Detalles"));
  detallesPages_->addTab(specPage, QStringLiteral("Speculum"));
  // Switching tabs refreshes because the window's title and size depend on which table is shown.
  connect(detallesPages_, &QTabWidget::currentChanged, this, [this] { refreshTables(); });
  layout->addWidget(detallesPages_);
  return box;
}

QWidget* TFormKestrane::buildArchetypePanel() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Archivo ARQ:")));
  cbArchetype_ = new QComboBox(box);
  cbArchetype_->setObjectName(QStringLiteral("CBArquetipo"));
  keepComboNarrow(cbArchetype_);
  top->addWidget(cbArchetype_, 1);
  auto* rescan = new QToolButton(box);
  rescan->setText(QStringLiteral("Actualizar"));
  rescan->setToolTip(
      QStringLiteral("Buscar de nuevo los archivos ARQ de la carpeta de arquetipos"));
  top->addWidget(rescan);
  auto* glossane = new QToolButton(box);
  glossane->setText(QStringLiteral("Glossane"));
  glossane->setToolTip(QStringLiteral("Editar los textos de arquetipos"));
  top->addWidget(glossane);
  layout->addLayout(top);
  archetypeInfo_ = new QLabel(box);
  archetypeInfo_->setWordWrap(true);
  keepLabelNarrow(archetypeInfo_);
  layout->addWidget(archetypeInfo_);
  archetypeView_ = new QTextBrowser(box);
  archetypeView_->setObjectName(QStringLiteral("MemoArquetipos"));
  layout->addWidget(archetypeView_, 1);
  // archetypeChosen loads the file named by the item's data. fillArchetypeChoice and
  // refreshArchetypePanel change the selection under busy_, so no reload follows.
  connect(cbArchetype_, &QComboBox::currentIndexChanged, this, &TFormKestrane::archetypeChosen);
  // Rescans the archetype folder and rebuilds the list; the file in use is selected again.
  connect(rescan, &QToolButton::clicked, this, [this] {
    terms_.scan();
    fillArchetypeChoice();
  });
  connect(glossane, &QToolButton::clicked, this, [this] {
    if (hooks_.showGlossane) hooks_.showGlossane();
  });
  // Glossane is offered only when the owner supplied a hook to open it.
  glossane->setVisible(static_cast<bool>(hooks_.showGlossane));
  fillArchetypeChoice();
  return box;
}

// One row per item: its glyph in the scheme's colour, a box for whether it is shown on the chart
// chosen with Rx1/Rx2, and its weight.
QWidget* TFormKestrane::buildItemsPanel() {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  itemsChartLabel_ = new QLabel(box);
  QFont bold = itemsChartLabel_->font();
  bold.setBold(true);
  itemsChartLabel_->setFont(bold);
  layout->addWidget(itemsChartLabel_);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(1);
  QFont glyphFont(QString::fromLatin1(kGlyphFontFamily));
  glyphFont.setPixelSize(16);
  for (int i = 0; i < kItemCount; ++i) {
    // Fourteen rows per block and three grid columns per block. Example: item 20 falls in block 1,
    // so it takes columns 3 to 5 of row 6.
    const int col = (i / 14) * 3;
    const int row = i % 14;
    auto* glyph = new QLabel(glyphText(itemGlyph(i)), box);
    glyph->setFont(glyphFont);
    // The colour is packed with red in the low byte, green in the next and blue in the third. For
    // example, 0x0000FF gives rgb(255,0,0).
    const std::uint32_t c = wheelItemColour(i, app_.settings.kestrane.EsquemaColor);
    glyph->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3);")
                             .arg(c & 0xFF)
                             .arg((c >> 8) & 0xFF)
                             .arg((c >> 16) & 0xFF));
    glyph->setFixedWidth(20);
    auto* check = new QCheckBox(qs(itemName(i)), box);
    auto* weight = new QSpinBox(box);
    weight->setRange(0, 1000);
    weight->setFixedWidth(62);
    grid->addWidget(glyph, row, col);
    grid->addWidget(check, row, col + 1);
    grid->addWidget(weight, row, col + 2);
    itemChecks_.push_back(check);
    itemWeights_.push_back(weight);
    // i is captured per row. Both handlers check busy_, so refreshItemsPanel can set every box
    // without writing back.
    connect(check, &QCheckBox::toggled, this, [this, i](bool on) { itemShownChanged(i, on); });
    connect(weight, &QSpinBox::valueChanged, this, [this, i](int v) { itemWeightChanged(i, v); });
  }
  layout->addLayout(grid);
  auto* presets = new QHBoxLayout;
  for (int p = 0; p < kWeightPresetCount; ++p) {
    auto* b = new QPushButton(qs(weightPresetCaption(p)), box);
    presets->addWidget(b);
    presetButtons_.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, p] { presetClicked(p); });
  }
  layout->addLayout(presets);
  return box;
}

QWidget* TFormKestrane::buildZoomPanel() {
  auto* box = new QWidget;
  auto* layout = new QGridLayout(box);
  // The box sets state_.zoomBox. The scroll bars give the horizontal and vertical position from 0
  // to 100, with 50 centred.
  seZoom_ = new QSpinBox(box);
  seZoom_->setRange(50, 500);
  seZoom_->setSingleStep(5);
  seZoom_->setValue(kZoomBoxDefault);
  seZoom_->setSuffix(QStringLiteral(" %"));
  seZoom_->setToolTip(QStringLiteral("Doble clic: 125 % y centrado"));
  sbZoomH_ = new QScrollBar(Qt::Horizontal, box);
  sbZoomV_ = new QScrollBar(Qt::Vertical, box);
  for (QScrollBar* s : {sbZoomH_, sbZoomV_}) {
    s->setRange(0, 100);
    s->setValue(50);
  }
  sbZoomH_->setMinimumWidth(160);
  sbZoomV_->setMinimumHeight(120);
  layout->addWidget(seZoom_, 0, 0);
  layout->addWidget(sbZoomV_, 0, 1, 2, 1);
  layout->addWidget(sbZoomH_, 1, 0);
  // All three feed zoomChanged, which stores the values and redraws only while the zoom tool is
  // on.
  connect(seZoom_, &QSpinBox::valueChanged, this, &TFormKestrane::zoomChanged);
  connect(sbZoomH_, &QScrollBar::valueChanged, this, &TFormKestrane::zoomChanged);
  connect(sbZoomV_, &QScrollBar::valueChanged, this, &TFormKestrane::zoomChanged);
  // A double click on the box: back to 125 % and the wheel in the middle.
  for (QLineEdit* edit : seZoom_->findChildren<QLineEdit*>()) edit->installEventFilter(this);
  // The spin box itself gets the filter too; eventFilter accepts it or any child whose parent it
  // is.
  seZoom_->installEventFilter(this);
  return box;
}

QWidget* TFormKestrane::buildSimbolicaPanel() {
  auto* box = new QWidget;
  auto* form = new QFormLayout(box);
  seKey_ = new QDoubleSpinBox(box);
  // The key is years of life per full turn. Worked example: a key of 12 means 360 / 12 = 30° per
  // year, one sign, as the speed list shows.
  seKey_->setRange(0.01, 100000.0);
  seKey_->setDecimals(4);
  seKey_->setToolTip(QStringLiteral("Años de vida por vuelta completa (360°)"));
  cbByHouses_ = new QCheckBox(QStringLiteral("Por casas"), box);
  cbByHouses_->setToolTip(QStringLiteral("La clave recorre el ancho de las casas"));
  form->addRow(QStringLiteral("Clave:"), seKey_);
  form->addRow(QString(), cbByHouses_);
  // These handlers write the dynamic settings directly and ask the owner to recompute. Under
  // busy_, the values come only from refreshDynamicValues.
  connect(seKey_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (busy_) return;
    app_.dynamicSettings.symbolicKey = v;
    dynamicChanged();
  });
  connect(cbByHouses_, &QCheckBox::toggled, this, [this](bool on) {
    if (busy_) return;
    app_.dynamicSettings.symbolicByHouses = on;
    dynamicChanged();
  });
  return box;
}

QWidget* TFormKestrane::buildVelocidadesPanel() {
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("LBVelocidades"));
  // Each entry's key is stored as item data. Clicking an entry sets seKey_, whose own handler
  // saves the value and triggers the recompute.
  const std::pair<const char*, double> speeds[] = {
      {"1 año = 360° (clave 1)", 1.0},
      {"1 año = 30°, un signo (clave 12)", 12.0},
      {"1 año = 1° (clave 360)", 360.0},
      {"Naibod, 1 año = 0° 59' 08\" (clave 365,2422)", 365.242197},
      {"1 año = 1 mes sinódico (clave 13,3683)", 13.368267}};
  for (auto [caption, key] : speeds) {
    auto* item = new QListWidgetItem(QString::fromUtf8(caption), list);
    item->setData(Qt::UserRole, key);
  }
  list->setMinimumWidth(300);
  list->setMaximumHeight(120);
  connect(list, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { seKey_->setValue(item->data(Qt::UserRole).toDouble()); });
  return list;
}

QWidget* TFormKestrane::buildAyanamsaPanel() {
  auto* box = new QWidget;
  auto* form = new QFormLayout(box);
  seAyanamsa_ = new QDoubleSpinBox(box);
  // A custom ayanamsa from -360° to 360° with six decimals; a change goes to dynamicSettings and
  // triggers a recompute.
  seAyanamsa_->setRange(-360.0, 360.0);
  seAyanamsa_->setDecimals(6);
  seAyanamsa_->setSuffix(QStringLiteral("°"));
  form->addRow(QStringLiteral("Ayanamsa:"), seAyanamsa_);
  connect(seAyanamsa_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (busy_) return;
    app_.dynamicSettings.customAyanamsa = v;
    dynamicChanged();
  });
  return box;
}

QWidget* TFormKestrane::buildDivisionalPanel() {
  auto* box = new QWidget;
  auto* form = new QFormLayout(box);
  seDivisional_ = new QSpinBox(box);
  seDivisional_->setRange(1, 360);
  form->addRow(QStringLiteral("Multiplicador:"), seDivisional_);
  connect(seDivisional_, &QSpinBox::valueChanged, this, [this](int v) {
    if (busy_) return;
    app_.dynamicSettings.divisionalMultiplier = v;
    dynamicChanged();
  });
  return box;
}

// ---- reactions ---------------------------------------------------------------------------------

void TFormKestrane::groupClicked(int group) {
  if (busy_) return;
  // Applies the group to the items of the chart chosen with Rx1/Rx2, then runs the full item
  // refresh.
  applyItemGroup(chartItems(app_.settings, state_.rx), group);
  itemsChanged();
}

// Refreshes the items panel and the diagrams and calls the owner's hook. It does not redraw the
// wheel or the tables.
void TFormKestrane::presetClicked(int preset) {
  applyWeightPreset(chartItems(app_.settings, state_.rx), preset);
  refreshItemsPanel();
  refreshDiagrams();
  if (hooks_.itemsChanged) hooks_.itemsChanged();
}

void TFormKestrane::itemShownChanged(int item, bool shown) {
  if (busy_) return;
  setItemShown(chartItems(app_.settings, state_.rx), item, shown);
  itemsChanged();
}

void TFormKestrane::itemWeightChanged(int item, int weight) {
  if (busy_) return;
  TViewList& list = chartItems(app_.settings, state_.rx);
  // A weight is stored only for a shown item. refreshItemsPanel disables a hidden item's box, so
  // the stored weight stays as it was.
  if (list[item].shown) list[item].peso = weight;
  refreshDiagrams();
}

// Refreshes all that depends on which items are shown: panels, group buttons, tables, archetype
// text, the wheel and the diagrams, then the owner.
void TFormKestrane::itemsChanged() {
  refreshItemsPanel();
  refreshGroupButtons();
  refreshTables();
  refreshArchetypePanel();
  refreshWheel();
  refreshDiagrams();
  if (hooks_.itemsChanged) hooks_.itemsChanged();
}

// Changing the chart rebinds the cusp and axis boxes through settingsToControls and reloads the
// per-chart panels. The wheel is not redrawn here.
void TFormKestrane::rxChosen(int rx) {
  if (busy_) return;
  state_.rx = rx;
  settingsToControls();
  refreshItemsPanel();
  refreshGroupButtons();
  refreshTables();
  refreshArchetypePanel();
}

// Lets the owner route a key to this module. F10 copies the wheel's image; any other key fires the
// matching shortcut as if pressed. Returns false when no shortcut has the key.
bool TFormKestrane::triggerKey(const QKeySequence& key) {
  // F10 belongs to the wheel itself (its own shortcut while it has the focus).
  if (key == QKeySequence(Qt::Key_F10)) return wheel_->copyImage();
  for (QShortcut* s : keys_)
    if (s->key() == key) {
      emit s->activated();
      return true;
    }
  return false;
}

void TFormKestrane::exportNatalCsv() {
  if (app_.rx1.isEmpty()) return;
  // The file holds the first chart's positions, with chart 0's item list and the Nat cusp setting,
  // whatever Rx1/Rx2 currently chooses.
  saveCsvFile(csvChooser_, app_.messages, QString::fromUtf8(kNatalCsvTitle),
              app_.folders.documentsDir, app_.rx1.data.displayName + kNatalCsvSuffix,
              natalPositionsCsv(app_.rx1, chartItems(app_.settings, 0),
                                app_.settings.kestrane.ViewPosCuspNat));
}

void TFormKestrane::copyNatalData() {
  if (app_.rx1.isEmpty()) return;
  const std::string line = natalDataClipboard(app_.rx1);
  QGuiApplication::clipboard()->setText(QString::fromStdString(line));
  app_.messages.info(natalDataCopiedText(app_.rx1.data.displayName));
}

void TFormKestrane::copyHouseCusps() {
  if (app_.rx1.isEmpty()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(houseCuspsClipboard(app_.rx1)));
  app_.messages.info(houseCuspsCopiedText(app_.rx1.data.displayName));
}

void TFormKestrane::freehandToggled(bool on) {
  // The pen draws only over a chart: without a loaded record the button stays up.
  if (on && app_.rx1.isEmpty()) {
    TBusyGuard busy(busy_);
    freehand_->setChecked(false);
    return;
  }
  // ColorDraw uses the same packing as the item colours, with red in the low byte.
  const int c = app_.settings.kestrane.ColorDraw;
  wheel_->setFreehand(on, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF),
                      app_.settings.kestrane.SizePen);
}

// Example: with state_.rx at 0 this clicks rxButtons_[1], and the click reaches rxChosen(1)
// through the button group, as a mouse click would.
void TFormKestrane::switchRx() { rxButtons_[1 - state_.rx]->click(); }

// The tool set follows the mode before the wheel is redrawn.
void TFormKestrane::modeChosen(int mode) {
  state_.viewMode = mode;
  refreshToolVisibility();
  refreshWheel();
}

void TFormKestrane::nextHintType() {
  // Cycles through the hint types, wrapping from the last back to 0.
  const int next = (app_.settings.kestrane.IdTipoHint + 1) % kHintTypeCount;
  app_.settings.kestrane.IdTipoHint = next;
  TBusyGuard busy(busy_);
  hintButtons_[next]->setChecked(true);
}

void TFormKestrane::toggleItemsPanel() {
  // Toggles between 1 (top) and 0 (bottom); any other stored value becomes 1. settingsToControls
  // then moves the bars.
  app_.settings.kestrane.PosMenuItems = app_.settings.kestrane.PosMenuItems == 1 ? 0 : 1;
  settingsToControls();
}

void TFormKestrane::copyContext() {
  if (QClipboard* c = QGuiApplication::clipboard())
    c->setText(QString::fromStdString(contextPlainText(contextPanel_->lines())));
}

// Button order matches Signo, Item, Casa, Aspecto in buildContextDetailPanel.
THoverKinds TFormKestrane::hoverKinds() const {
  THoverKinds k;
  k.sign = kindButtons_[0]->isChecked();
  k.item = kindButtons_[1]->isChecked();
  k.house = kindButtons_[2]->isChecked();
  k.aspect = kindButtons_[3]->isChecked();
  return k;
}

// Gathers what the context panel needs. An empty chart is passed as a null pointer, and the
// archetype texts only when a file is loaded.
TContextInput TFormKestrane::contextInput() const {
  TContextInput in;
  if (!app_.rx1.isEmpty()) in.rx1 = &app_.rx1;
  if (!app_.rx2.isEmpty()) in.rx2 = &app_.rx2;
  in.aspects = &app_.aspects;
  in.archetypes = terms_.inUse().loaded() ? &terms_.inUse() : nullptr;
  in.matDig = &app_.settings.matDig;
  in.shownRx1 = &app_.settings.viewNat;
  in.shownRx2 = &app_.settings.viewTra;
  in.cuspsRx1 = app_.settings.kestrane.ViewPosCuspNat;
  in.cuspsRx2 = app_.settings.kestrane.ViewPosCuspDin;
  in.archetype = cbArquetipo_ && cbArquetipo_->isChecked();
  in.roman = app_.settings.kestrane.ViewCuspRom;
  in.colourSet = app_.settings.kestrane.EsquemaColor;
  in.desviacion = app_.settings.kestrane.Desviacion;
  const TDignityOptions options = dignityOptions(app_.settings);
  // The cusp orb comes from the aspNat template together with the dignity options.
  in.cuspOrb = cuspOrb(app_.settings.aspNat, options);
  in.orbConjPlaOcu = options.OrbConjPlaOcu;
  in.decimalMark = app_.decimalMark;
  return in;
}

// Called on each hover change. A null region means the mouse left every region, and only the hint
// is hidden.
void TFormKestrane::hovered(const TInfoRectDraw* region) {
  if (!region) {
    hint_->hide();
    return;
  }
  // The panel follows the mouse whatever the hint type.
  lastRegionCopy_ = *region;
  haveRegion_ = true;
  refreshContextPanel();
  // Grey mode marks the hovered aspect. With {X} marked, hovering X changes nothing. Hovering Y
  // without Ctrl gives {Y}, and with Ctrl gives {X, Y}. Hovering X again without Ctrl then gives
  // {X}. The wheel redraws only when the set changes.
  if (region->kind == kHoverAspect && state_.greyMode) {
    const bool add = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    const bool already = state_.markedAspects.count(region->text) == 1;
    if (!already || (!add && state_.markedAspects.size() > 1)) {
      if (!add) state_.markedAspects.clear();
      state_.markedAspects.insert(region->text);
      refreshWheel();
    }
  }
  THintContext ctx;
  if (!app_.rx1.isEmpty()) ctx.rx1 = &app_.rx1;
  if (!app_.rx2.isEmpty()) ctx.rx2 = &app_.rx2;
  ctx.archetypes = terms_.inUse().loaded() ? &terms_.inUse() : nullptr;
  ctx.roman = app_.settings.kestrane.ViewCuspRom;
  // The hint type stored in the settings decides what text kestraneHint builds; it is shown at the
  // mouse position.
  const std::string text = kestraneHint(*region, app_.settings.kestrane.IdTipoHint, ctx);
  hint_->showAt(QString::fromStdString(text), QCursor::pos());
}

void TFormKestrane::pressed(const TInfoRectDraw* region, Qt::MouseButton button,
                            Qt::KeyboardModifiers mods) {
  // Ctrl with the right button clears the selections kept in the settings and state_, whatever was
  // clicked.
  if (button == Qt::RightButton && (mods & Qt::ControlModifier)) {
    clearSelections(app_.settings, state_);
    refreshWheel();
    return;
  }
  // A plain left click on an item while aspects are drawn selects that item alone on its chart.
  if (button == Qt::LeftButton && region && region->kind == kHoverItem &&
      aspectsButton_->isChecked()) {
    selectOnlyItem(app_.settings, state_, region->chart, region->id);
    refreshWheel();
  }
}

// Called after each paint of the wheel with the number of aspects it drew.
void TFormKestrane::painted(int aspectCount) {
  aspectCount_->setText(QString::number(aspectCount));
  // The hover regions are new: the panel's region is looked up again by what it named.
  if (docks_[kToolContextDetail] && docks_[kToolContextDetail]->isVisible()) refreshContextPanel();
}

// The zoom tool is on while its button is checked. Turning it off resets to kZoomReleased and
// recentres; turning it on applies the zoom window's current values.
void TFormKestrane::zoomToolToggled(bool on) {
  state_.zoomTool = on;
  if (!on) {
    state_.zoom = kZoomReleased;
    state_.zoomHPos = state_.zoomVPos = 50;
  } else {
    zoomChanged();
  }
  refreshWheel();
}

// The values are saved even while the tool is off, so they apply as soon as it is on. busy_ skips
// the calls raised while resetZoom sets the controls.
void TFormKestrane::zoomChanged() {
  if (busy_) return;
  state_.zoomBox = seZoom_->value();
  state_.zoomHPos = sbZoomH_->value();
  state_.zoomVPos = sbZoomV_->value();
  if (state_.zoomTool) refreshWheel();
}

void TFormKestrane::dynamicChanged() {
  if (hooks_.recompute) hooks_.recompute();
}

void TFormKestrane::archetypeChosen(int index) {
  // index is -1 when the combo is cleared, and both that and an empty path are ignored.
  if (busy_ || index < 0) return;
  const std::string path = cbArchetype_->itemData(index).toString().toStdString();
  if (path.empty()) return;
  std::string error;
  // On a failed load the message is shown, and the file in use, FileARQ and the title stay as they
  // were.
  if (!terms_.loadInUse(path, &error)) {
    app_.messages.warning(error);
    return;
  }
  app_.settings.data.FileARQ = path;
  setWindowTitle(titleText());
  refreshArchetypePanel();
  refreshContextPanel();
}

// ---- refreshing
// ----------------------------------------------------------------------------------

QString TFormKestrane::titleText() const {
  const std::string name = app_.rx1.isEmpty() ? std::string() : app_.rx1.data.displayName;
  return QString::fromStdString(kestraneTitle(name, terms_.inUse().nombre()));
}

// Called when the owner shows this module. Controls are synced first, the geometry is optionally
// restored, and every view is refreshed before the window comes forward.
void TFormKestrane::showFromMain() {
  settingsToControls();
  if (tamOrig_->isChecked()) {
    QRect g = originalGeometry_;
    g.moveTop(0);
    setGeometry(g);
  }
  refreshAfterRecalc();
  bringForward(this);
}

// Full refresh after the charts are recalculated; refreshAspectViews at the end also redraws the
// wheel.
void TFormKestrane::refreshAfterRecalc() {
  setWindowTitle(titleText());
  refreshDynamicTools();
  refreshDynamicValues();
  refreshItemsPanel();
  refreshGroupButtons();
  refreshTables();
  refreshArchetypePanel();
  refreshAspectViews();
}

void TFormKestrane::repaintAll() {
  refreshAspectViews();
  refreshTables();
}

// Builds the wheel's input from app_ and state_ and hands it over. Every change of what the wheel
// shows ends here.
void TFormKestrane::refreshWheel() {
  wheel_->setHoverKinds(hoverKinds());
  TWheelInput in = kestraneWheelInput(app_, state_);
  // The harmonic overlay belongs to its window: closing the window takes it off the wheel.
  state_.harmonicsShown = docks_[kToolArmonicos] && docks_[kToolArmonicos]->isVisible();
  if (state_.harmonicsShown) {
    // Kept in members, not locals, so the addresses placed in the input stay valid after this
    // method returns.
    harmonics_ = kestraneHarmonics(app_.settings, state_);
    in.harmonics = &harmonics_;
  }
  // Heptagram mode adds its own view to the same input. Radix mode leaves that field as
  // kestraneWheelInput set it.
  if (state_.viewMode == kViewModeHeptagramas) {
    heptagramView_ = kestraneHeptagramView(app_, state_);
    in.heptagram = &heptagramView_;
  }
  wheel_->setInput(in);
}

void TFormKestrane::refreshGroupButtons() {
  TBusyGuard busy(busy_);
  const TViewList& list = chartItems(app_.settings, state_.rx);
  // Only checkable groups show groupShown; command groups are left unchecked. The guard keeps
  // setChecked from acting as a click.
  for (int g = 0; g < kItemGroupCount; ++g)
    if (!itemGroups()[g].sets) groupButtons_[g]->setChecked(groupShown(list, g));
}

// Shows the chosen chart's item list. Under busy_ the boxes change without writing back.
void TFormKestrane::refreshItemsPanel() {
  TBusyGuard busy(busy_);
  const TViewList& list = chartItems(app_.settings, state_.rx);
  itemsChartLabel_->setText(state_.rx == 0 ? QStringLiteral("Radix 1 (interior)")
                                           : QStringLiteral("Radix 2 (exterior)"));
  for (int i = 0; i < kItemCount; ++i) {
    itemChecks_[i]->setChecked(list[i].shown);
    itemWeights_[i]->setValue(morvelt::itemWeight(list[i]));
    itemWeights_[i]->setEnabled(list[i].shown);
    // A hidden item's weight box stays silver.
    itemWeights_[i]->setStyleSheet(
        list[i].shown ? QString() : QStringLiteral("QSpinBox { background: silver; }"));
  }
}

// Fills the Detalles and Speculum tables for the chosen chart and sizes the window to them. It
// does nothing while the window is hidden, since opening it calls this again.
void TFormKestrane::refreshTables() {
  if (!docks_[kToolDetalles] || !docks_[kToolDetalles]->isVisible()) return;
  const TDataRegistro& subject = state_.rx == 0 ? app_.rx1 : app_.rx2;
  const TViewList& list = chartItems(app_.settings, state_.rx);
  // Rows appear only when both the chosen chart and the first chart are loaded; otherwise both
  // tables are emptied.
  const bool has = !subject.isEmpty() && !app_.rx1.isEmpty();
  TDetallesOptions o;
  o.circle = rb360_->isChecked();
  o.format = cbFormat_->currentIndex();
  o.roman = app_.settings.kestrane.ViewCuspRom;
  // The cusp rows come with the Rx1 cusps shown.
  o.cusps = state_.rx == 0 ? app_.settings.kestrane.ViewPosCuspNat
                           : app_.settings.kestrane.ViewPosCuspDin;
  o.desviacion = app_.settings.kestrane.Desviacion;
  o.decimalMark = app_.decimalMark;
  const auto rows = has ? detallesRows(subject, list, o) : std::vector<TDetallesRow>{};
  sgDetalles_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TDetallesRow& row = rows[r];
    const std::string cells[] = {row.item, row.pos, row.sigDecDod, row.dist};
    for (int c = 0; c < 4; ++c)
      sgDetalles_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
  }
  const auto spec =
      has ? speculumRows(subject, list, app_.decimalMark) : std::vector<TSpeculumRow>{};
  sgSpeculum_->setRowCount(static_cast<int>(spec.size()));
  for (int r = 0; r < static_cast<int>(spec.size()); ++r)
    for (int c = 0; c < static_cast<int>(spec[r].size()); ++c)
      sgSpeculum_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(spec[r][c])));
  // The Speculum's caption is the chart's moment; the height follows the rows.
  const bool speculum = detallesPages_->currentIndex() == 1;
  docks_[kToolDetalles]->setWindowTitle(speculum && has
                                            ? QString::fromStdString(speculumCaption(subject))
                                            : QString::fromUtf8(toolCaption(kToolDetalles)));
  // The window takes the size of the whole table, every row and column (the Speculum's DMO,
  // PHI and AO/DO included), as far as the screen allows; beyond that it scrolls.
  QTableWidget* table = speculum ? sgSpeculum_ : sgDetalles_;
  // The wanted size is the full header lengths plus the frame and a vertical scroll bar's width,
  // so no column is cut.
  const int frame = 2 * table->frameWidth();
  const QSize tableSize(
      table->verticalHeader()->width() + table->horizontalHeader()->length() + frame +
          table->verticalScrollBar()->sizeHint().width(),
      table->horizontalHeader()->height() + table->verticalHeader()->length() + frame);
  TToolDock* dock = docks_[kToolDetalles];
  // What the content needs besides the table, clamped at zero. Example: a content hint of 600 by
  // 500 and a table hint of 560 by 420 add 40 by 80.
  const QSize around = dock->widget()->sizeHint() - table->sizeHint();
  dock->fitTo(tableSize + QSize(std::max(0, around.width()), std::max(0, around.height())));
  // What surrounds the table (tab bar, options, the note under the Speculum) is only estimated
  // above: once laid out, the window grows by what the table's view still lacks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // After the pending layout requests run, the shortfall is measured. Example: a header length of
  // 560 against a 540 pixel viewport widens the window by 20.
  const QSize lack(std::max(0, table->horizontalHeader()->length() - table->viewport()->width()),
                   std::max(0, table->verticalHeader()->length() - table->viewport()->height()));
  if (lack.width() > 0 || lack.height() > 0) dock->fitTo(dock->size() + lack);
}

// Redraws the detailed context for the last hovered region. The copy survives repaints, and null
// is passed until something has been hovered.
void TFormKestrane::refreshContextPanel() {
  if (!contextPanel_) return;
  const TInfoRectDraw* region = haveRegion_ ? &lastRegionCopy_ : nullptr;
  contextPanel_->setLines(contextLines(region, contextInput()), cbFondo_->isChecked());
  TToolDock* dock = docks_[kToolContextDetail];
  if (dock && dock->isFloating() && dock->isVisible()) {
    // A floating window takes the height of the options row, plus the panel's drawn text, plus 40
    // pixels, and is then kept on screen.
    dock->resize(dock->width(),
                 contextOptions_->sizeHint().height() + contextPanel_->drawnHeight() + 40);
    dock->keepInsideScreen();
  }
}

// Rebuilds the archetype list under busy_, scanning first when no headers were found yet. Each
// item's data is the file's path.
void TFormKestrane::fillArchetypeChoice() {
  TBusyGuard busy(busy_);
  cbArchetype_->clear();
  if (terms_.headers().empty()) terms_.scan();
  for (const TInfoPlantillaArq& h : terms_.headers())
    cbArchetype_->addItem(shortText(QString::fromStdString(h.Nombre)),
                          QString::fromStdString(h.path));
  cbArchetype_->setCurrentIndex(terms_.inUseIndex());
}

void TFormKestrane::refreshArchetypePanel() {
  if (!archetypeView_ || !docks_[kToolArquetipos] || !docks_[kToolArquetipos]->isVisible()) return;
  {
    // The guard keeps this index change from reloading the file through archetypeChosen.
    TBusyGuard busy(busy_);
    cbArchetype_->setCurrentIndex(terms_.inUseIndex());
  }
  const TArchetypeTexts& texts = terms_.inUse();
  if (!texts.loaded()) {
    archetypeInfo_->setText(QStringLiteral("No hay un archivo de arquetipos en uso."));
    archetypeView_->clear();
    return;
  }
  const TInfoPlantillaArq& h = texts.info();
  archetypeInfo_->setText(QStringLiteral("<b>%1</b> · %2 · Versión %3<br>%4")
                              .arg(shortText(QString::fromStdString(h.Nombre)).toHtmlEscaped(),
                                   shortText(QString::fromStdString(h.Autor)).toHtmlEscaped(),
                                   shortText(QString::fromStdString(h.Version)).toHtmlEscaped(),
                                   h.ForceInfo == 1
                                       ? QStringLiteral("INFO Plantilla SIEMPRE visible.")
                                       : QStringLiteral("INFO Plantilla OPCIONAL mostrar.")));
  const TDataRegistro& subject = state_.rx == 0 ? app_.rx1 : app_.rx2;
  // The texts need a first chart and the chosen chart; otherwise only a prompt is shown.
  if (app_.rx1.isEmpty() || subject.isEmpty()) {
    archetypeView_->setPlainText(QString::fromUtf8(kMsgSelectRecord));
    return;
  }
  auto esc = [](const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); };
  QString html = QStringLiteral("<h3>%1</h3>").arg(esc(subject.data.displayName));
  const TViewList& list = chartItems(app_.settings, state_.rx);
  const bool roman = app_.settings.kestrane.ViewCuspRom;
  for (int i = 0; i < kItemCount; ++i) {
    const TPlaneta& p = subject.astro().planetas[i];
    // An item appears only when it is shown for this chart and its position is available. Its sign
    // comes from its longitude.
    if (!list[i].shown || !p.available) continue;
    const int s = signOf(p.lon);
    html += QStringLiteral("<p><b>%1 en %2</b>").arg(qs(itemName(i)), qs(signName(s)));
    if (!p.occupied.empty())
      html += QStringLiteral(" · Casa %1").arg(esc(houseListText(p.occupied, roman)));
    html += QStringLiteral("<br>%1 %2<br><i>%3</i> %4</p>")
                .arg(esc(texts.itemText(i, 1)), esc(texts.itemText(i, 2)),
                     qs(signName(s)) + QStringLiteral(":"), esc(texts.signText(s, 1)));
  }
  // Houses are listed only while the chosen chart's cusps are shown.
  const bool cusps = state_.rx == 0 ? app_.settings.kestrane.ViewPosCuspNat
                                    : app_.settings.kestrane.ViewPosCuspDin;
  if (cusps) {
    html += QStringLiteral("<h3>Casas</h3>");
    for (int h2 = 0; h2 < kHouseCount; ++h2) {
      const TCasa& c = subject.astro().casas[h2];
      html += QStringLiteral("<p><b>Casa %1 en %2</b><br>%3 %4</p>")
                  .arg(QString::fromStdString(houseLabel(h2 + 1, roman)), qs(signName(c.sign)),
                       esc(texts.houseText(h2, 1)), esc(texts.houseText(h2, 2)));
    }
  }
  archetypeView_->setHtml(html);
}

void TFormKestrane::refreshDynamicValues() {
  // Under the guard the four controls take the stored values without calling dynamicChanged, so no
  // recompute is triggered.
  TBusyGuard busy(busy_);
  seKey_->setValue(app_.dynamicSettings.symbolicKey);
  cbByHouses_->setChecked(app_.dynamicSettings.symbolicByHouses);
  seAyanamsa_->setValue(app_.dynamicSettings.customAyanamsa);
  seDivisional_->setValue(app_.dynamicSettings.divisionalMultiplier);
}

void TFormKestrane::refreshDynamicTools() { refreshToolVisibility(); }

// Decides for each tool whether its window can open, shows or hides the button to match, and
// closes any open window that no longer can.
void TFormKestrane::refreshToolVisibility() {
  const TDynamicWindows dyn = dynamicWindows(app_);
  const bool radix = state_.viewMode == kViewModeRadix;
  for (int t = 0; t < kToolCount; ++t) {
    bool available = radix;
    // Example: in radix mode with the symbolic method in use, Simbólica and Velocidades are
    // available. In heptagram mode only the two heptagram windows are, and every other button is
    // hidden.
    if (t == kToolSimbolica || t == kToolVelocidades) available = radix && dyn.simbolica;
    if (t == kToolAyanamsa) available = radix && dyn.ayanamsa;
    if (t == kToolDivisional) available = radix && dyn.divisional;
    // The heptagram mode shows its own windows and no other.
    if (t == kToolHeptaCatalogo || t == kToolHeptaCustom) available = !radix;
    QAbstractButton* b = toolButtons_[t];
    if (!b) continue;
    // A button only while its window can open: the dynamic windows' while their method is in
    // use, the heptagram windows' in the heptagram mode and the others' in the radix mode. Greyed
    // out they took the room of the mode's own buttons, which went into the bar's overflow.
    if (auto it = barActions_.find(b); it != barActions_.end()) it->second->setVisible(available);
    b->setEnabled(available);
    if (!available && docks_[t] && docks_[t]->isVisible()) docks_[t]->setShown(false);
  }
  syncMenuEntries();
}

bool TFormKestrane::eventFilter(QObject* watched, QEvent* event) {
  // A double click may land on the spin box or on its inner line edit, whose parent is the spin
  // box; both got this filter.
  if (event->type() == QEvent::MouseButtonDblClick && seZoom_ &&
      (watched == seZoom_ || watched->parent() == seZoom_)) {
    resetZoom();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// The guard keeps the three setValue calls from each running zoomChanged; the one call afterwards
// stores all three values together.
void TFormKestrane::resetZoom() {
  {
    TBusyGuard busy(busy_);
    seZoom_->setValue(kZoomBoxDefault);
    sbZoomH_->setValue(50);
    sbZoomV_->setValue(50);
  }
  zoomChanged();
}

// Hides the hint so it does not stay on screen after this window closes.
void TFormKestrane::closeEvent(QCloseEvent* event) {
  hint_->hide();
  QMainWindow::closeEvent(event);
}

// ---- test access --------------------------------------------------------------------------------

QAbstractButton* TFormKestrane::toolButton(TTool tool) const { return toolButtons_[tool]; }
TToolDock* TFormKestrane::toolWindow(TTool tool) const { return docks_[tool]; }
// Heptagram mode maps to index 0; any other value maps to index 1.
QAbstractButton* TFormKestrane::modeButton(int mode) const {
  return modeButtons_[mode == kViewModeHeptagramas ? 0 : 1];
}
QAbstractButton* TFormKestrane::groupButton(int group) const { return groupButtons_[group]; }
QRadioButton* TFormKestrane::rxButton(int rx) const { return rxButtons_[rx]; }
QAbstractButton* TFormKestrane::presetButton(int preset) const { return presetButtons_[preset]; }
QCheckBox* TFormKestrane::itemCheck(int item) const { return itemChecks_[item]; }
QSpinBox* TFormKestrane::itemWeight(int item) const { return itemWeights_[item]; }
QRadioButton* TFormKestrane::hintButton(int type) const { return hintButtons_[type]; }
QAbstractButton* TFormKestrane::contextKindButton(int kind) const { return kindButtons_[kind]; }
QAbstractButton* TFormKestrane::aspectsButton() const { return aspectsButton_; }
QString TFormKestrane::hintText() const { return hint_->isVisible() ? hint_->text() : QString(); }
bool TFormKestrane::hintShown() const { return hint_->isVisible(); }
const std::vector<TContextLine>& TFormKestrane::contextPanelLines() const {
  return contextPanel_->lines();
}

// Asks for a file name and format, confirms before replacing an existing file, then writes the
// wheel's current input.
void TFormKestrane::saveImage() {
  // The picture goes beside the last one saved, first in the user's own folder, named after the
  // chart it shows: one name for every picture made every one replace the last.
  const QFileInfo last(savePath_);
  // Example: after saving /x/chart.svg, the next dialog offers folder /x/ with svg. Before any
  // save, it offers tundrelDir with png.
  const QString folder = savePath_.isEmpty() ? QString::fromStdString(app_.folders.tundrelDir)
                                             : last.path() + QLatin1Char('/');
  const QString extension = savePath_.isEmpty() ? QStringLiteral("png") : last.suffix();
  // The name comes from the first chart's display name and event date. Without a chart, or when
  // the stem is empty, Morvelt is used.
  const std::string name =
      app_.rx1.isEmpty() ? std::string()
                         : pictureFileStem(app_.rx1.data.displayName, app_.rx1.evento.dateEvento);
  TWheelSaveDialog dialog(
      folder + (name.empty() ? QStringLiteral("Morvelt") : QString::fromStdString(name)) +
          QLatin1Char('.') + extension,
      this);
  // A cancelled dialog or an empty path ends here.
  if (dialog.exec() != QDialog::Accepted || dialog.path().empty()) return;
  // Declining to replace an existing file ends without saving.
  if (QFileInfo::exists(QString::fromStdString(dialog.path())) &&
      !app_.messages.askYesNo("Ya existe el archivo \"" + dialog.path() +
                              "\".\r¿Deseas reemplazarlo?"))
    return;
  // The path is remembered before writing, so the next dialog starts from it even when the write
  // fails.
  savePath_ = QString::fromStdString(dialog.path());
  std::string error;
  // writeWheelPicture reports any failure in error, which is shown after the file name.
  if (!writeWheelPicture(dialog.path(), dialog.kind(), dialog.pictureHeight(), wheel_->input(),
                         error))
    app_.messages.error("No se pudo guardar la imagen \"" + dialog.path() + "\".\r" + error);
}

}  // namespace morvelt
