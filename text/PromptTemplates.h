#pragma once
// The prompt-template folder: one template per ".txt" file (UTF-8, CR LF), the file name being
// the template's name. Templates hold arrows, Greek letters and symbols that Latin-1 has no
// place for, so they are written in UTF-8; files of older releases, in Latin-1, are still read.
// Listing, loading and the file commands of the prompt window, with their questions asked through
// the common message interface.

#include <string>
#include <vector>

#include "common/Messages.h"
#include "core/Folders.h"

namespace morvelt {

// "Tundrel/Whisprel/" under the documents folder.
std::string promptTemplateFolder(const TFolders& folders);

// Creates the folder when missing and copies the shipped templates ("<dataDir>whisprel/*.txt",
// UTF-8 sources) into it as UTF-8 CR LF files, never over a file that exists. Returns the
// number of templates copied.
int ensurePromptTemplates(const TFolders& folders);

// List modes: 0 names holding the filter text, 1 the shipped templates ("QZV" in the name),
// 2 the user's own (no "QZV").
enum TPromptListMode : int { kPromptListFilter = 0, kPromptListShipped = 1, kPromptListOwn = 2 };

// Shipped templates of old releases: written before 20 May 2025 with a "9" and two more digits
// in the name. They are left out of the list, never deleted.
bool isOutdatedShippedTemplate(const std::string& name, double writtenDayNumber);

// Template names (file names without ".txt") of the folder, sorted ignoring case. Folders are
// skipped; nothing on disk changes.
std::vector<std::string> listPromptTemplates(const std::string& folder, int mode,
                                             const std::string& filter);

// A name typed by the user must stay a file of the folder: no path separators, not "." or "..".
bool isValidTemplateName(const std::string& name);

// Editor text (lines split by LF) to file bytes (UTF-8, CR LF: every character kept) and back
// (UTF-8 or Latin-1, either line end).
std::string templateFileBytes(const std::string& editorText);
std::string editorTextOf(const std::string& fileBytes);

class TPromptTemplates {
 public:
  TPromptTemplates(std::string folder, IMessages& messages)
      : folder_(std::move(folder)), messages_(messages) {}

  const std::string& folder() const { return folder_; }
  // Current template: empty until one is loaded or created.
  const std::string& currentPath() const { return current_; }
  std::string currentName() const;
  std::string currentFileName() const;  // name + ".txt"
  bool hasCurrent() const { return !current_.empty(); }
  std::string pathOf(const std::string& name) const { return folder_ + name + ".txt"; }

  // Reads a template into text and makes it current; false when it cannot be read.
  bool load(const std::string& name, std::string& text);
  // The text of a template without making it current ("Adjuntar").
  bool read(const std::string& name, std::string& text) const;
  // "Nueva plantilla de prompt": asks a name and writes the text to a new file.
  bool create(const std::string& text);
  // "Guardar plantilla de prompt": asks, then overwrites the current template.
  bool save(const std::string& text);
  // "Editar nombre plantilla prompt": asks a new name and renames the current file.
  bool rename();
  // "Borrar plantilla de prompt": asks twice, then deletes the current file.
  bool remove();
  // "Recargar plantilla prompt": the current file's text.
  bool reload(std::string& text) const;

 private:
  bool write(const std::string& path, const std::string& text);
  bool clashes(const std::string& name);

  std::string folder_;
  IMessages& messages_;
  std::string current_;
};

}  // namespace morvelt
