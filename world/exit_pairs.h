#pragma once

// Exits made, and taken away, in pairs: an exit of one room and the opposite exit of the room it
// leads to, so that the two lead to each other. Each works out an edit of the area it is given;
// the area document makes it as one step.

#include "edit.h"
#include "room.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Module {

// The direction an exit back takes: north and south, west and east, up and down.
std::size_t OppositeDirection(std::size_t direction);

// "Link both ways": the exit of `room` in `direction` leads to a room of this area (its loc names
// a room 0 to 99 with a title, its area text is empty), which gets the opposite exit leading back
// to `room`. Made at once where that exit is empty; asked first where it leads elsewhere; nothing
// to do where it already leads back; refused, with the reason, for an exit that leads nowhere,
// outside the area's rooms, into another area or to a room without a title.
EditPlan LinkBothWays(const Area &area, int room, std::size_t direction);

// An exit drawn from `room` in `direction` to `target` (another room with a title): the exit comes
// to lead to `target` and the opposite exit of `target` back, under the name "Link both ways".
// Asked first where either already leads elsewhere.
EditPlan DrawExit(const Area &area, int room, std::size_t direction, int target);

// The room a new room through an exit of `room` would be: the first without a title, `room`
// itself left out. None when every other room has a title.
std::optional<int> FirstFreeRoom(const Area &area, int room);

// "New room through this exit": refused while the exit of `room` in `direction` leads somewhere
// already, or no room is free; the reason, or none when it can go ahead.
std::optional<std::string> NewRoomRefusal(const Area &area, int room, std::size_t direction);
// Room `target`, without a title, becomes a room titled `title`, and the exit of `room` and the
// opposite exit of `target` lead to each other; the editor goes there.
EditPlan NewRoomThroughExit(const Area &area, int room, std::size_t direction, int target,
                            const std::string &title);

// "Remove exit": the room whose opposite exit leads back through the exit of `room` in
// `direction`, which the user may want removed too; none when there is no such exit back.
std::optional<int> ExitBack(const Area &area, int room, std::size_t direction);
// Clears the exit's four texts, and with `alsoBack` those of the exit back too. Nothing to do for
// an exit that is empty already.
EditPlan RemoveExit(const Area &area, int room, std::size_t direction, bool alsoBack);

} // namespace Module
