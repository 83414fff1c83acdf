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
  classFiles_ = clase < 0 ? std::vector<int>{} : terms_.headersOfClass(clase);
}

const TInfoPlantillaArq& TGlossane::header(int listPosition) const {
  if (listPosition < 0 || listPosition >= static_cast<int>(classFiles_.size())) return kNoHeader;
  return terms_
      .headers()[static_cast<std::size_t>(classFiles_[static_cast<std::size_t>(listPosition)])];
}

bool TGlossane::openFile(int listPosition) {
  const TInfoPlantillaArq& h = header(listPosition);
  if (h.path.empty()) return false;
  TArchetypeFile& file = terms_.glossaneFile();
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
  return open_ && row_ >= 0 && archetypeSaveEnabled(info_, user_, editorText);
}

bool TGlossane::save(const std::string& editorText) {
  if (!saveEnabled(editorText)) return false;
  const std::string text = cleanArchetypeText(editorText);
  if (!terms_.glossaneFile().setText(tableName(), row_, text)) {
    lastError_ = terms_.glossaneFile().lastError();
    return false;
  }
  rows_[static_cast<std::size_t>(row_)].text = text;
  return true;
}

std::string TGlossane::familyView() const {
  if (!open_ || row_ < 0) return {};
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

bool TGlossane::importFrom(const std::string& source) {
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
  // The texts of the open file itself take the imported ones, so rows the import does not name
  // keep what this file holds.
  TArchetypeFile& file = terms_.glossaneFile();
  TArqTexts lists = file.readTexts();
  importCount_ = applyArchetypeImport(parseArchetypeImport(bytes), lists);
  if (!file.writeTexts(lists)) {
    lastError_ = file.lastError();
    return false;
  }
  // An import into the file in use reaches the hints and reports at once.
  TArchetypeTexts& inUse = terms_.inUse();
  std::error_code ec;
  if (inUse.loaded() && std::filesystem::equivalent(inUse.path(), info_.path, ec))
    inUse.load(info_.path);
  const int keepTable = table_;
  const int keepRow = row_;
  loadRows();
  table_ = keepTable;
  if (keepRow >= 0 && keepRow < static_cast<int>(rows_.size())) row_ = keepRow;
  return true;
}

}  // namespace morvelt
