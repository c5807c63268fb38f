#pragma once

// Names compared and hashed a word at a time, inline: every parsed line hashes its key and every
// lookup compares names.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace profile {

namespace words {

// Up to 8 bytes of `p` (`left` of them, when fewer) in a word, the rest zero. Overlapping loads
// avoid a loop over the bytes of a short name.
inline std::uint64_t LoadUpTo8(const char *p, std::size_t left)
{
    std::uint64_t word = 0;
    if (left >= 8) {
        std::memcpy(&word, p, 8);
    } else if (left >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + left - 4, 4);
        word = low | (std::uint64_t{high} << (8 * (left - 4)));
    } else if (left > 0) {
        auto byte = [&](std::size_t k) { return std::uint64_t{static_cast<unsigned char>(p[k])}; };
        word =
            byte(0) | (byte(left / 2) << (8 * (left / 2))) | (byte(left - 1) << (8 * (left - 1)));
    }
    return word;
}

// Each byte 'A'-'Z' of the word made lower case; every other byte, 0x80-0xFF included, kept.
inline std::uint64_t FoldAsciiCase(std::uint64_t word)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t High = 0x8080808080808080ull;
    std::uint64_t low7 = word & ~High;
    std::uint64_t atLeastA = low7 + Ones * (0x80 - 'A');
    std::uint64_t aboveZ = low7 + Ones * (0x80 - 'Z' - 1);
    std::uint64_t upper = atLeastA & ~aboveZ & ~word & High;
    return word | (upper >> 2);
}

inline std::uint64_t Load8(const char *p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

inline bool SameWord(std::uint64_t a, std::uint64_t b)
{
    return a == b || FoldAsciiCase(a) == FoldAsciiCase(b);
}

// Calls `visit` with the words that cover a name of 8 bytes or more: whole words from the start,
// the last one ending with the name and overlapping the one before it. No byte-wise tail.
template <typename Visit>
inline bool ForEachWord(std::size_t size, Visit &&visit)
{
    for (std::size_t i = 0; i + 8 < size; i += 8) {
        if (!visit(i))
            return false;
    }
    return visit(size - 8);
}

} // namespace words

// Case-insensitive in ASCII letters only: bytes 0x80-0xFF match only themselves.
inline bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() < 8)
        return words::SameWord(words::LoadUpTo8(a.data(), a.size()),
                               words::LoadUpTo8(b.data(), b.size()));
    return words::ForEachWord(a.size(), [&](std::size_t i) {
        return words::SameWord(words::Load8(a.data() + i), words::Load8(b.data() + i));
    });
}

inline std::uint32_t NameHash(std::string_view name)
{
    std::uint64_t hash = name.size() * 0x9E3779B97F4A7C15ull;
    auto mix = [&](std::uint64_t word) {
        hash = (hash ^ words::FoldAsciiCase(word)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
        return true;
    };
    if (name.size() < 8)
        mix(words::LoadUpTo8(name.data(), name.size()));
    else
        words::ForEachWord(name.size(),
                           [&](std::size_t i) { return mix(words::Load8(name.data() + i)); });
    return static_cast<std::uint32_t>(hash ^ (hash >> 29));
}

} // namespace profile
