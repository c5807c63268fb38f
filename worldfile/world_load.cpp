#include "world_load.h"

#include "mod_ini.h"
#include "profile_session.h"
#include "world_keys.h"

#include "world/conversions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

namespace {

// The names of a room's keys, each converted and hashed once for the reads of every room.
struct RoomKeyNames
{
    RoomKeyNames()
    {
        for (const RoomKey &key : RoomKeys())
            fields.emplace_back(key.name);
        for (int line = 1; line <= DescLineLimit; ++line)
            descLines.emplace_back(DescKey(line));
    }

    std::vector<modINI::Key> fields;    // in the order of RoomKeys()
    std::vector<modINI::Key> descLines; // Desc1 to Desc20
};

// Reads the rooms of one load from its session, one value a call, and notes in the result what
// it cannot hold exactly.
class RoomReader
{
public:
    RoomReader(const profile::ProfileSession &session, LoadResult &result)
        : session_(session)
        , result_(result)
    {}

    // Every room whose section holds a non-empty "Title".
    void readRooms();

private:
    modINI::Value value(const modINI::Key &key, std::string &text);
    void note(std::string_view field, std::string reason);
    void noteHeld(const modINI::Value &read, std::string_view field, int line = 0);
    void readText(const modINI::Key &key, std::string_view field, std::string &text);
    void readDescription(std::string &desc);
    void notePastTheLastLine();
    float flag(const modINI::Key &key, std::string_view field);
    std::int16_t level(const modINI::Key &key);
    void readRoom(Room &room);

    const profile::ProfileSession &session_;
    LoadResult &result_;
    const RoomKeyNames names_;
    modINI::Section section_;
    int room_ = 0;
    std::size_t found_ = 0; // the values of the room's section read so far
};

modINI::Value RoomReader::value(const modINI::Key &key, std::string &text)
{
    modINI::Value value = modINI::ReadINIValue(session_, section_, key, text);
    found_ += value.found ? 1 : 0;
    return value;
}

void RoomReader::note(std::string_view field, std::string reason)
{
    result_.notHeldExactly.push_back({room_, std::string(field), std::move(reason)});
}

// Where the room cannot hold a text as the file has it: a note why.
void RoomReader::noteHeld(const modINI::Value &read, std::string_view field, int line)
{
    if (read.kept == read.length && !read.nearest)
        return;
    const std::string where = line == 0 ? "" : "line " + std::to_string(line) + " ";
    if (read.kept < read.length)
        note(field, where + "too long: loaded as its first " + std::to_string(read.kept) + " of " +
                        std::to_string(read.length) + " characters");
    if (read.nearest)
        note(field, where + "holds characters Windows-1252 lacks: loaded as near letters or '?'");
}

// The text, read into the room's own string, which held a reset value.
void RoomReader::readText(const modINI::Key &key, std::string_view field, std::string &text)
{
    text.clear();
    noteHeld(value(key, text), field);
}

// Every loaded description has exactly 20 lines: a missing line reads as empty. The lines are
// found first, so that the text is made at its size once.
void RoomReader::readDescription(std::string &desc)
{
    std::array<std::string, DescLineLimit> storage;
    std::array<std::optional<profile::ValueRead>, DescLineLimit> lines;
    std::size_t size = 2 * (DescLineLimit - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = modINI::FindINIValue(session_, section_, names_.descLines[i], storage[i]);
        size += lines[i] ? lines[i]->text.size() : 0;
    }
    desc.clear();
    desc.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            desc.append("\r\n");
        modINI::Value read = modINI::AppendINIValue(lines[i], desc);
        found_ += read.found ? 1 : 0;
        noteHeld(read, "Desc", static_cast<int>(i) + 1);
    }
}

// Lines past the 20th are not read, and the next save, which writes 20, removes them. A section
// whose every key line was read holds none.
void RoomReader::notePastTheLastLine()
{
    const profile::ProfileModel &model = session_.model();
    if (model.keyLines(*section_) == found_)
        return;
    std::size_t past = model.countValues(*section_, [](std::string_view key) {
        std::optional<int> line = DescLineOf(key);
        return line && *line > DescLineLimit;
    });
    if (past == 1)
        note("Desc", "1 line past the 20th is not loaded, and the next save removes it");
    else if (past > 1)
        note("Desc", std::to_string(past) +
                         " lines past the 20th are not loaded, and the next save removes them");
}

float RoomReader::flag(const modINI::Key &key, std::string_view field)
{
    std::string text;
    value(key, text);
    double number = NumberFromText(text);
    float flag = SingleFromNumber(number);
    if (std::isinf(number) || std::fabs(number) > std::numeric_limits<float>::max())
        note(field, "\"" + text + "\" is beyond the range of a flag; held as " + NumberText(flag));
    return flag;
}

// A level beyond 16 bits saturates to the nearest level the table can hold: the room then still
// says "very high" (or "very low") rather than keeping a level from whatever world was loaded
// before.
std::int16_t RoomReader::level(const modINI::Key &key)
{
    std::string text;
    value(key, text);
    double number = NumberFromText(text);
    if (std::optional<std::int16_t> level = RoundToInteger(number))
        return *level;
    std::int16_t held = number < 0 ? std::numeric_limits<std::int16_t>::min()
                                   : std::numeric_limits<std::int16_t>::max();
    note("God",
         "level \"" + text + "\" is beyond the 16-bit range; held as " + std::to_string(held));
    return held;
}

// Every key after the title, which has already decided that the room is read, into the result's
// room, a reset one until now.
void RoomReader::readRoom(Room &room)
{
    const auto &keys = RoomKeys();
    for (std::size_t k = 1; k < keys.size(); ++k) {
        const RoomKey &key = keys[k];
        const modINI::Key &name = names_.fields[k];
        switch (key.kind) {
        case KeyKind::Text:
            readText(name, key.name, TextOf(room, key));
            break;
        case KeyKind::DescLines:
            readDescription(room.Desc);
            break;
        case KeyKind::Flag:
            room.*key.flag = flag(name, key.name);
            break;
        case KeyKind::Level:
            room.God = level(name);
            break;
        }
    }
    notePastTheLastLine();
}

void RoomReader::readRooms()
{
    for (room_ = 0; room_ < RoomCount; ++room_) {
        section_ = modINI::FindINISection(session_, RoomSection(static_cast<std::int16_t>(room_)));
        found_ = 0;
        Room &room = result_.rooms[static_cast<std::size_t>(room_)];
        readText(names_.fields[0], "Title", room.Title); // an empty one notes nothing
        if (!room.Title.empty())
            readRoom(room);
    }
}

} // namespace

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
    RoomReader(session, result).readRooms();
    return result;
}

} // namespace Module
