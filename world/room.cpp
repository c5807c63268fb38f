/*
 * Keeps the single table of rooms that everything here reads or resets. The index check sits in
 * store::RoomAt alone; the read-only RoomAt and both clearing functions go through it, while
 * Tables hands out the whole table by reference.
 */
#include "room.h"

#include "editor_state.h"
#include "errors.h"

#include <algorithm>
#include <string>

namespace Module {

namespace {
Area rooms;
}

RoomIndexError::RoomIndexError(long long n)
    : std::out_of_range("room number " + std::to_string(n) + " is outside 0 to " +
                        std::to_string(RoomCount - 1))
    , number_(n)
{}

Room &store::RoomAt(int n)
{
    // Checked before the cast below, which would turn -1 into a huge index.
    if (!IsRoomNumber(n))
        throw RoomIndexError(n);
    return rooms[static_cast<std::size_t>(n)];
}

const Room &RoomAt(int n)
{
    return store::RoomAt(n);
}

void ClearWorld()
{
    for (int n = 0; n < RoomCount; ++n)
        store::RoomAt(n) = Room{};
}

void ClearRoom()
{
    store::RoomAt(CurrentRoom) = Room{};
}

const Area &Tables()
{
    return rooms;
}

bool HoldsARoom(const Area &area)
{
    return std::ranges::any_of(area, [](const Room &room) { return !room.Title.empty(); });
}

} // namespace Module
