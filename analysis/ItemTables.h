#pragma once
// The item tables of the analysis window: "Detalles" (houses, position, sign/decan/dwad and
// normal-distribution membership) and "Speculum" (the coordinates of every shown item).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataRegistro.h"
#include "core/ViewList.h"

namespace morvelt {

// Position formats of "Pos.", as listed: "° ' \"", "#,##", "° '", "° ' \" ,##".
inline constexpr int kPositionFormatCount = 4;
std::string_view positionFormatCaption(int format);

struct TDetallesOptions {
  bool circle = true;  // "360°"; false: "30°"
  int format = 0;      // position format 0..3
  bool roman = true;   // ViewCuspRom
  bool cusps = false;  // the chart's cusps are shown: twelve more rows
  double desviacion = 9.0;
  char decimalMark = '.';
};

struct TDetallesRow {
  std::string item;
  std::string pos;
  std::string sigDecDod;
  std::string dist;
};

// Column captions and widths.
inline constexpr std::array<std::string_view, 4> kDetallesColumns{"Item", "Pos.", "sig,dec,dod",
                                                                  "Dist. Normal"};
inline constexpr std::array<int, 4> kDetallesWidths{150, 100, 100, 190};
inline constexpr std::array<std::string_view, 8> kSpeculumColumns{"Item", "Long.", "Lat.", "AR",
                                                                  "De",   "DMO",   "PHI",  "AO/DO"};
inline constexpr std::array<int, 8> kSpeculumWidths{65, 110, 110, 110, 110, 110, 110, 110};

// One row per shown item in item order, then the twelve cusps when asked.
std::vector<TDetallesRow> detallesRows(const TDataRegistro& subject, const TViewList& filter,
                                       const TDetallesOptions& options);

// "1, 10, 4" as "I, X, IV" (roman) or unchanged.
std::string houseListText(const std::string& houses, bool roman);

using TSpeculumRow = std::array<std::string, 8>;
// One row per shown item. Meridian distance, proportional position and oblique ascension exist
// only once the mundane positions were computed (house system "ARMC.PP Asc."); otherwise those
// cells stay empty.
std::vector<TSpeculumRow> speculumRows(const TDataRegistro& subject, const TViewList& filter,
                                       char decimalMark = '.');

// The caption of the speculum: the chart's local date and time.
std::string speculumCaption(const TDataRegistro& subject);

}  // namespace morvelt
