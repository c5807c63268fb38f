#pragma once

// The area and its world file, as the window's commands meet them: Load, Save, Save as, a file
// named on the command line, and the question before unsaved work goes (closing, the desktop
// session ending, New, Load). The dialogs and questions around the file layer and the area
// document's merge and notes.

#include "forms/common_dialog.h"
#include "world/room.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class frmEditor;
class QSessionManager;

class AreaFiles
{
public:
    explicit AreaFiles(frmEditor &form);

    // Asks before unsaved work goes: true to go on (nothing is unsaved, it was saved now, or the
    // user lets it go), false to stop (Cancel, or a save that was cancelled or failed).
    bool maybeSave();
    // Load: the question, the dialog, then the file merged into the area. A file that cannot be
    // read, or holds no room, changes nothing, and says so.
    void load();
    // Save, and with `choosePath` Save as: the window stored, a path (asked while none is known,
    // or always for Save as), the question before writing over another program's changes, the
    // save. Whether the area was saved.
    bool save(bool choosePath);
    // A file named to be edited: loaded as Load loads it; one that does not exist yet, or holds no
    // room yet, becomes the file the first Save writes.
    void open(const std::string &path);
    // A file chosen from the recent files: loaded as Load loads it, after the same questions. One
    // that no longer exists is taken off the list, with a message.
    void openRecent(const QString &path);

    // Whether the window may close now, asking where work would be lost.
    bool mayClose();
    // The desktop session is ending: asked as a close is, and Cancel keeps the session going.
    void commitData(QSessionManager &manager);

private:
    // Reads `path` and merges it; with `adoptEmpty`, a file that holds no room becomes the world
    // file instead of being refused. Whether it is the world file now.
    bool loadFile(const std::string &path, bool adoptEmpty);
    // The file dialog set up to start where the user expects it, and what it chose remembered.
    QString chooseFile(forms::CommonDialog::Mode mode);

    frmEditor &form_;
    // The path of the save that failed last, while no other was made: the next dialog offers it.
    QString failedSave_;
    // The work the user let go when the desktop session ended: the close that follows asks no more
    // while nothing changed since.
    struct LetGo
    {
        std::uint64_t version;
        Module::Room window;
    };
    std::optional<LetGo> letGo_;
};
