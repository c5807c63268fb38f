#include "area_files.h"

#include "frmEditor.h"
#include "reports.h"

#include "worldfile/world_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

namespace {

constexpr int LoadFlags = forms::CommonDialog::FileMustExist | forms::CommonDialog::PathMustExist;
constexpr int SaveFlags = forms::CommonDialog::OverwritePrompt | forms::CommonDialog::PathMustExist;

// The dialog opens at the world file, the one place that names the file; with none, where it
// was last.
void startAtWorldFile(forms::CommonDialog &dialog, const std::string &worldFile)
{
    if (!worldFile.empty())
        dialog.FileName = QFileInfo(reports::PathText(worldFile)).absoluteFilePath();
}

// The core takes a path as the system's bytes.
std::string corePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

AreaFiles::AreaFiles(frmEditor &form)
    : form_(form)
{}

bool AreaFiles::maybeSave()
{
    if (!form_.IsUnsaved())
        return true;
    const std::string &file = form_.area().worldFile();
    const QString name = file.empty() ? QString() : QFileInfo(reports::PathText(file)).fileName();
    switch (form_.dialogs().askSaveChanges(&form_, messages::SaveChangesQuestion(name))) {
    case messages::SaveChangesAnswer::Save:
        return save(false);
    case messages::SaveChangesAnswer::DontSave:
        return true;
    case messages::SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

// The dialog is set up just before it shows: Load and Save share it, each with its own settings.
void AreaFiles::load()
{
    if (!maybeSave())
        return;
    forms::CommonDialog &dialog = *form_.CommonDialog;
    startAtWorldFile(dialog, form_.area().worldFile());
    dialog.Flags = LoadFlags;
    dialog.DialogTitle = QStringLiteral("Load Vordale Area");
    const QString path = form_.dialogs().chooseFile(dialog, forms::CommonDialog::Mode::Open);
    if (!path.isEmpty())
        loadFile(corePath(path), false);
}

void AreaFiles::open(const std::string &path)
{
    loadFile(path, true);
}

void AreaFiles::loadFile(const std::string &path, bool adoptEmpty)
{
    const Module::LoadResult result = Module::ReadWorldFile(path);
    if (!result.readable) {
        // Nothing was merged: the window keeps its edits and Save keeps its file.
        if (auto message = reports::LoadFailure(path, result))
            form_.dialogs().tell(&form_, *message);
        return;
    }
    if (!Module::HoldsARoom(result.rooms)) {
        // A file that does not exist yet is created by the first Save, without a word, as in a
        // text editor; one that exists but holds no room is named.
        if (result.file.exists)
            form_.dialogs().tell(&form_, reports::NoRoomLoaded(path));
        if (adoptEmpty)
            form_.document().area().adopt(path, result.file);
        return;
    }
    // Typing the user let go at the question comes back with the Load's undo.
    form_.document().area().merge(path, result.rooms, result.file, form_.transfer().typed());
    form_.transfer().ShowRoom();
    form_.transfer().ShowExit();
    if (auto message = reports::NotHeldExactly(path, result))
        form_.dialogs().tell(&form_, *message);
}

bool AreaFiles::save(bool choosePath)
{
    form_.transfer().StoreRoom();
    Module::AreaDocument &area = form_.document().area();
    std::string path = area.worldFile();
    // A file chosen in the dialog was asked about there before it is replaced.
    std::optional<Module::FileState> expected = area.noted(path);
    if (path.empty() || choosePath) {
        forms::CommonDialog &dialog = *form_.CommonDialog;
        startAtWorldFile(dialog, area.worldFile());
        dialog.Flags = SaveFlags;
        dialog.DialogTitle = QStringLiteral("Save Vordale Area");
        const QString chosen = form_.dialogs().chooseFile(dialog, forms::CommonDialog::Mode::Save);
        if (chosen.isEmpty())
            return false;
        path = corePath(chosen);
        expected.reset();
    }
    Module::SaveResult result = Module::WriteWorldFile(path, area.rooms(), expected);
    if (result.changedElsewhere) {
        if (!form_.dialogs().confirm(&form_, reports::ChangedElsewhere(path),
                                     QStringLiteral("&Save")))
            return false;
        result = Module::WriteWorldFile(path, area.rooms());
    }
    if (result.ok)
        area.saved(path, result.file);
    else
        area.saveFailed(path); // the next Save asks where to save instead
    form_.transfer().ShowRoom();
    form_.transfer().ShowExit();
    if (auto message = reports::SaveOutcome(path, result))
        form_.dialogs().tell(&form_, *message);
    return result.ok;
}

bool AreaFiles::mayClose()
{
    const bool agreed = letGo_ && letGo_->version == form_.area().version() &&
                        letGo_->window == form_.transfer().WindowRoom(
                                              form_.area().room(form_.area().currentRoom()));
    return agreed || maybeSave();
}

// Where the session allows no question, nothing can be asked and nothing is done.
void AreaFiles::commitData(QSessionManager &manager)
{
    if (!manager.allowsInteraction())
        return;
    if (maybeSave())
        letGo_ = LetGo{form_.area().version(),
                       form_.transfer().WindowRoom(form_.area().room(form_.area().currentRoom()))};
    else
        manager.cancel();
    manager.release();
}
