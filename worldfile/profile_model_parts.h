#pragma once

// The private parts of ProfileModel, shared by the files that implement it.

#include "profile_model.h"

#include "cp1252.h"

#include <limits>

namespace profile {

inline constexpr std::uint32_t NoLine = std::numeric_limits<std::uint32_t>::max();

struct ProfileModel::Line
{
    std::uint32_t store = 0; // 0: the file's text; n: block n - 1 of the arena
    std::uint32_t begin = 0; // content start in its store
    std::uint32_t size = 0;  // content, up to the line end
    std::uint32_t nameBegin = 0;
    std::uint32_t nameSize = 0;
    std::uint32_t valueBegin = 0;
    std::uint32_t valueSize = 0;
    std::uint32_t nameHash = 0;
    std::uint8_t endSize = 0; // the line end that follows the content: 0, 1 or 2 bytes
    LineKind kind = LineKind::Blank;
    bool removed = false;
    // Surely the first line of its key in its section (false: not known). A line written over
    // keeps it; lines that writes add go without it.
    bool firstOfKey = false;
};

struct ProfileModel::Section
{
    std::uint32_t header = NoLine; // NoLine: the part before the first header
    std::uint32_t first = 0;       // its lines as read: [first, end)
    std::uint32_t end = 0;
    std::uint32_t insertAt = 0;       // after its last non-blank line: where new keys go
    std::vector<std::uint32_t> added; // lines that writes added at insertAt, in order
    bool removed = false;
    mutable std::vector<std::uint32_t> keySlots; // first entry of each key: line + 1, 0 = free
    mutable bool keysIndexed = false;
    mutable std::size_t keyCount = 0;
    // Where the last key found was read, plus one: loads and saves go through a section's keys in
    // file order, so the next one asked for is nearly always the next entry.
    mutable std::uint32_t nextEntry = 0;
};

// Open addressing over 32-bit hashes; a slot holds item + 1, 0 when free.
struct ProfileModel::Index
{
    std::vector<std::uint32_t> slots;
    std::size_t count = 0;
};

// Probes `slots` for `hash`; returns the item for which `matches` holds, if any.
template <typename Matches>
std::optional<std::uint32_t> FindSlot(const std::vector<std::uint32_t> &slots, std::uint32_t hash,
                                      Matches &&matches)
{
    if (slots.empty())
        return std::nullopt;
    std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::uint32_t slot = slots[i];
        if (slot == 0)
            return std::nullopt;
        if (matches(slot - 1))
            return slot - 1;
    }
}

// Puts `item` into the first free slot for `hash`. The caller keeps the table under half full.
inline void PutSlot(std::vector<std::uint32_t> &slots, std::uint32_t hash, std::uint32_t item)
{
    std::size_t mask = slots.size() - 1;
    std::size_t i = hash & mask;
    while (slots[i] != 0)
        i = (i + 1) & mask;
    slots[i] = item + 1;
}

// A table size, a power of two, that keeps `count` items under half full.
inline std::size_t SlotCountFor(std::size_t count)
{
    std::size_t size = 16;
    while (size < count * 2 + 2)
        size *= 2;
    return size;
}

// Inline: every lookup goes through them, some twice. A line's offsets come from views into its
// store, so they are used without checking them again.
inline std::string_view ProfileModel::text() const
{
    if (encoding_ == FileEncoding::Utf16LeWithBom)
        return decoded_;
    return std::string_view(original_.get() + textOffset_, originalSize_ - textOffset_);
}

inline std::string_view ProfileModel::store(const Line &line) const
{
    return line.store == 0 ? text() : arena_.block(line.store - 1);
}

inline std::string_view ProfileModel::nameOf(const Line &line) const
{
    return std::string_view(store(line).data() + line.nameBegin, line.nameSize);
}

inline std::string_view ProfileModel::valueOf(const Line &line) const
{
    return std::string_view(store(line).data() + line.valueBegin, line.valueSize);
}

inline std::string_view ProfileModel::toFileText(std::string_view cp1252,
                                                 std::string &scratch) const
{
    if (encoding_ == FileEncoding::Ansi || textcode::IsAscii(cp1252))
        return cp1252;
    scratch = textcode::Utf8FromCp1252(cp1252);
    return scratch;
}

} // namespace profile
