/*
 * Gives the drawing commands their common ground: a Qt application object without a display, the
 * program's folders, settings read from an INI file, and a transit chart built from a first
 * record. The callers run ensureGuiApplication before cliFolders, so the application object exists
 * when cliFolders asks it for the executable's folder. checkedSettingsFile only vets a --settings
 * path; loadCliSettings reads it later.
 */
#include "cli/draw/DrawSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <filesystem>

#include "cli/Options.h"
#include "core/AspectSetFile.h"
#include "core/AtomicFile.h"
#include "core/Evento.h"
#include "core/IniFile.h"
#include "core/IniFileCheck.h"

namespace morvelt::cli {

void ensureGuiApplication() {
  // Once any application object exists, a later call leaves it as it is.
  if (QCoreApplication::instance()) return;
  // This must happen before the application object is built, since Qt picks its platform plugin
  // while constructing it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // argc and argv are static because Qt requires them to stay valid for the whole life of the
  // application object.
  static int argc = 1;
  static char name[] = "morvelt-cli";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: Qt's own clean-up at exit expects the application object
  // to outlive every static of the font and platform layers.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  // Set after construction; QStandardPaths uses this name for the AppConfigLocation that
  // cliFolders reads.
  QCoreApplication::setApplicationName(QStringLiteral("Morvelt"));
}

TFolders cliFolders() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  // The default is share/morvelt one folder above the executable: an executable in /opt/m/bin
  // gives /opt/m/share/morvelt, with the ".." resolved by absolutePath.
  QString dataDir = QDir(exeDir + QStringLiteral("/../share/morvelt")).absolutePath();
  const QByteArray env = qgetenv("MORVELT_DATA_DIR");
  // An empty variable counts as unset.
  if (!env.isEmpty()) dataDir = QString::fromLocal8Bit(env);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return makeFolders(dataDir.toStdString(), documents.toStdString(), config.toStdString());
}

void loadCliSettings(TSettings& settings, const TFolders& folders, const std::string& file,
                     const TDignityMatrix& matDigDefault) {
  // Resetting first makes every value the file lacks keep its default.
  resetSettings(settings, folders, matDigDefault);
  TIniFile ini;
  ini.load(file.empty() ? folders.settingsFile : file);
  std::string setFolder = folders.templatesDir;
  // Only the natal aspect set is probed. When it is absent, the whole set folder switches to the
  // shipped templates.
  if (!std::filesystem::exists(aspectSetFilePath(setFolder, kSectionAspNat)))
    setFolder = folders.dataDir + "templates/";
  readSettings(ini, settings, folders, matDigDefault, setFolder);
}

void setTransitSubject(TDataRegistro& rx2, const TDataRegistro& rx1, double moment) {
  // The subject is cleared so nothing of an earlier one remains. The event is copied from Radix 1
  // to keep its zone, and then its identity, kind and moment are replaced.
  rx2.data = TData{};
  rx2.data.id = 0;
  rx2.data.displayName = "Tránsito";
  rx2.evento = rx1.evento;
  rx2.evento.id = kNewEventId;
  rx2.evento.isNatal = 0;
  rx2.evento.dateEvento = moment;
  rx2.lugar = rx1.lugar;
}

std::string checkedSettingsFile(const std::string& path) {
  // A wrong path must not quietly work with the defaults.
  std::error_code ec;
  // The error_code overloads never throw. A failing status check reads as "does not exist", and a
  // failing size comes back as the largest uintmax_t, so it is refused as too large.
  if (!std::filesystem::exists(path, ec))
    throw TUsageError{"--settings: '" + path + "' does not exist"};
  if (!std::filesystem::is_regular_file(path, ec))
    throw TUsageError{"--settings: '" + path + "' is not a file"};
  if (std::filesystem::file_size(path, ec) > kMaxIniFileBytes)
    throw TUsageError{"--settings: '" + path +
                      "' is far larger than any settings file (1 MB at most)"};
  std::string bytes;
  // The bytes serve only the text check; the path is returned, and loadCliSettings reads the file
  // again.
  if (!readWholeFile(path, bytes)) throw TUsageError{"--settings: '" + path + "' cannot be read"};
  // An empty refusal text means the bytes pass as text.
  if (!iniTextRefusal(bytes).empty())
    throw TUsageError{"--settings: '" + path +
                      "' is not a text file (zero bytes or control "
                      "characters): not a settings file"};
  return path;
}

}  // namespace morvelt::cli
