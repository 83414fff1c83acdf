#pragma once
// The new and full moons of the ephemeris data file as the modules use them: read once, kept
// newest first, cut to a span of years, phrased for the lists, and searched for lunations that
// fall on a natal point. The file covers its years (1900-2050 as shipped); the years before or
// after it are computed by the same finder that made the file, as far as the ephemeris reaches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "moon/Efem.h"

namespace morvelt {

class TEphemeris;

class TLunationTable {
 public:
  TLunationTable();
  ~TLunationTable();

  // Reads the new and full moons of the file. False (and both lists empty) when the file could
  // not be read; error() says why.
  bool load(const std::string& path);
  bool loaded() const { return loaded_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // Every new or full moon of the file, newest first.
  const std::vector<TEfem>& allNewMoons() const { return newMoons_; }
  const std::vector<TEfem>& allFullMoons() const { return fullMoons_; }
  // Those with 1 January of firstYear <= moment < 1 January of lastYear + 1, newest first: from
  // the file within its years, computed outside them. Nothing before the file is loaded.
  std::vector<TEfem> newMoons(int firstYear, int lastYear) const;
  std::vector<TEfem> fullMoons(int firstYear, int lastYear) const;
  // First and last year the file holds (0 when not loaded).
  int fileFirstYear() const { return fileFirst_; }
  int fileLastYear() const { return fileLast_; }
  // Empty when the ephemeris reaches the whole span; else the message that it does not:
  // "Las efemérides no alcanzan el año %d."
  std::string coverageProblem(int firstYear, int lastYear) const;
  // Where the ephemeris files of the computed years are (the program's ephemeris path).
  void setEphemerisPath(const std::string& path);

 private:
  std::vector<TEfem> within(int group, int firstYear, int lastYear) const;
  TEphemeris& ephemeris() const;

  std::vector<TEfem> newMoons_;
  std::vector<TEfem> fullMoons_;
  int fileFirst_ = 0, fileLast_ = 0;
  std::string ephePath_;
  // Used on the thread that asks, like the rest of the table.
  mutable std::unique_ptr<TEphemeris> eph_;
  std::string path_;
  std::string error_;
  bool loaded_ = false;
};

// The rows of a newest-first list that lie in a span of years.
std::vector<TEfem> efemWithinYears(const std::vector<TEfem>& newestFirst, int firstYear,
                                   int lastYear);

// " %d° %d' Sig. YYYY mmm dd, hh:mm am/pm": the first body's place in its sign and the moment.
std::string efemRowText(const TEfem& e);
// "YYYY mmm dd, hh:mm am/pm".
std::string efemMomentText(double dayNumber);

// Index of the latest entry at or before `now` in a newest-first list, or nothing.
std::optional<std::size_t> latestAtOrBefore(const std::vector<TEfem>& newestFirst, double now);

// "%d novilunios para %d" or "%d novilunios entre %d y %d".
std::string newMoonCountText(std::size_t count, int firstYear, int lastYear);

// Lunations on a natal point: entries of the chosen list (newest first) whose year lies in
// [fromYear, toYear] and whose stored longitude (the Moon's for new moons, the Sun's for full
// moons) is within `orb` of `longitude` by the plain difference: 359.8 and 0.1 are far apart.
enum class TLunationKind { kNovilunio, kPlenilunio };
std::vector<TEfem> lunationsOnPoint(const TLunationTable& table, TLunationKind kind,
                                    double longitude, double orb, int fromYear, int toYear);

// Index of the lunation that began at or before `moment` and the one after it, in a
// newest-first list: the current cycle. Nothing when the list does not cover the moment.
struct TLunationCycle {
  TEfem start;                    // new moon at or before the moment
  TEfem end;                      // the next new moon
  std::optional<TEfem> fullMoon;  // the full moon between them
};
std::optional<TLunationCycle> cycleAt(const TLunationTable& table, double moment);

}  // namespace morvelt
