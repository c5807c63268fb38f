// The map's layout as a few small areas and the grid cells their rooms get, laid out afresh and
// after a change with the layout before as the hint.

#include "small_area.h"

#include "world/map_layout.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Module;

namespace {

std::string Written(const MapPlace &place)
{
    return "room " + std::to_string(place.room) + " at (" + std::to_string(place.cell.x) + ", " +
           std::to_string(place.cell.y) + ")" +
           (place.from ? " from room " + std::to_string(*place.from) : " first");
}

std::vector<std::string> Written(const std::vector<MapPlace> &places)
{
    std::vector<std::string> lines;
    for (const MapPlace &place : places)
        lines.push_back(Written(place));
    return lines;
}

constexpr std::optional<int> First = std::nullopt;

struct LayoutCase
{
    std::string name;
    std::vector<AreaRoom> rooms;
    std::vector<MapPlace> places; // {room, {x, y}, from}
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class MapLayoutTest : public testing::TestWithParam<LayoutCase>
{};

TEST_P(MapLayoutTest, PlacesEachRoomWithATitle)
{
    const Area area = BuildArea(GetParam().rooms);
    const MapLayout layout = LayOutArea(area);
    EXPECT_EQ(Written(layout.places), Written(GetParam().places));
    EXPECT_EQ(LayOutArea(area), layout);
    EXPECT_EQ(LayOutArea(area, &layout), layout) << "a layout is its own fixed point";
}

std::vector<AreaRoom> Road(int rooms)
{
    std::vector<AreaRoom> road;
    for (int n = 0; n < rooms; ++n) {
        AreaRoom room{n, "Road " + std::to_string(n)};
        if (n > 0)
            room.exits.push_back({"west", std::to_string(n - 1)});
        if (n + 1 < rooms)
            room.exits.push_back({"east", std::to_string(n + 1)});
        road.push_back(room);
    }
    return road;
}

std::vector<MapPlace> RoadPlaces(int first, int last, MapCell start)
{
    std::vector<MapPlace> places;
    for (int n = first; n <= last; ++n)
        places.push_back({n, {start.x + n - first, start.y}, n == first ? First : n - 1});
    return places;
}

std::vector<MapPlace> Joined(std::vector<MapPlace> a, const std::vector<MapPlace> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const LayoutCase Layouts[] = {
    {"empty_area", {}, {}},
    {"square_of_four",
     {{0, "North-west", {{"east", "1"}, {"south", "2"}}},
      {1, "North-east", {{"west", "0"}, {"south", "3"}}},
      {2, "South-west", {{"north", "0"}, {"east", "3"}}},
      {3, "South-east", {{"north", "1"}, {"west", "2"}}}},
     // South comes before east: 2 is walked before 1, and places 3.
     {{0, {0, 0}, First}, {1, {1, 0}, 0}, {2, {0, 1}, 0}, {3, {1, 1}, 2}}},
    // North is up: a walk north from the first room moves the map's top row above it.
    {"north_is_up",
     {{0, "Gate", {{"north", "1"}, {"west", "2"}}}, {1, "Tower"}, {2, "Shed"}},
     {{0, {1, 1}, First}, {1, {1, 0}, 0}, {2, {0, 1}, 0}}},
    // Room 2 is walked before room 1, so room 4 takes the cell south of 1 that room 3 wants: 3
    // starts a piece of its own, nearest to room 1 (above it), with an empty row between, so that
    // no box of it stands beside a box of another piece.
    {"taken_cell",
     {{0, "Gate", {{"east", "1"}, {"south", "2"}}},
      {1, "Yard", {{"south", "3"}}},
      {2, "Hall", {{"east", "4"}}},
      {3, "Well"},
      {4, "Cellar"}},
     {{0, {0, 2}, First}, {1, {1, 2}, 0}, {2, {0, 3}, 0}, {3, {1, 0}, First}, {4, {1, 3}, 2}}},
    // An exit into a room places the room it comes from as well: 12 leads west into 1, so it
    // stands east of 1, and 11 and 10 follow through their exits into it.
    {"reached_by_exits_into_it",
     {{0, "Gate", {{"east", "1"}}},
      {1, "Yard"},
      {10, "Hut", {{"east", "11"}}},
      {11, "Barn", {{"north", "12"}}},
      {12, "Loft", {{"west", "1"}}}},
     {{0, {0, 0}, First}, {1, {1, 0}, 0}, {10, {1, 1}, 11}, {11, {2, 1}, 12}, {12, {2, 0}, 1}}},
    // Up and down are marks on the box, not moves: the rooms they lead to stand apart, near the
    // stairs where the map stays compact; the cellar's cell is the one corner to corner with the
    // attic, which keeps the map squarest.
    {"up_and_down",
     {{0, "Stairs", {{"up", "1"}, {"down", "2"}, {"east", "3"}}},
      {1, "Attic", {{"down", "0"}}},
      {2, "Cellar", {{"up", "0"}}},
      {3, "Hall"}},
     {{0, {0, 0}, First}, {1, {0, 2}, First}, {2, {1, 3}, First}, {3, {1, 0}, 0}}},
    // Exits into another area, outside the rooms, to a room without a title or into the room
    // itself are no moves: the two rooms stand corner to corner, no side beside the other.
    {"broken_exits",
     {{0, "Gate", {{"north", "150"}, {"south", "5"}, {"west", "1", "forest"}, {"east", "abc"}}},
      {1, "Yard"}},
     {{0, {0, 0}, First}, {1, {1, 1}, First}}},
    // A screen's width holds 8 rooms; the ninth of a road of 12 starts a piece of its own below,
    // so the road turns instead of outgrowing the rest: its end stands under the road's end.
    {"long_road_turns", Road(12), Joined(RoadPlaces(0, 7, {0, 0}), RoadPlaces(8, 11, {4, 2}))},
    // Rooms that disagree about where they stand: 4 belongs north of 1 and south of 3, but 3 is
    // north of 1; it stands apart, with 6, and every exit there is left to the map's stubs.
    {"rooms_that_disagree",
     NineRooms(),
     {{0, {1, 3}, First},
      {1, {2, 3}, 0},
      {2, {1, 2}, 0},
      {3, {2, 2}, 2},
      {4, {1, 0}, First},
      {5, {1, 4}, 0},
      {6, {2, 0}, 4},
      {7, {0, 4}, 5},
      {8, {0, 1}, First}}},
};

INSTANTIATE_TEST_SUITE_P(Areas, MapLayoutTest, testing::ValuesIn(Layouts),
                         [](const testing::TestParamInfo<LayoutCase> &info) {
                             return info.param.name;
                         });

// A change laid out with the layout before it as the hint.
struct ChangeCase
{
    std::string name;
    std::vector<AreaRoom> before;
    std::vector<AreaRoom> after;
    std::vector<MapPlace> places; // after the change
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class MapChangeTest : public testing::TestWithParam<ChangeCase>
{};

TEST_P(MapChangeTest, KeepsEveryPlaceThatStillHolds)
{
    const MapLayout before = LayOutArea(BuildArea(GetParam().before));
    const Area changed = BuildArea(GetParam().after);
    const MapLayout after = LayOutArea(changed, &before);
    EXPECT_EQ(Written(after.places), Written(GetParam().places));
    EXPECT_EQ(LayOutArea(changed, &before), after);
}

const std::vector<AreaRoom> Pair = {{0, "Gate", {{"east", "1"}}}, {1, "Yard", {{"west", "0"}}}};

const ChangeCase Changes[] = {
    {"nothing_changed", Pair, Pair, {{0, {0, 0}, First}, {1, {1, 0}, 0}}},
    // Laid out afresh, the new room 2 would take 1's cell (0's own exit comes first); with the
    // hint, 1 keeps it, as 1's exit west still puts it there, and 2 stands apart.
    {"a_room_keeps_its_cell",
     Pair,
     {{0, "Gate", {{"east", "2"}}}, {1, "Yard", {{"west", "0"}}}, {2, "Barn", {{"west", "0"}}}},
     {{0, {0, 0}, First}, {1, {1, 0}, 0}, {2, {0, 2}, First}}},
    // The exits between 1 and 2 are gone: 2 and 3, placed through them, move; 0 and 1 stay.
    {"a_cut_road",
     Road(4),
     {{0, "Road 0", {{"east", "1"}}},
      {1, "Road 1", {{"west", "0"}}},
      {2, "Road 2", {{"east", "3"}}},
      {3, "Road 3", {{"west", "2"}}}},
     {{0, {0, 0}, First}, {1, {1, 0}, 0}, {2, {0, 2}, First}, {3, {1, 2}, 2}}},
    // A room given a title goes beside the room whose exit leads there.
    {"a_new_room",
     {{0, "Gate", {{"east", "1"}, {"north", "2"}}}, {1, "Yard"}},
     {{0, "Gate", {{"east", "1"}, {"north", "2"}}}, {1, "Yard"}, {2, "Tower"}},
     {{0, {0, 0}, First}, {1, {1, 0}, 0}, {2, {0, -1}, 0}}},
    // A room whose title is gone leaves its cell; the room placed through it moves, and the first
    // room keeps its cell, though a fresh layout would put it at the top left.
    {"a_room_emptied",
     {{0, "Gate", {{"north", "1"}}}, {1, "Hall", {{"north", "2"}}}, {2, "Tower"}},
     {{0, "Gate", {{"north", "1"}}}, {1, ""}, {2, "Tower"}},
     {{0, {0, 2}, First}, {2, {1, 3}, First}}},
};

INSTANTIATE_TEST_SUITE_P(Changes, MapChangeTest, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<ChangeCase> &info) {
                             return info.param.name;
                         });

// A hint that no layout gives (two rooms in one cell, a room placed from itself, a room placed
// from a room that is not beside it, rooms out of range) keeps only what holds, and every room
// gets one cell of its own.
TEST(MapLayoutHint, AHintThatIsNoLayoutKeepsOnlyWhatHolds)
{
    const Area area =
        BuildArea({{0, "Gate", {{"east", "1"}}}, {1, "Yard", {{"east", "2"}}}, {2, "Barn"}});
    const MapLayout hint{{{0, {5, 5}, First},
                          {1, {5, 5}, 0},
                          {2, {9, 9}, 2},
                          {150, {0, 0}, First},
                          {-1, {1, 1}, 150}}};
    const MapLayout layout = LayOutArea(area, &hint);
    ASSERT_EQ(layout.places.size(), 3U);
    EXPECT_EQ(Written(layout.places[0]), "room 0 at (5, 5) first");
    for (std::size_t a = 0; a < layout.places.size(); ++a) {
        for (std::size_t b = a + 1; b < layout.places.size(); ++b)
            EXPECT_NE(layout.places[a].cell, layout.places[b].cell);
    }
}

TEST(MapLayoutFrame, AScreenAtLeastAndMoreForMoreRooms)
{
    EXPECT_EQ(FrameFor(0).columns, 8);
    EXPECT_EQ(FrameFor(0).rows, 11);
    EXPECT_EQ(FrameFor(100).columns, 11);
    EXPECT_EQ(FrameFor(100).rows, 16);
}

} // namespace
