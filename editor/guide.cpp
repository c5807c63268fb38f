#include "guide.h"

#include "frmEditor.h"
#include "world/conversions.h"
#include "world/editor_state.h"
#include "world/room.h"

#include <array>
#include <optional>

namespace guide {

namespace {

QString shownText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<int> roomOf(const QString &loc)
{
    const auto target = Module::LocTarget(loc.toStdString());
    if (!target || !Module::IsRoomNumber(*target))
        return std::nullopt;
    return *target;
}

// The shown room's title is read from its box, so a loop back into the room follows the typing.
QString titleOf(const frmEditor &form, int room)
{
    if (room == Module::CurrentRoom)
        return form.txtTitle->text();
    return shownText(Module::RoomAt(room).Title);
}

// The loc of each direction as the window would store it: the selected one from its box, the
// others from the room's tables.
QString locOf(const frmEditor &form, std::size_t direction, std::size_t selected)
{
    if (direction == selected)
        return form.txtLoc->text();
    return shownText(Module::RoomAt(Module::CurrentRoom).Exits[direction].Loc);
}

std::array<forms::Image *, Module::DirectionCount> pictures(const frmEditor &form)
{
    return {form.imgNorth, form.imgSouth, form.imgWest, form.imgEast, form.imgUp, form.imgDown};
}

void describe(QWidget *control, const QString &text)
{
    control->setToolTip(text);
    control->setAccessibleDescription(text);
}

// "North loc:" -> "North loc".
QString nameFromCaption(const forms::Label *label)
{
    QString name = label->caption();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

void nameExitPanel(frmEditor &form, std::size_t selected)
{
    form.txtLoc->setAccessibleName(nameFromCaption(form.Label7));
    form.txtArea->setAccessibleName(nameFromCaption(form.Label8));
    form.txtMessage->setAccessibleName(nameFromCaption(form.Label9));
    form.txtLook->setAccessibleName(nameFromCaption(form.Label10));
    form.cmdGo->setAccessibleName(QStringLiteral("Go ") +
                                  shownText(Module::Directions[selected].Word));
}

} // namespace

void NameControls(frmEditor &form)
{
    const std::pair<QWidget *, const char *> names[] = {
        {form.txtTitle, "Title"},
        {form.txtDesc, "Description"},
        {form.txtExits, "Exits"},
        {form.cmbGod, "Immortality level needed"},
        {form.txtBeforeExec, "TCL code on enter"},
        {form.txtAfterExec, "TCL code on exit"},
        {form.Text2, "Area name"},
        {form.scrRoom, "Room"},
        {form.imgNorth, "North exit"},
        {form.imgSouth, "South exit"},
        {form.imgWest, "West exit"},
        {form.imgEast, "East exit"},
        {form.imgUp, "Up exit"},
        {form.imgDown, "Down exit"},
    };
    for (const auto &[control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    NameRoomLabel(form);
    FollowExit(form);
}

void NameRoomLabel(frmEditor &form)
{
    form.lblRoom->setAccessibleName(QStringLiteral("Room ") + form.lblRoom->caption().trimmed());
}

void FollowExit(frmEditor &form)
{
    const auto selected = Module::FindDirection(Module::CurrentExit);
    if (!selected)
        return;
    const auto title = [&form](int room) { return titleOf(form, room); };
    const auto images = pictures(form);
    for (std::size_t direction = 0; direction < images.size(); ++direction) {
        describe(images[direction], Destination(locOf(form, direction, *selected), title));
        images[direction]->setSelected(direction == *selected);
    }
    const QString destination = Destination(form.txtLoc->text(), title);
    describe(form.txtLoc, destination);
    describe(form.cmdGo, destination);
    form.txtLoc->showAsError(LeadsNowhere(form.txtLoc->text()));
    nameExitPanel(form, *selected);
}

QString Destination(const QString &loc, const std::function<QString(int room)> &titleOf)
{
    if (loc.isEmpty())
        return QStringLiteral("Empty: leads to room 0");
    const auto room = roomOf(loc);
    if (!room)
        return QStringLiteral("Leads nowhere: the area's rooms are 0 to 99");
    const QString title = titleOf(*room);
    if (title.isEmpty())
        return QStringLiteral("Leads to room %1, which has no title yet").arg(*room);
    return QStringLiteral("Leads to room %1: %2").arg(QString::number(*room), title);
}

bool LeadsNowhere(const QString &loc)
{
    return !roomOf(loc);
}

} // namespace guide
