/*
 * Makes areas for tests, with exits written as room numbers in text. RandomArea seeds one Draws,
 * gives out the titles with it and hands the same Draws to the maker of the chosen shape. A draw
 * moves that one engine on, so adding or dropping one changes what follows for the same seed.
 */
#include "map_test_areas.h"

#include "small_area.h"

#include <array>

namespace test_area {

namespace {

// Indexes into a room's Exits: they must keep the order of the Direction table.
constexpr std::size_t North = 0;
constexpr std::size_t South = 1;
constexpr std::size_t West = 2;
constexpr std::size_t East = 3;
constexpr std::size_t Up = 4;
constexpr std::size_t Down = 5;

void Link(Module::Area &area, int from, std::size_t direction, int to)
{
    area[static_cast<std::size_t>(from)].Exits[direction].Loc = std::to_string(to);
}

void Grid(Module::Area &area, Draws &draws)
{
    for (int n = 0; n < Module::RoomCount; ++n) {
        const int row = n / 10;
        const int column = n % 10;
        // The last column gets no link east, or room 19 would lead to room 20 at the start of the
        // next row.
        if (column < 9 && !draws.oneIn(4)) {
            Link(area, n, East, n + 1);
            if (!draws.oneIn(5))
                Link(area, n + 1, West, n);
        }
        if (row < 9 && !draws.oneIn(4)) {
            Link(area, n, South, n + 10);
            if (!draws.oneIn(5))
                Link(area, n + 10, North, n);
        }
        // The grid links of room n are written by now, so a stray exit may replace one and no
        // later pass overwrites it.
        if (draws.oneIn(8))
            Link(area, n, static_cast<std::size_t>(draws.below(6)), draws.below(100));
    }
}

void Tangle(Module::Area &area, Draws &draws)
{
    for (Module::Room &room : area) {
        for (Module::RoomExit &exit : room.Exits) {
            if (!draws.oneIn(3))
                continue;
            // Numbers run from 0 to 109, so some exits lead past room 99.
            exit.Loc = std::to_string(draws.below(110));
            if (draws.oneIn(10))
                exit.Area = "forest";
        }
    }
}

void Roads(Module::Area &area, Draws &draws)
{
    for (int from = 0; from + 1 < Module::RoomCount; ++from) {
        if (draws.oneIn(7))
            continue; // a road ends here
        const bool eastward = draws.oneIn(2);
        Link(area, from, eastward ? East : South, from + 1);
        Link(area, from + 1, eastward ? West : North, from);
        if (draws.oneIn(12)) {
            const int other = draws.below(100);
            // Stairs that land in a room again replace its Down, which leaves the earlier Up one
            // way.
            Link(area, from, Up, other);
            Link(area, other, Down, from);
        }
    }
}

} // namespace

Module::Area RandomArea(Shape shape, std::uint32_t seed)
{
    Draws draws(seed);
    Module::Area area{};
    for (int n = 0; n < Module::RoomCount; ++n) {
        // Titles are drawn before the shape's links, so a seed leaves the same rooms untitled in
        // all three shapes.
        if (!draws.oneIn(12))
            area[static_cast<std::size_t>(n)].Title = "Room " + std::to_string(n);
    }
    switch (shape) {
    case Shape::Grid:
        Grid(area, draws);
        break;
    case Shape::Tangle:
        Tangle(area, draws);
        break;
    case Shape::Roads:
        Roads(area, draws);
        break;
    }
    return area;
}

Module::Area RoomsThatDisagree()
{
    return BuildArea(NineRooms());
}

std::string ShapeName(Shape shape)
{
    switch (shape) {
    case Shape::Grid:
        return "grid";
    case Shape::Tangle:
        return "tangle";
    case Shape::Roads:
        break;
    }
    return "roads";
}

} // namespace test_area
