#pragma once
// Overlays of the wheel that start from one chosen longitude, the manual point: the polygon of a
// harmonic, aspect rays, named aspect figures, antiscia and the two solstitial/equinoctial axes.
// Everything here is worked out as lines and circles on screen angles; the painter only draws it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AspectSet.h"

namespace morvelt {

// Normalised into [0, 360).
double normDeg(double angle);

// The antiscion of a point (its mirror over the Cancer-Capricorn axis) and the contra-antiscion.
double antiscion(double point);
double contraAntiscion(double point);

// Radius in pixels of the orb circle around a point: the chord of the orb at 92 % of the wheel
// radius, truncated.
int orbChordRadius(double orbDegrees, int wheelRadius);

// The aspect figures of the "Figuras" list.
struct TFigure {
  std::string_view name;
  std::string_view steps;  // comma-separated angular steps in degrees; 0 is skipped
};
inline constexpr int kFigureCount = 27;
const std::array<TFigure, kFigureCount>& figures();
// The non-zero steps of a comma-separated text.
std::vector<double> figureSteps(std::string_view text);

// What the overlay shows (the "Armónicos y Figuras" window and the settings of the view).
struct THarmonicsOptions {
  double point = 0.0;              // manual point P
  bool windowShown = false;        // polygon, rays and figures only while the window shows
  int antiscionMode = 0;           // 0 the point alone ("P"), 1 "Ant.", 2 "C.Ant."
  int n = 4;                       // NoArmon
  int percent = 86;                // PorArmon
  bool lines = true;               // ViewArmonLine
  int lineWidth = 2;               // ArmonLineWidth
  std::uint32_t colour = 8421376;  // ColorArmon
  bool dot = true;                 // ViewArmonPto
  int dotRadius = 5;               // ArmonPtoWidth
  bool orb = true;                 // ViewArmonOrbe
  int orbDegrees = 5;              // ArmonOrbe
  bool aspects = false;            // ViewArmonAsp
  std::array<bool, kAspectKindCount> kinds{};  // enabled aspect kinds
  std::array<std::uint32_t, kAspectKindCount> kindColours{};
  std::array<int, kAspectKindCount> kindWidths{};  // of the Rx1 set
  std::vector<int> figures;                        // chosen figures, indices into figures()
  int figureWidth = 5;                             // FigurasLineWidth
  std::uint32_t figureColour = 8388736;            // ColorFiguras
  bool axisAriesLibra = false;
  bool axisCancerCapricorn = false;
  int antiscionWidth = 2;
};

// One straight line between two points at a percentage of the wheel radius.
struct TOverlayLine {
  double angle1 = 0.0;  // screen angles
  double angle2 = 0.0;
  int percent = 86;
  std::uint32_t colour = 0;
  int width = 1;
};

// A circle around a point of the overlay: a filled dot (radius in pixels) or an orb circle
// (radius from the orb).
struct TOverlayCircle {
  double angle = 0.0;
  int percent = 86;
  int radiusPixels = 0;  // dots; 0 for orb circles
  bool filled = false;
  std::uint32_t colour = 0;
};

struct THarmonicsPlan {
  std::vector<TOverlayLine> lines;
  std::vector<TOverlayCircle> circles;
  bool orbCircles = false;  // draw the unfilled circles at the orb's chord radius
  int orbDegrees = 0;
};

inline constexpr std::uint32_t kOverlayRed = 255;
inline constexpr std::uint32_t kOverlayMaroon = 128;
inline constexpr std::uint32_t kOverlayFuchsia = 16711935;

// The lines and circles of the overlay for a horizon rotation rho, in drawing order: polygon,
// aspect rays, figures, then the axes and the antiscion.
THarmonicsPlan planHarmonics(const THarmonicsOptions& o, double rho);

// "360/n" as the harmonic label shows it ("%f").
std::string harmonicStepText(int n);

}  // namespace morvelt
