#pragma once

#include "world_text.h"

#include <string>

// A general INI library used as a program would use it in place of the project's world file.
struct Peer
{
    // Reads every key of every section of `world` from the file at `path` into `world`.
    bool (*load)(const std::string &path, WorldText &world);
    // Sets every key of `world` in the file at `path` (keeping what the file already holds) and
    // writes the file as the library writes it.
    bool (*save)(const std::string &path, const WorldText &world);
};

extern const Peer QSettingsPeer;
extern const Peer GKeyFilePeer;
