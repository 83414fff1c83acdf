/*
 * Decides who may edit an archetype file, and puts edited text into the form it is stored in. The
 * current user is the settings name or else the system login. ownerNamesUser matches that name
 * against the file's Owner list. archetypeEditAllowed combines the match with the file's class and
 * CanEdit flag.
 */
#include "text/ArchetypeRules.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace morvelt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string loginName() {
  // The password entry of the effective user comes first; USER and then LOGNAME are tried only
  // when it gives no non-empty name.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
    return pw->pw_name;
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}

std::string currentArchetypeUser(const std::string& aboutUser) {
  std::string user = trimBlanks(aboutUser);
  return user.empty() ? loginName() : user;
}

bool ownerNamesUser(const std::string& owner, const std::string& user) {
  const std::string who = lowerAscii(trimBlanks(user));
  if (who.empty()) return false;
  std::size_t start = 0;
  // The <= lets an owner that ends in a separator, or is empty, yield a last empty piece; start
  // then passes the size and the loop ends. Example: owner "Ana; Luis" and user " LUIS" give the
  // pieces "ana" and "luis", so the result is true.
  while (start <= owner.size()) {
    std::size_t end = owner.find_first_of(",;", start);
    if (end == std::string::npos) end = owner.size();
    const std::string name =
        lowerAscii(trimBlanks(std::string_view(owner).substr(start, end - start)));
    if (!name.empty() && name == who) return true;
    start = end + 1;
  }
  return false;
}

bool archetypeEditAllowed(const TInfoPlantillaArq& info, const std::string& user) {
  // The owner may edit any file, a master one included; anyone else only a class above the master
  // class with CanEdit 1.
  return (info.Clase > kClaseMaestra && info.CanEdit == 1) || ownerNamesUser(info.Owner, user);
}

bool archetypeSaveEnabled(const TInfoPlantillaArq& info, const std::string& user,
                          const std::string& editorText) {
  return !editorText.empty() && archetypeEditAllowed(info, user);
}

std::string archetypeStatusText(const TInfoPlantillaArq& info) {
  if (info.Clase == kClaseMaestra) return "Plantilla maestra. No se permite EDITAR. Solo COPIAR.";
  std::string s = info.CanCopy == 1 ? "Se permite COPIAR." : "NO se permite COPIAR.";
  s += ' ';
  s += info.CanEdit == 1 ? "Se permite EDITAR." : "NO se permite EDITAR.";
  s += '\n';
  s += info.ForceInfo == 1 ? "INFO Plantilla SIEMPRE visible." : "INFO Plantilla OPCIONAL mostrar.";
  return s;
}

std::string cleanArchetypeText(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != '\r') s += c;
  // Line breaks at the very end stay; the blanks around them are the text's end.
  std::size_t bodyEnd = s.size();
  while (bodyEnd > 0 && (s[bodyEnd - 1] == '\n' || isBlank(s[bodyEnd - 1]))) --bodyEnd;
  std::string tail;
  for (std::size_t i = bodyEnd; i < s.size(); ++i)
    if (s[i] == '\n') tail += '\n';
  return trimBlanks(std::string_view(s).substr(0, bodyEnd)) + tail;
}

}  // namespace morvelt
