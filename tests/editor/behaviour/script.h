#pragma once

// A user's session written as a line of steps, for the tests that walk through many of them:
// "type Hall, set, move 3, load, undo". Each step is done as the user does it, through the window.

#include "harness.h"

#include <QString>

namespace behaviour {

// The area file "load" loads: rooms 1 ("Gate") and 2 ("Yard").
extern const QByteArray gateArea;

// Runs `script`, its steps separated by ", ":
//   type TEXT   types TEXT into the title box      erase   empties the title box
//   desc TEXT   types TEXT as the description      set, clear, update, new   click the button
//   move N      goes to room N with the scroll bar
//   load        loads gate.loc (gateArea) through the Load button and its dialog
//   load NAME   the same with the file NAME of the test's folder, made with gateArea if missing
//   save        clicks Save; the dialog, when it shows, chooses area.loc
//   undo, redo  Ctrl+Z and Ctrl+Shift+Z, pressed outside the text boxes
// A question before unsaved work goes is answered as the editor's answers say (Don't Save when
// none is queued).
void run(Editor &editor, const QString &script);

// The key pressed outside the text boxes, on the room scroll bar.
void pressOutsideBoxes(frmEditor &form, QKeyCombination keys);

} // namespace behaviour
