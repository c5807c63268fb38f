#pragma once

#include "profile_session.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value of a profile file at a time, in the program's UTF-8. The file holds Windows-1252: both
// directions convert here. Inside a profile::ProfileSession the calls work on the session's copy.
namespace modINI {

// The buffer a read hands to the platform, its terminating NUL included: a value reads back as
// at most 254 characters.
inline constexpr std::size_t ReadLimit = 255;

// The value of `key` in `section`, or "" when the file, the section or the key is missing.
std::string ReadINI(const std::string &path, std::string_view section, std::string_view key);
// The same into `value`, whose storage is reused: loaders read thousands of values.
void ReadINI(const std::string &path, std::string_view section, std::string_view key,
             std::string &value);
// Appends the value to `text`.
void AppendINI(const std::string &path, std::string_view section, std::string_view key,
               std::string &text);

// Reads keys of one section as ReadINI does, finding the file and the section once: for loaders
// that read many keys of a section in a row and write nothing in between. Inside a session it
// reads the session's copy; outside one, the file as it was when the reader was made.
class KeyList;

class SectionReader
{
public:
    SectionReader(const std::string &path, std::string_view section);
    // Also finds the keys of the list in one walk over the section, for reading them by number.
    SectionReader(const std::string &path, std::string_view section, const KeyList &keys);

    // As ReadINI and AppendINI.
    void read(std::string_view key, std::string &value) const;
    void append(std::string_view key, std::string &text) const;
    // The same for key number `key` of the list the reader was made with.
    void read(std::size_t key, std::string &value) const;
    void append(std::size_t key, std::string &text) const;

private:
    std::optional<profile::ProfileFile> own_;
    const profile::ProfileModel *model_ = nullptr;
    profile::ProfileModel::FoundSection section_;
    const KeyList *keys_ = nullptr;
    std::vector<std::uint32_t> lines_; // by the key's place in the list's table
};

// The keys a loader reads in every section, in UTF-8, prepared once for many SectionReaders.
// A key that is not plain ASCII once trimmed is read the usual way.
class KeyList
{
public:
    explicit KeyList(std::vector<std::string> keys);
    KeyList(KeyList &&) noexcept;
    KeyList &operator=(KeyList &&) noexcept;
    ~KeyList();

private:
    friend class SectionReader;
    static constexpr std::uint32_t ReadAsUsual = std::numeric_limits<std::uint32_t>::max();

    std::vector<std::string> keys_;
    std::vector<std::uint32_t> places_; // in table_, or ReadAsUsual
    std::unique_ptr<profile::NameTable> table_;
};

// Stores the value; numbers in their plain decimal form ("0", "1", "0.5", "-3"). The result says
// whether the file took it (inside a session: the copy; the file is written at commit).
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::string_view value);
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, float value);
// The same write of a value the caller has found to be ASCII without CR, LF or NUL
// (textcode::IsPlainLine): its bytes are not looked at again.
profile::FileStatus WritePlainINI(const std::string &path, std::string_view section,
                                  std::string_view key, std::string_view value);
profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::int16_t value);

profile::FileStatus DeleteINIKey(const std::string &path, std::string_view section,
                                 std::string_view key);
profile::FileStatus DeleteINISection(const std::string &path, std::string_view section);

// Every key of the section in file order, comment keys included.
std::vector<std::string> ReadINIKeys(const std::string &path, std::string_view section);
// Those of them for which `wanted` holds, in the same order, without copying the others.
std::vector<std::string> ReadINIKeysWhere(const std::string &path, std::string_view section,
                                          const std::function<bool(std::string_view)> &wanted);
// Whether the section exists and holds nothing but blank lines.
bool INISectionIsBlank(const std::string &path, std::string_view section);

} // namespace modINI
