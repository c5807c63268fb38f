// The area document as a table of changes, each against what it must leave: the area after it,
// its step's name, what is unsaved, one announcement; then its undo gives back the area before it
// and its redo the area after it.

#include "world/area_document.h"
#include "world/exit_pairs.h"
#include "world/find_in_area.h"
#include "world/room_operations.h"

#include "support/filled_room.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Module;

namespace {

constexpr std::size_t North = 0;
constexpr std::size_t South = 1;

// What the document holds at one moment.
struct Snapshot
{
    Area rooms;
    std::string worldFile;
    std::int16_t currentRoom = 0;
    std::string currentExit;

    bool operator==(const Snapshot &) const = default;
};

Snapshot Take(const AreaDocument &document)
{
    return {document.rooms(), document.worldFile(), document.currentRoom(), document.currentExit()};
}

Room Titled(const std::string &title, std::vector<std::pair<std::size_t, std::string>> locs = {})
{
    Room room;
    room.Title = title;
    for (const auto &[direction, loc] : locs)
        room.Exits[direction].Loc = loc;
    return room;
}

// Puts rooms into the area as an edit of their own, as a user would have made them.
void Seed(AreaDocument &document, std::vector<std::pair<std::int16_t, Room>> rooms)
{
    document.apply(Edit{"Seed", std::move(rooms), std::nullopt});
}

// The rooms as the world file holds them once saved: nothing unsaved.
void SaveAs(AreaDocument &document, const std::string &path)
{
    document.saved(path, FileState{true, SharedBytes(std::string("1"))});
}

Area FileHolding(std::vector<std::pair<std::size_t, Room>> rooms)
{
    Area area;
    for (auto &[n, room] : rooms)
        area[n] = std::move(room);
    return area;
}

struct DocumentCase
{
    std::string name;
    std::function<void(AreaDocument &)> setUp;
    std::function<void(AreaDocument &)> change;
    std::string step; // the name Undo gives it; "" when the change is no step
    std::function<void(const Snapshot &)> expectAfter;
    bool unsavedAfter = false;
};

void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<DocumentCase> Changes{
    {"Store", [](AreaDocument &) {}, [](AreaDocument &d) { d.store(Titled("Hall")); }, "Set",
     [](const Snapshot &s) { EXPECT_EQ(s.rooms[0].Title, "Hall"); }, true},
    {"StoreOfTheRoomAsItIs",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Hall")}});
     },
     [](AreaDocument &d) { d.store(Titled("Hall")); }, "",
     [](const Snapshot &s) { EXPECT_EQ(s.rooms[0].Title, "Hall"); }, true},
    {"Clear",
     [](AreaDocument &d) {
         Seed(d, {{0, FilledRoom(0)}, {1, FilledRoom(1)}});
         SaveAs(d, "/a/castle.loc");
     },
     [](AreaDocument &d) { d.clearRoom(); }, "Clear",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[0], Room{});
         EXPECT_EQ(s.rooms[1], FilledRoom(1));
     },
     true},
    {"New",
     [](AreaDocument &d) {
         Seed(d, {{0, FilledRoom(0)}, {42, FilledRoom(42)}});
         SaveAs(d, "/a/castle.loc");
         d.goTo(42);
     },
     [](AreaDocument &d) { d.newArea(std::nullopt); }, "New",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms, Area{});
         EXPECT_EQ(s.worldFile, "");
         EXPECT_EQ(s.currentRoom, 42);
     },
     false},
    {"LoadMergesTheRoomsTheFileHolds",
     [](AreaDocument &d) {
         Seed(d, {{1, Titled("Kept")}, {3, Titled("Replaced")}});
     },
     [](AreaDocument &d) {
         d.merge("/a/castle.loc", FileHolding({{3, Titled("Gate")}, {4, Titled("Yard")}}),
                 FileState{true, SharedBytes(std::string("2"))}, std::nullopt);
     },
     "Load castle.loc",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[1].Title, "Kept");
         EXPECT_EQ(s.rooms[3].Title, "Gate");
         EXPECT_EQ(s.rooms[4].Title, "Yard");
         EXPECT_EQ(s.worldFile, "/a/castle.loc");
     },
     true}, // room 1 is in no file
    {"LoadIntoAnEmptyArea", [](AreaDocument &) {},
     [](AreaDocument &d) {
         d.merge("castle.loc", FileHolding({{3, Titled("Gate")}}),
                 FileState{true, SharedBytes(std::string("2"))}, std::nullopt);
     },
     "Load castle.loc", [](const Snapshot &s) { EXPECT_EQ(s.rooms[3].Title, "Gate"); }, false},
    {"LinkBothWays",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Centre", {{North, "5"}})}, {5, Titled("North room")}});
     },
     [](AreaDocument &d) { d.apply(LinkBothWays(d.rooms(), 0, North).edit); }, "Link both ways",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[5].Exits[South].Loc, "0");
         EXPECT_EQ(s.rooms[0].Exits[North].Loc, "5");
     },
     true},
    {"NewRoomThroughThisExitGoesThere",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Centre")}, {1, Titled("East room")}});
     },
     [](AreaDocument &d) { d.apply(NewRoomThroughExit(d.rooms(), 0, North, 2, "Tower").edit); },
     "New room through this exit",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[2].Title, "Tower");
         EXPECT_EQ(s.rooms[2].Exits[South].Loc, "0");
         EXPECT_EQ(s.rooms[0].Exits[North].Loc, "2");
         EXPECT_EQ(s.currentRoom, 2);
     },
     true},
    {"RemoveExitAndItsWayBack",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Centre", {{North, "5"}})}, {5, Titled("North", {{South, "0"}})}});
     },
     [](AreaDocument &d) { d.apply(RemoveExit(d.rooms(), 0, North, true).edit); }, "Remove exit",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[0].Exits[North], RoomExit{});
         EXPECT_EQ(s.rooms[5].Exits[South], RoomExit{});
     },
     true},
    {"MoveRoomTakesTheExitsThatLedThere",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Centre", {{North, "5"}})}, {5, Titled("South", {{North, "0"}})}});
     },
     [](AreaDocument &d) { d.apply(MoveRoom(d.rooms(), 5, 60).edit); }, "Move room",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[60].Title, "South");
         EXPECT_EQ(s.rooms[5], Room{});
         EXPECT_EQ(s.rooms[0].Exits[North].Loc, "60");
         EXPECT_EQ(s.currentRoom, 60);
     },
     true},
    {"CopyRoom",
     [](AreaDocument &d) {
         Seed(d, {{0, FilledRoom(0)}});
     },
     [](AreaDocument &d) { d.apply(CopyRoom(d.rooms(), 0, 7).edit); }, "Copy room",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[7], FilledRoom(0));
         EXPECT_EQ(s.currentRoom, 7);
     },
     true},
    {"DeleteRoomAndTheExitsThatLedThere",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Centre", {{North, "5"}})}, {5, FilledRoom(5)}});
         d.goTo(5);
     },
     [](AreaDocument &d) { d.apply(DeleteRoom(d.rooms(), 5, true).edit); }, "Delete room",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[5], Room{});
         EXPECT_EQ(s.rooms[0].Exits[North], RoomExit{});
         EXPECT_EQ(s.currentRoom, 5);
     },
     true},
    {"ReplaceInEveryRoom",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Gate")}, {1, Titled("Yard gate")}});
     },
     [](AreaDocument &d) { d.apply(ReplaceInArea(d.rooms(), "gate", "door", {}).plan.edit); },
     "Replace",
     [](const Snapshot &s) {
         EXPECT_EQ(s.rooms[0].Title, "door");
         EXPECT_EQ(s.rooms[1].Title, "Yard door");
     },
     true},
    {"SaveIsNoStep",
     [](AreaDocument &d) {
         Seed(d, {{0, Titled("Hall")}});
     },
     [](AreaDocument &d) { SaveAs(d, "/a/castle.loc"); }, "",
     [](const Snapshot &s) { EXPECT_EQ(s.worldFile, "/a/castle.loc"); }, false},
};

class DocumentChange : public testing::TestWithParam<DocumentCase>
{
protected:
    AreaDocument document;
    int announcements = 0;

    void SetUp() override
    {
        GetParam().setUp(document);
        document.setListener([this](const Announcement &) { ++announcements; });
    }
};

TEST_P(DocumentChange, MakesOneNamedStepThatUndoAndRedoWalk)
{
    const DocumentCase &c = GetParam();
    const Snapshot before = Take(document);
    const bool unsavedBefore = document.isUnsaved();
    const Step *stepBefore = document.nextUndo();
    c.change(document);
    const Snapshot after = Take(document);
    c.expectAfter(after);
    EXPECT_EQ(document.isUnsaved(), c.unsavedAfter);
    if (c.step.empty()) {
        EXPECT_EQ(document.nextUndo(), stepBefore) << "no step of its own";
        EXPECT_LE(announcements, 1);
        return;
    }
    EXPECT_EQ(announcements, 1) << "once, however much it changed";
    ASSERT_NE(document.nextUndo(), nullptr);
    EXPECT_EQ(document.nextUndo()->name, c.step);

    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(Take(document) == before) << "undo gives back the area before it";
    EXPECT_EQ(document.isUnsaved(), unsavedBefore);
    EXPECT_EQ(document.nextRedo()->name, c.step);
    ASSERT_TRUE(document.redo());
    EXPECT_TRUE(Take(document) == after) << "redo gives back the area after it";
    EXPECT_EQ(announcements, 3);
}

INSTANTIATE_TEST_SUITE_P(Changes, DocumentChange, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<DocumentCase> &info) {
                             return info.param.name;
                         });

// What the user let go at the question before New or Load, and by Update, is kept as a store of
// its own before the step: an undo brings the typing back, one more takes it away.
TEST(AreaDocument, TypingLetGoComesBackWithTheUndo)
{
    const std::vector<std::pair<std::string, std::function<void(AreaDocument &, const Room &)>>>
        lettingGo{
            {"New", [](AreaDocument &d, const Room &typed) { d.newArea(typed); }},
            {"Load",
             [](AreaDocument &d, const Room &typed) {
                 d.merge("/a/b.loc", FileHolding({{0, Titled("Loaded")}}), {}, typed);
             }},
            {"Update", [](AreaDocument &d, const Room &typed) { d.letGoOfTyping(typed); }},
        };
    for (const auto &[name, letGo] : lettingGo) {
        AreaDocument document;
        Seed(document, {{0, Titled("Stored")}});
        letGo(document, Titled("Typed"));
        ASSERT_TRUE(document.undo()) << name;
        EXPECT_EQ(document.room(0).Title, "Typed") << name;
        ASSERT_TRUE(document.undo()) << name; // the typing, kept as a store of its own
        EXPECT_EQ(document.room(0).Title, "Stored") << name;
        ASSERT_TRUE(document.undo()) << name;
        EXPECT_EQ(document.room(0).Title, "") << name; // and then the seed's own undo
    }
}

// An undo of Load brings the world file back, unless the area was saved under another name since.
TEST(AreaDocument, AnUndoKeepsAFileSavedUnderAnotherNameSince)
{
    AreaDocument document;
    SaveAs(document, "/a/first.loc");
    document.merge("/a/second.loc", FileHolding({{3, Titled("Gate")}}), {}, std::nullopt);
    document.undo();
    EXPECT_EQ(document.worldFile(), "/a/first.loc");
    document.redo();
    EXPECT_EQ(document.worldFile(), "/a/second.loc");
    SaveAs(document, "/a/third.loc");
    document.undo();
    EXPECT_EQ(document.worldFile(), "/a/third.loc");
    EXPECT_TRUE(document.isUnsaved()); // third.loc holds room 3, the area no longer does
}

// What is unsaved counts the window's typing as a save would see it once stored.
TEST(AreaDocument, TypingCountsAsItWouldBeStored)
{
    AreaDocument document;
    Seed(document, {{0, Titled("Hall")}});
    SaveAs(document, "/a/castle.loc");
    EXPECT_FALSE(document.isUnsaved());
    EXPECT_TRUE(document.isUnsaved(Titled("Great hall")));
    EXPECT_FALSE(document.isUnsaved(Titled("Hall")));
    document.goTo(1);
    Room untitled;
    untitled.Desc = "Typed into a room nobody named.";
    EXPECT_FALSE(document.isUnsaved(untitled)) << "nothing a save keeps";
}

// Each file keeps what was noted of it: an undone Load brings back the file it had, and with it
// what it held, to tell what is unsaved, and its state, to tell another program's change.
TEST(AreaDocument, NotesEachFileItLoadedOrSaved)
{
    AreaDocument document;
    const FileState first{true, SharedBytes(std::string("10"))};
    const FileState second{true, SharedBytes(std::string("20"))};
    Seed(document, {{0, Titled("Hall")}});
    document.saved("/a/first.loc", first);
    document.merge("/a/second.loc", FileHolding({{3, Titled("Gate")}}), second, std::nullopt);
    EXPECT_EQ(document.noted("/a/first.loc"), first);
    EXPECT_EQ(document.noted("/a/second.loc"), second);
    EXPECT_EQ(document.noted("/a/third.loc"), std::nullopt);
    document.undo();
    EXPECT_FALSE(document.isUnsaved()) << "back to what first.loc holds";
}

// A move is no step: undo takes back changes of the area, not walks through it.
TEST(AreaDocument, AMoveIsNoStepAndAnnouncesItself)
{
    AreaDocument document;
    std::vector<Announcement> told;
    document.setListener([&](const Announcement &a) { told.push_back(a); });
    document.goTo(7);
    document.selectExit("up");
    document.goTo(7); // already there: nothing to tell
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].currentRoom);
    EXPECT_TRUE(told[1].currentExit);
    EXPECT_EQ(document.nextUndo(), nullptr);
    EXPECT_EQ(document.currentRoom(), 7);
    EXPECT_EQ(document.currentExit(), "up");
}

} // namespace

namespace {

// A save that failed leaves the area unsaved; one that replaced the file all the same (only its
// folder could not be flushed) keeps the file as the world file and notes its new bytes, so that
// the next save sees no other program's change in what this editor wrote.
TEST(AreaDocument, ASaveThatFailedLeavesTheAreaUnsaved)
{
    const FileState before{true, SharedBytes(std::string("before"))};
    const FileState written{true, SharedBytes(std::string("written"))};
    for (const bool replaced : {false, true}) {
        AreaDocument document;
        document.merge("/a/castle.loc", FileHolding({{3, Titled("Gate")}}), before, std::nullopt);
        Seed(document, {{4, Titled("Yard")}});
        document.saveFailed("/a/castle.loc", replaced ? std::optional(written) : std::nullopt);
        EXPECT_TRUE(document.isUnsaved()) << replaced;
        EXPECT_EQ(document.worldFile(), replaced ? "/a/castle.loc" : "") << replaced;
        EXPECT_EQ(document.noted("/a/castle.loc"), replaced ? written : before) << replaced;
    }
}

} // namespace
