#pragma once

// Where each room with a title sits on the area's map: a grid laid out by walking the compass
// exits, a pure function of the rooms.

#include "room.h"

#include <cstddef>
#include <vector>

namespace Module {

// A grid cell: x grows to the east, y to the south (north is up).
struct MapCell
{
    int x = 0;
    int y = 0;

    bool operator==(const MapCell &) const = default;
};

struct MapPlace
{
    int room = 0;
    MapCell cell;
    std::size_t group = 0; // index into MapLayout::groups

    bool operator==(const MapPlace &) const = default;
};

// The rooms reached from one room through compass exits, with the cells they span (inclusive).
struct MapGroup
{
    int firstRoom = 0;
    MapCell topLeft;
    MapCell bottomRight;

    bool operator==(const MapGroup &) const = default;
};

struct MapLayout
{
    std::vector<MapPlace> places; // every room with a title, in room order
    std::vector<MapGroup> groups; // left to right, in the order of their first rooms

    bool operator==(const MapLayout &) const = default;
};

// Lays out the area. From the lowest room with a title not placed yet, the rooms are walked
// breadth-first, each room's exits in the order of Directions: an exit north, south, west or east
// (an up or down exit is no move) into a room of this area that has a title and no place yet puts
// that room one cell that way, or, when the cell is taken, in the free cell nearest to it (fewest
// steps along rows and columns; among equally near cells the topmost, then the leftmost). Each
// walk is a group; its top row is row 0, and it stands right of the group before it with one empty
// column between them. The same tables always give the same layout.
MapLayout LayOutArea(const Area &area);

} // namespace Module
