#pragma once

#include "profile_file.h"
#include "profile_syntax.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

profile::FileStatus DeleteINIKey(const std::string &path, std::string_view section,
                                 std::string_view key);
profile::FileStatus DeleteINISection(const std::string &path, std::string_view section);

// The keys of the section as the platform lists them (file order, comments left out).
std::vector<std::string> ReadINIKeys(const std::string &path, std::string_view section);

} // namespace modINI
