#pragma once

#include "profile_file.h"
#include "profile_model.h"
#include "profile_syntax.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace profile {
class ProfileSession;
}

// One value of a profile file at a time, in the program's UTF-8, through the platform stand-ins
// of profile_session.h. The file holds Windows-1252: both directions convert here, the way to the
// file with the platform's best fit.
//
// Each call with a path is a complete operation on that file: it reads the file and, for a write,
// replaces it. The same calls handed a profile::ProfileSession work on the session's one model of
// its file, which the session's commit writes.
namespace modINI {

using profile::ProfileSession;
using profile::ReadLimit;

// The value of `key` in `section`, or "" when the file, the section or the key is missing: what a
// buffer of ReadLimit characters receives, so at most 254 characters.
std::string ReadINI(const std::string &path, std::string_view section, std::string_view key);
std::string ReadINI(const ProfileSession &session, std::string_view section, std::string_view key);

// What a read of a value as ReadINI gives it could not keep of the file's value.
struct Value
{
    std::size_t length = 0; // the file's value, in characters of Windows-1252, quotes stripped
    std::size_t kept = 0;   // of those, the ones the read kept: at most 254
    bool nearest = false;   // it holds characters Windows-1252 lacks, read as near letters or '?'
    bool found = false;     // the section has a line of the key with a value
};

// A section of the session's file, found once for the reads of many of its keys; nullopt where
// the file has none of the name.
using Section = std::optional<profile::ProfileModel::SectionId>;
Section FindINISection(const ProfileSession &session, std::string_view section);

// A key's name, converted and hashed once for the reads of it in many sections.
class Key
{
public:
    explicit Key(std::string_view utf8);
    Key(const Key &other);
    Key &operator=(const Key &) = delete;

    const profile::KeyName &name() const { return name_; }

private:
    std::string text_; // Windows-1252
    profile::KeyName name_;
};

// The value as ReadINI gives it, appended to `text`, in one look-up and one conversion.
Value ReadINIValue(const ProfileSession &session, const Section &section, const Key &key,
                   std::string &text);
// The two halves of that: the look-up, which gives the value as the file holds it (its text views
// the session's file, or `storage`), and the conversion of what it found. Between them the caller
// learns the sizes of many values before it converts them into one text.
std::optional<profile::ValueRead> FindINIValue(const ProfileSession &session,
                                               const Section &section, const Key &key,
                                               std::string &storage);
Value AppendINIValue(const std::optional<profile::ValueRead> &found, std::string &text);

// Stores the value; numbers in their plain decimal form ("0", "1", "0.5", "-3"). The result says
// whether the file (or the session's model) took it.
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::string_view value);
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, float value);
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::int16_t value);
// Converts the value once, and leaves the model as it is when the file already reads it so.
profile::FileStatus WriteINI(ProfileSession &session, std::string_view section,
                             std::string_view key, std::string_view value);
profile::FileStatus WriteINI(ProfileSession &session, std::string_view section,
                             std::string_view key, float value);
profile::FileStatus WriteINI(ProfileSession &session, std::string_view section,
                             std::string_view key, std::int16_t value);

profile::FileStatus DeleteINISection(const std::string &path, std::string_view section);
profile::FileStatus DeleteINISection(ProfileSession &session, std::string_view section);

// What a removal of keys left.
struct KeysRemoved
{
    profile::FileStatus status; // whether the file took the removal
    std::size_t keysLeft = 0;   // the key lines the section still holds, comments included
};

// Removes every key of the section whose name `leftover` picks (handed to it in UTF-8), each of
// its duplicates included, wherever it stands. The platform's own listing of a section's keys
// ends at a line with an empty name ("=x"), so a removal that went by it would leave the keys
// after such a line in the file for the next load to find.
KeysRemoved DeleteINIKeys(const std::string &path, std::string_view section,
                          const std::function<bool(std::string_view key)> &leftover);
KeysRemoved DeleteINIKeys(ProfileSession &session, std::string_view section,
                          const std::function<bool(std::string_view key)> &leftover);

} // namespace modINI
