#pragma once
// The trend graph of the trend agenda, drawn by hand for its exact geometry: a base line at 85 %
// of the height, one vertical line per day from the day before the visible window to two days
// after it, red on peak days, ticks and "mmmd" labels on the 1st and 15th of each month.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "timeseries/Fenwary.h"

namespace morvelt {

class TFenwaryTrendGraph : public QWidget {
  Q_OBJECT
 public:
  explicit TFenwaryTrendGraph(QWidget* parent = nullptr);

  void setData(const TFenwaryAggregates& a, std::int32_t first, std::int32_t last);
  // "Gráfico Tendencia. %s a %s." with the window ends as "mmm-d-yyyy".
  QString caption() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<TTendenciaFecha> days_;
  double maximum_ = 0;
  std::int32_t first_ = 0;
  std::int32_t last_ = -1;
};

}  // namespace morvelt
