#pragma once

// Exits in pairs as the window carries them out: what the other windows ask for (the area map's
// Link back, an exit drawn on the map) goes the same way as the context menu's commands.

#include <cstddef>

class frmEditor;

namespace exitpairs {

// Link both ways from the exit of `room` in `direction`, the window stored first.
void LinkBack(frmEditor &form, int room, std::size_t direction);
// The exit of `room` in `direction` made to lead to `target`, and back, the window stored first.
void Draw(frmEditor &form, int room, std::size_t direction, int target);

} // namespace exitpairs
