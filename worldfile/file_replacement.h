#pragma once

// Part of the file layer alone (profile_file.cpp): the new file of a save, from its temporary
// file to the rename.

#include "file_failure.h"

#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace profile {

// Where a save puts its new file: the folder, opened once, and the name in it; the old file, open,
// where there is one.
struct SaveTarget
{
    const std::string &path;       // as the caller named it, for the messages
    const std::string &folderPath; // where links lead, for the messages
    const std::string &name;
    int folder = -1;
    int old = -1; // none when there is no old file
    struct stat oldInfo = {};
};

// Writes `bytes` into a new file beside the old one and renames it over the old one, once
// `stillAsRead` has found the old one (or its absence) as the save read it. Only leftovers of
// saves of the same file go from the folder, which no other save of it holds while the caller
// holds its lock. A failure but NotFlushed (the folder's flush, after the rename) leaves the old
// file as it was.
FileStatus ReplaceFile(const SaveTarget &target, std::string_view bytes,
                       const std::function<FileStatus()> &stillAsRead);

} // namespace profile
