/*
 * Converts between Windows-1252 and UTF-8 one character at a time, using a table for bytes 0x80 to
 * 0x9F and equal values elsewhere. ASCII input is the same in both encodings and is handled first,
 * without decoding. Towards Windows-1252, a character without a byte is replaced by '?' and
 * reported, while FitsCp1252 asks the same question without writing anything.
 */
#include "cp1252.h"

#include "byte_scan.h"
#include "utf8.h"

#include <array>

namespace textcode {

namespace {

// The code points of bytes 0x80-0x9F; 0xA0-0xFF are the Latin-1 code points of the same value.
constexpr std::array<char16_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOfByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return HighControls[byte - 0x80];
    return byte;
}

// The byte for a code point, or 0 when the code page has none.
unsigned char ByteOfCodePoint(char32_t code)
{
    // Code point 0 gives 0 here too, so callers must look at the code itself to tell a NUL from a
    // character the code page lacks.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    // The index gives the byte back: U+0192 stands at index 3 and becomes 0x83.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

} // namespace

bool IsAscii(std::string_view text)
{
    return AllBelow0x80(text);
}

void AppendUtf8FromCp1252(std::string_view cp1252, std::string &out)
{
    if (IsAscii(cp1252)) {
        out.append(cp1252);
        return;
    }
    // An estimate, not a limit: U+20AC, for one, takes three bytes in UTF-8.
    out.reserve(out.size() + cp1252.size() * 2);
    for (char c : cp1252)
        AppendUtf8(CodePointOfByte(static_cast<unsigned char>(c)), out);
}

std::string Utf8FromCp1252(std::string_view cp1252)
{
    std::string out;
    AppendUtf8FromCp1252(cp1252, out);
    return out;
}

bool AppendCp1252FromUtf8(std::string_view utf8, std::string &out)
{
    if (IsAscii(utf8)) {
        out.append(utf8);
        return true;
    }
    bool whole = true;
    // The loop has no step of its own; NextCodePoint moves `i` on.
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = NextCodePoint(utf8, i);
        unsigned char byte = code == NotUtf8 || code == 0 ? 0 : ByteOfCodePoint(code);
        // A real NUL is kept as a zero byte and does not count as a loss.
        if (byte == 0 && code != 0) {
            whole = false;
            byte = '?';
        }
        out += static_cast<char>(byte);
    }
    return whole;
}

std::string Cp1252FromUtf8(std::string_view utf8)
{
    std::string out;
    AppendCp1252FromUtf8(utf8, out);
    return out;
}

bool FitsCp1252(std::string_view utf8)
{
    if (IsAscii(utf8))
        return true;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = NextCodePoint(utf8, i);
        if (code == NotUtf8 || (code != 0 && ByteOfCodePoint(code) == 0))
            return false;
    }
    return true;
}

} // namespace textcode
