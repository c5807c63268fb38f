/*
 * Builds repeatable worlds for the benchmarks in the shared room tables. FillAreaWorld runs
 * FillWorld first and then rewrites the exits into a grid; the texts come from FilledText, which
 * gives the same text for the same seed and length.
 */
#include "full_world.h"

#include "world/room.h"

#include <array>
#include <string>

void FillWorld(int rooms)
{
    Module::ClearWorld();
    for (int n = 0; n < rooms; ++n) {
        Module::Room &room = Module::store::RoomAt(n);
        // Seeds start 100 apart and a room uses 24 plus three per exit, so with six exits it takes
        // 42 and shares none with the next room.
        int seed = n * 100;
        room.Title = FilledText(seed++, 250);
        room.Exit = FilledText(seed++, 250);
        room.Desc.clear();
        for (int line = 0; line < 20; ++line) {
            if (line > 0)
                room.Desc += "\r\n";
            room.Desc += FilledText(seed++, 250);
        }
        room.Dark = 1;
        room.Fightable = 0;
        room.Castable = 1;
        room.Techable = 0;
        room.God = 3;
        room.BeforeExec = FilledText(seed++, 250);
        room.AfterExec = FilledText(seed++, 250);
        for (Module::RoomExit &exit : room.Exits) {
            exit.Loc = std::to_string((n + 1) % 100);
            exit.Area = FilledText(seed++, 250);
            exit.Msg = FilledText(seed++, 250);
            exit.Look = FilledText(seed++, 250);
        }
    }
}

void FillAreaWorld()
{
    FillWorld(100);
    for (int n = 0; n < 100; ++n) {
        const int row = n / 10;
        const int column = n % 10;
        // Indexed by exit, with -1 for no exit. Room 45, at row 4 and column 5, gets 35, 55, 44,
        // 46, 95 and -1; room 95 leads back to 45 in its last slot.
        const std::array<int, Module::DirectionCount> targets{row > 0 ? n - 10 : -1,
                                                              row < 9 ? n + 10 : -1,
                                                              column > 0 ? n - 1 : -1,
                                                              column < 9 ? n + 1 : -1,
                                                              column == 5 && row < 5 ? n + 50 : -1,
                                                              column == 5 && row >= 5 ? n - 50
                                                                                      : -1};
        for (std::size_t direction = 0; direction < targets.size(); ++direction) {
            Module::RoomExit &exit = Module::store::RoomAt(n).Exits[direction];
            exit.Loc = targets[direction] < 0 ? "" : std::to_string(targets[direction]);
            exit.Area.clear();
        }
    }
    // These changes come after the loop, which would otherwise overwrite the exits among them.
    Module::store::RoomAt(66).Title.clear();
    Module::store::RoomAt(17).Exits[5].Loc = "150";
    Module::store::RoomAt(33).Exits[4].Loc = "4.5";
    Module::store::RoomAt(71).Exits[0].Loc = "abc";
    Module::store::RoomAt(58).Exits[3].Area = "forest";
}

// Needs a length of at least 1, since both ends are overwritten. A negative seed works, as the
// arithmetic is unsigned and wraps.
std::string FilledText(int seed, int length)
{
    static const char alphabet[] =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        // Uses the higher bits because the low bits of such a generator repeat quickly; the minus
        // one leaves out the terminating zero.
        text += alphabet[(state >> 16) % (sizeof alphabet - 1)];
    }
    // The ends are letters so the value needs no quoting: the benchmark measures the common case.
    text.front() = 'A';
    text.back() = 'z';
    return text;
}
