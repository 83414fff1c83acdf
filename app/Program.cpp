#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>

#include "common/ui/FormAviso.h"
#include "core/Dignities.h"
#include "drawing/GlyphFont.h"
#include "drawing/ui/FormWheel.h"
#include "mainwin/ui/FormMain.h"
#include "records/ExampleFiles.h"
#include "records/RecordsStore.h"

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

  aviso_ = std::make_unique<TFormAviso>();
  main_ = std::make_unique<TFormMain>(state_);
  main_->setCloseHandler([this] { shutdown(); });
  addWheelWindow();
  main_->show();
}

void TProgram::addWheelWindow() {
  // Until the analysis window draws it, the wheel has a window of its own, opened from the
  // module buttons on the chart of the moment.
  wheel_ = std::make_unique<TFormWheel>(state_.settings, state_.ephemeris);
  auto* button = new QPushButton(QString::fromUtf8(TFormWheel::kTitle), main_.get());
  button->setObjectName(QStringLiteral("SBRueda"));
  main_->moduleButtons()->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, wheel_.get(), [this] {
    TRecordsStore store;
    const auto& data = state_.settings.data;
    if (data.LugarGeoIdDefault >= 0 &&
        store.open(data.FileZKD, TRecordsOpenMode::kReadOnly) == TRecordsOpenStatus::kOk) {
      if (const auto place = store.lugar(data.LugarGeoIdDefault)) wheel_->setDefaultPlace(*place);
    }
    wheel_->showChartOfTheMoment();
    wheel_->show();
    wheel_->raise();
  });
}

void TProgram::shutdown() {
  // The end of the event loop runs this again after the window's close did the work.
  if (shutDown_) return;
  shutDown_ = true;
  if (aviso_) aviso_->showNotice(QString::fromUtf8(kClosingText), kClosingWidth, kClosingHeight);
  if (main_) main_->hide();
  if (wheel_) wheel_->hide();
  QApplication::processEvents();

  saveSettingsOnce(state_);

  if (fontRegistered_) unregisterGlyphFont();
  fontRegistered_ = false;
  state_.ephemeris.close();
  if (aviso_) aviso_->hide();
  QCoreApplication::exit(0);
}

}  // namespace morvelt
