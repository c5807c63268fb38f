#pragma once

#include "profile_model.h"

#include <cstdint>
#include <string>
#include <string_view>

// Profile files on disk: one read into a model, one atomic replace.
namespace profile {

enum class FileError {
    None,
    NotFound,     // no such folder (a missing file is no error for a read)
    AccessDenied, // read-only file or folder, a folder named as the file, no permission
    NoSpace,      // the disk or the quota is full
    BadName,      // a section or key that would change the file's structure, or none at all
    Other,
};

struct FileStatus
{
    FileError error = FileError::None;
    std::string message; // names the path and the system's reason

    bool ok() const { return error == FileError::None; }
};

// A file as a read or a save last left it: enough to tell, before writing over it, whether another
// program changed it in between.
struct FileState
{
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // nanoseconds since the epoch
    std::size_t hash = 0;        // of the bytes (std::hash: compared within one run only)

    bool operator==(const FileState &) const = default;
    // Whether the file holds the same bytes: a file touched without a change still counts as the
    // same.
    bool sameBytes(const FileState &other) const
    {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

// The state of the file at `path` as it is now (a missing file is one that does not exist).
FileState ReadFileState(const std::string &path);

struct ProfileFile
{
    ProfileModel model;  // empty when the file is missing or unreadable
    bool exists = false; // something is at the path
    FileStatus status;   // not ok when something is there that could not be read
};

// Reads the whole file at `path` once. A missing file (or folder) gives an empty model and an ok
// status; a folder, a device, a file without read permission give an empty model and the reason.
// Never creates anything.
ProfileFile ReadProfileFile(const std::string &path);

// Replaces the file at `path` with the model's bytes so that no reader ever sees a partial file:
// a temporary file in the same folder is written, flushed to disk and renamed over the old one,
// then the folder is flushed. The old file's permission bits are kept. A read-only file, a missing
// folder or a full disk fail with the reason and leave the old file as it was.
FileStatus ReplaceProfileFile(const std::string &path, const ProfileModel &model);

// The status for a system error `errorNumber` while doing `what` ("read", "write") to `path`.
FileStatus SystemFailure(int errorNumber, std::string_view what, const std::string &path);

} // namespace profile
