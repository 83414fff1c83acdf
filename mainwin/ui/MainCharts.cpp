/*
 * Builds the chart-side controls of the main window around a TChartSlots and a TPendrel that it
 * creates and owns, and wires them to the record panel's signals. The constructor creates the slot
 * logic first, then the time logic, which needs the slots' calc. It then hands the TPendrel back
 * to the slots, builds the Pendrel dock and the radix window hidden, and registers the Pendrel
 * reload in the record-loaded stage of the refresh. Slot widgets are redrawn through the slots'
 * changed hook, so TChartSlots drives updateSlotControls rather than the widgets. A single-shot
 * timer runs startUp once after kStartUpDelayMs, and the started_ flag it sets decides whether a
 * later file opening loads "[ Ahora ]" at once.
 */
#include "mainwin/ui/MainCharts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"
#include "core/DayNumber.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormRadix.h"
#include "mainwin/ui/PanelData.h"
#include "records/ui/Clock.h"
#include "records/ui/FormPendrel.h"

namespace morvelt {

namespace {

// Qt's fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }
// Takes exactly size() bytes from data(), so a view that is not ended by a null character converts
// correctly.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The tool tip is set only for a non-empty hint, so the default argument leaves the button without
// one.
QToolButton* toolButton(const QString& text, const QString& name, QWidget* parent,
                        const QString& hint = {}) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

}  // namespace

TMainCharts::TMainCharts(TFormMain& main, TAppState& state, TPanelData& data)
    : QObject(&main), main_(main), state_(state), data_(data) {
  // The hooks let TChartSlots ask for the names-hidden state and the current day number, and
  // report its changes, without knowing any widget.
  TChartSlotsHooks hooks;
  hooks.namesHidden = [this] { return data_.namesHidden(); };
  hooks.now = nowDayNumber;
  // Every change the slots report redraws the picker, both slot menus and the record button.
  hooks.changed = [this] { updateSlotControls(); };
  // Built before pendrel_ because the TPendrel constructor below takes charts_->calc().
  charts_ = std::make_unique<TChartSlots>(state_, data_.store(), data_.recordList(), hooks);

  // These hooks call into charts_. pendrel_ is declared after charts_, so it is destroyed first
  // and its hooks never outlive the slots.
  TPendrelHooks ph;
  ph.refresh = [this] { charts_->refresh(); };
  ph.currentSlotRecord = [this] { return charts_->currentSlotRecord(); };
  ph.namesHidden = [this] { return data_.namesHidden(); };
  ph.defaultPlaceChanged = [this] { charts_->loadNow(); };
  ph.now = nowDayNumber;
  pendrel_ = std::make_unique<TPendrel>(state_, data_.store(), charts_->calc(), ph);
  // The two objects refer to each other, so the link is made only once both exist.
  charts_->setPendrel(pendrel_.get());

  // Parented to the main window, which owns and deletes it. It is docked at the bottom before
  // being hidden.
  formPendrel_ = new TFormPendrel(*pendrel_, data_.store(), &main_);
  main_.addDockWidget(Qt::BottomDockWidgetArea, formPendrel_);
  // Created once and hidden, like every module window; F1 or its button shows it.
  formPendrel_->hide();
  // Holds the slot logic by reference and is owned by the main window as well.
  formRadix_ = new TFormRadix(*charts_, &main_);
  formRadix_->hide();

  // The refresh: the time module re-reads right after the record; later modules join here.
  charts_->modules().add(TRefreshStage::kRecordLoaded, "Pendrel", [this] {
    // Reloaded before sync, so the form shows the values of the record just loaded.
    pendrel_->reload();
    formPendrel_->sync();
  });

  // buildSlotPanel ends with updateSlotControls, which needs charts_. Before it runs, the changed
  // hook returns early because slotPicker_ is still null.
  buildSlotPanel();
  buildLanguageMenu();
  buildModuleButtons();
  buildActions();

  connect(&data_, &TPanelData::recordActivated, this, [this](int row) { recordActivated(row); });
  // The slots and the Pendrel form are reset both when a file opens and when it closes; only an
  // open file loads the current moment.
  connect(&data_, &TPanelData::dataFileOpened, this, [this](bool open) {
    charts_->fileOpened();
    formPendrel_->sync();
    // After start-up a newly opened file shows "[ Ahora ]" at once, as "LR" does.
    if (open && started_) charts_->loadNow();
  });
  connect(&data_, &TPanelData::recordSaved, this,
          [this](std::int32_t id) { charts_->recordSaved(id); });
  // The grid is redrawn once the slots have handled the deletion.
  connect(&data_, &TPanelData::recordsDeleted, this, [this] {
    charts_->recordsDeleted();
    data_.refreshGrid();
  });

  {
    // The guard keeps busy() true only until the closing brace. While it is held, applying a
    // template is refused, and the form syncs after it ends.
    TChartSlots::TBusy busy(*charts_);
    charts_->fileOpened();
  }
  formPendrel_->sync();

  // A single shot armed once: startUp runs kStartUpDelayMs (2000 ms) after construction, once the
  // event loop is running.
  startUp_.setObjectName(QStringLiteral("TimerStartUp"));
  startUp_.setSingleShot(true);
  startUp_.setInterval(kStartUpDelayMs);
  connect(&startUp_, &QTimer::timeout, this, &TMainCharts::startUp);
  startUp_.start();
}

TMainCharts::~TMainCharts() = default;

void TMainCharts::startUp() {
  // Set even when no file is open, so a file opened later still gets "[ Ahora ]" through the
  // dataFileOpened handler.
  started_ = true;
  if (!data_.recordList().isOpen()) return;
  // Slot 0 is the first entry of the picker and the slot the header names A.
  charts_->setCurrentSlot(0);
  charts_->loadNow();
  data_.refreshGrid();
  // Emitted only when a file is open; with no file the chart window is not requested.
  emit chartWindowRequested();
}

// Loads the activated grid row into the current slot, then redraws the grid and tells the data
// panel a record was loaded.
void TMainCharts::recordActivated(int row) {
  charts_->loadRecord(row);
  data_.refreshGrid();
  data_.recordLoaded();
}

// --- the slot panel ------------------------------------------------------------------------

void TMainCharts::buildSlotPanel() {
  // Parented to the data page and added to that page's layout at the end of this method.
  slotPanel_ = new QWidget(main_.pageData());
  slotPanel_->setObjectName(QStringLiteral("PanelSlots"));
  auto* col = new QVBoxLayout(slotPanel_);
  col->setContentsMargins(0, 2, 0, 0);
  col->setSpacing(2);

  auto* first = new QHBoxLayout;
  slotPicker_ = new QComboBox(slotPanel_);
  slotPicker_->setObjectName(QStringLiteral("CBIdData"));
  // Picker index i is slot i, which is what setCurrentSlot and currentSlot use.
  for (int i = 0; i < kChartSlotCount; ++i) slotPicker_->addItem(QString(QChar(slotLetter(i))));
  slotPicker_->setToolTip(QStringLiteral("Posición de carga del registro"));
  recordButton_ = toolButton(QString(), QStringLiteral("SBRecord"), slotPanel_);
  recordButton_->setPopupMode(QToolButton::InstantPopup);
  recordButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  recordButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  slotMenu_ = new QMenu(recordButton_);
  slotMenu_->setObjectName(QStringLiteral("PopupMenuSlots"));
  QAction* clear = slotMenu_->addAction(QStringLiteral("Limpiar todos"));
  clear->setObjectName(QStringLiteral("MenuLimpiarTodos"));
  connect(clear, &QAction::triggered, this, [this] {
    charts_->clearAll();
    data_.refreshGrid();
  });
  slotMenu_->addSeparator();
  // slotItems_[i] stands for slot i; the captured i picks the slot to load.
  for (int i = 0; i < kChartSlotCount; ++i) {
    slotItems_[static_cast<std::size_t>(i)] = slotMenu_->addAction(QString());
    connect(slotItems_[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, i] { charts_->loadSlot(i); });
  }
  recordButton_->setMenu(slotMenu_);
  first->addWidget(slotPicker_);
  first->addWidget(recordButton_, 1);
  col->addLayout(first);

  auto* second = new QHBoxLayout;
  auto* lr = new QPushButton(QStringLiteral("LR"), slotPanel_);
  lr->setObjectName(QStringLiteral("SBCleanAll"));
  lr->setToolTip(QStringLiteral("Cargar [ Ahora ]"));
  auto* le = new QPushButton(QStringLiteral("LE"), slotPanel_);
  le->setObjectName(QStringLiteral("SBFreeEvent"));
  le->setToolTip(QStringLiteral("Liberar Evento"));
  auto* swap = new QPushButton(QStringLiteral("Int. Rx"), slotPanel_);
  swap->setObjectName(QStringLiteral("SBIntReg"));
  birthEvent_ = toolButton(QStringLiteral("Nac.-> Eve."), QStringLiteral("SBNacEve"), slotPanel_);
  birthEvent_->setPopupMode(QToolButton::InstantPopup);
  // Room beside the caption for the menu arrow, which is drawn over its lower right corner.
  birthEvent_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Same per-slot layout as slotMenu_, but after "Liberar Evento", and entry i copies the birth of
  // slot i to the event.
  birthEventMenu_ = new QMenu(birthEvent_);
  birthEventMenu_->setObjectName(QStringLiteral("PopupMenuNacEve"));
  QAction* free = birthEventMenu_->addAction(QStringLiteral("Liberar Evento"));
  connect(free, &QAction::triggered, this, [this] { charts_->freeEvent(); });
  for (int i = 0; i < kChartSlotCount; ++i) {
    birthItems_[static_cast<std::size_t>(i)] = birthEventMenu_->addAction(QString());
    connect(birthItems_[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, i] { charts_->birthToEvent(i); });
  }
  birthEvent_->setMenu(birthEventMenu_);
  // With autoDefault off, Enter does not press these buttons. The 48-pixel cap keeps the three
  // short buttons beside birthEvent_.
  for (QPushButton* b : {lr, le, swap}) {
    b->setAutoDefault(false);
    b->setMaximumWidth(48);
    second->addWidget(b);
  }
  second->addWidget(birthEvent_);
  col->addLayout(second);
  loadInRx2_ = new QCheckBox(QStringLiteral("Intercambiar<>[A]"), slotPanel_);
  loadInRx2_->setObjectName(QStringLiteral("CBLoadDatainRx2"));
  col->addWidget(loadInRx2_);

  // activated fires only on the user's choice, not on the setCurrentIndex calls in
  // updateSlotControls, so redrawing the picker does not call setCurrentSlot again.
  connect(slotPicker_, &QComboBox::activated, this, [this](int i) { charts_->setCurrentSlot(i); });
  connect(lr, &QPushButton::clicked, this, [this] {
    charts_->loadNow();
    data_.refreshGrid();
  });
  connect(le, &QPushButton::clicked, this, [this] { charts_->freeEvent(); });
  connect(swap, &QPushButton::clicked, this, [this] { charts_->swapRadix(); });
  // clicked, unlike toggled, is not emitted by setChecked from code.
  connect(loadInRx2_, &QCheckBox::clicked, this,
          [this](bool on) { charts_->setLoadDataInRx2(on); });

  main_.pageDataLayout()->addWidget(slotPanel_);
  updateSlotControls();
}

void TMainCharts::updateSlotControls() {
  // Null until buildSlotPanel has created the widgets; changes reported before that are skipped.
  if (!slotPicker_) return;
  slotPicker_->setCurrentIndex(charts_->currentSlot());
  for (int i = 0; i < kChartSlotCount; ++i) {
    // The same caption goes to both menus, so entry i reads alike in each.
    const QString caption = qs(charts_->caption(i));
    slotItems_[static_cast<std::size_t>(i)]->setText(caption);
    birthItems_[static_cast<std::size_t>(i)]->setText(caption);
  }
  recordButton_->setText(qs(charts_->recordButtonText()));
}

// --- language ------------------------------------------------------------------------------

void TMainCharts::buildLanguageMenu() {
  // Placed in the header strip and aligned to its top.
  language_ = toolButton(QString(), QStringLiteral("SBLanguage"), main_.headerStrip());
  language_->setPopupMode(QToolButton::InstantPopup);
  languageMenu_ = new QMenu(language_);
  languageMenu_->setObjectName(QStringLiteral("PopupMenuLanguage"));
  // The menu text is set to 11 points, independent of the button's font.
  QFont menuFont = languageMenu_->font();
  menuFont.setPointSize(11);
  languageMenu_->setFont(menuFont);
  QAction* about = languageMenu_->addAction(QStringLiteral("Acerca de la interfaz multilingüe"));
  // The first entry opens kLanguagesUrl with the desktop's default handler.
  connect(about, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kLanguagesUrl))); });
  // Entry i after "Acerca de" is language i. Picking it switches the charts' language, the button
  // caption and the grid.
  for (int i = 0; i < kLanguageCount; ++i) {
    QAction* a = languageMenu_->addAction(qs(languageName(i)));
    connect(a, &QAction::triggered, this, [this, i] {
      charts_->setLanguage(i);
      language_->setText(qs(languageName(i)));
      data_.refreshGrid();
    });
  }
  language_->setMenu(languageMenu_);
  // The initial caption comes from the language index saved in the settings.
  language_->setText(qs(languageName(state_.settings.data.IdLanguage)));
  main_.headerLayout()->addWidget(language_, 0, Qt::AlignTop);
}

// --- module buttons and shortcuts ----------------------------------------------------------

void TMainCharts::buildModuleButtons() {
  // The tool tip names F1, the shortcut that buildActions gives the same showPendrel.
  auto* pendrel = toolButton(QStringLiteral("Pendrel"), QStringLiteral("SBShowPendrel"), &main_,
                             QStringLiteral("Pendrel (F1)"));
  connect(pendrel, &QToolButton::clicked, this, &TMainCharts::showPendrel);
  auto* radix = toolButton(QStringLiteral("Radix"), QStringLiteral("SBShowRadix"), &main_,
                           QStringLiteral("Parametrización de Radix 1 y Radix 2"));
  // Right of the main window and whole on the screen (moved by its frame's corner before it was
  // ever shown, its title bar ended above the screen); a second click puts it away.
  connect(radix, &QToolButton::clicked, this, [this] {
    // sync runs before the toggle, so it also runs when the click hides the window.
    formRadix_->sync();
    toggleBeside(formRadix_, globalRect(&main_));
  });
  main_.addModuleButton(pendrel);
  main_.addModuleButton(radix);
}

// The action is owned by the main window, named by its program name, and kept in actions_ so
// action() can find it.
QAction* TMainCharts::addAction(const QString& name, const QKeySequence& key,
                                const std::function<void()>& run) {
  auto* a = new QAction(name, &main_);
  a->setObjectName(name);
  a->setShortcut(key);
  // The time module and the tool windows float on their own; the keys work there too.
  a->setShortcutContext(Qt::ApplicationShortcut);
  connect(a, &QAction::triggered, this, run);
  main_.addAction(a);
  actions_.push_back(a);
  return a;
}

// Linear search by object name; returns nullptr for any name not added through addAction, such as
// the Plantillas shortcuts.
QAction* TMainCharts::action(const QString& name) const {
  for (QAction* a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

void TMainCharts::showPendrel() {
  QWidget* focus = QApplication::focusWidget();
  // Active means the focus widget lies inside the dock. A visible but inactive dock is raised and
  // focused rather than hidden.
  const bool active = focus && formPendrel_->isAncestorOf(focus);
  if (formPendrel_->isVisible() && active) {
    formPendrel_->hide();
    return;
  }
  // The first time it shows, the time module gets a strip of its own along the bottom of the
  // screen beside the main column: docked inside the narrow column it took most of the record
  // list's height (on a 768-pixel screen the list kept three rows). Docked again by the user, it
  // stays docked.
  if (!pendrelPlaced_) {
    // Set before placing, so the strip is placed on the first show only.
    pendrelPlaced_ = true;
    formPendrel_->setFloating(true);
    placePendrelStrip();
  }
  formPendrel_->show();
  // The dock would otherwise take only what the record list leaves over, so its controls
  // scroll and the scroll bar clips their right edge; the record list is the part that gives way.
  if (!formPendrel_->isFloating()) {
    // The wanted height is that of the scroll area's inner widget; without it no resize is made.
    if (auto* scroll = qobject_cast<QScrollArea*>(formPendrel_->widget());
        scroll && scroll->widget()) {
      const int title =
          formPendrel_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, formPendrel_);
      // The dock gets the content hint plus the title bar and 8 pixels; for example, a hint of 180
      // and a title of 20 give 208.
      main_.resizeDocks({formPendrel_}, {scroll->widget()->sizeHint().height() + title + 8},
                        Qt::Vertical);
    }
  }
  formPendrel_->raise();
  formPendrel_->setFocus();
}

void TMainCharts::placePendrelStrip() {
  // Falls back to the primary screen when the main window reports none; with no screen at all
  // nothing is placed.
  const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The strip starts one pixel right of the main window's frame.
  int left = main_.frameGeometry().right() + 1;
  // Too little room beside the column: the strip takes the whole width of the screen.
  if (area.right() - left < 700) left = area.left();
  // Example: area 0..1919 and frame right 1199 give left 1200, 719 pixels of room and width 720.
  // With frame right 1299 the room is 619, so left is 0 and width is 1920.
  const int width = area.right() - left + 1;
  // Columns are fitted first, so the height asked for below matches this width.
  formPendrel_->fitColumns(width);
  QWidget* content = formPendrel_->widget();
  if (auto* scroll = qobject_cast<QScrollArea*>(content); scroll && scroll->widget())
    content = scroll->widget();
  const int title =
      formPendrel_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, formPendrel_);
  // heightForWidth is used when the content supports it; otherwise its plain size hint is used.
  const int wanted =
      content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  // Capped at half the available height; for example, wanted 300 and title 20 give 332, well under
  // 520 on a 1040-pixel area.
  const int height = std::min(wanted + title + 12, area.height() / 2);
  // top = bottom - height + 1 puts the strip's lower edge on the area's last row.
  formPendrel_->setGeometry(left, area.bottom() - height + 1, width, height);
}

void TMainCharts::buildActions() {
  addAction(QStringLiteral("ActionShowPendrel"), QKeySequence(Qt::Key_F1),
            [this] { showPendrel(); });
  // Holds nine letters, and letters[i] stays inside it only while kChartSlotCount is at most 9.
  const char letters[] = "ABCDEFGHI";
  for (int i = 0; i < kChartSlotCount; ++i) {
    // Qt's letter keys are consecutive, so slot 0 gets Alt+A, slot 1 Alt+B, and so on.
    const Qt::Key key = static_cast<Qt::Key>(Qt::Key_A + i);
    addAction(QStringLiteral("ActionLoadData%1").arg(QChar(letters[i])),
              QKeySequence(Qt::ALT | key), [this, i] { charts_->loadSlot(i); });
  }
  // F5 only emits the signal; whatever is connected to it brings the chart window forward.
  addAction(QStringLiteral("ActionShowKestrane"), QKeySequence(Qt::Key_F5),
            [this] { emit chartWindowRequested(); });
  addAction(QStringLiteral("ActionMoveNextIdData"), QKeySequence(Qt::Key_F3),
            [this] { charts_->nextSlot(); });
  addAction(QStringLiteral("ActionMovePrevIdData"), QKeySequence(Qt::ALT | Qt::Key_F3),
            [this] { charts_->previousSlot(); });
  addAction(QStringLiteral("ActionIntReg"), QKeySequence(Qt::ALT | Qt::Key_T),
            [this] { charts_->swapRadix(); });
  addAction(QStringLiteral("ActionDatePrev"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Q),
            [this] { formPendrel_->stepBack(); });
  addAction(QStringLiteral("ActionDateNow"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_W),
            [this] {
              // With the natal chart in the controls only the loaded record's moment resets.
              if (pendrel_->mode() == TPendrelMode::kNatal) {
                pendrel_->step(0);
                formPendrel_->sync();
              } else {
                formPendrel_->stepNow();
              }
            });
  addAction(QStringLiteral("ActionDateNext"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_E),
            [this] { formPendrel_->stepForward(); });
  addAction(QStringLiteral("ActionAnimar"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A),
            [this] { formPendrel_->toggleAnimation(); });
  addAction(QStringLiteral("ActionAnimarManual"), QKeySequence(Qt::CTRL | Qt::Key_U),
            [this] { formPendrel_->toggleManual(); });
  addAction(QStringLiteral("ActionDirAnim"), QKeySequence(Qt::CTRL | Qt::Key_G),
            [this] { formPendrel_->toggleDirection(); });
  // Ctrl+S and Shift+Ctrl+S move the animation's step unit up or down by one.
  addAction(QStringLiteral("ActionStepDeltaNext"), QKeySequence(Qt::CTRL | Qt::Key_S),
            [this] { formPendrel_->stepUnitBy(+1); });
  addAction(QStringLiteral("ActionStepDeltaPrev"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S),
            [this] { formPendrel_->stepUnitBy(-1); });
}

}  // namespace morvelt
