#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textcode {

inline constexpr char32_t NotUtf8 = 0xFFFFFFFF;

// The code point that starts at text[i], advancing i past it. Surrogate code points encoded on
// their own are accepted, so that text decoded from broken UTF-16 still round-trips. A byte that
// starts no valid sequence gives NotUtf8 and advances by one.
char32_t NextCodePoint(std::string_view text, std::size_t &i);

void AppendUtf8(char32_t codePoint, std::string &out);

} // namespace textcode
