/*
 * Turns a whole area into one edit that lists its rooms in ascending order, changed or not, and
 * counts the rooms of two areas that SameWhenSaved tells apart, pairing them by index.
 */
#include "restore.h"

#include "history.h"

namespace Module {

Edit RestoreEdit(const Area &rooms, const std::optional<Room> &typed, std::int16_t room)
{
    Edit edit{"Restore unsaved work", {}, room};
    for (std::int16_t n = 0; n < RoomCount; ++n)
        edit.rooms.push_back({n, n == room && typed ? *typed : rooms[static_cast<std::size_t>(n)]});
    return edit;
}

int RoomsDifferingWhenSaved(const Area &area, const Area &saved)
{
    int differing = 0;
    for (std::size_t n = 0; n < area.size(); ++n)
        differing += SameWhenSaved(area[n], saved[n]) ? 0 : 1;
    return differing;
}

} // namespace Module
