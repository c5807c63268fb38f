#include "profile_session.h"

#include <cstring>

namespace profile {

namespace {

ProfileSession *activeSession = nullptr;

FileStatus BadName(const std::string &path, std::string_view reason)
{
    return {FileError::BadName, "cannot write \"" + path + "\": " + std::string(reason)};
}

FileStatus StatusOf(Change change, const std::string &path)
{
    if (change == Change::Refused)
        return BadName(path, "a section or key name that would not read back as itself");
    return {};
}

std::size_t PutList(const std::vector<std::string> &names, char *buffer, std::size_t size)
{
    std::string list;
    for (const std::string &name : names)
        list.append(name).push_back('\0');
    std::size_t length = list.size();
    if (length + 1 > size)
        length = size >= 2 ? size - 2 : 0;
    std::memcpy(buffer, list.data(), length);
    buffer[length] = '\0';
    return length;
}

// The default as the platform hands it back: trailing blanks removed, then read like a value.
std::string DefaultValue(std::string_view fallback, std::size_t size)
{
    while (!fallback.empty() && IsBlank(fallback.back()))
        fallback.remove_suffix(1);
    bool quoted = IsQuoted(fallback);
    std::string_view inner = quoted ? fallback.substr(1) : fallback;
    return std::string(inner.substr(0, ClippedLength(inner.size(), quoted, size)));
}

std::size_t ReadInto(const ProfileModel &model, Name section, Name key, Name fallback, char *buffer,
                     std::size_t size)
{
    if (size == 0)
        return 0;
    if (!section)
        return PutList(model.sectionNames(), buffer, size);
    if (!key)
        return PutList(model.keyNames(*section), buffer, size);
    if (std::optional<std::size_t> length = model.read(*section, *key, buffer, size))
        return *length;
    std::string text = DefaultValue(fallback.value_or(""), size);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return text.size();
}

Change Edit(ProfileModel &model, std::string_view section, Name key, Name value)
{
    if (!key)
        return model.removeSection(section);
    if (!value)
        return model.removeKey(section, *key);
    return model.set(section, *key, *value);
}

} // namespace

ProfileSession::ProfileSession(const std::string &path, std::string_view purpose)
    : ProfileSession(path, ReadProfileFile(path, purpose))
{}

ProfileSession::ProfileSession(const std::string &name, InMemory)
    : ProfileSession(name, FileContents{})
{}

ProfileSession::ProfileSession(const std::string &path, FileContents file)
    : path_(path)
    , model_(std::move(file.bytes))
    , read_(std::move(file.status))
    , state_(file.state)
    , outer_(activeSession)
{
    activeSession = this;
}

ProfileSession::~ProfileSession()
{
    activeSession = outer_;
}

FileStatus ProfileSession::commit(FileState *written)
{
    if (!read_.ok())
        return read_;
    if (!model_.changed()) {
        if (written)
            *written = state_;
        return {};
    }
    return ReplaceProfileFile(path_, model_.bytes(), written);
}

ProfileSession *ProfileSession::heldFor(const std::string &path)
{
    return activeSession && activeSession->path_ == path ? activeSession : nullptr;
}

std::size_t ReadProfileString(Name section, Name key, Name fallback, char *buffer, std::size_t size,
                              const std::string &path)
{
    if (ProfileSession *held = ProfileSession::heldFor(path))
        return ReadInto(held->model(), section, key, fallback, buffer, size);
    ProfileModel model(ReadProfileFile(path, "read").bytes);
    return ReadInto(model, section, key, fallback, buffer, size);
}

FileStatus WriteProfileString(Name section, Name key, Name value, const std::string &path)
{
    if (!section)
        return BadName(path, "no section named");
    if (ProfileSession *held = ProfileSession::heldFor(path)) {
        if (!held->readStatus().ok()) // an unreadable file is never written over
            return held->readStatus();
        return StatusOf(Edit(held->model(), *section, key, value), path);
    }
    FileContents file = ReadProfileFile(path, "write");
    if (!file.status.ok())
        return file.status;
    ProfileModel model(std::move(file.bytes));
    Change change = Edit(model, *section, key, value);
    if (change != Change::Changed)
        return StatusOf(change, path);
    return ReplaceProfileFile(path, model.bytes(), nullptr);
}

} // namespace profile
