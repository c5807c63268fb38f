#pragma once

// Small areas written as tables in the tests: a few rooms, each with a title and some exits.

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

// Resets every room, then fills in the rooms given. A direction that is no word of the table
// fails the test.
void BuildArea(const std::vector<AreaRoom> &rooms);
