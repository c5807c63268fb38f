// Undo and redo of the changes to the tables, one command's step at a time.

#include "frmEditor.h"
#include "transfer.h"
#include "world/editor_state.h"

#include <QAction>

void frmEditor::mnuUndo_Click()
{
    // As in a text editor, what was typed goes first: stored as a step of its own, it is the step
    // undone, and a redo brings it back.
    if (hasWindowEdits())
        Module::StoreRoom(*this);
    const std::string file = Module::WorldFile;
    showStep(history_.undo(), file);
}

void frmEditor::mnuRedo_Click()
{
    // While the window holds typing of its own, there is nothing to redo: the typing stays, and
    // a redo would store over it. Typed back, the redo is there again; stored, it is gone.
    if (hasWindowEdits())
        return;
    const std::string file = Module::WorldFile;
    showStep(history_.redo(), file);
}

// The tables are as the step left them; the window goes to the step's room as the scroll bar does.
// It shows the tables' room first, so that the scroll bar's store writes nothing the window still
// showed over what was just put back.
void frmEditor::showStep(std::optional<std::int16_t> room, const std::string &fileBefore)
{
    if (!room)
        return;
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    scrRoom->setScrollValue(*room);
    if (Module::WorldFile != fileBefore)
        emit WorldFileChanged();
    tablesChanged();
}

void frmEditor::updateMenu()
{
    if (mnuUndo == nullptr)
        return; // the controls are still being made
    const bool edits = hasWindowEdits();
    mnuUndo->setEnabled(edits || history_.canUndo());
    mnuRedo->setEnabled(!edits && history_.canRedo());
}
