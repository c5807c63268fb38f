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

std::string_view TrimBlanks(std::string_view text);

// Whether the text holds a CR, an LF or a NUL: it cannot be one line of a file as it stands.
bool HasLineBreak(std::string_view text);

// What stands before the first NUL: the reader sees no further into a name or a value.
std::string_view CutAtNul(std::string_view text);

// Names match without regard to ASCII letter case; bytes 0x80-0xFF match only themselves.
bool SameName(std::string_view a, std::string_view b);

enum class LineKind : unsigned char {
    Blank,   // nothing the reader takes: blanks, or nothing before a NUL
    Header,  // "[name]": the name is what stands between '[' and the last ']'
    Entry,   // "key=value": split at the first '='
    KeyOnly, // "key" without '=': a key that reads as missing, yet hides a later one of its name
};

struct LineSyntax
{
    LineKind kind = LineKind::Blank;
    std::string_view name; // header name or key, trimmed and cut at a NUL
    std::string_view rest; // of an entry: what follows the '='; StoredValue gives the value
};

// `content` is a line without its line end, NUL bytes included; `mayHoldNul` false says that it
// holds none, which spares looking for one.
LineSyntax ReadLine(std::string_view content, bool mayHoldNul = true);
// An entry's value as stored: trimmed and cut at a NUL, quotes kept.
std::string_view StoredValue(const LineSyntax &entry, bool mayHoldNul = true);

// Whether the reader strips a pair of quotes from a stored value: it starts and ends with the
// same quote character.
bool IsQuoted(std::string_view value);

// What a read into a buffer of `size` characters keeps of a value, counted in characters of the
// platform's code page: with the opening quote of a quoted value already gone, `size` - 1
// characters, less the closing quote when that fitted. That is why a quoted value of 254
// characters reads back as 253.
std::size_t ClippedLength(std::size_t length, bool quoted, std::size_t size);

// Whether a value written as it stands would read back otherwise: a blank at an end, or the same
// quote at both ends. Such a value is written inside one more pair of '"'.
bool NeedsQuotes(std::string_view value);

} // namespace profile
