#pragma once

#include "world_results.h"

#include "world/find_in_area.h"

#include <optional>
#include <string>
#include <vector>

namespace Module {

// Reads the world file at `path` into an area of its own (LoadResult::rooms), touching no table,
// and lists what the area cannot hold as the file has it (notHeldExactly). A read that fails (out
// of memory included) says why and gives no rooms.
LoadResult ReadWorldFile(const std::string &path);

// Writes every room of `area` with a non-empty title into the file at `path`, replacing the file
// atomically; a room without one loses the editor's keys there. The save's own read of the file
// is the check: with `expected`, the file must hold what that state says, or be gone, and a file
// another program changed since is left alone and the result says so (changedElsewhere). While
// the save runs, another save of the file waits or fails, and a file another program changes or
// puts at the path meanwhile is left alone too. A failed save (out of memory included) leaves the
// old file exactly as it was and says why; so does a save that would write more than a load
// accepts.
SaveResult WriteWorldFile(const std::string &path, const Area &area,
                          const std::optional<profile::FileState> &expected = std::nullopt);

// What a save of `area` would name in SaveResult::notReadBackWhole of the texts `texts`, each a
// room and one of its TextFields (the offset aside): the save's own check, made on a file held in
// memory, so that an edit of many texts can say what a save of them would lose before one is made.
std::vector<FieldProblem> NotReadBackWhole(const Area &area,
                                           const std::vector<TextPosition> &texts);

// The tables written as WriteWorldFile writes an area.
SaveResult SaveWorld(const std::string &path);

// Merges every room whose section in the file has a non-empty "Title" into the tables; other rooms
// keep what they hold. Changes neither CurrentRoom, CurrentExit, WorldFile nor the window. The
// rooms go into the tables, not copied: the result's rooms are reset ones. A load that fails (out
// of memory included) leaves the tables as they were and says why.
LoadResult LoadWorld(const std::string &path);

} // namespace Module
