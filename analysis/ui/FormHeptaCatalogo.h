#pragma once
// "Heptagramas: Las 54 posibilidades": the catalogue of heptagram cycles, the one the chart forms
// marked.

#include <QWidget>

namespace morvelt {

struct TAppState;
struct TKestraneState;

class TFormHeptaCatalogo : public QWidget {
  Q_OBJECT
 public:
  TFormHeptaCatalogo(const TAppState& app, const TKestraneState& state, QWidget* parent = nullptr);
  // The entry the chosen sequence forms (0: none, or no chart).
  int chosen() const;
  QString title() const;
  QSize sizeHint() const override { return {720, 520}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TAppState& app_;
  const TKestraneState& state_;
};

}  // namespace morvelt
