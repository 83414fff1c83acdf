#include "analysis/ui/ToolDock.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

namespace morvelt {

TToolDock::TToolDock(const QString& caption, QAbstractButton* button, QWidget* parent)
    : QDockWidget(caption, parent), button_(button) {
  setAllowedAreas(Qt::LeftDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  setFloating(true);
  hide();
  button_->setCheckable(true);
  connect(button_, &QAbstractButton::toggled, this, [this](bool on) {
    setVisible(on);
    if (on && !placed_ && parentWidget()) {
      // First showing: inside the left edge of the analysis window, below its tool bars, at
      // the size its content asks for.
      const QWidget* p = parentWidget();
      QSize size = preferred_.isValid() ? preferred_ : (widget() ? widget()->sizeHint() : QSize());
      size = size.expandedTo(QSize(220, 80));
      resize(size);
      // The content may insist on more than asked for: place by the size really taken.
      const int x = rightSide_ ? std::max(12, p->width() - frameGeometry().width() - 12) : 12;
      move(p->mapToGlobal(QPoint(x, std::min(top_, std::max(0, p->height() - 120)))));
      keepInsideScreen();
      placed_ = true;
    }
  });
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
