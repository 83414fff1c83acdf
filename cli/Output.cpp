/*
 * Implements the JSON and CSV writers and the number and text formatting they share. TJsonWriter
 * keeps a stack of Level records, one per open container. Every key, value and container opening
 * first goes through beforeValue, which writes the separating comma and the indentation, except
 * right after a key. Numbers go through writeNumber, which gives the shortest text that reads back
 * as the same double, or "null" when there is no such text. Text is passed through validUtf8
 * before JSON escaping or CSV quoting; plain printable ASCII skips the escaping copy.
 */
#include "cli/Output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Latin1.h"

namespace morvelt::cli {

namespace {

// Size of the stack buffer for one number. If to_chars reports that the text does not fit,
// writeNumber writes "null" instead.
constexpr std::size_t kNumberRoom = 32;

// The shortest text of v written into buf (kNumberRoom bytes); its length.
std::size_t writeNumber(char* buf, double v) {
  static constexpr std::string_view kNull = "null";
  // Starts as a failure, so a NaN or an infinity skips to_chars and falls through to "null"; JSON
  // has no text for either.
  std::to_chars_result r{buf, std::errc::value_too_large};
  // -0.0 compares equal to 0.0, so it is replaced by positive zero and printed as "0".
  if (std::isfinite(v)) r = std::to_chars(buf, buf + kNumberRoom, v == 0.0 ? 0.0 : v);  // no "-0"
  if (r.ec == std::errc()) return static_cast<std::size_t>(r.ptr - buf);
  std::copy(kNull.begin(), kNull.end(), buf);
  return kNull.size();
}

}  // namespace

std::string formatNumber(double v) {
  char buf[kNumberRoom];
  return std::string(buf, writeNumber(buf, v));
}

// A CR LF pair keeps only its LF: the CR is skipped and the LF is copied on the next pass. A lone
// CR becomes LF. For example, "a\r\nb\rc" gives "a\nb\nc".
std::string terminalText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    } else {
      out += '\n';
    }
  }
  return out;
}

namespace {

// Text that JSON takes as it stands: printable ASCII without quote or backslash. Most of what the
// commands print (keys, item names, numbers as text) is such text and is written without a copy.
bool plainJsonText(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x7f up include DEL and every byte of a multi-byte or Latin-1 character, so such
    // text is sent to jsonEscape, which makes it valid UTF-8 first.
    if (c < 0x20 || c >= 0x7f || ch == '"' || ch == '\\') return false;
  }
  return true;
}

void writeJsonString(std::ostream& out, std::string_view text) {
  out.put('"');
  if (plainJsonText(text))
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  else
    out << jsonEscape(text);
  out.put('"');
}

}  // namespace

std::string jsonEscape(std::string_view raw) {
  // Escaping runs on the repaired text, so the output is valid UTF-8 even when raw is not.
  const std::string text = validUtf8(raw);
  std::string out;
  out.reserve(text.size() + 2);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static const char* kHex = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;  // UTF-8 passes through
        }
    }
  }
  return out;
}

// Indents two spaces per open level, written in pieces of up to 32 spaces so any depth works
// without building a string. At depth 3 it writes 6 spaces.
void TJsonWriter::newline() {
  static constexpr std::string_view kSpaces = "                                ";
  out_.put('\n');
  for (std::size_t left = 2 * stack_.size(); left > 0;) {
    const std::size_t n = std::min(left, kSpaces.size());
    out_.write(kSpaces.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
}

// Right after a key, the value follows ": " on the same line, and the flag is cleared. Otherwise
// the comma goes before the member, so no trailing comma is ever written. Block levels also start
// every member, the first included, on a new indented line.
void TJsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (stack_.empty()) return;
  Level& l = stack_.back();
  if (!l.empty) out_ << (l.inlined ? ", " : ",");
  if (!l.inlined) newline();
  l.empty = false;
}

// beforeValue runs first, so a container is separated like any other value.
void TJsonWriter::open(char bracket, bool inlined) {
  beforeValue();
  out_ << bracket;
  // inside an inline container everything stays on the line
  stack_.push_back({inlined || (!stack_.empty() && stack_.back().inlined)});
}

// Must follow a matching begin. The level is popped before the newline so the closing bracket is
// indented at the parent's depth. An empty block container closes on the same line, as "{}" or
// "[]".
void TJsonWriter::close(char bracket) {
  const Level l = stack_.back();
  stack_.pop_back();
  if (!l.inlined && !l.empty) newline();
  out_ << bracket;
}

TJsonWriter& TJsonWriter::beginObject(bool inlined) {
  open('{', inlined);
  return *this;
}
TJsonWriter& TJsonWriter::endObject() {
  close('}');
  return *this;
}
TJsonWriter& TJsonWriter::beginArray(bool inlined) {
  open('[', inlined);
  return *this;
}
TJsonWriter& TJsonWriter::endArray() {
  close(']');
  return *this;
}

TJsonWriter& TJsonWriter::key(std::string_view name) {
  beforeValue();
  writeJsonString(out_, name);
  out_.write(": ", 2);
  afterKey_ = true;
  return *this;
}

TJsonWriter& TJsonWriter::value(double v) {
  beforeValue();
  char buf[kNumberRoom];
  out_.write(buf, static_cast<std::streamsize>(writeNumber(buf, v)));
  return *this;
}
TJsonWriter& TJsonWriter::value(int v) {
  beforeValue();
  out_ << v;
  return *this;
}
TJsonWriter& TJsonWriter::value(std::string_view v) {
  beforeValue();
  writeJsonString(out_, v);
  return *this;
}
TJsonWriter& TJsonWriter::value(bool v) {
  beforeValue();
  out_ << (v ? "true" : "false");
  return *this;
}

TJsonWriter& TJsonWriter::null() {
  beforeValue();
  out_ << "null";
  return *this;
}

// Only ends the line; it does not close containers that are still open.
void TJsonWriter::finish() { out_ << '\n'; }

// Quotes only when needed. Inside quotes each quote is doubled: a"b becomes "a""b".
TCsvWriter& TCsvWriter::field(std::string_view raw) {
  const std::string text = validUtf8(raw);
  if (!first_) out_ << ',';
  first_ = false;
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out_ << text;
    return *this;
  }
  out_ << '"';
  for (char c : text) {
    if (c == '"') out_ << '"';
    out_ << c;
  }
  out_ << '"';
  return *this;
}

// Quotes are kept single here because field doubles them. Backslashes and control bytes are
// escaped one byte at a time by jsonEscape: a tab becomes \t. After this no CR or LF remains, so
// only a comma or a quote makes field quote the text.
TCsvWriter& TCsvWriter::text(std::string_view raw) {
  std::string escaped;
  for (char ch : validUtf8(raw)) {
    if (ch == '"') {
      escaped += ch;  // the field's quoting doubles it
    } else if (ch == '\\' || static_cast<unsigned char>(ch) < 0x20) {
      escaped += jsonEscape(std::string_view(&ch, 1));
    } else {
      escaped += ch;
    }
  }
  return field(escaped);
}

// Resets first_ so the next row's first field gets no leading comma.
void TCsvWriter::endRow() {
  out_ << '\n';
  first_ = true;
}

// Fields go through field, not text, so control characters are quoted but not escaped.
void TCsvWriter::row(const std::vector<std::string>& fields) {
  for (const std::string& f : fields) field(f);
  endRow();
}

}  // namespace morvelt::cli
