#pragma once

// Nothing lost in a crash: while the area is unsaved, the editor keeps a recovery copy of its
// document (recovery_folder.h says where), written about a second after a change however many
// come, and at once when the program is told to end (signal_end.h) or the desktop session ends
// without a question. The copy goes once the area is saved or its work let go, and at a clean
// end. Beside it, a note says which editor has the world file open; a second editor that opens
// the file asks first, and one that opens a file whose editor ended without saving offers its
// work back.

#include "recovery_folder.h"

#include "worldfile/recovery_copy.h"

#include <QObject>
#include <QTimer>

#include <string>

class frmEditor;

class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryKeeper(frmEditor &form);
    // This editor's note goes; its copy stays while work is unsaved, for the next start to offer.
    ~RecoveryKeeper() override;

    // About a second from now, once for all the changes made meanwhile: keepNow().
    void keepSoon();
    // The copy written while the area is unsaved (or removed when it is not), and the note
    // following the world file, now.
    void keepNow();
    // The work is saved or let go, and the editor ends: its copy and its note go.
    void endCleanly();

    // Whether `path` is to be opened here: asks first when another editor has it open. For Load,
    // the command line and the recent files, before the file is read.
    bool mayOpen(const std::string &path);
    // Offers back the work on the world file (or the new area) that an editor no longer running
    // left unsaved: at start, at a command-line file and at Load. Restore makes it the area, as one
    // step, unsaved; Discard removes it; Later keeps it.
    void offerBack();
    // The same, once the events waiting now are handled: at start, after the first paint. It
    // takes the place of one asked for before and not made yet.
    void offerBackSoon();
    // An offer asked for and not made yet waits for the next offerBackSoon(): while a file named
    // on the command line opens, the start's offer is about that file, once it is open.
    void holdOffer() { ++offerRequests_; }

private:
    // This editor's part of its files' names; worked out on first use, not at start.
    const QString &token();
    bool writeNote();
    void removeOwn(bool copy, bool note);
    void restore(const Module::RecoveryCopy &copy);
    void tellFailure(const QString &reason);

    frmEditor &form_;
    QTimer soon_;
    unsigned offerRequests_ = 0; // only the latest offerBackSoon() is made
    QString token_;
    // What this editor has written: its files under `stem_`, the note naming `notedFile_`.
    QString stem_;
    bool copyKept_ = false;
    bool noteKept_ = false;
    std::string notedFile_;
    // A failed copy is told once, until one is written again.
    bool failureTold_ = false;
};
