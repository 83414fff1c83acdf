#pragma once
// Ini files as the user's other tools know them: sections in brackets, key=value lines, Windows
// Latin-1 with CR LF. Reading forgives what hand editing and other programs produce (UTF-8 or
// Latin-1, any line end, either decimal mark); writing always produces the one strict form and
// replaces the file in one step.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt {

class TIniFile {
 public:
  TIniFile() = default;

  // Parses file bytes. Lines that are neither a section header nor key=value are skipped;
  // a key repeated within a section keeps its first value, a repeated section is merged.
  static TIniFile parse(std::string_view bytes);

  // Reads a file. A missing or unreadable file gives false and an empty object.
  bool load(const std::string& path);

  // The file's bytes: Latin-1, CR LF after every line, an empty line between sections. A text
  // that Latin-1 cannot hold (a folder name in Cyrillic, say) makes the whole file UTF-8
  // instead, which the reader recognises: losing characters of a path would lose the file.
  std::string toBytes() const;

  // Writes the file atomically. On failure: false, the reason in *error, the old file whole.
  bool save(const std::string& path, std::string* error = nullptr) const;

  // Section and key names compare without regard to ASCII case.
  bool hasSection(std::string_view section) const;
  bool hasKey(std::string_view section, std::string_view key) const;
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::vector<std::string> sectionNames() const;
  std::vector<std::string> keyNames(std::string_view section) const;

  // Typed reads: an absent key or a value of the wrong type gives the default.
  std::string readString(std::string_view section, std::string_view key,
                         const std::string& def) const;
  int readInteger(std::string_view section, std::string_view key, int def) const;
  double readFloat(std::string_view section, std::string_view key, double def) const;
  bool readBool(std::string_view section, std::string_view key, bool def) const;

  // Writes keep the position of an existing key and append new keys and sections at the end.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, long long value);
  void writeFloat(std::string_view section, std::string_view key, double value);
  void writeBool(std::string_view section, std::string_view key, bool value);

  // True when the key existed.
  bool deleteKey(std::string_view section, std::string_view key);
  void eraseSection(std::string_view section);

  // Decimal mark used when writing floats (the user's locale decides; reading takes either).
  void setDecimalMark(char mark) { decimalMark_ = mark == ',' ? ',' : '.'; }
  char decimalMark() const { return decimalMark_; }

  // The conversions behind the typed reads and writes, for files that are not ini files.
  // Integers: decimal, or hexadecimal with "$" or "0x"; values beyond 32 bits saturate.
  static std::optional<int> parseInteger(std::string_view text);
  // Floats: "." or "," as decimal mark, an exponent allowed; only finite values.
  static std::optional<double> parseFloat(std::string_view text);
  // Booleans: any integer (non-zero is true), or the words true/false.
  static std::optional<bool> parseBool(std::string_view text);
  // The shortest text that reads back to exactly the same double.
  static std::string formatFloat(double value, char decimalMark = '.');

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  const Section* findSection(std::string_view name) const;
  Section* findSection(std::string_view name);
  Section& sectionFor(std::string_view name);

  std::vector<Section> sections_;
  char decimalMark_ = '.';
};

}  // namespace morvelt
