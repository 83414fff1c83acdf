/*
 * Shows a label as a tooltip-style window that never takes focus or mouse input. The window is
 * sized to its text and placed over the mouse on whichever screen is under it.
 */
#include "analysis/ui/HintWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace morvelt {

THintWindow::THintWindow(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("TMyHint"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setWordWrap(true);
  setMargin(4);
  setTextFormat(Qt::PlainText);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSize(10);
  setFont(f);
  setStyleSheet(QStringLiteral(
      "QLabel#TMyHint { background: #ffff99; color: black; border: 1px solid #808080; }"));
}

void THintWindow::showAt(const QString& text, const QPoint& mouse) {
  if (text.isEmpty()) {
    hide();
    return;
  }
  setText(text);
  const QScreen* screen = QGuiApplication::screenAt(mouse);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
  // Sized to the text: one line when it fits, wrapped to at most a third of the screen otherwise.
  const QFontMetrics fm(font());
  const int oneLine = fm.horizontalAdvance(text) + 2 * margin() + 4;
  // For example, on a screen 1920 px wide the cap is max(240, 640) = 640. A text 300 px wide with
  // margin 4 gives 312, so it stays on one line. A text 900 px wide gives 912, so the width
  // becomes 640 and the text wraps.
  const int width = std::min(oneLine, std::max(240, area.width() / 3));
  const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
  resize(width, height);
  int x = mouse.x() - width / 4;
  int y = mouse.y() - 30 - height;
  // The upper bound is never below the left edge, so on a screen narrower than the hint the clamp
  // still has a valid range, and the hint starts at the left edge.
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() - width));
  // When there is no room above the mouse, the hint goes 24 px below it instead. The x position
  // keeps its clamp either way.
  if (y < area.top()) y = mouse.y() + 24;
  move(x, y);
  show();
  raise();
}

}  // namespace morvelt
