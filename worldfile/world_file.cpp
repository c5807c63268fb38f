#include "world_file.h"

#include "mod_ini.h"
#include "profile_session.h"
#include "world_file_keys.h"
#include "world_read_back.h"

#include "world/conversions.h"
#include "world/room.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Module {

namespace {

std::string SectionOf(int n)
{
    return RoomSection(static_cast<std::int16_t>(n));
}

// --- load ---

// Every value of a room is read through one reader of its section: the same reads as ReadINI,
// without finding the file and the section anew for each of the 53 keys, and with all of them
// found in one walk over the section's lines.
using RoomReader = modINI::SectionReader;

// The keys a load reads, numbered as RoomKeys() lists them.
namespace LoadKey {
constexpr std::size_t Title = 0;
constexpr std::size_t Exit = 1;
constexpr std::size_t FirstDesc = 2;
constexpr std::size_t Dark = FirstDesc + DescLineLimit;
constexpr std::size_t Fightable = Dark + 1;
constexpr std::size_t Castable = Dark + 2;
constexpr std::size_t Techable = Dark + 3;
constexpr std::size_t God = Dark + 4;
constexpr std::size_t BeforeExec = Dark + 5;
constexpr std::size_t AfterExec = Dark + 6;
constexpr std::size_t FirstExit = Dark + 7;
} // namespace LoadKey

modINI::KeyList RoomKeys()
{
    std::vector<std::string> keys{"Title", "Exit"};
    for (int line = 1; line <= DescLineLimit; ++line)
        keys.push_back(DescKey(line));
    for (const char *key :
         {"Dark", "Fightable", "Castable", "Techable", "God", "BeforeExec", "AfterExec"})
        keys.emplace_back(key);
    keys.insert(keys.end(), ExitKeys().begin(), ExitKeys().end());
    return modINI::KeyList(std::move(keys));
}

// Built in a buffer the load reuses, then copied once: appended line by line, the room's own
// string would grow about nine times on a first load.
void LoadDescription(const RoomReader &room, std::string &desc, std::string &lines)
{
    lines.clear();
    for (int line = 1; line <= DescLineLimit; ++line) {
        if (line > 1)
            lines += "\r\n";
        room.append(LoadKey::FirstDesc + static_cast<std::size_t>(line - 1), lines);
    }
    desc = lines;
}

float LoadFlag(const RoomReader &room, std::size_t keyNumber, const char *key, int n,
               std::string &text, LoadResult &result)
{
    room.read(keyNumber, text);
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
std::int16_t LoadLevel(const RoomReader &room, int n, std::string &text, LoadResult &result)
{
    room.read(LoadKey::God, text);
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

void LoadFlags(const RoomReader &reader, int n, Room &room, LoadResult &result)
{
    std::string text;
    room.Dark = LoadFlag(reader, LoadKey::Dark, "Dark", n, text, result);
    room.Fightable = LoadFlag(reader, LoadKey::Fightable, "Fightable", n, text, result);
    room.Castable = LoadFlag(reader, LoadKey::Castable, "Castable", n, text, result);
    room.Techable = LoadFlag(reader, LoadKey::Techable, "Techable", n, text, result);
    room.God = LoadLevel(reader, n, text, result);
}

void LoadRoom(const RoomReader &reader, int n, std::string &title, std::string &scratch,
              LoadResult &result)
{
    Room &room = RoomAt(n);
    room.Title.swap(title);
    reader.read(LoadKey::Exit, room.Exit);
    LoadDescription(reader, room.Desc, scratch);
    LoadFlags(reader, n, room, result);
    reader.read(LoadKey::BeforeExec, room.BeforeExec);
    reader.read(LoadKey::AfterExec, room.AfterExec);
    for (std::size_t d = 0; d < DirectionCount; ++d) {
        for (std::size_t part = 0; part < 4; ++part)
            reader.read(LoadKey::FirstExit + d * 4 + part, room.Exits[d].*ExitParts[part]);
    }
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
void RemoveDescLeftovers(const std::string &path, const std::string &section, int lines)
{
    auto leftover = [lines](std::string_view key) {
        std::optional<int> line = DescLineOf(key);
        return line && *line > lines;
    };
    for (const std::string &key : modINI::ReadINIKeysWhere(path, section, leftover))
        modINI::DeleteINIKey(path, section, key);
}

void SaveExits(const std::string &section, const Room &room, ReadBackCheck &check)
{
    for (std::size_t d = 0; d < DirectionCount; ++d) {
        for (std::size_t part = 0; part < 4; ++part)
            check.writeText(section, ExitKeys()[d * 4 + part], room.Exits[d].*ExitParts[part]);
    }
}

void SaveRoom(const std::string &path, const std::string &section, const Room &room,
              ReadBackCheck &check)
{
    check.writeText(section, "Title", room.Title);
    check.writeText(section, "Exit", room.Exit);
    int lines = ForEachDescriptionLine(room.Desc, [&](int line, std::string_view text) {
        check.writeDescLine(section, line, text);
    });
    check.noteDescLines(lines);
    RemoveDescLeftovers(path, section, lines);
    check.writeFlag(section, "Dark", room.Dark);
    check.writeFlag(section, "Fightable", room.Fightable);
    check.writeFlag(section, "Castable", room.Castable);
    check.writeFlag(section, "Techable", room.Techable);
    modINI::WriteINI(path, section, "God", room.God);
    check.writeText(section, "BeforeExec", room.BeforeExec);
    check.writeText(section, "AfterExec", room.AfterExec);
    SaveExits(section, room, check);
}

// The room was emptied in the editor while the file still holds it: its keys go, and its section
// too when nothing else is left in it; what other programs keep there stays. Should that uncover
// a second section of the same number, it is treated the same way.
void RemoveRoom(const std::string &path, const std::string &section)
{
    while (!modINI::ReadINI(path, section, "Title").empty()) {
        for (const std::string &key : modINI::ReadINIKeys(path, section)) {
            if (IsEditorKey(key))
                modINI::DeleteINIKey(path, section, key);
        }
        if (!modINI::INISectionIsBlank(path, section) ||
            !modINI::DeleteINISection(path, section).ok())
            return;
    }
}

} // namespace

SaveResult SaveWorld(const std::string &path)
{
    SaveResult result;
    profile::ProfileSession session;
    ReadBackCheck check(path, result.notReadBackWhole);
    for (int n = 0; n < RoomCount; ++n) {
        const Room &room = RoomAt(n);
        std::string section = SectionOf(n);
        check.startRoom(n);
        if (room.Title.empty())
            RemoveRoom(path, section);
        else
            SaveRoom(path, section, room, check);
    }
    profile::FileStatus status = session.commit();
    result.ok = status.ok();
    if (!result.ok) {
        result.error = status.message;
        result.notReadBackWhole.clear();
        return result;
    }
    result.file = profile::ReadFileState(path);
    return result;
}

LoadResult LoadWorld(const std::string &path)
{
    LoadResult result;
    profile::ProfileSession session;
    const profile::FileStatus &read = profile::ProfileSession::heldFile(path)->file.status;
    if (!read.ok()) {
        result.readable = false;
        result.error = read.message;
        return result;
    }
    result.file = profile::ReadFileState(path);
    const modINI::KeyList keys = RoomKeys();
    std::string title, scratch;
    for (int n = 0; n < RoomCount; ++n) {
        RoomReader reader(path, SectionOf(n), keys);
        reader.read(LoadKey::Title, title);
        if (!title.empty())
            LoadRoom(reader, n, title, scratch, result);
    }
    return result;
}

} // namespace Module
