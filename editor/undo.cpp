// Undo and redo of the changes to the area, one named step at a time.

#include "frmEditor.h"
#include "navigation.h"

#include <QAction>

namespace {

// "&Undo Load castle.loc": the step's name, its own ampersands shown as they are.
QString withStep(const QString &command, const Module::Step *step)
{
    if (step == nullptr)
        return command;
    QString name = QString::fromStdString(step->name);
    return command + QLatin1Char(' ') + name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void frmEditor::mnuUndo_Click()
{
    // As in a text editor, what was typed goes first: stored as a step of its own, it is the step
    // undone, and a redo brings it back.
    if (transfer_->hasEdits())
        transfer_->StoreRoom();
    if (document_->area().undo())
        navigation::ShowArrival(*this);
}

void frmEditor::mnuRedo_Click()
{
    // While the window holds typing of its own, there is nothing to redo: the typing stays, and
    // a redo would store over it. Typed back, the redo is there again; stored, it is gone.
    if (transfer_->hasEdits())
        return;
    if (document_->area().redo())
        navigation::ShowArrival(*this);
}

void frmEditor::updateMenu()
{
    if (mnuUndo == nullptr)
        return; // the controls are still being made
    const bool edits = transfer_->hasEdits();
    const Module::Step *undo = area().nextUndo();
    mnuUndo->setEnabled(edits || undo != nullptr);
    mnuUndo->setText(edits ? QStringLiteral("&Undo typing")
                           : withStep(QStringLiteral("&Undo"), undo));
    mnuRedo->setEnabled(!edits && area().nextRedo() != nullptr);
    mnuRedo->setText(withStep(QStringLiteral("&Redo"), edits ? nullptr : area().nextRedo()));
}
