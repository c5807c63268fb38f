#include "map_layout.h"

#include "area_check.h"
#include "room.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <set>
#include <utility>

namespace Module {

namespace {

// The step each direction takes on the grid; up and down take none.
constexpr std::array<std::optional<MapCell>, DirectionCount> Steps{
    {MapCell{0, -1}, MapCell{0, 1}, MapCell{-1, 0}, MapCell{1, 0}, std::nullopt, std::nullopt}};
static_assert(Directions[0].Word == "north" && Directions[1].Word == "south" &&
              Directions[2].Word == "west" && Directions[3].Word == "east");

// Empty columns between two groups.
constexpr int GroupGap = 1;

// The cells a group has taken, kept row first so that a walk over them goes top to bottom.
using TakenCells = std::set<std::pair<int, int>>;

bool IsTaken(const TakenCells &taken, MapCell cell)
{
    return taken.contains({cell.y, cell.x});
}

// The free cell nearest to `wanted`: rings of equal steps outwards, each ring top to bottom and
// every row of it left to right.
MapCell NearestFree(const TakenCells &taken, MapCell wanted)
{
    for (int distance = 1;; ++distance) {
        for (int dy = -distance; dy <= distance; ++dy) {
            const int across = distance - std::abs(dy);
            for (int dx : {-across, across}) {
                const MapCell cell{wanted.x + dx, wanted.y + dy};
                if (!IsTaken(taken, cell))
                    return cell;
            }
        }
    }
}

// The room an exit moves to on the map: a room of this area that has a title.
std::optional<int> MoveTarget(const Area &area, const RoomExit &exit)
{
    const auto target = AreaTarget(exit);
    if (!target || area[static_cast<std::size_t>(*target)].Title.empty())
        return std::nullopt;
    return target;
}

// Walks the rooms reached from `first`, placing each in the group's own cells around (0, 0).
std::vector<MapPlace> WalkGroup(const Area &area, int first, std::size_t group,
                                std::array<bool, RoomCount> &placed)
{
    std::vector<MapPlace> places;
    TakenCells taken;
    std::deque<std::size_t> waiting; // indices into places
    auto place = [&](int room, MapCell cell) {
        placed[static_cast<std::size_t>(room)] = true;
        taken.insert({cell.y, cell.x});
        places.push_back({room, cell, group});
        waiting.push_back(places.size() - 1);
    };
    place(first, {0, 0});
    while (!waiting.empty()) {
        const MapPlace from = places[waiting.front()];
        waiting.pop_front();
        const auto &exits = area[static_cast<std::size_t>(from.room)].Exits;
        for (std::size_t direction = 0; direction < exits.size(); ++direction) {
            const auto target = MoveTarget(area, exits[direction]);
            if (!Steps[direction] || !target || placed[static_cast<std::size_t>(*target)])
                continue;
            const MapCell wanted{from.cell.x + Steps[direction]->x,
                                 from.cell.y + Steps[direction]->y};
            place(*target, IsTaken(taken, wanted) ? NearestFree(taken, wanted) : wanted);
        }
    }
    return places;
}

// Moves a group's places so that its top left corner is `topLeft`, and gives its bounds.
MapGroup Settle(std::vector<MapPlace> &places, MapCell topLeft)
{
    MapCell low = places.front().cell;
    MapCell high = low;
    for (const MapPlace &place : places) {
        low = {std::min(low.x, place.cell.x), std::min(low.y, place.cell.y)};
        high = {std::max(high.x, place.cell.x), std::max(high.y, place.cell.y)};
    }
    const MapCell shift{topLeft.x - low.x, topLeft.y - low.y};
    for (MapPlace &place : places)
        place.cell = {place.cell.x + shift.x, place.cell.y + shift.y};
    return {places.front().room, topLeft, {high.x + shift.x, high.y + shift.y}};
}

} // namespace

MapLayout LayOutArea(const Area &area)
{
    MapLayout layout;
    std::array<bool, RoomCount> placed{};
    int left = 0;
    for (int room = 0; room < RoomCount; ++room) {
        if (placed[static_cast<std::size_t>(room)] ||
            area[static_cast<std::size_t>(room)].Title.empty())
            continue;
        std::vector<MapPlace> group = WalkGroup(area, room, layout.groups.size(), placed);
        layout.groups.push_back(Settle(group, {left, 0}));
        left = layout.groups.back().bottomRight.x + 1 + GroupGap;
        layout.places.insert(layout.places.end(), group.begin(), group.end());
    }
    std::ranges::sort(layout.places, {}, &MapPlace::room);
    return layout;
}

} // namespace Module
