#pragma once
// The one owner of the Swiss Ephemeris. The library keeps its state (data path, sidereal mode,
// open files) per thread; everything that state touches goes through this class and nothing else
// in the program includes the library's header. The program keeps one for the interface thread;
// a worker thread creates its own (and its own calculator) and uses it on that thread only.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace morvelt {

// The data files of swe-basic-data (sepl_18, semo_18, seas_18); the asteroids need them.
inline constexpr std::string_view kDefaultEphePath = "/usr/share/libswe/ephe";

// Library body numbers and flags the program uses, so callers need not see the library header.
inline constexpr int kBodyEclipticNutation = -1;  // true obliquity, mean obliquity, nutation
inline constexpr int kBodyVesta = 20;             // last body of the chart's items
inline constexpr int kFlagSpeed = 256;            // positions with speeds, nothing else
// Sidereal modes of the library (0 Fagan/Bradley ... ); kSiderealUser takes t0 and its ayanamsa.
inline constexpr int kSiderealFaganBradley = 0;
inline constexpr int kSiderealUser = 255;

// Eclipse type bits of the library (the same values it returns).
inline constexpr int kEclipseCentral = 1;
inline constexpr int kEclipseNonCentral = 2;
inline constexpr int kEclipseTotal = 4;
inline constexpr int kEclipseAnnular = 8;
inline constexpr int kEclipsePartial = 16;
inline constexpr int kEclipseHybrid = 32;  // annular-total
inline constexpr int kEclipsePenumbral = 64;

// What the library tells about one eclipse: its type bits, the moments (tret[0] greatest
// eclipse, Julian day UT), the attributes (magnitudes, obscuration) and, for a solar eclipse,
// the place where it is greatest (geopos[0] longitude east, geopos[1] latitude).
struct TEclipseFacts {
  int type = 0;
  std::array<double, 10> tret{};
  std::array<double, 20> attr{};
  std::array<double, 10> geopos{};
};

// Cusps and angles of one house calculation.
struct THouseCusps {
  std::array<double, 13> cusps{};  // cusps[1..12]; cusps[0] unused, as in the library
  std::array<double, 10> ascmc{};  // [0] Ascendant, [1] MC, [2] ARMC, [3] Vertex, ...
  char letterRequested = 0;
  char letterUsed = 0;  // the letter really computed (Porphyry after a fallback)
  bool fellBack() const { return letterUsed != letterRequested; }
};

class TEphemeris {
 public:
  explicit TEphemeris(std::string dataPath = std::string(kDefaultEphePath));
  ~TEphemeris();
  TEphemeris(const TEphemeris&) = delete;
  TEphemeris& operator=(const TEphemeris&) = delete;

  // Directories searched for the data files, separated by ':'. Takes effect at once.
  void setDataPath(std::string dataPath);
  const std::string& dataPath() const { return path_; }
  // Releases the library's files and memory; the next call opens it again with the same path.
  void close();

  // Julian day of a Gregorian calendar date, hours as a fraction of the day.
  double julianDay(int year, int month, int day, double hours);
  // Delta T (TT - UT) in days for a Julian day in UT.
  double deltaT(double jdUt);
  // Apparent sidereal time at Greenwich in hours.
  double siderealTime(double jdUt);
  // Position of a body at a Julian day in ephemeris time: longitude, latitude, distance and
  // their speeds per day. False when the library refused; lastError() tells why. A silent switch
  // to the built-in analytical ephemeris (missing data file) succeeds and leaves lastWarning().
  bool calc(double jdEt, int body, int flags, std::array<double, 6>& xx);
  // True obliquity of the ecliptic (degrees) at a Julian day in ephemeris time.
  bool trueObliquity(double jdEt, double& obliquity);
  // House cusps from ARMC, latitude and obliquity for a library house letter. Inside the polar
  // circles the library cannot do Placidus or Koch and returns Porphyry instead: that counts as
  // success with letterUsed = 'O'. False only when no usable cusps came back.
  bool housesArmc(double armc, double geoLat, double obliquity, char letter, THouseCusps& out);
  // Position (1.0 up to 13.0, or up to 37.0 for letter 'G', the Gauquelin sectors) of an ecliptic
  // point in the houses of a letter, from ARMC, latitude and obliquity. No value when refused.
  std::optional<double> housePosition(double armc, double geoLat, double obliquity, char letter,
                                      double lon, double lat);
  // Gauquelin sector position (1.0 up to 37.0) of a body at a Julian day in UT for a place (east
  // longitude, latitude, height in metres), from its ecliptic position with its latitude (the
  // library's method 0). No value when refused.
  std::optional<double> gauquelinSector(double jdUt, int body, double geoLonEast, double geoLat,
                                        double height);
  // Ayanamsa (degrees) at a Julian day in UT for a sidereal mode of the library. t0 (Julian day,
  // ephemeris time) and ayanT0 only matter for kSiderealUser.
  double ayanamsaUt(double jdUt, int siderealMode, double t0 = 0.0, double ayanT0 = 0.0);

  // The next global solar (lunar) eclipse after a Julian day in UT, of any kind; fills type and
  // tret. False when the library refused.
  bool nextSolarEclipse(double jdUt, TEclipseFacts& out);
  bool nextLunarEclipse(double jdUt, TEclipseFacts& out);
  // The place of greatest solar eclipse at a moment and the attributes seen there; fills
  // geopos and attr (attr[8] the magnitude as eclipse lists give it).
  bool solarEclipseWhere(double jdUt, TEclipseFacts& out);
  // The attributes of a lunar eclipse at a moment (attr[0] umbral, attr[1] penumbral magnitude).
  bool lunarEclipseHow(double jdUt, TEclipseFacts& out);

  // Message of the last refused call, and of the last call that succeeded with a remark.
  std::string_view lastError() const { return error_.data(); }
  std::string_view lastWarning() const { return warning_.data(); }
  // The first time the library fell back to its analytical ephemeris because a data file is
  // missing from the path: what to tell the user. Empty afterwards: it is said once per path.
  std::string takeMissingFilesNotice();

 private:
  void ensureOpen();
  void keep(std::array<char, 256>& slot, const char* text);

  std::string path_;
  bool open_ = false;
  bool fellBack_ = false;      // a data file was missing since the path was set
  bool fallbackTold_ = false;  // and the user was told
  std::array<char, 256> error_{};
  std::array<char, 256> warning_{};
  std::array<char, 256> scratch_{};
};

}  // namespace morvelt
