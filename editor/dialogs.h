#pragma once

// Every message and question the editor puts to its user, and every file it asks for, through one
// interface: the screen's boxes and dialogs in the program (ScreenDialogs), a script in the tests.

#include "forms/common_dialog.h"
#include "messages.h"

#include "world/text_search.h"

#include <QString>

#include <cstddef>
#include <functional>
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

// What Move room and Copy room ask: the number of the room to move or copy to.
struct RoomNumberQuestion
{
    QString title; // "Move room"
    QString label; // "Move room 5 to room (0 to 99):"
    int suggested = 0;
};

// What Delete room does with the exits of other rooms that lead to it.
enum class ExitsAnswer { Clear, Keep, Cancel };

// The text Find in area looks for, with its options.
struct FindRequest
{
    QString text;
    Module::FindOptions options;
};

// The text Replace in area looks for, and what replaces it.
struct ReplaceRequest
{
    FindRequest find;
    QString with;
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
    // Go to room: a room number or the start of a title, `current` offered; empty when
    // cancelled.
    virtual std::optional<QString> askGoTo(QWidget *parent, int current) = 0;
    // A room number 0 to 99, the suggested one offered; empty when cancelled.
    virtual std::optional<int> askRoomNumber(QWidget *parent,
                                             const RoomNumberQuestion &question) = 0;
    // Whether the exits that lead to a room being deleted go with it: Clear them (the default),
    // Keep them and Cancel (Escape); the buttons say "it" for a single exit.
    virtual ExitsAnswer askClearExits(QWidget *parent, const Message &question,
                                      std::size_t exits) = 0;
    // Find in area: the text and its options, `last` offered; empty when cancelled. While the
    // user types, the dialog shows what `count` says of the request ("12 matches in 5 rooms").
    virtual std::optional<FindRequest>
    askFind(QWidget *parent, const FindRequest &last,
            const std::function<QString(const FindRequest &)> &count) = 0;
    // Replace in area: what to find and what replaces it, `last` offered, Replace all the
    // default; empty when cancelled.
    virtual std::optional<ReplaceRequest> askReplace(QWidget *parent,
                                                     const ReplaceRequest &last) = 0;
    // The title of a room to be made and its number, `suggested` offered; empty when cancelled.
    virtual std::optional<NewRoom> askNewRoom(QWidget *parent, int suggested) = 0;
    // Shows the file dialog with its settings: the path chosen, or "" when cancelled.
    virtual QString chooseFile(forms::CommonDialog &dialog, forms::CommonDialog::Mode mode) = 0;
};

// The boxes and dialogs on screen.
Dialogs &ScreenDialogs();

} // namespace messages
