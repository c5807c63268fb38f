#pragma once

#include "profile_file.h"
#include "profile_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The one read and the one write of a load or a save. While a session is alive, every read and
// write of its file (the platform stand-ins below, and so ReadINI and WriteINI) works on the one
// model read when it began; commit() then replaces the file once, atomically, with what those
// calls made of it. The file ends up as the same calls made one by one would have left it, but
// the file is parsed once and written once, and a save that fails half-way writes nothing.
//
// The active session is the only state of the file layer: one at a time, on the one thread that
// loads and saves. Calls on other files, and all calls outside a session, are complete on their
// own: each reads the file and, for a write, replaces it.
class ProfileSession
{
public:
    // Reads the file at `path`; `purpose` is the verb of the messages ("read", "save").
    ProfileSession(const std::string &path, std::string_view purpose);
    // An empty file held in memory under `name`, never read from nor written to a disk (commit
    // is never called): to see what a save would make of values without one.
    struct InMemory
    {};
    ProfileSession(const std::string &name, InMemory);
    // Ends the span; what was not committed is dropped.
    ~ProfileSession();
    ProfileSession(const ProfileSession &) = delete;
    ProfileSession &operator=(const ProfileSession &) = delete;

    // Not ok when something is at the path that could not be read; nothing is then written.
    const FileStatus &readStatus() const { return read_; }
    // The file as the session read it.
    const FileState &readState() const { return state_; }

    // Writes the file when something changed; the first failure, if any. `written`, when given,
    // is the state of the file afterwards.
    FileStatus commit(FileState *written);

    ProfileModel &model() { return model_; }

    // The active session when it holds `path`, else nullptr.
    static ProfileSession *heldFor(const std::string &path);

private:
    ProfileSession(const std::string &path, FileContents file);

    std::string path_;
    ProfileModel model_;
    FileStatus read_;
    FileState state_;
    ProfileSession *outer_;
};

// std::nullopt stands for the platform's NULL pointer.
using Name = std::optional<std::string_view>;

// Our stand-in for GetPrivateProfileStringA: fills `buffer` from the file at `path` (or the
// session's model of it) as the platform does. With no section it lists the section names, with
// no key the section's keys, each name followed by a NUL and the list by one more (a list too
// long is cut to size - 2 characters and one NUL); otherwise the value, or the default with its
// trailing blanks removed, cut to the buffer and followed by a NUL. Returns the number of
// characters placed before the final NUL. A missing or unreadable file reads as an empty one and
// is never created.
std::size_t ReadProfileString(Name section, Name key, Name fallback, char *buffer, std::size_t size,
                              const std::string &path);

// Our stand-in for WritePrivateProfileStringA: stores `value` under `key` of `section` (see
// ProfileModel::set); no value removes the key, no key removes the section. A call without a
// section (the platform's cache flush included) does nothing and fails.
FileStatus WriteProfileString(Name section, Name key, Name value, const std::string &path);

} // namespace profile
