#include "byte_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textcode {

namespace {

#if defined(__SSE2__)
// One bit for each of the 16 bytes that is at most CR: every CR, LF and NUL, and the rarer other
// control bytes, which the caller sorts out. Two operations instead of three compares.
unsigned LowMask(__m128i block)
{
    __m128i low = _mm_min_epu8(block, _mm_set1_epi8('\r'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, block)));
}

// The first of the bytes at `p` marked in `candidates` that is a CR, LF or NUL, if any.
const char *FirstBreakAmong(const char *p, std::uint64_t candidates)
{
    for (; candidates != 0; candidates &= candidates - 1) {
        const char *at = p + std::countr_zero(candidates);
        if (IsBreakByte(*at))
            return at;
    }
    return nullptr;
}

unsigned char HighBits(__m128i seen)
{
    return _mm_movemask_epi8(seen) != 0 ? 0x80 : 0;
}
#endif

constexpr std::uint64_t EachByte = 0x0101010101010101ull;

template <typename Word>
Word LoadWord(const char *at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether the `size` bytes at `p`, 4 to 15 of them (names, short values), hold none at most CR,
// told by two overlapping words; when so, their high bits go into `seen`. The word test (a byte
// below 14 sets its high bit in (w - 14 each) & ~w) is exact as an answer for the whole word.
bool NoLowByteIn(const char *p, std::size_t size, unsigned char &seen)
{
    std::uint64_t low = 0, all = 0;
    auto add = [&](std::uint64_t word, std::uint64_t each) {
        low |= (word - each * ('\r' + 1)) & ~word & (each * 0x80);
        all |= word;
    };
    if (size >= 8) {
        add(LoadWord<std::uint64_t>(p), EachByte);
        add(LoadWord<std::uint64_t>(p + size - 8), EachByte);
    } else {
        add(LoadWord<std::uint32_t>(p), EachByte & 0xFFFFFFFFu);
        add(LoadWord<std::uint32_t>(p + size - 4), EachByte & 0xFFFFFFFFu);
    }
    if (low != 0)
        return false;
    seen |= (all & (EachByte * 0x80)) != 0 ? 0x80 : 0;
    return true;
}

// The search over the last bytes, fewer than 16 where the blocks ran before it.
std::size_t FindInShort(std::string_view text, std::size_t i, unsigned char &seen)
{
    const char *p = text.data();
    std::size_t rest = text.size() - i;
    if (rest >= 4 && rest < 16 && NoLowByteIn(p + i, rest, seen))
        return text.size();
    for (; i < text.size(); ++i) {
        seen |= static_cast<unsigned char>(p[i]);
        if (IsBreakByte(p[i]))
            return i;
    }
    return text.size();
}

} // namespace

std::size_t FindBreakByte(std::string_view text, std::size_t from, unsigned char &seen)
{
    // Names and short values go straight to the word test.
    if (text.size() - from < 16)
        return FindInShort(text, from, seen);
    const char *p = text.data();
    std::size_t i = from;
#if defined(__SSE2__)
    // Lines of a world file run to some hundred bytes: four blocks a step, tested at once through
    // their least bytes, and the blocks looked at one by one only where that finds a candidate.
    __m128i any = _mm_setzero_si128();
    auto load = [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
    };
    for (; i + 64 <= text.size(); i += 64) {
        __m128i b0 = load(i), b1 = load(i + 16), b2 = load(i + 32), b3 = load(i + 48);
        any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(b0, b1), _mm_or_si128(b2, b3)));
        if (LowMask(_mm_min_epu8(_mm_min_epu8(b0, b1), _mm_min_epu8(b2, b3))) == 0)
            continue;
        std::uint64_t candidates = LowMask(b0) | (LowMask(b1) << 16) |
                                   (std::uint64_t{LowMask(b2)} << 32) |
                                   (std::uint64_t{LowMask(b3)} << 48);
        if (const char *at = FirstBreakAmong(p + i, candidates)) {
            seen |= HighBits(any);
            return static_cast<std::size_t>(at - p);
        }
    }
    for (; i + 32 <= text.size(); i += 32) {
        __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i + 16));
        any = _mm_or_si128(any, _mm_or_si128(first, second));
        std::uint32_t candidates = LowMask(first) | (LowMask(second) << 16);
        if (candidates == 0)
            continue;
        if (const char *at = FirstBreakAmong(p + i, candidates)) {
            seen |= HighBits(any);
            return static_cast<std::size_t>(at - p);
        }
    }
    // The last bytes in at most two blocks, the second ending with the text and overlapping what
    // was looked at already, instead of a loop over up to 31 bytes.
    while (i < text.size() && text.size() >= 16) {
        std::size_t at = std::min(i, text.size() - 16);
        __m128i block = load(at);
        any = _mm_or_si128(any, block);
        unsigned candidates = LowMask(block) >> (i - at);
        if (const char *found = FirstBreakAmong(p + i, candidates)) {
            seen |= HighBits(any);
            return static_cast<std::size_t>(found - p);
        }
        i = at + 16;
    }
    seen |= HighBits(any);
#endif
    return FindInShort(text, i, seen);
}

std::size_t FindBreakByte(std::string_view text, std::size_t from)
{
    unsigned char seen = 0;
    return FindBreakByte(text, from, seen);
}

bool AllBelow0x80(std::string_view text)
{
    const char *p = text.data();
    std::size_t n = text.size();
#if defined(__SSE2__)
    for (; n >= 64; p += 64, n -= 64) {
        auto load = [&](int k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        };
        __m128i any = _mm_or_si128(_mm_or_si128(load(0), load(1)), _mm_or_si128(load(2), load(3)));
        if (_mm_movemask_epi8(any) != 0)
            return false;
    }
#endif
    // Names and short values end in overlapping loads rather than a loop over their last bytes.
    std::uint64_t high = 0;
    auto load = [](const char *at, auto word) {
        std::memcpy(&word, at, sizeof word);
        return std::uint64_t{word};
    };
    if (n >= 8) {
        for (; n > 8; p += 8, n -= 8)
            high |= load(p, std::uint64_t{});
        high |= load(p + n - 8, std::uint64_t{});
    } else if (n >= 4) {
        high = load(p, std::uint32_t{}) | load(p + n - 4, std::uint32_t{});
    } else {
        for (; n > 0; ++p, --n)
            high |= static_cast<unsigned char>(*p);
    }
    return (high & 0x8080808080808080ull) == 0;
}

bool IsPlainLine(std::string_view text)
{
#if defined(__SSE2__)
    // No position is wanted: the blocks, the last one ending with the text, go into one OR for
    // the high bits and one minimum for the least byte. Only a text holding a byte at most CR
    // (a tab, say) needs the exact search.
    if (text.size() >= 16) {
        const char *p = text.data();
        auto load = [&](std::size_t at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + at));
        };
        __m128i any = _mm_setzero_si128(), least = _mm_set1_epi8(-1);
        auto add = [&](__m128i block) {
            any = _mm_or_si128(any, block);
            least = _mm_min_epu8(least, block);
        };
        std::size_t i = 0;
        for (; i + 16 <= text.size(); i += 16)
            add(load(i));
        if (i < text.size())
            add(load(text.size() - 16));
        if (_mm_movemask_epi8(any) != 0)
            return false;
        if (LowMask(least) == 0)
            return true;
        return FindBreakByte(text) == text.size();
    }
#endif
    // Once no break is found, `seen` holds every byte of the text.
    unsigned char seen = 0;
    return FindBreakByte(text, 0, seen) == text.size() && (seen & 0x80) == 0;
}

} // namespace textcode
