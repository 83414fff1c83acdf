#pragma once
// What the three diagram tool windows of the analysis window draw, built from the charts of the
// moment: "Diagramas" (counts by sign, element, quality and interest; aspects by kind),
// "Dist. Normal Signos" (the items spread over the signs by the normal curve) and "Afinidad
// astrológica - Interacciones" (the personal items paired by sign relation).

#include <QString>

#include "analysis/DiagramPainter.h"
#include "core/AppState.h"

namespace morvelt {

inline constexpr const char* kDiagramasCaption = "Diagramas";
inline constexpr const char* kDistNormalCaption = "Dist. Normal Signos";
inline constexpr const char* kAfinidadCaption = "Afinidad astrológica - Interacciones";
inline constexpr const char* kNoChart = "No hay carta cargada";

// Pages of "Diagramas" (IdxDiagrama).
enum TDiagramasPage : int { kDiagramCounts = 0, kDiagramAspects = 1 };
inline constexpr int kDiagramPageCount = 2;
// The aspect lists of the histogram.
enum TDiagramAspectList : int { kAspectsRx1 = 0, kAspectsRx2, kAspectsRx1Rx2 };

struct TDiagramasOptions {
  int page = kDiagramCounts;
  int rx = 0;  // chart of the counts: 0 Radix 1, 1 Radix 2
  int aspectList = kAspectsRx1;
  bool unit = true;     // ViewCountUnit
  bool weight = true;   // ViewCountPeso
  bool normal = false;  // ViewCountDist
  double desviacion = 9;
};

TDiagramPage diagramasPage(const TAppState& app, const TDiagramasOptions& o);
TDiagramPage distNormalPage(const TAppState& app, int rx, double desviacion);
TDiagramPage afinidadPage(const TAppState& app);

}  // namespace morvelt
