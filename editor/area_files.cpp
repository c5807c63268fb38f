#include "area_files.h"

#include "frmEditor.h"
#include "recovery_keeper.h"
#include "reports.h"
#include "settings.h"

#include "worldfile/world_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

namespace {

constexpr int LoadFlags = forms::CommonDialog::FileMustExist | forms::CommonDialog::PathMustExist;
constexpr int SaveFlags = forms::CommonDialog::OverwritePrompt | forms::CommonDialog::PathMustExist;

// The core takes a path as the system's bytes.
std::string corePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString absolutePath(const std::string &path)
{
    return QFileInfo(reports::PathText(path)).absoluteFilePath();
}

messages::Message recentFileMissing(const QString &path)
{
    return {messages::Kind::Information,
            QStringLiteral("%1 no longer exists; it is taken off the recent files.\n%2")
                .arg(QFileInfo(path).fileName(), path),
            {}};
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

// The dialog opens at the world file, the one place that names the file; with none, at the file
// whose save failed last, in the folder of the file last chosen; and with none of these, in the
// folder the editor was started in.
QString AreaFiles::chooseFile(forms::CommonDialog::Mode mode)
{
    forms::CommonDialog &dialog = *form_.CommonDialog;
    const std::string &worldFile = form_.area().worldFile();
    dialog.FileName = worldFile.empty() ? failedSave_ : absolutePath(worldFile);
    const QString last = remembered::LastFolder();
    dialog.InitDir = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::currentPath();
    const QString chosen = form_.dialogs().chooseFile(dialog, mode);
    if (!chosen.isEmpty())
        remembered::SetLastFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}

// The dialog is set up just before it shows: Load and Save share it, each with its own settings.
void AreaFiles::load()
{
    if (!maybeSave())
        return;
    forms::CommonDialog &dialog = *form_.CommonDialog;
    dialog.Flags = LoadFlags;
    dialog.DialogTitle = QStringLiteral("Load Vordale Area");
    const QString path = chooseFile(forms::CommonDialog::Mode::Open);
    if (path.isEmpty() || !form_.recovery().mayOpen(corePath(path)))
        return;
    if (loadFile(corePath(path), false))
        form_.recovery().offerBack();
}

// A question or a message on the way may let the start's offer run: it waits for the file.
void AreaFiles::open(const std::string &path)
{
    form_.recovery().holdOffer();
    if (form_.recovery().mayOpen(path))
        loadFile(path, true);
    form_.recovery().offerBackSoon();
}

void AreaFiles::openRecent(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        remembered::RemoveRecentFile(path);
        form_.dialogs().tell(&form_, recentFileMissing(path));
        return;
    }
    if (!maybeSave() || !form_.recovery().mayOpen(corePath(path)))
        return;
    if (loadFile(corePath(path), false))
        form_.recovery().offerBack();
}

bool AreaFiles::loadFile(const std::string &path, bool adoptEmpty)
{
    const Module::LoadResult result = Module::ReadWorldFile(path);
    if (!result.readable) {
        // Nothing was merged: the window keeps its edits and Save keeps its file.
        if (auto message = reports::LoadFailure(path, result))
            form_.dialogs().tell(&form_, *message);
        return false;
    }
    if (!Module::HoldsARoom(result.rooms)) {
        // A file that does not exist yet is created by the first Save, without a word, as in a
        // text editor; one that exists but holds no room is named.
        if (result.file.exists)
            form_.dialogs().tell(&form_, reports::NoRoomLoaded(path));
        if (!adoptEmpty)
            return false;
        form_.document().area().adopt(path, result.file);
        return true;
    }
    // Typing the user let go at the question comes back with the Load's undo.
    form_.document().area().merge(path, result.rooms, result.file, form_.transfer().typed());
    form_.transfer().ShowRoom();
    form_.transfer().ShowExit();
    remembered::AddRecentFile(absolutePath(path));
    if (auto message = reports::NotHeldExactly(path, result))
        form_.dialogs().tell(&form_, *message);
    return true;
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
        dialog.Flags = SaveFlags;
        dialog.DialogTitle = QStringLiteral("Save Vordale Area");
        const QString chosen = chooseFile(forms::CommonDialog::Mode::Save);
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
    if (result.ok) {
        area.saved(path, result.file);
        failedSave_.clear();
        remembered::AddRecentFile(absolutePath(path));
    } else {
        // The next Save asks where to save instead, unless the file was written all the same.
        area.saveFailed(path, result.file.exists ? std::optional(result.file) : std::nullopt);
        failedSave_ = absolutePath(path);
    }
    form_.recovery().keepNow(); // saved, the copy goes; failed, it is kept under its new name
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

// Where the session allows no question, nothing can be asked: the work is kept as the recovery
// copy, for the next start to offer.
void AreaFiles::commitData(QSessionManager &manager)
{
    if (!manager.allowsInteraction()) {
        form_.recovery().keepNow();
        return;
    }
    if (maybeSave())
        letGo_ = LetGo{form_.area().version(),
                       form_.transfer().WindowRoom(form_.area().room(form_.area().currentRoom()))};
    else
        manager.cancel();
    manager.release();
}
