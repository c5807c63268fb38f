// The map's layout as a few small areas and the grid cells their rooms get.

#include "small_area.h"

#include "world/map_layout.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

struct LayoutCase
{
    std::string name;
    std::vector<AreaRoom> rooms;
    std::vector<MapPlace> places; // {room, {x, y}, group}
    std::vector<MapGroup> groups; // {first room, top left, bottom right}
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string Written(const MapPlace &place)
{
    return "room " + std::to_string(place.room) + " at (" + std::to_string(place.cell.x) + ", " +
           std::to_string(place.cell.y) + ") in group " + std::to_string(place.group);
}

std::string Written(const MapGroup &group)
{
    return "group of room " + std::to_string(group.firstRoom) + " from (" +
           std::to_string(group.topLeft.x) + ", " + std::to_string(group.topLeft.y) + ") to (" +
           std::to_string(group.bottomRight.x) + ", " + std::to_string(group.bottomRight.y) + ")";
}

template <typename Item>
std::vector<std::string> Written(const std::vector<Item> &items)
{
    std::vector<std::string> lines;
    for (const Item &item : items)
        lines.push_back(Written(item));
    return lines;
}

class MapLayoutTest : public testing::TestWithParam<LayoutCase>
{};

TEST_P(MapLayoutTest, PlacesEachRoomWithATitle)
{
    const Area area = BuildArea(GetParam().rooms);
    const MapLayout layout = LayOutArea(area);
    EXPECT_EQ(Written(layout.places), Written(GetParam().places));
    EXPECT_EQ(Written(layout.groups), Written(GetParam().groups));
    EXPECT_EQ(LayOutArea(area), layout);
}

const LayoutCase Layouts[] = {
    {"empty_area", {}, {}, {}},
    {"square_of_four",
     {{0, "North-west", {{"east", "1"}, {"south", "2"}}},
      {1, "North-east", {{"west", "0"}, {"south", "3"}}},
      {2, "South-west", {{"north", "0"}, {"east", "3"}}},
      {3, "South-east", {{"north", "1"}, {"west", "2"}}}},
     {{0, {0, 0}, 0}, {1, {1, 0}, 0}, {2, {0, 1}, 0}, {3, {1, 1}, 0}},
     {{0, {0, 0}, {1, 1}}}},
    // North is up: a walk north from the first room moves the group's top row above it.
    {"north_is_up",
     {{0, "Gate", {{"north", "1"}, {"west", "2"}}}, {1, "Tower"}, {2, "Shed"}},
     {{0, {1, 1}, 0}, {1, {1, 0}, 0}, {2, {0, 1}, 0}},
     {{0, {0, 0}, {1, 1}}}},
    // Room 2 is walked before room 1, so room 4 takes the cell east of 2 that room 3, south of 1,
    // wants too: 3 goes to the nearest free cell, past 1 above and 2 to the left, to the right.
    {"taken_cell",
     {{0, "Gate", {{"east", "1"}, {"south", "2"}}},
      {1, "Yard", {{"south", "3"}}},
      {2, "Hall", {{"east", "4"}}},
      {3, "Well"},
      {4, "Cellar"}},
     {{0, {0, 0}, 0}, {1, {1, 0}, 0}, {2, {0, 1}, 0}, {3, {2, 1}, 0}, {4, {1, 1}, 0}},
     {{0, {0, 0}, {2, 1}}}},
    // Rooms 10 to 12 cannot be reached from room 0: a group of their own beside the first, its
    // top row level with the first's. Room 12's exit back into the first group moves nothing.
    {"group_not_reached",
     {{0, "Gate", {{"east", "1"}}},
      {1, "Yard"},
      {10, "Hut", {{"east", "11"}}},
      {11, "Barn", {{"north", "12"}}},
      {12, "Loft", {{"west", "1"}}}},
     {{0, {0, 0}, 0}, {1, {1, 0}, 0}, {10, {3, 1}, 1}, {11, {4, 1}, 1}, {12, {4, 0}, 1}},
     {{0, {0, 0}, {1, 0}}, {10, {3, 0}, {4, 1}}}},
    // Up and down are marks on the box, not moves: the rooms they lead to stand apart.
    {"up_and_down",
     {{0, "Stairs", {{"up", "1"}, {"down", "2"}, {"east", "3"}}},
      {1, "Attic", {{"down", "0"}}},
      {2, "Cellar", {{"up", "0"}}},
      {3, "Hall"}},
     {{0, {0, 0}, 0}, {1, {3, 0}, 1}, {2, {5, 0}, 2}, {3, {1, 0}, 0}},
     {{0, {0, 0}, {1, 0}}, {1, {3, 0}, {3, 0}}, {2, {5, 0}, {5, 0}}}},
    // Exits into another area, outside the rooms or to a room without a title are no moves.
    {"broken_exits",
     {{0, "Gate", {{"north", "150"}, {"south", "5"}, {"west", "1", "forest"}, {"east", "abc"}}},
      {1, "Yard"}},
     {{0, {0, 0}, 0}, {1, {2, 0}, 1}},
     {{0, {0, 0}, {0, 0}}, {1, {2, 0}, {2, 0}}}},
};

INSTANTIATE_TEST_SUITE_P(Areas, MapLayoutTest, testing::ValuesIn(Layouts),
                         [](const testing::TestParamInfo<LayoutCase> &info) {
                             return info.param.name;
                         });

} // namespace
