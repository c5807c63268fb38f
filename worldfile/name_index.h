#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace profile {

// The first record of each name, among records its owner keeps (lines, sections): a table of
// record numbers, open addressing with linear probing, at most three quarters full. The owner
// hashes the names (profile::NameHash) and says whether a record holds a name; the table keeps no
// names of its own. Beside each slot a byte holds seven bits of its hash, so that a probe looks at
// a record only where those match: the records lie far apart in memory, the bytes close together.
class NameIndex
{
public:
    static constexpr std::uint32_t None = 0xFFFFFFFF;

    // Room for `more` names beyond those held, so that adding them moves nothing; `hashOf` gives
    // the hash of a record held already.
    template <typename HashOf>
    void reserve(std::size_t more, HashOf &&hashOf)
    {
        const std::size_t count = held_ + more;
        if (4 * count <= 3 * slots_.size())
            return;
        std::vector<std::uint32_t> oldSlots = std::move(slots_);
        std::vector<std::uint8_t> oldTags = std::move(tags_);
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 4 * count / 3 + 1));
        slots_.assign(size, 0);
        tags_.assign(size, Empty);
        for (std::size_t i = 0; i < oldSlots.size(); ++i) {
            if (oldTags[i] != Empty)
                take(emptySlot(hashOf(oldSlots[i])), hashOf(oldSlots[i]), oldSlots[i]);
        }
    }

    // The record of the name, or None.
    template <typename IsName>
    std::uint32_t find(std::uint64_t hash, IsName &&isName) const
    {
        if (slots_.empty())
            return None;
        const std::uint8_t tag = TagOf(hash);
        for (std::size_t i = start(hash); tags_[i] != Empty; i = next(i)) {
            if (tags_[i] == tag && isName(slots_[i]))
                return slots_[i];
        }
        return None;
    }

    // The record of the name; when the table has none, `record` becomes it. Needs the room that
    // reserve() makes.
    template <typename IsName>
    std::uint32_t findOrAdd(std::uint64_t hash, IsName &&isName, std::uint32_t record)
    {
        return slots_[place(hash, isName, record)];
    }

    // Makes `record` the name's record, whether the table had one for it or not.
    template <typename IsName>
    void assign(std::uint64_t hash, IsName &&isName, std::uint32_t record)
    {
        slots_[place(hash, isName, record)] = record;
    }

private:
    static constexpr std::uint8_t Empty = 0;
    static std::uint8_t TagOf(std::uint64_t hash) { return 0x80 | (hash >> 57); }

    std::size_t start(std::uint64_t hash) const { return hash & (slots_.size() - 1); }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    std::size_t emptySlot(std::uint64_t hash) const
    {
        std::size_t i = start(hash);
        while (tags_[i] != Empty)
            i = next(i);
        return i;
    }

    void take(std::size_t i, std::uint64_t hash, std::uint32_t record)
    {
        slots_[i] = record;
        tags_[i] = TagOf(hash);
    }

    // The slot of the name, which holds `record` when the name was not there.
    template <typename IsName>
    std::size_t place(std::uint64_t hash, IsName &&isName, std::uint32_t record)
    {
        const std::uint8_t tag = TagOf(hash);
        std::size_t i = start(hash);
        for (; tags_[i] != Empty; i = next(i)) {
            if (tags_[i] == tag && isName(slots_[i]))
                return i;
        }
        take(i, hash, record);
        ++held_;
        return i;
    }

    std::vector<std::uint32_t> slots_; // records
    std::vector<std::uint8_t> tags_;   // 0x80 and seven bits of a slot's hash; 0 for an empty one
    std::size_t held_ = 0;
};

} // namespace profile
