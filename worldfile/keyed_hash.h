#pragma once

#include <cstdint>
#include <string_view>

namespace profile {

// A hash of names that no file can pick collisions for: SipHash-1-3 under a key drawn at random
// once per process, over the name with its ASCII letters in lower case, so that names that match
// without ASCII case hash alike.
std::uint64_t NameHash(std::string_view name);

// The hash of a key's name within the section numbered `section`: its name's hash, mixed with the
// number, so that one key name hashed once is looked up in any section.
inline std::uint64_t KeyHash(std::uint64_t nameHash, std::uint32_t section)
{
    return nameHash ^ ((section + std::uint64_t{1}) * 0x9E3779B97F4A7C15u);
}

} // namespace profile
