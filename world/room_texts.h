#pragma once

// The texts of a room, one table of them: what find and replace walk, in the order of the file's
// keys (the title, the exits summary, the description, the two TCL codes, then the four texts of
// each exit in the order of Directions).

#include "room.h"

#include <array>
#include <cstddef>
#include <string>

namespace Module {

struct TextField
{
    std::string key;     // the file key: "Title", "Desc", "Northmsg"
    std::string caption; // as the window names its box: "Description", "North message"
    std::string Room::*text = nullptr; // a text of the room itself; null for an exit's text:
    std::size_t direction = 0;         // that exit's
    std::string RoomExit::*exitText = nullptr;
};

inline constexpr std::size_t TextFieldCount = 5 + DirectionCount * ExitParts.size();

const std::array<TextField, TextFieldCount> &TextFields();

// The text that `field` names in `room`.
const std::string &FieldText(const Room &room, const TextField &field);
std::string &FieldText(Room &room, const TextField &field);

// The index of the field that holds the title.
inline constexpr std::size_t TitleField = 0;

} // namespace Module
