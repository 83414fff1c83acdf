/*
 * Decides whether a file's bytes can hold ini text before anything parses them. readIniBytes
 * refuses a file by the size the filesystem reports, reads it, checks the size again, and then
 * checks the decoded text with iniTextRefusal. Each refusal clears the bytes and, when asked,
 * gives a Spanish reason naming the file.
 */
#include "core/IniFileCheck.h"

#include <filesystem>

#include "core/AtomicFile.h"
#include "core/Latin1.h"

namespace morvelt {

std::string iniTextRefusal(std::string_view bytes) {
  const std::string text = decodeFileText(bytes);
  std::size_t controls = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return "no es un archivo de texto (contiene bytes nulos)";
    const bool blank = c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    // Tabs, line ends, form feeds and vertical tabs are allowed; other codes below 0x20 and DEL
    // count as controls.
    if ((c < 0x20 && !blank) || c == 0x7F) ++controls;
  }
  // More than 8 controls that are also over 1% of the text are refused. 10 controls in 500
  // characters fail, 10 in 2000 pass.
  if (controls > 8 && controls * 100 > text.size())
    return "no es un archivo de texto (contiene " + std::to_string(controls) +
           " caracteres de control)";
  return {};
}

bool readIniBytes(const std::string& path, std::string& bytes, std::string* refusal) {
  bytes.clear();
  const auto refuse = [&](const std::string& why) {
    if (refusal) *refusal = "No se leyó \"" + path + "\": " + why + ".";
    bytes.clear();
    return false;
  };
  constexpr const char* kLimit =
      ", mucho más que cualquier archivo de configuración (1 MB como máximo)";
  std::error_code ec;
  // When the size cannot be read, as for a missing file, the read below fails and the refusal text
  // stays empty.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxIniFileBytes) {
    // The size is rounded to the nearest megabyte: 1.4 MB gives 1, so the text says "more than 1
    // MB", while 2.6 MB gives "3 MB".
    const std::uintmax_t mb = (size + (std::uintmax_t(1) << 19)) >> 20;
    return refuse(
        (mb > 1 ? "mide " + std::to_string(mb) + " MB" : std::string("mide más de 1 MB")) + kLimit);
  }
  if (!readWholeFile(path, bytes)) return false;
  // It grew while it was read.
  if (bytes.size() > kMaxIniFileBytes) return refuse(std::string("mide más de 1 MB") + kLimit);
  if (std::string why = iniTextRefusal(bytes); !why.empty()) return refuse(why);
  return true;
}

}  // namespace morvelt
