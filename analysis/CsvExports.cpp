/*
 * Turns aspect-page lines, chart positions and a subject's event data into text lines for CSV
 * files and single-line clipboard records. Small helpers in the anonymous namespace remove the
 * degree sign, format longitudes with four decimals, turn running numbers into "id:%03d"
 * identifiers and join columns. The exported functions build their lines from those helpers over
 * the chart's planet and house arrays. The file writer joins the lines with "\n", converts the
 * text with utf8ToLatin1 and hands it to writeFileAtomically. The message helpers only build
 * display strings.
 */
#include "analysis/CsvExports.h"

#include <array>
#include <cstdio>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "core/Items.h"
#include "core/Latin1.h"
#include "core/NotationAngle.h"

namespace morvelt {
namespace {

// Copies the text piece by piece, putting `with` in place of each match of `what`. The search
// resumes after each match, so a replacement that contains `what` is not scanned again. Example:
// replaceAll("1, 4, 10", ", ", " ") gives "1 4 10".
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(what, from);
    out.append(
        text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    out.append(with);
    from = at + what.size();
  }
}

std::string withoutAll(std::string_view text, std::string_view part) {
  return replaceAll(text, part, "");
}

std::string noDegrees(const std::string& text) { return withoutAll(text, "°"); }

// %.4f rounds to four decimals, so 123.45678 is written as "123.4568".
std::string fixed4(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", x);
  return buf;
}

// "id:001" below 10, "id:010" below 100, "id:100" otherwise: always three digits.
std::string inventoryId(int number) {
  // Numbers of 1000 or more print all their digits, as in "id:1234".
  char buf[24];
  std::snprintf(buf, sizeof buf, "id:%03d", number);
  return buf;
}

// Columns are separated by three spaces, with none before the first: {"a", "b"} gives "a   b", and
// an empty vector gives an empty string.
std::string joinedColumns(const std::vector<std::string>& columns) {
  std::string out;
  for (const std::string& c : columns) out += (out.empty() ? "" : "   ") + c;
  return out;
}

// A line of a single-chart page: its running number "%d)" becomes the identifier.
std::vector<std::string> inventoryLines(const TAspectListLine& line) {
  // The first line is the listed text without "°", with its leading "N)" swapped for the
  // identifier: number 7 and "7) Sol ..." give "id:007 Sol ...". A text that does not start with
  // its number is kept unchanged.
  const std::string id = inventoryId(line.number);
  std::string first = noDegrees(line.text);
  const std::string number = std::to_string(line.number) + ")";
  if (first.rfind(number, 0) == 0) first.replace(0, number.size(), id);
  const std::string angle = noDegrees(line.angle);
  // id.substr(3) drops the "id:" prefix, so number 7 gives "007:". The angle is stripped of its
  // degree signs, then written once more with a single "°" appended.
  const std::string second = id + " " + line.second + " " + angle + " " + line.first + "  " +
                             noDegrees(joinedColumns(line.columns)) + " " + id.substr(3) + ":" +
                             line.first + "(" + angle + "°)" + line.second;
  return {first, second};
}

std::string houseText(const std::string& houses) { return replaceAll(houses, ", ", " "); }

// The sixteen items of the data-copy record, in its order.
constexpr std::array<int, 16> kClipboardItems{
    kSol,     kLuna,   kMercurio, kVenus,   kMarte,  kJupiter, kSaturno,      kUrano,
    kNeptuno, kPluton, kNodo,     kNodoSur, kLilith, kQuiron,  kParteFortuna, kParteEspiritu};

// "yyyy-mm-d h"h":nn"m"" of a local day number.
std::string clipboardMoment(double dayNumber) {
  const TCivilDateTime c = decodeDayNumber(dayNumber);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%d %dh:%02dm", c.year, c.month, c.day, c.hour,
                c.minute);
  return buf;
}

}  // namespace

std::vector<std::string> aspectListCsv(const TAspectPageList& page) {
  std::vector<std::string> lines;
  lines.reserve(page.lines.size());
  // One output line per page line, in page order; only the degree sign is removed.
  for (const TAspectListLine& line : page.lines) lines.push_back(noDegrees(line.text));
  return lines;
}

std::vector<std::string> aspectInventoryCsv(const TAspectPageList& page) {
  std::vector<std::string> lines;
  // Only the two single-chart pages get the identifier and second-line pair. Every other page
  // keeps one line per entry, with its "(1)" and "(2)" substrings removed.
  const bool single = page.page == kPageRx1 || page.page == kPageRx2;
  for (const TAspectListLine& line : page.lines) {
    if (single) {
      for (std::string& l : inventoryLines(line)) lines.push_back(std::move(l));
    } else {
      lines.push_back(withoutAll(withoutAll(noDegrees(line.text), "(1)"), "(2)"));
    }
  }
  return lines;
}

std::vector<std::string> natalPositionsCsv(const TDataRegistro& subject, const TViewList& filter,
                                           bool cusps) {
  std::vector<std::string> lines;
  const TDataAstro& chart = subject.astro();
  // The filter is indexed by the same item number as planetas, so it needs at least kItemCount
  // entries.
  for (int i = 0; i < kItemCount; ++i) {
    const TPlaneta& p = chart.planetas[i];
    // An item without a position has nothing to export: no made-up 0° Aries.
    if (!filter[i].shown || !p.available) continue;
    // Fields are the name, the longitude to four decimals, both positionText forms, the
    // signDecanDwadText string, then the ruled and occupied houses with their commas turned into
    // spaces.
    lines.push_back(std::string(itemName(i)) + " " + fixed4(p.lon) + " " +
                    positionText(p.lon, kPositionCircle, 0) + " " +
                    positionText(p.lon, kPositionInSign, 0) + " " + signDecanDwadText(p.lon) + " " +
                    houseText(p.ruled) + " " + houseText(p.occupied));
  }
  if (!cusps) return lines;
  for (int h = 0; h < kHouseCount; ++h) {
    const double lon = chart.casas[h].lon;
    // Cusps are labelled from "C1" upward. Each cusp line ends in six spaces, where an item line
    // has its house columns.
    lines.push_back("C" + std::to_string(h + 1) + " " + fixed4(lon) + " " +
                    positionText(lon, kPositionCircle, 0) + " " +
                    positionText(lon, kPositionInSign, 0) + " " + signDecanDwadText(lon) +
                    "      ");
  }
  return lines;
}

std::string natalDataClipboard(const TDataRegistro& subject) {
  const TEvento& e = subject.evento;
  char zone[32];
  // A GMT event is marked "UTC"; otherwise the offset prints with two decimals, so tz 1 gives
  // "TZ:1.00".
  if (e.isGMT)
    std::snprintf(zone, sizeof zone, "UTC");
  else
    std::snprintf(zone, sizeof zone, "TZ:%.2f", e.tz);
  const std::string head = clipboardMoment(e.dateEvento) + "!" + zone + "*" + subject.lugar.nombre +
                           ". " + subject.lugar.pais;
  // Every space in the moment and place becomes "!", so the head carries no spaces.
  std::string line = replaceAll(head, " ", "!");
  // Each item adds "*pN!lon!occupied!ruled!dir". N counts 1..16 in kClipboardItems order, not by
  // the item's own index. Spaces are removed from both house fields, an empty ruled field is
  // written as "0", and dir is "-1" for a negative speed and "1" otherwise.
  for (std::size_t n = 0; n < kClipboardItems.size(); ++n) {
    const TPlaneta& p = subject.astro().planetas[kClipboardItems[n]];
    const std::string ruled = withoutAll(p.ruled, " ");
    char buf[64];
    std::snprintf(buf, sizeof buf, "*p%zu!%.4f!", n + 1, p.lon);
    line += buf + withoutAll(p.occupied, " ") + "!" + (ruled.empty() ? "0" : ruled) + "!" +
            (p.speed < 0 ? "-1" : "1");
  }
  return line;
}

std::string houseCuspsClipboard(const TDataRegistro& subject) {
  std::string line;
  for (int h = 0; h < kHouseCount; ++h) {
    char buf[40];
    // Records are appended with no separator between them, so the line begins "*c1!" followed by
    // the first cusp longitude.
    std::snprintf(buf, sizeof buf, "*c%d!%.4f", h + 1, subject.astro().casas[h].lon);
    line += buf;
  }
  return line;
}

std::string natalDataCopiedText(const std::string& name) {
  return "Datos nacimiento y planetas de " + name + " copiados en memoria";
}

std::string houseCuspsCopiedText(const std::string& name) {
  return "Datos casas de " + name + " copiados en memoria";
}

bool writeCsvLines(const std::string& path, const std::vector<std::string>& lines,
                   std::string* error) {
  std::string text;
  // Every line, the last one included, ends in "\n". The joined text is converted with
  // utf8ToLatin1 and written through writeFileAtomically, whose result and error are returned
  // unchanged.
  for (const std::string& l : lines) text += l + "\n";
  return writeFileAtomically(path, utf8ToLatin1(text), error);
}

std::string csvWrittenText(const std::string& path) {
  std::string upper = path;
  // Only the ASCII letters a to z are upper-cased; accented letters and the rest of the path are
  // kept as they are.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return "Archivo " + upper + " creado!";
}

}  // namespace morvelt
