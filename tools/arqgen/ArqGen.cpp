// Builds the shipped archetype files from the readable tables in data/archetypes: archivos.csv
// names each file with its header, and signos.csv, items.csv, casas.csv and aspectos.csv hold
// the three texts of every element. The files are written through the archetype store itself,
// so the file format exists in one place.
//
// morvelt-arq-gen --data DIR --out DIR

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/Archetype.h"
#include "text/ArchetypeFile.h"

namespace {

using namespace morvelt;

// One table: the header names the columns; ';' separates fields; '#' starts a comment line.
struct TTable {
  // Path the table was read from, used to prefix every error message.
  std::string file;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  // Finds the column by its header name, taking the first match; a row shorter than the header
  // gives an empty string for the missing trailing fields, and an unknown column throws.
  std::string at(std::size_t row, const std::string& column) const {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == column) return i < rows[row].size() ? rows[row][i] : std::string();
    throw std::runtime_error(file + ": falta la columna " + column);
  }
};

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ';')) out.push_back(field);
  // getline drops an empty last field, so a trailing ';' adds it back: "a;b;" gives {"a", "b", ""}
  // rather than two fields.
  if (!line.empty() && line.back() == ';') out.emplace_back();
  return out;
}

TTable readTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no se puede leer " + path);
  TTable t;
  t.file = path;
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary, so a CRLF line keeps its '\r' until it is removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // The first line that is neither blank nor a comment is the header; every later one is a row,
    // with no check that its field count matches.
    if (t.header.empty())
      t.header = splitFields(line);
    else
      t.rows.push_back(splitFields(line));
  }
  return t;
}

int toInt(const std::string& s, const std::string& where) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(s, &used);
    // The whole string must be consumed: "12x" and "12 " fail; stoi's own failures on empty or
    // out-of-range text are caught and end in the same error.
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(where + ": número no válido \"" + s + "\"");
}

// The three tables of a family from its source, checked against the family's element count.
void readFamily(const std::string& dir, const char* file, TArqFamily family, TArqTexts& texts) {
  const TTable t = readTable(dir + "/" + file);
  const int expected = arqFamilyRowCount(family);
  // A family file must hold exactly as many rows as the family has elements.
  if (static_cast<int>(t.rows.size()) != expected)
    throw std::runtime_error(t.file + ": se esperaban " + std::to_string(expected) + " filas");
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    // Column "n" must equal the row's position, so each text is pushed to its table at the index
    // of its element number.
    if (toInt(t.at(r, "n"), t.file) != static_cast<int>(r))
      throw std::runtime_error(t.file + ": las filas deben ir en orden desde 0");
    // Row r's texto1 to textoN each go to a different table of the family, paired with that row's
    // titulo.
    for (int k = 1; k <= kArqTablesPerFamily; ++k) {
      const std::string text = t.at(r, "texto" + std::to_string(k));
      if (text.empty())
        throw std::runtime_error(t.file + ": texto vacío en la fila " + std::to_string(r));
      texts[static_cast<std::size_t>(arqTableIndex(arqTableName(family, k)))].push_back(
          {t.at(r, "titulo"), text});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, outDir;
  // Options are taken in pairs; unknown ones are skipped, a last option without a value is ignored
  // and a repeated one keeps its later value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--data")
      dataDir = argv[i + 1];
    else if (opt == "--out")
      outDir = argv[i + 1];
  }
  // Exit code 2 is for usage; any thrown error gives 1.
  if (dataDir.empty() || outDir.empty()) {
    std::fprintf(stderr, "uso: morvelt-arq-gen --data DIR --out DIR\n");
    return 2;
  }
  try {
    TArqTexts texts;
    readFamily(dataDir, "aspectos.csv", TArqFamily::kAspectos, texts);
    readFamily(dataDir, "casas.csv", TArqFamily::kCasas, texts);
    readFamily(dataDir, "items.csv", TArqFamily::kItems, texts);
    readFamily(dataDir, "signos.csv", TArqFamily::kSignos, texts);
    // Each row of archivos.csv makes one output file that has its own header and shares all the
    // texts read above.
    const TTable files = readTable(dataDir + "/archivos.csv");
    for (std::size_t r = 0; r < files.rows.size(); ++r) {
      TInfoPlantillaArq h;
      h.Clase = toInt(files.at(r, "Clase"), files.file);
      h.ToClase = toInt(files.at(r, "ToClase"), files.file);
      h.Nombre = files.at(r, "Nombre");
      h.Autor = files.at(r, "Autor");
      h.Owner = files.at(r, "Owner");
      h.Version = files.at(r, "Version");
      h.Url = files.at(r, "Url");
      h.Alcance = files.at(r, "Alcance");
      h.Contexto = files.at(r, "Contexto");
      h.CanEdit = toInt(files.at(r, "CanEdit"), files.file);
      h.CanCopy = toInt(files.at(r, "CanCopy"), files.file);
      h.CanDelete = toInt(files.at(r, "CanDelete"), files.file);
      h.ForceInfo = toInt(files.at(r, "ForceInfo"), files.file);
      const std::string target = outDir + "/" + files.at(r, "archivo");
      std::string error;
      // A failure stops the run, and files written for earlier rows stay on disk.
      if (!TArchetypeFile::create(target, h, texts, &error))
        throw std::runtime_error(target + ": " + error);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvelt-arq-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
