// Unsaved work restored from a recovery copy: one step of the area document that makes the area
// the copy's, the typing the window held over its room, and that an undo takes back whole.

#include "world/area_document.h"
#include "world/restore.h"

#include "support/filled_room.h"

#include <gtest/gtest.h>

using namespace Module;

namespace {

Room Titled(const std::string &title)
{
    Room room;
    room.Title = title;
    return room;
}

struct RestoreCase
{
    const char *name;
    std::vector<std::pair<std::size_t, Room>> file;  // what the area held, loaded from its file
    std::vector<std::pair<std::size_t, Room>> copy;  // the copy's rooms
    std::optional<Room> typed;                       // the typing over the copy's room 4
    std::vector<std::pair<std::size_t, Room>> after; // the area once restored
    int differing;                                   // rooms that differ from the file then
};

void PrintTo(const RestoreCase &row, std::ostream *out)
{
    *out << row.name;
}

Area AreaOf(const std::vector<std::pair<std::size_t, Room>> &rooms)
{
    Area area;
    for (const auto &[n, room] : rooms)
        area[n] = room;
    return area;
}

class RestoreTest : public ::testing::TestWithParam<RestoreCase>
{};

TEST_P(RestoreTest, MakesTheAreaTheCopysAsOneStepThatAnUndoTakesBack)
{
    const RestoreCase &row = GetParam();
    AreaDocument document;
    const Area file = AreaOf(row.file);
    if (!row.file.empty())
        document.merge("/areas/castle.loc", file, FileState{true, 1, 1, 1}, std::nullopt);
    const std::size_t steps = document.steps();

    document.apply(RestoreEdit(AreaOf(row.copy), row.typed, 4));
    EXPECT_EQ(document.rooms(), AreaOf(row.after));
    EXPECT_EQ(document.currentRoom(), 4);
    EXPECT_EQ(document.steps(), steps + 1);
    ASSERT_NE(document.nextUndo(), nullptr);
    EXPECT_EQ(document.nextUndo()->name, "Restore unsaved work");
    EXPECT_EQ(document.isUnsaved(), row.differing > 0);
    EXPECT_EQ(RoomsDifferingWhenSaved(document.rooms(), document.heldByWorldFile()), row.differing);

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.rooms(), file);
    EXPECT_EQ(document.currentRoom(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Each, RestoreTest,
    ::testing::Values(
        RestoreCase{"IntoTheNewArea",
                    {},
                    {{1, FilledRoom(1)}, {4, FilledRoom(4)}},
                    std::nullopt,
                    {{1, FilledRoom(1)}, {4, FilledRoom(4)}},
                    2},
        RestoreCase{"WithTheTypingOverItsRoom",
                    {},
                    {{4, FilledRoom(4)}},
                    Titled("Typed"),
                    {{4, Titled("Typed")}},
                    1},
        // Rooms the file holds and the copy lacks were emptied before the end: they go.
        RestoreCase{"OverTheFileItWasMadeFrom",
                    {{1, Titled("Gate")}, {2, Titled("Yard")}, {3, Titled("Keep")}},
                    {{1, Titled("Gate")}, {2, Titled("Courtyard")}},
                    std::nullopt,
                    {{1, Titled("Gate")}, {2, Titled("Courtyard")}},
                    2}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
