#include "transfer.h"

#include "box_undo.h"
#include "frmEditor.h"
#include "guide.h"
#include "world/conversions.h"
#include "world/room.h"
#include "world/room_texts.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QVariant>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

using namespace Module;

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

// The window's fields and its exit `exitWord` over `room`.
void storeWindow(const frmEditor &form, std::string_view exitWord, Room &room)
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
    const auto direction = FindDirection(exitWord);
    if (!direction)
        return;
    RoomExit &exit = room.Exits[*direction];
    const auto boxes = exitBoxes(form);
    for (std::size_t part = 0; part < boxes.size(); ++part)
        exit.*ExitParts[part] = tableText(boxes[part]->text());
}

// The box that shows `field` of the room, its exit `exitWord` shown; nullptr for another exit's.
QWidget *boxShowing(const frmEditor &form, const TextField &field, std::string_view exitWord)
{
    if (field.text == nullptr) {
        if (FindDirection(exitWord) != field.direction)
            return nullptr;
        const auto part = std::ranges::find(ExitParts, field.exitText) - ExitParts.begin();
        return exitBoxes(form)[static_cast<std::size_t>(part)];
    }
    const std::pair<std::string Room::*, QWidget *> boxes[] = {
        {&Room::Title, form.txtTitle},         {&Room::Exit, form.txtExits},
        {&Room::Desc, form.txtDesc},           {&Room::BeforeExec, form.txtBeforeExec},
        {&Room::AfterExec, form.txtAfterExec},
    };
    for (const auto &[text, box] : boxes) {
        if (text == field.text)
            return box;
    }
    return nullptr;
}

// Where `bytes` of a text end in its box: UTF-16 units, with each CR LF one line break of the
// description's box.
int boxPosition(std::string_view bytes)
{
    QString shown = shownText(bytes);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return static_cast<int>(shown.size());
}

} // namespace

RoomTransfer::RoomTransfer(frmEditor &form, AreaDocument &document)
    : QObject(&form)
    , form_(form)
    , document_(document)
    , shownRoom_(document.room(document.currentRoom()))
{
    // The boxes whose values go into the file take no more than the file reads back, from the
    // first key press on, not only once a room has been shown.
    limitSavedTextBoxes();
}

void RoomTransfer::ShowRoom()
{
    const Room &room = document_.room(document_.currentRoom());
    showText(*form_.txtTitle, room.Title);
    form_.txtDesc->setText(shownText(room.Desc));
    showText(*form_.txtExits, room.Exit);
    showFlag(*form_.chkDark, room.Dark);
    showFlag(*form_.chkFightable, room.Fightable);
    showFlag(*form_.chkCastable, room.Castable);
    showFlag(*form_.chkTechable, room.Techable);
    showLevel(*form_.cmbGod, room.God);
    showText(*form_.txtBeforeExec, room.BeforeExec);
    showText(*form_.txtAfterExec, room.AfterExec);
    shownRoom_ = room;
    emit roomShown();
}

void RoomTransfer::ShowExit()
{
    const auto direction = FindDirection(document_.currentExit());
    if (!direction)
        return;
    const Direction &row = Directions[*direction];
    const RoomExit &exit = document_.room(document_.currentRoom()).Exits[*direction];
    form_.cmdGo->setText(shownText(row.GoCaption));
    const auto boxes = exitBoxes(form_);
    for (std::size_t part = 0; part < boxes.size(); ++part)
        showText(*boxes[part], exit.*ExitParts[part]);
    const auto captions = exitCaptions(form_);
    for (std::size_t part = 0; part < captions.size(); ++part)
        captions[part]->setCaption(shownText(row.LabelPrefix) + shownText(ExitLabelSuffixes[part]));
    shownRoom_ = document_.room(document_.currentRoom());
    emit exitShown();
}

// What the boxes could undo by themselves is stored now, and is undone as the document's step.
void RoomTransfer::StoreRoom()
{
    const Room stored = WindowRoom(document_.room(document_.currentRoom()));
    shownRoom_ = stored;
    for (QWidget *box : typingBoxes())
        boxundo::ForgetTyping(box);
    document_.store(stored);
    emit roomStored();
}

Room RoomTransfer::WindowRoom(Room room) const
{
    storeWindow(form_, document_.currentExit(), room);
    return room;
}

bool RoomTransfer::hasEdits() const
{
    return WindowRoom(shownRoom_) != shownRoom_;
}

std::optional<Room> RoomTransfer::typed() const
{
    if (!hasEdits())
        return std::nullopt;
    return WindowRoom(document_.room(document_.currentRoom()));
}

void RoomTransfer::holdWindowAsShown()
{
    shownRoom_ = WindowRoom(shownRoom_);
}

bool RoomTransfer::SelectText(std::size_t field, std::size_t offset, std::size_t length)
{
    const TextField &named = TextFields().at(field);
    QWidget *box = boxShowing(form_, named, document_.currentExit());
    if (box == nullptr)
        return false;
    const std::string_view text = FieldText(document_.room(document_.currentRoom()), named);
    const int start = boxPosition(text.substr(0, offset));
    const int end = boxPosition(text.substr(0, offset + length));
    box->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setSelection(start, end - start);
        return true;
    }
    auto *lines = static_cast<forms::MultiLineTextBox *>(box);
    QTextCursor cursor(lines->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    lines->setTextCursor(cursor);
    lines->ensureCursorVisible();
    return true;
}

std::array<QWidget *, 9> RoomTransfer::typingBoxes() const
{
    return {form_.txtTitle,      form_.txtDesc,      form_.txtExits,
            form_.txtBeforeExec, form_.txtAfterExec, form_.txtLoc,
            form_.txtArea,       form_.txtMessage,   form_.txtLook};
}

void RoomTransfer::limitSavedTextBoxes()
{
    for (forms::TextBox *box : savedTextBoxes(form_))
        limitLength(*box, box->text().size());
}
