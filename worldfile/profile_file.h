#pragma once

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
    TooLarge,     // larger than any world file
    NotRegular,   // a FIFO, a device, a socket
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

inline constexpr std::uint64_t LargestProfileFile = 16 * 1024 * 1024;

struct FileContents
{
    std::string bytes;   // empty when the file is missing or unreadable
    bool exists = false; // something is at the path
    FileStatus status;   // not ok when something is there that could not be read
    FileState state;     // the file as read
};

// Reads the whole file at `path` once. `purpose` is the verb of its messages ("read", "save").
// A missing file (or folder) gives no bytes and an ok status; a folder, a device, a file without
// read permission or one over LargestProfileFile give no bytes and the reason. Never creates
// anything.
FileContents ReadProfileFile(const std::string &path, std::string_view purpose);

// Replaces the file at `path` with `bytes` so that no reader ever sees a partial file. On success
// `written`, when given, is the state of the new file.
FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written);

// The status for a system error `errorNumber` while doing `what` ("read", "write") to `path`.
FileStatus SystemFailure(int errorNumber, std::string_view what, const std::string &path);

} // namespace profile
