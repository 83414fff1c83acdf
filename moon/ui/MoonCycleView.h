#pragma once
// The paint area of Nocturel: paints the moon-cycle diagram and lets a drag move it.

#include <QWidget>

#include "moon/paint/MoonCycle.h"

namespace morvelt {

class TMoonCycleView : public QWidget {
  Q_OBJECT
 public:
  explicit TMoonCycleView(QWidget* parent = nullptr);

  void setInput(const TMoonCycleInput& in, bool valid);
  // What the view says instead of the diagram when the input is not valid.
  void setUnavailableText(const QString& text) { unavailable_ = text; }
  const QString& unavailableText() const { return unavailable_; }
  TMoonCycleOptions& options() { return options_; }
  const TMoonCycleResult& lastResult() const { return result_; }
  const TMoonCycleInput& input() const { return input_; }
  bool valid() const { return valid_; }
  // The picture as the screen shows it, for the clipboard.
  QImage picture();

 signals:
  // After every paint: the Colectivo and Personal pairs of the moment.
  void painted(const morvelt::TMoonCycleResult& result);
  // The diagram was dragged to new offsets.
  void offsetsChanged(int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TMoonCycleInput input_;
  TMoonCycleOptions options_;
  TMoonCycleResult result_;
  bool valid_ = false;
  QString unavailable_ = QStringLiteral(
      "Sin datos de lunaciones para este momento.\rRevise el archivo de efemérides.");
  bool dragging_ = false;
  QPoint dragStart_;
  int startX_ = 50, startY_ = 50;
};

}  // namespace morvelt
