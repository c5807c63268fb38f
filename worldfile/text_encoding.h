#pragma once

#include <string>
#include <string_view>

// Windows-1252, the code page in which the game reads world files, against the UTF-8 of the room
// tables and the Unicode of files that start with a byte order mark.
namespace textcode {

bool IsAscii(std::string_view text);

// Exact: each byte 0x01-0xFF is one code point. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 code points of the same value, so no byte of an
// existing file is lost on a round trip.
std::string Utf8FromCp1252(std::string_view cp1252);
// The same, as a view: of `cp1252` itself when it is ASCII, else of `storage`, which holds it.
std::string_view Utf8FromCp1252(std::string_view cp1252, std::string &storage);
// The same, appended to `utf8`.
void AppendUtf8FromCp1252(std::string_view cp1252, std::string &utf8);

// The platform's best fit, one byte for each UTF-16 unit: a character the code page has becomes
// its byte, another one a near letter where the platform knows one ("Ā" gives "A"), anything else
// '?' (so "??" for a character beyond U+FFFF). Bytes that are not UTF-8 read as the platform reads
// them: one '?' for each broken sequence.
std::string Cp1252FromUtf8(std::string_view utf8);
// The same, as a view: of `utf8` itself when it is ASCII, else of `storage`, which holds it.
std::string_view Cp1252FromUtf8(std::string_view utf8, std::string &storage);

// Text decoded from a UTF-16 file keeps an unpaired surrogate as a three-byte sequence of its own
// (so that the file's bytes come back on a write); in Windows-1252 each is one '?'.
std::string Cp1252FromUtf16Text(std::string_view text);

// UTF-16LE bytes, without their byte order mark, as that text; an odd last byte goes to `oddTail`.
std::string TextFromUtf16Le(std::string_view bytes, std::string &oddTail);
// The inverse: Utf16LeFromText(TextFromUtf16Le(b, tail)) + tail == b.
std::string Utf16LeFromText(std::string_view text);

} // namespace textcode
