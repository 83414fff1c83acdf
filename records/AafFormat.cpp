/*
 * Turns AAF text into records and back. readAaf splits the text into lines, and chunksOf groups
 * those lines into chunks, each with its id, its joined data and its text as written. Each #A93
 * opens a record that readA93 fills. A #B93 coming before any other chunk of that record is parsed
 * by readB93, and every other chunk is kept raw. A record whose #A93 or #B93 fails to read is
 * dropped and listed as a problem, and writeAaf rebuilds both chunks from the fields before
 * appending the raw chunks unchanged.
 */
#include "records/AafFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace morvelt {
namespace {

// Exact field counts; readA93 and readB93 reject a chunk with any other count.
constexpr int kA93Fields = 7;
constexpr int kB93Fields = 5;

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Splits at every comma and trims each piece. Empty pieces are kept, so "a,,b" gives three fields
// and an empty text gives one empty field. There is no quoting, which is why writeAaf sanitizes
// names.
std::vector<std::string> splitFields(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = s.find(',', start);
    out.push_back(trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// Lines of the text under any of the three line-end conventions.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // A CR directly followed by LF is one line end, so CR LF does not yield an empty line between
    // them.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last line end is a last line; a trailing line end adds no empty line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

struct TChunk {
  // The 1-based number of the chunk's '#' line, which is reported with problems and records.
  int line = 0;
  std::string id;    // "A93", "B93", "ZNAM", ...
  std::string data;  // after the colon, continuation lines joined
  std::string raw;   // as written, continuation lines joined with CR LF
};

std::vector<TChunk> chunksOf(std::string_view text) {
  std::vector<TChunk> chunks;
  int number = 0;
  bool inComment = false;
  for (std::string_view line : splitLines(text)) {
    ++number;
    // A "#:" line starts a comment, and its continuation lines are skipped until the next '#'
    // line.
    if (line.size() >= 2 && line[0] == '#' && line[1] == ':') {
      inComment = true;  // an invisible chunk: ignored with its continuation lines
      continue;
    }
    if (!line.empty() && line[0] == '#') {
      inComment = false;
      const std::size_t colon = line.find(':');
      TChunk c;
      c.line = number;
      // The id is everything between '#' and the first colon, trimmed. A '#' line without a colon
      // takes the whole rest as its id and gets empty data.
      c.id = trim(line.substr(1, colon == std::string_view::npos ? line.npos : colon - 1));
      c.data =
          colon == std::string_view::npos ? std::string() : std::string(line.substr(colon + 1));
      c.raw = std::string(line);
      chunks.push_back(std::move(c));
      continue;
    }
    // Blank lines, and lines before the first chunk, are dropped.
    if (inComment || chunks.empty() || trim(line).empty()) continue;
    // A line break inside a chunk: readers ignore it.
    chunks.back().data += trim(line);
    // The untrimmed line is kept, so writeAaf gives back the chunk as it was read.
    chunks.back().raw += "\r\n" + std::string(line);
  }
  return chunks;
}

// Empty and "*" both count as unknown.
bool unknown(const std::string& f) { return f.empty() || f == "*"; }

bool parseInt(std::string_view s, int& v) {
  // At most nine digits, so v * 10 stays within int. A sign or a space makes the text fail.
  if (s.empty() || s.size() > 9) return false;
  v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

// Reads day.month.year with an optional minus on the year only: "5.3.-44" gives day 5, month 3,
// year -44. The day is checked against 1..31 whatever the month.
bool parseDate(const std::string& f, TAafRecord& r) {
  const std::size_t a = f.find('.');
  // b stays npos when there is no first dot, so one check covers both missing dots.
  const std::size_t b = a == std::string::npos ? a : f.find('.', a + 1);
  if (b == std::string::npos) return false;
  std::string_view s(f);
  int sign = 1;
  std::string_view year = s.substr(b + 1);
  if (!year.empty() && year[0] == '-') {
    sign = -1;
    year.remove_prefix(1);
  }
  if (!parseInt(s.substr(0, a), r.day) || !parseInt(s.substr(a + 1, b - a - 1), r.month) ||
      !parseInt(year, r.year))
    return false;
  r.year *= sign;
  return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31;
}

// "11:04", "2:08:48", "22h30", "1.10".
bool parseTime(const std::string& f, TAafRecord& r) {
  std::vector<std::string_view> parts;
  std::string_view s(f);
  std::size_t start = 0;
  // i runs up to size() inclusive so the last part is pushed too. Any of ':', 'h', 'H' and '.'
  // separates parts, so "22h30" gives 22 and 30.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != ':' && s[i] != 'h' && s[i] != 'H' && s[i] != '.') continue;
    parts.push_back(s.substr(start, i - start));
    start = i + 1;
  }
  // Two or three parts are allowed; seconds default to 0.
  if (parts.size() < 2 || parts.size() > 3) return false;
  r.second = 0;
  if (!parseInt(parts[0], r.hour) || !parseInt(parts[1], r.minute)) return false;
  if (parts.size() == 3 && !parseInt(parts[2], r.second)) return false;
  return r.hour < 24 && r.minute < 60 && r.second < 60;
}

std::optional<double> parseNumber(const std::string& f) {
  if (unknown(f)) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(f.c_str(), &end);
  // The whole field must be consumed and the value finite, so "2451545.0x" or "inf" yield nothing.
  if (end != f.c_str() + f.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Minutes and optional seconds after the degrees: "05", "05:30", "21:48".
bool minutesSeconds(std::string_view s, double& value) {
  value = 0.0;
  // No minutes means whole degrees, a fraction of 0.
  if (s.empty()) return true;
  const std::size_t colon = s.find(':');
  int m = 0, sec = 0;
  if (!parseInt(s.substr(0, colon), m) || m >= 60) return false;
  if (colon != std::string_view::npos) {
    const std::string_view rest = s.substr(colon + 1);
    // Seconds written as "**" are accepted and count as 0.
    if (rest != "**" && (!parseInt(rest, sec) || sec >= 60)) return false;
  }
  // For example, "21:48" gives 21/60 + 48/3600 = 0.3633.
  value = m / 60.0 + sec / 3600.0;
  return true;
}

// Commas become ';', and '#' and line ends become spaces, so a field can neither split nor start a
// chunk. An empty field is written as "*".
std::string sanitize(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c == ',' || c == '#' || c == '\r' || c == '\n') c = c == ',' ? ';' : ' ';
  return out.empty() ? "*" : out;
}

bool readA93(const TChunk& c, TAafRecord& r, std::string& reason) {
  const std::vector<std::string> f = splitFields(c.data);
  if (static_cast<int>(f.size()) != kA93Fields) {
    reason = "#A93 con " + std::to_string(f.size()) + " campos en vez de 7";
    return false;
  }
  r.line = c.line;
  // Unknown text fields are stored empty; writeAaf writes them back as "*".
  r.name = unknown(f[0]) ? std::string() : f[0];
  r.firstName = unknown(f[1]) ? std::string() : f[1];
  r.type = unknown(f[2]) ? std::string() : f[2];
  // The date is required. The time may be "*", which leaves timeKnown false and hour and minute
  // untouched.
  if (unknown(f[3]) || !parseDate(f[3], r)) {
    reason = "fecha ilegible: " + f[3];
    return false;
  }
  r.timeKnown = !unknown(f[4]);
  if (r.timeKnown && !parseTime(f[4], r)) {
    reason = "hora ilegible: " + f[4];
    return false;
  }
  r.place = unknown(f[5]) ? std::string() : f[5];
  r.country = unknown(f[6]) ? std::string() : f[6];
  return true;
}

bool readB93(const TChunk& c, TAafRecord& r, std::string& reason) {
  const std::vector<std::string> f = splitFields(c.data);
  if (static_cast<int>(f.size()) != kB93Fields) {
    reason = "#B93 con " + std::to_string(f.size()) + " campos en vez de 5";
    return false;
  }
  r.jdUt = parseNumber(f[0]);
  // jdUt stays empty for "*", but a non-empty field that does not parse breaks the record.
  if (!unknown(f[0]) && !r.jdUt) {
    reason = "día juliano ilegible: " + f[0];
    return false;
  }
  r.lat = aafCoordinateValue(f[1]);
  r.lonEast = aafCoordinateValue(f[2]);
  if ((!unknown(f[1]) && !r.lat) || (!unknown(f[2]) && !r.lonEast)) {
    reason = "coordenadas ilegibles: " + f[1] + " " + f[2];
    return false;
  }
  r.zone = aafZoneValue(f[3]);
  if (!unknown(f[3]) && !r.zone) {
    reason = "zona horaria ilegible: " + f[3];
    return false;
  }
  const std::string& d = f[4];
  // 'L' or 'M' in either case marks local mean time and sets DST to 0.
  if (d == "L" || d == "l" || d == "m" || d == "M") {
    r.localMeanTime = true;
    r.dst = 0.0;
  } else if (!unknown(d)) {
    r.dst = parseNumber(d);
    if (!r.dst) {
      reason = "horario de verano ilegible: " + d;
      return false;
    }
  }
  return true;
}

}  // namespace

// Reads the leading digits as degrees, then one hemisphere letter, then minutes[:seconds].
// "49n05:30" gives 49.0917, and "0w07" gives -0.1167. North and south allow up to 90, east and
// west up to 180.
std::optional<double> aafCoordinateValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == 0 || i >= text.size()) return std::nullopt;
  int deg = 0;
  if (!parseInt(text.substr(0, i), deg)) return std::nullopt;
  const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  if (h != 'n' && h != 's' && h != 'e' && h != 'w') return std::nullopt;
  double frac = 0.0;
  if (!minutesSeconds(text.substr(i + 1), frac)) return std::nullopt;
  const double v = deg + frac;
  if (v > ((h == 'n' || h == 's') ? 90.0 : 180.0)) return std::nullopt;
  return h == 's' || h == 'w' ? -v : v;
}

std::string aafCoordinate(double degrees, char positive, char negative) {
  const char h = degrees < 0 ? negative : positive;
  // Rounds to whole seconds before splitting, so 49.09999 becomes 49n06 rather than 49n05:60.
  long total = std::lround(std::fabs(degrees) * 3600.0);
  const long deg = total / 3600;
  const long min = total / 60 % 60;
  const long sec = total % 60;
  char buf[32];
  // Seconds are written only when they are not zero.
  if (sec == 0)
    std::snprintf(buf, sizeof buf, "%ld%c%02ld", deg, h, min);
  else
    std::snprintf(buf, sizeof buf, "%ld%c%02ld:%02ld", deg, h, min, sec);
  return buf;
}

// Reads optional hours, an optional 'h', an optional e or w, then minutes[:seconds]. "5hw30" gives
// -5.5, and "0e21:48" gives 0.3633.
std::optional<double> aafZoneValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  int hours = 0;
  if (i > 0 && !parseInt(text.substr(0, i), hours)) return std::nullopt;
  std::string_view rest = text.substr(i);
  if (!rest.empty() && (rest[0] == 'h' || rest[0] == 'H')) rest.remove_prefix(1);
  int sign = 1;  // a bare number counts east, as the examples write it
  if (!rest.empty()) {
    const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
    if (d != 'e' && d != 'w') return std::nullopt;
    sign = d == 'w' ? -1 : 1;
    rest.remove_prefix(1);
  }
  // With neither hours nor a direction, as in "" or "h" alone, the text is rejected.
  if (i == 0 && rest.empty()) return std::nullopt;
  double frac = 0.0;
  if (!minutesSeconds(rest, frac)) return std::nullopt;
  const double v = hours + frac;
  // More than 15 hours either way is rejected.
  if (v > 15.0) return std::nullopt;
  return sign * v;
}

std::string aafZone(double hoursEast) {
  // Local mean time is an offset in seconds of time ("0e21:48" in the examples): kept whole.
  const long seconds = std::lround(std::fabs(hoursEast) * 3600.0);
  const char dir = hoursEast < 0 ? 'w' : 'e';
  char buf[32];
  // For example, -5.5 gives "5hw30", and 0.36333 rounds to 1308 s and gives "0he21:48".
  if (seconds % 60 == 0)
    std::snprintf(buf, sizeof buf, "%ldh%c%02ld", seconds / 3600, dir, seconds / 60 % 60);
  else
    std::snprintf(buf, sizeof buf, "%ldh%c%02ld:%02ld", seconds / 3600, dir, seconds / 60 % 60,
                  seconds % 60);
  return buf;
}

TAafFile readAaf(std::string_view text) {
  TAafFile file;
  TAafRecord current;
  bool open = false, broken = false, haveB93 = false;
  // Stores the open record unless it broke, then resets the state for the next #A93. It is called
  // at each #A93 and once after the last chunk.
  const auto finish = [&] {
    if (open && !broken) file.records.push_back(std::move(current));
    current = TAafRecord{};
    open = false;
    broken = false;
    haveB93 = false;
  };
  for (const TChunk& c : chunksOf(text)) {
    if (c.id == "A93") {
      finish();
      open = true;
      std::string reason;
      if (!readA93(c, current, reason)) {
        broken = true;
        file.problems.push_back({c.line, c.raw, reason});
      }
      continue;
    }
    // Chunks before any #A93 are reported and skipped.
    if (!open) {
      file.problems.push_back({c.line, c.raw, "fuera de un registro (#A93)"});
      continue;
    }
    // The rest of a broken record is skipped silently, since its problem is already listed.
    if (broken) continue;
    // The first #B93 belongs to the #A93; one after a #SUB chunk belongs to that sub-record.
    if (c.id == "B93" && !haveB93 && current.otherChunks.empty()) {
      haveB93 = true;
      std::string reason;
      if (!readB93(c, current, reason)) {
        broken = true;
        file.problems.push_back({c.line, c.raw, reason});
      }
      continue;
    }
    current.otherChunks.push_back(c.raw);
  }
  finish();
  return file;
}

std::string writeAaf(const std::vector<TAafRecord>& records) {
  std::string out;
  char buf[64];
  for (const TAafRecord& r : records) {
    out += "\r\n#A93:" + sanitize(r.name) + "," + sanitize(r.firstName) + "," +
           (r.type.empty() ? "*" : r.type) + ",";
    // The date is written unpadded, as in "5.3.1990"; a negative year keeps its minus, which
    // parseDate reads back.
    std::snprintf(buf, sizeof buf, "%d.%d.%d", r.day, r.month, r.year);
    out += buf;
    out += ",";
    if (!r.timeKnown)
      out += "*";
    else if (r.second != 0)
      out += (std::snprintf(buf, sizeof buf, "%d:%02d:%02d", r.hour, r.minute, r.second), buf);
    else
      out += (std::snprintf(buf, sizeof buf, "%d:%02d", r.hour, r.minute), buf);
    out += "," + sanitize(r.place) + "," + sanitize(r.country) + "\r\n#B93:";
    // "%.6f" keeps the Julian day to about a tenth of a second.
    if (r.jdUt)
      out += (std::snprintf(buf, sizeof buf, "%.6f", *r.jdUt), buf);
    else
      out += "*";
    out += "," + (r.lat ? aafCoordinate(*r.lat, 'n', 's') : std::string("*"));
    out += "," + (r.lonEast ? aafCoordinate(*r.lonEast, 'e', 'w') : std::string("*"));
    out += "," + (r.zone ? aafZone(*r.zone) : std::string("*")) + ",";
    // Local mean time takes precedence over any DST value.
    if (r.localMeanTime)
      out += "L";
    else if (r.dst)
      out += (std::snprintf(buf, sizeof buf, "%g", *r.dst), buf);
    else
      out += "*";
    out += "\r\n";
    // Raw chunks keep the CR LF that chunksOf put between their continuation lines.
    for (const std::string& chunk : r.otherChunks) out += chunk + "\r\n";
  }
  return out;
}

}  // namespace morvelt
