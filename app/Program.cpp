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
#include "mainwin/ui/MainCharts.h"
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
  // The wheel draws Radix 1 and Radix 2 and repaints on every refresh, at the analysis
  // window's place in the module order.
  auto showRadix = [this] {
    // Beside the main window's column, not over it.
    if (!wheel_->isVisible()) wheel_->move(main_->frameGeometry().right() + 1, main_->y());
    wheel_->showCharts(&state_.rx1, &state_.rx2, &state_.aspects);
    wheel_->show();
    wheel_->raise();
  };
  QObject::connect(button, &QPushButton::clicked, wheel_.get(), showRadix);
  if (TMainCharts* charts = main_->charts()) {
    charts->charts().modules().add(TRefreshStage::kKestrane, TFormWheel::kTitle, [this] {
      if (wheel_->isVisible()) wheel_->showCharts(&state_.rx1, &state_.rx2, &state_.aspects);
    });
    QObject::connect(charts, &TMainCharts::chartWindowRequested, wheel_.get(), showRadix);
  }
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
