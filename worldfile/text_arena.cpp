#include "text_arena.h"

#include <algorithm>
#include <cstring>

namespace profile {

namespace {

// Small enough that the allocator serves it from memory it keeps, large enough that a file of
// rewritten lines takes a few dozen blocks.
constexpr std::size_t BlockSize = 64 * 1024;

} // namespace

TextArena::Place TextArena::open(std::size_t size)
{
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
        Block &fresh = blocks_.emplace_back();
        fresh.capacity = std::max(size, BlockSize);
        fresh.data.reset(new char[fresh.capacity]);
    }
    return {static_cast<std::uint32_t>(blocks_.size() - 1),
            static_cast<std::uint32_t>(blocks_.back().size)};
}

void TextArena::append(const char *text, std::size_t size)
{
    Block &last = blocks_.back();
    std::memcpy(last.data.get() + last.size, text, size);
    last.size += size;
}

} // namespace profile
