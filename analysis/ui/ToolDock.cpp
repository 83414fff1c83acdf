#include "analysis/ui/ToolDock.h"

#include <QCloseEvent>
#include <QSignalBlocker>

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
      placed_ = true;
    }
  });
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
