// Moving between rooms: the room scroll bar, the Go button and the direction pad.

#include "frmEditor.h"
#include "guide.h"
#include "messages.h"
#include "reports.h"
#include "transfer.h"
#include "world/conversions.h"
#include "world/editor_state.h"
#include "world/room.h"

#include <string_view>

namespace {

// The platform's signed number form: a blank in the sign place before a number that is not
// negative, so room 5 shows as " 5".
QString signedNumberText(int number)
{
    const QString digits = QString::number(number);
    return number < 0 ? digits : QStringLiteral(" ") + digits;
}

// The room an exit of `room` leads to: its loc read leniently and rounded, halves to even. Empty
// when the number does not fit 16 bits.
std::optional<std::int16_t> exitTarget(int room, std::size_t direction)
{
    return Module::LocTarget(Module::RoomAt(room).Exits[direction].Loc);
}

// A screen reader reads the room label's name, so it follows the caption.
void setRoomCaption(frmEditor &form, const QString &caption)
{
    form.lblRoom->setCaption(caption);
    guide::NameRoomLabel(form);
}

// The area has no such room: the editor stays where it is and says why. The edits are already
// stored; the room label shows the room the window still shows.
void refuseWalk(frmEditor &form, std::size_t direction, std::optional<std::int16_t> target)
{
    const int room = Module::CurrentRoom;
    setRoomCaption(form, signedNumberText(room));
    messages::Tell(&form, reports::RefusedExit(Module::Directions[direction].Word, room,
                                               Module::RoomAt(room).Exits[direction].Loc, target));
}

// `from` is CurrentRoom as the walk starts; the target is read from its exit.
void walkThrough(frmEditor &form, std::size_t direction, int from)
{
    const auto target = exitTarget(from, direction);
    if (!target || !Module::IsRoomNumber(*target)) {
        refuseWalk(form, direction, target);
        return;
    }
    setRoomCaption(form, form.txtLoc->text());
    // When the value changes, scrRoom_Change runs inside this call and already moves there.
    form.scrRoom->setScrollValue(*target);
    Module::CurrentRoom = *target;
    Module::ShowRoom(form);
    Module::ShowExit(form);
}

void selectExit(frmEditor &form, std::string_view word)
{
    Module::StoreRoom(form);
    Module::CurrentExit = word;
    Module::ShowExit(form);
}

} // namespace

void frmEditor::scrRoom_Change()
{
    Module::StoreRoom(*this);
    setRoomCaption(*this, signedNumberText(scrRoom->value()));
    Module::CurrentRoom = static_cast<std::int16_t>(scrRoom->value());
    Module::ShowRoom(*this);
    Module::ShowExit(*this);
    emit CurrentRoomChanged(Module::CurrentRoom);
}

void frmEditor::cmdGo_Click()
{
    Module::StoreRoom(*this);
    const int from = Module::CurrentRoom;
    if (const auto direction = Module::FindDirection(Module::CurrentExit))
        walkThrough(*this, *direction, from);
    Module::ShowRoom(*this);
}

bool frmEditor::GoToRoom(int room)
{
    return scrRoom->setScrollValue(room);
}

bool frmEditor::GoToExit(int room, std::string_view word)
{
    if (!Module::FindDirection(word) || !GoToRoom(room))
        return false;
    selectExit(*this, word);
    txtLoc->setFocus(Qt::OtherFocusReason);
    txtLoc->selectAll();
    return true;
}

void frmEditor::imgNorth_Click()
{
    selectExit(*this, "north");
}
void frmEditor::imgSouth_Click()
{
    selectExit(*this, "south");
}
void frmEditor::imgWest_Click()
{
    selectExit(*this, "west");
}
void frmEditor::imgEast_Click()
{
    selectExit(*this, "east");
}
void frmEditor::imgUp_Click()
{
    selectExit(*this, "up");
}
void frmEditor::imgDown_Click()
{
    selectExit(*this, "down");
}

// The click that comes first has already selected the image's direction: a double click walks it.
void frmEditor::imgNorth_DblClick()
{
    cmdGo_Click();
}
void frmEditor::imgSouth_DblClick()
{
    cmdGo_Click();
}
void frmEditor::imgWest_DblClick()
{
    cmdGo_Click();
}
void frmEditor::imgEast_DblClick()
{
    cmdGo_Click();
}
void frmEditor::imgUp_DblClick()
{
    cmdGo_Click();
}
void frmEditor::imgDown_DblClick()
{
    cmdGo_Click();
}
