#pragma once
// The wheel on screen: an off-screen bitmap of the widget's size, rebuilt on every refresh and
// copied to the screen in one step; hints over glyphs, houses, signs and aspects; F10 copies the
// bitmap to the clipboard.

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QWidget>
#include <optional>
#include <vector>

#include "drawing/InfoRectDraw.h"
#include "drawing/Wheel.h"
#include "drawing/WheelInput.h"

namespace morvelt {

class TWheelWidget : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kCopyCaption = "Copiar imagen en  memoria F10";

  explicit TWheelWidget(QWidget* parent = nullptr);

  // What to draw. The charts and lists it points to must outlive the widget or the next
  // setInput; refresh() redraws after they change.
  void setInput(const TWheelInput& in);
  const TWheelInput& input() const { return input_; }
  TWheelInput& input() { return input_; }

  // Rebuilds the bitmap from the input and repaints.
  void refresh();

  const QImage& bitmap() const { return bitmap_; }
  const TWheelResult& result() const { return result_; }
  int aspectCount() const { return result_.aspectCount; }

  // Which hover kinds give hints ("Signo", "Item", "Casa", "Aspecto").
  void setHoverKinds(const THoverKinds& kinds) { hoverKinds_ = kinds; }
  const TInfoRectDraw* regionAt(QPoint p) const;
  // The hint shown over a region: what lies there, in the program's words.
  QString hintFor(const TInfoRectDraw& region) const;

  // Puts the current bitmap on the clipboard.
  bool copyImage();

  // A window that shows hints of its own (the analysis window) turns the widget's off.
  void setOwnHints(bool on) { ownHints_ = on; }

  // Free-hand tool: while it is on, moves with the left button held draw on the screen over the
  // bitmap. The strokes are no part of the picture and go with the next rebuild.
  void setFreehand(bool on, const QColor& colour, int width);
  bool freehand() const { return freehand_; }
  const std::vector<QPolygonF>& strokes() const { return strokes_; }

  // Pixels of vertical drag that make one step of the chart time.
  static constexpr int kDragStepPixels = 8;

 signals:
  // After each new bitmap, with the number of aspects that passed the filters.
  void painted(int aspectCount);
  // The region under the mouse changed (nullptr: none).
  void regionHovered(const morvelt::TInfoRectDraw* region);
  // A mouse button went down on the wheel (region: what lies there, nullptr for none).
  void pressed(const morvelt::TInfoRectDraw* region, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers);
  // A drag with the left button (free-hand tool off) went this many steps down (positive) or up
  // (negative), one per kDragStepPixels.
  void dragged(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void rebuild();
  // The free-hand stroke or the drag steps of a move with the left button held; true when the
  // move was one of them.
  bool leftButtonMove(QPointF at);

  TWheelInput input_;
  QImage bitmap_;
  TWheelResult result_;
  THoverKinds hoverKinds_;
  // What the mouse is over, kept by value: every repaint rebuilds the region list, so a pointer
  // into it would dangle or, worse, equal a new region and hide that the mouse moved on.
  std::optional<TInfoRectDraw> hovered_;
  bool dirty_ = true;
  bool ownHints_ = true;
  bool freehand_ = false;
  QColor penColour_ = Qt::magenta;
  int penWidth_ = 5;
  std::vector<QPolygonF> strokes_;
  std::optional<double> dragFromY_;  // where the pending drag steps are counted from
};

}  // namespace morvelt
