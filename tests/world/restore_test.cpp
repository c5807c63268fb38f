// Unsaved work restored from a recovery copy: one step of the area document that makes the area
// the copy's, the typing the window held over its room, and that an undo takes back whole.

#include "small_area.h"

#include "world/area_document.h"
#include "world/restore.h"

#include <gtest/gtest.h>

using namespace Module;

namespace {

struct RestoreCase
{
    const char *name;
    std::vector<AreaRoom> file;       // what the area held, loaded from its file
    std::vector<AreaRoom> copy;       // the copy's rooms
    std::optional<std::string> typed; // the title typed over the copy's room 4, if any
    std::vector<AreaRoom> after;      // the area once restored
    int differing;                    // rooms that differ from the file then
};

void PrintTo(const RestoreCase &row, std::ostream *out)
{
    *out << row.name;
}

class RestoreTest : public ::testing::TestWithParam<RestoreCase>
{};

TEST_P(RestoreTest, MakesTheAreaTheCopysAsOneStepThatAnUndoTakesBack)
{
    const RestoreCase &row = GetParam();
    AreaDocument document;
    const Area file = BuildArea(row.file);
    if (!row.file.empty())
        document.merge("/areas/castle.loc", file, FileState{true, SharedBytes(std::string("1"))},
                       std::nullopt);
    const std::size_t steps = document.steps();
    const Area copy = BuildArea(row.copy);
    std::optional<Room> typed;
    if (row.typed) {
        typed = copy[4];
        typed->Title = *row.typed;
    }

    document.apply(RestoreEdit(copy, typed, 4));
    EXPECT_EQ(document.rooms(), BuildArea(row.after));
    EXPECT_EQ(document.currentRoom(), 4);
    EXPECT_EQ(document.steps(), steps + 1);
    ASSERT_NE(document.nextUndo(), nullptr);
    EXPECT_EQ(document.nextUndo()->name, "Restore unsaved work");
    EXPECT_TRUE(document.isUnsaved());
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
                    {{1, "Gate", {{"north", "4"}}}, {4, "Yard"}},
                    std::nullopt,
                    {{1, "Gate", {{"north", "4"}}}, {4, "Yard"}},
                    2},
        RestoreCase{
            "WithTheTypingOverItsRoom", {}, {{4, "Yard"}}, "Courtyard", {{4, "Courtyard"}}, 1},
        // Rooms the file holds and the copy lacks were emptied before the end: they go.
        RestoreCase{"OverTheFileItWasMadeFrom",
                    {{1, "Gate"}, {2, "Yard"}, {3, "Keep"}},
                    {{1, "Gate"}, {2, "Courtyard"}},
                    std::nullopt,
                    {{1, "Gate"}, {2, "Courtyard"}},
                    2}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
