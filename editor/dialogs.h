#pragma once

// Every message and question the editor puts to its user, and every file it asks for, through one
// interface: the screen's boxes and dialogs in the program (ScreenDialogs), a script in the tests.

#include "forms/common_dialog.h"
#include "messages.h"

#include <QString>

#include <optional>

class QWidget;

namespace messages {

enum class YesNoCancel { Yes, No, Cancel };

// What the user gave for a room to be made: its number and its title.
struct NewRoom
{
    int room = 0;
    QString title;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows `message` over `parent` and returns once the user has closed it.
    virtual void tell(QWidget *parent, const Message &message) = 0;
    // Asks `question` with a button `action` ("&Save", "&Change") and Cancel, Cancel the
    // default; true for the action.
    virtual bool confirm(QWidget *parent, const Message &question, const QString &action) = 0;
    // The question before unsaved work goes: Save (the default), Don't Save and Cancel (Escape).
    virtual SaveChangesAnswer askSaveChanges(QWidget *parent, const Message &question) = 0;
    // Unsaved work an editor left behind: Restore (the default), Discard and Later (Escape).
    virtual RestoreAnswer askRestore(QWidget *parent, const Message &question) = 0;
    // Yes (the default), No and Cancel (Escape).
    virtual YesNoCancel askYesNoCancel(QWidget *parent, const Message &question) = 0;
    // The number of a room of the area to go to, `current` offered; empty when cancelled.
    virtual std::optional<int> askRoomNumber(QWidget *parent, int current) = 0;
    // The title of a room to be made and its number, `suggested` offered; empty when cancelled.
    virtual std::optional<NewRoom> askNewRoom(QWidget *parent, int suggested) = 0;
    // Shows the file dialog with its settings: the path chosen, or "" when cancelled.
    virtual QString chooseFile(forms::CommonDialog &dialog, forms::CommonDialog::Mode mode) = 0;
};

// The boxes and dialogs on screen.
Dialogs &ScreenDialogs();

} // namespace messages
