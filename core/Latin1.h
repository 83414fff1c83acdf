#pragma once
// Text is UTF-8 inside the program; the files it shares with the user's other tools are Windows
// Latin-1 (code page 1252). These helpers convert at that border and nowhere else.

#include <string>
#include <string_view>

namespace morvelt {

// UTF-8 to Windows Latin-1. Characters the code page cannot hold become '?'; malformed UTF-8
// bytes are taken as Latin-1 already, so nothing is silently dropped.
std::string utf8ToLatin1(std::string_view utf8);

// Windows Latin-1 to UTF-8. The five bytes the code page leaves undefined map to the C1
// controls of the same number, as the system converter does.
std::string latin1ToUtf8(std::string_view latin1);

// True when every character of the UTF-8 text has a place in Windows Latin-1.
bool fitsLatin1(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool isValidUtf8(std::string_view bytes);

// Text read from a file that may be UTF-8 (with or without a byte-order mark), UTF-16 with its
// byte-order mark, or Latin-1: returned as UTF-8.
std::string decodeFileText(std::string_view bytes);

enum class TTextEncoding { kAscii, kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be, kLatin1 };
// How decodeFileText reads these bytes: a byte-order mark decides; else valid UTF-8 is UTF-8;
// anything else is Latin-1.
TTextEncoding detectTextEncoding(std::string_view bytes);
// "UTF-8", "UTF-16", "Latin-1 (Windows)" ... for messages.
const char* textEncodingName(TTextEncoding encoding);

// Always valid UTF-8: well-formed sequences are kept, any other byte is read as Latin-1 (which
// is what a stray high byte in a file of ours is).
std::string validUtf8(std::string_view bytes);

}  // namespace morvelt
