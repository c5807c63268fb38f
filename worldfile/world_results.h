#pragma once

#include "profile_file.h"

#include "world/room.h"

#include <string>
#include <vector>

// What a load or a save of a world file tells its caller.
namespace Module {

// A field of a room that a load or a save could not carry over exactly.
struct FieldProblem
{
    int room = 0;       // room number 0..99
    std::string field;  // the file key of the field: "Title", "Desc", "North", "God", ...
    std::string reason; // one short phrase for the user: "longer than 254 characters", ...

    bool operator==(const FieldProblem &) const = default;
};

struct SaveResult
{
    bool ok = false;
    std::string error; // when !ok: names the path and the reason
    // When ok: the fields that were written as well as the format allows but will not load back as
    // they are (over 254 characters, more than 20 description lines, characters the file's code
    // page cannot hold, line breaks in a one-line value).
    std::vector<FieldProblem> notReadBackWhole;
    // When ok, or when only the flush of the folder failed: the file as this save left it.
    profile::FileState file;
    // When !ok because the file is no longer as the caller last knew it: another program changed
    // it. Nothing was written; the caller may ask and save again without the expectation.
    bool changedElsewhere = false;
};

struct LoadResult
{
    // The rooms whose sections hold a non-empty "Title"; every other room is a reset one.
    Area rooms;
    bool readable = true; // false when the file exists but could not be read
    std::string error;    // when !readable: names the path and the reason
    // Values that the tables cannot hold as the file has them: texts over 254 characters (cut),
    // description lines past the 20th (not read; the next save removes them), characters a
    // Unicode file has that Windows-1252 lacks (read as near letters or '?'), a level beyond 16
    // bits.
    std::vector<FieldProblem> notHeldExactly;
    profile::FileState file; // the file as this load read it
};

} // namespace Module
