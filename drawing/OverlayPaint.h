#pragma once
// Painting of the harmonic overlay on the wheel and of the heptagram views (the view mode of
// heptagrams and the catalogue of the 54 cycles).

#include <QPainter>
#include <QRect>
#include <array>
#include <cstdint>

#include "core/DataRegistro.h"
#include "drawing/Harmonics.h"
#include "drawing/Heptagram.h"
#include "drawing/WheelGeometry.h"

namespace morvelt {

// Draws the overlay's lines and circles on a wheel frame.
void paintHarmonics(QPainter& p, const TWheelFrame& frame, const THarmonicsPlan& plan);

// What the heptagram view draws.
struct THeptagramView {
  const TDataRegistro* rx1 = nullptr;  // the cosmic heptagram's chart
  const TDataRegistro* rx2 = nullptr;  // the evolutionary heptagram's chart
  bool cosmic = true;                  // "Heptagrama Cósmico"
  bool evolutionary = true;            // "Heptagrama Evolutivo"
  THeptaOptions cosmicOptions;         // "Polo Cósmico", its swap
  THeptaOptions evoOptions{1, 4, 6, false};
  int chain = kChainDivina;
  bool circle = true;          // "Círculo"
  bool dots = true;            // "Puntos"
  bool poleMark = true;        // "Polo"
  bool identification = true;  // "Identificación Heptagrama"
  bool signs = false;          // "Signo"
  bool houses = false;         // "Cas."
  int glyphSize = 20;
  std::uint32_t colourCos = 8421376;
  std::uint32_t colourEvo = 8388608;
  std::uint32_t colourCircle = 8421504;
  std::uint32_t colourPole = 255;
  std::array<std::uint32_t, 3> chainColours{8421376, 8388608, 128};  // ColorHSDiv, Cin, Cro
  // "Superpuesto": the three chains on one figure, of the cosmic or the evolutionary sequence.
  bool superposed = false;
  bool superposedCosmic = true;  // "Cósmicos" / "Evolutivos"
  std::array<int, 3> chainPercents{100, 60, 30};
  std::array<int, 3> chainWidths{2, 2, 2};
  std::array<int, 3> chainFontSizes{20, 20, 20};
  int circleWidth = 1;
};

// The heptagram view in a rectangle; without a chart it asks for a record like the wheel.
void paintHeptagramView(QPainter& p, const QRect& rect, const THeptagramView& view);

// "Heptagramas: Las 54 posibilidades": every entry of the catalogue as a small figure with its
// number, the chosen one marked (0: none). `title` heads the page.
void paintHeptagramCatalogue(QPainter& p, const QRect& rect, int chosen, int chain,
                             const QString& title);

}  // namespace morvelt
