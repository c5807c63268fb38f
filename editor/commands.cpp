// The six commands of the button row, Save as, and the file named on the command line, which is
// loaded as Load loads. New and Load ask first while anything is unsaved; each change to the area
// is a step of the area document that can be undone.

#include "area_files.h"
#include "frmEditor.h"
#include "guide.h"
#include "recovery_keeper.h"
#include "settings.h"

#include "area_map/area_map_window.h"

#include <QCloseEvent>

void frmEditor::cmdNew_Click()
{
    if (!files_->maybeSave())
        return;
    // The window stays as it was, typing and all, and that is no edit of its own: the next store
    // writes it into the new area, and an undo of New brings it back with the rooms.
    document_->area().newArea(transfer_->typed());
    transfer_->holdWindowAsShown();
}

void frmEditor::cmdLoad_Click()
{
    files_->load();
}

void frmEditor::cmdSave_Click()
{
    files_->save(false);
}

void frmEditor::mnuSaveAs_Click()
{
    files_->save(true);
}

void frmEditor::cmdClear_Click()
{
    document_->area().clearRoom();
}

// Typing thrown away here comes back with an undo.
void frmEditor::cmdUpdate_Click()
{
    if (const auto typed = transfer_->typed())
        document_->area().letGoOfTyping(*typed);
    transfer_->ShowRoom();
    transfer_->ShowExit();
}

void frmEditor::cmdSet_Click()
{
    transfer_->StoreRoom();
}

void frmEditor::OpenFile(const std::string &path)
{
    files_->open(path);
}

bool frmEditor::IsUnsaved() const
{
    return area().isUnsaved(transfer_->typed());
}

// A close agreed to is the clean end: the work is saved or let go, so its copy goes.
void frmEditor::closeEvent(QCloseEvent *event)
{
    if (!files_->mayClose()) {
        event->ignore();
        return;
    }
    if (areaMap_ != nullptr && areaMap_->wasShown())
        remembered::SetAreaMapPlace(areaMap_->saveGeometry());
    recovery_->endCleanly();
    event->accept();
}
