#include "mod_ini.h"

#include "profile_session.h"
#include "text_encoding.h"
#include "world/conversions.h"

namespace modINI {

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

profile::FileStatus DeleteINISection(const std::string &path, std::string_view section)
{
    return profile::WriteProfileString(textcode::Cp1252FromUtf8(section), std::nullopt,
                                       std::nullopt, path);
}

// Outside a session the removal is complete on its own, as every other call here: the file is
// read, changed and replaced through a session of its own.
KeysRemoved DeleteINIKeys(const std::string &path, std::string_view section,
                          const std::function<bool(std::string_view key)> &leftover)
{
    const std::string fileSection = textcode::Cp1252FromUtf8(section);
    auto removeFrom = [&](profile::ProfileSession &session) -> KeysRemoved {
        if (!session.readStatus().ok()) // an unreadable file is never written over
            return {session.readStatus(), 0};
        return {{}, session.model().removeKeys(fileSection, [&](std::string_view key) {
                    return leftover(textcode::Utf8FromCp1252(key));
                })};
    };
    if (profile::ProfileSession *held = profile::ProfileSession::heldFor(path))
        return removeFrom(*held);
    profile::ProfileSession own(path, "write");
    KeysRemoved removed = removeFrom(own);
    if (removed.status.ok())
        removed.status = own.commit(nullptr);
    return removed;
}

} // namespace modINI
