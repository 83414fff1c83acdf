/*
 * Manages the prompt-template folder of ".txt" files. It copies shipped templates in once, lists
 * names by mode while hiding outdated shipped ones, and converts between editor text with LF line
 * ends and file bytes with CR LF. TPromptTemplates keeps one current path: load, create and rename
 * set it, remove clears it, and save, rename, remove and reload act only on it. Paths pass between
 * UTF-8 std::string and fs::path through utf8Name and pathOfUtf8, so non-ASCII names keep their
 * bytes. Questions and failures go through the IMessages reference, and most filesystem calls take
 * an error_code, so a failure is skipped or reported rather than thrown.
 */
#include "text/PromptTemplates.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "core/Latin1.h"

namespace morvelt {

namespace fs = std::filesystem;

namespace {

// A stem containing this mark counts as shipped; the list modes and the outdated check both test
// for it.
constexpr const char* kShippedMark = "QZV";
constexpr const char* kExtension = ".txt";

// Only ASCII A–Z are folded, so the bytes of UTF-8 multibyte letters keep their case; this is only
// the sort key.
std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Desktop day number of a file's last write, in UTC.
double writtenDay(const fs::path& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  // A time that cannot be read gives day 0, which is before the cutoff, so a marked name with "9"
  // and two digits is then hidden.
  if (ec) return 0.0;
  // The file_clock epoch is implementation-defined, so the time is moved to system_clock, whose
  // epoch is 1970 UTC, before counting seconds.
  const auto sys = std::chrono::file_clock::to_sys(t);
  const double seconds =
      std::chrono::duration<double>(sys.time_since_epoch()).count();  // since 1 Jan 1970
  // Example: 129600 seconds gives encodeDate(1970, 1, 1) + 1.5, where the fraction is the time of
  // day.
  return encodeDate(1970, 1, 1) + seconds / 86400.0;
}

// u8string yields the name's UTF-8 bytes whatever the native encoding is, and they are copied
// unchanged into the std::string.
std::string utf8Name(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

fs::path pathOfUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

}  // namespace

std::string promptTemplateFolder(const TFolders& folders) {
  // Plain concatenation, so tundrelDir must already end with a separator.
  return folders.tundrelDir + "Whisprel/";
}

int ensurePromptTemplates(const TFolders& folders) {
  std::error_code ec;
  const fs::path target = pathOfUtf8(promptTemplateFolder(folders));
  // A failure here is not reported; the directory check below then returns 0.
  fs::create_directories(target, ec);
  const fs::path source = pathOfUtf8(folders.dataDir) / "whisprel";
  if (!fs::is_directory(source, ec) || !fs::is_directory(target, ec)) return 0;
  int copied = 0;
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != kExtension) continue;
    const fs::path out = target / entry.path().filename();
    // An existing file, including one the user edited, is never overwritten.
    if (fs::exists(out, ec)) continue;
    std::string bytes;
    if (!readWholeFile(utf8Name(entry.path()), bytes)) continue;
    // Passing through editorTextOf and then templateFileBytes turns any line end of the source
    // into CR LF before writing.
    if (writeFileAtomically(utf8Name(out), templateFileBytes(editorTextOf(bytes)))) ++copied;
  }
  return copied;
}

bool isOutdatedShippedTemplate(const std::string& name, double writtenDayNumber) {
  if (name.find(kShippedMark) == std::string::npos) return false;
  // Written as a negated "<" so that a NaN day also counts as not outdated.
  if (!(writtenDayNumber < encodeDate(2025, 5, 20))) return false;
  // Looks anywhere for a '9' followed by two digits: "QZV_912" matches, "QZV_9a1" does not. Names
  // shorter than three characters never match.
  for (std::size_t i = 0; i + 2 < name.size(); ++i)
    if (name[i] == '9' && std::isdigit(static_cast<unsigned char>(name[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(name[i + 2])))
      return true;
  return false;
}

std::vector<std::string> listPromptTemplates(const std::string& folder, int mode,
                                             const std::string& filter) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(pathOfUtf8(folder), ec)) {
    // Only directories are rejected here, unlike in ensurePromptTemplates, which requires regular
    // files.
    if (entry.is_directory(ec) || entry.path().extension() != kExtension) continue;
    const std::string name = utf8Name(entry.path().stem());
    const bool shipped = name.find(kShippedMark) != std::string::npos;
    if (mode == kPromptListShipped && !shipped) continue;
    if (mode == kPromptListOwn && shipped) continue;
    // The substring test is case-sensitive, and an empty filter matches every name. Any other mode
    // value lists everything.
    if (mode == kPromptListFilter && name.find(filter) == std::string::npos) continue;
    if (isOutdatedShippedTemplate(name, writtenDay(entry.path()))) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = lowerAscii(a), lb = lowerAscii(b);
    // Equal names ignoring case fall back to byte order, so the order is fixed: "ABC" comes before
    // "abc".
    return la != lb ? la < lb : a < b;
  });
  return names;
}

bool isValidTemplateName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A std::string can hold an embedded NUL, which would cut the path short at the OS, so it is
  // refused too.
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string templateFileBytes(const std::string& editorText) {
  std::string crlf;
  crlf.reserve(editorText.size() + editorText.size() / 16);
  for (char c : editorText) {
    // Every CR is dropped and one is added before each LF, so "a\r\nb" and "a\nb" both become
    // "a\r\nb". A lone CR vanishes and joins its lines.
    if (c == '\r') continue;
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string editorTextOf(const std::string& fileBytes) {
  const std::string text = decodeFileText(fileBytes);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF, a lone CR and a lone LF all become LF: "a\rb\r\nc" gives "a\nb\nc".
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string TPromptTemplates::currentName() const {
  return current_.empty() ? std::string() : utf8Name(pathOfUtf8(current_).stem());
}

std::string TPromptTemplates::currentFileName() const {
  return current_.empty() ? std::string() : utf8Name(pathOfUtf8(current_).filename());
}

bool TPromptTemplates::read(const std::string& name, std::string& text) const {
  std::string bytes;
  // The name is checked before building the path, so a typed name cannot leave the folder.
  if (!isValidTemplateName(name) || !readWholeFile(pathOf(name), bytes)) return false;
  text = editorTextOf(bytes);
  return true;
}

bool TPromptTemplates::load(const std::string& name, std::string& text) {
  if (!read(name, text)) {
    messages_.error("No se pudo leer la plantilla de Prompt \"" + name + kExtension + "\".");
    return false;
  }
  // current_ is set only after a successful read, so a failed load keeps the previous template
  // current.
  current_ = pathOf(name);
  return true;
}

bool TPromptTemplates::write(const std::string& path, const std::string& text) {
  std::string error;
  if (writeFileAtomically(path, templateFileBytes(text), &error)) return true;
  messages_.error("No se pudo escribir la plantilla de Prompt \"" + path + "\".\r" + error);
  return false;
}

// True means the name must be refused, whether it is invalid or already taken; the user has been
// told why.
bool TPromptTemplates::clashes(const std::string& name) {
  if (!isValidTemplateName(name)) {
    messages_.tell("El nombre \"" + name +
                   "\" no es válido para una plantilla: no puede contener \"/\" ni \"\\\".");
    return true;
  }
  std::error_code ec;
  if (!fs::exists(pathOfUtf8(pathOf(name)), ec)) return false;
  messages_.tell("Ya existe una plantilla con el nombre -> \"" + name + kExtension + " !");
  return true;
}

bool TPromptTemplates::create(const std::string& text) {
  const auto answer = messages_.inputText("Crear archivo de Prompt", "Nombre del archivo", "");
  if (!answer || answer->empty() || clashes(*answer)) return false;
  if (!write(pathOf(*answer), text)) return false;
  current_ = pathOf(*answer);
  return true;
}

bool TPromptTemplates::save(const std::string& text) {
  if (!hasCurrent()) return false;
  if (!messages_.askYesNo("Desea actualizar la plantilla de Prompt: \"" + currentFileName() + " ?"))
    return false;
  return write(current_, text);
}

bool TPromptTemplates::rename() {
  if (!hasCurrent()) return false;
  const auto answer = messages_.inputText("Actualizar NOMBRE Plantilla Prompt",
                                          "Especifica NUEVO nombre plantilla", currentName());
  // Keeping the same name is treated as no change; otherwise the clash check would report the
  // template's own file.
  if (!answer || answer->empty() || *answer == currentName() || clashes(*answer)) return false;
  std::error_code ec;
  fs::rename(pathOfUtf8(current_), pathOfUtf8(pathOf(*answer)), ec);
  if (ec) {
    messages_.error("No se pudo renombrar la plantilla \"" + currentFileName() + "\".\r" +
                    ec.message());
    return false;
  }
  current_ = pathOf(*answer);
  return true;
}

bool TPromptTemplates::remove() {
  if (!hasCurrent()) return false;
  const std::string file = currentFileName();
  if (!messages_.askYesNo("Deseas borrar la plantilla -> \"" + file + " ?")) return false;
  if (!messages_.askYesNo("Confirma que deseas borrar la plantilla -> \"" + file + " !"))
    return false;
  std::error_code ec;
  // fs::remove returns false when the file is already gone; that counts as failure and current_ is
  // kept.
  if (!fs::remove(pathOfUtf8(current_), ec) || ec) {
    messages_.error("No se pudo borrar la plantilla \"" + file + "\".");
    return false;
  }
  current_.clear();
  return true;
}

bool TPromptTemplates::reload(std::string& text) const {
  std::string bytes;
  // current_ is already a full path, so it is read directly without the name check.
  if (!hasCurrent() || !readWholeFile(current_, bytes)) return false;
  text = editorTextOf(bytes);
  return true;
}

}  // namespace morvelt
