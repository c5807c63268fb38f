#pragma once

// The few messages the editor gives its user. Each is one box with one OK button, but for the
// questions the editor asks: whether to save over a file that another program changed, whether to
// save work before it goes, and which room to go to. Tests replace the boxes with recorders and
// read back what the user was told and asked.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace messages {

enum class Kind { Information, Warning };

// A list that a message shows below its text: one row a value, one cell a column.
struct List
{
    QStringList columns; // their headings
    QList<QStringList> rows;
};

struct Message
{
    Kind kind = Kind::Information;
    QString text;    // the whole message in a few short lines
    QString details; // a long list the box shows on request; may be empty
    // Shown below the text in a part of its own that scrolls, so that the box keeps within the
    // screen however many rows there are; empty for most messages.
    List list{};
};

// Shows `message` over `parent` and returns once the user has closed it.
void Tell(QWidget *parent, const Message &message);

// Tests put a function in place of the box; an empty function restores the box.
using Teller = std::function<void(const Message &)>;
void setTeller(Teller teller);

// Asks `question` with the buttons Save and Cancel, Cancel the default; true for Save.
bool AskSave(QWidget *parent, const Message &question);

// Tests put a function that answers in place of the box; an empty function restores the box.
using Asker = std::function<bool(const Message &)>;
void setAsker(Asker asker);

// The question before unsaved work goes (closing, New, Load) and its three answers.
enum class SaveChangesAnswer { Save, DontSave, Cancel };

// "Save the changes to NAME?", NAME the world file's name; "Save the changes to the new area?"
// when `fileName` is empty.
Message SaveChangesQuestion(const QString &fileName);

// Asks `question` with the buttons Save (the default), Don't Save and Cancel (Escape).
SaveChangesAnswer AskSaveChanges(QWidget *parent, const Message &question);

// Tests put a function that answers in place of the box; an empty function restores the box.
using ChangesAsker = std::function<SaveChangesAnswer(const Message &)>;
void setChangesAsker(ChangesAsker asker);

// Asks for the number of a room of the area to go to, offering `current`; empty when cancelled.
std::optional<int> AskRoomNumber(QWidget *parent, int current);

// Tests put a function that answers in place of the dialog; an empty function restores it.
using RoomAsker = std::function<std::optional<int>(int current)>;
void setRoomAsker(RoomAsker asker);

} // namespace messages
