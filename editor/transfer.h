#pragma once

class frmEditor;

namespace Module {

// The only code that touches both the room tables and the window.
void ShowRoom(frmEditor &form);  // room CurrentRoom -> window (not the exit panel)
void ShowExit(frmEditor &form);  // exit CurrentExit of room CurrentRoom -> exit panel, Go caption
void StoreRoom(frmEditor &form); // window -> room CurrentRoom and its exit CurrentExit

} // namespace Module
