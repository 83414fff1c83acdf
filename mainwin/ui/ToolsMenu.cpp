/*
 * Builds the main window's "Herramientas" menu and adds its entries. Each entry is an action owned
 * by the main window, with an application-wide shortcut.
 */
#include "mainwin/ui/ToolsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "mainwin/ui/FormMain.h"

namespace morvelt {

TToolsMenu::TToolsMenu(TFormMain& main) : main_(main) {
  menu_ = main.menuBar()->addMenu(QStringLiteral("&Herramientas"));
  menu_->setObjectName(QStringLiteral("MenuHerramientas"));
}

QAction* TToolsMenu::add(const QString& name, const QString& caption, const QKeySequence& key,
                         const std::function<void()>& run) {
  auto* a = new QAction(caption, &main_);
  a->setObjectName(name);
  a->setShortcut(key);
  // The windows float on their own; the keys work there too.
  a->setShortcutContext(Qt::ApplicationShortcut);
  // The main window is the connection's context, so the callback is disconnected when the main
  // window is destroyed.
  QObject::connect(a, &QAction::triggered, &main_, run);
  menu_->addAction(a);
  // A shortcut is active only while its action is added to a widget, so the action is added to the
  // main window as well as to the menu.
  main_.addAction(a);
  return a;
}

}  // namespace morvelt
