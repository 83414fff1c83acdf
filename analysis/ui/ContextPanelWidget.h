#pragma once
// The drawn part of "Información contextual detallada": the panel is painted on its own bitmap,
// as tall as its lines need.

#include <QImage>
#include <QWidget>
#include <vector>

#include "analysis/ContextPanel.h"

namespace morvelt {

class TContextPanelWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TContextPanelWidget(QWidget* parent = nullptr);

  void setLines(std::vector<TContextLine> lines, bool background);
  const std::vector<TContextLine>& lines() const { return lines_; }
  // Height of the drawn lines at the current width.
  int drawnHeight() const { return drawnHeight_; }
  QSize sizeHint() const override { return {300, drawnHeight_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();

  std::vector<TContextLine> lines_;
  bool background_ = false;
  QImage bitmap_;
  int drawnHeight_ = 40;
};

}  // namespace morvelt
