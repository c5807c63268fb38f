#include "text_encoding.h"

#include "bestfit_table.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace textcode {

namespace {

constexpr char32_t Broken = 0xFFFFFFFF;

// The code points of bytes 0x80-0x9F; 0xA0-0xFF are the Latin-1 code points of the same value.
constexpr std::array<char16_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(char32_t code, std::string &out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

// How many continuation bytes follow a lead byte; -1 for a byte that starts no character.
int ContinuationsAfter(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

// The character that starts at text[i], moving i past it, as the platform decodes UTF-8: a broken
// sequence is Broken, and it takes with it the continuation bytes read before it went wrong. So
// "ED A0 80" (a surrogate) is two broken characters, "C0 80" two, a lone "FF" one.
char32_t NextCharacter(std::string_view text, std::size_t &i, bool surrogatesAllowed)
{
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int left = ContinuationsAfter(lead);
    if (left < 0)
        return Broken;
    char32_t code = lead & (0x3F >> left);
    for (; left > 0; --left) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return Broken;
        char32_t grown = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (left == 2 && grown >= (0x110000 >> 6))
            return Broken; // beyond U+10FFFF: this byte starts the next character
        ++i;
        code = grown;
        if (left == 3 && code < 0x10)
            return Broken; // a four-byte form of a smaller character
        if (left == 2 && code < 0x20)
            return Broken; // a three-byte form of a smaller character
        if (left == 2 && !surrogatesAllowed && IsSurrogate(code << 6))
            return Broken;
    }
    return code;
}

unsigned char BestFitByte(char32_t code)
{
    if (code < 0x80)
        return static_cast<unsigned char>(code);
    auto found = std::lower_bound(std::begin(BestFitTable), std::end(BestFitTable), code,
                                  [](const BestFit &row, char32_t c) { return row.codePoint < c; });
    return found != std::end(BestFitTable) && found->codePoint == code ? found->byte : '?';
}

std::string Cp1252From(std::string_view text, bool surrogatesAllowed)
{
    if (IsAscii(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = NextCharacter(text, i, surrogatesAllowed);
        if (code == Broken)
            out += '?';
        else if (code >= 0x10000)
            out += "??"; // two UTF-16 units, neither of them a character
        else
            out += static_cast<char>(BestFitByte(code));
    }
    return out;
}

char16_t UnitAt(std::string_view bytes, std::size_t i)
{
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
}

void AppendUnit(char32_t unit, std::string &out)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

} // namespace

// Every value of a save and the whole text of a file a load reads pass here. The bytes are gathered
// into 32 lanes, one block of 32 bytes after the other, which the compiler does with two
// instructions a block, and the last block overlaps the one before: byte by byte, the test took a
// sixth of a load, and the last bytes of each value, a tenth of a save.
bool IsAscii(std::string_view text)
{
    constexpr std::size_t Block = 32;
    const char *bytes = text.data();
    unsigned char high = 0;
    if (text.size() < Block) {
        for (char c : text)
            high |= static_cast<unsigned char>(c);
        return high < 0x80;
    }
    unsigned char lanes[Block] = {};
    auto gather = [&](std::size_t from) {
        for (std::size_t k = 0; k < Block; ++k)
            lanes[k] |= static_cast<unsigned char>(bytes[from + k]);
    };
    for (std::size_t i = 0; i + Block <= text.size(); i += Block)
        gather(i);
    gather(text.size() - Block);
    for (unsigned char lane : lanes)
        high |= lane;
    return high < 0x80;
}

void AppendUtf8FromCp1252(std::string_view cp1252, std::string &utf8)
{
    if (IsAscii(cp1252)) {
        utf8.append(cp1252);
        return;
    }
    utf8.reserve(utf8.size() + cp1252.size() * 2);
    for (char c : cp1252) {
        auto byte = static_cast<unsigned char>(c);
        AppendUtf8(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : byte, utf8);
    }
}

std::string Utf8FromCp1252(std::string_view cp1252)
{
    std::string utf8;
    AppendUtf8FromCp1252(cp1252, utf8);
    return utf8;
}

std::string_view Utf8FromCp1252(std::string_view cp1252, std::string &storage)
{
    if (IsAscii(cp1252))
        return cp1252;
    storage = Utf8FromCp1252(cp1252);
    return storage;
}

std::string Cp1252FromUtf8(std::string_view utf8)
{
    return Cp1252From(utf8, false);
}

std::string_view Cp1252FromUtf8(std::string_view utf8, std::string &storage)
{
    if (IsAscii(utf8))
        return utf8;
    storage = Cp1252FromUtf8(utf8);
    return storage;
}

std::string Cp1252FromUtf16Text(std::string_view text)
{
    return Cp1252From(text, true);
}

std::string TextFromUtf16Le(std::string_view bytes, std::string &oddTail)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        char32_t code = UnitAt(bytes, 2 * u);
        bool high = code >= 0xD800 && code <= 0xDBFF;
        if (high && u + 1 < units) {
            char32_t low = UnitAt(bytes, 2 * u + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++u;
            }
        }
        AppendUtf8(code, out);
    }
    oddTail.assign(bytes.substr(units * 2));
    return out;
}

std::string Utf16LeFromText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = NextCharacter(text, i, true);
        if (code == Broken)
            code = 0xFFFD;
        if (code >= 0x10000) {
            code -= 0x10000;
            AppendUnit(0xD800 + (code >> 10), out);
            AppendUnit(0xDC00 + (code & 0x3FF), out);
        } else {
            AppendUnit(code, out);
        }
    }
    return out;
}

} // namespace textcode
