/*
 * Decodes and encodes single UTF-8 code points. The decoder takes the length from the lead byte,
 * gathers six bits from each continuation byte, then checks the range of the result. Every call
 * moves the index on, so a loop over the text ends, but the index must be inside the text on
 * entry.
 */
#include "utf8.h"

namespace textcode {

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the sequence that `lead` starts and the bits it carries; 0 when it starts none.
std::size_t SequenceLength(unsigned char lead)
{
    // C0 and C1 could start only overlong forms of ASCII, so they count as no lead.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t &i)
{
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) {
        ++i;
        return NotUtf8;
    }
    char32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(c)) {
            // Only the lead is skipped: E2 41 42 gives NotUtf8, then "A" and "B".
            ++i;
            return NotUtf8;
        }
        code = (code << 6) | (c & 0x3F);
    }
    // Indexed by length, this refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF) {
        ++i;
        return NotUtf8;
    }
    i += length;
    return code;
}

// The range is not checked here, so callers must replace NotUtf8 first.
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

} // namespace textcode
