#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace profile {

// The text of the lines that writes add to a model, in blocks that never move: a growing arena
// neither copies what it holds nor takes fresh pages from the system for every save, and views
// into it stay valid. Each piece lies within one block.
class TextArena
{
public:
    struct Place
    {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
    };

    TextArena() = default;
    TextArena(TextArena &&other) noexcept;
    TextArena &operator=(TextArena &&other) noexcept;
    ~TextArena();

    // How many blocks finished arenas keep for the next ones (see text_arena.cpp).
    static std::size_t spareBlocks();

    // Starts a piece of `size` bytes, which the appends that follow fill.
    Place open(std::size_t size);
    void append(std::string_view text) { append(text.data(), text.size()); }
    void append(char c) { append(&c, 1); }
    // Drops what was appended to the block since `place`.
    void cutBack(Place place) { blocks_[place.block].size = place.offset; }

    std::string_view block(std::uint32_t n) const
    {
        return {blocks_[n].data.get(), blocks_[n].size};
    }

private:
    struct Block
    {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    // Inline: a written line is four to six appends.
    void append(const char *text, std::size_t size)
    {
        Block &last = blocks_.back();
        std::memcpy(last.data.get() + last.size, text, size);
        last.size += size;
    }
    void release();

    std::vector<Block> blocks_;
};

} // namespace profile
