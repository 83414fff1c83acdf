#include "analysis/ui/ToolDock.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

namespace morvelt {

TToolDock::TToolDock(const QString& caption, QAbstractButton* button, QWidget* parent)
    : QDockWidget(caption, parent), button_(button) {
  setAllowedAreas(Qt::LeftDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  // A tool window floats with a close box but no minimise box: minimised, a window manager took
  // the analysis window (its owner) down with it, and the button could not bring either back.
  connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    if (floating) dropMinimiseBox();
  });
  setFloating(true);
  dropMinimiseBox();
  hide();
  button_->setCheckable(true);
  connect(button_, &QAbstractButton::toggled, this, [this](bool on) {
    setVisible(on);
    if (on && !placed_ && parentWidget()) placeFirstTime();
  });
}

void TToolDock::dropMinimiseBox() {
  const Qt::WindowFlags wanted =
      (windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
      ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  if (wanted == windowFlags()) return;
  const bool shown = isVisible();
  setWindowFlags(wanted);
  if (shown) show();
}

void TToolDock::placeFirstTime() {
  // At the size its content asks for, below the window's tool bars; under the button that
  // opened it when that button is on screen (each window then has a place of its own: at a
  // fixed corner every window opened on the last), else at its own edge of the window. Later
  // showings keep where the user put it.
  const QWidget* p = parentWidget();
  QSize size = preferred_.isValid() ? preferred_ : (widget() ? widget()->sizeHint() : QSize());
  size = size.expandedTo(QSize(220, 80));
  resize(size);
  // The content may insist on more than asked for: place by the size really taken.
  const int width = frameGeometry().width();
  int x = rightSide_ ? std::max(12, p->width() - width - 12) : 12;
  if (button_->isVisible() && button_->window() == p) {
    const int at = button_->mapTo(p, QPoint(0, 0)).x();
    x = std::clamp(at, 0, std::max(0, p->width() - width));
  }
  int y = std::min(top_, std::max(0, p->height() - 120));
  if (const auto* main = qobject_cast<const QMainWindow*>(p); main && main->centralWidget())
    y = main->centralWidget()->mapTo(p, QPoint(0, 0)).y() + 8;
  const QPoint at = p->mapToGlobal(QPoint(x, y));
  // Taller than the room below the tool bars: shorter, not pushed up over the bars.
  if (const QScreen* s = p->screen()) {
    const int extra = frameGeometry().height() - height();
    const int room = s->availableGeometry().bottom() + 1 - at.y() - extra;
    if (room >= 200 && height() > room) resize(this->width(), room);
  }
  move(at);
  keepInsideScreen();
  placed_ = true;
}

void TToolDock::keepInsideScreen() {
  if (!isFloating()) return;
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  QRect frame = frameGeometry();
  const QSize extra = frame.size() - size();  // title bar and borders
  const QSize inner(std::min(width(), area.width() - extra.width()),
                    std::min(height(), area.height() - extra.height()));
  if (inner != size()) resize(inner);
  frame = frameGeometry();
  QPoint at = frame.topLeft();
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
  if (at != frame.topLeft()) move(at);
}

void TToolDock::fitTo(const QSize& content) {
  if (!isFloating()) return;
  resize(content);
  keepInsideScreen();
}

void TToolDock::setShown(bool on) {
  {
    const QSignalBlocker block(button_);
    button_->setChecked(on);
  }
  setVisible(on);
}

void TToolDock::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  {
    const QSignalBlocker block(button_);
    button_->setChecked(false);
  }
  emit closedByUser();
}

}  // namespace morvelt
