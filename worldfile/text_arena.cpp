#include "text_arena.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace profile {

namespace {

// Small enough that the allocator serves it from memory it keeps, large enough that a file of
// rewritten lines takes a few dozen blocks.
constexpr std::size_t BlockSize = 64 * 1024;

// The blocks of finished arenas, for the next ones: a save's megabyte of written lines would
// otherwise go back to the system when its model goes, and the next save would fault it in
// again page by page. At most SpareLimit blocks (4 MB) are kept; the rest are freed.
constexpr std::size_t SpareLimit = 64;

struct SpareBlocks
{
    std::mutex mutex;
    std::vector<std::unique_ptr<char[]>> blocks;
};

// Never destroyed, so that arenas of static objects may still finish after it would have been.
SpareBlocks &Spare()
{
    static SpareBlocks *spare = new SpareBlocks;
    return *spare;
}

std::unique_ptr<char[]> TakeBlock()
{
    SpareBlocks &spare = Spare();
    std::lock_guard lock(spare.mutex);
    if (spare.blocks.empty())
        return std::make_unique_for_overwrite<char[]>(BlockSize);
    std::unique_ptr<char[]> block = std::move(spare.blocks.back());
    spare.blocks.pop_back();
    return block;
}

void GiveBack(std::unique_ptr<char[]> block)
{
    SpareBlocks &spare = Spare();
    std::lock_guard lock(spare.mutex);
    if (spare.blocks.size() < SpareLimit)
        spare.blocks.push_back(std::move(block));
}

} // namespace

TextArena::TextArena(TextArena &&other) noexcept
    : blocks_(std::move(other.blocks_))
{
    other.blocks_.clear();
}

TextArena &TextArena::operator=(TextArena &&other) noexcept
{
    if (this != &other) {
        release();
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
    }
    return *this;
}

TextArena::~TextArena()
{
    release();
}

void TextArena::release()
{
    for (Block &block : blocks_) {
        if (block.capacity == BlockSize)
            GiveBack(std::move(block.data));
    }
    blocks_.clear();
}

std::size_t TextArena::spareBlocks()
{
    SpareBlocks &spare = Spare();
    std::lock_guard lock(spare.mutex);
    return spare.blocks.size();
}

TextArena::Place TextArena::open(std::size_t size)
{
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
        Block &fresh = blocks_.emplace_back();
        fresh.capacity = std::max(size, BlockSize);
        if (fresh.capacity == BlockSize)
            fresh.data = TakeBlock();
        else
            fresh.data.reset(new char[fresh.capacity]);
    }
    return {static_cast<std::uint32_t>(blocks_.size() - 1),
            static_cast<std::uint32_t>(blocks_.back().size)};
}

} // namespace profile
