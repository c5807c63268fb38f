#include "profile_syntax.h"

#include <algorithm>

namespace profile {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// A name or a value is cut at a NUL first and trimmed after: "[2\0junk]" is section "2".
std::string_view NameIn(std::string_view text, bool mayHoldNul)
{
    return TrimBlanks(mayHoldNul ? CutAtNul(text) : text);
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Every value of a save passes here: in blocks gathered into lanes, as textcode::IsAscii does it.
bool HasLineBreak(std::string_view text)
{
    constexpr std::size_t Block = 16;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    auto breaks = [](unsigned char c) {
        return static_cast<unsigned char>((c == '\r' ? 1 : 0) | (c == '\n' ? 1 : 0) |
                                          (c == '\0' ? 1 : 0));
    };
    unsigned char lanes[Block] = {};
    std::size_t i = 0;
    for (; i + Block <= text.size(); i += Block) {
        for (std::size_t k = 0; k < Block; ++k)
            lanes[k] |= breaks(bytes[i + k]);
    }
    unsigned char found = 0;
    for (unsigned char lane : lanes)
        found |= lane;
    for (; i < text.size(); ++i)
        found |= breaks(bytes[i]);
    return found != 0;
}

std::string_view CutAtNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// A NUL hides the rest of a name or a value from the reader, but not the rest of the line: the
// '=' of "Exit\0=x" and the ']' of "[0\0]" still count.
LineSyntax ReadLine(std::string_view content, bool mayHoldNul)
{
    std::string_view text = TrimBlanks(content);
    if (text.starts_with('[')) {
        std::size_t close = text.rfind(']');
        if (close != std::string_view::npos)
            return {LineKind::Header, NameIn(text.substr(1, close - 1), mayHoldNul), {}};
    }
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        std::string_view name = NameIn(text, mayHoldNul);
        return {name.empty() ? LineKind::Blank : LineKind::KeyOnly, name, {}};
    }
    return {LineKind::Entry, NameIn(text.substr(0, equals), mayHoldNul), text.substr(equals + 1)};
}

std::string_view StoredValue(const LineSyntax &entry, bool mayHoldNul)
{
    return NameIn(entry.rest, mayHoldNul);
}

bool IsQuoted(std::string_view value)
{
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

std::size_t ClippedLength(std::size_t length, bool quoted, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t copied = std::min(length, size - 1);
    if (quoted && size >= length && copied > 0)
        --copied;
    return copied;
}

bool NeedsQuotes(std::string_view value)
{
    return !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
}

} // namespace profile
