#pragma once
// Texts of the batch window's transit contact search: file names, the report header and the
// lines of its day and month lists.

#include <cstdint>
#include <string>
#include <vector>

#include "timeseries/ContactFile.h"
#include "timeseries/DailyContacts.h"

namespace morvelt {

// Record name, "_Tend_", "_INV_NATAL_" or "_CONTACTOS_", the first day "YYYY-mm-dd", the last
// day "_YYYY-mm-d", ".csv". Empty for "Solo calcular".
std::string contactFileName(const std::string& fullName, TContactFileKind kind,
                            bool onlyNatalAspects, std::int64_t first, std::int64_t last);
// Record name, "_Luna_", the span as above, ".csv".
std::string lunarFileName(const std::string& fullName, std::int64_t first, std::int64_t last);

// "a, b y c." ; a single entry "a."; empty when there is none.
std::string joinSpanish(const std::vector<std::string>& parts);

// The report header of a transit contact search (lines).
struct TContactReportHeader {
  std::string recordName;
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::vector<std::string> natal;    // selected natal items and cusps (" C%d")
  std::vector<std::string> angles;   // "90°"
  std::vector<std::string> transit;  // selected transit items
  int hour = 12;
  double tz = 0;  // hours east
};
std::vector<std::string> contactReportHeader(const TContactReportHeader& h);

// "DHG +3:00" style offset of a zone.
std::string dhgText(double tz);
// "(%d) %.2f".
std::string countAndPoints(int count, double pp);
// "   %s %s": a day "YYYY-mm-dd" and its count and points.
std::string dayListLine(const TViewPonderado& day);
// "YYYY-mm (%d) %.2f" of a monthly aggregate, padded with double spaces to 12 characters.
std::string monthListLine(const TTendAsp& month);
// "%sEn %d minutos %d segundos %d milisegundos !".
std::string elapsedText(const std::string& lead, std::int64_t milliseconds);

}  // namespace morvelt
