/*
 * Hashes a name without regard to ASCII case, eight bytes at a time. NameHash() packs the
 * lower-cased bytes into words, feeds them in order to a SipHash13 state and closes with a word
 * that carries the remaining bytes and the length. The key is drawn on the first call and shared
 * by later ones, so a hash must not be stored or compared outside the running process.
 */
#include "keyed_hash.h"

#include <bit>
#include <random>

namespace profile {

namespace {

struct HashKey
{
    std::uint64_t k0, k1;
};

HashKey RandomKey()
{
    std::random_device random;
    auto word = [&random] { return (std::uint64_t{random()} << 32) | std::uint64_t{random()}; };
    return {word(), word()};
}

std::uint64_t LowerAscii(char c)
{
    auto byte = static_cast<unsigned char>(c);
    // One comparison checks both bounds: '@' less 'A' is -1, which wraps to a huge unsigned number
    // and fails, while 'C' gives 2 and becomes 99, 'c'.
    return static_cast<unsigned>(byte - 'A') < 26u ? byte + ('a' - 'A') : byte;
}

// Up to eight bytes of the name, lower-cased, the first the least significant.
std::uint64_t Word(const char *bytes, std::size_t count)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i)
        word |= LowerAscii(bytes[i]) << (8 * i);
    return word;
}

class SipHash13
{
public:
    explicit SipHash13(const HashKey &key)
        : v0_(key.k0 ^ 0x736f6d6570736575u)
        , v1_(key.k1 ^ 0x646f72616e646f6du)
        , v2_(key.k0 ^ 0x6c7967656e657261u)
        , v3_(key.k1 ^ 0x7465646279746573u)
    {}

    void compress(std::uint64_t word)
    {
        v3_ ^= word;
        mix();
        v0_ ^= word;
    }

    // Alters the state as it goes, so it is called once, after the last compress().
    std::uint64_t finish()
    {
        v2_ ^= 0xFF;
        for (int round = 0; round < 3; ++round)
            mix();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    void mix()
    {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13) ^ v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17) ^ v2_;
        v2_ = std::rotl(v2_, 32);
    }

    std::uint64_t v0_, v1_, v2_, v3_;
};

} // namespace

std::uint64_t NameHash(std::string_view name)
{
    static const HashKey key = RandomKey();
    SipHash13 hash(key);
    std::size_t full = name.size() / 8 * 8;
    for (std::size_t at = 0; at < full; at += 8)
        hash.compress(Word(name.data() + at, 8));
    // At most seven bytes remain, so the top byte is free for the length: an 11-byte name ends in
    // a word of three bytes with 11 on top. Without the length, "a" and "a" followed by a NUL
    // would hash alike.
    hash.compress(Word(name.data() + full, name.size() - full) |
                  (std::uint64_t{name.size() & 0xFF} << 56));
    return hash.finish();
}

} // namespace profile
