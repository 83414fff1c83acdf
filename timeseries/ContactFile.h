#pragma once
// The daily contact file: its two kinds, their header lines and the tokens of one line. Lines are
// built in Windows Latin-1 bytes straight away, since a long run writes millions of them and the
// file is read by the user's spreadsheet in that code page.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace morvelt {

// The output kinds of the batch window's option list, in its order.
enum class TContactFileKind : int { kSoloCalcular = 0, kTendencia = 1, kContactos = 2 };

// Header lines (UTF-8; written in Latin-1).
inline constexpr std::string_view kContactosHeader =
    "Año Mes Sem Fecha Natal Nat Trá Fue Rango PP Ang Val Orb gN mN sN PosN gT mT sT PosT";
inline constexpr std::string_view kTendenciaHeader = "Año Mes AspNatal Nat Tra Asp PP";

// Chart points of a contact: items 0..26, then the natal cusps 1..12 as 27..38.
inline constexpr int kCuspPointBase = 27;
inline constexpr int kContactPointCount = 39;
constexpr bool isCuspPoint(int point) { return point >= kCuspPointBase; }

// Week of the year: (D + J - 1) div 7 + 1, D the days since 1 January, J the weekday of
// 1 January (1 Sunday .. 7 Saturday).
int weekOfYear(int year, int month, int day);

// Strength band of a strength in percent, upper bounds inclusive: "0%-20%" .. "80%-100%".
std::string_view strengthBand(double strength);
// Band number 1..5 of a band text; 1 for any other text.
int strengthBandNumber(std::string_view band);

// Token of a chart point in the file: the item abbreviation, or "C01" .. "C12" (UTF-8).
std::string pointToken(int point);
// The same in Latin-1 bytes, from a table built once.
std::string_view pointTokenLatin1(int point);

// The parts of one contact line that follow the natal-aspect label (tokens 6..21), appended to
// out in Latin-1. Numbers are written with the given decimal mark.
struct TContactValues {
  int natalPoint = 0;   // 0..38
  int transitItem = 0;  // 0..26
  double strength = 0;  // percent
  double pp = 0;
  int angle = 0;  // whole degrees
  double separation = 0;
  double orb = 0;  // distance from exactness
  double natalLon = 0;
  double transitLon = 0;
};
void appendContactTail(std::string& out, const TContactValues& v, char decimalMark);

// A short Latin-1 text (a position, a label, a day's tokens) kept in a fixed block, so that a long
// run writes it with one copy of the whole block into a buffer that has room for it; a longer
// text is kept and copied the usual way.
class TShortText {
 public:
  static constexpr std::size_t kBlock = 32;

  TShortText() = default;
  explicit TShortText(std::string_view text) { assign(text); }
  void assign(std::string_view text);
  std::string_view view() const {
    return long_.empty() ? std::string_view(block_.data(), size_) : std::string_view(long_);
  }
  // Bytes of room write() needs past p.
  std::size_t room() const { return long_.empty() ? kBlock : long_.size(); }
  // Writes the text at p, which has room() bytes free, and returns its end.
  char* write(char* p) const {
    if (long_.empty()) {
      std::memcpy(p, block_.data(), kBlock);
      return p + size_;
    }
    std::memcpy(p, long_.data(), long_.size());
    return p + long_.size();
  }

 private:
  std::array<char, kBlock> block_{};
  std::uint8_t size_ = 0;
  std::string long_;
};

// Writes the same tails for a long run, with both positions already written by
// appendContactPosition: the run writes the same natal positions on every day and each transit
// position once a day. Built once per run; it keeps the tokens as blocks.
class TContactTailWriter {
 public:
  explicit TContactTailWriter(char decimalMark);
  // Bytes of room write() needs with these positions.
  std::size_t room(const TShortText& natalPosition, const TShortText& transitPosition) const {
    return kFixedRoom + natalPosition.room() + transitPosition.room();
  }
  // Writes the tail at p, which has room() bytes free, and returns the end of what it wrote.
  char* write(char* p, const TContactValues& v, const TShortText& natalPosition,
              const TShortText& transitPosition) const;

  // The most one number of the line can take: the largest double in full, and its decimals.
  static constexpr std::size_t kMostNumberChars = 400;

 private:
  // The tokens as blocks, four numbers of any size, an angle and the literals.
  static constexpr std::size_t kFixedRoom = 3 * TShortText::kBlock + 4 * kMostNumberChars + 64;

  std::array<TShortText, kContactPointCount> points_;
  std::array<TShortText, 5> bands_;
  char decimalMark_;
};

// "%d° %d' Sig %.4f" in Latin-1: a position within its sign (seconds over 30 carry into the
// minutes), the sign abbreviation and the longitude.
void appendContactPosition(std::string& out, double lon, char decimalMark);

// Tokens 1..4 of every line of one day ("2024 1 1 2024-01-01 "), with the trailing space.
void appendDayPrefix(std::string& out, int year, int month, int day);

// One line of the "Tendencia" kind, CR LF included, in Latin-1: year, "YYYY-mm", label,
// natal point, transit item, angle, PP sum.
void appendTendenciaLine(std::string& out, int year, int month, std::string_view labelLatin1,
                         int natalPoint, int transitItem, int angle, double pp, char decimalMark);

// A fixed-point number with the given decimals and decimal mark, appended.
void appendFixed(std::string& out, double value, int decimals, char decimalMark);
void appendInt(std::string& out, long long value);

}  // namespace morvelt
