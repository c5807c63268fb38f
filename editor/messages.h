#pragma once

// The messages the editor gives its user, as values: dialogs.h shows them.

#include <QList>
#include <QString>
#include <QStringList>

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

// The question before unsaved work goes (closing, New, Load) and its three answers.
enum class SaveChangesAnswer { Save, DontSave, Cancel };

// The question before work an editor left unsaved comes back: Restore makes it the area, Discard
// throws it away, Later keeps it for another time.
enum class RestoreAnswer { Restore, Discard, Later };

// "Save the changes to NAME?", NAME the world file's name; "Save the changes to the new area?"
// when `fileName` is empty.
Message SaveChangesQuestion(const QString &fileName);

} // namespace messages
