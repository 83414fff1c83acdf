#include "core/Ephemeris.h"

#include <swephexp.h>

#include <array>
#include <cmath>
#include <cstring>

namespace morvelt {
namespace {

// The library keeps its state (data path, open files, sidereal mode) per thread: the path set
// last on this thread, so an instance used on a new thread (a worker with its own calculator)
// sets it there before its first call, and instances sharing a path share the open files.
// Kept in a plain array: a thread's objects with a destructor are destroyed before the statics
// of the program, and a calculator held by a static (a benchmark's fixture) still closes
// its ephemeris after that.
class TThreadPath {
 public:
  bool is(const std::string& path) const {
    return length_ != kUnknown && path.size() == length_ &&
           std::memcmp(text_.data(), path.data(), length_) == 0;
  }
  void set(const std::string& path) {
    // A path longer than the array is never taken as already set: it is set again each time.
    if (path.size() > text_.size()) {
      length_ = kUnknown;
      return;
    }
    std::memcpy(text_.data(), path.data(), path.size());
    length_ = path.size();
  }
  void clear() { length_ = kUnknown; }

 private:
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::array<char, 4096> text_;
  std::size_t length_ = kUnknown;
};
thread_local TThreadPath tlsPath;

}  // namespace

TEphemeris::TEphemeris(std::string dataPath) : path_(std::move(dataPath)) { ensureOpen(); }

TEphemeris::~TEphemeris() { close(); }

void TEphemeris::setDataPath(std::string dataPath) {
  path_ = std::move(dataPath);
  open_ = false;
  fellBack_ = fallbackTold_ = false;
  ensureOpen();
}

void TEphemeris::close() {
  if (!open_) return;
  swe_close();
  tlsPath.clear();
  open_ = false;
}

void TEphemeris::ensureOpen() {
  if (open_ && tlsPath.is(path_)) return;
  swe_set_ephe_path(path_.c_str());
  tlsPath.set(path_);
  open_ = true;
}

void TEphemeris::keep(std::array<char, 256>& slot, const char* text) {
  std::size_t i = 0;
  for (; i + 1 < slot.size() && text[i] != '\0'; ++i) slot[i] = text[i];
  slot[i] = '\0';
}

double TEphemeris::julianDay(int year, int month, int day, double hours) {
  return swe_julday(year, month, day, hours, SE_GREG_CAL);
}

double TEphemeris::deltaT(double jdUt) {
  ensureOpen();
  return swe_deltat(jdUt);
}

double TEphemeris::siderealTime(double jdUt) {
  ensureOpen();
  return swe_sidtime(jdUt);
}

bool TEphemeris::calc(double jdEt, int body, int flags, std::array<double, 6>& xx) {
  ensureOpen();
  scratch_[0] = '\0';
  const int rc = swe_calc(jdEt, body, flags, xx.data(), scratch_.data());
  if (rc < 0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_calc failed");
    return false;
  }
  if (!std::isfinite(xx[0]) || !std::isfinite(xx[1])) {
    keep(error_, "swe_calc returned no position");
    return false;
  }
  if (scratch_[0]) {
    keep(warning_, scratch_.data());
    // The library's words when a file is missing: "... not found in PATH ...; using Moshier eph."
    if (std::strstr(scratch_.data(), "Moshier") != nullptr) fellBack_ = true;
  }
  return true;
}

std::string TEphemeris::takeMissingFilesNotice() {
  if (!fellBack_ || fallbackTold_) return {};
  fallbackTold_ = true;
  return "Faltan archivos de efemérides en " + path_ +
         ": las posiciones se calculan con la efeméride analítica de la biblioteca (Moshier), "
         "menos precisa, y los asteroides que necesitan archivo quedan sin posición.\r(" +
         std::string(warning_.data()) + ")";
}

bool TEphemeris::trueObliquity(double jdEt, double& obliquity) {
  std::array<double, 6> xx{};
  if (!calc(jdEt, SE_ECL_NUT, 0, xx)) return false;
  obliquity = xx[0];
  return true;
}

bool TEphemeris::housesArmc(double armc, double geoLat, double obliquity, char letter,
                            THouseCusps& out) {
  ensureOpen();
  scratch_[0] = '\0';
  out.letterRequested = letter;
  out.letterUsed = letter;
  const int rc = swe_houses_armc_ex2(armc, geoLat, obliquity, letter, out.cusps.data(),
                                     out.ascmc.data(), nullptr, nullptr, scratch_.data());
  if (rc < 0) {
    // The library's only recoverable refusal: a quadrant system it cannot build inside the
    // polar circles, replaced by Porphyry in the very same call.
    if (std::strstr(scratch_.data(), "Porphyry") != nullptr) {
      out.letterUsed = 'O';
      keep(warning_, scratch_.data());
    } else {
      keep(error_, scratch_[0] ? scratch_.data() : "swe_houses_armc failed");
      return false;
    }
  }
  for (int i = 1; i <= 12; ++i) {
    if (!std::isfinite(out.cusps[i])) {
      keep(error_, "swe_houses_armc returned no cusps");
      return false;
    }
  }
  return true;
}

bool TEphemeris::nextSolarEclipse(double jdUt, TEclipseFacts& out) {
  ensureOpen();
  scratch_[0] = '\0';
  const int rc =
      swe_sol_eclipse_when_glob(jdUt, SEFLG_SWIEPH, 0, out.tret.data(), 0, scratch_.data());
  if (rc <= 0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_sol_eclipse_when_glob failed");
    return false;
  }
  out.type = rc;
  return true;
}

bool TEphemeris::nextLunarEclipse(double jdUt, TEclipseFacts& out) {
  ensureOpen();
  scratch_[0] = '\0';
  const int rc = swe_lun_eclipse_when(jdUt, SEFLG_SWIEPH, 0, out.tret.data(), 0, scratch_.data());
  if (rc <= 0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_lun_eclipse_when failed");
    return false;
  }
  out.type = rc;
  return true;
}

bool TEphemeris::solarEclipseWhere(double jdUt, TEclipseFacts& out) {
  ensureOpen();
  scratch_[0] = '\0';
  const int rc = swe_sol_eclipse_where(jdUt, SEFLG_SWIEPH, out.geopos.data(), out.attr.data(),
                                       scratch_.data());
  if (rc < 0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_sol_eclipse_where failed");
    return false;
  }
  return true;
}

bool TEphemeris::lunarEclipseHow(double jdUt, TEclipseFacts& out) {
  ensureOpen();
  scratch_[0] = '\0';
  // The magnitudes are geocentric; the observer's place only decides visibility.
  std::array<double, 3> observer{};
  const int rc =
      swe_lun_eclipse_how(jdUt, SEFLG_SWIEPH, observer.data(), out.attr.data(), scratch_.data());
  if (rc < 0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_lun_eclipse_how failed");
    return false;
  }
  return true;
}

std::optional<double> TEphemeris::housePosition(double armc, double geoLat, double obliquity,
                                                char letter, double lon, double lat) {
  ensureOpen();
  scratch_[0] = '\0';
  double point[2] = {lon, lat};
  const double pos = swe_house_pos(armc, geoLat, obliquity, letter, point, scratch_.data());
  if (scratch_[0] != '\0' || !std::isfinite(pos) || pos < 1.0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_house_pos failed");
    return std::nullopt;
  }
  return pos;
}

std::optional<double> TEphemeris::gauquelinSector(double jdUt, int body, double geoLonEast,
                                                  double geoLat, double height) {
  ensureOpen();
  scratch_[0] = '\0';
  double geo[3] = {geoLonEast, geoLat, height};
  double sector = 0.0;
  const int rc = swe_gauquelin_sector(jdUt, body, nullptr, SEFLG_SWIEPH, 0, geo, 0.0, 0.0, &sector,
                                      scratch_.data());
  if (rc < 0 || !std::isfinite(sector) || sector < 1.0) {
    keep(error_, scratch_[0] ? scratch_.data() : "swe_gauquelin_sector failed");
    return std::nullopt;
  }
  return sector;
}

double TEphemeris::ayanamsaUt(double jdUt, int siderealMode, double t0, double ayanT0) {
  ensureOpen();
  swe_set_sid_mode(siderealMode, t0, ayanT0);
  return swe_get_ayanamsa_ut(jdUt);
}

}  // namespace morvelt
