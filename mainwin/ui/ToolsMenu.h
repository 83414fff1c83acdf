#pragma once
// The main window's menu "Herramientas": the windows that belong to no single module (eclipses,
// composite and Davison charts, returns, exchange with other programs). Each entry has its key,
// which works from any window of the program, as the module keys do.

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace morvelt {

class TFormMain;

class TToolsMenu {
 public:
  explicit TToolsMenu(TFormMain& main);
  // An entry named `name` (its object name, for tests) with its caption and key.
  QAction* add(const QString& name, const QString& caption, const QKeySequence& key,
               const std::function<void()>& run);
  QMenu* menu() const { return menu_; }

 private:
  TFormMain& main_;
  QMenu* menu_ = nullptr;
};

}  // namespace morvelt
