#pragma once

// The user's side of the editor's messages, questions and file dialogs, for tests: answers from a
// script and a record of what was told and asked.

#include "dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace testdialogs {

// The settings the file dialog had when it was shown.
struct DialogShown
{
    forms::CommonDialog::Mode mode;
    int flags = 0;
    QString title;
    QString filter;
    QString defaultExt;
    QString fileName;    // the file it starts at
    QString startFolder; // the folder it opens in
    int filterIndex = 1;
};

// The user's side of the editor's messages, questions and file dialogs: answers from a script,
// and a record of what the user was told and asked. With no answer left, each question gives the
// answer that lets a test of something else go on as it did before the question existed.
class ScriptedDialogs : public messages::Dialogs
{
public:
    void tell(QWidget *parent, const messages::Message &message) override;
    bool confirm(QWidget *parent, const messages::Message &question,
                 const QString &action) override;
    messages::SaveChangesAnswer askSaveChanges(QWidget *parent,
                                               const messages::Message &question) override;
    messages::RestoreAnswer askRestore(QWidget *parent, const messages::Message &question) override;
    messages::YesNoCancel askYesNoCancel(QWidget *parent,
                                         const messages::Message &question) override;
    std::optional<QString> askGoTo(QWidget *parent, int current) override;
    std::optional<int> askRoomNumber(QWidget *parent,
                                     const messages::RoomNumberQuestion &question) override;
    messages::ExitsAnswer askClearExits(QWidget *parent, const messages::Message &question,
                                        std::size_t exits) override;
    std::optional<messages::FindRequest>
    askFind(QWidget *parent, const messages::FindRequest &last,
            const std::function<QString(const messages::FindRequest &)> &count) override;
    std::optional<messages::ReplaceRequest>
    askReplace(QWidget *parent, const messages::ReplaceRequest &last) override;
    std::optional<messages::NewRoom> askNewRoom(QWidget *parent, int suggested) override;
    QString chooseFile(forms::CommonDialog &dialog, forms::CommonDialog::Mode mode) override;

    // Shows the real file dialog, or the real boxes, instead of the script.
    bool realFileDialog = false;
    bool realBoxes = false;

    std::deque<QString> files;      // "" cancels; none left cancels
    std::deque<int> filters;        // the filter the user picks in the file dialog (FilterIndex)
    std::deque<bool> confirmations; // none left: Cancel
    std::deque<messages::SaveChangesAnswer> saveChanges;          // none left: Don't Save
    std::deque<messages::RestoreAnswer> restores;                 // none left: Later
    std::deque<messages::YesNoCancel> yesNoCancel;                // none left: Yes, the default
    std::deque<std::optional<QString>> goTos;                     // none left: cancelled
    std::deque<std::optional<int>> rooms;                         // none left: cancelled
    std::deque<std::optional<messages::NewRoom>> newRooms;        // none left: cancelled
    std::deque<messages::ExitsAnswer> exitsAnswers;               // none left: Clear, the default
    std::deque<std::optional<messages::FindRequest>> finds;       // none left: cancelled
    std::deque<std::optional<messages::ReplaceRequest>> replaces; // none left: cancelled

    std::vector<DialogShown> dialogs;
    std::vector<messages::Message> told;
    std::vector<messages::Message> asked;                    // confirm
    std::vector<messages::Message> askedChanges;             // askSaveChanges
    std::vector<messages::Message> askedYesNo;               // askYesNoCancel
    std::vector<messages::Message> askedRestore;             // askRestore
    std::vector<int> suggestedRooms;                         // askNewRoom
    std::vector<messages::RoomNumberQuestion> roomQuestions; // askRoomNumber
    std::vector<messages::Message> askedExits;               // askClearExits
    // What the find dialog showed for the request given, as it would show it once typed.
    QStringList findCounts;
};

} // namespace testdialogs
