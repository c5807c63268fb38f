#pragma once

// Part of the profile model alone (profile_model*.cpp): the one search for a byte, counted, and the
// offsets the model's records keep.

#include "profile_model.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace profile {

// Where `c` is first found in text[from, to), or `to`; the bytes looked at are counted.
inline std::size_t Search(std::string_view text, char c, std::size_t from, std::size_t to,
                          Work &work)
{
    if (from >= to)
        return to;
    const void *found = std::memchr(text.data() + from, c, to - from);
    std::size_t at =
        found ? static_cast<std::size_t>(static_cast<const char *>(found) - text.data()) : to;
    work.bytesSearched += at - from;
    return at;
}

inline std::uint32_t Offset(std::string_view part, std::string_view whole)
{
    return static_cast<std::uint32_t>(part.data() - whole.data());
}

inline std::uint32_t Size(std::string_view part)
{
    return static_cast<std::uint32_t>(part.size());
}

} // namespace profile
