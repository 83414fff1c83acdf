// Builds the shipped ephemeris data file: every new and full moon and every ingress of the Sun
// into a sign from the first year to the last (inclusive), computed with the Swiss Ephemeris by
// root finding, so each moment is exact to the second.
//
// morvelt-zke-gen --out FILE.zke [--from 1900] [--to 2050] [--ephe DIR]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "moon/EphemerisFile.h"
#include "moon/LunationFinder.h"

int main(int argc, char** argv) {
  using namespace morvelt;
  std::string out;
  std::string ephe(kDefaultEphePath);
  int from = 1900;
  int to = 2050;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--out"))
      out = argv[i + 1];
    else if (!std::strcmp(argv[i], "--from"))
      from = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--to"))
      to = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--ephe"))
      ephe = argv[i + 1];
  }
  if (out.empty() || to < from) {
    std::fprintf(stderr, "usage: morvelt-zke-gen --out FILE.zke [--from YEAR] [--to YEAR]\n");
    return 2;
  }
  TEphemeris eph(ephe);
  TLunationFinder finder(eph);
  const double a = encodeDate(from, 1, 1);
  const double b = encodeDate(to + 1, 1, 1);
  std::vector<TEfem> rows = finder.lunations(a, b);
  const std::vector<TEfem> sun = finder.sunIngresses(a, b);
  rows.insert(rows.end(), sun.begin(), sun.end());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TEfem& x, const TEfem& y) { return x.fecha < y.fecha; });
  if (!finder.ok()) {
    std::fprintf(stderr, "morvelt-zke-gen: the ephemeris refused a position: %s\n",
                 std::string(eph.lastError()).c_str());
    return 1;
  }
  std::string error;
  if (!writeEphemerisFile(out, rows, &error)) {
    std::fprintf(stderr, "morvelt-zke-gen: %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("%zu events, %lld position calls\n", rows.size(),
              static_cast<long long>(finder.calls()));
  return 0;
}
