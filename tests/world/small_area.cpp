#include "small_area.h"

#include "world/room.h"

#include <gtest/gtest.h>

void BuildArea(const std::vector<RoomSpec> &rooms)
{
    Module::ClearWorld();
    for (const RoomSpec &spec : rooms) {
        Module::Room &room = Module::RoomAt(spec.n);
        room.Title = spec.title;
        for (const ExitSpec &exit : spec.exits) {
            const auto direction = Module::FindDirection(exit.direction);
            ASSERT_TRUE(direction) << exit.direction;
            room.Exits[*direction] = {exit.loc, exit.area, "", ""};
        }
    }
}
