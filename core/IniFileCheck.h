#pragma once
// Whether a file can be an ini file at all. Settings, templates and aspect sets are a few tens of
// kilobytes of text. A file far larger is none of them, and parsing it would hold up the start
// for many seconds; a binary file read as one gives sections and keys made of garbage, which the
// next save would write back. TIniFile::load reads neither (it gives an empty object, as for a
// missing file); readIniBytes says why, for the user.

#include <cstdint>
#include <string>
#include <string_view>

namespace morvelt {

inline constexpr std::uintmax_t kMaxIniFileBytes = std::uintmax_t(1) << 20;

// The bytes of an ini file. False when the file is missing or unreadable (*refusal left empty),
// or when it cannot be an ini file: larger than kMaxIniFileBytes, or not text (*refusal, when
// given, says so in Spanish and names the file).
bool readIniBytes(const std::string& path, std::string& bytes, std::string* refusal = nullptr);

// Why these bytes are not text (Spanish); empty when they are. Text has no zero bytes, and at
// most a stray control character typed by hand besides tabs and line ends.
std::string iniTextRefusal(std::string_view bytes);

}  // namespace morvelt
