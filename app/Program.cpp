#include "app/Program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>

#include "analysis/ui/FormKestrane.h"
#include "common/ui/FormAviso.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "drawing/GlyphFont.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormProfileLists.h"
#include "mainwin/ui/MainCharts.h"
#include "mainwin/ui/PanelData.h"
#include "profiles/ui/FormBrisolde.h"
#include "records/ExampleFiles.h"
#include "records/RecordsStore.h"
#include "records/ui/FormPendrel.h"
#include "text/ArchetypeFiles.h"
#include "text/DMTerms.h"
#include "text/ui/FormGlossane.h"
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
  ensureExampleFiles(state_.folders.dataDir, state_.folders.tundrelDir);
  ensureArchetypeFiles(state_.folders.dataDir, state_.folders.archetypesDir);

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
  addLudrix();
  addFenwary();
  addBrisolde();
  main_->show();
}

void TProgram::loadArchetypes() {
  terms_ = std::make_unique<TDM_Terms>(state_.folders.archetypesDir);
  terms_->scan();
  std::string& file = state_.settings.data.FileARQ;
  if (terms_->loadInUse(file)) return;
  // A file in use that went away: the shipped one takes its place, silently on a first run.
  const std::string shipped = state_.folders.archetypesDir + kDefaultArchetypeFileName;
  std::string error;
  if (file != shipped && terms_->loadInUse(shipped)) {
    file = shipped;
    return;
  }
  if (!terms_->loadInUse(file, &error))
    state_.messages.warning(error + "\rLos textos de arquetipos no estarán disponibles.");
}

namespace {
// Module buttons go before the stretch that closes the row.
void addModuleButton(TFormMain& main, QPushButton* button) {
  QHBoxLayout* row = main.moduleButtons();
  const int last = row->count() - 1;
  if (last >= 0 && row->itemAt(last)->spacerItem())
    row->insertWidget(last, button);
  else
    row->addWidget(button);
}
}  // namespace

void TProgram::addKestrane() {
  TMainCharts* charts = main_->charts();
  TKestraneHooks hooks;
  if (charts) hooks.recompute = [charts] { charts->charts().refresh(); };
  hooks.showGlossane = [this] {
    if (!glossane_) return;
    glossane_->rescan();
    glossane_->show();
    glossane_->raise();
  };
  kestrane_ = std::make_unique<TFormKestrane>(state_, *terms_, hooks);
  auto* button = new QPushButton(QString::fromUtf8(kKestraneTitle), main_.get());
  button->setObjectName(QStringLiteral("SBShowKestrane"));
  button->setToolTip(QStringLiteral("Kestrane (F5)"));
  addModuleButton(*main_, button);
  if (!charts) {
    QObject::connect(button, &QPushButton::clicked, kestrane_.get(),
                     [this] { kestrane_->showFromMain(); });
    return;
  }
  // Kestrane takes its place in the refresh order, and F5 or the end of start-up bring it up.
  charts->charts().modules().add(TRefreshStage::kKestrane, kKestraneTitle,
                                 [this] { kestrane_->refreshAfterRecalc(); });
  QObject::connect(charts, &TMainCharts::chartWindowRequested, kestrane_.get(),
                   [this] { kestrane_->showFromMain(); });
  QObject::connect(button, &QPushButton::clicked, charts, [charts] {
    if (QAction* f5 = charts->action(QStringLiteral("ActionShowKestrane"))) f5->trigger();
  });
}

void TProgram::addGlossane() {
  glossane_ =
      std::make_unique<TFormGlossane>(*terms_, state_.settings, state_.folders, state_.messages);
  auto* button = new QPushButton(QStringLiteral("Glossane"), main_.get());
  button->setObjectName(QStringLiteral("SBShowGlossane"));
  button->setToolTip(QStringLiteral("Glossane: bases de datos de arquetipos"));
  addModuleButton(*main_, button);
  QObject::connect(button, &QPushButton::clicked, glossane_.get(), [this] {
    glossane_->rescan();
    glossane_->show();
    glossane_->raise();
  });
}

void TProgram::addLudrix() {
  ludrix_ = std::make_unique<TFormLudrix>(state_);
  auto* button = new QPushButton(QString::fromUtf8(kLudrixTitle), main_.get());
  button->setObjectName(QStringLiteral("SBShowLudrix"));
  button->setToolTip(QStringLiteral("Ludrix (F7)"));
  addModuleButton(*main_, button);
  auto* action = new QAction(QStringLiteral("Ludrix"), main_.get());
  action->setObjectName(QStringLiteral("ActionShowLudrix"));
  action->setShortcut(QKeySequence(Qt::Key_F7));
  action->setShortcutContext(Qt::ApplicationShortcut);
  main_->addAction(action);
  QObject::connect(action, &QAction::triggered, ludrix_.get(), [this] { ludrix_->showFromMain(); });
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  if (TMainCharts* charts = main_->charts())
    charts->charts().modules().add(TRefreshStage::kLudrix, kLudrixTitle,
                                   [this] { ludrix_->refreshFromMain(); });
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
}  // namespace

void TProgram::addFenwary() {
  fenwary_ = std::make_unique<TFormFenwary>(state_, &terms_->inUse());
  auto* button = new QPushButton(QString::fromUtf8(kFenwaryTitle), main_.get());
  button->setObjectName(QStringLiteral("SBShowFenwary"));
  button->setToolTip(QStringLiteral("Fenwary (F8)"));
  addModuleButton(*main_, button);
  QAction* show = addShortcut(*main_, QStringLiteral("ActionShowFenwary"), Qt::Key_F8);
  QAction* graph =
      addShortcut(*main_, QStringLiteral("ActionFenwaryOnlyGraph"), Qt::CTRL | Qt::Key_F8);
  QObject::connect(show, &QAction::triggered, fenwary_.get(), [this] { fenwary_->showFromMain(); });
  QObject::connect(graph, &QAction::triggered, fenwary_.get(), [this] {
    fenwary_->setOnlyGraph(!fenwary_->onlyGraph());
    fenwary_->showFromMain();
  });
  QObject::connect(button, &QPushButton::clicked, show, &QAction::trigger);
  // A day chosen in Fenwary becomes the event moment at 12 h.
  if (TMainCharts* charts = main_->charts())
    fenwary_->setDayChosen([charts](std::int32_t day) {
      if (charts->pendrel().mode() != TPendrelMode::kEvento) return;
      charts->pendrel().setPicked(addDays(double(day), 0.5));
      if (charts->formPendrel()) charts->formPendrel()->sync();
    });
}

void TProgram::addBrisolde() {
  TMainCharts* charts = main_->charts();
  TPanelData* panel = main_->panelData();
  TBrisoldeHooks hooks;
  hooks.namesHidden = [panel] { return panel->namesHidden(); };
  if (charts)
    hooks.loadRecord = [charts, panel](std::int32_t id) {
      charts->charts().loadRecordId(id);
      panel->refreshGrid();
    };
  brisolde_ = std::make_unique<TFormBrisolde>(state_, hooks);
  brisolde_->placeBeside(main_->frameGeometry().width());
  auto* button = new QPushButton(QString::fromUtf8(kBrisoldeTitle), main_.get());
  button->setObjectName(QStringLiteral("SBShowBrisolde"));
  button->setToolTip(QStringLiteral("Brisolde (Ctrl+F5)"));
  addModuleButton(*main_, button);
  auto* show = new QAction(QStringLiteral("ActionShowBrisolde"), main_.get());
  show->setObjectName(QStringLiteral("ActionShowBrisolde"));
  show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
  show->setShortcutContext(Qt::ApplicationShortcut);
  main_->addAction(show);
  QObject::connect(show, &QAction::triggered, brisolde_.get(),
                   [this] { brisolde_->showFromMain(); });
  QObject::connect(button, &QPushButton::clicked, show, &QAction::trigger);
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
  // Another records file comes without profile lists.
  QObject::connect(panel, &TPanelData::dataFileOpened, brisolde_.get(),
                   [this] { brisolde_->clearList(); });
}

void TProgram::shutdown() {
  // The end of the event loop runs this again after the window's close did the work.
  if (shutDown_) return;
  shutDown_ = true;
  if (aviso_) aviso_->showNotice(QString::fromUtf8(kClosingText), kClosingWidth, kClosingHeight);
  if (main_) main_->hide();
  if (kestrane_) kestrane_->hide();
  if (glossane_) glossane_->hide();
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
