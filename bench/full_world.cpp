#include "full_world.h"

#include "world/room.h"

void FillWorld(int rooms)
{
    Module::ClearWorld();
    for (int n = 0; n < rooms; ++n) {
        Module::Room &room = Module::RoomAt(n);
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

std::string FilledText(int seed, int length)
{
    static const char alphabet[] =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        text += alphabet[(state >> 16) % (sizeof alphabet - 1)];
    }
    // The ends are letters so the value needs no quoting: the benchmark measures the common case.
    text.front() = 'A';
    text.back() = 'z';
    return text;
}
