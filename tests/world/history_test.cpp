#include "world/history.h"
#include "world/room.h"

#include "support/filled_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

Room Titled(const std::string &title)
{
    Room room;
    room.Title = title;
    return room;
}

// A step giving room `n` the title `title`, from the title `from`.
Step Retitle(std::int16_t n, const std::string &from, const std::string &title)
{
    return Step{"Set", {{n, Titled(from), Titled(title)}}, std::nullopt, n, n};
}

std::string TitleAfter(const Step *step)
{
    return step ? step->rooms.front().after.Title : "(none)";
}

} // namespace

// Back to the start and forward to the end, one step at a time, each step handed out once and in
// order; a step that changes nothing is not kept.
TEST(History, HandsBackItsStepsInOrderBothWays)
{
    History history;
    EXPECT_FALSE(history.record(Step{"Set", {}, std::nullopt, 0, 0}));
    const std::vector<std::string> titles{"One", "Two", "Three"};
    std::string before;
    for (const std::string &title : titles) {
        ASSERT_TRUE(history.record(Retitle(1, before, title)));
        before = title;
    }
    EXPECT_EQ(history.size(), titles.size());
    for (std::size_t i = titles.size(); i > 0; --i)
        EXPECT_EQ(TitleAfter(history.undo()), titles[i - 1]);
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(TitleAfter(history.nextRedo()), "One");
    for (const std::string &title : titles)
        EXPECT_EQ(TitleAfter(history.redo()), title);
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_EQ(TitleAfter(history.nextUndo()), "Three");
}

// A step after an undo is a new branch: what was undone can no longer be redone.
TEST(History, AStepAfterAnUndoDropsWhatWasUndone)
{
    History history;
    history.record(Retitle(1, "", "One"));
    history.record(Retitle(2, "", "Two"));
    history.undo();
    history.record(Retitle(3, "", "Three"));
    EXPECT_EQ(history.nextRedo(), nullptr);
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(TitleAfter(history.undo()), "Three");
    EXPECT_EQ(TitleAfter(history.undo()), "One");
}

TEST(History, TheOldestStepsGoBeyondTheLimit)
{
    History history;
    for (std::size_t i = 0; i <= History::Limit; ++i)
        history.record(Retitle(0, "", "Step " + std::to_string(i)));
    EXPECT_EQ(history.size(), History::Limit);
    const Step *oldest = nullptr;
    while (const Step *step = history.undo())
        oldest = step;
    EXPECT_EQ(TitleAfter(oldest), "Step 1"); // the first step itself can no longer be undone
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
    Area now = saved;
    now[9] = described;
    EXPECT_FALSE(DiffersWhenSaved(now, saved));
    now[9].Title = "Now named";
    EXPECT_TRUE(DiffersWhenSaved(now, saved));
    EXPECT_FALSE(DiffersWhenSaved(now, saved, 9));
}
