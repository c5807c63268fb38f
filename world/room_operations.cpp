/*
 * Plans moving, copying and deleting a room without touching the area: the resulting edit holds
 * whole rooms as they would be afterwards. A move or copy is first checked for refusal; then a
 * target without a title gives a plan to make at once, and a titled one gives a question with the
 * edit already built. A target counts as free by its title alone, whatever else it holds.
 */
#include "room_operations.h"

#include "area_check.h"

#include <optional>
#include <utility>

namespace Module {

namespace {

const Room &RoomOf(const Area &area, int room)
{
    // A number outside the area throws std::out_of_range; a negative one becomes a huge index in
    // the cast and throws too.
    return area.at(static_cast<std::size_t>(room));
}

std::string RoomText(int room)
{
    return "room " + std::to_string(room);
}

// Why `room` cannot be moved or copied (`verb`) to `target`, if it cannot.
std::optional<std::string> Refusal(const Area &area, int room, int target, std::string_view verb)
{
    // This reads `room` through RoomOf, so a bad `room` throws, while a bad `target` is turned
    // down with a message below.
    if (auto nothing = NothingToTake(area, room, verb))
        return nothing;
    if (!IsRoomNumber(target))
        return "There is no room " + std::to_string(target) + ": the area's rooms are 0 to 99.";
    if (target == room)
        return "This is room " + std::to_string(room) + " already: choose another number.";
    return std::nullopt;
}

// "Room 60 is "Tower"."
std::string TitledTarget(const Area &area, int target)
{
    return "Room " + std::to_string(target) + " is \"" + RoomOf(area, target).Title + "\".";
}

// The exit naming `b` where it led to `a`, and `a` where it led to `b`.
RoomExit Renumbered(RoomExit exit, int a, int b)
{
    // The target is read once, before Loc changes, so with 3 and 7 an exit to 3 becomes 7 and one
    // to 7 becomes 3, with neither turned back. Other exits return unchanged.
    const auto target = AreaTarget(exit);
    if (target == a)
        exit.Loc = std::to_string(b);
    else if (target == b)
        exit.Loc = std::to_string(a);
    return exit;
}

// Rooms `a` and `b` trade places, `b` taking `bAfter` in place of what `a` held, and every exit of
// the area follows them.
Edit Exchanged(const Area &area, int a, int b, const Room &aAfter, std::string name)
{
    Edit edit{std::move(name), {}, static_cast<std::int16_t>(b)};
    for (int n = 0; n < RoomCount; ++n) {
        if (n != a && n != b && !LeadsInto(area, n, a) && !LeadsInto(area, n, b))
            continue; // a room the move leaves as it is: not copied only to be compared
        // Both rooms are read from the unchanged `area`, so neither overwrites the other. Moving 5
        // to an untitled 60 puts an empty room in 5 and the old room 5 in 60; the loop below then
        // makes an exit of that room that led to 5 lead to 60.
        Room room = n == a ? aAfter : n == b ? RoomOf(area, a) : RoomOf(area, n);
        for (RoomExit &exit : room.Exits)
            exit = Renumbered(std::move(exit), a, b);
        if (room != RoomOf(area, n))
            edit.rooms.emplace_back(static_cast<std::int16_t>(n), std::move(room));
    }
    return edit;
}

} // namespace

std::optional<std::string> NothingToTake(const Area &area, int room, std::string_view verb)
{
    if (!RoomOf(area, room).Title.empty())
        return std::nullopt;
    return "Room " + std::to_string(room) + " has no title: there is no room to " +
           std::string(verb) + ".";
}

EditPlan MoveRoom(const Area &area, int room, int target)
{
    if (auto refusal = Refusal(area, room, target, "move"))
        return EditPlan::Refused(std::move(*refusal));
    // An empty room left behind makes this a move; passing the target's own contents, as below,
    // makes it a swap.
    if (RoomOf(area, target).Title.empty())
        return {EditPlan::Kind::Make, {}, Exchanged(area, room, target, Room{}, "Move room")};
    return {EditPlan::Kind::Ask, TitledTarget(area, target) + " Swap the two rooms?",
            Exchanged(area, room, target, RoomOf(area, target), "Swap rooms")};
}

EditPlan CopyRoom(const Area &area, int room, int target)
{
    if (auto refusal = Refusal(area, room, target, "copy"))
        return EditPlan::Refused(std::move(*refusal));
    // The exits are copied as they stand: one that led back to `room` still leads there and not to
    // the copy, and no other room is changed.
    Edit edit{"Copy room",
              {{static_cast<std::int16_t>(target), RoomOf(area, room)}},
              static_cast<std::int16_t>(target)};
    if (RoomOf(area, target).Title.empty())
        return {EditPlan::Kind::Make, {}, std::move(edit)};
    return {EditPlan::Kind::Ask,
            TitledTarget(area, target) + " Replace it with a copy of " + RoomText(room) + "?",
            std::move(edit)};
}

std::vector<ExitOfRoom> ExitsInto(const Area &area, int room)
{
    std::vector<ExitOfRoom> exits;
    for (int n = 0; n < RoomCount; ++n) {
        // The room's own exits are passed over: deleting it resets them anyway.
        if (n == room || RoomOf(area, n).Title.empty())
            continue;
        for (std::size_t d = 0; d < DirectionCount; ++d) {
            if (AreaTarget(RoomOf(area, n).Exits[d]) == room)
                exits.push_back({n, d});
        }
    }
    return exits;
}

std::string ClearExitsQuestion(int room, const std::vector<ExitOfRoom> &exits)
{
    const bool one = exits.size() == 1;
    std::string question = std::to_string(exits.size()) + (one ? " exit leads" : " exits lead") +
                           " to " + RoomText(room) + " (";
    for (std::size_t i = 0; i < exits.size(); ++i) {
        question += (i > 0 ? ", " : "") + RoomText(exits[i].room) + " ";
        question += Directions[exits[i].direction].Word;
    }
    return question + (one ? "). Clear it too?" : "). Clear them too?");
}

EditPlan DeleteRoom(const Area &area, int room, bool clearExitsInto)
{
    Edit edit{"Delete room", {}, std::nullopt};
    // The whole room is compared, not just its title, so an untitled room with leftover texts can
    // still be deleted.
    if (RoomOf(area, room) != Room{})
        edit.rooms.emplace_back(static_cast<std::int16_t>(room), Room{});
    if (clearExitsInto) {
        for (const ExitOfRoom &exit : ExitsInto(area, room)) {
            // ExitsInto lists the exits room by room, so looking at the last entry is enough to
            // add a room once: for exits 4 north, 4 east and 9 up, room 4 is copied at the first
            // and its second exit is cleared in that same copy. A second entry would bring the
            // first exit back.
            if (edit.rooms.empty() || edit.rooms.back().first != exit.room)
                edit.rooms.emplace_back(static_cast<std::int16_t>(exit.room),
                                        RoomOf(area, exit.room));
            edit.rooms.back().second.Exits[exit.direction] = RoomExit{};
        }
    }
    if (edit.rooms.empty())
        return {EditPlan::Kind::Nothing, "Room " + std::to_string(room) + " is empty already.", {}};
    return {EditPlan::Kind::Make, {}, std::move(edit)};
}

} // namespace Module
