#pragma once

// Part of the load alone (world_file.cpp); the results a caller sees are in world_results.h.

#include "world_results.h"

#include <string>

namespace Module {

// Reads the world file at `path` into an area of its own, in one session, noting each value the
// area cannot hold as the file has it. Exceptions (out of memory) go to the caller.
LoadResult LoadRooms(const std::string &path);

} // namespace Module
