#pragma once

#include "world_results.h"

#include <string>

namespace Module {

// Writes every room with a non-empty title into the file at `path`, replacing the file atomically;
// a room emptied in the editor loses its keys there. A failed save (out of memory included) leaves
// the old file exactly as it was and says why.
SaveResult SaveWorld(const std::string &path);

// Merges every room whose section in the file has a non-empty "Title" into the tables; other rooms
// keep what they hold. Changes neither CurrentRoom, CurrentExit, WorldFile nor the window. A load
// that fails (out of memory included) leaves the tables as they were and says why.
LoadResult LoadWorld(const std::string &path);

} // namespace Module
