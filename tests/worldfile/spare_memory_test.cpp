// Finished models leave their arena blocks and their line table for the next ones, so that a save
// does not fault in again the memory the last one freed. What a model holds must not depend on
// whether its memory is fresh or was left by another.

#include "worldfile/profile_model.h"
#include "worldfile/text_arena.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Piece(int n)
{
    return std::to_string(n) + std::string(static_cast<std::size_t>(n % 300), 'a' + n % 26);
}

// Fills an arena with pieces, the odd large one beyond a block included, and checks each.
void FillAndCheck(int pieces)
{
    profile::TextArena arena;
    std::vector<profile::TextArena::Place> places;
    for (int n = 0; n < pieces; ++n) {
        std::string text = n % 97 == 0 ? std::string(70000 + n, 'L') : Piece(n);
        places.push_back(arena.open(text.size()));
        arena.append(text);
    }
    for (int n = 0; n < pieces; ++n) {
        std::string text = n % 97 == 0 ? std::string(70000 + n, 'L') : Piece(n);
        ASSERT_EQ(arena.block(places[n].block).substr(places[n].offset, text.size()), text) << n;
    }
}

TEST(SpareMemory, ArenaBlocksAreKeptForTheNextArenaUpToALimit)
{
    FillAndCheck(3000);
    std::size_t kept = profile::TextArena::spareBlocks();
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, 64u);
    FillAndCheck(3000); // on kept blocks
    FillAndCheck(20000);
    EXPECT_LE(profile::TextArena::spareBlocks(), 64u);
    profile::TextArena moved;
    moved.open(3);
    moved.append("old");
    {
        profile::TextArena first;
        first.open(5);
        first.append("hello");
        moved = std::move(first);
    }
    EXPECT_EQ(moved.block(0), "hello");
}

std::string ManyKeys(int sections, int keys)
{
    std::string text;
    for (int s = 0; s < sections; ++s) {
        text += "[s" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < keys; ++k)
            text += "k" + std::to_string(k) + "=" + Piece(s * keys + k) + "\r\n";
    }
    return text;
}

TEST(SpareMemory, AModelOnALeftLineTableReadsAndWritesAsOnAFreshOne)
{
    const std::string big = ManyKeys(100, 60);
    for (int round = 0; round < 3; ++round) {
        {
            profile::ProfileModel written;
            for (int s = 0; s < 100; ++s) {
                for (int k = 0; k < 60; ++k)
                    written.set("s" + std::to_string(s), "k" + std::to_string(k),
                                Piece(s * 60 + k));
            }
            ASSERT_EQ(written.bytes(), big) << round;
        }
        profile::ProfileModel small("[a]\r\nk=v\r\n");
        EXPECT_EQ(small.value("a", "k"), std::optional<std::string_view>("v"));
        {
            profile::ProfileModel read(big);
            ASSERT_EQ(read.bytes(), big);
            EXPECT_EQ(read.value("s99", "k59"),
                      std::optional<std::string_view>(Piece(99 * 60 + 59)));
            read.set("s0", "k0", "changed");
            read.set("new", "k", "v");
            EXPECT_EQ(read.value("s0", "k0"), std::optional<std::string_view>("changed"));
            EXPECT_TRUE(read.bytes().ends_with("[new]\r\nk=v\r\n"));
        }
        profile::ProfileModel empty;
        EXPECT_EQ(empty.bytes(), "");
        empty.set("x", "y", "z");
        EXPECT_EQ(empty.bytes(), "[x]\r\ny=z\r\n");
    }
}

} // namespace
