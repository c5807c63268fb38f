#include "byte_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textcode {

namespace {

#if defined(__SSE2__)
// One bit for each of the 16 bytes at `p` that is a CR, LF or NUL.
unsigned BreakMask(const char *p)
{
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    __m128i cr = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
    __m128i lf = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
    __m128i nul = _mm_cmpeq_epi8(block, _mm_setzero_si128());
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(cr, lf), nul)));
}
#endif

} // namespace

std::size_t FindBreakByte(std::string_view text, std::size_t from)
{
    const char *p = text.data();
    std::size_t i = from;
#if defined(__SSE2__)
    // Two blocks a step: lines of a world file run to some hundred bytes.
    for (; i + 32 <= text.size(); i += 32) {
        std::uint32_t mask = BreakMask(p + i) | (BreakMask(p + i + 16) << 16);
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
    for (; i + 16 <= text.size(); i += 16) {
        if (unsigned mask = BreakMask(p + i))
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    for (; i < text.size(); ++i) {
        if (IsBreakByte(p[i]))
            return i;
    }
    return text.size();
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
    std::uint64_t high = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        high |= word;
    }
    for (; n > 0; ++p, --n)
        high |= static_cast<unsigned char>(*p);
    return (high & 0x8080808080808080ull) == 0;
}

} // namespace textcode
