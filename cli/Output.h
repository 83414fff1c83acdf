#pragma once
// Writers for the machine-readable forms every subcommand prints: JSON and CSV, UTF-8, numbers
// with "." and as many digits as it takes to read back the same double.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace morvelt::cli {

// Shortest text that reads back as the same double ("0.5", "112.17962668329425").
std::string formatNumber(double v);

// Streams one JSON value. Containers opened "inline" keep all their members on one line, which
// keeps long arrays of small objects readable; the others put one member per line.
class TJsonWriter {
 public:
  explicit TJsonWriter(std::ostream& out) : out_(out) {}

  TJsonWriter& beginObject(bool inlined = false);
  TJsonWriter& endObject();
  TJsonWriter& beginArray(bool inlined = false);
  TJsonWriter& endArray();
  // The name of the next member of the current object.
  TJsonWriter& key(std::string_view name);
  TJsonWriter& value(double v);
  TJsonWriter& value(int v);
  TJsonWriter& value(std::string_view v);
  TJsonWriter& value(const char* v) { return value(std::string_view(v)); }
  TJsonWriter& value(bool v);
  // JSON's null: a value that does not exist (the position of an item the ephemeris cannot give).
  TJsonWriter& null();
  // A member in one call: key(name).value(v).
  template <typename T>
  TJsonWriter& member(std::string_view name, const T& v) {
    return key(name).value(v);
  }
  // Ends the document with a line break.
  void finish();

 private:
  struct Level {
    bool inlined;
    bool empty = true;
  };
  void beforeValue();
  void open(char bracket, bool inlined);
  void close(char bracket);
  void newline();

  std::ostream& out_;
  std::vector<Level> stack_;
  bool afterKey_ = false;
};

// Escaped JSON string contents; always valid UTF-8 (a stray Latin-1 byte of an old file is read
// as the letter it stands for).
std::string jsonEscape(std::string_view text);

// The program's own message for a terminal: its carriage returns become line breaks, so nothing
// printed after one overwrites the start of the line.
std::string terminalText(const std::string& text);

// Writes CSV rows: fields with a comma, quote or line break are quoted, quotes doubled.
class TCsvWriter {
 public:
  explicit TCsvWriter(std::ostream& out) : out_(out) {}
  TCsvWriter& field(std::string_view text);
  // A text typed by a user (a name, a place): control characters are escaped as JSON escapes
  // them ("\n", "\t", "\u0007", and "\\" for a backslash), so that no raw control character
  // reaches a spreadsheet or a terminal and the escapes read back unambiguously.
  TCsvWriter& text(std::string_view text);
  TCsvWriter& field(double v) { return field(formatNumber(v)); }
  TCsvWriter& field(int v) { return field(std::to_string(v)); }
  TCsvWriter& empty() { return field(std::string_view()); }
  void endRow();
  // A whole row of texts, e.g. the header.
  void row(const std::vector<std::string>& fields);

 private:
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace morvelt::cli
