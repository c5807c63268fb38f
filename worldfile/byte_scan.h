#pragma once

#include <cstddef>
#include <string_view>

// Searches over whole files and values, 16 bytes at a step where the processor allows.
namespace textcode {

// The bytes that end a line or what the reader sees of it: CR, LF and NUL.
constexpr bool IsBreakByte(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

// The position of the first CR, LF or NUL at or after `from`, or text.size().
std::size_t FindBreakByte(std::string_view text, std::size_t from = 0);

// The same, also ORing into `seen` every byte it looked at (some past the one found, all inside
// the text): a parse that scans every line this way learns whether the whole text is below 0x80
// without a second pass over it.
std::size_t FindBreakByte(std::string_view text, std::size_t from, unsigned char &seen);

// Whether every byte is below 0x80.
bool AllBelow0x80(std::string_view text);

// Whether the text is ASCII and holds no CR, LF or NUL: one pass instead of AllBelow0x80 and
// FindBreakByte, for values that are written and then judged by the same two questions.
bool IsPlainLine(std::string_view text);

} // namespace textcode
