#pragma once

#include <string>
#include <string_view>

// Windows-1252, the code page of the world files, against the UTF-8 of the room tables. Every byte
// 0x01-0xFF maps to one code point and back: the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 code points of the same value, so no byte of an existing
// file is lost on a round trip.
namespace textcode {

// Whether every byte is below 0x80: such text is the same in both encodings.
bool IsAscii(std::string_view text);

// Appends the UTF-8 form of Windows-1252 text.
void AppendUtf8FromCp1252(std::string_view cp1252, std::string &out);
std::string Utf8FromCp1252(std::string_view cp1252);

// Appends the Windows-1252 form of UTF-8 text. A character the code page cannot hold, and a byte
// that is not valid UTF-8, become '?'. Returns false when that happened.
bool AppendCp1252FromUtf8(std::string_view utf8, std::string &out);
std::string Cp1252FromUtf8(std::string_view utf8);

// Whether Windows-1252 can hold every character of the UTF-8 text.
bool FitsCp1252(std::string_view utf8);

} // namespace textcode
