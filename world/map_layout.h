#pragma once

// Where each room with a title sits on the area's map: a grid laid out by walking the compass
// exits, a pure function of the rooms and of the layout they had before.

#include "room.h"

#include <cstddef>
#include <optional>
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
    // The room beside it whose exit, or whose exit back, put it here; none for the first room of a
    // piece of the map.
    std::optional<int> from;

    bool operator==(const MapPlace &) const = default;
};

struct MapLayout
{
    std::vector<MapPlace> places; // every room with a title, in room order

    bool operator==(const MapLayout &) const = default;
};

// The frame the map aims at, in cells: about a screen's shape at the map's natural size, at
// least 8 columns by 11 rows (a screen's worth), larger for more rooms so that it still fits a
// screen at a zoom where the numbers read.
struct MapFrame
{
    int columns = 0;
    int rows = 0;
};
MapFrame FrameFor(int rooms);

// Lays out the area in pieces. A piece starts at the lowest room with a title not placed yet and
// is walked breadth-first: from each room, its north, south, west and east exits into rooms of
// this area with a title, then the exits of other rooms that lead into it, each in the order of
// Directions. A room reached goes one cell that way, when that cell is free and the piece stays
// within the frame of FrameFor(rooms with a title); otherwise it waits and, unless another room
// of the piece places it, starts a piece of its own once this one is done. So a long chain turns,
// and no room is put anywhere but beside the room that leads to it; an exit between rooms that
// are not side by side is left for the map to draw as a stub.
//
// Each piece then goes where the whole map stays closest to the frame's shape (then into a hole
// of the map before it grows, then topmost, then leftmost), with no box of it beside a box of
// another piece. Without a hint the map's top left cell is (0, 0).
//
// With `hint`, the layout before a change: every room that still has a title keeps its cell while
// what put it there holds: it started a piece, or the room it was placed from keeps its cell and
// an exit between the two still joins them that way. The others are placed as above: first beside
// the rooms kept, then in pieces of their own in the free cells; cells are not shifted. The same
// rooms and the same hint always give the same layout, and a layout given as its own hint is kept
// as it is.
MapLayout LayOutArea(const Area &area, const MapLayout *hint = nullptr);

// The step a compass direction takes on the grid (north, south, west, east); none for up and
// down.
std::optional<MapCell> StepOf(std::size_t direction);

} // namespace Module
