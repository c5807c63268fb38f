#pragma once

#include "world/file_state.h"

#include <cstdint>
#include <memory>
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
    TooLarge,     // over LargestProfileFile: refused before reading, or before writing
    NotRegular,   // a FIFO, a device, something mounted on it, a file of /proc
    BadName,      // a section or key that would change the file's structure, or none at all
    Changed,      // another program changed the file while it was read or saved
    Busy,         // another save of the file holds it
    NotFlushed,   // the file is replaced, but the folder holding the rename was not flushed
    Other,
};

struct FileStatus
{
    FileError error = FileError::None;
    std::string message; // names the path and the reason, for the user

    bool ok() const { return error == FileError::None; }
};

using FileState = Module::FileState;
using SharedBytes = Module::SharedBytes;

// A full world of 100 rooms is about 1.1 MB; anything far beyond it is not a world file, and
// reading it whole would only exhaust memory. A save never writes more than a load accepts.
inline constexpr std::uint64_t LargestProfileFile = 16 * 1024 * 1024;

struct FileContents
{
    FileStatus status; // not ok when something is at the path that could not be read
    FileState state;   // exists when something is at the path; its bytes when they were read
};

// The file one load reads or one save reads and replaces. Its path is resolved once: a symbolic
// link is followed to where it points (not one another user made in a shared, sticky folder),
// the folder opened, and every later step is relative to that folder, so that no change of a
// name between the read and the replace can redirect the save.
//
// Reading: the whole file or none. A read that ends before the size the file had, a file that
// another program changed meanwhile, and a file changed within the last seconds whose second read
// differs from the first (its times may be set before its new bytes land) are read once more; a
// second such read fails with Changed. A folder, a FIFO or a device is refused as not a regular
// file without ever blocking; a file over LargestProfileFile is refused before reading. A missing
// file or folder gives no bytes, exists = false and an ok status. Never creates anything.
//
// A save takes a lock for the file first (the folder's flock, which the system lets go when the
// saving process ends): a second save waits two seconds at most, then fails with Busy.
class ProfileFile
{
public:
    // Also the verb of its messages: "read", "save". A file in memory is none on a disk: it reads
    // as an empty file and cannot be replaced.
    enum class Use { Read, Save, Memory };

    ProfileFile(const std::string &path, Use use);
    ~ProfileFile();
    ProfileFile(const ProfileFile &) = delete;
    ProfileFile &operator=(const ProfileFile &) = delete;

    const std::string &path() const;
    const FileContents &contents() const;

    // For a save: replaces the file with `bytes`, so that no reader ever sees a partial file: a
    // temporary file of a name no one can foresee, in the same folder (unnamed where the file
    // system allows it), is given the old file's owner, group, access list and every other
    // extended attribute before a byte is written, then is written, given the old file's mode
    // (set-user-ID, set-group-ID and sticky bits included), flushed, named and renamed over the
    // old one, and the folder is flushed. Just before the rename the file must still be the one
    // read, or be missing still, else nothing is changed (Changed). What of the old file cannot be
    // kept (a group the user is not in, another user's file, an attribute only root may set) fails
    // the save with a message that names it. A read-only file (by its mode, for root too), a
    // folder that cannot be written, a missing folder, a full disk, or bytes a load would refuse
    // as too large fail with the reason and leave the old file exactly as it was. A symbolic link
    // stays a link; a hard-linked copy keeps the old content. `*written` (when not null) is the
    // state of the new file on success, and when only the folder's flush failed (NotFlushed).
    FileStatus replace(SharedBytes bytes, FileState *written);

private:
    struct Opened;
    std::unique_ptr<Opened> opened_;
};

// The read of a ProfileFile; `purpose` is the verb of its messages, "read" or "save".
FileContents ReadProfileFile(const std::string &path, std::string_view purpose);

// The replace of a ProfileFile of its own, whose read comes just before.
FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written);

// The state of the file at `path` as it is now (a missing file is one that does not exist).
FileState ReadFileState(const std::string &path);

} // namespace profile
