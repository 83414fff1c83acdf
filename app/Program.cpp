#include "app/Program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>
#include <memory>

#include "analysis/PromptSelection.h"
#include "analysis/ui/FormContactos.h"
#include "analysis/ui/FormFiltrarAspectos.h"
#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/FormLunaciones.h"
#include "analysis/ui/ToolDock.h"
#include "app/ProgramTools.h"
#include "common/ui/FormAviso.h"
#include "common/ui/ScreenPlace.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "drawing/GlyphFont.h"
#include "mainwin/Templates.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormMatDig.h"
#include "mainwin/ui/FormProfileLists.h"
#include "mainwin/ui/FormShortcuts.h"
#include "mainwin/ui/MainCharts.h"
#include "mainwin/ui/PageTemplates.h"
#include "mainwin/ui/PanelData.h"
#include "moon/EphemerisFile.h"
#include "moon/HexaSelector.h"
#include "moon/LunationTable.h"
#include "moon/ui/FormNocturel.h"
#include "moon/ui/FormTovrix.h"
#include "profiles/ui/FormBrisolde.h"
#include "records/ExampleFiles.h"
#include "records/RecordsStore.h"
#include "records/ui/Clock.h"
#include "records/ui/FormPendrel.h"
#include "text/ArchetypeFiles.h"
#include "text/DMTerms.h"
#include "text/ui/FormGlossane.h"
#include "text/ui/FormPallisk.h"
#include "text/ui/FormWhisprel.h"
#include "timeseries/ui/FormCorvath.h"
#include "timeseries/ui/FormFenwary.h"
#include "timeseries/ui/FormLudrix.h"

namespace morvelt {

TProgram::TProgram(TFolders folders, IMessages& messages) : state_(std::move(folders), messages) {}

TProgram::~TProgram() = default;

TFolders TProgram::standardFolders() {
  const QString dataDir =
      QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/morvelt"))
          .absolutePath();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return makeFolders(dataDir.toStdString(), documents.toStdString(), config.toStdString());
}

void TProgram::start() {
  // The user's folders exist from the first run on, with the default aspect sets in them.
  for (const std::string& dir : createUserFolders(state_.folders))
    state_.messages.warning("No se pudo crear la carpeta \"" + dir + "\".");
  copyMissingTemplates(state_.folders);
  copyMissingExampleTemplates(state_.folders);
  ensureExampleFiles(state_.folders.dataDir, state_.folders.tundrelDir);
  ensureArchetypeFiles(state_.folders.dataDir, state_.folders.archetypesDir);
  ensureEphemerisFile(state_.folders.dataDir, state_.folders.tundrelDir);

  // Defaults, lists, colour tables and the settings file, in that order.
  state_.matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
  state_.decimalMark = QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
  loadSettings(state_);

  fontRegistered_ = registerGlyphFont(state_.folders.dataDir);
  if (!fontRegistered_)
    state_.messages.warning("No se encontró la fuente de símbolos \"Glyvane\" en \"" +
                            state_.folders.dataDir +
                            "\". Los glifos astrológicos no se verán correctamente.");
  state_.ephemeris.setDataPath(std::string(kDefaultEphePath));

  // The archetype data module comes before the records module and every window.
  loadArchetypes();
  aviso_ = std::make_unique<TFormAviso>();
  main_ = std::make_unique<TFormMain>(state_);
  main_->setCloseHandler([this] { shutdown(); });
  addKestrane();
  addGlossane();
  const bool lunations = loadLunations();
  addMoonModules();
  addContactTools();
  addWhisprel();
  addPallisk();
  addMatDig();
  addShortcutsWindow();
  addModuleKeys();
  addLudrix();
  addFenwary();
  addBrisolde();
  addTemplates();
  // The menu "Herramientas": eclipses, composite and Davison charts, returns, AAF and CSV.
  tools_ = std::make_unique<TProgramTools>(
      state_, *main_,
      TProgramToolsHooks{[this](double d, const std::string& name) { moveEventTo(d, name); }});
  tools_->markEclipses(corvath_.get(), lunaciones_, nocturel_.get());
  main_->show();
  if (!lunations) {
    // Without new moons the modules that start from them cannot work: the program closes, and
    // the next start looks for the file at its default place again.
    state_.messages.error(
        "Se presento un error con la ubicación del archivo de Efemerides. El software Morvelt "
        "se va a cerrar. Si persiste el error vuelva a instalar el software Morvelt");
    main_->close();
  }
}

void TProgram::loadArchetypes() {
  terms_ = std::make_unique<TDM_Terms>(state_.folders.archetypesDir);
  terms_->scan();
  std::string& file = state_.settings.data.FileARQ;
  // A file in use that went away or broke: the shipped one takes its place, with a note.
  const auto choice =
      terms_->chooseInUse(file, state_.folders.archetypesDir + kDefaultArchetypeFileName);
  if (choice.loaded) file = choice.path;
  if (!choice.note.empty()) state_.messages.warning(choice.note);
}

namespace {
QAction* addShortcut(TFormMain& main, const QString& name, const QKeySequence& key) {
  auto* action = new QAction(name, &main);
  action->setObjectName(name);
  action->setShortcut(key);
  action->setShortcutContext(Qt::ApplicationShortcut);
  main.addAction(action);
  return action;
}

// A module of the main window: its button in the module row and the action of its key, the
// button triggering the action so that both do the same.
struct TModuleEntry {
  QString caption;
  const char* button;
  const char* action;
  QKeySequence key;  // empty: the button alone
  QString hint;      // the tooltip, to which the key is added
};

QAction* addModule(TFormMain& main, const TModuleEntry& m, const std::function<void()>& run) {
  QAction* action = addShortcut(main, QString::fromLatin1(m.action), m.key);
  QObject::connect(action, &QAction::triggered, &main, run);
  auto* button = new QPushButton(m.caption, &main);
  button->setObjectName(QString::fromLatin1(m.button));
  button->setToolTip(m.key.isEmpty() ? m.hint
                                     : QStringLiteral("%1 (%2)").arg(m.hint, m.key.toString()));
  main.addModuleButton(button);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  return action;
}

// A small module window opens right of the main window (at the screen's corner it covered the
// main window's buttons, its own among them).
void toggleModuleWindow(QWidget* w, const QWidget* mainWindow) {
  if (w->isVisible() && w->isActiveWindow()) {
    w->hide();
    return;
  }
  showBeside(w, globalRect(mainWindow));
}
}  // namespace

void TProgram::addKestrane() {
  TMainCharts* charts = main_->charts();
  TKestraneHooks hooks;
  if (charts) hooks.recompute = [charts] { charts->charts().refresh(); };
  if (charts)
    hooks.searchAspects = [charts](const TAspectOptions& options) {
      charts->charts().setAspectOptionsBase(options);
      charts->charts().refresh();
    };
  hooks.showGlossane = [this] {
    if (!glossane_) return;
    glossane_->rescan();
    showBeside(glossane_.get(), globalRect(main_.get()));
  };
  if (charts)
    hooks.stepChart = [charts](int steps) {
      // Only while Pendrel steps by hand; each step refreshes the charts.
      if (charts->pendrel().animating()) return;
      for (int i = 0; i < std::abs(steps); ++i) {
        if (TFormPendrel* form = charts->formPendrel())
          steps > 0 ? form->stepForward() : form->stepBack();
      }
    };
  kestrane_ = std::make_unique<TFormKestrane>(state_, *terms_, hooks);
  if (charts) {
    // Reports go over the records of the nine chart slots, each loaded in turn, and end with
    // the record the user had loaded (which need not be in a slot: "[ Ahora ]", or a record
    // loaded from Brisolde).
    TReportRecordsFunctions& records = kestrane_->reportRecords();
    auto userRecord = std::make_shared<std::int32_t>(-1);
    records.records = [charts, userRecord] {
      *userRecord = charts->charts().loadedId();
      std::vector<int> ids;
      for (int s = 0; s < 9; ++s) ids.push_back(charts->charts().slotRecord(s));
      return ids;
    };
    records.load = [charts](int slot) {
      charts->charts().loadSlot(slot);
      return true;
    };
    records.done = [charts, userRecord] { charts->charts().restoreLoaded(*userRecord); };
  }
  auto* button = new QPushButton(QString::fromUtf8(kKestraneTitle), main_.get());
  button->setObjectName(QStringLiteral("SBShowKestrane"));
  button->setToolTip(QStringLiteral("Kestrane (F5)"));
  main_->addModuleButton(button);
  if (!charts) {
    QObject::connect(button, &QPushButton::clicked, kestrane_.get(),
                     [this] { kestrane_->showFromMain(); });
    return;
  }
  // Kestrane takes its place in the refresh order, and F5 or the end of start-up bring it up.
  charts->charts().modules().add(TRefreshStage::kKestrane, kKestraneTitle,
                                 [this] { kestrane_->refreshAfterRecalc(); });
  QObject::connect(charts, &TMainCharts::chartWindowRequested, kestrane_.get(), [this] {
    activeModule_ = kModuleKestrane;
    kestrane_->showFromMain();
  });
  QObject::connect(button, &QPushButton::clicked, charts, [charts] {
    if (QAction* f5 = charts->action(QStringLiteral("ActionShowKestrane"))) f5->trigger();
  });
  // Pendrel's strip lies along the bottom of the screen, right of the main window: the analysis
  // window ends above it instead of hiding its lower part under the strip.
  if (TFormPendrel* pendrel = charts->formPendrel())
    QObject::connect(pendrel, &QDockWidget::visibilityChanged, kestrane_.get(),
                     [this, pendrel](bool on) {
                       if (!on || !pendrel->isFloating() || !kestrane_->isVisible()) return;
                       const QRect strip = pendrel->frameGeometry();
                       const QRect k = kestrane_->frameGeometry();
                       if (!k.intersects(strip) || k.top() >= strip.top()) return;
                       kestrane_->resize(kestrane_->width(),
                                         kestrane_->height() - (k.bottom() - strip.top() + 1));
                     });
}

void TProgram::addGlossane() {
  glossane_ =
      std::make_unique<TFormGlossane>(*terms_, state_.settings, state_.folders, state_.messages);
  addModule(*main_,
            {QStringLiteral("Glossane"), "SBShowGlossane", "ActionShowGlossane", QKeySequence(),
             QStringLiteral("Glossane: bases de datos de arquetipos")},
            [this] {
              glossane_->rescan();
              showBeside(glossane_.get(), globalRect(main_.get()));
            });
}

bool TProgram::loadLunations() {
  lunations_ = std::make_unique<TLunationTable>();
  std::string& file = state_.settings.data.FileZKE;
  if (lunations_->load(file) && !lunations_->allNewMoons().empty()) return true;
  // A file in use that went away: the shipped one at its default place takes over.
  const std::string fallback = state_.folders.tundrelDir + kEphemerisFileName;
  file = fallback;
  return lunations_->load(fallback) && !lunations_->allNewMoons().empty();
}

void TProgram::moveEventTo(double utDay, const std::string& name) {
  TMainCharts* charts = main_ ? main_->charts() : nullptr;
  if (!charts) return;
  TPendrel& pendrel = charts->pendrel();
  if (pendrel.mode() == TPendrelMode::kNatal) pendrel.setMode(TPendrelMode::kEvento);
  if (!name.empty()) state_.eventRecord.data.displayName = name;
  // Stored moments are Universal Time; Pendrel shows local time unless it is set to GMT.
  pendrel.setPicked(pendrel.pickedIsGmt() ? utDay : addDays(utDay, pendrel.zoneOffset() / 24.0));
  if (TFormPendrel* form = charts->formPendrel()) form->sync();
}

void TProgram::addMoonModules() {
  selector_ = std::make_unique<THexaSelector>();
  const auto now = [] {
    const QDateTime t = QDateTime::currentDateTimeUtc();
    return encodeDayNumber({t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                            t.time().minute(), t.time().second(), 0});
  };
  corvath_ = std::make_unique<TFormCorvath>(
      *lunations_, state_.messages, [this](double d) { moveEventTo(d); }, now);
  TMoonHooks hooks;
  hooks.moveEventTo = [this](double d) { moveEventTo(d); };
  hooks.selectInCorvath = [this](double d) { corvath_->selectMoment(d); };
  hooks.hexagramChanged = [this] {
    if (tovrix_) tovrix_->syncBoxes();
  };
  nocturel_ = std::make_unique<TFormNocturel>(state_, *lunations_, *selector_,
                                              state_.folders.dataDir, hooks);
  tovrix_ = new TFormTovrix(
      *selector_, [this] { nocturel_->showHexagram(); }, main_.get());

  // Right of the main window, as F6 places it.
  nocturel_->placeBeside(TFormMain::kPanelWidth + 10);
  addModule(*main_,
            {QString::fromLatin1(kNocturelTitle), "SBShowNocturel", "ActionShowNocturel",
             QKeySequence(Qt::Key_F6), QString::fromLatin1(kNocturelTitle)},
            [this] {
              activeModule_ = kModuleNocturel;
              nocturel_->showFromMain();
            });
  addModule(*main_,
            {QStringLiteral("Corvath"), "SBShowCorvath", "ActionShowCorvath",
             QKeySequence(Qt::Key_F2), QStringLiteral("Corvath")},
            [this] { toggleModuleWindow(corvath_.get(), main_.get()); });
  addModule(*main_,
            {QStringLiteral("TOVRIX"), "SBShowTovrix", "ActionShowTovrix", QKeySequence(),
             QStringLiteral("Selector TOVRIX")},
            [this] { toggleModuleWindow(tovrix_, main_.get()); });
  if (TMainCharts* charts = main_->charts())
    charts->charts().modules().add(TRefreshStage::kNocturel, kNocturelTitle,
                                   [this] { nocturel_->refreshAfterRecalc(); });
}

void TProgram::addContactTools() {
  if (!kestrane_) return;
  contactos_ = new TFormContactos(
      state_, [this](double d, const std::string& name) { moveEventTo(d, name); });
  lunaciones_ =
      new TFormLunaciones(*lunations_, [this](double d, const std::string& name, double moon) {
        // The Moon's place becomes the harmonic point the contact search can aim at.
        if (contactos_) contactos_->harmonicPoint()->setValue(moon);
        // With Pendrel on "Natal" the natal chart goes to the lunation as well.
        if (TMainCharts* charts = main_->charts();
            charts && charts->pendrel().mode() == TPendrelMode::kNatal) {
          TPendrel& pendrel = charts->pendrel();
          pendrel.setPicked(pendrel.pickedIsGmt() ? d : addDays(d, pendrel.zoneOffset() / 24.0));
        }
        moveEventTo(d, name);
      });
  // Both join Kestrane's row of tool-window buttons as floating tool windows of their own.
  auto* bar = kestrane_->findChild<QToolBar*>(QStringLiteral("PanelVentanas"));
  const std::pair<const char*, QWidget*> tools[] = {{kContactosTitle, contactos_},
                                                    {kLunacionesTitle, lunaciones_}};
  for (const auto& [caption, content] : tools) {
    auto* button = new QToolButton(bar ? static_cast<QWidget*>(bar) : kestrane_.get());
    button->setText(QString::fromUtf8(caption));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (bar) bar->addWidget(button);
    auto* dock = new TToolDock(QString::fromUtf8(caption), button, kestrane_.get());
    dock->setObjectName(QStringLiteral("TW") + QString::fromUtf8(caption).remove(QLatin1Char(' ')));
    dock->setWidget(content);
    kestrane_->addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->setFloating(true);
    dock->hide();
    kestrane_->addMenuEntry(TFormKestrane::TMenu::kHerramientas, QString::fromUtf8(caption),
                            button);
  }
  // The lunations are listed on the clock of Radix 1's place.
  lunaciones_->setZone([this]() -> std::optional<double> {
    if (state_.rx1.isEmpty()) return std::nullopt;
    return state_.rx1.lugar.tz;
  });
  if (TMainCharts* charts = main_->charts())
    charts->charts().modules().add(TRefreshStage::kKestrane, kContactosTitle, [this] {
      contactos_->refreshTargets();
      if (lunaciones_->isVisible()) lunaciones_->fill();
    });
}

void TProgram::addWhisprel() {
  TMainCharts* charts = main_->charts();
  TWhisprelHooks hooks;
  hooks.now = [] { return nowDayNumber(); };
  hooks.kestrane = [this]() -> QWidget* { return kestrane_.get(); };
  // The prompt writes the aspects Kestrane's lists hold, through Kestrane's own state.
  hooks.aspectSelection = [this] {
    return kestrane_ ? kestranePromptSelection(state_, kestrane_->state())
                     : selectEverything(state_.aspects);
  };
  hooks.mainWindow = [this]() -> QWidget* { return main_.get(); };
  if (charts) {
    // The meta prompts move the event moment themselves and put the time module back after.
    hooks.setEventMoment = [this, charts](double moment, bool gmt) {
      state_.eventRecord.evento.dateEvento = moment;
      state_.eventRecord.evento.isGMT = gmt ? 1 : 0;
      charts->charts().refresh();
    };
    hooks.backToNow = [charts] { charts->pendrel().stepNow(); };
    hooks.pickedDate = [charts] { return charts->pendrel().picked(); };
    hooks.pickedIsGmt = [charts] { return charts->pendrel().pickedIsGmt(); };
  }
  whisprel_ = std::make_unique<TFormWhisprel>(state_, hooks, main_.get());
  addModule(
      *main_,
      {QStringLiteral("Whisprel"), "SBShowWhisprel", "ActionShowWhisprel",
       QKeySequence(Qt::Key_F12), QStringLiteral("Whisprel: prompts para Inteligencia Artificial")},
      [this] { whisprel_->toggleFromMain(); });
  // Without an open records file there is no record to write a prompt about: the button and
  // its key wait for one.
  if (TPanelData* panel = main_->panelData()) {
    QAction* show = main_->findChild<QAction*>(QStringLiteral("ActionShowWhisprel"));
    auto* button = main_->findChild<QPushButton*>(QStringLiteral("SBShowWhisprel"));
    const auto follow = [show, button](bool open) {
      if (show) show->setEnabled(open);
      if (button) button->setEnabled(open);
    };
    follow(panel->recordList().isOpen());
    QObject::connect(panel, &TPanelData::dataFileOpened, main_.get(), follow);
  }
  // Ctrl+A of the main window; a focused text field keeps its own select-all.
  auto* selectAll = new QAction(QStringLiteral("ActionSelectAllPrompt"), main_.get());
  selectAll->setObjectName(QStringLiteral("ActionSelectAllPrompt"));
  selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  selectAll->setShortcutContext(Qt::WindowShortcut);
  main_->addAction(selectAll);
  QObject::connect(selectAll, &QAction::triggered, whisprel_.get(), [this] {
    if (!whisprel_->isVisible()) whisprel_->toggleFromMain();
    whisprel_->selectAllTemplate();
  });
  if (charts)
    charts->charts().modules().add(TRefreshStage::kWhisprel, "Whisprel",
                                   [this] { whisprel_->refreshAfterRecalc(); });
}

void TProgram::addPallisk() {
  pallisk_ = std::make_unique<TFormPallisk>(
      state_.settings, std::uint32_t(QDateTime::currentMSecsSinceEpoch()), main_.get());
  addModule(*main_,
            {QString::fromLatin1(TFormPallisk::kName), "SBShowPallisk", "ActionShowPallisk",
             QKeySequence(Qt::Key_F9), QStringLiteral("Pallisk: frases")},
            [this] { pallisk_->showFromMain(); });
  // The end of start-up shows a quotation when the user wishes it.
  if (TMainCharts* charts = main_->charts())
    QObject::connect(&charts->startUpTimer(), &QTimer::timeout, pallisk_.get(), [this] {
      if (state_.settings.apps.ShowPallisk == 1) pallisk_->showFromMain();
    });
}

void TProgram::addMatDig() {
  TMainCharts* charts = main_->charts();
  matDig_ = std::make_unique<TFormMatDig>(
      state_,
      [charts] {
        if (charts) charts->charts().refresh();
      },
      main_.get());
  auto* button = new QToolButton(main_.get());
  button->setText(QStringLiteral("Mat. Dig."));
  button->setObjectName(QStringLiteral("SBMatDig"));
  button->setToolTip(QStringLiteral("Matriz dignidades"));
  button->setCheckable(true);
  if (QVBoxLayout* page = main_->pageDataLayout()) page->addWidget(button, 0, Qt::AlignLeft);
  QObject::connect(button, &QToolButton::toggled, matDig_.get(), [this](bool on) {
    if (on)
      showBeside(matDig_.get(), globalRect(main_.get()));
    else
      matDig_->hide();
  });
  QObject::connect(matDig_.get(), &TFormMatDig::closed, button,
                   [button] { button->setChecked(false); });
}

void TProgram::addShortcutsWindow() {
  shortcuts_ = std::make_unique<TFormShortcuts>(main_.get());
  auto* help = new QToolButton(main_.get());
  help->setText(QStringLiteral("?"));
  help->setObjectName(QStringLiteral("SBAtajos"));
  help->setToolTip(QStringLiteral("Atajos de teclado"));
  if (QHBoxLayout* header = main_->headerLayout()) header->addWidget(help);
  QObject::connect(help, &QToolButton::clicked, shortcuts_.get(),
                   [this, help] { showBeside(shortcuts_.get(), globalRect(help)); });
  if (kestrane_)
    kestrane_->addMenuEntry(TFormKestrane::TMenu::kAyuda, QStringLiteral("Atajos de teclado"),
                            [this] { showBeside(shortcuts_.get(), globalRect(kestrane_.get())); });
}

void TProgram::addModuleKeys() {
  // Keys of the main window that act on the chart window of the active module; Kestrane's and
  // Nocturel's own windows know the same keys while they have the focus.
  struct TModuleKey {
    const char* action;
    QKeySequence key;
  };
  const TModuleKey keys[] = {
      {"ActionItems", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"ActionMoveMainPanel", QKeySequence(Qt::CTRL | Qt::Key_M)},
      {"ActionZoom", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)},
      {"ActionMoveItem", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"ActionTipHintNext", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"ActionViewAspDetail", QKeySequence(Qt::CTRL | Qt::Key_D)},
      {"ActionViewHorizon", QKeySequence(Qt::CTRL | Qt::Key_H)},
      {"ActionViewHuman", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_H)},
      {"ActionActivateGrayAsp", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T)},
      {"ActionShowContextual", QKeySequence(Qt::CTRL | Qt::Key_T)},
      {"ActionShowContextSigno", QKeySequence(Qt::CTRL | Qt::Key_F1)},
      {"ActionShowContextItem", QKeySequence(Qt::CTRL | Qt::Key_F2)},
      {"ActionShowContextCasa", QKeySequence(Qt::CTRL | Qt::Key_F3)},
      {"ActionShowContextAsp", QKeySequence(Qt::CTRL | Qt::Key_F4)},
      {"ActionCopyContext", QKeySequence(Qt::CTRL | Qt::Key_F10)},
      {"ActionDraw", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {"ActionCopyImage", QKeySequence(Qt::Key_F10)},
      {"ActionCopyData", QKeySequence(Qt::CTRL | Qt::Key_0)},
      {"ActionCopyDataH", QKeySequence(Qt::CTRL | Qt::Key_1)},
  };
  for (const TModuleKey& k : keys) {
    auto* a = new QAction(QString::fromLatin1(k.action), main_.get());
    a->setObjectName(QString::fromLatin1(k.action));
    a->setShortcut(k.key);
    a->setShortcutContext(Qt::WindowShortcut);
    main_->addAction(a);
    const QKeySequence key = k.key;
    QObject::connect(a, &QAction::triggered, main_.get(), [this, key] { sendToActiveModule(key); });
  }
}

void TProgram::sendToActiveModule(const QKeySequence& key) {
  if (activeModule_ == kModuleNocturel && nocturel_ && nocturel_->isVisible()) {
    nocturel_->triggerKey(key);
    return;
  }
  if (kestrane_ && kestrane_->isVisible()) kestrane_->triggerKey(key);
}

void TProgram::addLudrix() {
  ludrix_ = std::make_unique<TFormLudrix>(state_);
  addModule(*main_,
            {QString::fromUtf8(kLudrixTitle), "SBShowLudrix", "ActionShowLudrix",
             QKeySequence(Qt::Key_F7), QString::fromUtf8(kLudrixTitle)},
            [this] { ludrix_->showFromMain(); });
  if (TMainCharts* charts = main_->charts())
    charts->charts().modules().add(TRefreshStage::kLudrix, kLudrixTitle,
                                   [this] { ludrix_->refreshFromMain(); });
}

void TProgram::addFenwary() {
  fenwary_ = std::make_unique<TFormFenwary>(state_, &terms_->inUse());
  addModule(*main_,
            {QString::fromUtf8(kFenwaryTitle), "SBShowFenwary", "ActionShowFenwary",
             QKeySequence(Qt::Key_F8), QString::fromUtf8(kFenwaryTitle)},
            [this] { fenwary_->showFromMain(globalRect(main_.get())); });
  QAction* graph =
      addShortcut(*main_, QStringLiteral("ActionFenwaryOnlyGraph"), Qt::CTRL | Qt::Key_F8);
  QObject::connect(graph, &QAction::triggered, fenwary_.get(), [this] {
    fenwary_->setOnlyGraph(!fenwary_->onlyGraph());
    fenwary_->showFromMain(globalRect(main_.get()));
  });
  // Kestrane's reports over contacts read what Fenwary has loaded.
  if (kestrane_)
    kestrane_->reportFenwary().get = [this] {
      TFenwaryContactsView view;
      view.data = &fenwary_->data();
      view.filter = &fenwary_->filter();
      view.aggregates = &fenwary_->aggregates();
      view.peakValue = fenwary_->spinPeak()->value();
      view.viewMedia = fenwary_->checkMedia()->isChecked();
      view.subject = fenwary_->loadedFiles().join(QStringLiteral(", ")).toStdString();
      return view;
    };
  // A day chosen in Fenwary becomes the event moment at 12 h.
  if (TMainCharts* charts = main_->charts())
    fenwary_->setDayChosen([this, charts](std::int32_t day) {
      if (charts->pendrel().mode() != TPendrelMode::kEvento) return;
      // The day is a moment of its own: the name of the event shown before goes, as with
      // "Ahora".
      TDataRegistro& ev = state_.eventRecord;
      ev.data.displayName = TData{}.displayName;
      ev.astro().label.clear();
      charts->pendrel().setPicked(addDays(double(day), 0.5));
      if (charts->formPendrel()) charts->formPendrel()->sync();
    });
}

void TProgram::addBrisolde() {
  TMainCharts* charts = main_->charts();
  TPanelData* panel = main_->panelData();
  TBrisoldeHooks hooks;
  hooks.namesHidden = [panel] { return panel->namesHidden(); };
  // The other calculated lists can serve as the control group's reference population.
  hooks.referenceLists = [panel] {
    std::vector<TReferenceList> out;
    const TProfileLists& lists = panel->recordList().profiles();
    for (int i = 0; i < lists.size(); ++i) {
      if (i == lists.loaded() || !lists.at(i).calculated) continue;
      TReferenceList r{lists.at(i).name, {}};
      for (const auto& rec : lists.at(i).records) r.records.push_back(rec.get());
      out.push_back(std::move(r));
    }
    return out;
  };
  if (charts)
    hooks.loadRecord = [charts, panel](std::int32_t id) {
      charts->charts().loadRecordId(id);
      panel->refreshGrid();
    };
  brisolde_ = std::make_unique<TFormBrisolde>(state_, hooks);
  brisolde_->placeBeside(main_->frameGeometry().width());
  addModule(*main_,
            {QString::fromUtf8(kBrisoldeTitle), "SBShowBrisolde", "ActionShowBrisolde",
             QKeySequence(Qt::CTRL | Qt::Key_F5), QString::fromUtf8(kBrisoldeTitle)},
            [this] {
              activeModule_ = kModuleKestrane;
              brisolde_->showFromMain();
              bringForward(brisolde_.get());
            });
  // Last in the refresh: the main record follows Radix 1's record.
  if (charts)
    charts->charts().modules().add(TRefreshStage::kBrisolde, kBrisoldeTitle,
                                   [this] { brisolde_->refreshAfterRecalc(); });
  // "Cargar" hands a calculated list over; -1 says the loaded list is gone.
  QObject::connect(panel->profileWindow(), &TFormProfileLists::profileListLoaded, brisolde_.get(),
                   [this, panel](int index) {
                     const TProfileLists& lists = panel->recordList().profiles();
                     if (!lists.valid(index)) {
                       brisolde_->clearList();
                       return;
                     }
                     std::vector<const TDataRegistro*> records;
                     for (const auto& r : lists.at(index).records) records.push_back(r.get());
                     brisolde_->loadList(lists.at(index).name, records);
                   });
  QObject::connect(panel->profileWindow(), &TFormProfileLists::profileListRenamed, brisolde_.get(),
                   [this](const QString& name) { brisolde_->renameList(name.toStdString()); });
  // Another records file comes without profile lists.
  QObject::connect(panel, &TPanelData::dataFileOpened, brisolde_.get(),
                   [this] { brisolde_->clearList(); });
}

void TProgram::addTemplates() {
  TMainCharts* charts = main_->charts();
  if (!charts || !charts->formRadix()) return;
  templates_ = new TPageTemplates(state_, charts->charts(), charts->pendrel(), *charts->formRadix(),
                                  main_->nbData());
  templates_->install(*main_);
  TTemplatePageHooks hooks;
  // The analysis window keeps the cusp selections and the active aspect kinds.
  hooks.target = [this] {
    TTemplateTarget t = templateTarget(state_);
    if (kestrane_) {
      t.cusps = {&kestrane_->state().cusps[0], &kestrane_->state().cusps[1]};
      t.aspectKinds = &kestrane_->state().kindEnabled;
    }
    return t;
  };
  hooks.pushToWindows = [this] {
    if (kestrane_) {
      kestrane_->settingsToControls();
      if (kestrane_->filtrarAspectos()) kestrane_->filtrarAspectos()->refresh();
    }
    if (matDig_) matDig_->reloadFromSettings();
  };
  templates_->setHooks(hooks);
  // A record or slot loaded with a template selected applies the template.
  charts->charts().hooks().applySelectedTemplate = [this] {
    return templates_->applySelectedTwice();
  };
}

void TProgram::shutdown() {
  // The end of the event loop runs this again after the window's close did the work.
  if (shutDown_) return;
  shutDown_ = true;
  if (aviso_) aviso_->showNotice(QString::fromUtf8(kClosingText), kClosingWidth, kClosingHeight);
  if (main_) main_->hide();
  if (kestrane_) kestrane_->hide();
  if (glossane_) glossane_->hide();
  if (nocturel_) nocturel_->hide();
  if (corvath_) corvath_->hide();
  if (whisprel_) whisprel_->hide();
  if (pallisk_) pallisk_->hide();
  if (matDig_) matDig_->hide();
  if (shortcuts_) shortcuts_->hide();
  if (fenwary_) fenwary_->hide();
  if (ludrix_) {
    ludrix_->stop();
    ludrix_->hide();
  }
  if (brisolde_) brisolde_->hide();
  QApplication::processEvents();

  saveSettingsOnce(state_);

  if (fontRegistered_) unregisterGlyphFont();
  fontRegistered_ = false;
  state_.ephemeris.close();
  if (aviso_) aviso_->hide();
  QCoreApplication::exit(0);
}

}  // namespace morvelt
