/*
 * Works out an AreaPicture from an area without keeping any state between calls. PictureArea takes
 * the layout and the findings, gathers the findings that mark exits, and builds a MapRoom with its
 * exits for each place in the layout. Only then does JoinLines pair up exits, since whether one is
 * a line depends on the position and exits of the room it leads to. The lookups at the end serve
 * the code that draws, describes or searches a finished picture.
 */
#include "map_model.h"

#include "world/conversions.h"
#include "world/room.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace area_map {

namespace {

const Module::Room &RoomIn(const Module::Area &area, int room)
{
    return area.at(static_cast<std::size_t>(room));
}

using TroubleMap = std::map<std::pair<int, std::size_t>, Trouble>;

TroubleMap TroublesOf(const std::vector<Module::Finding> &findings)
{
    TroubleMap troubles;
    for (const Module::Finding &finding : findings) {
        // Notes are left out, so an exit missing from the map keeps Trouble::None.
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
    const Module::RoomExit &exit = RoomIn(area, room).Exits[direction];
    MapExit shown;
    shown.direction = direction;
    if (const auto found = troubles.find({room, direction}); found != troubles.end())
        shown.trouble = found->second;
    const auto target = Module::LocTarget(exit.Loc);
    const bool inArea = target && Module::IsRoomNumber(*target);
    // Without a target the raw loc stands in for the number, so the stub and the words still say
    // where the exit points.
    const std::string number = target ? std::to_string(*target) : exit.Loc;
    std::vector<std::string> notes;
    if (!inArea)
        notes.push_back("outside the rooms 0 to 99");
    // Another area is tested first, because the number then means a room there, not here. With the
    // area "forest", target 12 gives the stub "forest" and target 150 gives "forest: 150".
    if (!exit.Area.empty()) {
        notes.push_back("in the area " + Quoted(exit.Area));
        shown.stub = inArea ? exit.Area : exit.Area + ": " + number;
    } else if (!inArea) {
        shown.stub = number;
    } else if (RoomIn(area, *target).Title.empty()) {
        // The branch above has ruled out targets that are not room numbers, so the index is in
        // range here.
        notes.push_back("no title");
        shown.stub = number;
    } else if (*target == room) {
        notes.push_back("this room");
        shown.stub = number;
    } else {
        // Set in this branch alone: a value means another room of this area that has a title.
        // LineOf relies on such a room having a box.
        shown.room = *target;
        shown.oneWay = !Module::LeadsInto(area, *target, room);
        if (shown.oneWay)
            notes.push_back("one way");
    }
    // Tells of a loc spelt differently from the number it was read as, since the words otherwise
    // show only the number.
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
    const Module::Room &room = RoomIn(area, place.room);
    MapRoom shown{place.room, place.cell, room.Title, {}};
    for (std::size_t direction = 0; direction < room.Exits.size(); ++direction) {
        if (!room.Exits[direction].Loc.empty())
            shown.exits.push_back(MapExitOf(area, place.room, direction, troubles));
    }
    return shown;
}

using ByNumber = std::array<MapRoom *, Module::RoomCount>;

// Whether `to` stands one cell `direction` of `from`.
bool StandsBeside(const MapRoom &from, std::size_t direction, const MapRoom &to)
{
    const auto step = Module::StepOf(direction);
    return step && to.cell == Module::MapCell{from.cell.x + step->x, from.cell.y + step->y};
}

// The line an exit of `room` makes, if it makes one, marking the exits it takes as on the line:
// see MapExit.
std::optional<MapLine> LineOf(MapRoom &room, MapExit &exit, const ByNumber &byNumber)
{
    // An exit already on a line was taken as the way back when the other room's exit was handled;
    // going on would draw the pair twice.
    if (exit.direction >= CompassCount || !exit.room || exit.onLine)
        return std::nullopt;
    MapRoom &target = *byNumber[static_cast<std::size_t>(*exit.room)];
    if (!StandsBeside(room, exit.direction, target))
        return std::nullopt;
    const auto back =
        std::ranges::find(target.exits, Opposite(exit.direction), &MapExit::direction);
    // An exit back whose room is empty, such as one to another area, also compares unequal and so
    // blocks the line.
    const bool backHere = back != target.exits.end() && back->room == room.room;
    if (back != target.exits.end() && !backHere)
        return std::nullopt; // its side is taken by an exit elsewhere: both are stubs
    exit.onLine = true;
    // oneWay and a missing toDirection are different things. If the target leads back by some
    // other exit, such as up, the line has an arrow although oneWay is false.
    MapLine line{room.room, exit.direction, target.room, {}, exit.oneWay, exit.trouble};
    if (backHere) {
        back->onLine = true;
        line.toDirection = back->direction;
        // max works because Trouble is declared from lightest to heaviest: None with Warning gives
        // Warning.
        line.trouble = std::max(line.trouble, back->trouble);
    }
    return line;
}

// The lines between boxes side by side; every other exit into a box is a stub with its number.
std::vector<MapLine> JoinLines(std::vector<MapRoom> &rooms)
{
    // Holds pointers into rooms, null for numbers without a box, so the vector must not grow or be
    // reordered while they are in use.
    ByNumber byNumber{};
    for (MapRoom &room : rooms)
        byNumber[static_cast<std::size_t>(room.room)] = &room;
    std::vector<MapLine> lines;
    for (MapRoom &room : rooms) {
        for (MapExit &exit : room.exits) {
            if (const auto line = LineOf(room, exit, byNumber))
                lines.push_back(*line);
        }
    }
    for (MapRoom &room : rooms) {
        for (MapExit &exit : room.exits) {
            // An exit north to room 9, which stands elsewhere on the grid, gets the stub "9". An
            // exit such as up into a box keeps an empty stub, as it is not a compass direction.
            if (exit.direction < CompassCount && exit.room && !exit.onLine)
                exit.stub = std::to_string(*exit.room);
        }
    }
    return lines;
}

} // namespace

AreaPicture PictureArea(const Module::Area &area, const Module::MapLayout *hint)
{
    AreaPicture picture;
    picture.layout = Module::LayOutArea(area, hint);
    picture.findings = Module::CheckArea(area);
    const TroubleMap troubles = TroublesOf(picture.findings);
    for (const Module::MapPlace &place : picture.layout.places)
        picture.rooms.push_back(MapRoomOf(area, place, troubles));
    // Runs last because it points into the finished rooms and writes onLine and stub into their
    // exits.
    picture.lines = JoinLines(picture.rooms);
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
    // The pointer leads into room.exits, so it lasts only while that room is neither changed nor
    // destroyed.
    return found == room.exits.end() ? nullptr : &*found;
}

bool OffersLinkBack(const MapExit &exit)
{
    return exit.room && exit.oneWay && exit.trouble == Trouble::None;
}

const MapRoom *RoomOf(const AreaPicture &picture, int room)
{
    // The binary search needs the rooms in rising order of number. With rooms 2, 5 and 9, asking
    // for 6 lands on 9, and the comparison below turns that into null.
    const auto found = std::ranges::lower_bound(picture.rooms, room, {}, &MapRoom::room);
    return found != picture.rooms.end() && found->room == room ? &*found : nullptr;
}

} // namespace area_map
