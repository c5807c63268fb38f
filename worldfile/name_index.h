#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace profile {

// The first record of each name, among records its owner keeps (lines, sections): a table of
// record numbers, open addressing with linear probing, at most three quarters full. The owner
// hashes the names (profile::NameHash) and says whether a record holds a name; the table keeps no
// names of its own. A slot of four bytes holds a record's number (below 2^24, more than the lines
// of any file a load accepts) and seven bits of its hash, so that a probe looks at a record only
// where those match.
class NameIndex
{
public:
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    static constexpr std::uint32_t Records = 1u << 24; // the numbers a slot can hold

    // Room for `more` names beyond those held, so that adding them moves nothing. The table grows
    // with the names, not with the records: `hashOf(record)` gives again the hash of each record
    // the table holds when it grows.
    template <typename HashOf>
    void reserve(std::size_t more, HashOf &&hashOf)
    {
        if (4 * (held_ + more) > 3 * slots_.size())
            grow(held_ + more, hashOf);
    }

    // The record of the name, or None.
    template <typename IsName>
    std::uint32_t find(std::uint64_t hash, IsName &&isName) const
    {
        if (slots_.empty())
            return None;
        const std::uint32_t tag = TagOf(hash);
        for (std::size_t i = start(hash); slots_[i] != Empty; i = next(i)) {
            if ((slots_[i] & TagBits) == tag && isName(RecordOf(slots_[i])))
                return RecordOf(slots_[i]);
        }
        return None;
    }

    // The record of the name; when the table has none, `record` becomes it. Needs the room that
    // reserve() makes.
    template <typename IsName>
    std::uint32_t findOrAdd(std::uint64_t hash, IsName &&isName, std::uint32_t record)
    {
        return RecordOf(slots_[place(hash, isName, record)]);
    }

    // Makes `record` the name's record, whether the table had one for it or not; returns the one
    // it had, or None. Needs the room that reserve() makes.
    template <typename IsName>
    std::uint32_t assign(std::uint64_t hash, IsName &&isName, std::uint32_t record)
    {
        const std::size_t held = held_;
        std::uint32_t &slot = slots_[place(hash, isName, record)];
        const std::uint32_t before = held_ == held ? RecordOf(slot) : None;
        slot = Slot(record, hash);
        return before;
    }

private:
    static constexpr std::uint32_t Empty = 0;
    static constexpr std::uint32_t TagBits = 0xFF000000;

    // The slot's top byte: 0x80 (so that no held slot is Empty) and seven bits of the hash.
    static std::uint32_t TagOf(std::uint64_t hash)
    {
        return (0x80u | static_cast<std::uint32_t>(hash >> 57)) << 24;
    }
    static std::uint32_t Slot(std::uint32_t record, std::uint64_t hash)
    {
        if (record >= Records)
            throw std::length_error("more names than a profile file can hold");
        return TagOf(hash) | record;
    }
    static std::uint32_t RecordOf(std::uint32_t slot) { return slot & ~TagBits; }

    template <typename HashOf>
    void grow(std::size_t count, HashOf &&hashOf)
    {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 4 * count / 3 + 1));
        std::vector<std::uint32_t> held(size, Empty);
        held.swap(slots_);
        for (std::uint32_t slot : held) {
            if (slot != Empty)
                slots_[emptySlot(hashOf(RecordOf(slot)))] = slot;
        }
    }

    std::size_t start(std::uint64_t hash) const { return hash & (slots_.size() - 1); }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    std::size_t emptySlot(std::uint64_t hash) const
    {
        std::size_t i = start(hash);
        while (slots_[i] != Empty)
            i = next(i);
        return i;
    }

    // The slot of the name, which holds `record` when the name was not there.
    template <typename IsName>
    std::size_t place(std::uint64_t hash, IsName &&isName, std::uint32_t record)
    {
        const std::uint32_t tag = TagOf(hash);
        std::size_t i = start(hash);
        for (; slots_[i] != Empty; i = next(i)) {
            if ((slots_[i] & TagBits) == tag && isName(RecordOf(slots_[i])))
                return i;
        }
        slots_[i] = Slot(record, hash);
        ++held_;
        return i;
    }

    std::vector<std::uint32_t> slots_;
    std::size_t held_ = 0;
};

} // namespace profile
