// The six commands of the button row.

#include "frmEditor.h"
#include "messages.h"
#include "reports.h"
#include "transfer.h"
#include "world/editor_state.h"
#include "world/room.h"
#include "worldfile/world_file.h"

namespace {

constexpr int LoadFlags = forms::CommonDialog::FileMustExist | forms::CommonDialog::PathMustExist;
constexpr int SaveFlags = forms::CommonDialog::OverwritePrompt | forms::CommonDialog::PathMustExist;

// The dialog is set up just before it shows: Load and Save share it, each with its own settings.
QString chooseLoadPath(forms::CommonDialog &dialog)
{
    dialog.Flags = LoadFlags;
    dialog.DialogTitle = QStringLiteral("Load Vordale Area");
    return dialog.ShowOpen();
}

QString chooseSavePath(forms::CommonDialog &dialog)
{
    dialog.Flags = SaveFlags;
    dialog.DialogTitle = QStringLiteral("Save Vordale Area");
    return dialog.ShowSave();
}

void tell(QWidget *form, const std::optional<messages::Message> &message)
{
    if (message)
        messages::Tell(form, *message);
}

} // namespace

void frmEditor::cmdNew_Click()
{
    Module::ClearWorld();
    Module::WorldFile.clear();
}

void frmEditor::cmdLoad_Click()
{
    const QString path = chooseLoadPath(*CommonDialog);
    if (path.isEmpty())
        return;
    const std::string previousFile = Module::WorldFile;
    Module::WorldFile = path.toStdString();
    const Module::LoadResult result = Module::LoadWorld(Module::WorldFile);
    if (!result.readable) {
        // Nothing was merged: the window keeps its edits and Save keeps its file.
        Module::WorldFile = previousFile;
        tell(this, reports::LoadFailure(path.toStdString(), result));
        return;
    }
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    tell(this, reports::NotHeldExactly(Module::WorldFile, result));
}

void frmEditor::cmdSave_Click()
{
    Module::StoreRoom(*this);
    if (Module::WorldFile.empty()) {
        const QString path = chooseSavePath(*CommonDialog);
        if (path.isEmpty())
            return;
        Module::WorldFile = path.toStdString();
    }
    const std::string path = Module::WorldFile;
    const Module::SaveResult result = Module::SaveWorld(path);
    if (!result.ok)
        Module::WorldFile.clear(); // so that the next Save asks where to save instead
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    tell(this, reports::SaveOutcome(path, result));
}

void frmEditor::cmdClear_Click()
{
    Module::ClearRoom();
}

void frmEditor::cmdUpdate_Click()
{
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
}

void frmEditor::cmdSet_Click()
{
    Module::StoreRoom(*this);
}
