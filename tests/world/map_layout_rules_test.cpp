// The map layout's rules, checked on Harrowmere (the sample area of the documentation), on an area
// whose rooms disagree about where they stand, and on seeded random areas of 100 rooms: every room
// with a title gets a cell of its own, beside the room it was placed from; no box stands beside a
// box of another piece; the same rooms and hint give the same layout; and one changed loc moves
// only the rooms placed through it.

#include "map_test_areas.h"

#include "world/area_check.h"
#include "world/map_layout.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Module;
using test_area::Draws;
using test_area::Shape;

namespace {

Area Harrowmere()
{
    const LoadResult read = ReadWorldFile(HARROWMERE_LOC);
    EXPECT_TRUE(read.readable) << read.error;
    EXPECT_TRUE(read.file.exists) << "the sample area is missing: " << HARROWMERE_LOC;
    return read.rooms;
}

struct AreaCase
{
    std::string name;
    std::function<Area()> make;
};

void PrintTo(const AreaCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<AreaCase> Areas()
{
    std::vector<AreaCase> areas{{"harrowmere", Harrowmere},
                                {"rooms_that_disagree", test_area::RoomsThatDisagree}};
    for (Shape shape : {Shape::Grid, Shape::Tangle, Shape::Roads}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            areas.push_back({test_area::ShapeName(shape) + "_" + std::to_string(seed),
                             [shape, seed] { return test_area::RandomArea(shape, seed); }});
        }
    }
    return areas;
}

std::optional<MapCell> Beside(MapCell cell, std::size_t direction)
{
    const auto step = StepOf(direction);
    if (!step)
        return std::nullopt;
    return MapCell{cell.x + step->x, cell.y + step->y};
}

// Whether an exit of `from` in `direction`, or the opposite exit of `to`, leads between the two.
bool Joined(const Area &area, int from, std::size_t direction, int to)
{
    const auto leads = [&](int room, std::size_t way, int target) {
        return AreaTarget(area[static_cast<std::size_t>(room)].Exits[way]) == target;
    };
    return leads(from, direction, to) || leads(to, direction ^ 1U, from);
}

std::map<int, MapPlace> ByRoom(const MapLayout &layout)
{
    std::map<int, MapPlace> places;
    for (const MapPlace &place : layout.places)
        places[place.room] = place;
    return places;
}

int FirstOf(const std::map<int, MapPlace> &places, int room)
{
    while (places.at(room).from)
        room = *places.at(room).from;
    return room;
}

// The room and the rooms placed from it, and from those, on and on.
std::set<int> PlacedThrough(const std::map<int, MapPlace> &places, int room)
{
    std::set<int> through{room};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[number, place] : places) {
            if (place.from && through.contains(*place.from) && through.insert(number).second)
                grew = true;
        }
    }
    return through;
}

class MapLayoutRules : public testing::TestWithParam<AreaCase>
{};

TEST_P(MapLayoutRules, EveryRoomWithATitleGetsACellOfItsOwn)
{
    const Area area = GetParam().make();
    const MapLayout layout = LayOutArea(area);
    std::vector<int> titled;
    for (int room = 0; room < RoomCount; ++room) {
        if (!area[static_cast<std::size_t>(room)].Title.empty())
            titled.push_back(room);
    }
    std::vector<int> placed;
    std::set<std::pair<int, int>> cells;
    for (const MapPlace &place : layout.places) {
        placed.push_back(place.room);
        EXPECT_TRUE(cells.insert({place.cell.x, place.cell.y}).second)
            << "room " << place.room << " shares its cell";
    }
    EXPECT_EQ(placed, titled);
}

TEST_P(MapLayoutRules, EachRoomStandsBesideTheRoomItWasPlacedFrom)
{
    const Area area = GetParam().make();
    const auto places = ByRoom(LayOutArea(area));
    for (const auto &[room, place] : places) {
        if (!place.from)
            continue;
        const MapPlace &from = places.at(*place.from);
        bool beside = false;
        for (std::size_t direction = 0; direction < 4; ++direction) {
            if (Beside(from.cell, direction) == place.cell)
                beside = Joined(area, from.room, direction, room);
        }
        EXPECT_TRUE(beside) << "room " << room << " and room " << from.room;
    }
}

// Boxes side by side without an exit between them belong to one piece, walked together: no box of
// a piece packed later stands beside it, where it would read as one of them.
TEST_P(MapLayoutRules, NoBoxStandsBesideABoxOfAnotherPiece)
{
    const auto places = ByRoom(LayOutArea(GetParam().make()));
    std::map<std::pair<int, int>, int> rooms;
    for (const auto &[room, place] : places)
        rooms[{place.cell.x, place.cell.y}] = room;
    for (const auto &[room, place] : places) {
        for (std::size_t direction = 0; direction < 4; ++direction) {
            const MapCell next = *Beside(place.cell, direction);
            const auto other = rooms.find({next.x, next.y});
            if (other != rooms.end()) {
                EXPECT_EQ(FirstOf(places, room), FirstOf(places, other->second))
                    << "room " << room << " beside room " << other->second;
            }
        }
    }
}

TEST_P(MapLayoutRules, TheSameRoomsAndHintGiveTheSameLayout)
{
    const Area area = GetParam().make();
    const MapLayout layout = LayOutArea(area);
    EXPECT_EQ(LayOutArea(area), layout);
    EXPECT_EQ(LayOutArea(area, &layout), layout);
}

// Each of 24 changes, one loc each (emptied, to another room, to one without a title, into
// another area), laid out with the layout before as the hint.
TEST_P(MapLayoutRules, AChangedLocMovesOnlyTheRoomsPlacedThroughIt)
{
    const Area area = GetParam().make();
    const MapLayout before = LayOutArea(area);
    const auto placesBefore = ByRoom(before);
    std::uint32_t seed = 0;
    for (const char c : GetParam().name)
        seed = seed * 31 + static_cast<unsigned char>(c);
    Draws draws(seed);
    for (int change = 0; change < 24; ++change) {
        const MapPlace &changed = before.places[static_cast<std::size_t>(
            draws.below(static_cast<int>(before.places.size())))];
        const int room = changed.room;
        const auto direction = static_cast<std::size_t>(draws.below(DirectionCount));
        Area after = area;
        RoomExit &exit = after[static_cast<std::size_t>(room)].Exits[direction];
        const auto oldTarget = AreaTarget(exit);
        const int kind = draws.below(4);
        exit.Loc = kind == 0 ? "" : std::to_string(draws.below(RoomCount));
        exit.Area = kind == 3 ? "forest" : "";

        std::set<int> mayMove;
        if (oldTarget && placesBefore.contains(*oldTarget)) {
            const MapPlace &target = placesBefore.at(*oldTarget);
            if (target.from == room && Beside(changed.cell, direction) == target.cell)
                mayMove.merge(PlacedThrough(placesBefore, target.room));
            if (changed.from == target.room && Beside(target.cell, direction ^ 1U) == changed.cell)
                mayMove.merge(PlacedThrough(placesBefore, room));
        }
        for (const MapPlace &place : LayOutArea(after, &before).places) {
            if (place.cell != placesBefore.at(place.room).cell) {
                EXPECT_TRUE(mayMove.contains(place.room))
                    << "room " << place.room << " moved when room " << room << "'s "
                    << Directions[direction].Word << " exit changed";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, MapLayoutRules, testing::ValuesIn(Areas()),
                         [](const testing::TestParamInfo<AreaCase> &info) {
                             return info.param.name;
                         });

} // namespace
