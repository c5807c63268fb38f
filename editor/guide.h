#pragma once

// What the window says about itself beyond its captions: the names a screen reader speaks, and
// where each exit leads. None of it shows until asked for (a tooltip, a screen reader), except the
// error colour of a loc that leads nowhere.

#include <QString>

#include <functional>

class frmEditor;

namespace guide {

// Names every control that its caption does not name well. Once, when the form is made.
void NameControls(frmEditor &form);

// Names the room label after the room it shows ("Room 5"). Each time its caption is set.
void NameRoomLabel(frmEditor &form);

// Brings the names, tooltips and descriptions that depend on the exit shown up to date, and
// marks the selected picture. After every ShowExit, and as the loc or the title is typed.
void FollowExit(frmEditor &form);

// Where a loc leads, in words: "Leads to room 7: The great hall", "Empty: leads to room 0", ...
// `titleOf` gives the title of a room of the area.
QString Destination(const QString &loc, const std::function<QString(int room)> &titleOf);

// Whether a loc leads to no room of the area.
bool LeadsNowhere(const QString &loc);

} // namespace guide
