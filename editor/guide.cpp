#include "guide.h"

#include "frmEditor.h"
#include "world/area_check.h"
#include "world/editor_state.h"
#include "world/room.h"

#include <array>

namespace guide {

namespace {

QString shownText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The shown room's title is read from its box, so a loop back into the room follows the typing.
QString titleOf(const frmEditor &form, int room)
{
    if (room == Module::CurrentRoom)
        return form.txtTitle->text();
    return shownText(Module::RoomAt(room).Title);
}

// The exit of each direction as the window would store it: the selected one from its boxes, the
// others from the room's tables.
Module::RoomExit exitOf(const frmEditor &form, std::size_t direction, std::size_t selected)
{
    if (direction != selected)
        return Module::RoomAt(Module::CurrentRoom).Exits[direction];
    return {form.txtLoc->text().toStdString(), form.txtArea->text().toStdString(), {}, {}};
}

forms::TextMark markOf(Module::Severity severity)
{
    switch (severity) {
    case Module::Severity::Error:
        return forms::TextMark::Error;
    case Module::Severity::Warning:
        return forms::TextMark::Warning;
    case Module::Severity::Note:
        break;
    }
    return forms::TextMark::None;
}

struct Destination
{
    QString text;
    forms::TextMark mark = forms::TextMark::None;
};

// Where an exit of the room shown leads, in words: the area check's sentence when it has one,
// else "Leads to room 7: The great hall", or "Empty: leads to room 0" as Go walks an empty loc.
Destination destinationOf(const frmEditor &form, std::size_t direction,
                          const Module::RoomExit &exit)
{
    const auto titled = [&form](int room) { return !titleOf(form, room).isEmpty(); };
    if (const auto finding = Module::CheckExit(Module::CurrentRoom, direction, exit, titled))
        return {shownText(finding->text), markOf(finding->severity)};
    if (exit.Loc.empty())
        return {QStringLiteral("Empty: leads to room 0")};
    // Nothing found: a room of this area with a title.
    const int room = Module::AreaTarget(exit).value_or(0);
    return {QStringLiteral("Leads to room %1: %2").arg(QString::number(room), titleOf(form, room))};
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
    const auto images = pictures(form);
    Destination shown;
    for (std::size_t direction = 0; direction < images.size(); ++direction) {
        const Destination destination =
            destinationOf(form, direction, exitOf(form, direction, *selected));
        describe(images[direction], destination.text);
        images[direction]->setSelected(direction == *selected);
        if (direction == *selected)
            shown = destination;
    }
    describe(form.txtLoc, shown.text);
    describe(form.cmdGo, shown.text);
    form.txtLoc->showAs(shown.mark);
    nameExitPanel(form, *selected);
}

} // namespace guide
