#pragma once

// Small areas written as tables in the tests: a few rooms, each with a title and some exits.

#include <string>
#include <vector>

struct ExitSpec
{
    const char *direction; // a word of the Direction table: "north", ...
    std::string loc;
    std::string area = {};
};

struct RoomSpec
{
    int n;
    std::string title;
    std::vector<ExitSpec> exits = {};
};

// Resets every room, then fills in the rooms given. A direction that is no word of the table
// fails the test.
void BuildArea(const std::vector<RoomSpec> &rooms);
