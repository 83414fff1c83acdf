#pragma once
// "Valores Plantillas. Orbes y pesos ponderados.": width, orb and weight of every aspect kind in
// the three aspect sets.

#include <QWidget>

class QTableWidget;

namespace morvelt {

struct TAppState;

class TFormValoresPlantillas : public QWidget {
  Q_OBJECT
 public:
  explicit TFormValoresPlantillas(TAppState& app, QWidget* parent = nullptr);
  void refresh();
  QTableWidget* table() const { return table_; }

 private:
  TAppState& app_;
  QTableWidget* table_ = nullptr;
};

}  // namespace morvelt
