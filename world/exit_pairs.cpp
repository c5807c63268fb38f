/*
 * Works out edits that link, draw, create or remove exits, as plans the caller can make, ask about
 * or refuse; the area passed in is only read. The planning functions read the exit and the
 * opposite exit of the room it leads to, settle refusals and cases with nothing to do, then put
 * changed copies of whole rooms into an Edit. Linked builds the paired rooms for linking, drawing
 * and making a new room, and RemoveExit builds its own. Room numbers and directions must be in
 * range, as reaching a room or exit out of range throws.
 */
#include "exit_pairs.h"

#include "area_check.h"
#include "conversions.h"

#include <utility>

namespace Module {

namespace {

const Room &RoomOf(const Area &area, int room)
{
    // A negative number becomes a huge index in the cast, so at() throws for it just as it does
    // for one past the end.
    return area.at(static_cast<std::size_t>(room));
}

const RoomExit &ExitOf(const Area &area, int room, std::size_t direction)
{
    return RoomOf(area, room).Exits.at(direction);
}

std::string RoomText(int room)
{
    return "room " + std::to_string(room);
}

// "Room 5's south exit", or "the north exit" for the exit the user is working on.
std::string ExitName(int room, std::size_t direction)
{
    return "Room " + std::to_string(room) + "'s " + std::string(Directions[direction].Word) +
           " exit";
}

std::string TheExit(std::size_t direction)
{
    return "The " + std::string(Directions[direction].Word) + " exit";
}

bool IsEmpty(const RoomExit &exit)
{
    // Only the loc and the area text count: an exit holding nothing but a message or look is still
    // empty here, and is linked without asking.
    return exit.Loc.empty() && exit.Area.empty();
}

// Where an exit leads, in a few words: "room 9", "room 9 in the area "forest"", "150".
std::string Where(const RoomExit &exit)
{
    // Loc "9" reads as room 9, "150" stays a bare number because it is no room of the area, and a
    // loc that yields no number is quoted as typed. An exit with an area text but no loc reads as
    // "nowhere in the area ...".
    const auto target = LocTarget(exit.Loc);
    std::string where = exit.Loc.empty()        ? std::string("nowhere")
                        : !target               ? "\"" + exit.Loc + "\""
                        : IsRoomNumber(*target) ? RoomText(*target)
                                                : std::to_string(*target);
    if (!exit.Area.empty())
        where += " in the area \"" + exit.Area + "\"";
    return where;
}

// The exit given a loc that names `target` in this area.
RoomExit LeadingTo(RoomExit exit, int target)
{
    // The area text has to go, or the number would name a room of that other area. The exit's
    // remaining texts are kept.
    exit.Loc = std::to_string(target);
    exit.Area.clear();
    return exit;
}

// Why an exit cannot be linked both ways, if it cannot.
std::optional<std::string> LinkRefusal(const Area &area, const RoomExit &exit,
                                       std::size_t direction)
{
    // The empty loc and the area text are ruled out first, so that a missing target below can only
    // mean a loc that names no room from 0 to 99.
    if (exit.Loc.empty())
        return TheExit(direction) +
               " leads nowhere yet: type the number of the room it leads to in its loc first.";
    if (!exit.Area.empty())
        return TheExit(direction) + " leads into the area \"" + exit.Area +
               "\": only exits between rooms of this area are linked both ways.";
    const auto target = AreaTarget(exit);
    if (!target)
        return TheExit(direction) + " leads to " + Where(exit) +
               ", outside the area's rooms 0 to 99.";
    if (RoomOf(area, *target).Title.empty())
        return "Room " + std::to_string(*target) +
               " has no title yet: give it one first, or make it with New room through this exit.";
    return std::nullopt;
}

// The opposite exit of `target` leading back to `room`, and with `pointExit` the exit of `room`
// leading to `target` as well: the two lead to each other.
Edit Linked(const Area &area, int room, std::size_t direction, int target, bool pointExit)
{
    const std::size_t back = OppositeDirection(direction);
    Room from = RoomOf(area, room);
    if (pointExit)
        from.Exits[direction] = LeadingTo(from.Exits[direction], target);
    Edit edit{"Link both ways", {}, std::nullopt};
    // An exit leading to its own room has its opposite in that same room, so both changes go into
    // one copy. Two entries for one room would each lack the other's change.
    if (target == room) {
        from.Exits[back] = LeadingTo(from.Exits[back], room);
        edit.rooms.emplace_back(static_cast<std::int16_t>(room), std::move(from));
        return edit;
    }
    Room to = RoomOf(area, target);
    to.Exits[back] = LeadingTo(to.Exits[back], room);
    if (pointExit)
        edit.rooms.emplace_back(static_cast<std::int16_t>(room), std::move(from));
    // The target goes last: NewRoomThroughExit takes the last entry as the room it makes.
    edit.rooms.emplace_back(static_cast<std::int16_t>(target), std::move(to));
    return edit;
}

} // namespace

std::size_t OppositeDirection(std::size_t direction)
{
    // Each direction stands beside its opposite in the table: north, south, west, east, up, down.
    static_assert(Directions[0].Word == "north" && Directions[1].Word == "south" &&
                  Directions[2].Word == "west" && Directions[3].Word == "east" &&
                  Directions[4].Word == "up" && Directions[5].Word == "down");
    // Flipping the lowest bit swaps the neighbours 0 and 1, 2 and 3, 4 and 5: west, 2, gives east,
    // 3, and east gives west.
    return direction ^ 1U;
}

EditPlan LinkBothWays(const Area &area, int room, std::size_t direction)
{
    const RoomExit &exit = ExitOf(area, room, direction);
    if (auto refusal = LinkRefusal(area, exit, direction))
        return EditPlan::Refused(std::move(*refusal));
    // LinkRefusal has already turned away an exit without a target in this area, so there is a
    // value to take.
    const int target = *AreaTarget(exit);
    const std::size_t back = OppositeDirection(direction);
    const RoomExit &exitBack = ExitOf(area, target, back);
    if (AreaTarget(exitBack) == room)
        return {EditPlan::Kind::Nothing,
                ExitName(target, back) + " already leads back to " + RoomText(room) + ".",
                {}};
    // The exit itself already leads to the target, so it is left as it is and only the exit back
    // is rewritten.
    Edit edit = Linked(area, room, direction, target, false);
    if (IsEmpty(exitBack))
        return {EditPlan::Kind::Make, {}, std::move(edit)};
    return {EditPlan::Kind::Ask,
            ExitName(target, back) + " leads to " + Where(exitBack) + ". Make it lead to " +
                RoomText(room) + " instead?",
            std::move(edit)};
}

EditPlan DrawExit(const Area &area, int room, std::size_t direction, int target)
{
    const RoomExit &exit = ExitOf(area, room, direction);
    const std::size_t back = OppositeDirection(direction);
    const RoomExit &exitBack = ExitOf(area, target, back);
    const bool leads = AreaTarget(exit) == target;
    const bool leadsBack = AreaTarget(exitBack) == room;
    if (leads && leadsBack)
        return {EditPlan::Kind::Nothing,
                ExitName(room, direction) + " and " + ExitName(target, back) +
                    " already lead to each other.",
                {}};
    Edit edit = Linked(area, room, direction, target, true);
    std::string replaced;
    // Only exits that would lose a destination are named. With room 5's north exit leading to room
    // 9 and room 7's south exit to room 3, drawing north from 5 to 7 asks about both, joined by ",
    // and "; if one of them is empty or already right, only the other is named.
    if (!leads && !IsEmpty(exit))
        replaced = ExitName(room, direction) + " leads to " + Where(exit);
    if (!leadsBack && !IsEmpty(exitBack))
        replaced += (replaced.empty() ? "" : ", and ") + ExitName(target, back) + " leads to " +
                    Where(exitBack);
    if (replaced.empty())
        return {EditPlan::Kind::Make, {}, std::move(edit)};
    return {EditPlan::Kind::Ask,
            replaced + ". Make " + RoomText(room) + " and " + RoomText(target) +
                " lead to each other instead?",
            std::move(edit)};
}

std::optional<int> FirstFreeRoom(const Area &area, int room)
{
    for (int n = 0; n < RoomCount; ++n) {
        // The lowest number wins. The room itself is passed over even when it has no title, since
        // a new room must be another one.
        if (n != room && RoomOf(area, n).Title.empty())
            return n;
    }
    return std::nullopt;
}

std::optional<std::string> NewRoomRefusal(const Area &area, int room, std::size_t direction)
{
    const RoomExit &exit = ExitOf(area, room, direction);
    if (!IsEmpty(exit))
        return TheExit(direction) + " already leads to " + Where(exit) +
               ": a new room goes through an empty exit.";
    if (!FirstFreeRoom(area, room))
        return "Every other room of the area has a title: no room is free for a new one.";
    return std::nullopt;
}

EditPlan NewRoomThroughExit(const Area &area, int room, std::size_t direction, int target,
                            const std::string &title)
{
    if (auto refusal = NewRoomRefusal(area, room, direction))
        return EditPlan::Refused(std::move(*refusal));
    // This comes before the title is read, because RoomOf throws for a number outside the area. It
    // also guarantees that Linked returns two entries, so the last one is the target and not the
    // room the user is in.
    if (!IsRoomNumber(target) || target == room)
        return EditPlan::Refused("The new room must be another room of the area, 0 to 99.");
    if (!RoomOf(area, target).Title.empty())
        return EditPlan::Refused("Room " + std::to_string(target) + " already has a title (\"" +
                                 RoomOf(area, target).Title + "\"): choose a room without one.");
    if (title.empty())
        return EditPlan::Refused("The new room needs a title.");
    Edit edit = Linked(area, room, direction, target, true);
    Room &made = edit.rooms.back().second; // the new room: reset, with its title and the exit back
    // The reset drops whatever the untitled room still held, and with it the exit back that Linked
    // had set, which is why that exit is set again below.
    made = Room{};
    made.Title = title;
    made.Exits[OppositeDirection(direction)] = LeadingTo(RoomExit{}, room);
    edit.name = "New room through this exit";
    edit.goTo = static_cast<std::int16_t>(target);
    return {EditPlan::Kind::Make, {}, std::move(edit)};
}

std::optional<int> ExitBack(const Area &area, int room, std::size_t direction)
{
    const auto target = AreaTarget(ExitOf(area, room, direction));
    // An exit leading to its own room counts as having no exit back, which lets RemoveExit use the
    // room's own number to mean none.
    if (!target || *target == room)
        return std::nullopt;
    if (AreaTarget(ExitOf(area, *target, OppositeDirection(direction))) != room)
        return std::nullopt;
    return target;
}

EditPlan RemoveExit(const Area &area, int room, std::size_t direction, bool alsoBack)
{
    const RoomExit &exit = ExitOf(area, room, direction);
    // The whole exit is compared, unlike in IsEmpty, so one that holds only a message can still be
    // removed.
    if (exit == RoomExit{})
        return {EditPlan::Kind::Nothing, TheExit(direction) + " is empty already.", {}};
    Edit edit{"Remove exit", {}, std::nullopt};
    Room from = RoomOf(area, room);
    from.Exits[direction] = RoomExit{};
    edit.rooms.emplace_back(static_cast<std::int16_t>(room), std::move(from));
    // Here `back` is a room number, not a direction, and equals `room` when no second exit is to
    // be cleared. ExitBack reads the unchanged area, so clearing the copy above does not hide the
    // pair from it.
    const int back = alsoBack ? ExitBack(area, room, direction).value_or(room) : room;
    if (back != room) {
        Room to = RoomOf(area, back);
        to.Exits[OppositeDirection(direction)] = RoomExit{};
        edit.rooms.emplace_back(static_cast<std::int16_t>(back), std::move(to));
    }
    return {EditPlan::Kind::Make, {}, std::move(edit)};
}

} // namespace Module
