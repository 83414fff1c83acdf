#pragma once
// Moving the texts of an archetype file out to a semicolon-separated text file and back in.
//
// Two layouts are read. The plain layout has a first line that is skipped and lines
// "table;letter;id;title;text", the text ending at the next ";". The program itself writes the
// marked layout: the same columns with a header line that names the layout, and every ";", "\",
// line break and character outside Latin-1 inside a title or text written as a backslash escape,
// so a file read back gives exactly the texts that were written out.

#include <string>
#include <string_view>
#include <vector>

#include "core/Latin1.h"
#include "text/Archetype.h"

namespace morvelt {

class TArchetypeFile;

// Name of the export file, written directly into the user's documents folder.
inline constexpr const char* kArqExportFileName = "Plantilla.txt";
// Header line of the marked layout.
inline constexpr const char* kArqExportHeader = "Tabla;Familia;Id;Titulo;Texto;MorveltARQ-1";

// One line of an import file.
struct TArqImportLine {
  std::string table;
  long long id = 0;
  std::string title;
  std::string text;
};

// The export of an open file: the header line, then for Aspectos_01..03, Casas_01..03,
// Items_01..03 and Signos_01..03 every row as "table;letter;id;title;text", Latin-1 with CR LF.
std::string archetypeExportBytes(TArchetypeFile& file);
// Writes the export to target (atomically). False with the reason in error.
bool exportArchetypeFile(TArchetypeFile& file, const std::string& target,
                         std::string* error = nullptr);

// An import file as read: its good lines, and one message per line that cannot be taken.
struct TArqImportRead {
  std::vector<TArqImportLine> lines;
  std::vector<std::string> errors;  // "Línea 7: el id \"1e3\" no es un número entero"
  std::size_t lineCount = 0;        // lines after the first one
  TTextEncoding encoding = TTextEncoding::kAscii;
};

// The lines of an import file in either layout, in UTF-8, UTF-16 (with its mark) or Latin-1,
// with CR LF, LF or CR line ends. Lines without a table field are skipped; a line whose text is
// missing imports an empty text. A line whose id is not a whole decimal number, or whose text
// holds an escape that is no character, is left out and named in errors.
TArqImportRead readArchetypeImport(std::string_view bytes);
// The good lines of readArchetypeImport.
std::vector<TArqImportLine> parseArchetypeImport(std::string_view bytes);

// Puts the imported texts into lists: a line of one of the twelve tables replaces the text of
// entry `id` (counted from 0) of that table's list. Other tables and ids outside the list are
// ignored. Returns the number of texts replaced.
int applyArchetypeImport(const std::vector<TArqImportLine>& lines, TArqTexts& lists);

// Escaping of the marked layout.
std::string escapeArqField(std::string_view utf8);
// An escape that is no character (\u{0}, a surrogate, past U+10FFFF) stays as written and,
// when error is given, its description goes there.
std::string unescapeArqField(std::string_view escaped, std::string* error = nullptr);

}  // namespace morvelt
