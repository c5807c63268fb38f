#pragma once

// What the window says about itself beyond its captions: the names a screen reader speaks, and
// where each exit leads, in the area check's words where it has something to say. None of it
// shows until asked for (a tooltip, a screen reader), except the colour of a loc it finds wrong.

class frmEditor;

namespace guide {

// Names every control that its caption does not name well. Once, when the form is made.
void NameControls(frmEditor &form);

// Names the room label after the room it shows ("Room 5"). Each time its caption is set.
void NameRoomLabel(frmEditor &form);

// Brings the names, tooltips and descriptions that depend on the exit shown up to date, marks the
// selected picture, and shows a loc that the area check finds wrong or questionable in the error
// or the warning colour. After every ShowExit, and as the loc, the area or the title is typed.
void FollowExit(frmEditor &form);

} // namespace guide
