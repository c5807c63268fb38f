/*
 * Shows the editor's messages and questions as modal boxes and turns the button pressed into a
 * plain answer. Each of the four ways to ask first looks for a replacement set by its setter; when
 * there is one, it gets the message or the current room, its answer is returned and no box is
 * built here. The replacements live in statics shared by all callers, so one has to be set before
 * the call it is meant to answer, and it stays until the setter is called again.
 */
#include "messages.h"

#include "world/room.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace messages {

namespace {

// Returned by reference, so that setTeller assigns to the same object Tell tests. It starts empty,
// which means the real box; the three functions below work alike.
Teller &teller()
{
    static Teller replacement;
    return replacement;
}

Asker &asker()
{
    static Asker replacement;
    return replacement;
}

ChangesAsker &changesAsker()
{
    static ChangesAsker replacement;
    return replacement;
}

RoomAsker &roomAsker()
{
    static RoomAsker replacement;
    return replacement;
}

QMessageBox::StandardButton showBox(QWidget *parent, const Message &message,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    const auto icon =
        message.kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    QMessageBox box(icon, QStringLiteral("Vordale World Editor"), message.text, buttons, parent);
    box.setTextFormat(Qt::PlainText); // paths and room texts are shown as they are, never as markup
    box.setDetailedText(message.details);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void Tell(QWidget *parent, const Message &message)
{
    if (teller()) {
        teller()(message);
        return;
    }
    showBox(parent, message, QMessageBox::Ok, QMessageBox::Ok);
}

void setTeller(Teller replacement)
{
    teller() = std::move(replacement);
}

bool AskSave(QWidget *parent, const Message &question)
{
    // The replacement gets no parent, only the question.
    if (asker())
        return asker()(question);
    // Cancel is the default, so Enter pressed without a choice does not save. Closing the box
    // counts as Cancel too.
    return showBox(parent, question, QMessageBox::Save | QMessageBox::Cancel,
                   QMessageBox::Cancel) == QMessageBox::Save;
}

void setAsker(Asker replacement)
{
    asker() = std::move(replacement);
}

Message SaveChangesQuestion(const QString &fileName)
{
    const QString name = fileName.isEmpty() ? QStringLiteral("the new area") : fileName;
    return Message{Kind::Warning, QStringLiteral("Save the changes to %1?").arg(name), {}};
}

SaveChangesAnswer AskSaveChanges(QWidget *parent, const Message &question)
{
    if (changesAsker())
        return changesAsker()(question);
    // Built here rather than by showBox, because the Discard button gets its own caption and
    // Escape its own button.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vordale World Editor"), question.text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Don't Save"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChangesAnswer::Save;
    case QMessageBox::Discard:
        return SaveChangesAnswer::DontSave;
    // Whatever is neither Save nor Discard keeps the work and stops the action.
    default:
        return SaveChangesAnswer::Cancel;
    }
}

void setChangesAsker(ChangesAsker replacement)
{
    changesAsker() = std::move(replacement);
}

std::optional<int> AskRoomNumber(QWidget *parent, int current)
{
    if (roomAsker())
        return roomAsker()(current);
    // Needed to tell a cancel from a number: getInt returns a number either way, and 0 is a valid
    // room.
    bool ok = false;
    // Rooms count from 0, so 100 rooms would give 99 as the last.
    const int last = Module::RoomCount - 1;
    const int room = QInputDialog::getInt(parent, QStringLiteral("Go to room"),
                                          QStringLiteral("Room number (0 to %1):").arg(last),
                                          current, 0, last, 1, &ok);
    return ok ? std::optional<int>(room) : std::nullopt;
}

void setRoomAsker(RoomAsker replacement)
{
    roomAsker() = std::move(replacement);
}

} // namespace messages
