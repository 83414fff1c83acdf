/*
 * Holds the fixed tables of the 64 hexagrams, the eight trigrams and their key phrases, and turns
 * a phase angle or a random draw into a pair of trigram numbers. Every lookup clamps its number
 * into range, so any input returns a table entry and never reads out of bounds. trigramsOfPhase
 * places an angle in one of 64 cells of 5.625 degrees and derives the upper and lower trigrams
 * from that cell. hexagramOf then finds the hexagram with that pair, and the text helpers build
 * captions, key lines and picture file names from the same two numbers.
 */
#include "moon/Hexagram.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/Angles.h"
#include "core/Items.h"

namespace morvelt {
namespace {

// Row by row of the grid would scatter the numbers; the table is kept in number order, so
// entry i is hexagram i + 1 and the grid is searched when a cell is wanted.
constexpr std::array<THexagrama, kHexagramCount> kHexagrams{{
    {1, 5, 5, "Lo creativo", "Vivir"},
    {2, 4, 4, "Lo receptivo", "Amar"},
    {3, 8, 1, "La dificultad inicial", "Vencer"},
    {4, 7, 8, "La necedad juvenil", "Definir"},
    {5, 8, 5, "La espera", "Potenciar"},
    {6, 5, 8, "El conflicto", "Transmutar"},
    {7, 4, 8, "El Ejercito", "Pertenecer"},
    {8, 8, 4, "La solidaridad", "Ayudar"},
    {9, 6, 5, "Fuerza domesticadora de lo pequeño", "Perseverar"},
    {10, 5, 2, "El porte", "Respetar"},
    {11, 4, 5, "La paz", "Gestar"},
    {12, 5, 4, "El estancamiento", "Soñar"},
    {13, 5, 3, "La comunidad con los hombres", "Convivir"},
    {14, 3, 5, "La posesión de lo grande", "Concentrar"},
    {15, 4, 7, "La modestia", "Simplificar"},
    {16, 1, 4, "El entusiasmo", "Promover"},
    {17, 2, 1, "El seguimiento", "Influir"},
    {18, 7, 6, "El trabajo en lo echado a  perder", "Reparar"},
    {19, 4, 2, "Acercamiento", "Cuidar"},
    {20, 6, 4, "La contemplación", "Observar"},
    {21, 3, 1, "Mordedura tajante", "Superar"},
    {22, 7, 3, "La gracia", "Apreciar"},
    {23, 7, 4, "La desintegración", "Culminar"},
    {24, 4, 1, "El retorno", "Sembrar"},
    {25, 5, 1, "La inocencia", "Renacer"},
    {26, 7, 5, "La fuerza domesticadora de lo grande", "Honrar"},
    {27, 7, 1, "Las comisuras de la boca", "Proyectar"},
    {28, 2, 6, "Sobrepeso", "Sostener"},
    {29, 8, 8, "Lo Abismal", "Transformar"},
    {30, 3, 3, "Lo adherente", "Conectar"},
    {31, 2, 7, "El influjo", "Enamorar"},
    {32, 1, 6, "La duración", "Regular"},
    {33, 5, 7, "La retirada", "Replegar"},
    {34, 1, 5, "Poder de lo grande", "Intensionar"},
    {35, 3, 4, "El progreso", "Expandir"},
    {36, 4, 3, "Oscurecimiento de la luz", "Reflexionar"},
    {37, 6, 3, "Comunidad con los hombres", "Colaborar"},
    {38, 3, 2, "Antagonismo", "Conciliar"},
    {39, 8, 7, "El impedimento", "Prever"},
    {40, 1, 8, "La liberación", "Soltar"},
    {41, 7, 2, "La merma", "Ofrendar"},
    {42, 6, 1, "El Aumento", "Facilitar"},
    {43, 2, 5, "Desbordamiento", "Fortalecer"},
    {44, 5, 6, "Ir al encuentro", "Surgir"},
    {45, 2, 4, "La reunión", "Unir"},
    {46, 4, 6, "La subida", "Nutrir"},
    {47, 2, 8, "La desazón", "Desapegar"},
    {48, 8, 6, "El pozo de agua", "Depurar"},
    {49, 2, 3, "La revolución", "Renovar"},
    {50, 3, 6, "El Caldero", "Sublimar"},
    {51, 1, 1, "Lo Suscitativo", "Despertar"},
    {52, 7, 7, "El aquietamiento", "Equilibrar"},
    {53, 6, 7, "La evolución", "Crecer"},
    {54, 1, 2, "La muchacha que se casa", "Desear"},
    {55, 1, 3, "La Plenitud", "Ingeniar"},
    {56, 3, 7, "El andariego", "Experimentar"},
    {57, 6, 6, "Lo Suave", "Ordenar"},
    {58, 2, 2, "Lo sereno", "Sentir"},
    {59, 6, 8, "La disolución", "Sanar"},
    {60, 8, 2, "La restricción", "Conservar"},
    {61, 6, 2, "La verdad interior", "Reconocer"},
    {62, 1, 7, "La preponderancia de lo pequeño", "Estructurar"},
    {63, 8, 3, "Después de la consumación", "Sincronizar"},
    {64, 3, 8, "Antes de la consumación", "Descubrir"},
}};

// Lines from the bottom; the images in the grid's order Thunder, Lake, Fire, Earth, Heaven,
// Wind, Mountain, Water. The correspondences are the traditional ones of the trigrams (the
// later-heaven directions).
const std::array<TTrigram, kTrigramCount> kTrigrams{{
    {{true, false, false},
     "☳",
     "Trueno",
     "Mostrar",
     "lo que inicia",
     rgb(230, 140, 20),
     "Movimiento",
     "Hijo mayor",
     "Este",
     "Pie",
     "Dragón"},
    {{true, true, false},
     "☱",
     "Lago",
     "Formar",
     "lo que siente",
     rgb(70, 170, 210),
     "Alegría",
     "Hija menor",
     "Oeste",
     "Boca",
     "Oveja"},
    {{true, false, true},
     "☲",
     "Fuego",
     "Decir",
     "lo que comunica",
     rgb(215, 45, 40),
     "Claridad",
     "Hija segunda",
     "Sur",
     "Ojo",
     "Faisán"},
    {{false, false, false},
     "☷",
     "Tierra",
     "Amar",
     "lo que le dan",
     rgb(150, 100, 50),
     "Receptividad",
     "Madre",
     "Suroeste",
     "Vientre",
     "Vaca"},
    {{true, true, true},
     "☰",
     "Cielo",
     "Vivir",
     "lo que es",
     rgb(220, 175, 30),
     "Fuerza",
     "Padre",
     "Noroeste",
     "Cabeza",
     "Caballo"},
    {{false, true, true},
     "☴",
     "Viento",
     "Ordenar",
     "lo que hace",
     rgb(60, 155, 80),
     "Penetración",
     "Hija mayor",
     "Sureste",
     "Muslo",
     "Gallo"},
    {{false, false, true},
     "☶",
     "Montaña",
     "Darse cuenta de",
     "lo que piensa",
     rgb(125, 90, 170),
     "Quietud",
     "Hijo menor",
     "Noreste",
     "Mano",
     "Perro"},
    {{false, true, false},
     "☵",
     "Agua",
     "Transformar",
     "lo que busca",
     rgb(30, 70, 160),
     "Peligro",
     "Hijo segundo",
     "Norte",
     "Oído",
     "Cerdo"},
}};

// keyPhrases reads this table by trigram number minus one, in the same order as kTrigrams. Each
// entry's eight pairs are the pool that syncKeyLine draws from.
const std::array<TKeyPhrases, kTrigramCount> kPhrases{{
    {"Activar",
     "lo energético",
     {{{"Querer", "con voluntad"},
       {"Impulsar", "con espontaneidad"},
       {"Motivar", "con autonomía"},
       {"Nacer", "con personalidad"},
       {"Hacer", "con dinamismo"},
       {"Elegir", "con intuición"},
       {"Cambiar", "con empeño"},
       {"Iniciar", "con intuición"}}},
     {{{"Liderar", "La intención"}, {"Innovar", "La autonomía"}, {"Despertar", "la velocidad"}}}},
    {"Dar forma a",
     "lo físico",
     {{{"Disfrutar", "con recursividad"},
       {"Bendecir", "con interés"},
       {"Consentir", "con cariño"},
       {"Proveer", "con abundancia"},
       {"Adquirir", "con calidad"},
       {"Complacer", "con gentileza"},
       {"Guardar", "con seguridad"},
       {"Agradecer", "con solidez"}}},
     {{{"Concretar", "La cualidad"}, {"Renovar", "Lo nuevo"}, {"Bendecir", "Lo sublime"}}}},
    {"Comunicar",
     "lo mental",
     {{{"Comparar", "con información"},
       {"Vincular", "con flexibilidad"},
       {"Reflexionar", "con certeza"},
       {"Divertir", "con amistad"},
       {"Pensar", "con conocimiento"},
       {"Buscar", "con ingenio"},
       {"Preguntar", "con inteligencia"},
       {"Intercambiar", "con humor"}}},
     {{{"Cuantificar", "La cantidad"}, {"Pensar", "Las redes"}, {"Orar", "La flexibilidad"}}}},
    {"Amar",
     "lo espiritual",
     {{{"Nutrir", "con propiedad"},
       {"Recordar", "con memoria"},
       {"Pertenecer", "con familiaridad"},
       {"Proteger", "con recogimiento"},
       {"Gestar", "con naturalidad"},
       {"Aceptar", "con apertura"},
       {"Necesitar", "con empatía"},
       {"Recibir", "con entrega"}}},
     {{{"Pertenecer", "La patria"}, {"Relocalizar", "El espacio"}, {"Necesitar", "El alma"}}}},
    {"Vivir",
     "lo exterior",
     {{{"Realizar", "con fuerza"},
       {"Expresar", "con ideología"},
       {"Ser", "con honestidad"},
       {"Crear", "con talento"},
       {"Dirigir", "con habilidad"},
       {"Celebrar", "con vigor"},
       {"Concentrar", "con poder"},
       {"Irradiar", "con autenticidad"}}},
     {{{"Mandar", "El dominio"}, {"Celebrar", "La autenticidad"}, {"Ser", "La identificación"}}}},
    {"Ordenar",
     "lo evolutivo",
     {{{"Producir", "con esfuerzo"},
       {"Analizar", "con técnica"},
       {"Desarrollar", "con constancia"},
       {"Administrar", "con atención"},
       {"Sanar", "con disciplina"},
       {"Regular", "con método"},
       {"Limpiar", "con precisión"},
       {"Perseverar", "con servicialidad"}}},
     {{{"Perseverar", "La disciplina"}, {"Mejorar", "La técnica"}, {"Sanar", "La servicialidad"}}}},
    {"Equilibrar",
     "lo culminante",
     {{{"Apreciar", "con gusto"},
       {"Conciliar", "con estilo"},
       {"Concluir", "con simplicidad"},
       {"Mostrar", "con conciencia"},
       {"Ofrecer", "con altura"},
       {"Asociar", "con éxito"},
       {"Educar", "con experiencia"},
       {"Socializar", "con sentido"}}},
     {{{"Concluir", "El templo"}, {"Socializar", "La sociedad"}, {"Conciliar", "El significado"}}}},
    {"Transformar",
     "lo esencial",
     {{{"Sintetizar", "con compromiso"},
       {"Alinear", "con profundidad"},
       {"Poseer", "con lealtad"},
       {"Controlar", "con magia"},
       {"Asimilar", "con intensidad"},
       {"Evaluar", "con contundencia"},
       {"Ocultar", "con magnetismo"},
       {"Trascender", "con estrategia"}}},
     {{{"Evaluar", "La evidencia"}, {"Desafiar", "El cambio"}, {"Soltar", "Lo oculto"}}}},
}};

// Out-of-range numbers go to the nearest trigram: 0 becomes 1, and 9 becomes 8.
int clampTrigram(int n) { return std::clamp(n, 1, kTrigramCount); }

// The cells are 360/64 degrees wide.
constexpr double kCellWidth = 5.625;

}  // namespace

// The whole table, in number order, for callers that list every hexagram.
const std::array<THexagrama, kHexagramCount>& hexagramTable() { return kHexagrams; }

const THexagrama& hexagramNumber(int number) {
  // Number 0 gives hexagram 1 and number 70 gives hexagram 64. The number minus one is the index,
  // because the table is kept in number order.
  return kHexagrams[static_cast<std::size_t>(std::clamp(number, 1, kHexagramCount) - 1)];
}

// Both numbers are clamped first, so every search runs over valid pairs. The search is a linear
// scan of the 64 entries and returns the first match.
const THexagrama& hexagramOf(int upper, int lower) {
  upper = clampTrigram(upper);
  lower = clampTrigram(lower);
  for (const THexagrama& h : kHexagrams)
    if (h.upper == upper && h.lower == lower) return h;
  return kHexagrams[0];  // unreachable: the table covers every cell
}

// Trigram numbers 1 to 8 index the table from 0, in the grid order given with kTrigrams.
const TTrigram& trigram(int number) {
  return kTrigrams[static_cast<std::size_t>(clampTrigram(number) - 1)];
}

// Clamped the same way as trigram(), so keyPhrases(0) returns the first entry.
const TKeyPhrases& keyPhrases(int trigramNumber) {
  return kPhrases[static_cast<std::size_t>(clampTrigram(trigramNumber) - 1)];
}

std::string mainKeyLine(int upper, int lower) {
  // The verb is always taken from the lower trigram and the object from the upper one.
  return std::string(keyPhrases(lower).mainVerb) + " " + std::string(keyPhrases(upper).mainObject);
}

std::string syncKeyLine(int upper, int lower, std::mt19937& random) {
  // Two separate draws pick the verb and the "with" phrase from independent rows, 0 to 7, of the
  // eight pairs. Each call therefore advances the generator twice.
  std::uniform_int_distribution<int> pick(0, 7);
  const auto& verb = keyPhrases(lower).pairs[static_cast<std::size_t>(pick(random))][0];
  const auto& with = keyPhrases(upper).pairs[static_cast<std::size_t>(pick(random))][1];
  return std::string(verb) + " " + std::string(with);
}

std::string trigramPhrase(int upper, int lower) {
  // This is the same pattern as mainKeyLine, but it uses the trigram table's own verb and object.
  return std::string(trigram(lower).verb) + " " + std::string(trigram(upper).object);
}

// Worked example for Colectivo at 100 degrees: upper is 8 − trunc(100/45) = 6; k is 64 −
// trunc(100/5.625) = 64 − 17 = 47; m is 47 % 8 = 7; lower is 7 + 6 − 1 = 12, which wraps to 4. The
// pair is (6, 4).
TTrigramPair trigramsOfPhase(double degrees, THexaSource source) {
  const double x = normAngle(degrees);
  // The tolerance for "exactly at zero" is 0.01 degrees for Colectivo and 0.001 for Personal.
  const double zero = source == THexaSource::kColectivo ? 0.01 : 0.001;
  TTrigramPair p;
  // At 0 degrees the upper trigram is 1. Then k = 64 and m = 8, so lower comes out as 8, and the
  // axis rule below turns the pair into (1, 1).
  p.upper = std::fabs(x) < zero ? 1 : 8 - static_cast<int>(std::trunc(x / 45.0));
  int k = 0;
  if (x >= 180.0)
    k = static_cast<int>(std::trunc(normAngle(360.0 - x) / kCellWidth)) + 1;
  else
    k = kHexagramCount - static_cast<int>(std::trunc(normAngle(x) / kCellWidth));
  // A cell number that is a multiple of 8 gives 8 here, not 0, so lower stays in 1..15 before it
  // wraps.
  int m = k % 8;
  if (m == 0) m = 8;
  p.lower = m + p.upper - 1;
  if (p.lower > 8) p.lower -= 8;
  // The two cells that sit on the axes take the pure trigrams.
  if (x >= 180.0) {
    // Just past 180 degrees, for example at 180.005, k becomes 32 and the pair comes out as lower
    // 3 and upper 4. Because the angle is within 0.01 of the axis, the pair becomes (5, 5).
    if (p.lower == 3 && p.upper == 4 && std::fabs(180.0 - normAngle(360.0 - x)) < 0.01)
      p.lower = p.upper = 5;
  } else if (p.lower == 8 && p.upper == 1) {
    p.lower = 1;
  }
  // The final clamp holds both numbers in 1..8 even if x falls outside the span that the divisions
  // by 45 and 5.625 assume.
  p.upper = clampTrigram(p.upper);
  p.lower = clampTrigram(p.lower);
  return p;
}

TTrigramPair randomTrigrams(std::mt19937& random) {
  // Upper and lower are drawn independently, so each of the 64 pairs is equally likely. Each call
  // uses the generator twice.
  std::uniform_int_distribution<int> pick(1, kTrigramCount);
  TTrigramPair p;
  p.upper = pick(random);
  p.lower = pick(random);
  return p;
}

// Both phases are differences passed through normAngle: Colectivo uses sunRx2 − moonRx2, and
// Personal uses moonRx1 − moonRx2.
double colectivoPhase(double sunRx2, double moonRx2) { return normAngle(sunRx2 - moonRx2); }
double personalPhase(double moonRx1, double moonRx2) { return normAngle(moonRx1 - moonRx2); }

std::string upperCaseSpanish(std::string_view text) {
  std::string out;
  // Upper-casing the Spanish letters of the tables (two-byte UTF-8 from U+00E0); the rest ASCII.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xC3 && i + 1 < text.size()) {
      const unsigned char n = static_cast<unsigned char>(text[i + 1]);
      out += static_cast<char>(c);
      // A second byte in 0xA0–0xBE is moved down by 0x20. For example, ñ (C3 B1) becomes Ñ (C3
      // 91). A 0xC3 at the very end of the text goes through toupper unchanged.
      out += static_cast<char>(n >= 0xA0 && n <= 0xBE ? n - 0x20 : n);
      ++i;
    } else {
      // Other bytes go through toupper one by one, so only ASCII letters change. Other multi-byte
      // characters are copied byte by byte, assuming the "C" locale.
      out += static_cast<char>(std::toupper(c));
    }
  }
  return out;
}

std::string hexagramCaption(const THexagrama& h) {
  const std::string key = upperCaseSpanish(h.keyword);
  char buf[160];
  // The text has the form "number : KEYWORD.  inferior L, superior U". snprintf cuts the text
  // short rather than overflow if it is longer than 159 characters.
  std::snprintf(buf, sizeof buf, "%d : %s.  inferior %d, superior %d", h.number, key.c_str(),
                h.lower, h.upper);
  return buf;
}

std::string hexagramPictureName(int upper, int lower, char page) {
  char buf[32];
  // A page letter of 0 gives "upper-lower.png", for example "6-4.png". Page 'a' gives "6-4-a.png".
  if (page)
    std::snprintf(buf, sizeof buf, "%d-%d-%c.png", upper, lower, page);
  else
    std::snprintf(buf, sizeof buf, "%d-%d.png", upper, lower);
  return buf;
}

}  // namespace morvelt
