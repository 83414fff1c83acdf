/*
 * Keeps the input, options and last result of the moon-cycle diagram and paints it with
 * paintMoonCycle, either on screen or into an image. A left-button drag moves the offsets, which
 * are kept as percentages from 0 to 100, and the new offsets are reported once, on release.
 */
#include "moon/ui/MoonCycleView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace morvelt {

TMoonCycleView::TMoonCycleView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PBNocturel"));
  setMinimumSize(320, 320);
  setCursor(Qt::OpenHandCursor);
  options_.items = defaultMoonItems();
  options_.aspects = defaultMoonAspects();
}

void TMoonCycleView::setInput(const TMoonCycleInput& in, bool valid) {
  input_ = in;
  valid_ = valid;
  update();
}

QImage TMoonCycleView::picture() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  // Invalid input leaves the image plain white, without the text the screen shows.
  if (valid_) paintMoonCycle(p, QRectF(image.rect()), input_, options_);
  return image;
}

void TMoonCycleView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!valid_) {
    p.fillRect(rect(), palette().window());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, unavailable_);
    return;
  }
  // Kept for lastResult and sent out after every paint.
  result_ = paintMoonCycle(p, QRectF(rect()), input_, options_);
  emit painted(result_);
}

void TMoonCycleView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragStart_ = e->pos();
  startX_ = options_.offsetX;
  startY_ = options_.offsetY;
  setCursor(Qt::ClosedHandCursor);
}

void TMoonCycleView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || width() <= 0 || height() <= 0) return;
  const QPoint d = e->pos() - dragStart_;
  // The move is scaled to a percentage of the view's size: dragging 80 px across a 400 px-wide
  // view from offset 50 gives 50 + 80*100/400 = 70. Integer division truncates, and the result is
  // clamped to 0..100.
  options_.offsetX = std::clamp(startX_ + d.x() * 100 / width(), 0, 100);
  options_.offsetY = std::clamp(startY_ + d.y() * 100 / height(), 0, 100);
  update();
}

void TMoonCycleView::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  emit offsetsChanged(options_.offsetX, options_.offsetY);
}

}  // namespace morvelt
