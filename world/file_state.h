#pragma once

#include <cstddef>
#include <cstdint>

namespace Module {

// A file as a read or a save last left it: enough to tell, before writing over it, whether another
// program changed it in between. The file layer fills it in; the area document keeps it beside
// what the file held.
struct FileState
{
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // nanoseconds since the epoch
    std::size_t hash = 0;        // of the bytes (std::hash: compared within one run only)

    bool operator==(const FileState &) const = default;
    // Whether the file holds the same bytes: a file touched without a change still counts as the
    // same.
    bool sameBytes(const FileState &other) const
    {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

} // namespace Module
