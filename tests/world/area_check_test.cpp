// The area check as a table of small areas and the findings each gives, in the order it gives
// them.

#include "small_area.h"

#include "world/area_check.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

// Each finding is written "SEVERITY ROOM DIRECTION | TEXT", "-" for a finding of the room itself.
struct AreaCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    std::vector<AreaRoom> rooms;
    // Empty where the area must pass without a finding.
    std::vector<std::string> findings;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AreaCase; a failing case then shows its name, not its bytes.
void PrintTo(const AreaCase &c, std::ostream *os)
{
    *os << c.name;
}

// Turns a finding into one line, so that a single comparison of vectors covers severity, room,
// direction, text and order. An error of room 1 with direction 3 becomes "error 1 east | " and its
// text.
std::string Written(const Finding &finding)
{
    // Indexed by the enumerator's value: the words must stand in the order of Severity, and a new
    // severity needs a word here.
    static const char *const severities[] = {"error", "warning", "note"};
    std::string line = severities[static_cast<int>(finding.severity)];
    line += " " + std::to_string(finding.room) + " ";
    // The direction is optional and must be tested for presence, not for zero, since index 0 is
    // itself a direction, north.
    line += finding.direction ? std::string(Directions[*finding.direction].Word) : "-";
    return line + " | " + finding.text;
}

class AreaCheck : public testing::TestWithParam<AreaCase>
{};

// Nothing is sorted before the comparison, so the order is under test as well: outside_the_rooms
// lists its exits from down on, yet expects north first and down last.
TEST_P(AreaCheck, GivesItsFindingsInRoomThenDirectionOrder)
{
    const Area area = BuildArea(GetParam().rooms);
    std::vector<std::string> found;
    for (const Finding &finding : CheckArea(area))
        found.push_back(Written(finding));
    EXPECT_EQ(found, GetParam().findings);
}

// An exit is a direction, a loc and, when it leads to another area, that area's name. Some rows
// turn on what counts as a way in: room 3's exit to itself does not, nor does an exit of the
// untitled room 9, so 3 and 8 are both noted, while room 9 gives no finding even for its loc 150.
// Rounding comes before the range check: 99.6 becomes 100 and is an error, 4.5 becomes 4 and is
// only a warning. The locs "+7" and "07.00" give no finding.
const AreaCase Areas[] = {
    {"empty_area", {}, {}},
    {"two_rooms_both_ways", {{0, "Gate", {{"east", "1"}}}, {1, "Yard", {{"west", "0"}}}}, {}},
    {"target_without_a_title",
     {{0, "Gate", {{"east", "1"}}}, {1, "Yard", {{"west", "0"}, {"north", "5"}}}},
     {"error 1 north | room 1: the north exit leads to room 5, which has no title"}},
    {"outside_the_rooms",
     {{0,
       "Gate",
       {{"down", "-1"},
        {"up", "150"},
        {"east", "1"},
        {"west", "99.6"},
        {"south", "1e9"},
        {"north", "70000"}}},
      {1, "Yard", {{"west", "0"}}}},
     {"error 0 north | room 0: the north exit leads to 70000, outside the area's rooms 0 to 99",
      "error 0 south | room 0: the south exit's loc \"1e9\" is not a plain room number: it leads "
      "outside the area's rooms 0 to 99",
      "error 0 west | room 0: the west exit's loc \"99.6\" is rounded: it leads to 100, outside "
      "the "
      "area's rooms 0 to 99",
      "error 0 up | room 0: the up exit leads to 150, outside the area's rooms 0 to 99",
      "error 0 down | room 0: the down exit leads to -1, outside the area's rooms 0 to 99"}},
    {"locs_that_go_reads_otherwise",
     {{0,
       "Gate",
       {{"north", "abc"},
        {"south", "4.5"},
        {"west", " 7"},
        {"east", "7b"},
        {"up", "+7"},
        {"down", "07.00"}}},
      {4, "Hall", {{"north", "0"}}},
      {7, "Well", {{"north", "0"}}}},
     {"warning 0 north | room 0: the north exit's loc \"abc\" is not a number: it leads to room 0",
      "warning 0 south | room 0: the south exit's loc \"4.5\" is rounded: it leads to room 4",
      "warning 0 west | room 0: the west exit's loc \" 7\" has blanks: it leads to room 7",
      "warning 0 east | room 0: the east exit's loc \"7b\" is not a plain room number: it leads to "
      "room 7"}},
    {"other_areas",
     {{0, "Gate", {{"east", "1"}}},
      {1,
       "Yard",
       {{"west", "0"},
        {"north", "5", "forest"},
        {"south", "150", "forest"},
        {"up", "abc", "forest"},
        {"down", "", "forest"}}}},
     {"note 1 north | room 1: the north exit leads to room 5 in the area \"forest\", not checked "
      "against this one",
      "error 1 south | room 1: the south exit leads to 150, outside the area's rooms 0 to 99",
      "warning 1 up | room 1: the up exit's loc \"abc\" is not a number: it leads to room 0 in the "
      "area \"forest\", not checked against this one"}},
    {"no_way_back_through_another_area",
     {{0, "Gate", {{"east", "1"}}}, {1, "Yard", {{"west", "0", "forest"}}}},
     {"note 0 - | room 0: no exit of another room leads here",
      "note 0 east | room 0: the east exit leads to room 1, and no exit of room 1 leads back to "
      "room 0",
      "note 1 west | room 1: the west exit leads to room 0 in the area \"forest\", not checked "
      "against this one"}},
    {"one_way_exits_and_rooms_nobody_reaches",
     {{2, "Hall", {{"north", "7"}, {"south", "7.2"}}},
      {3, "Cellar", {{"east", "3"}}},
      {7, "Tower"},
      {8, "Shed"},
      {9, "", {{"east", "8"}, {"up", "150"}}}},
     {"note 2 - | room 2: no exit of another room leads here",
      "note 2 north | room 2: the north exit leads to room 7, and no exit of room 7 leads back to "
      "room 2",
      "warning 2 south | room 2: the south exit's loc \"7.2\" is rounded: it leads to room 7, and "
      "no exit of room 7 leads back to room 2",
      "note 3 - | room 3: no exit of another room leads here",
      "note 8 - | room 8: no exit of another room leads here"}},
};

INSTANTIATE_TEST_SUITE_P(Areas, AreaCheck, testing::ValuesIn(Areas),
                         [](const testing::TestParamInfo<AreaCase> &info) {
                             return info.param.name;
                         });

// The window asks about the exit it shows, with titles it shows: the tables' titles do not count.
TEST(CheckExit, JudgesTheTextsAndTitlesItIsGiven)
{
    // The two differ only in their answer about titles, so that answer alone decides whether the
    // same exit gives a finding.
    const auto nothingTitled = [](int) { return false; };
    const auto everythingTitled = [](int) { return true; };
    // Only the loc is set; without an area name the exit stays in this area.
    const RoomExit toFive{"5", "", "", ""};

    const auto untitled = CheckExit(1, 3, toFive, nothingTitled);
    // Ends the test when there is no finding, since the lines below dereference it.
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->severity, Severity::Error);
    EXPECT_EQ(untitled->room, 1);
    EXPECT_EQ(untitled->direction, 3u);
    EXPECT_EQ(untitled->text, "room 1: the east exit leads to room 5, which has no title");
    // Room 5 has no way back to room 1, but that is the area's shape, not where the exit leads.
    EXPECT_FALSE(CheckExit(1, 3, toFive, everythingTitled));
    EXPECT_FALSE(CheckExit(1, 3, RoomExit{}, nothingTitled)); // an empty loc is no exit
}

} // namespace
