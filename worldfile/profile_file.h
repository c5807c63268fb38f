#pragma once

#include "world/file_state.h"

#include <cstdint>
#include <string>
#include <string_view>

// Profile files on disk: one read of the whole file, one atomic replace. Standard library and
// system calls only, so that the layers above decide what a file's bytes mean.
namespace profile {

enum class FileError {
    None,
    NotFound,     // no such folder (a missing file is no error for a read)
    AccessDenied, // read-only file or folder, a folder named as the file, no permission
    NoSpace,      // the disk or the quota is full
    TooLarge,     // over LargestProfileFile: refused before reading
    NotRegular,   // a FIFO or a device at the path
    BadName,      // a section or key that would change the file's structure, or none at all
    Changed,      // another program changed the file while it was read, and again on a second try
    Other,
};

struct FileStatus
{
    FileError error = FileError::None;
    std::string message; // names the path and the reason, for the user

    bool ok() const { return error == FileError::None; }
};

using FileState = Module::FileState;

// A full world of 100 rooms is about 1.1 MB; anything far beyond it is not a world file, and
// reading it whole would only exhaust memory.
inline constexpr std::uint64_t LargestProfileFile = 16 * 1024 * 1024;

struct FileContents
{
    std::string bytes;   // empty when the file is missing or could not be read
    bool exists = false; // something is at the path
    FileStatus status;   // not ok when something is there that could not be read
    FileState state;     // the file as read: its hash is of `bytes`
};

// Reads the whole file at `path` once. `purpose` is the verb of its messages: "read" for a load,
// "save" for a save (which reads the file it will replace first). A missing file or folder gives
// empty bytes, exists = false and an ok status. A folder, a FIFO or a device is refused as not a
// regular file without ever blocking; a file over LargestProfileFile is refused before reading.
// The bytes are the whole file or none: a read that ends before the size the file had when it was
// opened, or a file that another program changed meanwhile, is read a second time, and a second
// such read fails with Changed. Never creates anything.
FileContents ReadProfileFile(const std::string &path, std::string_view purpose);

// Replaces the file at `path` with `bytes` so that no reader ever sees a partial file: a temporary
// file in the same folder (unnamed where the file system allows it) is given the old file's owner,
// group, access list, every other extended attribute and mode before a byte is written, then is
// written, flushed, named and renamed over the old one, and the folder is flushed. What of these
// cannot be kept (a group the user is not in, another user's file, an attribute only root may set,
// an attribute that cannot be read) fails the save with a message that names it. A symbolic link
// stays a link: the file it points to is replaced, or created when it does not exist yet. A
// hard-linked copy keeps the old content. A read-only file, a folder that cannot be written, a
// missing folder or a full disk fail with the reason. A failed save leaves the old file exactly as
// it was. On success `*written` (when not null) is the state of the new file.
FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written);

// The state of the file at `path` as it is now (a missing file is one that does not exist).
FileState ReadFileState(const std::string &path);

} // namespace profile
