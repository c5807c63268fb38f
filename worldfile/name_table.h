#pragma once

#include "profile_syntax.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// A fixed list of key names looked up together in many sections, hashed once. Names match as the
// model's keys do, ignoring ASCII case; a name given twice (in any case) shares the place of its
// first spelling.
class NameTable
{
public:
    static constexpr std::uint32_t NoName = std::numeric_limits<std::uint32_t>::max();

    explicit NameTable(std::span<const std::string_view> names);

    // How many different names the list holds.
    std::size_t distinctCount() const { return names_.size(); }
    // The place (below distinctCount()) of the name given as names[index].
    std::uint32_t placeOf(std::size_t index) const { return places_[index]; }
    // The place of the name matching `name`, whose NameHash is `hash`; NoName when none does.
    std::uint32_t find(std::string_view name, std::uint32_t hash) const;
    // The same, trying `guess` first: loaders list their keys in the order files hold them, so
    // the place after the last one found nearly always matches, without a probe of the table.
    std::uint32_t find(std::string_view name, std::uint32_t hash, std::uint32_t guess) const
    {
        if (guess < names_.size() && hashes_[guess] == hash && SameName(names_[guess], name))
            return guess;
        return find(name, hash);
    }

private:
    void add(std::string_view name);

    std::vector<std::string> names_; // one per place
    std::vector<std::uint32_t> hashes_;
    std::vector<std::uint32_t> slots_; // place + 1 by hash, 0 when free
    std::vector<std::uint32_t> places_;
};

} // namespace profile
