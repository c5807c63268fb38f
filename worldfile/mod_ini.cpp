/*
 * Reads, writes and deletes INI values for callers that use UTF-8, while the session's model works
 * in Windows-1252: text is converted on its way in and on its way out. The functions that change a
 * session alter its model in memory and leave the commit to the caller, so that several changes
 * can share one write. Those that take a path open a session of their own, go through the session
 * version and, for a change, end in Committed().
 */
#include "mod_ini.h"

#include "profile_session.h"
#include "text_encoding.h"
#include "world/conversions.h"

namespace modINI {

namespace {

// The end of a call with a path, made in a session of its own: the file is written when the
// session took the change.
profile::FileStatus Committed(ProfileSession &session, const profile::FileStatus &status)
{
    // A failed status goes back as it is, without a commit; otherwise the result of the commit
    // becomes that of the whole call.
    return status.ok() ? session.commit(nullptr) : status;
}

} // namespace

Section FindINISection(const ProfileSession &session, std::string_view section)
{
    std::string sectionText;
    return session.model().findSection(textcode::Cp1252FromUtf8(section, sectionText));
}

// Members are initialised in the order of their declaration, so text_ has to be declared ahead of
// name_, which is built from it.
Key::Key(std::string_view utf8)
    : text_(textcode::Cp1252FromUtf8(utf8))
    , name_(text_)
{}

// Builds name_ from this key's own text_ instead of copying other.name_, so that nothing in the
// copy refers to the text of a key that may be gone first.
Key::Key(const Key &other)
    : text_(other.text_)
    , name_(text_)
{}

// The key comes converted already, so one Key serves look-ups in several sections. An empty
// `section` is answered before the model is asked, as it cannot be dereferenced. `storage` belongs
// to the caller and should live as long as the result is used.
std::optional<profile::ValueRead> FindINIValue(const ProfileSession &session,
                                               const Section &section, const Key &key,
                                               std::string &storage)
{
    if (!section)
        return std::nullopt;
    return session.model().read(*section, key.name(), ReadLimit, storage);
}

// Adds to the end of `text`, keeping what is there, and leaves it untouched when nothing was
// found.
Value AppendINIValue(const std::optional<profile::ValueRead> &found, std::string &text)
{
    if (!found)
        return {};
    // ASCII bytes are the same in Windows-1252 and UTF-8, so such a value is appended without
    // conversion.
    if (found->ascii)
        text.append(found->text);
    else
        textcode::AppendUtf8FromCp1252(found->text, text);
    // The second number counts Windows-1252 bytes, not the UTF-8 appended: for "é" it is 1, though
    // `text` grew by 2.
    return {found->length, found->text.size(), found->nearest, true};
}

Value ReadINIValue(const ProfileSession &session, const Section &section, const Key &key,
                   std::string &text)
{
    // Declared here so that it outlives the append below, which still uses the value found.
    std::string storage;
    return AppendINIValue(FindINIValue(session, section, key, storage), text);
}

std::string ReadINI(const ProfileSession &session, std::string_view section, std::string_view key)
{
    // Stays empty when the key is not found. The Value that would tell this from an empty value is
    // dropped, so a caller who needs the difference uses ReadINIValue().
    std::string text;
    ReadINIValue(session, FindINISection(session, section), Key(key), text);
    return text;
}

std::string ReadINI(const std::string &path, std::string_view section, std::string_view key)
{
    return ReadINI(ProfileSession(path, "read"), section, key);
}

profile::FileStatus WriteINI(ProfileSession &session, std::string_view section,
                             std::string_view key, std::string_view value)
{
    if (!session.readStatus().ok()) // an unreadable file is never written over
        return session.readStatus();
    // One buffer for each argument, as the three converted texts must exist side by side during
    // set().
    std::string sectionText, keyText, valueText;
    profile::Change change = session.model().set(textcode::Cp1252FromUtf8(section, sectionText),
                                                 textcode::Cp1252FromUtf8(key, keyText),
                                                 textcode::Cp1252FromUtf8(value, valueText));
    return profile::StatusOf(change, session.path());
}

profile::FileStatus WriteINI(ProfileSession &session, std::string_view section,
                             std::string_view key, float value)
{
    return WriteINI(session, section, key, std::string_view(Module::NumberText(value)));
}

profile::FileStatus WriteINI(ProfileSession &session, std::string_view section,
                             std::string_view key, std::int16_t value)
{
    // The number's text is a temporary that lives to the end of this statement, so the view of it
    // holds for the whole call.
    return WriteINI(session, section, key, std::string_view(std::to_string(value)));
}

profile::FileStatus WriteINI(const std::string &path, std::string_view section,
                             std::string_view key, std::string_view value)
{
    ProfileSession session(path, "save");
    // The inner call runs first. If the file could not be read, it returns that status and
    // Committed() writes nothing.
    return Committed(session, WriteINI(session, section, key, value));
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

profile::FileStatus DeleteINISection(ProfileSession &session, std::string_view section)
{
    if (!session.readStatus().ok())
        return session.readStatus();
    std::string sectionText;
    session.model().removeSection(textcode::Cp1252FromUtf8(section, sectionText));
    // The status is ok whether or not the model had such a section.
    return {};
}

profile::FileStatus DeleteINISection(const std::string &path, std::string_view section)
{
    ProfileSession session(path, "save");
    return Committed(session, DeleteINISection(session, section));
}

KeysRemoved DeleteINIKeys(ProfileSession &session, std::string_view section,
                          const std::function<bool(std::string_view key)> &leftover)
{
    if (!session.readStatus().ok()) // an unreadable file is never written over
        return {session.readStatus(), 0};
    std::string sectionText;
    return {{},
            session.model().removeKeys(textcode::Cp1252FromUtf8(section, sectionText),
                                       [&](std::string_view key) {
                                           // A buffer for one key: the view given to `leftover`
                                           // holds only during that call, so a predicate that
                                           // wants to keep the name must copy it.
                                           std::string storage;
                                           return leftover(textcode::Utf8FromCp1252(key, storage));
                                       })};
}

KeysRemoved DeleteINIKeys(const std::string &path, std::string_view section,
                          const std::function<bool(std::string_view key)> &leftover)
{
    ProfileSession session(path, "save");
    KeysRemoved removed = DeleteINIKeys(session, section, leftover);
    // The count stays as it was even if the commit fails, so it tells of keys gone from the file
    // only when the status is ok.
    removed.status = Committed(session, removed.status);
    return removed;
}

} // namespace modINI
