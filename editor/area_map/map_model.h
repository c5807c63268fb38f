#pragma once

// What the map shows of the area, worked out from the rooms given: where each room's box stands,
// which exits are lines between boxes and which end in stubs, how the check marks them, and the
// words a screen reader says for each. Plain data: the scene only draws it.

#include "world/area_check.h"
#include "world/map_layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace area_map {

// How the check marks an exit: its error or warning. A note changes nothing in the drawing.
enum class Trouble { None, Warning, Error };

// What a finding of `severity` marks on the map.
constexpr Trouble TroubleOf(Module::Severity severity)
{
    switch (severity) {
    case Module::Severity::Error:
        return Trouble::Error;
    case Module::Severity::Warning:
        return Trouble::Warning;
    case Module::Severity::Note:
        break;
    }
    return Trouble::None;
}

// The four compass directions come first in the Direction table, each beside its opposite; only
// they are lines on the grid.
inline constexpr std::size_t CompassCount = 4;
static_assert(Module::Directions[0].Word == "north" && Module::Directions[1].Word == "south" &&
              Module::Directions[2].Word == "west" && Module::Directions[3].Word == "east");

constexpr std::size_t Opposite(std::size_t compass)
{
    return compass ^ 1U;
}

// One exit of a room with a loc, as the map shows it.
struct MapExit
{
    std::size_t direction = 0; // index into Module::Directions
    std::optional<int> room;   // the box it leads to: another room of this area with a title
    // A compass exit is a line when the box it leads to stands beside its room that way, and that
    // box's exit back that way is empty or leads here; else a stub, which says where it leads:
    // "150", "forest", or the number of a box that stands elsewhere.
    bool onLine = false;
    std::string stub;
    bool oneWay = false; // no exit of the room it leads to leads back
    Trouble trouble = Trouble::None;
    std::string words; // "east to room 7 (one way)"

    bool operator==(const MapExit &) const = default;
};

struct MapRoom
{
    int room = 0;
    Module::MapCell cell;
    std::string title;
    std::vector<MapExit> exits; // those with a loc, in the order of Directions

    bool operator==(const MapRoom &) const = default;
};

// A line between two boxes side by side: one compass exit, or two opposite ones that lead to each
// other. A line of one exit ends in an arrow at `to`.
struct MapLine
{
    int from = 0;
    std::size_t fromDirection = 0;
    int to = 0;
    std::optional<std::size_t> toDirection; // the opposite exit of `to`, back to `from`, if any
    bool oneWay = false;                    // no exit of `to` leads back to `from`
    Trouble trouble = Trouble::None;        // the weightier of its exits'

    bool arrow() const { return !toDirection; }
    bool operator==(const MapLine &) const = default;
};

struct AreaPicture
{
    Module::MapLayout layout;
    std::vector<MapRoom> rooms; // every room with a title, in room order
    std::vector<MapLine> lines; // in the order of their first exits
    std::vector<Module::Finding> findings;

    bool operator==(const AreaPicture &) const = default;
};

// The map of `area`, laid out with `hint` (the layout before, so that a change moves few boxes).
// The same rooms and hint always give the same picture.
AreaPicture PictureArea(const Module::Area &area, const Module::MapLayout *hint = nullptr);

// "Room 5: The Hall".
std::string RoomName(const MapRoom &room);
// "north to room 6, east to room 7 (one way), up to room 12", or "no exits".
std::string ExitsDescription(const MapRoom &room);

// The exit of `room` in `direction`, if it has a loc.
const MapExit *ExitOf(const MapRoom &room, std::size_t direction);

// Whether the check's only word on the exit is that nothing leads back, so that the fix is to
// link back: an exit into a box of this area, one way, with no error or warning.
bool OffersLinkBack(const MapExit &exit);
// The room of the picture with the number `room`, if it has a box.
const MapRoom *RoomOf(const AreaPicture &picture, int room);

} // namespace area_map
