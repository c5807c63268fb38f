// Rooms moved, copied and deleted, as a table of small areas: what each operation makes of them
// (the question or the reason it gives, the rooms and exits after it, where the editor goes).

#include "small_area.h"

#include "world/room_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Module;

namespace {

// The nine rooms around room 0.
const std::vector<AreaRoom> &Nine = NineRooms();

// `rooms` with some rooms given instead (by number) and others emptied (a title of "").
std::vector<AreaRoom> With(std::vector<AreaRoom> rooms, const std::vector<AreaRoom> &changes)
{
    // The old row has to go before the new one is added: BuildArea writes only the exits a row
    // lists, so with two rows for room 7 the copied cellar would still have the east and north
    // exits of "South-west". The new rows end up last, which does no harm because BuildArea places
    // rooms by number.
    for (const AreaRoom &change : changes) {
        std::erase_if(rooms, [&](const AreaRoom &room) { return room.n == change.n; });
        if (!change.title.empty())
            rooms.push_back(change);
    }
    return rooms;
}

// One call of an operation and what it must give. The last three fields have defaults because a
// plan that refuses or does nothing is judged by its kind and message alone.
struct OperationCase
{
    std::string name;
    std::vector<AreaRoom> before;
    // Takes the area built from `before`, so a row can name any operation with its own numbers.
    std::function<EditPlan(const Area &)> operation;
    EditPlan::Kind kind;
    // The question for Ask, the reason for Refuse and Nothing, empty for Make.
    std::string message;
    std::vector<AreaRoom> after = {}; // for Make and Ask
    std::string step = {};
    // No value means that the edit sends the editor nowhere, as after a deletion.
    std::optional<std::int16_t> goTo = std::nullopt;
};

// GoogleTest finds this by its argument type and prints the row's name when a test fails, instead
// of the bytes of the struct.
void PrintTo(const OperationCase &c, std::ostream *os)
{
    *os << c.name;
}

// Makes an edit's changes without a document. The area comes by value, so the caller's copy stays
// as it was for comparison, and a room in the edit replaces the old one whole, not field by field.
Area Applied(Area area, const Edit &edit)
{
    for (const auto &[n, room] : edit.rooms)
        area[static_cast<std::size_t>(n)] = room;
    return area;
}

class RoomOperation : public testing::TestWithParam<OperationCase>
{};

TEST_P(RoomOperation, GivesTheAreaItSays)
{
    const OperationCase &c = GetParam();
    const Area before = BuildArea(c.before);
    const EditPlan plan = c.operation(before);
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.message, c.message);
    // An Ask is checked like a Make: its plan already carries the edit that a yes would carry out.
    if (plan.kind != EditPlan::Kind::Make && plan.kind != EditPlan::Kind::Ask)
        return;
    EXPECT_EQ(Applied(before, plan.edit), BuildArea(c.after));
    EXPECT_EQ(plan.edit.name, c.step);
    EXPECT_EQ(plan.edit.goTo, c.goTo);
    // An edit may list only rooms it really changes; a room given back just as it was fails here,
    // though the area after it would be right.
    for (const auto &[n, room] : plan.edit.rooms)
        EXPECT_NE(room, before[static_cast<std::size_t>(n)]) << "room " << n << " is no change";
}

EditPlan Move(const Area &area, int room, int target)
{
    return MoveRoom(area, room, target);
}

using Kind = EditPlan::Kind;

// A move exchanges two numbers in the exits. In the swap of 0 and 5, the south exit "5" of
// "Centre" becomes "0" while the north exit "0" of "South room" becomes "5", so both must change
// in one pass: done one after the other, the second would turn the first back. An empty target is
// treated alike, but without a question. Locs count by the number they are read as, so "00",
// "0.4", " 0" and even "abc" follow room 0, while an empty loc leads nowhere. Exits that name an
// area stay. A copy changes the target room alone.
const OperationCase Operations[] = {
    {"move_to_an_empty_room_takes_every_exit_that_led_there", Nine,
     [](const Area &a) { return Move(a, 0, 60); }, Kind::Make, "",
     With(Nine, {{0, ""},
                 {60, "Centre", {{"north", "2"}, {"east", "1"}, {"south", "5"}}},
                 {1, "East room", {{"west", "60"}, {"north", "4"}}},
                 {2, "North room", {{"south", "60"}, {"east", "3"}}},
                 {5, "South room", {{"north", "60"}, {"west", "7"}}},
                 {7, "South-west", {{"east", "5"}, {"north", "60"}}}}),
     "Move room", 60},
    {"move_leaves_exits_into_other_areas_alone",
     {{0, "Gate", {{"east", "1"}}},
      {1, "Yard", {{"west", "0"}, {"north", "0", "forest"}, {"up", "", "forest"}}}},
     [](const Area &a) { return Move(a, 0, 9); },
     Kind::Make,
     "",
     {{9, "Gate", {{"east", "1"}}},
      {1, "Yard", {{"west", "9"}, {"north", "0", "forest"}, {"up", "", "forest"}}}},
     "Move room",
     9},
    {"move_reads_locs_as_go_reads_them",
     {{0, "Gate"},
      {1, "Yard", {{"north", "00"}, {"south", "0.4"}, {"east", "abc"}, {"west", " 0"}}},
      {2, "Hall", {{"north", "-0"}, {"south", "1"}, {"up", ""}}}},
     [](const Area &a) { return Move(a, 0, 50); },
     Kind::Make,
     "",
     {{50, "Gate"},
      {1, "Yard", {{"north", "50"}, {"south", "50"}, {"east", "50"}, {"west", "50"}}},
      {2, "Hall", {{"north", "50"}, {"south", "1"}}}},
     "Move room",
     50},
    {"move_takes_the_exits_of_the_room_to_itself",
     {{8, "Cellar", {{"up", "8"}, {"down", "9"}}}, {9, "Pit", {{"up", "8"}}}},
     [](const Area &a) { return Move(a, 8, 20); },
     Kind::Make,
     "",
     {{20, "Cellar", {{"up", "20"}, {"down", "9"}}}, {9, "Pit", {{"up", "20"}}}},
     "Move room",
     20},
    {"exits_that_led_to_the_empty_target_still_lead_to_an_empty_room",
     {{0, "Gate"}, {1, "Yard", {{"north", "60"}, {"south", "0"}}}},
     [](const Area &a) { return Move(a, 0, 60); },
     Kind::Make,
     "",
     {{60, "Gate"}, {1, "Yard", {{"north", "0"}, {"south", "60"}}}},
     "Move room",
     60},
    {"move_to_a_room_with_a_title_asks_to_swap_and_the_exits_of_both_follow", Nine,
     [](const Area &a) { return Move(a, 0, 5); }, Kind::Ask,
     "Room 5 is \"South room\". Swap the two rooms?",
     With(Nine, {{5, "Centre", {{"north", "2"}, {"east", "1"}, {"south", "0"}}},
                 {0, "South room", {{"north", "5"}, {"west", "7"}}},
                 {1, "East room", {{"west", "5"}, {"north", "4"}}},
                 {2, "North room", {{"south", "5"}, {"east", "3"}}},
                 {7, "South-west", {{"east", "0"}, {"north", "5"}}}}),
     "Swap rooms", 5},
    {"move_of_a_room_without_a_title", Nine, [](const Area &a) { return Move(a, 9, 60); },
     Kind::Refuse, "Room 9 has no title: there is no room to move."},
    {"move_outside_the_area", Nine, [](const Area &a) { return Move(a, 0, 100); }, Kind::Refuse,
     "There is no room 100: the area's rooms are 0 to 99."},
    {"move_below_the_area", Nine, [](const Area &a) { return Move(a, 0, -1); }, Kind::Refuse,
     "There is no room -1: the area's rooms are 0 to 99."},
    {"move_onto_itself", Nine, [](const Area &a) { return Move(a, 3, 3); }, Kind::Refuse,
     "This is room 3 already: choose another number."},

    {"copy_to_an_empty_room_keeps_every_exit_as_it_is", Nine,
     [](const Area &a) { return CopyRoom(a, 8, 60); }, Kind::Make, "",
     With(Nine, {{60, "Cellar", {{"up", "6"}}}}), "Copy room", 60},
    {"copy_over_a_room_with_a_title_asks", Nine, [](const Area &a) { return CopyRoom(a, 8, 7); },
     Kind::Ask, "Room 7 is \"South-west\". Replace it with a copy of room 8?",
     With(Nine, {{7, "Cellar", {{"up", "6"}}}}), "Copy room", 7},
    {"copy_onto_itself", Nine, [](const Area &a) { return CopyRoom(a, 8, 8); }, Kind::Refuse,
     "This is room 8 already: choose another number."},
    {"copy_of_a_room_without_a_title", Nine, [](const Area &a) { return CopyRoom(a, 50, 60); },
     Kind::Refuse, "Room 50 has no title: there is no room to copy."},

    {"delete_clearing_the_exits_that_lead_there",
     {{0, "Centre", {{"north", "5"}, {"east", "1"}}},
      {5, "South room", {{"south", "0"}}},
      {7, "Cellar", {{"down", "5"}}}},
     [](const Area &a) { return DeleteRoom(a, 5, true); },
     Kind::Make,
     "",
     {{0, "Centre", {{"east", "1"}}}, {7, "Cellar"}},
     "Delete room"},
    {"delete_keeping_the_exits_that_lead_there",
     {{0, "Centre", {{"north", "5"}}}, {5, "South room"}, {7, "Cellar", {{"down", "5"}}}},
     [](const Area &a) { return DeleteRoom(a, 5, false); },
     Kind::Make,
     "",
     {{0, "Centre", {{"north", "5"}}}, {7, "Cellar", {{"down", "5"}}}},
     "Delete room"},
    {"delete_of_an_empty_room", Nine, [](const Area &a) { return DeleteRoom(a, 9, true); },
     Kind::Nothing, "Room 9 is empty already."},
};

// The row's name becomes part of the test's name, so no two rows may share one, and GoogleTest
// refuses a name with a blank or a hyphen in it.
INSTANTIATE_TEST_SUITE_P(Areas, RoomOperation, testing::ValuesIn(Operations),
                         [](const auto &info) { return info.param.name; });

// A room about to be deleted and the question about the exits that lead to it.
struct ExitsIntoCase
{
    std::string name;
    std::vector<AreaRoom> rooms;
    int room;
    // Empty when no exit counts as leading there, so that there is nothing to ask.
    std::string question;
};

void PrintTo(const ExitsIntoCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExitsLeadingThere : public testing::TestWithParam<ExitsIntoCase>
{};

TEST_P(ExitsLeadingThere, AreAskedAboutByRoomAndDirection)
{
    const ExitsIntoCase &c = GetParam();
    const auto exits = ExitsInto(BuildArea(c.rooms), c.room);
    // The question is put together only for a list that holds something; an empty list stands for
    // the empty text of the row.
    EXPECT_EQ(exits.empty() ? "" : ClearExitsQuestion(c.room, exits), c.question);
}

// Exits are counted one by one, not by room: "5" and "5.0" in room 0 both read as 5 and make two,
// named by their directions. The wording follows the count, "1 exit leads" with "it" and "2 exits
// lead" with "them".
const ExitsIntoCase ExitsIntoRooms[] = {
    {"two",
     {{0, "Centre", {{"north", "5"}}}, {5, "South room"}, {7, "Cellar", {{"down", "5"}}}},
     5,
     "2 exits lead to room 5 (room 0 north, room 7 down). Clear them too?"},
    {"two_of_one_room",
     {{0, "Centre", {{"north", "5"}, {"south", "5.0"}}}, {5, "South room"}},
     5,
     "2 exits lead to room 5 (room 0 north, room 0 south). Clear them too?"},
    {"a_single_exit",
     {{0, "Centre", {{"north", "5"}}}, {5, "South room"}},
     5,
     "1 exit leads to room 5 (room 0 north). Clear it too?"},
    // Its own exits go with the room; another area's room 5, and a room no save keeps, are not
    // this room's way in.
    {"none_but_its_own_another_areas_and_an_empty_rooms",
     {{0, "Centre", {{"north", "5", "forest"}}}, {5, "South room", {{"up", "5"}}}},
     5,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Areas, ExitsLeadingThere, testing::ValuesIn(ExitsIntoRooms),
                         [](const auto &info) { return info.param.name; });

// Goes past what the table can show, since BuildArea leaves the last two texts of an exit blank
// and never sets a Desc.
TEST(DeleteRoom, ClearsAllFourTextsOfAnExitThatLedThere)
{
    Area area = BuildArea({{0, "Centre", {{"north", "5"}}}, {5, "South room"}});
    // North, the exit that leads to room 5, now with its last two texts filled. Clearing the loc
    // alone would leave them behind.
    area[0].Exits[0] = {"5", "", "You walk south.", "A door."};
    // Stands in the same room as the cleared exit, so it shows that the edit changes that exit and
    // keeps the rest of the room.
    area[0].Desc = "kept";
    const EditPlan plan = DeleteRoom(area, 5, true);
    const Area after = Applied(area, plan.edit);
    // Equal to a fresh exit means that the texts went along with the number.
    EXPECT_EQ(after[0].Exits[0], RoomExit{});
    EXPECT_EQ(after[0].Desc, "kept");
    // The deleted room is back to its reset values, not merely without a title.
    EXPECT_EQ(after[5], Room{});
}

} // namespace
