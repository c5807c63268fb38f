#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One line of a profile file as the platform's reader sees it. Every name and value here is in
// the file's own encoding; the rules are the same in each, since every byte they look at is ASCII.
namespace profile {

// The buffer a read hands to the platform, its terminating NUL included: a value reads back as at
// most 254 characters.
inline constexpr std::size_t ReadLimit = 255;

// The blanks the reader trims around names and values: space, tab, VT, FF and Ctrl-Z. Every other
// byte, control bytes included, is an ordinary character even at the ends.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

constexpr std::string_view TrimBlanks(std::string_view text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin != end && IsBlank(*begin))
        ++begin;
    while (end != begin && IsBlank(end[-1]))
        --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

// Whether the text holds a CR, an LF or a NUL: it cannot be one line of a file as it stands.
bool HasLineBreak(std::string_view text);

// What stands before the first NUL: the reader sees no further into a name or a value.
std::string_view CutAtNul(std::string_view text);

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match without regard to ASCII letter case; bytes 0x80-0xFF match only themselves.
constexpr bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

enum class LineKind : unsigned char {
    Blank,   // nothing the reader takes: blanks, or nothing before a NUL
    Header,  // "[name]": the name is what stands between '[' and the last ']'
    Entry,   // "key=value": split at the first '='
    KeyOnly, // "key" without '=': a key that reads as missing, yet hides a later one of its name
};

struct LineSyntax
{
    LineKind kind = LineKind::Blank;
    std::string_view name;  // header name or key, trimmed and cut at a NUL
    std::string_view value; // of an entry, as stored: trimmed and cut at a NUL, quotes kept
};

// `content` is a line without its line end, NUL bytes included; `mayHoldNul` false says that it
// holds none, which spares looking for one.
LineSyntax ReadLine(std::string_view content, bool mayHoldNul = true);

// Whether the reader strips a pair of quotes from a stored value: it starts and ends with the
// same quote character.
constexpr bool IsQuoted(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

// What a read into a buffer of `size` characters keeps of a value, counted in characters of the
// platform's code page: with the opening quote of a quoted value already gone, `size` - 1
// characters, less the closing quote when that fitted. That is why a quoted value of 254
// characters reads back as 253.
constexpr std::size_t ClippedLength(std::size_t length, bool quoted, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t copied = length < size - 1 ? length : size - 1;
    if (quoted && size >= length && copied > 0)
        --copied;
    return copied;
}

// Whether a value written as it stands would read back otherwise: a blank at an end, or the same
// quote at both ends. Such a value is written inside one more pair of '"'.
bool NeedsQuotes(std::string_view value);

} // namespace profile
