#pragma once
// Qt's own file dialog opens at about 600x400: its name, size, type and date columns were all
// shortened with "…". Every file dialog of the program opens larger, inside the screen.

class QApplication;

namespace morvelt {

// Watches the application for file dialogs being shown and gives each, the first time, a
// comfortable size that the screen can hold.
void installFileDialogSize(QApplication& app);

}  // namespace morvelt
