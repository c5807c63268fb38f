#pragma once

// The recovery copy: the editor's unsaved work, kept in a file of its own so that a crash, a kill
// or a logout loses nothing. It holds the document as it stands (every room that is not a reset
// one, the window's typing not yet stored, the world file's name, the current room and exit), as a
// profile file of kept values (kept_values.h): one section of the copy's own, "[Recovery]", one
// "[Typed]" for the typing, one section a room, named as a world file names it, with its keys, and
// "[End]" last. Every text comes back exactly, however long and whatever it holds.

#include "profile_file.h"

#include "world/room.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Module {

struct RecoveryCopy
{
    Area rooms;
    // The current room as the window would store it, where the window holds typing.
    std::optional<Room> typed;
    std::string worldFile; // "" for the new area
    std::int16_t currentRoom = 0;
    std::string currentExit = "north";

    bool operator==(const RecoveryCopy &) const = default;
};

std::string RecoveryCopyText(const RecoveryCopy &copy);
// The copy the text holds; nullopt for a text that is not a copy whole (another version, a
// room or an exit that does not exist, a number that is not one).
std::optional<RecoveryCopy> RecoveryCopyFromText(std::string_view text);

// Replaces the copy at `path` atomically (profile::ReplaceProfileFile): a failed write leaves the
// copy that was there as it was, and touches nothing else.
profile::FileStatus WriteRecoveryCopy(const std::string &path, const RecoveryCopy &copy);

struct ReadCopy
{
    std::optional<RecoveryCopy> copy; // none when the file is missing, unreadable or no copy
    profile::FileStatus status;       // not ok when the file could not be read
};
ReadCopy ReadRecoveryCopy(const std::string &path);

// Makes the folder, and each folder above it that is missing, for the user alone (mode 0700): the
// copies hold the user's work.
profile::FileStatus MakePrivateFolder(const std::string &folder);

} // namespace Module
