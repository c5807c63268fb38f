#pragma once

#include "profile_file.h"
#include "profile_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The one read and the one write of a load or a save. The session reads the file when it begins,
// and every read and write handed the session (modINI's calls that take it) works on the one model
// made of it; commit() then replaces the file once, atomically, with what those calls made of it.
// The file ends up as the same calls made one by one would have left it, but it is read once and
// written once, and a save that fails half-way writes nothing. A session for a save holds the
// file's lock from its start to its end.
class ProfileSession
{
public:
    // Reads the file at `path`; `purpose` is "read" for a load, "save" for a save, and the verb
    // of the messages.
    ProfileSession(const std::string &path, std::string_view purpose);
    // An empty file held in memory under `name`, never read from nor written to a disk (its
    // commit fails): to see what a save would make of values without one.
    struct InMemory
    {};
    ProfileSession(const std::string &name, InMemory);

    const std::string &path() const { return file_.path(); }
    // Not ok when something is at the path that could not be read; nothing is then written.
    const FileStatus &readStatus() const { return file_.contents().status; }
    // The file as the session read it.
    const FileState &readState() const { return file_.contents().state; }

    ProfileModel &model() { return model_; }
    const ProfileModel &model() const { return model_; }

    // Writes the file when something changed; the first failure, if any. `written`, when given,
    // is the state of the file afterwards.
    FileStatus commit(FileState *written);

private:
    ProfileFile file_;
    ProfileModel model_;
};

// std::nullopt stands for the platform's NULL pointer.
using Name = std::optional<std::string_view>;

// Our stand-in for GetPrivateProfileStringA, a complete operation on the file at `path`: fills
// `buffer` as the platform does. With no section it lists the section names, with no key the
// section's keys, each name followed by a NUL and the list by one more (a list too long is cut to
// size - 2 characters and one NUL); otherwise the value, or the default with its trailing blanks
// removed, cut to the buffer and followed by a NUL. Returns the number of characters placed
// before the final NUL. A missing or unreadable file reads as an empty one and is never created.
std::size_t ReadProfileString(Name section, Name key, Name fallback, char *buffer, std::size_t size,
                              const std::string &path);

// Our stand-in for WritePrivateProfileStringA, a complete operation on the file at `path`: stores
// `value` under `key` of `section` (see ProfileModel::set); no value removes the key, no key
// removes the section. A call without a section (the platform's cache flush included) does
// nothing and fails.
FileStatus WriteProfileString(Name section, Name key, Name value, const std::string &path);

// What a write to a model tells its caller: a refused name names the path.
FileStatus StatusOf(Change change, const std::string &path);

} // namespace profile
