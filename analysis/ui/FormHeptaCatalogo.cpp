/*
 * Paints the catalogue of heptagram cycles and marks the entry that the chosen chart's sequence
 * forms. Nothing is cached: each paint reads the view state and the chart through the held
 * references, picks the cosmic or the evolutionary sequence, identifies it, and passes that
 * number, the view's chain and a matching title to the catalogue painter.
 */
#include "analysis/ui/FormHeptaCatalogo.h"

#include <QPainter>

#include "analysis/Kestrane.h"
#include "core/AppState.h"

namespace morvelt {

TFormHeptaCatalogo::TFormHeptaCatalogo(const TAppState& app, const TKestraneState& state,
                                       QWidget* parent)
    : QWidget(parent), app_(app), state_(state) {
  setObjectName(QStringLiteral("FormHeptaCatalogo"));
  setMinimumSize(540, 400);
}

int TFormHeptaCatalogo::chosen() const {
  const THeptagramView& v = state_.heptagram;
  // The superposed view names which sequence it shows; otherwise the cosmic one leads.
  const bool cosmic = v.superposed ? v.superposedCosmic : v.cosmic || !v.evolutionary;
  const TDataRegistro& chart = cosmic ? app_.rx1 : app_.rx2;
  // An empty chart yields 0 before any sequence is built.
  if (chart.isEmpty()) return 0;
  const auto id =
      identifyHeptagram(heptagramSequence(chart.astro(), cosmic ? v.cosmicOptions : v.evoOptions));
  // A sequence that no catalogue entry matches also yields 0.
  return id ? id->number : 0;
}

QString TFormHeptaCatalogo::title() const {
  const THeptagramView& v = state_.heptagram;
  const bool cosmic = v.superposed ? v.superposedCosmic : v.cosmic || !v.evolutionary;
  return QStringLiteral("Heptagramas ") +
         (cosmic ? QStringLiteral("Cósmicos") : QStringLiteral("Evolutivos"));
}

void TFormHeptaCatalogo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintHeptagramCatalogue(p, rect(), chosen(), state_.heptagram.chain, title());
}

}  // namespace morvelt
