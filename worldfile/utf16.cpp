/*
 * Converts between UTF-16LE bytes and UTF-8, one code point at a time. Each unit is put together
 * from its two bytes by hand, so the host's byte order plays no part. An unpaired surrogate
 * travels both ways as a code point of its own, which keeps the round trip exact.
 */
#include "utf16.h"

#include "utf8.h"

namespace textcode {

namespace {

char16_t UnitAt(std::string_view bytes, std::size_t i)
{
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUnit(char16_t unit, std::string &out)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

} // namespace

std::string Utf8FromUtf16Le(std::string_view bytes, std::string &oddTail)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        char32_t code = UnitAt(bytes, 2 * u);
        if (IsHighSurrogate(code) && u + 1 < units) {
            char32_t low = UnitAt(bytes, 2 * u + 2);
            if (IsLowSurrogate(low)) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++u;
            }
        }
        AppendUtf8(code, out);
    }
    // An even length assigns an empty tail, clearing what the caller's string held.
    oddTail.assign(bytes.substr(units * 2));
    return out;
}

std::string Utf16LeFromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = NextCodePoint(utf8, i);
        if (code == NotUtf8)
            code = 0xFFFD;
        if (code >= 0x10000) {
            // Twenty bits remain to split: 0x1F600 becomes 0xF600, giving D83D and DE00.
            code -= 0x10000;
            AppendUnit(static_cast<char16_t>(0xD800 + (code >> 10)), out);
            AppendUnit(static_cast<char16_t>(0xDC00 + (code & 0x3FF)), out);
        } else {
            AppendUnit(static_cast<char16_t>(code), out);
        }
    }
    return out;
}

} // namespace textcode
