#pragma once

// The area as a list of its rooms, one row a room with a title, for finding a room at a glance and
// by a filter.

#include "area_check.h"
#include "room.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

struct RoomListRow
{
    int room = 0;
    std::string title;
    // Its exits in a few words, in the order of Directions: "N 2, E 1, U 3 (forest)".
    std::string exits;
    // The weightiest of the check's findings about the room or its exits, if any.
    std::optional<Severity> mark;

    bool operator==(const RoomListRow &) const = default;
};

// The rooms with a title, in room order, marked by `findings` (the check of the same area).
std::vector<RoomListRow> RoomListRows(const Area &area, const std::vector<Finding> &findings);

// Whether `row` shows under `filter`: every row for an empty filter (blanks at its ends aside);
// else the room whose number it is, and every room whose title holds it, letter case aside.
bool ShowsUnder(const RoomListRow &row, std::string_view filter);

} // namespace Module
