#pragma once

// How the window carries out an edit worked out in advance (world/edit.h): the exits in pairs,
// the room operations, and what the other windows ask for, all alike.

#include "world/edit.h"

#include <QString>

class frmEditor;

namespace editplans {

// Tells the reason or the note, asks the question first (with a button `action` and Cancel, the
// default), or makes the edit, and shows the room the editor is in afterwards. The window must be
// stored before the plan is worked out.
void CarryOut(frmEditor &form, const Module::EditPlan &plan,
              const QString &action = QStringLiteral("&Change"));

} // namespace editplans
