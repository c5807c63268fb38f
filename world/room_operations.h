#pragma once

// Whole rooms moved, copied and deleted, with the exits of the area that lead to them. Each works
// out an edit of the area it is given; the area document makes it as one step.
//
// An exit leads to a room of this area when its area text is empty and its loc, read as Go reads
// it, names the room (area_check.h, AreaTarget). Only such exits follow a room; an exit into
// another area names a room there, and is never touched.

#include "edit.h"
#include "room.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

// Why room `room` cannot be moved or copied (`verb`: "move", "copy") anywhere, if it cannot: a room
// without a title is empty. Asked before the number of the room to go to.
std::optional<std::string> NothingToTake(const Area &area, int room, std::string_view verb);

// "Move room to...": room `room` becomes room `target`, and every exit of the area that led to
// either of the two numbers names the other one now. To a room without a title the move is made
// at once, leaving the old number empty; to a room with one, the question asks to swap the two.
// The editor goes with the room. Refused for a room without a title, for a target outside 0 to 99
// and for the room itself.
EditPlan MoveRoom(const Area &area, int room, int target);

// "Copy room to...": room `target` becomes a copy of room `room`, every text and exit as they are;
// asked first where `target` has a title. The editor goes to the copy. Refused as a move is.
EditPlan CopyRoom(const Area &area, int room, int target);

// An exit of one room, by its direction.
struct ExitOfRoom
{
    int room = 0;
    std::size_t direction = 0;

    bool operator==(const ExitOfRoom &) const = default;
};

// The exits of the other rooms with a title that lead to `room`, in room order and then in the
// order of Directions: what a delete leaves leading nowhere.
std::vector<ExitOfRoom> ExitsInto(const Area &area, int room);

// "2 exits lead to room 5 (room 0 north, room 7 down). Clear them too?"
std::string ClearExitsQuestion(int room, const std::vector<ExitOfRoom> &exits);

// "Delete room": room `room` reset, and with `clearExitsInto` the four texts of every exit of
// ExitsInto cleared as well. Nothing to do where that changes nothing.
EditPlan DeleteRoom(const Area &area, int room, bool clearExitsInto);

} // namespace Module
