#pragma once
// A white picture that says it has `dpi` dots per inch, as a printer page does: texts sized in
// points are painted in as many of its dots as on that device.

#include <QImage>
#include <cmath>

namespace morvelt::test {

inline QImage whiteImageAtDpi(const QSize& size, int dpi) {
  QImage image(size, QImage::Format_ARGB32);
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  return image;
}

}  // namespace morvelt::test
