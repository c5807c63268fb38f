#include "small_area.h"

#include "world/room.h"

#include <gtest/gtest.h>

void BuildArea(const std::vector<AreaRoom> &rooms)
{
    Module::ClearWorld();
    for (const AreaRoom &given : rooms) {
        Module::Room &room = Module::RoomAt(given.n);
        room.Title = given.title;
        for (const AreaExit &exit : given.exits) {
            const auto direction = Module::FindDirection(exit.direction);
            ASSERT_TRUE(direction) << exit.direction;
            room.Exits[*direction] = {exit.loc, exit.area, "", ""};
        }
    }
}
