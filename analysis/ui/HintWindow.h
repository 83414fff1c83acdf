#pragma once
// The hint window of the wheel: black text on yellow, placed 30 pixels above the mouse and no
// wider than the screen.

#include <QLabel>

namespace morvelt {

class THintWindow : public QLabel {
  Q_OBJECT
 public:
  explicit THintWindow(QWidget* parent = nullptr);
  // Shows text above the global point (hides for an empty text).
  void showAt(const QString& text, const QPoint& globalMouse);
};

}  // namespace morvelt
