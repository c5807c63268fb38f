#pragma once

// One check of the whole area, over the rooms it is given: exits that lead nowhere, locs that Go
// reads otherwise than they look, and the shape of the area (one-way exits, rooms nobody reaches).
// The window, the map and the command line all say what it says.

#include "room.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Module {

// In order of weight: an error breaks the game's walk, a warning probably surprises the builder, a
// note is worth knowing.
enum class Severity { Error, Warning, Note };

struct Finding
{
    Severity severity = Severity::Note;
    int room = 0;                         // 0..99
    std::optional<std::size_t> direction; // index into Directions; none for the room itself
    std::string text; // "room 1: the east exit leads to room 5, which has no title"

    bool operator==(const Finding &) const = default;
};

// Every finding of the area: the rooms with a title in ascending order, in each the room's own
// finding first, then its exits in the order of Directions. At most one finding per exit: the
// weightiest, with a sentence that says all of it. The same tables always give the same list.
//
// An exit with an empty loc is no exit. Otherwise:
// - error: its loc leads outside the rooms 0 to 99 (or beyond 16 bits), or, when its area text is
//   empty, to a room without a title;
// - warning: its loc is not plain, so Go reads it otherwise than it looks ("abc" as room 0, "4.5"
//   as 4, " 7" with blanks). Plain is a whole number as written by hand: digits, with at most a
//   sign in front and a point followed by zeros ("7", "07", "+7", "7.0"), nothing else;
// - note: its area text is not empty (it leads into another area, which this check cannot see), or
//   no exit of the room it leads to leads back;
// and a room with a title gets a note when no exit of another room leads to it.
std::vector<Finding> CheckArea(const Area &area);

// What the check says of one exit of `room`, given its texts as they stand (the window passes what
// it shows, typed but not stored): its error, its warning or its other-area note. `titled` tells
// whether a room of the area has a title. It leaves out the one-way note, which belongs to the
// shape of the area rather than to where the exit leads.
std::optional<Finding> CheckExit(int room, std::size_t direction, const RoomExit &exit,
                                 const std::function<bool(int room)> &titled);

// The room of this area an exit leads to, its loc read as Go reads it: none for an empty loc, a
// loc outside 0 to 99, or an exit whose area text names another area. The target may lack a
// title.
std::optional<int> AreaTarget(const RoomExit &exit);

// Whether an exit of room `from` of `area` leads into room `to`, as AreaTarget reads it: what makes
// an exit one-way, for the check's note and the map's arrow alike.
bool LeadsInto(const Area &area, int from, int to);

} // namespace Module
