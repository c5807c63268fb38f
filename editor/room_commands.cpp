// Whole rooms from the context menu and its keys: Move room to..., Copy room to..., Delete room,
// Go to room by number or title, and find and replace over the area. Each stores the window
// first; each change is one step of the area document, after which the window shows the tables
// afresh.

#include "area_search.h"
#include "edit_plans.h"
#include "frmEditor.h"

#include "world/exit_pairs.h"
#include "world/find_in_area.h"
#include "world/room_operations.h"

#include <functional>

namespace {

messages::Message note(const std::string &text)
{
    return {messages::Kind::Information, QString::fromStdString(text), {}};
}

using Operation = std::function<Module::EditPlan(const Module::Area &, int room, int target)>;

// Move and Copy alike: the room shown, stored, goes to the room number the user gives, the
// question answered with `action`.
void takeRoom(frmEditor &form, const QString &command, std::string_view verb,
              const Operation &operation, const QString &action)
{
    form.transfer().StoreRoom();
    const Module::Area &area = form.area().rooms();
    const int room = form.area().currentRoom();
    if (const auto nothing = Module::NothingToTake(area, room, verb)) {
        form.dialogs().tell(&form, note(*nothing));
        return;
    }
    const messages::RoomNumberQuestion question{command,
                                                QStringLiteral("%1 %2 to room (0 to %3):")
                                                    .arg(command)
                                                    .arg(room)
                                                    .arg(Module::RoomCount - 1),
                                                Module::FirstFreeRoom(area, room).value_or(room)};
    if (const auto target = form.dialogs().askRoomNumber(&form, question))
        editplans::CarryOut(form, operation(area, room, *target), action);
}

} // namespace

void frmEditor::mnuMoveRoom_Click()
{
    takeRoom(*this, QStringLiteral("Move room"), "move", Module::MoveRoom, QStringLiteral("&Swap"));
}

void frmEditor::mnuCopyRoom_Click()
{
    takeRoom(*this, QStringLiteral("Copy room"), "copy", Module::CopyRoom,
             QStringLiteral("&Replace"));
}

// At once, as one step: an undo brings the room back, and the exits with it.
void frmEditor::mnuDeleteRoom_Click()
{
    transfer_->StoreRoom();
    const int room = area().currentRoom();
    const auto exits = Module::ExitsInto(area().rooms(), room);
    bool clearExits = false;
    if (!exits.empty()) {
        switch (dialogs_->askClearExits(this, note(Module::ClearExitsQuestion(room, exits)),
                                        exits.size())) {
        case messages::ExitsAnswer::Clear:
            clearExits = true;
            break;
        case messages::ExitsAnswer::Keep:
            break;
        case messages::ExitsAnswer::Cancel:
            return;
        }
    }
    editplans::CarryOut(*this, Module::DeleteRoom(area().rooms(), room, clearExits));
}

// A number goes to that room; any other text to the room whose title starts with it, or, where
// several do, to the area map's room list filtered by it.
void frmEditor::mnuGoToRoom_Click()
{
    const auto typed = dialogs_->askGoTo(this, area().currentRoom());
    if (!typed)
        return;
    const QString text = typed->trimmed();
    bool isNumber = false;
    const int room = text.toInt(&isNumber);
    if (isNumber) {
        if (!GoToRoom(room))
            dialogs_->tell(this, note("There is no room " + std::to_string(room) +
                                      ": the area's rooms are 0 to 99."));
        return;
    }
    if (text.isEmpty())
        return;
    const auto rooms = Module::RoomsTitled(area().rooms(), text.toStdString());
    if (rooms.empty())
        dialogs_->tell(this, note("No room's title starts with \"" + text.toStdString() + "\"."));
    else if (rooms.size() == 1)
        GoToRoom(rooms.front());
    else
        ShowRoomList(text);
}

void frmEditor::mnuFind_Click()
{
    search_->find();
}

void frmEditor::mnuFindNext_Click()
{
    search_->findNext();
}

void frmEditor::mnuFindPrevious_Click()
{
    search_->findPrevious();
}

void frmEditor::mnuReplace_Click()
{
    search_->replace();
}
