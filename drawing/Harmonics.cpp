/*
 * Works out overlay geometry from the manual point: degree helpers, the figure table with its
 * comma-separated steps, and planHarmonics, which turns the options and a horizon rotation rho
 * into lines and circles. Every stored angle passes through normDeg, and figure text is expanded
 * by figureSteps. Lines and circles are appended in drawing order, so later entries are painted
 * over earlier ones; polygon, rays and figures appear only while the window shows, the axes and
 * the antiscion whether it shows or not.
 */
#include "drawing/Harmonics.h"

#include <cmath>
#include <cstdio>

namespace morvelt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Each row is walked from the point, one chord per step; Gran Trígono's 120,120,120 returns to its
// start after three chords, and the zero steps are dropped.
const std::array<TFigure, kFigureCount> kFigures{{
    {"T Cuadrada", "90,180,90,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Cruz Cósmica", "90,90,90,90,180,90,180,0,0,0,0,0,0,0,0,0,0,0"},
    {"Gran Sextil", "60,240,60,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Gran Trígono", "120,120,120,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Cometa Cósmica", "60,240,60,180,120,120,120,0,0,0,0,0,0,0,0,0,0,0"},
    {"Rectángulo Místico", "60,120,60,120,180,60,180,0,0,0,0,0,0,0,0,0,0,0"},
    {"Yod, dedo de Dios", "150,60,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Sello de Salomón", "60,60,60,60,60,60,120,120,120,180,120,120,60,180,300,180,120,0"},
    {"Quinc. Cósmico I", "120,90,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Quinc. Cósmico II", "90,120,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Escuadra I", "60,180,120,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Escuadra II", "60,120,180,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Escuadra III", "120,180,60,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Escuadra IV", "120,60,180,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Escuadra V", "180,120,60,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Escuadra VI", "180,60,120,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Aguijón I", "30,150,180,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Aguijón II", "30,180,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Aguijón III", "150,30,180,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Aguijón IV", "150,180,30,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Aguijón V", "180,150,30,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Aguijón VI", "180,30,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Potenciada", "360,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Armónica", "0,120,120,120,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Tensa", "0,90,90,90,90,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {"Adaptable", "0,150,60,150,30,300,30,0,0,0,0,0,0,0,0,0,0,0"},
    {"Complementaria", "0,180,180,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
}};

// The angle of each aspect kind, as the rays use it.
constexpr double kKindAngles[kAspectKindCount] = {
    0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 36, 33, 40, 360.0 / 7.0, 72, 144};

}  // namespace

double normDeg(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  // A tiny negative angle such as -1e-20 becomes exactly 360.0 after the addition, so it is mapped
  // to 0 to keep the range half-open.
  return a >= 360.0 ? 0.0 : a;
}

// Point 30 gives 150; its contra-antiscion is 330.
double antiscion(double point) { return normDeg(180.0 - point); }
double contraAntiscion(double point) { return normDeg(antiscion(point) + 180.0); }

int orbChordRadius(double orbDegrees, int wheelRadius) {
  const double u = 0.92 * wheelRadius;
  // Chord length u * sqrt(2(1 - cos θ)): orb 5 and wheel radius 200 give u = 184 and 16.05,
  // truncated to 16.
  return static_cast<int>(std::sqrt(2.0 * (1.0 - std::cos(orbDegrees * kPi / 180.0)) * u * u));
}

const std::array<TFigure, kFigureCount>& figures() { return kFigures; }

std::vector<double> figureSteps(std::string_view text) {
  std::vector<double> steps;
  std::size_t start = 0;
  // Runs one part past the last comma, so a trailing empty part is seen and skipped; "60,,0,x,120"
  // yields 60 and 120, since atof gives 0 for x.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string part(text.substr(start, end - start));
    if (!part.empty()) {
      const double v = std::atof(part.c_str());
      if (v != 0.0) steps.push_back(v);
    }
    start = end + 1;
  }
  return steps;
}

std::string harmonicStepText(int n) {
  char buf[64];
  // n = 7 gives "51.428571"; n of 0 or less gives "0.000000".
  std::snprintf(buf, sizeof buf, "%f", n > 0 ? 360.0 / n : 0.0);
  return buf;
}

THarmonicsPlan planHarmonics(const THarmonicsOptions& o, double rho) {
  THarmonicsPlan plan;
  plan.orbCircles = o.orb;
  plan.orbDegrees = o.orbDegrees;
  const int pc = o.percent;
  auto line = [&](double a1, double a2, std::uint32_t colour, int width) {
    plan.lines.push_back({normDeg(a1), normDeg(a2), pc, colour, width});
  };
  // Orb circles are stored with radius 0 and unfilled; their size comes from orbDegrees through
  // orbCircles.
  auto orbAt = [&](double a, std::uint32_t colour) {
    if (o.orb) plan.circles.push_back({normDeg(a), pc, 0, false, colour});
  };
  const bool showAnt = o.antiscionMode != 0;
  const double ant = o.antiscionMode == 2 ? contraAntiscion(o.point) : antiscion(o.point);
  if (o.windowShown && o.n > 0) {
    // Vertices are 360/n apart from rho + point: n = 4, rho 0, point 10 gives 10, 100, 190, 280,
    // the last edge ending at 370, normalised to 10.
    double s = normDeg(rho + o.point);
    for (int i = 0; i < o.n; ++i) {
      const double a = s;
      s += 360.0 / o.n;
      if (o.lines) {
        line(a, s, o.colour, o.lineWidth);
        orbAt(s, o.colour);
      }
      // With lines off, this orb call is the only one the polygon makes, at its first vertex.
      if (i == 0 && o.dot) {
        plan.circles.push_back({normDeg(a), pc, o.dotRadius, true, kOverlayRed});
        orbAt(a, o.colour);
      }
    }
  }
  if (o.windowShown && o.aspects) {
    const double s = normDeg(rho + (showAnt ? ant : o.point));
    for (int k = 0; k < kAspectKindCount; ++k) {
      if (!o.kinds[k]) continue;
      const double a = kKindAngles[k];
      const int width = o.kindWidths[k] > 0 ? o.kindWidths[k] : 1;
      line(s, s + a, o.kindColours[k], width);
      orbAt(s + a, o.kindColours[k]);
      // Kinds 0 and 12 are 0° and 180°, where the mirrored ray would fall on the first, so they
      // get one ray.
      if (k != 0 && k != 12) {
        line(s, s - a, o.kindColours[k], width);
        orbAt(s - a, o.kindColours[k]);
      }
    }
  }
  if (o.windowShown) {
    for (int f : o.figures) {
      if (f < 0 || f >= kFigureCount) continue;
      // Every figure starts afresh at the point and leaves an orb circle at each vertex it
      // reaches.
      double c = normDeg(rho + o.point);
      for (double d : figureSteps(kFigures[f].steps)) {
        line(c, c + d, o.figureColour, o.figureWidth);
        c = normDeg(c + d);
        orbAt(c, o.figureColour);
      }
    }
  }
  // Axes and the antiscion go last, over everything else.
  if (o.axisAriesLibra) line(rho, rho + 180.0, kOverlayRed, 1);
  if (o.axisCancerCapricorn) line(rho + 90.0, rho + 270.0, kOverlayRed, 1);
  if (showAnt) {
    // A line from the point to its antiscion, then a dot there: point 30 in mode 1 joins rho + 30
    // to rho + 150.
    line(rho + o.point, rho + ant, kOverlayMaroon, o.antiscionWidth);
    plan.circles.push_back({normDeg(rho + ant), pc, o.dotRadius, true, kOverlayFuchsia});
    orbAt(rho + ant, o.colour);
  }
  return plan;
}

}  // namespace morvelt
