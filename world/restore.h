#pragma once

// Unsaved work brought back from a recovery copy, as one edit of the area: the copy's rooms, with
// the typing the window held over its current room, and the editor in that room.

#include "edit.h"
#include "room.h"

#include <cstdint>
#include <optional>

namespace Module {

// "Restore unsaved work": every room as `rooms` holds it, room `room` as `typed` where the window
// held typing, and the editor going to `room`.
Edit RestoreEdit(const Area &rooms, const std::optional<Room> &typed, std::int16_t room);

// How many rooms of `area` a save would write otherwise than `saved` holds them.
int RoomsDifferingWhenSaved(const Area &area, const Area &saved);

} // namespace Module
