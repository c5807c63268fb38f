#include "small_area.h"

#include "world/room.h"

#include <gtest/gtest.h>

Module::Area BuildArea(const std::vector<AreaRoom> &rooms)
{
    Module::Area area;
    for (const AreaRoom &given : rooms) {
        Module::Room &room = area.at(static_cast<std::size_t>(given.n));
        room.Title = given.title;
        for (const AreaExit &exit : given.exits) {
            const auto direction = Module::FindDirection(exit.direction);
            EXPECT_TRUE(direction) << exit.direction;
            room.Exits.at(direction.value_or(Module::DirectionCount)) = {exit.loc, exit.area, "",
                                                                         ""};
        }
    }
    return area;
}
