/*
 * Numbers the distinct names of a list in order of first appearance, through a hash table filled
 * once, in the constructor.
 */
#include "name_table.h"

#include "profile_model_parts.h"
#include "profile_syntax.h"

namespace profile {

NameTable::NameTable(std::span<const std::string_view> names)
{
    // Sized for the whole list before the first add, which already probes the slots.
    slots_.assign(SlotCountFor(names.size()), 0);
    places_.reserve(names.size());
    for (std::string_view name : names)
        add(name);
}

void NameTable::add(std::string_view name)
{
    std::uint32_t hash = NameHash(name);
    std::uint32_t place = find(name, hash);
    if (place == NoName) {
        place = static_cast<std::uint32_t>(names_.size());
        names_.emplace_back(name);
        hashes_.push_back(hash);
        PutSlot(slots_, hash, place);
    }
    // Repeats too: "HP", "MP", "hp" give 0, 1, 0.
    places_.push_back(place);
}

std::uint32_t NameTable::find(std::string_view name, std::uint32_t hash) const
{
    std::optional<std::uint32_t> found = FindSlot(slots_, hash, [&](std::uint32_t place) {
        // Different names can share a hash, so the name decides.
        return hashes_[place] == hash && SameName(names_[place], name);
    });
    return found.value_or(NoName);
}

} // namespace profile
