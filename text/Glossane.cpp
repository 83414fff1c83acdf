/*
 * Drives the archetype editor over the file open in the Glossane connection. rescan and
 * chooseClass build the class's file list; openFile reads a file's header and tables; chooseTable
 * and chooseRow pick a text; save writes it back. Imports take two steps: prepareImport merges an
 * import file into a full set of texts, and applyImport backs up the current texts and then writes
 * that set. undoImport restores from the backup, and textsChanged then refreshes the open rows and
 * the texts in use. A value of -1 in table_ or row_ means nothing is chosen.
 */
#include "text/Glossane.h"

#include <filesystem>

#include "core/AtomicFile.h"
#include "text/ArchetypeExchange.h"
#include "text/ArchetypeRules.h"

namespace morvelt {

namespace {
const TInfoPlantillaArq kNoHeader;
}

void TGlossane::rescan() {
  // The connection is closed before scanning; choosing the class again rebuilds its positions
  // against the new header list.
  terms_.glossaneFile().close();
  open_ = false;
  info_ = {};
  tables_.clear();
  rows_.clear();
  table_ = row_ = -1;
  terms_.scan();
  chooseClass(clase_);
}

void TGlossane::chooseClass(int clase) {
  clase_ = clase;
  // The positions index terms_.headers(), so they must be rebuilt after every scan.
  classFiles_ = clase < 0 ? std::vector<int>{} : terms_.headersOfClass(clase);
}

const TInfoPlantillaArq& TGlossane::header(int listPosition) const {
  // An out-of-range position gives the empty header, and its empty path makes openFile refuse.
  if (listPosition < 0 || listPosition >= static_cast<int>(classFiles_.size())) return kNoHeader;
  return terms_
      .headers()[static_cast<std::size_t>(classFiles_[static_cast<std::size_t>(listPosition)])];
}

bool TGlossane::openFile(int listPosition) {
  const TInfoPlantillaArq& h = header(listPosition);
  if (h.path.empty()) return false;
  TArchetypeFile& file = terms_.glossaneFile();
  // The selection is reset before opening; info_ is replaced only on success, and while open_ is
  // false it is not shown.
  open_ = false;
  tables_.clear();
  rows_.clear();
  table_ = row_ = -1;
  if (file.open(h.path) != TArqOpenStatus::kOk) {
    lastError_ = file.lastError();
    return false;
  }
  auto fresh = file.info();
  if (!fresh) {
    lastError_ = TArchetypeFile::openFailureText(TArqOpenStatus::kNotArchetype, h.path);
    file.close();
    return false;
  }
  info_ = std::move(*fresh);
  open_ = true;
  tables_ = file.tables();
  // Choosing the first table also chooses its first row when it has one.
  if (!tables_.empty()) chooseTable(0);
  return true;
}

std::string TGlossane::fileName() const {
  if (!open_) return {};
  return std::filesystem::path(info_.path).filename().string();
}

std::string TGlossane::statusText() const {
  return open_ ? archetypeStatusText(info_) : std::string();
}

std::string TGlossane::tableName() const {
  if (table_ < 0 || table_ >= static_cast<int>(tables_.size())) return {};
  return tables_[static_cast<std::size_t>(table_)];
}

void TGlossane::loadRows() {
  rows_ = open_ ? terms_.glossaneFile().rows(tableName()) : std::vector<TArqRow>{};
}

void TGlossane::chooseTable(int index) {
  if (index < 0 || index >= static_cast<int>(tables_.size())) return;
  table_ = index;
  loadRows();
  row_ = -1;
  if (!rows_.empty()) chooseRow(0);
}

std::vector<std::string> TGlossane::rowTitles() const {
  std::vector<std::string> out;
  out.reserve(rows_.size());
  for (const TArqRow& r : rows_) out.push_back(r.title);
  return out;
}

void TGlossane::chooseRow(int position) {
  if (position < 0 || position >= static_cast<int>(rows_.size())) return;
  row_ = position;
}

std::string TGlossane::rowText() const {
  if (row_ < 0 || row_ >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<std::size_t>(row_)].text;
}

bool TGlossane::editAllowed() const { return open_ && archetypeEditAllowed(info_, user_); }

bool TGlossane::saveEnabled(const std::string& editorText) const {
  // A row must be chosen, since save writes at the row_ position.
  return open_ && row_ >= 0 && archetypeSaveEnabled(info_, user_, editorText);
}

bool TGlossane::save(const std::string& editorText) {
  if (!saveEnabled(editorText)) return false;
  const std::string text = cleanArchetypeText(editorText);
  // The in-memory row takes the cleaned text only after the write succeeds, so the list matches
  // the file.
  if (!terms_.glossaneFile().setText(tableName(), row_, text)) {
    lastError_ = terms_.glossaneFile().lastError();
    return false;
  }
  rows_[static_cast<std::size_t>(row_)].text = text;
  return true;
}

std::string TGlossane::familyView() const {
  if (!open_ || row_ < 0) return {};
  // Shows the same row position from the three tables of the current table's family (prefix plus
  // 01, 02, 03). A table too short for that position shows only a full stop.
  const std::string prefix = arqFamilyPrefix(tableName());
  std::string out;
  for (const char* number : {"01", "02", "03"}) {
    const std::string table = prefix + number;
    const auto all = terms_.glossaneFile().rows(table);
    out += "Tabla " + table + ":\n";
    std::string text;
    if (row_ < static_cast<int>(all.size())) text = all[static_cast<std::size_t>(row_)].text;
    // Every text ends with a full stop, never with two.
    out += text;
    // "Valor" becomes "Valor.", "Valor." stays as it is, and an empty text prints as ".".
    if (text.empty() || text.back() != '.') out += '.';
    out += "\n\n";
  }
  return out;
}

bool TGlossane::exportTo(const std::string& target) {
  if (!open_) {
    lastError_ = "Seleccione primero un archivo ARQ.";
    return false;
  }
  std::string error;
  if (!exportArchetypeFile(terms_.glossaneFile(), target, &error)) {
    lastError_ = "No se pudo escribir \"" + target + "\": " + error;
    return false;
  }
  return true;
}

std::string TGlossane::importBackupPath() const {
  return open_ ? info_.path + kArqImportBackupSuffix : std::string();
}

bool TGlossane::canUndoImport() const {
  std::error_code ec;
  // Undo needs the backup beside the open file and the same edit right the import needed.
  return open_ && editAllowed() && std::filesystem::is_regular_file(importBackupPath(), ec);
}

namespace {

// Why a file gave no text to load, in the user's words.
std::string nothingToLoadReason(const TArqImportRead& read) {
  // The checks run from the most basic failure up: no lines, then no readable lines, then no known
  // table names, and only then ids missing from their tables.
  if (read.lineCount == 0)
    return "no tiene líneas de textos después de la primera línea (la cabecera).";
  if (!read.errors.empty() && read.lines.empty())
    return "ninguna línea se puede leer. " + read.errors.front() + ".";
  bool knownTable = false;
  for (const TArqImportLine& l : read.lines) knownTable = knownTable || arqTableIndex(l.table) >= 0;
  if (!knownTable)
    return "ninguna línea nombra una tabla de arquetipos (Aspectos_01 ... Signos_03) en su "
           "primer campo.";
  return "ningún id de sus líneas existe en su tabla.";
}

}  // namespace

bool TGlossane::prepareImport(const std::string& source) {
  plan_ = {};
  importCount_ = 0;
  if (!open_) {
    lastError_ = "Seleccione primero un archivo ARQ.";
    return false;
  }
  if (!editAllowed()) {
    lastError_ = "El archivo \"" + fileName() + "\" no permite editar sus textos.";
    return false;
  }
  std::string bytes;
  if (!readWholeFile(source, bytes)) {
    lastError_ = "No se pudo leer \"" + source + "\".";
    return false;
  }
  const TArqImportRead read = readArchetypeImport(bytes);
  // The texts of the open file itself take the imported ones, so rows the import does not name
  // keep what this file holds.
  TArqTexts lists = terms_.glossaneFile().readTexts();
  // count is what the merge reports; zero keeps no plan.
  const int count = applyArchetypeImport(read.lines, lists);
  if (count == 0) {
    lastError_ =
        "No se cargó ningún texto de \"" + source + "\": " +
        (bytes.empty() ? std::string("el archivo está vacío.") : nothingToLoadReason(read));
    return false;
  }
  // The plan holds the whole merged set of texts, and applyImport writes it as it is.
  plan_.ready = true;
  plan_.source = source;
  plan_.count = count;
  plan_.encoding = read.encoding;
  plan_.errors = read.errors;
  plan_.texts = std::move(lists);
  return true;
}

std::string TGlossane::importQuestion() const {
  std::string q = "Se reemplazarán " + std::to_string(plan_.count) + " textos de \"" + fileName() +
                  "\" con los del archivo \"" + plan_.source + "\" (" +
                  textEncodingName(plan_.encoding) + ").";
  if (!plan_.errors.empty())
    q += "\r" + std::to_string(plan_.errors.size()) +
         " líneas no se pueden leer y no se cargarán. " + plan_.errors.front() + ".";
  q += "\rSe guarda una copia de los textos actuales para poder deshacer la carga.\r"
       "¿Deseas cargar los textos?";
  return q;
}

bool TGlossane::applyImport() {
  if (!plan_.ready || !open_) return false;
  TArchetypeFile& file = terms_.glossaneFile();
  // The texts as they are now, in the export layout that reads back exactly: "Deshacer carga"
  // loads them again.
  std::string error;
  // Nothing changes if the backup cannot be written. If writeTexts fails afterwards, the plan and
  // the backup both remain.
  if (!writeFileAtomically(importBackupPath(), archetypeExportBytes(file), &error)) {
    lastError_ = "No se cargó nada: no se pudo guardar la copia de los textos actuales en \"" +
                 importBackupPath() + "\" (" + error + ").";
    return false;
  }
  if (!file.writeTexts(plan_.texts)) {
    lastError_ = file.lastError();
    return false;
  }
  importCount_ = plan_.count;
  plan_ = {};
  textsChanged();
  return true;
}

bool TGlossane::importFrom(const std::string& source) {
  return prepareImport(source) && applyImport();
}

bool TGlossane::undoImport() {
  if (!canUndoImport()) {
    lastError_ = "No hay una carga de textos que deshacer en \"" + fileName() + "\".";
    return false;
  }
  std::string bytes;
  if (!readWholeFile(importBackupPath(), bytes)) {
    lastError_ = "No se pudo leer la copia \"" + importBackupPath() + "\".";
    return false;
  }
  TArchetypeFile& file = terms_.glossaneFile();
  TArqTexts lists = file.readTexts();
  // The backup is read back in the export layout and applied over the current texts, so rows it
  // lacks keep their present values.
  importCount_ = applyArchetypeImport(parseArchetypeImport(bytes), lists);
  if (!file.writeTexts(lists)) {
    lastError_ = file.lastError();
    return false;
  }
  textsChanged();
  return true;
}

void TGlossane::textsChanged() {
  // An import into the file in use reaches the hints and reports at once.
  TArchetypeTexts& inUse = terms_.inUse();
  std::error_code ec;
  // equivalent compares the files themselves; on error it gives false and the texts in use are
  // left alone.
  if (inUse.loaded() && std::filesystem::equivalent(inUse.path(), info_.path, ec))
    inUse.load(info_.path);
  // loadRows rereads the current table; the row position is kept when the reloaded list still
  // reaches it.
  const int keepTable = table_;
  const int keepRow = row_;
  loadRows();
  table_ = keepTable;
  if (keepRow >= 0 && keepRow < static_cast<int>(rows_.size())) row_ = keepRow;
}

}  // namespace morvelt
