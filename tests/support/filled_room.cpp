/*
 * Fills a room from its number: title, description and exit locs differ from room to room, while
 * the flags stay alike.
 */
#include "filled_room.h"

#include <string>

Module::Room FilledRoom(int n)
{
    const std::string number = std::to_string(n);
    Module::Room room;
    room.Title = "Room " + number;
    room.Exit = "n s";
    room.Desc = "A long hall.\r\nDust in room " + number + ".";
    room.Dark = 1;
    room.Fightable = 0;
    room.Castable = 1;
    room.Techable = 0;
    room.God = 2;
    room.BeforeExec = "puts enter";
    room.AfterExec = "puts leave";
    for (std::size_t d = 0; d < Module::DirectionCount; ++d) {
        const std::string word(Module::Directions[d].Word);
        // Room 3's direction 2 gets loc 42; the added 10 keeps room 0's first loc from being 0.
        room.Exits[d] = {std::to_string(10 * n + 10 + static_cast<int>(d)), word + " area",
                         word + " msg", word + " look"};
    }
    return room;
}
