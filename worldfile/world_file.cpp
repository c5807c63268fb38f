#include "world_file.h"

#include "mod_ini.h"
#include "profile_session.h"
#include "world_keys.h"
#include "world_load.h"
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
void SaveDescription(profile::ProfileSession &session, const std::string &section, const Room &room,
                     ReadBackCheck &check)
{
    int lines = ForEachDescriptionLine(room.Desc, [&](int line, std::string_view text) {
        check.writeDescLine(section, line, text);
    });
    check.noteDescLines(lines);
    modINI::DeleteINIKeys(session, section, [lines](std::string_view key) {
        std::optional<int> line = DescLineOf(key);
        return line && *line > lines;
    });
}

void SaveRoom(profile::ProfileSession &session, const std::string &section, const Room &room,
              ReadBackCheck &check)
{
    for (const RoomKey &key : RoomKeys()) {
        switch (key.kind) {
        case KeyKind::Text:
            check.writeText(section, key.name, TextOf(room, key));
            break;
        case KeyKind::DescLines:
            SaveDescription(session, section, room, check);
            break;
        case KeyKind::Flag:
            check.writeFlag(section, key.name, room.*key.flag);
            break;
        case KeyKind::Level:
            modINI::WriteINI(session, section, key.name, room.God);
            break;
        }
    }
}

// The room was emptied in the editor while the file still holds it: its keys go, and its section
// too when nothing but blank lines is left in it; what other programs keep there stays, comments
// and lines without a name included. Should that uncover a second section of the same number, it
// is treated the same way.
void RemoveRoom(profile::ProfileSession &session, const std::string &section)
{
    while (!modINI::ReadINI(session, section, "Title").empty()) {
        modINI::KeysRemoved removed = modINI::DeleteINIKeys(session, section, IsEditorKey);
        if (!removed.status.ok() || removed.keysLeft > 0 ||
            !modINI::DeleteINISection(session, section).ok())
            return;
    }
}

// Room in the model for every key and text the save may add: a new file's are all of them.
void ReserveRoom(profile::ProfileModel &model, const Area &area)
{
    std::size_t keys = 0, bytes = 0;
    for (const Room &room : area) {
        if (room.Title.empty())
            continue;
        keys += RoomKeys().size() + DescLineLimit; // a guess: a description is rarely longer
        bytes += room.Title.size() + room.Exit.size() + room.Desc.size() + room.BeforeExec.size() +
                 room.AfterExec.size() + 16 * RoomKeys().size();
        for (const RoomExit &exit : room.Exits)
            bytes += exit.Loc.size() + exit.Area.size() + exit.Msg.size() + exit.Look.size();
    }
    model.reserve(keys, bytes);
}

// A file that is gone holds nobody's changes.
bool ChangedSince(const profile::FileState &read, const std::optional<profile::FileState> &expected)
{
    return expected && read.exists && read != *expected;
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
    ReserveRoom(session.model(), area);
    ReadBackCheck check(session, result.notReadBackWhole);
    for (int n = 0; n < RoomCount; ++n) {
        const Room &room = area[static_cast<std::size_t>(n)];
        std::string section = SectionOf(n);
        check.startRoom(n);
        if (room.Title.empty())
            RemoveRoom(session, section);
        else
            SaveRoom(session, section, room, check);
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
    ReadBackCheck check(session, problems);
    for (const TextPosition &text : texts) {
        const Room &room = area.at(static_cast<std::size_t>(text.room));
        const TextField &field = TextFields().at(text.field);
        check.startRoom(text.room);
        const std::string section = SectionOf(text.room);
        if (field.text == &Room::Desc)
            SaveDescription(session, section, room, check);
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
        Room &read = result.rooms[static_cast<std::size_t>(n)];
        if (!read.Title.empty())
            store::RoomAt(n) = std::exchange(read, Room());
    }
    return result;
}

} // namespace Module
