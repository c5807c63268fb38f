// Moving between rooms: the room scroll bar, the Go button and the direction pad, and the one way
// every move goes.

#include "navigation.h"

#include "frmEditor.h"
#include "guide.h"
#include "reports.h"
#include "world/conversions.h"

#include <string_view>

namespace {

// The platform's signed number form: a blank in the sign place before a number that is not
// negative, so room 5 shows as " 5".
QString signedNumberText(int number)
{
    const QString digits = QString::number(number);
    return number < 0 ? digits : QStringLiteral(" ") + digits;
}

// A screen reader reads the room label's name, so it follows the caption.
void setRoomCaption(frmEditor &form, const QString &caption)
{
    form.lblRoom->setCaption(caption);
    guide::NameRoomLabel(form);
}

void showRoomAndExit(frmEditor &form)
{
    form.transfer().ShowRoom();
    form.transfer().ShowExit();
}

// The area has no such room: the editor stays where it is and says why. The edits are already
// stored; the room label shows the room the window still shows.
void refuseWalk(frmEditor &form, std::size_t direction, std::optional<std::int16_t> target)
{
    const int room = form.area().currentRoom();
    setRoomCaption(form, signedNumberText(room));
    form.dialogs().tell(&form,
                        reports::RefusedExit(Module::Directions[direction].Word, room,
                                             form.area().room(room).Exits[direction].Loc, target));
    form.transfer().ShowRoom();
}

// Through the exit of the room shown, the window already stored. Into the room itself nothing
// moves: the room label shows the loc as typed, and the room and exit are shown afresh.
void walkThrough(frmEditor &form, std::size_t direction)
{
    const int from = form.area().currentRoom();
    const auto target = Module::LocTarget(form.area().room(from).Exits[direction].Loc);
    if (!target || !Module::IsRoomNumber(*target)) {
        refuseWalk(form, direction, target);
        return;
    }
    if (*target != from) {
        navigation::Arrive(form, *target);
        return;
    }
    setRoomCaption(form, form.txtLoc->text());
    showRoomAndExit(form);
}

void selectExit(frmEditor &form, std::string_view word)
{
    form.transfer().StoreRoom();
    form.document().area().selectExit(word);
    form.transfer().ShowExit();
}

} // namespace

namespace navigation {

void MoveTo(frmEditor &form, int room)
{
    form.transfer().StoreRoom();
    Arrive(form, room);
}

void Arrive(frmEditor &form, int room)
{
    form.document().area().goTo(static_cast<std::int16_t>(room));
    ShowArrival(form);
}

void ShowArrival(frmEditor &form)
{
    showRoomAndExit(form);
    const int room = form.area().currentRoom();
    form.scrRoom->showValue(room);
    setRoomCaption(form, signedNumberText(room));
}

} // namespace navigation

void frmEditor::scrRoom_Change()
{
    navigation::MoveTo(*this, scrRoom->value());
}

void frmEditor::cmdGo_Click()
{
    transfer_->StoreRoom();
    if (const auto direction = Module::FindDirection(area().currentExit()))
        walkThrough(*this, *direction);
}

// As the scroll bar, which changes nothing when set to the value it has.
bool frmEditor::GoToRoom(int room)
{
    if (!Module::IsRoomNumber(room))
        return false;
    if (room != area().currentRoom())
        navigation::MoveTo(*this, room);
    return true;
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
