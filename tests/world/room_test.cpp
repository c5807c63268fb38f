/*
 * Checks the room tables and the Direction table that the editor works on. The tables are global:
 * tests write through `store` and read back through the plain names. The fixture fills the rooms
 * before a test and resets them after it, so that one test's changes do not reach the next.
 */
#include "world/editor_state.h"
#include "world/errors.h"
#include "world/room.h"

#include "support/filled_room.h"

#include <gtest/gtest.h>

using namespace Module;

namespace {

class RoomTables : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 0; n < RoomCount; ++n)
            store::RoomAt(n) = FilledRoom(n);
    }
    void TearDown() override
    {
        // ClearWorld leaves the current room alone, so that is put back separately. Other editor
        // state is up to the test that changes it.
        ClearWorld();
        store::CurrentRoom = 0;
    }
};

} // namespace

TEST_F(RoomTables, ClearWorldResetsEveryRoomToItsResetValues)
{
    ClearWorld();
    for (int n = 0; n < RoomCount; ++n) {
        const Room &room = RoomAt(n);
        EXPECT_EQ(room.Title, "");
        // A reset room is not all blanks and zeros: this text and the three flags set to 1 are
        // part of it.
        EXPECT_EQ(room.Exit, "<?>");
        EXPECT_EQ(room.Desc, "");
        EXPECT_EQ(room.Dark, 0);
        EXPECT_EQ(room.Fightable, 1);
        EXPECT_EQ(room.Castable, 1);
        EXPECT_EQ(room.Techable, 1);
        EXPECT_EQ(room.God, 0);
        EXPECT_EQ(room.BeforeExec, "");
        EXPECT_EQ(room.AfterExec, "");
        for (const RoomExit &exit : room.Exits)
            EXPECT_EQ(exit, RoomExit{});
    }
}

TEST_F(RoomTables, ClearWorldLeavesTheEditorStateAlone)
{
    store::WorldFile = "/tmp/area.loc";
    store::CurrentRoom = 42;
    store::CurrentExit = "up";
    ClearWorld();
    EXPECT_EQ(WorldFile, "/tmp/area.loc");
    EXPECT_EQ(CurrentRoom, 42);
    EXPECT_EQ(CurrentExit, "up");
    // The fixture does not restore these two.
    store::WorldFile.clear();
    store::CurrentExit = "north";
}

TEST_F(RoomTables, ClearRoomResetsTheCurrentRoomOnly)
{
    store::CurrentRoom = 57;
    ClearRoom();
    // The rooms on both sides are compared as well, to catch a reset that hits the wrong number.
    EXPECT_EQ(RoomAt(57), Room{});
    EXPECT_EQ(RoomAt(56), FilledRoom(56));
    EXPECT_EQ(RoomAt(58), FilledRoom(58));
}

// Only a title makes a room one a save keeps: a room that holds everything else counts for nothing,
// and the last room counts as the first does.
TEST_F(RoomTables, HoldsARoomAsLongAsOneHasATitle)
{
    EXPECT_TRUE(HoldsARoom(Tables()));
    // Stops at room 98, so that room 99 alone still has a title.
    for (int n = 0; n < RoomCount - 1; ++n)
        store::RoomAt(n).Title.clear();
    EXPECT_TRUE(HoldsARoom(Tables()));
    store::RoomAt(RoomCount - 1).Title.clear();
    EXPECT_FALSE(HoldsARoom(Tables()));
    ClearWorld();
    EXPECT_FALSE(HoldsARoom(Tables()));
}

TEST_F(RoomTables, EveryAccessChecksItsIndex)
{
    // The nearest numbers outside on both sides, one further out, and the ends of the 16-bit
    // range.
    for (int n : {-1, 100, 150, -32768, 32767})
        EXPECT_THROW(RoomAt(n), RoomIndexError) << n;
    EXPECT_NO_THROW(RoomAt(0));
    EXPECT_NO_THROW(RoomAt(99));
    // Storing a bad number is accepted; the check comes when ClearRoom uses it.
    store::CurrentRoom = 100;
    EXPECT_THROW(ClearRoom(), RoomIndexError);
}

TEST(RoomIndexError, NamesTheNumber)
{
    RoomIndexError error(150);
    EXPECT_EQ(error.number(), 150);
    EXPECT_STREQ(error.what(), "room number 150 is outside 0 to 99");
}

TEST(DirectionTable, HasTheSixDirectionsInTheirFixedOrder)
{
    const char *words[] = {"north", "south", "west", "east", "up", "down"};
    const char *captions[] = {"N", "S", "W", "E", "U", "D"};
    const char *prefixes[] = {"North", "South", "West", "East", "Up", "Down"};
    // Stops the test here on a wrong size, since the loop would read past the six words below.
    ASSERT_EQ(Directions.size(), 6u);
    for (std::size_t i = 0; i < Directions.size(); ++i) {
        EXPECT_EQ(Directions[i].Word, words[i]);
        EXPECT_EQ(Directions[i].GoCaption, captions[i]);
        EXPECT_EQ(Directions[i].KeyPrefix, prefixes[i]);
        EXPECT_EQ(Directions[i].LabelPrefix, prefixes[i]);
        // The position found is also the index into a room's Exits.
        EXPECT_EQ(FindDirection(words[i]), i);
    }
}

TEST(DirectionTable, MatchesWordsExactly)
{
    EXPECT_EQ(FindDirection("North"), std::nullopt);
    EXPECT_EQ(FindDirection("north "), std::nullopt);
    EXPECT_EQ(FindDirection(""), std::nullopt);
}

TEST(DirectionTable, GivesTheFourFileKeysOfAnExit)
{
    // The first number picks the direction and the second the ending: 2 and 2 give "West" and
    // "msg".
    EXPECT_EQ(ExitKey(0, 0), "North");
    EXPECT_EQ(ExitKey(0, 1), "Northarea");
    EXPECT_EQ(ExitKey(2, 2), "Westmsg");
    EXPECT_EQ(ExitKey(5, 3), "Downlook");
}
