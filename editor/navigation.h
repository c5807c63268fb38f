#pragma once

// The one way the window moves to another room, for every control and window that moves it: the
// scroll bar, Go, Go to room, undo and redo, the area map and its findings.

class frmEditor;

namespace navigation {

// Stores the window into the room it shows, makes `room` (0 to 99) current and shows it.
void MoveTo(frmEditor &form, int room);
// The same, the window already stored.
void Arrive(frmEditor &form, int room);
// After the document made another room current (an undo, an edit that goes somewhere): the room
// and its exit shown, the scroll bar and the room label following without the scroll bar's handler
// running again.
void ShowArrival(frmEditor &form);

} // namespace navigation
