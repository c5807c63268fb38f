#include "map_model.h"

#include "world/conversions.h"
#include "world/room.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace area_map {

namespace {

const Module::Room &RoomOf(const Module::Area &area, int room)
{
    return area.at(static_cast<std::size_t>(room));
}

using TroubleMap = std::map<std::pair<int, std::size_t>, Trouble>;

TroubleMap TroublesOf(const std::vector<Module::Finding> &findings)
{
    TroubleMap troubles;
    for (const Module::Finding &finding : findings) {
        if (finding.direction && TroubleOf(finding.severity) != Trouble::None)
            troubles[{finding.room, *finding.direction}] = TroubleOf(finding.severity);
    }
    return troubles;
}

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

std::string Joined(const std::vector<std::string> &parts, const char *separator)
{
    std::string joined;
    for (const std::string &part : parts) {
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

// The exit as the map shows it: its box or its stub, and its words.
MapExit MapExitOf(const Module::Area &area, int room, std::size_t direction,
                  const TroubleMap &troubles)
{
    const Module::RoomExit &exit = RoomOf(area, room).Exits[direction];
    MapExit shown;
    shown.direction = direction;
    if (const auto found = troubles.find({room, direction}); found != troubles.end())
        shown.trouble = found->second;
    const auto target = Module::LocTarget(exit.Loc);
    const bool inArea = target && Module::IsRoomNumber(*target);
    const std::string number = target ? std::to_string(*target) : exit.Loc;
    std::vector<std::string> notes;
    if (!inArea)
        notes.push_back("outside the rooms 0 to 99");
    if (!exit.Area.empty()) {
        notes.push_back("in the area " + Quoted(exit.Area));
        shown.stub = inArea ? exit.Area : exit.Area + ": " + number;
    } else if (!inArea) {
        shown.stub = number;
    } else if (RoomOf(area, *target).Title.empty()) {
        notes.push_back("no title");
        shown.stub = number;
    } else if (*target == room) {
        notes.push_back("this room");
        shown.stub = number;
    } else {
        shown.room = *target;
        shown.oneWay = !Module::LeadsInto(area, *target, room);
        if (shown.oneWay)
            notes.push_back("one way");
    }
    if (target && exit.Loc != number)
        notes.push_back("loc " + Quoted(exit.Loc));
    shown.words = std::string(Module::Directions[direction].Word) + " to " +
                  (inArea   ? "room " + number
                   : target ? number
                            : Quoted(exit.Loc));
    if (!notes.empty())
        shown.words += " (" + Joined(notes, ", ") + ")";
    return shown;
}

MapRoom MapRoomOf(const Module::Area &area, const Module::MapPlace &place,
                  const TroubleMap &troubles)
{
    const Module::Room &room = RoomOf(area, place.room);
    MapRoom shown{place.room, place.cell, room.Title, {}};
    for (std::size_t direction = 0; direction < room.Exits.size(); ++direction) {
        if (!room.Exits[direction].Loc.empty())
            shown.exits.push_back(MapExitOf(area, place.room, direction, troubles));
    }
    return shown;
}

// The exits already drawn as part of a line, by room and compass direction.
using Drawn = std::array<std::array<bool, CompassCount>, Module::RoomCount>;

// The compass exit of `back` that leads to `to` and is on no line yet: the opposite of
// `direction` when it does, else the first in the table's order.
const MapExit *ExitBack(const MapRoom &back, int to, std::size_t direction, const Drawn &drawn)
{
    const auto free = [&](const MapExit *exit) {
        return exit != nullptr && exit->direction < CompassCount && exit->room == to &&
               !drawn[static_cast<std::size_t>(back.room)][exit->direction];
    };
    if (const MapExit *opposite = ExitOf(back, Opposite(direction)); free(opposite))
        return opposite;
    for (const MapExit &exit : back.exits) {
        if (free(&exit))
            return &exit;
    }
    return nullptr;
}

std::vector<MapLine> LinesOf(const std::vector<MapRoom> &rooms)
{
    std::array<const MapRoom *, Module::RoomCount> byNumber{};
    for (const MapRoom &room : rooms)
        byNumber[static_cast<std::size_t>(room.room)] = &room;
    Drawn drawn{};
    std::vector<MapLine> lines;
    for (const MapRoom &room : rooms) {
        for (const MapExit &exit : room.exits) {
            if (exit.direction >= CompassCount || !exit.room ||
                drawn[static_cast<std::size_t>(room.room)][exit.direction])
                continue;
            drawn[static_cast<std::size_t>(room.room)][exit.direction] = true;
            MapLine line{room.room, exit.direction, *exit.room, {}, exit.oneWay, exit.trouble};
            const MapRoom &target = *byNumber[static_cast<std::size_t>(*exit.room)];
            if (const MapExit *back = ExitBack(target, room.room, exit.direction, drawn)) {
                drawn[static_cast<std::size_t>(target.room)][back->direction] = true;
                line.toDirection = back->direction;
                line.trouble = std::max(line.trouble, back->trouble);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

AreaPicture PictureArea(const Module::Area &area)
{
    AreaPicture picture;
    picture.findings = Module::CheckArea(area);
    const TroubleMap troubles = TroublesOf(picture.findings);
    for (const Module::MapPlace &place : Module::LayOutArea(area).places)
        picture.rooms.push_back(MapRoomOf(area, place, troubles));
    picture.lines = LinesOf(picture.rooms);
    return picture;
}

std::string RoomName(const MapRoom &room)
{
    return "Room " + std::to_string(room.room) + ": " + room.title;
}

std::string ExitsDescription(const MapRoom &room)
{
    std::vector<std::string> words;
    for (const MapExit &exit : room.exits)
        words.push_back(exit.words);
    return words.empty() ? std::string("no exits") : Joined(words, ", ");
}

const MapExit *ExitOf(const MapRoom &room, std::size_t direction)
{
    const auto found = std::ranges::find(room.exits, direction, &MapExit::direction);
    return found == room.exits.end() ? nullptr : &*found;
}

} // namespace area_map
