/*
 * Turns the editor's rooms into plain rows of text, one row a room, for libraries that know only
 * sections and keys. KeyNames() and RoomTexts() both walk Module::RoomKeys(), and must expand it
 * alike, or texts would land under the wrong keys. EmptyWorldText() gives the frame that
 * TextOfRooms() fills from the shared tables.
 */
#include "world_text.h"

#include "world/conversions.h"
#include "world/room.h"
#include "worldfile/world_keys.h"

#include <algorithm>

namespace {

using Module::DescLineLimit;

// The keys in the order of the world file's own table, the description as its 20 lines.
std::vector<std::string> KeyNames()
{
    std::vector<std::string> names;
    for (const Module::RoomKey &key : Module::RoomKeys()) {
        if (key.kind != Module::KeyKind::DescLines) {
            names.push_back(key.name);
            continue;
        }
        for (int line = 1; line <= DescLineLimit; ++line)
            names.push_back(Module::DescKey(line));
    }
    return names;
}

// The description's first 20 lines, as many as a load reads.
void AppendDescLines(const std::string &desc, std::vector<std::string> &texts)
{
    std::size_t start = 0;
    for (int line = 0; line < DescLineLimit; ++line) {
        // For "a\r\nb" the first round takes "a" and moves start to 3; the second finds no line
        // end, takes "b" and moves start past the end, so the remaining lines are empty.
        std::size_t end = std::min(desc.find("\r\n", start), desc.size());
        texts.push_back(start < desc.size() ? desc.substr(start, end - start) : "");
        start = end + 2;
    }
}

// The room's texts in the order of KeyNames().
std::vector<std::string> RoomTexts(const Module::Room &room)
{
    std::vector<std::string> texts;
    for (const Module::RoomKey &key : Module::RoomKeys()) {
        switch (key.kind) {
        case Module::KeyKind::Text:
            texts.push_back(Module::TextOf(room, key));
            break;
        case Module::KeyKind::DescLines:
            AppendDescLines(room.Desc, texts);
            break;
        case Module::KeyKind::Flag:
            texts.push_back(Module::NumberText(room.*key.flag));
            break;
        case Module::KeyKind::Level:
            texts.push_back(std::to_string(room.God));
            break;
        }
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
    // The rows are appended, so the empty texts must go first or they would stand before them.
    world.values.clear();
    for (int n = 0; n < rooms; ++n) {
        std::vector<std::string> texts = RoomTexts(Module::store::RoomAt(n));
        world.values.insert(world.values.end(), texts.begin(), texts.end());
    }
    return world;
}
