/*
 * Draws the context lines into a bitmap whose height follows the lines at the current width, then
 * fixes the widget to that height. paintEvent only copies the bitmap. Every change of lines, or of
 * width, renders again.
 */
#include "analysis/ui/ContextPanelWidget.h"

#include <QPainter>

namespace morvelt {

TContextPanelWidget::TContextPanelWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PBContextual"));
  setMinimumWidth(260);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  lines_ = contextLines(nullptr, {});
  // The first render gives the widget a bitmap and a height before it is shown.
  render();
}

void TContextPanelWidget::setLines(std::vector<TContextLine> lines, bool background) {
  lines_ = std::move(lines);
  background_ = background;
  render();
}

void TContextPanelWidget::render() {
  const int w = std::max(width(), minimumWidth());
  // The first call, with no painter, only measures the height needed; the second call paints. The
  // height is at least 20 px.
  const int h = std::max(20, paintContextPanel(nullptr, w, lines_, background_));
  bitmap_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  bitmap_.fill(Qt::white);
  {
    QPainter p(&bitmap_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintContextPanel(&p, w, lines_, background_);
  }
  // The fixed height is set only when it changes, and updateGeometry asks the layout to give the
  // widget that new height.
  if (h != drawnHeight_) {
    drawnHeight_ = h;
    setFixedHeight(h);
    updateGeometry();
  }
  update();
}

void TContextPanelWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, bitmap_);
}

void TContextPanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The height depends on the width, so a render happens only when the width changes. A pure
  // height change, such as the one setFixedHeight causes, does not render again.
  if (bitmap_.width() != width()) render();
}

}  // namespace morvelt
