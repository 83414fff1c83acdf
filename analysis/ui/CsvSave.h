#pragma once
// The save step shared by the analysis window's CSV exports: a file dialog in the documents
// folder (filter "Archivos CSV", extension "csv"), the file written, and the message that says
// so or why not.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace morvelt {

class IMessages;

// Asks for the file: the chosen path, or empty when the user cancels. Tests answer it.
using TCsvPathChooser =
    std::function<QString(const QString& title, const QString& folder, const QString& name)>;

// The platform's save dialog.
TCsvPathChooser csvSaveDialog(QWidget* parent);

// Asks, adds ".csv" when the name has no extension, writes and tells. False when cancelled or
// not written.
bool saveCsvFile(const TCsvPathChooser& choose, IMessages& messages, const QString& title,
                 const std::string& folder, const std::string& proposedName,
                 const std::vector<std::string>& lines);

}  // namespace morvelt
