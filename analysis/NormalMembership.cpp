/*
 * Computes how strongly a longitude belongs to its own sign and to the neighbouring sign on its
 * side, using a bell curve centred mid-sign, and turns the two percentages into text.
 * normalMembership fills a TNormalMembership, which membershipText formats through membershipPart,
 * one half for each sign.
 */
#include "analysis/NormalMembership.h"

#include <cmath>

#include "core/NumberText.h"
#include "core/Signs.h"

namespace morvelt {

namespace {
double curve(double distance, double desviacion) {
  const double z = distance / desviacion;
  return 100.0 * std::exp(-z * z / 2.0);
}
}  // namespace

TNormalMembership normalMembership(double longitude, double desviacion) {
  // A zero or negative deviation would divide by zero or give a meaningless curve, so it falls
  // back to 1.
  if (desviacion <= 0) desviacion = 1;
  // fmod keeps the sign of its argument, so -10 gives -10 here, and the next line brings it to
  // 350.
  double lon = std::fmod(longitude, 360.0);
  if (lon < 0) lon += 360.0;
  TNormalMembership m;
  m.sign = signOf(lon);
  const double centre = 30.0 * m.sign + 15.0;
  m.own = curve(lon - centre, desviacion);
  // Example with deviation 10 and longitude 40 in sign 1: the centre is 45 and z is -0.5, so own
  // is about 88.25%. The neighbour is sign 0 with centre 15 and z 2.5, giving about 4.39%.
  if (lon < centre) {
    m.mark = "+";
    // Adding 11 steps back one sign with wrap, so sign 0 gets 11. The distance below stays
    // unwrapped, so for sign 0 that centre is -15.
    m.neighbour = (m.sign + 11) % 12;
    m.neighbourValue = curve(lon - (centre - 30.0), desviacion);
    m.neighbourMark = "-";
  } else if (lon > centre) {
    m.mark = "-";
    m.neighbour = (m.sign + 1) % 12;
    m.neighbourValue = curve(lon - (centre + 30.0), desviacion);
    m.neighbourMark = "+";
  } else {
    m.neighbour = m.sign;
    m.neighbourValue = m.own;
  }
  return m;
}

std::string membershipPart(double percent, int sign, const char* mark, char decimalMark) {
  return formatFixed(percent, 2, decimalMark) + "% " + std::string(signAbbr(sign)) + mark;
}

std::string membershipText(const TNormalMembership& m, char decimalMark) {
  return membershipPart(m.own, m.sign, m.mark, decimalMark) + " : " +
         membershipPart(m.neighbourValue, m.neighbour, m.neighbourMark, decimalMark);
}

}  // namespace morvelt
