/*
 * Implements the on-screen wheel. paintEvent rebuilds an off-screen image through paintWheel
 * whenever the input is marked dirty or the pixel size changed, copies the image to the screen,
 * then draws any free-hand strokes on top. The regions that paintWheel returns drive hover: mouse
 * moves hit-test them, keep a copy of the region under the cursor, switch the cursor and may show
 * a tooltip built from the input's charts. A left press either starts a free-hand stroke or
 * records a drag origin, and later moves extend the stroke or emit whole drag steps. F10 and the
 * context menu copy the bitmap, rebuilding it first when it is stale.
 */
#include "drawing/ui/WheelWidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolTip>
#include <algorithm>

#include "core/AspectKinds.h"
#include "core/NotationAngle.h"
#include "core/NotationLabels.h"
#include "core/Signs.h"

namespace morvelt {
namespace {

// Compares field by field to decide whether the hovered region changed. Two distinct regions with
// identical contents count as the same and raise no new hover signal.
bool sameRegion(const TInfoRectDraw& a, const TInfoRectDraw& b) {
  return a.kind == b.kind && a.chart == b.chart && a.id == b.id && a.text == b.text &&
         a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TWheelWidget::TWheelWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // The bitmap covers the whole widget, so Qt need not clear the background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 200);
  // With a window context, F10 works anywhere in the widget's window, not only when the wheel has
  // focus.
  auto* copy = new QShortcut(QKeySequence(Qt::Key_F10), this);
  copy->setContext(Qt::WindowShortcut);
  connect(copy, &QShortcut::activated, this, [this] { copyImage(); });
}

void TWheelWidget::setInput(const TWheelInput& in) {
  input_ = in;
  refresh();
}

// Only marks the bitmap stale and schedules a paint. Several refreshes before the next paint cause
// a single rebuild.
void TWheelWidget::refresh() {
  dirty_ = true;
  update();
}

void TWheelWidget::rebuild() {
  // The image is sized in device pixels and tagged with the ratio. On a ratio-2 screen, a 500x400
  // widget gets a 1000x800 image that the painter still addresses in the 500x400 logical units
  // that rect() supplies.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (bitmap_.size() != pixels) bitmap_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  bitmap_.setDevicePixelRatio(ratio);
  QPainter painter(&bitmap_);
  result_ = paintWheel(painter, rect(), input_);
  painter.end();
  dirty_ = false;
  // Strokes are screen-only and are dropped with every new bitmap.
  strokes_.clear();
  emit painted(result_.aspectCount);
}

void TWheelWidget::paintEvent(QPaintEvent*) {
  // The size test also catches a change of device pixel ratio, where the widget's logical size,
  // and so resizeEvent, does not change.
  if (dirty_ || bitmap_.size() != size() * devicePixelRatioF()) rebuild();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), bitmap_);
  if (strokes_.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(penColour_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygonF& stroke : strokes_) {
    // A press without movement leaves a one-point stroke, which a polyline would not show, so it
    // is drawn as a point.
    if (stroke.size() == 1)
      painter.drawPoint(stroke.front());
    else
      painter.drawPolyline(stroke);
  }
}

void TWheelWidget::setFreehand(bool on, const QColor& colour, int width) {
  freehand_ = on;
  penColour_ = colour;
  // A width of zero or less becomes 1.
  penWidth_ = std::max(1, width);
  setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
  // Turning the tool off discards the strokes. Turning it on keeps any that are there.
  if (!on && !strokes_.empty()) {
    strokes_.clear();
    update();
  }
}

bool TWheelWidget::leftButtonMove(QPointF at) {
  if (freehand_) {
    // Creates a first stroke when a move arrives with none begun, for example when the tool was
    // switched on while the button was already held.
    if (strokes_.empty()) strokes_.emplace_back();
    strokes_.back() << at;
    update();
    return true;
  }
  if (!dragFromY_) return false;
  // The cast truncates toward zero. With 8-pixel steps and an origin of 100, a move to 117 gives 2
  // steps and moves the origin to 116, a move to 93 gives 0, and a move to 91 gives -1 with the
  // origin moving to 92.
  const int steps = static_cast<int>((at.y() - *dragFromY_) / kDragStepPixels);
  // Still true with no whole step, so a small move inside a drag does not fall through to hover
  // handling.
  if (steps == 0) return true;
  *dragFromY_ += steps * kDragStepPixels;
  emit dragged(steps);
  return true;
}

void TWheelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only marks the bitmap stale. The rebuild happens at the next paint, at the new size.
  dirty_ = true;
}

const TInfoRectDraw* TWheelWidget::regionAt(QPoint p) const {
  // Hit-tests the regions of the last rebuild, limited to the hover kinds that were set.
  return hitTest(result_.regions, p.x(), p.y(), hoverKinds_);
}

QString TWheelWidget::hintFor(const TInfoRectDraw& r) const {
  const int lang = input_.options.IdLanguage;
  // Chart 0 is Radix 1, and any other value is taken as Radix 2.
  const TDataRegistro* subject = r.chart == 0 ? input_.rx1 : input_.rx2;
  const QString chart = r.chart == 0 ? QStringLiteral("Radix 1") : QStringLiteral("Radix 2");
  switch (r.kind) {
    case kHoverItem: {
      // A missing chart or an id outside the item range gives an empty hint, and no tooltip text.
      if (!subject || r.id < 0 || r.id >= kItemCount) return {};
      const TPlaneta& p = subject->astro().planetas[r.id];
      QString text = chart + QStringLiteral(": ") + QString::fromUtf8(itemName(r.id, lang).data()) +
                     QStringLiteral(" ") +
                     QString::fromStdString(positionText(p.lon, kPositionInSign, 2)) +
                     QStringLiteral(" ") + QString::fromUtf8(signName(signOf(p.lon), lang).data());
      // A negative speed adds " r" to the hint.
      if (p.speed < 0) text += QStringLiteral(" r");
      return text;
    }
    case kHoverHouse: {
      if (!subject || r.id < 0 || r.id >= kHouseCount) return {};
      const TCasa& c = subject->astro().casas[r.id];
      return chart + QStringLiteral(": ") +
             QString::fromStdString(cuspText(houseLabel(r.id + 1, input_.options.ViewCuspRom),
                                             std::string(signName(c.sign, lang)) + " " +
                                                 positionText(c.lon, kPositionInSign, 2)));
    }
    case kHoverSign:
      return QString::fromUtf8(signName(r.id, lang).data());
    case kHoverAspect:
      return QString::fromUtf8(aspectName(r.id).data()) + QStringLiteral("  (") +
             QString::fromStdString(r.text) + QStringLiteral(")");
    default:
      return {};
  }
}

void TWheelWidget::mouseMoveEvent(QMouseEvent* event) {
  // A left-button move that draws or drags skips hover handling, so the cursor and hint stay as
  // they were during the drag.
  if ((event->buttons() & Qt::LeftButton) && leftButtonMove(event->position())) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  const TInfoRectDraw* region = regionAt(event->position().toPoint());
  // Unchanged when both are absent, or when both are present and equal field by field. Any other
  // case is a hover change.
  const bool same = region ? hovered_ && sameRegion(*region, *hovered_) : !hovered_;
  if (!same) {
    hovered_ = region ? std::optional<TInfoRectDraw>(*region) : std::nullopt;
    // Over anything that tells something the cursor says so.
    setCursor(region ? Qt::PointingHandCursor : Qt::ArrowCursor);
    emit regionHovered(region);
    if (ownHints_) {
      if (region)
        QToolTip::showText(event->globalPosition().toPoint(), hintFor(*region), this);
      else
        QToolTip::hideText();
    }
  }
  QWidget::mouseMoveEvent(event);
}

void TWheelWidget::mousePressEvent(QMouseEvent* event) {
  // In free-hand mode a left press only starts a new stroke. It neither records a drag origin nor
  // emits pressed.
  if (event->button() == Qt::LeftButton) {
    if (freehand_) {
      strokes_.emplace_back();
      strokes_.back() << event->position();
      update();
      QWidget::mousePressEvent(event);
      return;
    }
    // Other buttons set no drag origin and only emit pressed.
    dragFromY_ = event->position().y();
  }
  emit pressed(regionAt(event->position().toPoint()), event->button(), event->modifiers());
  QWidget::mousePressEvent(event);
}

void TWheelWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Ends the drag. Free-hand strokes stay until a rebuild or until the tool is turned off.
  if (event->button() == Qt::LeftButton) dragFromY_.reset();
  QWidget::mouseReleaseEvent(event);
}

void TWheelWidget::leaveEvent(QEvent* event) {
  // The cursor is reset and the nullptr signal sent only when something was hovered, so repeated
  // leaves stay silent.
  if (hovered_) {
    hovered_.reset();
    setCursor(Qt::ArrowCursor);
    emit regionHovered(nullptr);
  }
  QWidget::leaveEvent(event);
}

void TWheelWidget::contextMenuEvent(QContextMenuEvent* event) {
  // Ctrl + right click is a command of the analysis window, not a menu.
  if (event->modifiers() & Qt::ControlModifier) return;
  QMenu menu(this);
  menu.addAction(QString::fromUtf8(kCopyCaption), this, [this] { copyImage(); });
  // Runs the menu modally until an action is chosen or the menu is dismissed.
  menu.exec(event->globalPos());
}

bool TWheelWidget::copyImage() {
  // Rebuilds first, so the clipboard gets the current picture even before the first paint. The
  // strokes are never part of the bitmap.
  if (dirty_ || bitmap_.isNull()) rebuild();
  return copyWheelImage(bitmap_);
}

}  // namespace morvelt
