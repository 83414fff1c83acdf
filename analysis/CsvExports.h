#pragma once
// What the analysis window writes to CSV files and to the clipboard: the aspect lists as listed,
// the aspect inventory, the natal positions, and the two one-line records of the natal data and
// of the house cusps. Text in, text out; the window picks the file and shows the message.

#include <string>
#include <vector>

#include "analysis/AspectLists.h"
#include "analysis/ItemTables.h"
#include "core/DataRegistro.h"
#include "core/ViewList.h"

namespace morvelt {

// "CSV" of the aspect-list window: the lines of a page as listed, without "°".
std::vector<std::string> aspectListCsv(const TAspectPageList& page);

// "CSV Data": pages "Rx.1" and "Rx.2" give each line with its number as "id:%03d" and a second
// line built from its parts; the cross pages give their lines without "°", "(1)" and "(2)".
std::vector<std::string> aspectInventoryCsv(const TAspectPageList& page);

// "Natal CSV": one line per shown item of the chart that has a position, then the twelve cusps
// when they are shown.
std::vector<std::string> natalPositionsCsv(const TDataRegistro& subject, const TViewList& filter,
                                           bool cusps);

// The data-copy action: moment, place and the sixteen main items on one line.
std::string natalDataClipboard(const TDataRegistro& subject);
// The house-copy action: the twelve cusps on one line.
std::string houseCuspsClipboard(const TDataRegistro& subject);

// "Datos nacimiento y planetas de %s copiados en memoria" / "Datos casas de %s ...".
std::string natalDataCopiedText(const std::string& name);
std::string houseCuspsCopiedText(const std::string& name);

// The lines as one file in the program's 8-bit character set with this platform's line ends.
// False with the system's message in `error` when the file cannot be written.
bool writeCsvLines(const std::string& path, const std::vector<std::string>& lines,
                   std::string* error);
// "Archivo " + the upper-cased full file name + " creado!".
std::string csvWrittenText(const std::string& path);

// Dialog titles and default names of the three file exports.
inline constexpr const char* kAspectListCsvTitle = "Exportar detalles aspectos a CSV";
inline constexpr const char* kInventoryCsvTitle = "Exportar inventario natal a CSV";
inline constexpr const char* kInventoryCsvSuffix = "_Inventario_Natal";
inline constexpr const char* kNatalCsvTitle = "Exportar detalles Items natales a CSV";
inline constexpr const char* kNatalCsvSuffix = "_Datos";

}  // namespace morvelt
