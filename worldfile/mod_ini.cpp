#include "mod_ini.h"

#include "profile_session.h"
#include "text_encoding.h"
#include "world/conversions.h"

namespace modINI {

namespace {

// A first buffer that holds the keys of every room section the editor writes.
constexpr std::size_t FirstListSize = 4096;

} // namespace

std::string ReadINI(const std::string &path, std::string_view section, std::string_view key)
{
    char buffer[ReadLimit];
    std::string fileSection = textcode::Cp1252FromUtf8(section);
    std::string fileKey = textcode::Cp1252FromUtf8(key);
    std::size_t length =
        profile::ReadProfileString(fileSection, fileKey, "", buffer, sizeof buffer, path);
    return textcode::Utf8FromCp1252(std::string_view(buffer, length));
}

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::string_view value)
{
    return profile::WriteProfileString(textcode::Cp1252FromUtf8(section),
                                       textcode::Cp1252FromUtf8(key),
                                       textcode::Cp1252FromUtf8(value), path);
}

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, float value)
{
    return WriteINI(path, section, key, std::string_view(Module::NumberText(value)));
}

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::int16_t value)
{
    return WriteINI(path, section, key, std::string_view(std::to_string(value)));
}

profile::FileStatus DeleteINIKey(const std::string &path, std::string_view section,
                                 std::string_view key)
{
    return profile::WriteProfileString(textcode::Cp1252FromUtf8(section),
                                       textcode::Cp1252FromUtf8(key), std::nullopt, path);
}

profile::FileStatus DeleteINISection(const std::string &path, std::string_view section)
{
    return profile::WriteProfileString(textcode::Cp1252FromUtf8(section), std::nullopt,
                                       std::nullopt, path);
}

std::vector<std::string> ReadINIKeys(const std::string &path, std::string_view section)
{
    std::string fileSection = textcode::Cp1252FromUtf8(section);
    std::string buffer;
    std::size_t length = 0;
    // A list cut to the buffer comes back as size - 2 characters: then again, with more room.
    for (std::size_t size = FirstListSize;; size *= 2) {
        buffer.assign(size, '\0');
        length = profile::ReadProfileString(fileSection, std::nullopt, "", buffer.data(),
                                            buffer.size(), path);
        if (length + 2 != size)
            break;
    }
    std::vector<std::string> keys;
    for (std::string_view list(buffer.data(), length); !list.empty();) {
        std::size_t end = list.find('\0');
        keys.push_back(textcode::Utf8FromCp1252(list.substr(0, end)));
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    return keys;
}

} // namespace modINI
