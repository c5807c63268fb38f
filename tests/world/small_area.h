#pragma once

// Small areas written as tables in the tests: a few rooms, each with a title and some exits.

#include "world/room.h"

#include <string>
#include <vector>

struct AreaExit
{
    const char *direction; // a word of the Direction table: "north", ...
    std::string loc;
    std::string area = {};
};

struct AreaRoom
{
    int n;
    std::string title;
    std::vector<AreaExit> exits = {};
};

// An area of the rooms given, every other room reset. A direction that is no word of the table
// fails the test (std::invalid_argument).
Module::Area BuildArea(const std::vector<AreaRoom> &rooms);

// Nine rooms around room 0 that disagree about where they stand: 4 belongs north of 1 and south
// of 3, but 3 is north of 1 already.
const std::vector<AreaRoom> &NineRooms();
