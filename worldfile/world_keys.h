#pragma once

#include "world/room.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The keys of a room section and the fields they hold: the one table that load, save, the removal
// of leftovers and the test for the editor's own keys all read.
namespace Module {

// A load reads the description lines Desc1 to Desc20 and no more.
inline constexpr int DescLineLimit = 20;

enum class KeyKind {
    Text,      // a text of the room or of one of its exits
    DescLines, // the description, one key a line: "Desc1", "Desc2", ...
    Flag,      // a number
    Level,     // a 16-bit whole number
};

struct RoomKey
{
    std::string name; // the file key; for the description, the prefix of its lines' keys
    KeyKind kind = KeyKind::Text;
    std::string Room::*text = nullptr;         // a text of the room itself
    std::size_t direction = 0;                 // for an exit's text (text is then null):
    std::string RoomExit::*exitText = nullptr; // that exit's loc, area, message or look
    float Room::*flag = nullptr;
};

// The 34 keys in the order a save writes them: "Title", "Exit", the description, "Dark",
// "Fightable", "Castable", "Techable", "God", "BeforeExec", "AfterExec", then the four keys of
// each exit in the order of Directions.
const std::array<RoomKey, 34> &RoomKeys();

// The text a Text key holds in `room`.
std::string &TextOf(Room &room, const RoomKey &key);
const std::string &TextOf(const Room &room, const RoomKey &key);

// "Desc1", "Desc2", ...
std::string DescKey(int line);
// The line number of a key "Desc<n>" (n in decimal without leading zeros, letters in any case).
std::optional<int> DescLineOf(std::string_view key);

// Whether the key is one of those the editor writes for a room (in any letter case).
bool IsEditorKey(std::string_view key);

} // namespace Module
