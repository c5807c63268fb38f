// The six commands of the button row, and the file named on the command line, which is loaded as
// Load loads.

#include "frmEditor.h"
#include "guide.h"
#include "messages.h"
#include "reports.h"
#include "transfer.h"
#include "world/editor_state.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

constexpr int LoadFlags = forms::CommonDialog::FileMustExist | forms::CommonDialog::PathMustExist;
constexpr int SaveFlags = forms::CommonDialog::OverwritePrompt | forms::CommonDialog::PathMustExist;

// The dialog opens at the world file, the one place that names the file; with none, where it
// was last.
void startAtWorldFile(forms::CommonDialog &dialog)
{
    if (!Module::WorldFile.empty())
        dialog.FileName = QFileInfo(reports::PathText(Module::WorldFile)).absoluteFilePath();
}

// The dialog is set up just before it shows: Load and Save share it, each with its own settings.
QString chooseLoadPath(forms::CommonDialog &dialog)
{
    startAtWorldFile(dialog);
    dialog.Flags = LoadFlags;
    dialog.DialogTitle = QStringLiteral("Load Vordale Area");
    return dialog.ShowOpen();
}

QString chooseSavePath(forms::CommonDialog &dialog)
{
    startAtWorldFile(dialog);
    dialog.Flags = SaveFlags;
    dialog.DialogTitle = QStringLiteral("Save Vordale Area");
    return dialog.ShowSave();
}

// The core takes a path as the system's bytes.
std::string corePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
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
    guide::FollowExit(*this); // the window stays as it was, but the rooms its exits lead to do not
}

void frmEditor::cmdLoad_Click()
{
    const QString path = chooseLoadPath(*CommonDialog);
    if (path.isEmpty())
        return;
    loadWorldFile(corePath(path));
}

void frmEditor::cmdSave_Click()
{
    Module::StoreRoom(*this);
    if (Module::WorldFile.empty()) {
        const QString path = chooseSavePath(*CommonDialog);
        if (path.isEmpty())
            return;
        Module::WorldFile = corePath(path);
        notedFiles_.erase(Module::WorldFile); // the dialog has asked before replacing it
    }
    const std::string path = Module::WorldFile;
    if (changedSinceNoted(path) && !messages::AskSave(this, reports::ChangedElsewhere(path)))
        return;
    const Module::SaveResult result = Module::SaveWorld(path);
    if (result.ok) {
        noteFile(result.file);
    } else {
        Module::WorldFile.clear(); // so that the next Save asks where to save instead
        notedFiles_.erase(path);
    }
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    tell(this, reports::SaveOutcome(path, result));
}

void frmEditor::cmdClear_Click()
{
    Module::ClearRoom();
    guide::FollowExit(*this); // the other exits of the room now lead to room 0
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

void frmEditor::OpenFile(const std::string &path)
{
    std::error_code unknown; // a path that cannot be looked at is loaded, to say why
    if (!std::filesystem::exists(path, unknown) && !unknown) {
        // As in a text editor: the first Save creates the file, without asking where.
        Module::WorldFile = path;
        noteFile(profile::FileState{}); // no file yet: nothing of anybody's to overwrite
        return;
    }
    loadWorldFile(path);
}

// Load's work once the path is known, from the dialog or from the command line.
void frmEditor::loadWorldFile(const std::string &path)
{
    const std::string previousFile = Module::WorldFile;
    Module::WorldFile = path;
    const Module::LoadResult result = Module::LoadWorld(Module::WorldFile);
    if (!result.readable) {
        // Nothing was merged: the window keeps its edits and Save keeps its file.
        Module::WorldFile = previousFile;
        tell(this, reports::LoadFailure(path, result));
        return;
    }
    noteFile(result.file);
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    tell(this, reports::NotHeldExactly(Module::WorldFile, result));
}

void frmEditor::noteFile(const profile::FileState &state)
{
    notedFiles_[Module::WorldFile] = state;
}

// A file saved for the first time was never read here: there is nothing of this editor's to
// compare it with, and the save dialog has asked before replacing it. A file that is gone holds
// nobody's changes.
bool frmEditor::changedSinceNoted(const std::string &path) const
{
    const auto noted = notedFiles_.find(path);
    if (noted == notedFiles_.end())
        return false;
    const profile::FileState now = profile::ReadFileState(path);
    return now.exists && !now.sameBytes(noted->second);
}
