#pragma once
// The 64 hexagrams as an 8 x 8 grid of an upper and a lower trigram, the words that phrase them,
// and the rule that turns the angle between Sun and Moon (or between two Moons) into a cell.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace morvelt {

inline constexpr int kTrigramCount = 8;
inline constexpr int kHexagramCount = 64;

struct THexagrama {
  int number = 1;  // 1..64, traditional order
  int upper = 5;   // trigram 1..8 ("superior", the grid row)
  int lower = 5;   // trigram 1..8 ("inferior", the grid column)
  std::string_view name;
  std::string_view keyword;
};

// Entry i holds hexagram i + 1.
const std::array<THexagrama, kHexagramCount>& hexagramTable();
// Hexagram 1..64; out-of-range numbers are clamped.
const THexagrama& hexagramNumber(int number);
// The cell of an upper and a lower trigram (each clamped into 1..8).
const THexagrama& hexagramOf(int upper, int lower);

// A trigram: its three lines from the bottom (true = whole line), names and colour.
struct TTrigram {
  std::array<bool, 3> lines;
  std::string_view symbol;  // the Unicode trigram character
  std::string_view name;    // Spanish name of the image: "Trueno", "Lago", ...
  std::string_view verb;    // phrasing by lower trigram ("Mostrar")
  std::string_view object;  // phrasing by upper trigram ("lo que inicia")
  std::uint32_t colour;     // 24-bit, red in the low byte
  // Correspondences shown on the detail page B.
  std::string_view attribute;
  std::string_view family;
  std::string_view direction;
  std::string_view body;
  std::string_view animal;
};
const TTrigram& trigram(int number);

// Key-phrase table of one trigram: main verb and object, eight key pairs (a verb and a phrase
// beginning with "con"), three further pairs.
struct TKeyPhrases {
  std::string_view mainVerb;
  std::string_view mainObject;
  std::array<std::array<std::string_view, 2>, 8> pairs;
  std::array<std::array<std::string_view, 2>, 3> further;
};
const TKeyPhrases& keyPhrases(int trigramNumber);

// Main key line of a hexagram: main verb of the lower row and main object of the upper row.
std::string mainKeyLine(int upper, int lower);
// "Sincr." line: the verb of a random key pair of the lower row and the "con" phrase of another
// random key pair of the upper row.
std::string syncKeyLine(int upper, int lower, std::mt19937& random);
// Verb-plus-object phrasing of the trigram words ("Vivir lo que es").
std::string trigramPhrase(int upper, int lower);

struct TTrigramPair {
  int upper = 1;
  int lower = 1;
  bool operator==(const TTrigramPair&) const = default;
};

// Which angle is phrased; they differ only in how close to 0 the angle counts as zero.
enum class THexaSource { kColectivo, kPersonal };

// Cell of a phase angle in degrees (any value; normalised first).
TTrigramPair trigramsOfPhase(double degrees, THexaSource source = THexaSource::kColectivo);

// Modes of the selector.
enum class THexaMode { kAzar = 0, kColectivo = 1, kPersonal = 2, kManual = 3 };
inline constexpr std::array<std::string_view, 4> kHexaModeNames{"Azar", "Colectivo", "Personal",
                                                                "Manual"};

// Two independent uniform trigrams 1..8.
TTrigramPair randomTrigrams(std::mt19937& random);

// Phase angles of the two computed modes: Sun minus Moon of the sky of the moment, and the natal
// Moon minus the Moon of the moment.
double colectivoPhase(double sunRx2, double moonRx2);
double personalPhase(double moonRx1, double moonRx2);

// Spanish text in capitals ("Soñar" -> "SOÑAR").
std::string upperCaseSpanish(std::string_view text);
// Caption of the hexagram window: "%d : %s.  inferior %d, superior %d".
std::string hexagramCaption(const THexagrama& h);
// Picture file names: "%d-%d.png", "%d-%d-A.png", "%d-%d-B.png" (upper, lower).
std::string hexagramPictureName(int upper, int lower, char page = 0);

}  // namespace morvelt
