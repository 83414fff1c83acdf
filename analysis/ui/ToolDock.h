#pragma once
// A floating tool window of the analysis window, switched by a button: closing it with its close
// box releases the button.

#include <QAbstractButton>
#include <QDockWidget>

namespace morvelt {

class TToolDock : public QDockWidget {
  Q_OBJECT
 public:
  TToolDock(const QString& caption, QAbstractButton* button, QWidget* parent);

  QAbstractButton* button() const { return button_; }
  // The size the window takes when it first shows (its content's own size when not set).
  void setPreferredSize(const QSize& size) { preferred_ = size; }
  // Where it first shows inside the analysis window: at its left (rightSide false) or right
  // edge, `top` pixels below its top edge.
  void setPreferredPlace(bool rightSide, int top) {
    rightSide_ = rightSide;
    top_ = top;
  }
  // Shows or hides the window and keeps its button in step, without the button's own handler.
  void setShown(bool on);
  // Takes the size its content needs, as far as the screen allows, and moves back inside the
  // screen's free area so no edge (nor the resize grip) is off screen.
  void fitTo(const QSize& content);
  void keepInsideScreen();

 signals:
  // The user closed the window with its close box.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void placeFirstTime();
  void dropMinimiseBox();

  QAbstractButton* button_;
  QSize preferred_;
  bool rightSide_ = false;
  int top_ = 110;
  bool placed_ = false;
};

}  // namespace morvelt
