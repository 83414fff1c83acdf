/*
 * Finds aspects between the items and cusps of one chart, or of two charts, and scores each one.
 * computeAll runs computeAspects once per combination, each with its own set. computeAspects
 * builds a TMatcher, which holds one orb window per kind plus a per-degree table of candidate
 * kinds, and takes two TPoints snapshots of the longitudes. It then tests item pairs first and
 * item-cusp pairs after. Each test picks candidate kinds from the raw distance, confirms the
 * window, scores strength from the normalised separation, filters the result and appends a record
 * with its key.
 */
#include "core/Aspects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/Angles.h"

namespace morvelt {

namespace {

// One bucket per whole degree of raw distance 0..360: the kinds whose orb window touches it.
// A pair then tests only its few candidate kinds instead of all 19.
constexpr int kBucketCount = 361;

// The raw distance |lon1 - lon2| is not folded, so each kind needs two windows. A trine with orb 5
// matches 115..125 and 235..245.
struct TKindWindow {
  double lo1, hi1, lo2, hi2;  // a - o .. a + o and (360 - a) - o .. (360 - a) + o
  double angle;
  double orb;
  std::int32_t weight;
};

class TMatcher {
 public:
  // The fixed orb and weight replace every kind's own values whenever TipoOrbe is not 1.
  TMatcher(const TAspectSet& set, const TAspectOptions& options) {
    buckets_.fill(0);
    const auto& info = infoAspectos();
    const bool perKind = options.TipoOrbe == 1;
    for (int k = 0; k < kAspectKindCount; ++k) {
      TKindWindow& w = windows_[static_cast<std::size_t>(k)];
      w.angle = info[static_cast<std::size_t>(k)].angle;
      w.orb = perKind ? set[static_cast<std::size_t>(k)].orb : options.OrbeFijo;
      w.weight = perKind ? set[static_cast<std::size_t>(k)].peso : options.PesoFijo;
      w.lo1 = w.angle - w.orb;
      w.hi1 = w.angle + w.orb;
      w.lo2 = (360.0 - w.angle) - w.orb;
      w.hi2 = (360.0 - w.angle) + w.orb;
      mark(k, w.lo1, w.hi1);
      mark(k, w.lo2, w.hi2);
    }
  }

  std::uint32_t candidates(double d) const {
    // The cast truncates, so 120.7 reads bucket 120, which mark covered because it floors both
    // ends.
    if (d >= 0.0 && d < kBucketCount) return buckets_[static_cast<std::size_t>(d)];
    // Sets all 19 low bits; 1u << 19 fits in 32 bits.
    return (1u << kAspectKindCount) - 1u;  // outside the table (or NaN): test every kind
  }

  const TKindWindow& window(int k) const { return windows_[static_cast<std::size_t>(k)]; }

  static bool hits(const TKindWindow& w, double d) {
    return (w.lo1 <= d && d <= w.hi1) || (w.lo2 <= d && d <= w.hi2);
  }

 private:
  void mark(int k, double lo, double hi) {
    // A negative orb gives lo > hi, so the kind is never a candidate from the table.
    if (!(lo <= hi)) return;
    const double first = std::max(lo, 0.0);
    // Conjunction's windows -o..o and 360-o..360+o are cut to buckets 0 and 360 here.
    const double last = std::min(hi, double(kBucketCount - 1));
    if (first > last) return;
    for (int b = int(std::floor(first)); b <= int(std::floor(last)); ++b)
      buckets_[static_cast<std::size_t>(b)] |= 1u << k;
  }

  std::array<std::uint32_t, kBucketCount> buckets_;
  std::array<TKindWindow, kAspectKindCount> windows_;
};

// Two-character texts of 0..99 and their lengths: keys are written on every found aspect, and
// the numbers in them (combination, pair type, indices, kind) are always this small.
struct TDigits {
  std::array<char, 2> c;
  int len;
};

// Built at compile time, so no formatting happens while searching.
constexpr std::array<TDigits, 100> kDigits = [] {
  std::array<TDigits, 100> t{};
  for (int v = 0; v < 100; ++v)
    t[static_cast<std::size_t>(v)] = v < 10 ? TDigits{{char('0' + v), '\0'}, 1}
                                            : TDigits{{char('0' + v / 10), char('0' + v % 10)}, 2};
  return t;
}();

// Writes both characters and advances by the length, so the next write covers any spare one.
char* putSmall(char* p, int v) {
  // v must be 0..99; writeAspectKey checks this with small() before calling.
  const TDigits& d = kDigits[static_cast<std::size_t>(v)];
  p[0] = d.c[0];
  p[1] = d.c[1];
  // For one digit the second byte is '\0', and the next write lands on it.
  return p + d.len;
}

bool small(int v) { return v >= 0 && v < 100; }

// The longitudes a search reads, raw and normalised once instead of once per aspect.
struct TPoints {
  std::array<double, kItemCount> items;
  std::array<double, kItemCount> itemsNorm;
  std::array<double, kHouseCount> cusps;
  std::array<double, kHouseCount> cuspsNorm;
  std::array<bool, kItemCount> available;

  explicit TPoints(const TDataAstro& chart) {
    for (int i = 0; i < kItemCount; ++i) {
      available[static_cast<std::size_t>(i)] =
          chart.planetas[static_cast<std::size_t>(i)].available;
      items[static_cast<std::size_t>(i)] = chart.planetas[static_cast<std::size_t>(i)].lon;
      itemsNorm[static_cast<std::size_t>(i)] = normAngle(items[static_cast<std::size_t>(i)]);
    }
    for (int h = 0; h < kHouseCount; ++h) {
      cusps[static_cast<std::size_t>(h)] = chart.casas[static_cast<std::size_t>(h)].lon;
      cuspsNorm[static_cast<std::size_t>(h)] = normAngle(cusps[static_cast<std::size_t>(h)]);
    }
  }
};

// Only values above 190 are folded: 200 becomes 160, while 185 stays 185.
double foldSeparation(double s) { return s > 190.0 ? 360.0 - s : s; }

}  // namespace

void writeAspectKey(TDataAspecto& a) {
  // Type 1 tags both sides 'p', type 2 tags the second side 'c', and type 3 tags the first side
  // 'c'. Combination 3, type 2, first 4, second 9, kind 6 gives "3:2:p4:c9:6".
  const char firstTag = a.pairType == kItemCuspOther ? 'c' : 'p';
  const char secondTag = a.pairType == kItemCusp ? 'c' : 'p';
  if (!(small(a.combination) && small(a.pairType) && small(a.first) && small(a.second) &&
        small(a.kind))) {
    // Any value of 100 or more goes through snprintf, which cuts the text to the 24-byte buffer.
    std::snprintf(a.key.data(), a.key.size(), "%d:%d:%c%d:%c%d:%d", a.combination, a.pairType,
                  firstTag, a.first, secondTag, a.second, a.kind);
    return;
  }
  // At most 2+1+2+1+3+1+3+1+2 characters and the NUL: well inside the buffer, with room for the
  // spare character putSmall may write.
  char* p = a.key.data();
  p = putSmall(p, a.combination);
  *p++ = ':';
  p = putSmall(p, a.pairType);
  *p++ = ':';
  *p++ = firstTag;
  p = putSmall(p, a.first);
  *p++ = ':';
  *p++ = secondTag;
  p = putSmall(p, a.second);
  *p++ = ':';
  p = putSmall(p, a.kind);
  *p = '\0';
}

double aspectSeparation(double lon1, double lon2) {
  // Folded only above 190 so a wide opposition keeps its true side (185 stays 185).
  return foldSeparation(std::fabs(normAngle(lon1) - normAngle(lon2)));
}

bool withinOrb(double d, double a, double o) {
  return (a - o <= d && d <= a + o) || ((360.0 - a) - o <= d && d <= (360.0 - a) + o);
}

bool passesFilter(float strength, const TAspectOptions& options) {
  // With at-least and threshold 0, every strength of 0 or more passes. The other mode needs a
  // strictly positive strength, so an aspect exactly at its orb edge is left out.
  if (options.filterAtLeast) return strength >= float(options.filterThreshold);
  return strength > 0.0f && strength <= float(options.filterThreshold);
}

bool isStructuralOpposition(int i, int j) {
  // The swap makes the test independent of order: (kTierra, kSol) matches like (kSol, kTierra).
  if (i > j) std::swap(i, j);
  return (i == kSol && j == kTierra) || (i == kNodo && j == kNodoSur) ||
         (i == kNodoV && j == kNodoSurV) || (i == kLilith && j == kPriapo) ||
         (i == kLilithV && j == kPriapoV);
}

void computeAspects(TAspectList& out, int combination, const TDataAstro& a, const TAspectSet& set,
                    const TDataAstro& b, const TAspectOptions& options) {
  out.clear();
  const TMatcher matcher(set, options);
  // For combinations 1 and 2, j starts at i + 1, so each unordered pair is tested once and no item
  // is paired with itself.
  const bool oneChart = combination <= 2;
  const TPoints pa(a);
  const TPoints pb(b);

  auto test = [&](int pairType, int first, int second, double lon1, double lon2, double norm1,
                  double norm2) {
    // Candidates and windows use the raw difference; strength uses the normalised, folded
    // separation.
    const double d = std::fabs(lon1 - lon2);
    std::uint32_t mask = matcher.candidates(d);
    while (mask != 0) {
      // countr_zero takes the lowest set bit and mask &= mask - 1 clears it, so kinds are tried in
      // rising order. This gives the generation order by kind.
      const int k = std::countr_zero(mask);
      mask &= mask - 1;
      if (pairType == kItemItem && oneChart && k == kOposicion && !options.structuralOppositions &&
          isStructuralOpposition(first, second))
        continue;
      const TKindWindow& w = matcher.window(k);
      if (!TMatcher::hits(w, d)) continue;
      const double separation = foldSeparation(std::fabs(norm1 - norm2));
      const double deviation = std::fabs(w.angle - separation);
      // A trine with orb 5 at separation 122 has deviation 2 and strength 60; with weight 5, pp is
      // 3. A zero orb gives strength 0.
      const double strength = w.orb > 0.0 ? 100.0 - deviation / w.orb * 100.0 : 0.0;
      if (!passesFilter(float(strength), options)) continue;
      TDataAspecto& r = out.emplace_back();
      r.combination = combination;
      r.pairType = pairType;
      r.first = first;
      r.second = second;
      r.kind = k;
      r.weight = w.weight;
      r.separation = float(separation);
      r.deviation = float(deviation);
      r.orb = float(w.orb);
      r.strength = float(strength);
      r.pp = float(w.weight * strength / 100.0);
      writeAspectKey(r);
    }
  };
  // Item i of one chart against cusp h of another.
  auto itemCusp = [&](int pairType, const TPoints& items, const TPoints& cusps) {
    // The availability test sits in the inner loop's condition, so an item without a position
    // skips all twelve cusps. Cusps themselves are never checked.
    for (std::size_t i = 0; i < kItemCount; ++i)
      for (std::size_t h = 0; h < kHouseCount && items.available[i]; ++h)
        test(pairType, int(i), int(h), items.items[i], cusps.cusps[h], items.itemsNorm[i],
             cusps.cuspsNorm[h]);
  };

  // Items without a position form no aspect.
  for (std::size_t i = 0; i < kItemCount; ++i) {
    if (!pa.available[i]) continue;
    for (std::size_t j = oneChart ? i + 1 : 0; j < kItemCount; ++j)
      if (pb.available[j])
        test(kItemItem, int(i), int(j), pa.items[i], pb.items[j], pa.itemsNorm[i], pb.itemsNorm[j]);
  }
  if (oneChart) {
    // Here pa and pb are the same chart, so items meet their own cusps as type 2.
    itemCusp(kItemCusp, pa, pb);
  } else {
    // With two charts, B's items meet A's cusps as type 2, then A's items meet B's cusps as type
    // 3.
    itemCusp(kItemCusp, pb, pa);
    itemCusp(kItemCuspOther, pa, pb);
  }
}

void computeAll(TAspectLists& lists, const TDataAstro& natal, const TDataAstro& dynamic,
                const TAspectSet& natalSet, const TAspectSet& dynamicSet,
                const TAspectSet& crossSet, const TAspectOptions& options) {
  computeAspects(lists.natal, kNatalNatal, natal, natalSet, natal, options);
  computeAspects(lists.dynamic, kDinDin, dynamic, dynamicSet, dynamic, options);
  computeAspects(lists.cross, kNatalDin, natal, crossSet, dynamic, options);
  // Counted once per full run of all three lists.
  ++lists.computeCount;
}

}  // namespace morvelt
