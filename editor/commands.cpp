// The six commands of the button row, Save as, and the file named on the command line, which is
// loaded as Load loads. New and Load ask first while anything is unsaved; each change to the tables
// is a step that can be undone.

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
#include <utility>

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

// Load merges the file into the tables: every room the file holds replaces the room there.
void mergeIntoTables(const Module::Area &fileRooms)
{
    for (int n = 0; n < Module::RoomCount; ++n) {
        if (!fileRooms[static_cast<std::size_t>(n)].Title.empty())
            Module::RoomAt(n) = fileRooms[static_cast<std::size_t>(n)];
    }
}

void tell(QWidget *form, const std::optional<messages::Message> &message)
{
    if (message)
        messages::Tell(form, *message);
}

} // namespace

void frmEditor::cmdNew_Click()
{
    if (!maybeSave())
        return;
    const Module::Area before = Module::Tables();
    const std::string file = Module::WorldFile;
    Module::ClearWorld();
    setWorldFile({}); // with no file, the area is unsaved once it is not empty
    recordAreaStep(before, file);
    // The window stays as it was, typing and all, and that is no edit of its own: the next store
    // writes it into the new area, and an undo of New brings it back with the rooms.
    shownRoom_ = Module::WindowRoom(*this, shownRoom_);
    updateMenu();
    guide::FollowExit(*this); // the rooms its exits lead to have changed
}

void frmEditor::cmdLoad_Click()
{
    if (!maybeSave())
        return;
    const QString path = chooseLoadPath(*CommonDialog);
    if (path.isEmpty())
        return;
    loadWorldFile(corePath(path));
}

void frmEditor::cmdSave_Click()
{
    saveArea(false);
}

void frmEditor::mnuSaveAs_Click()
{
    saveArea(true);
}

void frmEditor::cmdClear_Click()
{
    Module::Room before = Module::RoomAt(Module::CurrentRoom);
    Module::ClearRoom();
    record(Module::RoomStep(Module::CurrentRoom, std::move(before)));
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
        setWorldFile(path);
        noteFile(profile::FileState{}, {}); // no file yet: nothing of anybody's to overwrite
        return;
    }
    if (loadWorldFile(path) == Loaded::NoRoom) {
        // Named to be edited: it is the file the first Save writes, as one that does not exist.
        setWorldFile(path);
        noteFile(profile::ReadFileState(path), {});
    }
}

// Save's work, for Save and for Save as: the window stored, a path (asked while none is known, or
// always for Save as), the question before writing over another program's changes, the save.
// Whether the area was saved.
bool frmEditor::saveArea(bool choosePath)
{
    Module::StoreRoom(*this);
    std::string path = Module::WorldFile;
    if (path.empty() || choosePath) {
        const QString chosen = chooseSavePath(*CommonDialog);
        if (chosen.isEmpty())
            return false;
        path = corePath(chosen);
        notedFiles_.erase(path); // the dialog has asked before replacing it
    }
    Module::SaveResult result = Module::WriteWorldFile(path, Module::Tables(), notedState(path));
    if (result.changedElsewhere) {
        if (!messages::AskSave(this, reports::ChangedElsewhere(path)))
            return false;
        result = Module::WriteWorldFile(path, Module::Tables());
    }
    if (result.ok) {
        setWorldFile(path);
        noteFile(result.file, Module::Tables());
    } else if (path == Module::WorldFile) {
        // So that the next Save asks where to save instead. The file itself is as it was, and so
        // is what was noted of it: should it come back as the world file, a change by another
        // program is still seen.
        setWorldFile({});
    }
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    tell(this, reports::SaveOutcome(path, result));
    return result.ok;
}

// The step of New or Load. Typing the user let go at the question is kept as a step of its own
// before it, so that undoing New or Load brings it back with the rooms.
void frmEditor::recordAreaStep(const Module::Area &before, const std::string &previousFile)
{
    Module::Area typed = before;
    if (hasWindowEdits()) {
        const auto current = static_cast<std::size_t>(Module::CurrentRoom);
        typed[current] = Module::WindowRoom(*this, before[current]);
        history_.record(Module::RoomStep(Module::CurrentRoom, before[current], typed[current]));
    }
    record(Module::AreaStep(typed, previousFile, Module::CurrentRoom));
}

// Load's work once the path is known, from the dialog or from the command line. A file that holds
// no room changes nothing, and says so.
frmEditor::Loaded frmEditor::loadWorldFile(const std::string &path)
{
    const Module::Area before = Module::Tables();
    const std::string previousFile = Module::WorldFile;
    const Module::LoadResult result = Module::ReadWorldFile(path);
    if (!result.readable) {
        // Nothing was merged: the window keeps its edits and Save keeps its file.
        tell(this, reports::LoadFailure(path, result));
        return Loaded::Unreadable;
    }
    if (!Module::HoldsARoom(result.rooms)) {
        messages::Tell(this, reports::NoRoomLoaded(path));
        return Loaded::NoRoom;
    }
    mergeIntoTables(result.rooms);
    setWorldFile(path);
    noteFile(result.file, result.rooms);
    recordAreaStep(before, previousFile);
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    tell(this, reports::NotHeldExactly(path, result));
    return Loaded::Rooms;
}

void frmEditor::noteFile(const profile::FileState &state, const Module::Area &held)
{
    notedFiles_[Module::WorldFile] = NotedFile{state, held};
}

// A file saved for the first time was never read here: there is nothing of this editor's to
// compare it with, and the save dialog has asked before replacing it.
std::optional<profile::FileState> frmEditor::notedState(const std::string &path) const
{
    const auto noted = notedFiles_.find(path);
    if (noted == notedFiles_.end())
        return std::nullopt;
    return noted->second.state;
}
