#include "world/editor_state.h"
#include "world/history.h"
#include "world/room.h"

#include "support/filled_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

class HistoryTest : public testing::Test
{
protected:
    void TearDown() override
    {
        ClearWorld();
        WorldFile.clear();
        CurrentRoom = 0;
    }

    // Stores `room` into room `n` as the editor does: the room as it was, then the store.
    void store(std::int16_t n, const Room &room)
    {
        Room before = RoomAt(n);
        RoomAt(n) = room;
        history.record(RoomStep(n, std::move(before)));
    }

    History history;
};

Room Titled(const std::string &title)
{
    Room room;
    room.Title = title;
    return room;
}

} // namespace

// Back to the start and forward to the end, one step at a time: at each point the whole area is
// as it was then.
TEST_F(HistoryTest, UndoAndRedoWalkThroughEveryStateOfTheArea)
{
    std::vector<Area> states{Tables()};
    const std::vector<std::pair<std::int16_t, Room>> stores{
        {5, FilledRoom(5)}, {7, FilledRoom(7)}, {5, Titled("Hall")}, {99, FilledRoom(99)}};
    for (const auto &[n, room] : stores) {
        store(n, room);
        states.push_back(Tables());
    }
    EXPECT_EQ(history.size(), stores.size());
    for (std::size_t i = stores.size(); i > 0; --i) {
        EXPECT_EQ(history.undo(), stores[i - 1].first);
        EXPECT_TRUE(Tables() == states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(), std::nullopt);
    for (std::size_t i = 1; i <= stores.size(); ++i) {
        EXPECT_EQ(history.redo(), stores[i - 1].first);
        EXPECT_TRUE(Tables() == states[i]) << "after redoing step " << i;
    }
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(), std::nullopt);
}

TEST_F(HistoryTest, AStepThatChangesNothingIsNotKept)
{
    RoomAt(3) = FilledRoom(3);
    EXPECT_FALSE(history.record(RoomStep(3, FilledRoom(3))));
    WorldFile = "/a/area.loc";
    EXPECT_FALSE(history.record(AreaStep(Tables(), "/a/area.loc", 3)));
    EXPECT_FALSE(history.canUndo());
}

// New and Load: only the rooms that differ are held, and WorldFile comes back with them.
TEST_F(HistoryTest, AnAreaStepHoldsTheRoomsThatDifferAndTheWorldFile)
{
    for (int n : {1, 2, 40})
        RoomAt(n) = FilledRoom(n);
    WorldFile = "/a/first.loc";
    const Area before = Tables();
    RoomAt(2) = Titled("Yard");
    RoomAt(60) = FilledRoom(60);
    RoomAt(40) = FilledRoom(40); // as it was
    WorldFile = "/a/second.loc";
    const Area after = Tables();
    const Step step = AreaStep(before, "/a/first.loc", 1);
    ASSERT_EQ(step.rooms.size(), 2u);
    EXPECT_EQ(step.rooms[0].room, 2);
    EXPECT_EQ(step.rooms[1].room, 60);
    ASSERT_TRUE(step.file);
    EXPECT_EQ(step.file->before, "/a/first.loc");

    ASSERT_TRUE(history.record(step));
    EXPECT_EQ(history.undo(), 1);
    EXPECT_TRUE(Tables() == before);
    EXPECT_EQ(WorldFile, "/a/first.loc");
    EXPECT_EQ(history.redo(), 1);
    EXPECT_TRUE(Tables() == after);
    EXPECT_EQ(WorldFile, "/a/second.loc");
}

// A store after an undo is a new branch: what was undone can no longer be redone.
TEST_F(HistoryTest, AStepAfterAnUndoDropsWhatWasUndone)
{
    store(1, Titled("One"));
    store(2, Titled("Two"));
    history.undo();
    store(3, Titled("Three"));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.size(), 2u);
    history.undo();
    history.undo();
    EXPECT_TRUE(Tables() == Area{});
}

TEST_F(HistoryTest, TheOldestStepsGoBeyondTheLimit)
{
    for (std::size_t i = 0; i <= History::Limit; ++i)
        store(static_cast<std::int16_t>(i % RoomCount), Titled("Step " + std::to_string(i)));
    EXPECT_EQ(history.size(), History::Limit);
    for (std::size_t i = 0; i < History::Limit; ++i)
        ASSERT_TRUE(history.undo());
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(RoomAt(0).Title, "Step 0"); // the first step itself can no longer be undone
    EXPECT_EQ(RoomAt(1).Title, "");
}

// A load fills a description up to its 20 lines, a typed one has only its own: the same room to
// a save, since both load back alike. Text on a later line, though, is a change.
TEST(SameWhenSaved, EmptyLastLinesOfTheDescriptionLoadBackAlike)
{
    Room typed = FilledRoom(4);
    typed.Desc = "Dust.";
    Room loaded = typed;
    loaded.Desc = "Dust.\r\n\r\n\r\n";
    Room longer = typed;
    longer.Desc = "Dust.\r\n\r\nMore.";
    Room otherTitle = loaded;
    otherTitle.Title = "Other";

    EXPECT_TRUE(SameWhenSaved(typed, loaded));
    EXPECT_TRUE(SameWhenSaved(loaded, typed));
    EXPECT_FALSE(SameWhenSaved(typed, longer));
    EXPECT_FALSE(SameWhenSaved(typed, otherTitle));
}

TEST(SameWhenSaved, ARoomWithoutATitleIsNotSaved)
{
    Room described;
    described.Desc = "A room nobody named.";
    Room named = FilledRoom(4);
    Room renamed = named;
    renamed.Title = "Other";
    Room otherExit = named;
    otherExit.Exits[5].Look = "changed";

    EXPECT_TRUE(SameWhenSaved(described, Room{}));
    EXPECT_TRUE(SameWhenSaved(named, FilledRoom(4)));
    EXPECT_FALSE(SameWhenSaved(named, Room{}));
    EXPECT_FALSE(SameWhenSaved(named, renamed));
    EXPECT_FALSE(SameWhenSaved(named, otherExit));

    Area saved{};
    saved[4] = named;
    RoomAt(4) = named;
    RoomAt(9) = described;
    EXPECT_FALSE(DiffersWhenSaved(Tables(), saved));
    RoomAt(9).Title = "Now named";
    EXPECT_TRUE(DiffersWhenSaved(Tables(), saved));
    ClearWorld();
}
