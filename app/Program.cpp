#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include "common/ui/FormAviso.h"
#include "core/Dignities.h"
#include "drawing/GlyphFont.h"
#include "mainwin/ui/FormMain.h"
#include "records/ExampleFiles.h"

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
  main_->show();
}

void TProgram::shutdown() {
  // The end of the event loop runs this again after the window's close did the work.
  if (shutDown_) return;
  shutDown_ = true;
  if (aviso_) aviso_->showNotice(QString::fromUtf8(kClosingText), kClosingWidth, kClosingHeight);
  if (main_) main_->hide();
  QApplication::processEvents();

  saveSettingsOnce(state_);

  if (fontRegistered_) unregisterGlyphFont();
  fontRegistered_ = false;
  state_.ephemeris.close();
  if (aviso_) aviso_->hide();
  QCoreApplication::exit(0);
}

}  // namespace morvelt
