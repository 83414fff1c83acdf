#include "common/ui/ScreenPlace.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace morvelt {

namespace {

constexpr char kPlacedProperty[] = "morveltPlaced";

int clampStart(int start, int length, int areaStart, int areaLength) {
  return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

QRect screenArea(const QRect& anchor) {
  const QScreen* s = QGuiApplication::screenAt(anchor.center());
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
}

}  // namespace

QRect placeBeside(const QRect& anchor, const QSize& size, const QRect& area) {
  const QSize fitted = size.boundedTo(area.size());
  int left = anchor.right() + 1;
  if (left + fitted.width() > area.right() + 1 && anchor.left() - fitted.width() >= area.left())
    left = anchor.left() - fitted.width();
  return QRect(clampStart(left, fitted.width(), area.left(), area.width()),
               clampStart(anchor.top(), fitted.height(), area.top(), area.height()), fitted.width(),
               fitted.height());
}

QRect globalRect(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void showBeside(QWidget* window, const QRect& anchor) {
  const QRect area = screenArea(anchor);
  // A window never sized takes its layout's size only when shown: the place needs it now.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  // The title bar and borders are known only once shown; until then a usual allowance.
  const QSize frameExtra =
      window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(8, 32);
  QSize wanted = window->size().boundedTo(area.size() - frameExtra);
  if (!window->property(kPlacedProperty).toBool()) {
    // A wide window that can give up width to fit beside its anchor does so: pushed back inside
    // the screen it covered the main window's module buttons.
    const int room =
        std::max(area.right() - anchor.right(), anchor.left() - area.left()) - frameExtra.width();
    const int least = std::max(window->minimumWidth(), window->minimumSizeHint().width());
    if (wanted.width() > room && least <= room) wanted.setWidth(room);
  }
  // Never below what the layout needs, or the window grows past the place once shown.
  const QSize inner = QLayout::closestAcceptableSize(window, wanted);
  if (inner != window->size()) window->resize(inner);
  const QSize outer = inner + frameExtra;
  QRect frame;
  if (!window->property(kPlacedProperty).toBool()) {
    frame = placeBeside(anchor, outer, area);
    window->setProperty(kPlacedProperty, true);
  } else {
    frame = QRect(window->frameGeometry().topLeft(), outer);
    frame.moveTo(clampStart(frame.left(), outer.width(), area.left(), area.width()),
                 clampStart(frame.top(), outer.height(), area.top(), area.height()));
  }
  window->move(frame.topLeft());
  bringForward(window);
}

void bringForward(QWidget* window) {
  if (window->isMinimized())
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->show();
  window->raise();
  window->activateWindow();
}

void toggleBeside(QWidget* window, const QRect& anchor) {
  // The click that reaches the button has made its own window active: whether the other was
  // active cannot count, only whether it is up.
  if (window->isVisible() && !window->isMinimized()) {
    window->hide();
    return;
  }
  showBeside(window, anchor);
}

}  // namespace morvelt
