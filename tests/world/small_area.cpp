/*
 * Turns a table of rooms into an area and holds the nine-room table that several tests share.
 */
#include "small_area.h"

#include "world/room.h"

#include <stdexcept>

Module::Area BuildArea(const std::vector<AreaRoom> &rooms)
{
    Module::Area area;
    for (const AreaRoom &given : rooms) {
        // The checked access matters: a negative number becomes a huge index in the cast and
        // throws instead of writing outside the area.
        Module::Room &room = area.at(static_cast<std::size_t>(given.n));
        room.Title = given.title;
        for (const AreaExit &exit : given.exits) {
            const auto direction = Module::FindDirection(exit.direction);
            if (!direction)
                throw std::invalid_argument(std::string("no direction ") + exit.direction);
            room.Exits[*direction] = {exit.loc, exit.area, "", ""};
        }
    }
    return area;
}

const std::vector<AreaRoom> &NineRooms()
{
    // Built on the first call and kept to the end, so tests may hold a reference to it, even one
    // bound while globals are still being set up.
    static const std::vector<AreaRoom> rooms{
        {0, "Centre", {{"north", "2"}, {"east", "1"}, {"south", "5"}}},
        {1, "East room", {{"west", "0"}, {"north", "4"}}},
        {2, "North room", {{"south", "0"}, {"east", "3"}}},
        {3, "North-east A", {{"west", "2"}, {"south", "4"}}},
        {4, "North-east B", {{"south", "1"}, {"north", "3"}, {"east", "6"}}},
        {5, "South room", {{"north", "0"}, {"west", "7"}}},
        {6, "Far east", {{"west", "4"}, {"down", "8"}}},
        {7, "South-west", {{"east", "5"}, {"north", "0"}}},
        {8, "Cellar", {{"up", "6"}}},
    };
    return rooms;
}
