#include "transfer.h"

#include "frmEditor.h"
#include "guide.h"
#include "world/conversions.h"
#include "world/editor_state.h"
#include "world/room.h"

#include <QVariant>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace Module {

namespace {

QString shownText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string tableText(const QString &text)
{
    return text.toStdString();
}

void limitLength(forms::TextBox &box, qsizetype shownLength)
{
    box.setMaxLength(static_cast<int>(std::max<qsizetype>(SavedTextLimit, shownLength)));
}

void showText(forms::TextBox &box, const std::string &text)
{
    const QString shown = shownText(text);
    limitLength(box, shown.size()); // before setText, which would cut a longer value short
    box.setText(shown);
}

// A value from a file that its control cannot show stays on the control, so that storing the room
// gives it back unchanged as long as the user has not changed that control.
constexpr char HeldValue[] = "heldFileValue";

void hold(QObject &control, const QVariant &value)
{
    control.setProperty(HeldValue, value);
}

QVariant held(const QObject &control)
{
    return control.property(HeldValue);
}

// A flag the box cannot show (5, -1, 1e9) shows grayed: clicks only tick or clear a box, so a box
// still grayed at store time is one the user left alone.
constexpr int Grayed = 2;

void showFlag(forms::CheckBox &box, float flag)
{
    const auto value = RoundToInteger(flag);
    if (value && box.setValue(*value)) {
        hold(box, {});
        return;
    }
    box.setValue(Grayed);
    hold(box, flag);
}

float storedFlag(const forms::CheckBox &box)
{
    const QVariant original = held(box);
    if (original.isValid() && box.value() == Grayed)
        return original.toFloat();
    return static_cast<float>(box.value());
}

// A level the list cannot show (4, -7) shows as no selection, which the user cannot choose either.
constexpr int NoSelection = -1;

void showLevel(forms::ComboList &list, std::int16_t level)
{
    if (list.setListIndex(level)) {
        hold(list, {});
        return;
    }
    list.setListIndex(NoSelection);
    hold(list, static_cast<int>(level));
}

std::int16_t storedLevel(const forms::ComboList &list)
{
    const QVariant original = held(list);
    if (original.isValid() && list.listIndex() == NoSelection)
        return static_cast<std::int16_t>(original.toInt());
    return static_cast<std::int16_t>(list.listIndex());
}

// The exit panel's boxes and captions, in the order of ExitParts: loc, area, message, look.

std::array<forms::TextBox *, 4> exitBoxes(const frmEditor &form)
{
    return {form.txtLoc, form.txtArea, form.txtMessage, form.txtLook};
}

std::array<forms::Label *, 4> exitCaptions(frmEditor &form)
{
    return {form.Label7, form.Label8, form.Label9, form.Label10};
}

std::array<forms::TextBox *, 8> savedTextBoxes(frmEditor &form)
{
    return {form.txtTitle, form.txtExits, form.txtBeforeExec, form.txtAfterExec,
            form.txtLoc,   form.txtArea,  form.txtMessage,    form.txtLook};
}

// The window's fields and its exit over `room`.
void storeWindow(const frmEditor &form, Room &room)
{
    room.Title = tableText(form.txtTitle->text());
    room.Exit = tableText(form.txtExits->text());
    room.Desc = tableText(form.txtDesc->text());
    room.Dark = storedFlag(*form.chkDark);
    room.Fightable = storedFlag(*form.chkFightable);
    room.Castable = storedFlag(*form.chkCastable);
    room.Techable = storedFlag(*form.chkTechable);
    room.God = storedLevel(*form.cmbGod);
    room.BeforeExec = tableText(form.txtBeforeExec->text());
    room.AfterExec = tableText(form.txtAfterExec->text());
    const auto direction = FindDirection(CurrentExit);
    if (!direction)
        return;
    RoomExit &exit = room.Exits[*direction];
    const auto boxes = exitBoxes(form);
    for (std::size_t part = 0; part < boxes.size(); ++part)
        exit.*ExitParts[part] = tableText(boxes[part]->text());
}

} // namespace

void ShowRoom(frmEditor &form)
{
    const Room &room = RoomAt(CurrentRoom);
    showText(*form.txtTitle, room.Title);
    form.txtDesc->setText(shownText(room.Desc));
    showText(*form.txtExits, room.Exit);
    showFlag(*form.chkDark, room.Dark);
    showFlag(*form.chkFightable, room.Fightable);
    showFlag(*form.chkCastable, room.Castable);
    showFlag(*form.chkTechable, room.Techable);
    showLevel(*form.cmbGod, room.God);
    showText(*form.txtBeforeExec, room.BeforeExec);
    showText(*form.txtAfterExec, room.AfterExec);
    form.windowShown();
}

void ShowExit(frmEditor &form)
{
    const auto direction = FindDirection(CurrentExit);
    if (!direction)
        return;
    const Direction &row = Directions[*direction];
    const RoomExit &exit = RoomAt(CurrentRoom).Exits[*direction];
    form.cmdGo->setText(shownText(row.GoCaption));
    const auto boxes = exitBoxes(form);
    for (std::size_t part = 0; part < boxes.size(); ++part)
        showText(*boxes[part], exit.*ExitParts[part]);
    const auto captions = exitCaptions(form);
    for (std::size_t part = 0; part < captions.size(); ++part)
        captions[part]->setCaption(shownText(row.LabelPrefix) + shownText(ExitLabelSuffixes[part]));
    guide::FollowExit(form);
    form.windowShown();
}

void StoreRoom(frmEditor &form)
{
    Room before = RoomAt(CurrentRoom);
    storeWindow(form, RoomAt(CurrentRoom));
    form.roomStored(std::move(before));
}

Room WindowRoom(const frmEditor &form, Room room)
{
    storeWindow(form, room);
    return room;
}

void LimitSavedTextBoxes(frmEditor &form)
{
    for (forms::TextBox *box : savedTextBoxes(form))
        limitLength(*box, box->text().size());
}

} // namespace Module
