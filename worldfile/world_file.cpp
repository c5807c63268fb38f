#include "world_file.h"

#include "mod_ini.h"
#include "profile_session.h"
#include "world_keys.h"
#include "world_read_back.h"

#include "world/conversions.h"
#include "world/room.h"
#include "world/room_texts.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <utility>

namespace Module {

namespace {

std::string SectionOf(int n)
{
    return RoomSection(static_cast<std::int16_t>(n));
}

// The message for the exception being handled: running out of memory, or any other.
std::string CurrentFailure(const std::string &path, std::string_view what)
{
    std::string reason;
    try {
        throw;
    } catch (const std::bad_alloc &) {
        reason = "not enough memory";
    } catch (const std::exception &error) {
        reason = error.what();
    }
    return "cannot " + std::string(what) + " \"" + path + "\": " + reason;
}

// --- load ---

// Every loaded description has exactly 20 lines: a missing line reads as empty.
std::string LoadDescription(const std::string &path, const std::string &section)
{
    std::string desc = modINI::ReadINI(path, section, DescKey(1));
    for (int line = 2; line <= DescLineLimit; ++line)
        desc.append("\r\n").append(modINI::ReadINI(path, section, DescKey(line)));
    return desc;
}

float LoadFlag(const std::string &text, int n, const std::string &key, LoadResult &result)
{
    double number = NumberFromText(text);
    float flag = SingleFromNumber(number);
    if (std::isinf(number) || std::fabs(number) > std::numeric_limits<float>::max())
        result.notHeldExactly.push_back(
            {n, key,
             "\"" + text + "\" is beyond the range of a flag; held as " + NumberText(flag)});
    return flag;
}

// A level beyond 16 bits saturates to the nearest level the table can hold: the room then still
// says "very high" (or "very low") rather than keeping a level from whatever world was loaded
// before. The user is told through notHeldExactly.
std::int16_t LoadLevel(const std::string &text, int n, LoadResult &result)
{
    double number = NumberFromText(text);
    if (std::optional<std::int16_t> level = RoundToInteger(number))
        return *level;
    std::int16_t held = number < 0 ? std::numeric_limits<std::int16_t>::min()
                                   : std::numeric_limits<std::int16_t>::max();
    result.notHeldExactly.push_back(
        {n, "God",
         "level \"" + text + "\" is beyond the 16-bit range; held as " + std::to_string(held)});
    return held;
}

// Every key after the title, which has already decided that the room is read.
Room LoadRoom(const std::string &path, int n, std::string title, LoadResult &result)
{
    const std::string section = SectionOf(n);
    Room room;
    room.Title = std::move(title);
    for (const RoomKey &key : std::span(RoomKeys()).subspan(1)) {
        switch (key.kind) {
        case KeyKind::Text:
            TextOf(room, key) = modINI::ReadINI(path, section, key.name);
            break;
        case KeyKind::DescLines:
            room.Desc = LoadDescription(path, section);
            break;
        case KeyKind::Flag:
            room.*key.flag =
                LoadFlag(modINI::ReadINI(path, section, key.name), n, key.name, result);
            break;
        case KeyKind::Level:
            room.God = LoadLevel(modINI::ReadINI(path, section, key.name), n, result);
            break;
        }
    }
    return room;
}

LoadResult LoadRooms(const std::string &path)
{
    LoadResult result;
    profile::ProfileSession session(path, "read");
    if (!session.readStatus().ok()) {
        result.readable = false;
        result.error = session.readStatus().message;
        return result;
    }
    result.file = session.readState();
    for (int n = 0; n < RoomCount; ++n) {
        std::string title = modINI::ReadINI(path, SectionOf(n), "Title");
        if (!title.empty())
            result.rooms[static_cast<std::size_t>(n)] = LoadRoom(path, n, std::move(title), result);
    }
    return result;
}

// --- save ---

// Hands each of the description's lines, as the file stores them, to `visit` with its number
// from 1, and returns how many there are: the text with CR LF appended, cut at each CR LF. An
// empty description is one empty line; one that ends in CR LF has a last empty line.
template <typename Visit>
int ForEachDescriptionLine(std::string_view desc, Visit &&visit)
{
    for (int line = 1;; ++line) {
        std::size_t lineEnd = desc.find("\r\n");
        visit(line, desc.substr(0, lineEnd));
        if (lineEnd == std::string_view::npos)
            return line;
        desc.remove_prefix(lineEnd + 2);
    }
}

// Description lines beyond those just written would come back on the next load.
void SaveDescription(const std::string &path, const std::string &section, const Room &room,
                     ReadBackCheck &check)
{
    int lines = ForEachDescriptionLine(room.Desc, [&](int line, std::string_view text) {
        check.writeDescLine(section, line, text);
    });
    check.noteDescLines(lines);
    modINI::DeleteINIKeys(path, section, [lines](std::string_view key) {
        std::optional<int> line = DescLineOf(key);
        return line && *line > lines;
    });
}

void SaveRoom(const std::string &path, const std::string &section, const Room &room,
              ReadBackCheck &check)
{
    for (const RoomKey &key : RoomKeys()) {
        switch (key.kind) {
        case KeyKind::Text:
            check.writeText(section, key.name, TextOf(room, key));
            break;
        case KeyKind::DescLines:
            SaveDescription(path, section, room, check);
            break;
        case KeyKind::Flag:
            check.writeFlag(section, key.name, room.*key.flag);
            break;
        case KeyKind::Level:
            modINI::WriteINI(path, section, key.name, room.God);
            break;
        }
    }
}

// The room was emptied in the editor while the file still holds it: its keys go, and its section
// too when nothing but blank lines is left in it; what other programs keep there stays, comments
// and lines without a name included. Should that uncover a second section of the same number, it
// is treated the same way.
void RemoveRoom(const std::string &path, const std::string &section)
{
    while (!modINI::ReadINI(path, section, "Title").empty()) {
        modINI::KeysRemoved removed = modINI::DeleteINIKeys(path, section, IsEditorKey);
        if (!removed.status.ok() || removed.keysLeft > 0 ||
            !modINI::DeleteINISection(path, section).ok())
            return;
    }
}

// A file that is gone holds nobody's changes.
bool ChangedSince(const profile::FileState &read, const std::optional<profile::FileState> &expected)
{
    return expected && read.exists && !read.sameBytes(*expected);
}

SaveResult SaveRooms(const std::string &path, const Area &area,
                     const std::optional<profile::FileState> &expected)
{
    SaveResult result;
    profile::ProfileSession session(path, "save");
    if (!session.readStatus().ok()) {
        result.error = session.readStatus().message;
        return result;
    }
    if (ChangedSince(session.readState(), expected)) {
        result.changedElsewhere = true;
        result.error = "\"" + path + "\" was changed by another program";
        return result;
    }
    ReadBackCheck check(path, result.notReadBackWhole);
    for (int n = 0; n < RoomCount; ++n) {
        const Room &room = area[static_cast<std::size_t>(n)];
        std::string section = SectionOf(n);
        check.startRoom(n);
        if (room.Title.empty())
            RemoveRoom(path, section);
        else
            SaveRoom(path, section, room, check);
    }
    profile::FileStatus status = session.commit(&result.file);
    result.ok = status.ok();
    if (!result.ok) {
        result.error = status.message;
        result.notReadBackWhole.clear();
    }
    return result;
}

} // namespace

SaveResult WriteWorldFile(const std::string &path, const Area &area,
                          const std::optional<profile::FileState> &expected)
{
    try {
        return SaveRooms(path, area, expected);
    } catch (const std::exception &) {
        SaveResult failed;
        failed.error = CurrentFailure(path, "save");
        return failed;
    }
}

LoadResult ReadWorldFile(const std::string &path)
{
    try {
        return LoadRooms(path);
    } catch (const std::exception &) {
        LoadResult failed;
        failed.readable = false;
        failed.error = CurrentFailure(path, "read");
        return failed;
    }
}

std::vector<FieldProblem> NotReadBackWhole(const Area &area, const std::vector<TextPosition> &texts)
{
    const std::string scratch = "(texts held in memory)";
    profile::ProfileSession session(scratch, profile::ProfileSession::InMemory{});
    std::vector<FieldProblem> problems;
    ReadBackCheck check(scratch, problems);
    for (const TextPosition &text : texts) {
        const Room &room = area.at(static_cast<std::size_t>(text.room));
        const TextField &field = TextFields().at(text.field);
        check.startRoom(text.room);
        const std::string section = SectionOf(text.room);
        if (field.text == &Room::Desc)
            SaveDescription(scratch, section, room, check);
        else
            check.writeText(section, field.key, FieldText(room, field));
    }
    return problems;
}

SaveResult SaveWorld(const std::string &path)
{
    return WriteWorldFile(path, Tables());
}

LoadResult LoadWorld(const std::string &path)
{
    LoadResult result = ReadWorldFile(path);
    for (int n = 0; n < RoomCount; ++n) {
        const Room &read = result.rooms[static_cast<std::size_t>(n)];
        if (!read.Title.empty())
            store::RoomAt(n) = read;
    }
    return result;
}

} // namespace Module
