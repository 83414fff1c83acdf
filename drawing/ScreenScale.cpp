#include "drawing/ScreenScale.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace morvelt {

void paintAsOnScreen(QPainter& painter, const QRect& target, const QSize& screenSize,
                     const TRectPainter& paint) {
  constexpr double kScreenDpi = 96.0;
  if (screenSize.isEmpty() || target.isEmpty()) return;
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : kScreenDpi;
  const double fit = std::min(double(target.width()) / screenSize.width(),
                              double(target.height()) / screenSize.height());
  // Painted at the device's resolution into a rectangle dpi/96 times the screen's, then brought
  // down to the target: texts and figures grow together.
  const double toDevice = dpi / kScreenDpi;
  const double scale = fit / toDevice;
  const QSize inner(static_cast<int>(std::lround(screenSize.width() * toDevice)),
                    static_cast<int>(std::lround(screenSize.height() * toDevice)));
  const QPointF origin(target.left() + (target.width() - screenSize.width() * fit) / 2.0,
                       target.top() + (target.height() - screenSize.height() * fit) / 2.0);
  painter.save();
  painter.translate(origin);
  painter.scale(scale, scale);
  paint(painter, QRect(QPoint(0, 0), inner));
  painter.restore();
}

}  // namespace morvelt
