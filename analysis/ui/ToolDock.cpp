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
      move(p->mapToGlobal(QPoint(12, 110)));
      QSize size = preferred_.isValid() ? preferred_ : (widget() ? widget()->sizeHint() : QSize());
      if (size.isValid()) resize(size.expandedTo(QSize(220, 80)));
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
