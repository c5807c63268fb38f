#pragma once

#include "name_words.h" // SameName and NameHash

#include <cstddef>
#include <cstdint>
#include <string_view>

// The syntax of one line of a profile file as the platform's reader sees it.
namespace profile {

// The blanks the reader trims around names and values: space, tab, VT, FF and Ctrl-Z. Every other
// byte, control bytes included, is an ordinary character even at the ends.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

// Inline: every lookup and every parsed line trims a few times.
inline std::string_view TrimTrailingBlanks(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

inline std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    return TrimTrailingBlanks(text.substr(begin));
}

constexpr bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// What the reader hands to a buffer of `size` characters for a stored value (or a default): a
// value that starts and ends with the same quote loses that pair, and the rest is cut to size - 1
// characters. The closing quote only goes when the buffer had room for it, which is why a quoted
// value of 254 characters reads back as 253 through a 255-character buffer. Inline: every value
// a load reads goes through it.
inline std::string_view ClipEntry(std::string_view value, std::size_t size)
{
    if (size == 0)
        return {};
    bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    if (!quoted)
        return value.substr(0, size - 1);
    std::string_view inner = value.substr(1);
    std::string_view copied = inner.substr(0, size - 1);
    if (size >= inner.size() && !copied.empty())
        copied.remove_suffix(1);
    return copied;
}

// Whether a value written as is would read back otherwise: it starts or ends with a blank or a
// quote, so the reader would trim it or strip a pair.
bool NeedsQuotes(std::string_view value);

enum class LineKind : std::uint8_t {
    Blank,  // nothing but blanks
    Header, // "[name]": name is between '[' and the last ']'
    Entry,  // "key=value": split at the first '='
    Other,  // anything else: ignored by the reader, kept by the writer
};

struct ParsedLine
{
    LineKind kind = LineKind::Blank;
    std::string_view name;  // header name or entry key, trimmed
    std::string_view value; // entry value, trimmed, quotes kept
};

// `content` is a line without its line end; a NUL ends what the reader sees of it.
ParsedLine ParseLine(std::string_view content);
// The same for a line already cut at its first NUL.
ParsedLine ParseVisibleLine(std::string_view visible);

} // namespace profile
