#pragma once

#include "world/room.h"
#include "worldfile/profile_syntax.h"

class frmEditor;

namespace Module {

// The only code that touches both the room tables and the window. Each tells the window what it
// now shows, and a store that changed the room is a step the window can undo.
void ShowRoom(frmEditor &form);  // room CurrentRoom -> window (not the exit panel)
void ShowExit(frmEditor &form);  // exit CurrentExit of room CurrentRoom -> exit panel, Go caption
void StoreRoom(frmEditor &form); // window -> room CurrentRoom and its exit CurrentExit

// `room` as StoreRoom would leave it: the window's fields, and its exit CurrentExit, over it.
Room WindowRoom(const frmEditor &form, Room room);

// The longest single-line value a world file reads back whole: the game reads each value into a
// buffer of profile::ReadLimit characters, the last of which holds the NUL that ends it. The boxes
// whose values are saved take no more than this by typing or pasting, so nothing typed is cut
// short unnoticed on the next load. A longer value already in the tables is still shown and stored
// whole.
inline constexpr int SavedTextLimit = static_cast<int>(profile::ReadLimit) - 1;

// Puts the limit on every box whose value is saved (not on one that already shows more). Showing a
// room or an exit does this too; the form calls it once it has made its boxes.
void LimitSavedTextBoxes(frmEditor &form);

} // namespace Module
