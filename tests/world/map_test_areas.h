#pragma once

// Areas for the map's rules tested on many shapes: areas of 100 rooms made from a seed (the same
// seed always gives the same area, on every platform), and one whose rooms disagree about where
// they stand.

#include "world/room.h"

#include <cstdint>
#include <random>
#include <string>

namespace test_area {

enum class Shape {
    Grid,   // a 10 by 10 grid, some links missing one way or both, a few stray exits
    Tangle, // every exit, at random, to any room, this area's or another's, or none
    Roads,  // chains running east and south, crossing, with stairs between them
};

// The area of a seed: most rooms with a title, some without.
Module::Area RandomArea(Shape shape, std::uint32_t seed);

// Draws from one seed: numbers below a bound, and chances, the same on every platform.
class Draws
{
public:
    explicit Draws(std::uint32_t seed)
        : engine_(seed)
    {}
    int below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(bound)); }
    bool oneIn(int times) { return below(times) == 0; }

private:
    std::mt19937 engine_;
};

// The name of a shape, for a test's row.
std::string ShapeName(Shape shape);

// Nine rooms: room 4 belongs north of room 1 and south of room 3, but 3 stands north of 1; room 6
// is east of 4, and the cellar 8 below 6.
Module::Area RoomsThatDisagree();

} // namespace test_area
