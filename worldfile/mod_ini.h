#pragma once

#include "profile_file.h"
#include "profile_syntax.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One value of a profile file at a time, in the program's UTF-8, through the platform stand-ins
// of profile_session.h. The file holds Windows-1252: both directions convert here, the way to the
// file with the platform's best fit. Inside a profile::ProfileSession of the same file the calls
// work on the session's model.
namespace modINI {

using profile::ReadLimit;

// The value of `key` in `section`, or "" when the file, the section or the key is missing: what a
// buffer of ReadLimit characters receives, so at most 254 characters.
std::string ReadINI(const std::string &path, std::string_view section, std::string_view key);

// Stores the value; numbers in their plain decimal form ("0", "1", "0.5", "-3"). The result says
// whether the file took it (inside a session: the model; the file is written at commit).
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::string_view value);
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, float value);
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::int16_t value);

profile::FileStatus DeleteINISection(const std::string &path, std::string_view section);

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

} // namespace modINI
