#pragma once

#include "directions.h"

#include <array>
#include <cstdint>
#include <string>

namespace Module {

inline constexpr int RoomCount = 100;

// The four texts of one exit. Only Loc is interpreted (it names the target room).
struct RoomExit
{
    std::string Loc;
    std::string Area;
    std::string Msg;
    std::string Look;

    bool operator==(const RoomExit &) const = default;
};

// The four texts of an exit in file key order (loc, area, message, look), for walking them.
inline constexpr std::array<std::string RoomExit::*, 4> ExitParts{&RoomExit::Loc, &RoomExit::Area,
                                                                  &RoomExit::Msg, &RoomExit::Look};

// The 34 fields of a room, each initialised to its reset value. Texts are UTF-8; a description
// holds CR LF between its lines. The flags are numbers, not booleans: a file or a grayed check box
// can give any value, and it is kept as it came.
struct Room
{
    std::string Title;
    std::string Exit = "<?>";
    std::string Desc;
    float Dark = 0;
    float Fightable = 1;
    float Castable = 1;
    float Techable = 1;
    std::int16_t God = 0;
    std::string BeforeExec;
    std::string AfterExec;
    std::array<RoomExit, DirectionCount> Exits; // in the order of Directions

    bool operator==(const Room &) const = default;
};

// Every room of the area, in room order: the tables as a whole, or a copy of them.
using Area = std::array<Room, RoomCount>;

// The tables as they stand, to read.
const Area &Tables();

// The room with number `n`. Every access checks its index: a number outside 0 to 99 throws
// RoomIndexError instead of touching memory that is not a room.
const Room &RoomAt(int n);

namespace store {
// The same room, to change it: the area document alone writes the tables (area_document.h), and
// LoadWorld, which by its own definition merges a file into them.
Room &RoomAt(int n);
} // namespace store

// Whether `n` is a room number (0 to 99).
constexpr bool IsRoomNumber(long long n)
{
    return n >= 0 && n < RoomCount;
}

// Resets every room, 0 to 99 in ascending order. Touches neither the editor state nor the window.
// The area document's New and start.
void ClearWorld();
// Resets the room CurrentRoom alone. Touches neither the editor state nor the window. The area
// document's Clear.
void ClearRoom();

// Whether any room of `area` has a title: a world file is written, and read, only for such rooms,
// so an area without one holds nothing a save would keep.
bool HoldsARoom(const Area &area);

} // namespace Module
