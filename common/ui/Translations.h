#pragma once
// Qt's own dialogs and buttons (file dialogs, "OK", "Cancel", context menus of text fields) in
// Spanish, like the rest of the program, whatever language the system is set to.

class QCoreApplication;

namespace morvelt {

// Loads Qt's Spanish translation into the application. False when the translation files are not
// installed (Debian's qt6-translations-l10n); the dialogs then stay in English.
bool installSpanishQtTranslation(QCoreApplication& app);

}  // namespace morvelt
