/*
 * Carries out profile reads and writes on a model made from the file's bytes. A read opens a
 * session, looks the answer up in the model and copies it into the caller's buffer. A write opens
 * a session for saving, edits the model, and commits only when the edit changed it. Longer work
 * can hold one session, make several edits on its model and call commit once at the end.
 */
#include "profile_session.h"

#include <cstring>

namespace profile {

namespace {

FileStatus BadName(const std::string &path, std::string_view reason)
{
    return {FileError::BadName, "cannot write \"" + path + "\": " + std::string(reason)};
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
    // The opening quote goes here; the closing one still counts in the length, and ClippedLength
    // drops it when size is at least that length. For abc in double quotes, inner is 4 characters:
    // size 10 gives abc, size 4 gives ab.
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
    std::string storage;
    std::optional<ValueRead> value = model.read(*section, *key, size, storage);
    std::string text = value ? std::string(value->text) : DefaultValue(fallback.value_or(""), size);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return text.size();
}

Change Edit(ProfileModel &model, std::string_view section, Name key, Name value)
{
    // The key is tested first, so a call without one removes the section even when it carries a
    // value.
    if (!key)
        return model.removeSection(section);
    if (!value)
        return model.removeKey(section, *key);
    return model.set(section, *key, *value);
}

} // namespace

// model_ is built from file_, so file_ must stay declared before it in the class. A purpose other
// than "save" opens for reading.
ProfileSession::ProfileSession(const std::string &path, std::string_view purpose)
    : file_(path, purpose == "save" ? ProfileFile::Use::Save : ProfileFile::Use::Read)
    , model_(file_.contents().state.bytes)
{}

ProfileSession::ProfileSession(const std::string &name, InMemory)
    : file_(name, ProfileFile::Use::Memory)
    , model_(file_.contents().state.bytes)
{}

FileStatus ProfileSession::commit(FileState *written)
{
    if (!readStatus().ok())
        return readStatus();
    if (!model_.changed()) {
        if (written)
            *written = readState();
        return {};
    }
    return file_.replace(SharedBytes(model_.bytes()), written);
}

FileStatus StatusOf(Change change, const std::string &path)
{
    if (change == Change::Refused)
        return BadName(path, "a section or key name that would not read back as itself");
    return {};
}

std::size_t ReadProfileString(Name section, Name key, Name fallback, char *buffer, std::size_t size,
                              const std::string &path)
{
    ProfileSession session(path, "read");
    return ReadInto(session.model(), section, key, fallback, buffer, size);
}

FileStatus WriteProfileString(Name section, Name key, Name value, const std::string &path)
{
    // Refused before a session exists, so the file is not opened.
    if (!section)
        return BadName(path, "no section named");
    ProfileSession session(path, "save");
    if (!session.readStatus().ok()) // an unreadable file is never written over
        return session.readStatus();
    Change change = Edit(session.model(), *section, key, value);
    // A refusal becomes BadName; an edit that changed nothing succeeds without a commit.
    if (change != Change::Changed)
        return StatusOf(change, path);
    return session.commit(nullptr);
}

} // namespace profile
