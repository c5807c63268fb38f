/*
 * Turns a recovery copy into the text of a profile file and back, and moves that text to and from
 * disk. Writing puts the copy's own section first, then the typed room if there is one, then the
 * rooms that differ from a reset one, and the End section last. Reading is all or nothing: it
 * checks the version and End before taking other values, and one missing or unreadable key in a
 * room section that is present refuses the whole copy. Both directions walk RoomKeys(), so a new
 * kind of key must be handled in WriteRoom and ReadKey alike.
 */
#include "recovery_copy.h"

#include "kept_values.h"
#include "world_keys.h"

#include "world/conversions.h"
#include "world/directions.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>

#include <sys/stat.h>

namespace Module {

namespace {

constexpr std::string_view CopySection = "Recovery";
constexpr std::string_view TypedSection = "Typed";
constexpr std::string_view Version = "1";
// Last in the file: a copy cut short, by a disk that failed or a hand that edited it, lacks it.
constexpr std::string_view EndSection = "End";
// The description is one value here: it keeps every line it has, not only the 20 a load reads.
constexpr std::string_view DescKeyName = "Desc";

// The shortest text that reads back as the same float.
std::string FlagText(float flag)
{
    char text[32];
    // to_chars writes no NUL, so written.ptr marks the end; the shortest form of a float fits well
    // within 32 characters.
    const auto written = std::to_chars(text, text + sizeof text, flag);
    return std::string(text, written.ptr);
}

void WriteRoom(profile::KeptValuesWriter &out, std::string_view section, const Room &room)
{
    out.section(section);
    for (const RoomKey &key : RoomKeys()) {
        switch (key.kind) {
        case KeyKind::Text:
            out.set(key.name, TextOf(room, key));
            break;
        case KeyKind::DescLines:
            out.set(DescKeyName, room.Desc);
            break;
        case KeyKind::Flag:
            out.set(key.name, FlagText(room.*key.flag));
            break;
        case KeyKind::Level:
            out.set(key.name, std::to_string(room.God));
            break;
        }
    }
}

// Every key must be there and hold what WriteRoom writes, or the copy is not whole.
bool ReadKey(const profile::KeptValuesReader &in, std::string_view section, const RoomKey &key,
             Room &room)
{
    // A key that is missing or does not parse leaves its field as it was and returns false, which
    // makes ReadRoom drop the room.
    switch (key.kind) {
    case KeyKind::Text: {
        std::optional<std::string> text = in.get(section, key.name);
        if (text)
            TextOf(room, key) = std::move(*text);
        return text.has_value();
    }
    case KeyKind::DescLines: {
        std::optional<std::string> text = in.get(section, DescKeyName);
        if (text)
            room.Desc = std::move(*text);
        return text.has_value();
    }
    case KeyKind::Flag: {
        const auto flag = in.number<float>(section, key.name);
        if (flag)
            room.*key.flag = *flag;
        return flag.has_value();
    }
    case KeyKind::Level: {
        const auto level = in.number<std::int16_t>(section, key.name);
        if (level)
            room.God = *level;
        return level.has_value();
    }
    }
    return false;
}

std::optional<Room> ReadRoom(const profile::KeptValuesReader &in, std::string_view section)
{
    Room room;
    for (const RoomKey &key : RoomKeys()) {
        if (!ReadKey(in, section, key, room))
            return std::nullopt;
    }
    return room;
}

} // namespace

std::string RecoveryCopyText(const RecoveryCopy &copy)
{
    profile::KeptValuesWriter out;
    out.section(CopySection);
    out.set("Version", Version);
    out.set("WorldFile", copy.worldFile);
    out.set("CurrentRoom", std::to_string(copy.currentRoom));
    out.set("CurrentExit", copy.currentExit);
    if (copy.typed)
        WriteRoom(out, TypedSection, *copy.typed);
    // A reset room is what a missing section reads as.
    for (std::int16_t n = 0; n < RoomCount; ++n) {
        const Room &room = copy.rooms[static_cast<std::size_t>(n)];
        if (room != Room{})
            WriteRoom(out, RoomSection(n), room);
    }
    out.section(EndSection);
    return out.bytes();
}

std::optional<RecoveryCopy> RecoveryCopyFromText(std::string_view text)
{
    const profile::KeptValuesReader in(text);
    // A missing Version is an empty optional, which compares unequal to any string, so it is
    // refused like a wrong one.
    if (in.get(CopySection, "Version") != Version || !in.hasSection(EndSection))
        return std::nullopt;
    RecoveryCopy copy;
    const auto worldFile = in.get(CopySection, "WorldFile");
    const auto room = in.number<std::int16_t>(CopySection, "CurrentRoom");
    const auto exit = in.get(CopySection, "CurrentExit");
    // worldFile is tested for presence, not content: an empty name means a new area and passes.
    // room must be tested before it is dereferenced.
    if (!worldFile || !room || !IsRoomNumber(*room) || !exit || !FindDirection(*exit))
        return std::nullopt;
    copy.worldFile = *worldFile;
    copy.currentRoom = *room;
    copy.currentExit = *exit;
    if (in.hasSection(TypedSection)) {
        copy.typed = ReadRoom(in, TypedSection);
        if (!copy.typed)
            return std::nullopt;
    }
    for (std::int16_t n = 0; n < RoomCount; ++n) {
        const std::string section = RoomSection(n);
        // A missing room keeps its default. The End check above must come first: in a text cut
        // short, lost rooms would otherwise pass for reset ones.
        if (!in.hasSection(section))
            continue;
        std::optional<Room> read = ReadRoom(in, section);
        if (!read)
            return std::nullopt;
        copy.rooms[static_cast<std::size_t>(n)] = std::move(*read);
    }
    return copy;
}

profile::FileStatus WriteRecoveryCopy(const std::string &path, const RecoveryCopy &copy)
{
    return profile::ReplaceProfileFile(path, RecoveryCopyText(copy), nullptr);
}

ReadCopy ReadRecoveryCopy(const std::string &path)
{
    profile::FileContents file = profile::ReadProfileFile(path, "read");
    // status stays ok when the file was read but holds no whole copy, so a caller has to look at
    // copy as well.
    ReadCopy read{std::nullopt, file.status};
    if (file.status.ok() && file.state.exists)
        read.copy = RecoveryCopyFromText(file.state.bytes.view());
    return read;
}

profile::FileStatus MakePrivateFolder(const std::string &folder)
{
    // Makes one level per slash, from the top down, since mkdir needs the parent to exist.
    // Starting at 1 skips a leading slash: "/a/b" gives "/a", then the whole "/a/b" when find
    // returns npos. An empty folder name makes nothing and succeeds.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string level = folder.substr(0, slash);
        if (!level.empty() && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            // Saved at once, as building the message may change errno.
            const int error = errno;
            return {error == ENOENT   ? profile::FileError::NotFound
                    : error == ENOSPC ? profile::FileError::NoSpace
                                      : profile::FileError::AccessDenied,
                    "cannot make the folder \"" + level + "\": " + std::strerror(error)};
        }
        if (slash == std::string::npos)
            return {};
    }
}

} // namespace Module
