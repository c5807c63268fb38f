#include "profile_syntax.h"

#include <algorithm>

namespace profile {

namespace {

// A name or a value is cut at a NUL first and trimmed after: "[2\0junk]" is section "2".
std::string_view NameIn(std::string_view text, bool mayHoldNul)
{
    return TrimBlanks(mayHoldNul ? CutAtNul(text) : text);
}

} // namespace

// Every value of a save passes here: in blocks gathered into lanes, as textcode::IsAscii does it,
// the last block overlapping the one before rather than going byte by byte.
bool HasLineBreak(std::string_view text)
{
    constexpr std::size_t Block = 16;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    auto breaks = [](unsigned char c) {
        return static_cast<unsigned char>((c == '\r' ? 1 : 0) | (c == '\n' ? 1 : 0) |
                                          (c == '\0' ? 1 : 0));
    };
    unsigned char found = 0;
    if (text.size() < Block) {
        for (unsigned char c : text)
            found |= breaks(c);
        return found != 0;
    }
    unsigned char lanes[Block] = {};
    auto gather = [&](std::size_t from) {
        for (std::size_t k = 0; k < Block; ++k)
            lanes[k] |= breaks(bytes[from + k]);
    };
    for (std::size_t i = 0; i + Block <= text.size(); i += Block)
        gather(i);
    gather(text.size() - Block);
    for (unsigned char lane : lanes)
        found |= lane;
    return found != 0;
}

std::string_view CutAtNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// A NUL hides the rest of a name or a value from the reader, but not the rest of the line: the
// '=' of "Exit\0=x" and the ']' of "[0\0]" still count.
LineSyntax ReadLine(std::string_view content, bool mayHoldNul)
{
    const std::string_view text = TrimBlanks(content);
    if (text.starts_with('[')) {
        std::size_t close = text.rfind(']');
        if (close != std::string_view::npos)
            return {LineKind::Header, NameIn(text.substr(1, close - 1), mayHoldNul), {}};
    }
    // The '=' is near the start of a line: a search byte by byte finds it sooner than a call.
    const char *equals = std::find(text.data(), text.data() + text.size(), '=');
    const auto nameSize = static_cast<std::size_t>(equals - text.data());
    if (nameSize == text.size()) {
        std::string_view name = NameIn(text, mayHoldNul);
        return {name.empty() ? LineKind::Blank : LineKind::KeyOnly, name, {}};
    }
    std::string_view name(text.data(), nameSize);
    std::string_view value(equals + 1, text.size() - nameSize - 1);
    if (mayHoldNul) {
        name = CutAtNul(name);
        value = CutAtNul(value);
    }
    return {LineKind::Entry, TrimBlanks(name), TrimBlanks(value)};
}

bool NeedsQuotes(std::string_view value)
{
    return !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
}

} // namespace profile
