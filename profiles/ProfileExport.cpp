/*
 * Turns a profile summary into a CSV table and a plain-text report. writeProfileCsv writes the
 * header from profileCsvHeader, then one row per cell of each factor, with the observed count from
 * the summary's counts. When a control group with at least one set is present, the factor's test
 * columns follow; otherwise the row is padded with empty fields to the header's width.
 * profileReport describes the control group and method, then gives each factor's test line and,
 * for testable factors, observed against expected per cell.
 */
#include "profiles/ProfileExport.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace morvelt {
namespace {

// A field is quoted only when it holds a comma, a quote, CR or LF; inner quotes are doubled, so
// a"b becomes "a""b".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string q = "\"";
  for (const char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

// A missing value gives an empty string, so its CSV cell stays blank rather than showing a number.
std::string optionalNumber(const std::optional<double>& v) {
  return v ? plainNumber(*v) : std::string();
}

std::string sourceText(const TFactorTest& t) {
  return t.source == TExpectedSource::kReference ? "referencia" : "barajado";
}

std::string fixed(const char* pattern, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

}  // namespace

std::string plainNumber(double v) {
  char buf[64];
  // to_chars writes the shortest round-trip form and never a locale's decimal comma.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Floors the system clock to whole days before splitting into year, month and day, so the date is
// the UTC one.
std::string isoToday() {
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd{days};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

std::vector<std::string> profileCsvHeader() {
  return {"lista",     "fecha",    "tabla",     "factor",      "celda",
          "observado", "esperado", "fuente",    "chi2",        "p",
          "q",         "v_cramer", "conjuntos", "comprobable", "esperados_bajo_5"};
}

void writeProfileCsv(std::ostream& out, const TProfileSummary& s) {
  const std::vector<std::string> header = profileCsvHeader();
  for (std::size_t i = 0; i < header.size(); ++i) out << (i ? "," : "") << header[i];
  out << "\n";
  // Without factors or counts only the header row is written.
  if (!s.factors || !s.counts) return;
  for (std::size_t f = 0; f < s.factors->size(); ++f) {
    const TFactor& factor = (*s.factors)[f];
    // Tests are matched to factors by index, and are used only when the control group ran at least
    // one set and has a test at this index.
    const TFactorTest* t = s.control && s.control->sets > 0 && f < s.control->tests.size()
                               ? &s.control->tests[f]
                               : nullptr;
    for (int c = 0; c < factor.cells; ++c) {
      const std::size_t cell = static_cast<std::size_t>(c);
      // counts is indexed like factors, with one entry per cell of the factor.
      std::vector<std::string> row{csvField(s.listName),
                                   s.date,
                                   tableKey(factor.table),
                                   csvField(factor.key),
                                   csvField(cellCaption(factor.table, c)),
                                   std::to_string((*s.counts)[f][cell])};
      // The six fixed columns plus these nine fill the header's fifteen.
      if (t) {
        row.push_back(plainNumber(t->expected[cell]));
        row.push_back(sourceText(*t));
        row.push_back(plainNumber(t->chiSquare));
        row.push_back(optionalNumber(t->pValue));
        row.push_back(optionalNumber(t->qValue));
        row.push_back(optionalNumber(t->cramersV));
        row.push_back(std::to_string(s.control->sets));
        row.push_back(t->testable ? "si" : "no");
        row.push_back(std::to_string(t->lowExpected));
      } else {
        // Pads with empty strings to the header's fifteen columns, so rows without a test keep the
        // same width.
        row.resize(header.size());
      }
      for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
      out << "\n";
    }
  }
}

std::string profileReport(const TProfileSummary& s) {
  std::string r = "Perfil de lista: " + s.listName + "\n";
  r += "Registros: " + std::to_string(s.records) + "   Fecha: " + s.date + "\n";
  // A control group with zero sets is reported as no control group, the same as a null one.
  const TControlGroup* g = s.control && s.control->sets > 0 ? s.control : nullptr;
  if (!g) return r + "Sin grupo de control.\n";
  r += "Grupo de control: " + std::to_string(g->sets) + " conjuntos de " +
       std::to_string(g->births) + " nacimientos recombinados (fecha, hora y lugar de tres " +
       "personas de la lista al azar), semilla " + std::to_string(g->seed) + ".\n";
  if (g->referenceSize > 0)
    r += "Población de referencia: " + s.referenceName + " (" + std::to_string(g->referenceSize) +
         " cartas) para los factores que el barajado conserva.\n";
  r += "p empírico = (k + 1) / (conjuntos + 1); q de Benjamini-Hochberg sobre los factores "
       "comprobados; V de Cramér como tamaño del efecto.\n"
       "Lo que fija la fecha (signos del Sol a Plutón, nodos, Lilith, Luna) o la hora del día "
       "(casa y sector del Sol, Mercurio y Venus) no se puede comprobar con el barajado.\n\n";
  // The report walks the group's own factors and tests, not the summary's factors, and stops at
  // the shorter of the two.
  for (std::size_t f = 0; f < g->tests.size() && f < g->factors.size(); ++f) {
    const TFactor& factor = g->factors[f];
    const TFactorTest& t = g->tests[f];
    r += tableKey(factor.table) + " " + factor.key + ": " + controlFactorText(t) + "\n";
    // An untestable factor gets only its summary line, with no per-cell breakdown.
    if (!t.testable) continue;
    for (int c = 0; c < factor.cells; ++c) {
      const std::size_t cell = static_cast<std::size_t>(c);
      // Expected counts show one decimal, e.g. 4.166 prints as 4.2.
      r += "    " + cellCaption(factor.table, c) + ": " + std::to_string(t.observed[cell]) +
           " (esp. " + fixed("%.1f", t.expected[cell]) + ")\n";
    }
  }
  return r;
}

}  // namespace morvelt
