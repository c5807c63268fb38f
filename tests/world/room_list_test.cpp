// The room list as a table: its rows (a room with a title each, its exits in a few words, the
// check's mark) and which rows a filter shows.

#include "small_area.h"

#include "world/area_check.h"
#include "world/room_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

const Area Listed = BuildArea({
    {0, "Gate", {{"north", "1"}, {"up", "3", "forest"}, {"down", "", "forest"}}},
    {1, "Yard", {{"south", "0"}, {"east", "7"}}},
    {2, "Tower 1"},
    {12, "Keep", {{"west", "abc"}}},
});

TEST(RoomListRows, AreTheRoomsWithATitleMarkedByTheCheck)
{
    const std::vector<RoomListRow> rows = RoomListRows(Listed, CheckArea(Listed));
    const std::vector<RoomListRow> expected{
        {0, "Gate", "N 1, U 3 (forest), D (forest)", Severity::Note}, // another area
        {1, "Yard", "S 0, E 7", Severity::Error},                     // room 7 has no title
        {2, "Tower 1", "", Severity::Note},                           // nobody leads there
        {12, "Keep", "W abc", Severity::Warning},
    };
    EXPECT_EQ(rows, expected);
}

struct FilterCase
{
    std::string name;
    std::string filter;
    std::vector<int> rooms;
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class RoomListFilter : public testing::TestWithParam<FilterCase>
{};

TEST_P(RoomListFilter, ShowsTheRoomsItNames)
{
    std::vector<int> shown;
    for (const RoomListRow &row : RoomListRows(Listed, {})) {
        if (ShowsUnder(row, GetParam().filter))
            shown.push_back(row.room);
    }
    EXPECT_EQ(shown, GetParam().rooms);
}

const FilterCase Filters[] = {
    {"none", "", {0, 1, 2, 12}},
    {"blanks", "  ", {0, 1, 2, 12}},
    {"text_of_a_title_any_case", "ATE", {0}},
    {"text_inside_titles", "e", {0, 2, 12}},
    {"a_number_and_the_titles_that_hold_it", "1", {1, 2}},
    {"a_number_with_blanks", " 12 ", {12}},
    {"no_room", "moat", {}},
};

INSTANTIATE_TEST_SUITE_P(Rooms, RoomListFilter, testing::ValuesIn(Filters),
                         [](const auto &info) { return info.param.name; });

} // namespace
