#pragma once

#include "profile_file.h"
#include "profile_model.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// std::nullopt stands for the platform's NULL pointer.
using Name = std::optional<std::string_view>;

// Our stand-in for GetPrivateProfileStringA: fills `buffer` as ReadInto does from the file at
// `path` (or the session's copy of it). A missing or unreadable file reads as an empty one and is
// never created.
std::size_t ReadProfileString(Name section, Name key, Name fallback, char *buffer, std::size_t size,
                              const std::string &path);

// Our stand-in for WritePrivateProfileStringA: stores `value` under `key` of `section` (see
// ProfileModel::set); no value removes the key, no key removes the section. Outside a session
// each call reads the file and replaces it atomically when something changed. A call without a
// section (the platform's cache flush included) does nothing and fails.
FileStatus WriteProfileString(Name section, Name key, Name value, const std::string &path);

// A file's model as one read left it.
struct ProfileFile
{
    ProfileModel model;  // empty when the file is missing or unreadable
    bool exists = false; // something is at the path
    FileStatus status;   // not ok when something is there that could not be read
};

ProfileFile ReadProfileModel(const std::string &path);
FileStatus ReplaceProfileModel(const std::string &path, const ProfileModel &model);

// One profile file as a session holds it.
struct SessionFile
{
    std::string path;
    ProfileFile file;
    FileStatus failure; // the first write that could not be carried out
};

// Spans one load or one save: every read and write of a profile file inside it works on one
// in-memory copy, read on first use, and commit() writes each changed file once, atomically. The
// file ends up as the same calls made one by one would have left it. Outside a session every call
// is complete on its own. Sessions do not nest: an inner one joins the outer one, which writes.
class ProfileSession
{
public:
    ProfileSession();
    // Writes what is left to write, unless an exception is unwinding: a half-done save is dropped.
    ~ProfileSession();
    ProfileSession(const ProfileSession &) = delete;
    ProfileSession &operator=(const ProfileSession &) = delete;

    // Writes every changed file; the first failure, if any. A file that could not be read is never
    // written over.
    FileStatus commit();

    // The file as the active session holds it, read on first use; nullptr outside a session.
    static SessionFile *heldFile(const std::string &path);

private:
    std::vector<std::unique_ptr<SessionFile>> files_;
    SessionFile *lastUsed_ = nullptr;
    bool owner_ = false;
    int uncaughtAtStart_ = 0;
};

FileStatus StatusOf(Change change, const std::string &path);

// Runs `read(const ProfileModel &)` on the file at `path`: the session's copy, or a fresh read.
template <typename Read>
auto ReadProfile(const std::string &path, Read &&read)
{
    if (SessionFile *held = ProfileSession::heldFile(path))
        return read(held->file.model);
    ProfileFile file = ReadProfileModel(path);
    return read(file.model);
}

// Runs `edit(ProfileModel &) -> Change` on the file at `path`: in the session's copy, or on a fresh
// read that is then written back atomically if it changed. An existing file that could not be
// read is never written over.
template <typename Edit>
FileStatus EditProfile(const std::string &path, Edit &&edit)
{
    if (SessionFile *held = ProfileSession::heldFile(path)) {
        if (!held->file.status.ok()) {
            if (held->failure.ok())
                held->failure = held->file.status;
            return held->file.status;
        }
        return StatusOf(edit(held->file.model), path);
    }
    ProfileFile file = ReadProfileModel(path);
    if (!file.status.ok())
        return file.status;
    Change change = edit(file.model);
    if (change != Change::Changed)
        return StatusOf(change, path);
    return ReplaceProfileModel(path, file.model);
}

} // namespace profile
