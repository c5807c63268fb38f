/*
 * Builds a small modal form for a room's title and number, runs it and returns both values, or
 * nothing when it is cancelled. The OK button follows the title as it is typed, and the title is
 * tested once more after the dialog closes.
 */
#include "new_room_dialog.h"

#include "transfer.h"

#include "world/room.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace messages {

std::optional<NewRoom> AskNewRoom(QWidget *parent, int suggested)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("NewRoomDialog"));
    dialog.setWindowTitle(QStringLiteral("New room through this exit"));
    auto *title = new QLineEdit;
    title->setObjectName(QStringLiteral("title"));
    title->setMaxLength(SavedTextLimit); // what a world file reads back whole
    auto *room = new QSpinBox;
    room->setObjectName(QStringLiteral("room"));
    // Set before the value, since a spin box forces a value into the range it has at that moment.
    room->setRange(0, Module::RoomCount - 1);
    room->setValue(suggested);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("&Make room"));
    ok->setEnabled(false); // a room without a title is no room
    // Blanks alone do not count: "   " trims to nothing and leaves the button disabled.
    QObject::connect(title, &QLineEdit::textChanged, ok,
                     [ok](const QString &text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Installed on the dialog, the layout makes the added widgets its children, so they go when
    // the dialog leaves scope.
    auto *layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("&Title:"), title);
    layout->addRow(QStringLiteral("&Room:"), room);
    layout->addRow(buttons);
    title->setFocus();
    if (dialog.exec() != QDialog::Accepted || title->text().trimmed().isEmpty())
        return std::nullopt;
    // Trimming serves the test only; the title is returned as typed, outer blanks included.
    return NewRoom{room->value(), title->text()};
}

} // namespace messages
