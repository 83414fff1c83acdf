#pragma once
// The moon-cycle diagram: the lunation of the moment as a circle that starts at the new moon at
// the top and runs clockwise through the full moon back to the next new moon. Around it the 64
// hexagram cells of the phase angle, inside it the eight phases, the days, the zodiac anchored
// at the new moon's degree, the items of both charts with their aspects, and in the middle the
// Moon as it looks. Painted into any QPainter: the window, the clipboard image, a printer.

#include <QPainter>
#include <QRectF>
#include <array>
#include <optional>
#include <string>

#include "core/Items.h"
#include "moon/Hexagram.h"

namespace morvelt {

inline constexpr int kMoonAspectCount = 18;

// What the diagram shows. Names follow the option boxes of the window.
struct TMoonCycleOptions {
  bool signos = true, decanato = false, dodeca = false, aspectos = false;
  int orbe = 4;
  bool colectivo = true, personal = true, dias = true, fondo = true, fases = true;
  bool cuspides = true, ejes = true, edad = true, ajusGlifo = true, detCiclo = true;
  bool rx1Gmt = true, rx1Loc = true, rx1LGeo = false, rx2Loc = true, rx2Gmt = true;
  bool rx2LGeo = false, nomRx2 = false, itemGlifo = true, itemPos = true, cuspRom = true;
  int esquema = 0;   // 0 "Morvelt", 1 "Tovrix"
  int sizePen = 5;   // 1..20
  int filterRx = 0;  // cusps and axes of Radix 1 (0) or Radix 2 (1)
  int zoom = 125;    // percent; 125 fills the paint area
  int offsetX = 50;  // centre, percent of the width
  int offsetY = 50;
  std::array<bool, kItemCount> items{};
  std::array<bool, kMoonAspectCount> aspects{};
};

// Kinds switched on at first: 0, 30, 60, 90, 120, 150 and 180 degrees.
std::array<bool, kMoonAspectCount> defaultMoonAspects();
// The ten planets.
std::array<bool, kItemCount> defaultMoonItems();

struct TMoonChart {
  bool present = false;
  std::array<double, kItemCount> lon{};
  std::array<bool, kItemCount> retro{};
  std::array<double, 13> cusps{};  // [1..12]
  std::string name;
  std::string gmtText, localText, placeText;
};

struct TMoonCycleInput {
  // The lunation: the new moon at or before the moment, the full moon and the next new moon, as
  // day numbers (UT), with the new moon's longitude.
  double startDay = 0.0, fullDay = 0.0, endDay = 0.0;
  double startLon = 0.0;
  std::string startText, fullText, endText;
  double momentDay = 0.0;  // the moment of Radix 2, UT
  TMoonChart rx1, rx2;
};

struct TMoonCycleResult {
  TTrigramPair colectivo;
  TTrigramPair personal;
  double colectivoPhase = 0.0;  // Sun - Moon of Radix 2
  double personalPhase = 0.0;   // Moon of Radix 1 - Moon of Radix 2
};

// The two trigram pairs the selector reads; the paint computes them too.
TMoonCycleResult moonCyclePhases(const TMoonCycleInput& in);

TMoonCycleResult paintMoonCycle(QPainter& painter, const QRectF& rect, const TMoonCycleInput& in,
                                const TMoonCycleOptions& options);

// Moon age in days and hours from the start of the lunation: "12 d 04 h".
std::string moonAgeText(double startDay, double momentDay);

}  // namespace morvelt
