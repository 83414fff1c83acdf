#pragma once
// The trend agenda's data and computations: the contacts of the loaded daily contact files, the
// filters of the window, and the aggregates rebuilt after every filter change (day totals, item
// and angle totals, natal aspects, peaks), the day lists and the texts of the information labels.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "timeseries/ContactFileReader.h"
#include "timeseries/ContactRanges.h"

namespace morvelt {

inline constexpr const char* kFenwaryTitle = "Fenwary";
inline constexpr const char* kNoDataText = "-No hay data cargada-";

// The transit angles of the angle list, in its order.
inline constexpr std::array<int, 19> kFenwaryAngles{0,   180, 120, 90, 72, 60, 51, 45, 165, 150,
                                                    144, 135, 105, 75, 40, 36, 33, 30, 15};

// Group buttons: "T" selects all, "N" clears all, the others toggle the entries found in their
// text (an entry is found when it occurs in the group text).
std::string_view natalGroupText(std::string_view button);
std::string_view transitGroupText(std::string_view button);
std::vector<int> angleGroupMembers(std::string_view button);
// Applies a group button to the entries of a list (selection flags parallel to names).
void applyNameGroup(const std::vector<std::string>& names, std::vector<bool>& selected,
                    std::string_view button, bool natal);
void applyAngleGroup(std::vector<bool>& selected, std::string_view button);

// `TTendenciaFecha`.
struct TTendenciaFecha {
  int count = 0;
  std::int32_t day = 0;
  double pp = 0;
  bool peak = false;
};
// `TTendenciaItem`.
struct TTendenciaItem {
  std::string name;
  double total = 0;
};
// `TAspNatal`.
struct TAspNatal {
  int number = 0;
  int angle = 0;
  int count = 0;
  double pp = 0;
  std::string a;
  std::string b;
};

// Every loaded contact, sorted by day, with what the lists of the window are made of.
class TFenwaryData {
 public:
  // Adds a loaded file's contacts (same token table); keeps the day order.
  void add(std::vector<TTendencia> contacts, const std::string& summary);
  void clear();
  bool empty() const { return contacts_.empty(); }

  TTokenTable& tokens() { return tokens_; }
  const TTokenTable& tokens() const { return tokens_; }
  const std::vector<TTendencia>& contacts() const { return contacts_; }
  const std::vector<std::string>& summaries() const { return summaries_; }
  std::int32_t firstDay() const { return first_; }
  std::int32_t lastDay() const { return last_; }
  const std::vector<int>& years() const { return years_; }
  // Transit angles present, ascending.
  const std::vector<int>& angles() const { return angles_; }
  // Nat and Trá tokens present, in order of first appearance.
  const std::vector<std::uint16_t>& natalTokens() const { return natal_; }
  const std::vector<std::uint16_t>& transitTokens() const { return transit_; }
  // Contacts of one Nat/Trá pair, by index into contacts(), in day order.
  const std::vector<std::uint32_t>& pair(std::uint16_t nat, std::uint16_t tra) const;

 private:
  void index();

  TTokenTable tokens_;
  std::vector<TTendencia> contacts_;
  std::vector<std::string> summaries_;
  std::int32_t first_ = 0;
  std::int32_t last_ = 0;
  std::vector<int> years_;
  std::vector<int> angles_;
  std::vector<std::uint16_t> natal_;
  std::vector<std::uint16_t> transit_;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> pairs_;
};

// The filters: selections as flags by token id (none set = all), angles, the visible window.
struct TFenwaryFilter {
  std::vector<bool> natal;    // by token id
  std::vector<bool> transit;  // by token id
  std::vector<bool> angles;   // by angle 0..360
  bool onlyItems = false;     // "SP" down: no cusps
  std::int32_t first = 0;
  std::int32_t last = 0;
};

struct TFenwaryAggregates {
  std::vector<TTendenciaFecha> days;  // ascending, days with passing contacts
  std::vector<TTendenciaItem> natal;  // sorted by total, descending
  std::vector<TTendenciaItem> transit;
  std::vector<TTendenciaItem> angles;
  std::vector<TAspNatal> natalAspects;
  std::vector<TTendenciaFecha> peaks;
  double dayTotal = 0;
  double natalTotal = 0;
  double transitTotal = 0;
  double angleTotal = 0;
  double currentMax = 0;
  std::int32_t currentMaxDay = 0;
  double threshold = 0;
};

// The maximum kept across recomputations until the data is cleared.
struct TOverallMax {
  double value = 0;
  std::int32_t day = 0;
};

// peakValue: "SEValPico" 10..100; viewMedia: "CBViewMedia".
TFenwaryAggregates aggregate(const TFenwaryData& data, const TFenwaryFilter& filter, int peakValue,
                             bool viewMedia, TOverallMax& overall);

// A house cusp token: "C" and digits ("C07"). Testing for any "C" would take Ceres too.
bool isCuspToken(const std::string& token);

// The filters with empty selections standing for "all" (a list with nothing ticked is "all"
// too), ready for contactPasses.
TFenwaryFilter normalisedFilter(TFenwaryFilter filter);
// Whether a contact passes a normalised filter: its day in the window, its natal point, transit
// item and angle selected.
bool contactPasses(const TTendencia& contact, const TFenwaryFilter& filter,
                   const TTokenTable& tokens);

// The day series of one pair under the other filters (for the range search).
std::vector<TDayTotal> pairSeries(const TFenwaryData& data, const TFenwaryFilter& filter,
                                  std::uint16_t nat, std::uint16_t tra);
// The aspect text of a pair's first record of a day: "%d,%d" of Ang and the sign of PosT.
std::string pairAspectText(const TFenwaryData& data, std::uint16_t nat, std::uint16_t tra,
                           std::int32_t day);

// Visible window of a year and a period tag 1..19.
void periodWindow(int year, int tag, std::int32_t& first, std::int32_t& last);
inline constexpr std::array<std::string_view, 19> kPeriodCaptions{
    "Todo", "1T",  "2T",  "3T",  "4T",  "1S",  "2S",  "Ene", "Feb", "Mar",
    "Abr",  "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// "PP. días" list.
enum class TDayOrder : int { kFecha = 0, kContactos = 1, kPeso = 2 };
// The days the list shows, in its order; dayListLines writes one line for each.
std::vector<TTendenciaFecha> listedDays(const TFenwaryAggregates& a, TDayOrder order,
                                        bool onlyPeaks);
std::vector<std::string> dayListLines(const TFenwaryAggregates& a, TDayOrder order, bool onlyPeaks,
                                      double* sum);
// "yyyy mmm d" and "yyyy-mmm-d" with Spanish short month names.
std::string longDay(std::int32_t day);
std::string dashedDay(std::int32_t day);

// Texts of the information labels.
struct TFenwaryLabels {
  std::string data;     // "Datos entre"
  std::string visible;  // "Rango visualización entre"
  std::string sum;      // "Suma PP rango"
  std::string peaks;    // "Fechas Pico"
  std::string overall;  // red label
};
// The numbers carry decimalMark, the user's: the window mixed "396749.83" with "197,36".
TFenwaryLabels fenwaryLabels(const TFenwaryData& data, const TFenwaryFilter& filter,
                             const TFenwaryAggregates& a, const TOverallMax& overall,
                             char decimalMark = '.');

// Contacts of one day under the filters and a strength band ("T", "0-40", "40-80", ">50",
// ">80", ">90"), sorted by strength (byStrength) or PP, as rows of the tool window.
struct TDayContact {
  std::uint32_t index = 0;  // into contacts()
  std::string text;
};
inline constexpr std::array<std::string_view, 6> kStrengthBands{"T",   "0-40", "40-80",
                                                                ">50", ">80",  ">90"};
std::vector<TDayContact> dayContacts(const TFenwaryData& data, const TFenwaryFilter& filter,
                                     std::int32_t day, std::string_view band, bool byStrength,
                                     double* ppSum);

// The summary shown after loading: "Archivo cargado:" / "Archivos cargados:" and one line
// per file.
std::string loadSummary(const std::vector<std::string>& files, std::int64_t ms);

}  // namespace morvelt
