#include "world_text.h"

#include "world/room.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int DescLines = 20;

std::vector<std::string> KeyNames()
{
    std::vector<std::string> names{"Title", "Exit"};
    for (int line = 1; line <= DescLines; ++line)
        names.push_back("Desc" + std::to_string(line));
    for (const char *name : {"Dark", "Fightable", "Castable", "Techable", "God"})
        names.push_back(name);
    names.push_back("BeforeExec");
    names.push_back("AfterExec");
    for (std::size_t direction = 0; direction < Module::DirectionCount; ++direction) {
        for (std::size_t part = 0; part < Module::ExitParts.size(); ++part)
            names.push_back(Module::ExitKey(direction, part));
    }
    return names;
}

std::string NumberText(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// The room's texts in the order of KeyNames().
std::vector<std::string> RoomTexts(const Module::Room &room)
{
    std::vector<std::string> texts{room.Title, room.Exit};
    std::size_t start = 0;
    for (int line = 0; line < DescLines; ++line) {
        std::size_t end = std::min(room.Desc.find("\r\n", start), room.Desc.size());
        texts.push_back(start < room.Desc.size() ? room.Desc.substr(start, end - start) : "");
        start = end + 2;
    }
    for (float flag : {room.Dark, room.Fightable, room.Castable, room.Techable})
        texts.push_back(NumberText(flag));
    texts.push_back(NumberText(room.God));
    texts.push_back(room.BeforeExec);
    texts.push_back(room.AfterExec);
    for (const Module::RoomExit &exit : room.Exits) {
        for (std::string Module::RoomExit::*part : Module::ExitParts)
            texts.push_back(exit.*part);
    }
    return texts;
}

} // namespace

WorldText EmptyWorldText(int rooms)
{
    WorldText world;
    world.keys = KeyNames();
    for (int n = 0; n < rooms; ++n)
        world.groups.push_back(std::to_string(n));
    world.values.resize(world.groups.size() * world.keys.size());
    return world;
}

WorldText TextOfRooms(int rooms)
{
    WorldText world = EmptyWorldText(rooms);
    world.values.clear();
    for (int n = 0; n < rooms; ++n) {
        std::vector<std::string> texts = RoomTexts(Module::RoomAt(n));
        world.values.insert(world.values.end(), texts.begin(), texts.end());
    }
    return world;
}
