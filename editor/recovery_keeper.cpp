/*
 * Keeps a recovery copy of unsaved work on disk while the user edits, and offers back what an
 * editor no longer running left behind. Changes in the document or the window start a timer, whose
 * end writes a note naming this editor and then the copy; once nothing is unsaved, the copy goes.
 * The stem, the token and the two kept flags record which files are this editor's own, and removal
 * goes by them. Before a file is opened, the notes of other editors tell whether it is in use;
 * after that, leftover copies for it can be offered, restored or discarded.
 */
#include "recovery_keeper.h"

#include "frmEditor.h"
#include "navigation.h"
#include "reports.h"

#include "world/restore.h"
#include "worldfile/editor_note.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// Written about a second after the first change: soon enough that little is lost, late enough
// that typing a word writes once.
constexpr int KeepDelayMs = 1000;

// Only the last part of the path: "/worlds/castle.loc" is shown as "castle.loc".
QString areaName(const std::string &worldFile)
{
    return worldFile.empty() ? QStringLiteral("the new area")
                             : QFileInfo(reports::PathText(worldFile)).fileName();
}

// "14:02" today, "2024-05-03 14:02" on another day.
QString timeText(const QDateTime &written)
{
    const bool today = written.date() == QDate::currentDate();
    return written.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

messages::Message restoreQuestion(const QString &name, const QDateTime &written)
{
    // Both values go in through one arg call, so a "%2" inside a file name is not taken for the
    // place of the time.
    return {messages::Kind::Warning,
            QStringLiteral("Unsaved work on %1 from %2 can be restored. Restore it?")
                .arg(name, timeText(written)),
            {}};
}

messages::Message restored(const std::string &worldFile, int differing)
{
    const QString rooms = differing == 1 ? QStringLiteral("1 room differs")
                                         : QStringLiteral("%1 rooms differ").arg(differing);
    const QString from =
        worldFile.empty() ? QStringLiteral("the empty area") : QStringLiteral("the file");
    return {messages::Kind::Information,
            QStringLiteral("Restored the unsaved work on %1: %2 from %3.")
                .arg(areaName(worldFile), rooms, from),
            {}};
}

messages::Message openElsewhere(const std::string &path, const Module::EditorNote &editor)
{
    QString process = QStringLiteral("process %1").arg(editor.process);
    // The machine is named only when it is not this one, where the process number alone would
    // mislead.
    if (editor.host != QSysInfo::machineHostName().toStdString())
        process += QStringLiteral(" on ") + QString::fromStdString(editor.host);
    return {messages::Kind::Warning,
            QStringLiteral("%1 is open in another editor (%2). Open it here too?")
                .arg(areaName(path), process),
            {}};
}

} // namespace

RecoveryKeeper::RecoveryKeeper(frmEditor &form)
    : QObject(&form)
    , form_(form)
{
    soon_.setSingleShot(true);
    soon_.setInterval(KeepDelayMs);
    connect(&soon_, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
    connect(&form.document(), &Document::changed, this, &RecoveryKeeper::keepSoon);
    // Typing not yet stored in the document does not have to raise its changed signal, so the
    // input widgets are watched as well. The copy takes that typing from typed().
    for (QWidget *box : form.transfer().typingBoxes()) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            connect(line, &QLineEdit::textChanged, this, &RecoveryKeeper::keepSoon);
    }
    connect(form.txtDesc, &QPlainTextEdit::textChanged, this, &RecoveryKeeper::keepSoon);
    for (forms::CheckBox *box :
         {form.chkDark, form.chkFightable, form.chkCastable, form.chkTechable})
        connect(box, &QCheckBox::stateChanged, this, &RecoveryKeeper::keepSoon);
    connect(form.cmbGod, &QComboBox::currentIndexChanged, this, &RecoveryKeeper::keepSoon);
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The copy stays: unless endCleanly has removed it, it is unsaved work, and without its note a
    // later editor can offer it.
    removeOwn(false, true);
}

const QString &RecoveryKeeper::token()
{
    // Worked out once, as process and start do not change. The token ignores the world file, so an
    // empty one will do.
    if (token_.isEmpty())
        token_ = recovery::TokenOf(recovery::ThisEditor({}));
    return token_;
}

void RecoveryKeeper::keepSoon()
{
    // A running timer is not restarted, so steady typing cannot put the write off. Changes at 0,
    // 300 and 900 ms give one write at about 1000 ms.
    if (!soon_.isActive())
        soon_.start();
}

void RecoveryKeeper::keepNow()
{
    // A direct call, as from restore, also takes the place of a write still waiting.
    soon_.stop();
    const Module::AreaDocument &area = form_.area();
    const std::string &file = area.worldFile();
    const QString stem = recovery::StemOf(file);
    if (stem != stem_) {
        // Before stem_ changes, because removeOwn builds the paths from it; afterwards the old
        // files could no longer be found. Clearing the flags also makes writeNote write a note
        // under the new stem.
        removeOwn(true, true);
        stem_ = stem;
    }
    if (!form_.IsUnsaved()) {
        // A file stays noted while it is open here; the new area's note only guards its copy.
        removeOwn(true, file.empty());
        if (!file.empty())
            writeNote();
        return;
    }
    if (!writeNote())
        return;
    const Module::RecoveryCopy copy{area.rooms(), form_.transfer().typed(), file,
                                    area.currentRoom(), area.currentExit()};
    const profile::FileStatus written =
        Module::WriteRecoveryCopy(recovery::CorePath(recovery::CopyPath(stem_, token())), copy);
    if (!written.ok()) {
        tellFailure(QString::fromStdString(written.message));
        return;
    }
    copyKept_ = true;
    // A later failure is news again and will be told.
    failureTold_ = false;
}

// The note comes before the copy: a copy without a note is one whose editor is gone.
bool RecoveryKeeper::writeNote()
{
    const std::string &file = form_.area().worldFile();
    // keepNow comes here after each burst of changes, but the note is written again only when the
    // file differs or the last attempt failed.
    if (noteKept_ && notedFile_ == file)
        return true;
    profile::FileStatus written = Module::MakePrivateFolder(recovery::CorePath(recovery::Folder()));
    if (written.ok())
        written = Module::WriteEditorNote(recovery::CorePath(recovery::NotePath(stem_, token())),
                                          recovery::ThisEditor(file));
    noteKept_ = written.ok();
    notedFile_ = file;
    // With nothing unsaved there is no work at risk, so the failure passes silently.
    if (!noteKept_ && form_.IsUnsaved())
        tellFailure(QString::fromStdString(written.message));
    return noteKept_;
}

// The flags limit removal to what this editor has written under the present stem and token.
void RecoveryKeeper::removeOwn(bool copy, bool note)
{
    if (copy && copyKept_) {
        QFile::remove(recovery::CopyPath(stem_, token()));
        copyKept_ = false;
    }
    if (note && noteKept_) {
        QFile::remove(recovery::NotePath(stem_, token()));
        noteKept_ = false;
    }
}

void RecoveryKeeper::endCleanly()
{
    soon_.stop();
    removeOwn(true, true);
}

void RecoveryKeeper::tellFailure(const QString &reason)
{
    // One message until a copy succeeds; otherwise each burst of typing would bring up the same
    // box.
    if (failureTold_)
        return;
    failureTold_ = true;
    form_.dialogs().tell(&form_, {messages::Kind::Warning,
                                  QStringLiteral("Unsaved work cannot be kept for recovery.\n%1\n"
                                                 "The world file is not touched; save to keep "
                                                 "your work.")
                                      .arg(reason),
                                  {}});
}

bool RecoveryKeeper::mayOpen(const std::string &path)
{
    const QString &own = token();
    for (const recovery::Kept &kept : recovery::KeptFor(recovery::StemOf(path))) {
        // The first other editor still running decides, and the user is asked only once. An entry
        // without a readable note does not hold up opening.
        if (kept.token != own && kept.editor && recovery::StillRunning(*kept.editor))
            return form_.dialogs().confirm(&form_, openElsewhere(path, *kept.editor),
                                           QStringLiteral("&Open"));
    }
    return true;
}

void RecoveryKeeper::offerBackSoon()
{
    // Of several requests made before the event loop runs, only the last acts: after two calls the
    // counter is 2, so the first callback, holding 1, does nothing.
    const unsigned request = ++offerRequests_;
    QTimer::singleShot(0, this, [this, request] {
        if (request == offerRequests_)
            offerBack();
    });
}

void RecoveryKeeper::offerBack()
{
    const std::string &file = form_.area().worldFile();
    const std::vector<recovery::Kept> left = recovery::KeptFor(recovery::StemOf(file));
    if (left.empty())
        return; // the usual start: nothing more to find out
    const QString &own = token();
    std::optional<recovery::Kept> offered;
    for (const recovery::Kept &kept : left) {
        // A missing or unreadable note counts as an editor that is gone, so its copy can still be
        // offered.
        if (kept.token == own || (kept.editor && recovery::StillRunning(*kept.editor)))
            continue;
        if (kept.copy.isEmpty())
            QFile::remove(kept.note); // the note of an editor gone without work left: taken over
        else if (!offered)
            offered = kept;
    }
    if (!offered)
        return;
    const Module::ReadCopy read = Module::ReadRecoveryCopy(recovery::CorePath(offered->copy));
    if (!read.copy)
        return; // not a copy whole: left for the user to look at
    switch (form_.dialogs().askRestore(&form_, restoreQuestion(areaName(file), offered->written))) {
    case messages::RestoreAnswer::Restore:
        restore(*read.copy);
        break;
    case messages::RestoreAnswer::Discard:
        break;
    case messages::RestoreAnswer::Later:
        return;
    }
    // Reached after Restore and Discard alike; Later has returned with both files in place.
    QFile::remove(offered->copy);
    if (!offered->note.isEmpty())
        QFile::remove(offered->note);
}

// As one step of the document, the window's own typing stored first; then kept as this editor's.
void RecoveryKeeper::restore(const Module::RecoveryCopy &copy)
{
    form_.transfer().StoreRoom();
    Module::AreaDocument &area = form_.document().area();
    area.apply(Module::RestoreEdit(copy.rooms, copy.typed, copy.currentRoom));
    area.selectExit(copy.currentExit);
    // Once room and exit are both set, since it shows whatever the document then has as current.
    navigation::ShowArrival(form_);
    // At once rather than through the timer, so that the write does not wait for the message below
    // to be closed.
    keepNow();
    form_.dialogs().tell(
        &form_, restored(area.worldFile(),
                         Module::RoomsDifferingWhenSaved(area.rooms(), area.heldByWorldFile())));
}
