// Exits made and taken away in pairs, from the context menu and its keys: Link both ways, New
// room through this exit and Remove exit. Each works on the exit the window shows, stored first,
// and is one step of the area document.

#include "exit_commands.h"

#include "edit_plans.h"
#include "frmEditor.h"

#include "world/exit_pairs.h"

namespace {

messages::Message Note(const std::string &text)
{
    return {messages::Kind::Information, QString::fromStdString(text), {}};
}

// The exit the window shows, its typing stored; none while the exit panel names no direction.
std::optional<std::size_t> storedExit(frmEditor &form)
{
    form.transfer().StoreRoom();
    return Module::FindDirection(form.area().currentExit());
}

} // namespace

namespace exitpairs {

void LinkBack(frmEditor &form, int room, std::size_t direction)
{
    form.transfer().StoreRoom();
    editplans::CarryOut(form, Module::LinkBothWays(form.area().rooms(), room, direction));
}

void Draw(frmEditor &form, int room, std::size_t direction, int target)
{
    form.transfer().StoreRoom();
    editplans::CarryOut(form, Module::DrawExit(form.area().rooms(), room, direction, target));
}

} // namespace exitpairs

void frmEditor::mnuLinkBothWays_Click()
{
    if (const auto direction = storedExit(*this))
        editplans::CarryOut(*this,
                            Module::LinkBothWays(area().rooms(), area().currentRoom(), *direction));
}

void frmEditor::mnuNewRoom_Click()
{
    const auto shown = storedExit(*this);
    if (!shown)
        return;
    const std::size_t direction = *shown;
    const int room = area().currentRoom();
    if (const auto refusal = Module::NewRoomRefusal(area().rooms(), room, direction)) {
        dialogs().tell(this, Note(*refusal));
        return;
    }
    const int suggested = Module::FirstFreeRoom(area().rooms(), room).value_or(0);
    const auto answer = dialogs().askNewRoom(this, suggested);
    if (!answer)
        return;
    editplans::CarryOut(*this,
                        Module::NewRoomThroughExit(area().rooms(), room, direction, answer->room,
                                                   answer->title.toStdString()));
}

void frmEditor::mnuRemoveExit_Click()
{
    const auto shown = storedExit(*this);
    if (!shown)
        return;
    const std::size_t direction = *shown;
    const int room = area().currentRoom();
    bool alsoBack = false;
    if (const auto back = Module::ExitBack(area().rooms(), room, direction)) {
        const QString question =
            QStringLiteral("Remove room %1's %2 exit too?")
                .arg(*back)
                .arg(QLatin1String(Module::Directions[Module::OppositeDirection(direction)].Word));
        switch (dialogs().askYesNoCancel(this, Note(question.toStdString()))) {
        case messages::YesNoCancel::Yes:
            alsoBack = true;
            break;
        case messages::YesNoCancel::No:
            break;
        case messages::YesNoCancel::Cancel:
            return;
        }
    }
    editplans::CarryOut(*this, Module::RemoveExit(area().rooms(), room, direction, alsoBack));
}
