/*
 * Asks for a CSV path through a replaceable chooser, writes the lines there, and reports success
 * or the error. csvSaveDialog is the real chooser; tests can pass their own.
 */
#include "analysis/ui/CsvSave.h"

#include <QFileDialog>
#include <QFileInfo>

#include "analysis/CsvExports.h"
#include "common/Messages.h"

namespace morvelt {

TCsvPathChooser csvSaveDialog(QWidget* parent) {
  // parent is captured as a pointer, so the chooser must not be called after that widget is gone.
  return [parent](const QString& title, const QString& folder, const QString& name) {
    QFileDialog dialog(parent, title, folder, QStringLiteral("Archivos CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (!name.isEmpty()) dialog.selectFile(name);
    // Cancelling, or getting no file, returns an empty string, which saveCsvFile treats as a
    // cancel.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
  };
}

bool saveCsvFile(const TCsvPathChooser& choose, IMessages& messages, const QString& title,
                 const std::string& folder, const std::string& proposedName,
                 const std::vector<std::string>& lines) {
  QString path =
      choose(title, QString::fromStdString(folder), QString::fromStdString(proposedName));
  if (path.isEmpty()) return false;
  // For example, "datos" becomes "datos.csv", while "datos.txt" is kept as chosen.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  const std::string file = path.toStdString();
  std::string error;
  if (!writeCsvLines(file, lines, &error)) {
    // The user sees the error text that writeCsvLines filled in, and the call reports false.
    messages.error(error);
    return false;
  }
  messages.info(csvWrittenText(file));
  return true;
}

}  // namespace morvelt
