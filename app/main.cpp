// Morvelt: the desktop program.

#include <QApplication>

#include "app/Program.h"
#include "common/ui/DialogMessages.h"
#include "common/ui/FileDialogSize.h"
#include "common/ui/Translations.h"
#include "mainwin/ui/FormMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // No organisation name: the settings live in "<config>/Morvelt/morvelt.ini".
  QCoreApplication::setApplicationName(QStringLiteral("Morvelt"));
  QCoreApplication::setOrganizationName(QString());
  morvelt::installSpanishQtTranslation(app);
  morvelt::installFileDialogSize(app);

  // Declared before program, so it is destroyed after it, and the program, which is given it here,
  // can use it until its own end.
  morvelt::TDialogMessages messages;
  morvelt::TProgram program(morvelt::TProgram::standardFolders(), messages);
  program.start();
  messages.setParent(program.mainWindow());
  const int code = app.exec();
  // Runs once the event loop has returned, while program and messages still exist.
  program.shutdown();
  return code;
}
