/*
 * Holds the table that ties each key of a room section to its field through member pointers.
 * Loading and saving walk its rows and switch on the kind, with TextOf finding the string behind a
 * text row. Description lines have one row between them, so their numbered keys are made and
 * parsed separately.
 */
#include "world_keys.h"

#include "profile_syntax.h"

#include <algorithm>
#include <charconv>

namespace Module {

namespace {

std::array<RoomKey, 34> MakeRoomKeys()
{
    // "Title" must stay first: a load reads row 0 to decide whether the room is read, then starts
    // at row 1.
    std::array<RoomKey, 34> keys{{
        {"Title", KeyKind::Text, &Room::Title},
        {"Exit", KeyKind::Text, &Room::Exit},
        {"Desc", KeyKind::DescLines},
        {"Dark", KeyKind::Flag, nullptr, 0, nullptr, &Room::Dark},
        {"Fightable", KeyKind::Flag, nullptr, 0, nullptr, &Room::Fightable},
        {"Castable", KeyKind::Flag, nullptr, 0, nullptr, &Room::Castable},
        {"Techable", KeyKind::Flag, nullptr, 0, nullptr, &Room::Techable},
        {"God", KeyKind::Level},
        {"BeforeExec", KeyKind::Text, &Room::BeforeExec},
        {"AfterExec", KeyKind::Text, &Room::AfterExec},
    }};
    // The rows above fill slots 0 to 9; a row added there must move this start and the array's
    // size.
    std::size_t next = 10;
    for (std::size_t d = 0; d < DirectionCount; ++d) {
        for (std::size_t part = 0; part < ExitParts.size(); ++part)
            keys[next++] = {ExitKey(d, part), KeyKind::Text, nullptr, d, ExitParts[part]};
    }
    return keys;
}

} // namespace

const std::array<RoomKey, 34> &RoomKeys()
{
    static const std::array<RoomKey, 34> keys = MakeRoomKeys();
    return keys;
}

// Only for Text rows: in the other kinds both member pointers are null and must not be followed.
std::string &TextOf(Room &room, const RoomKey &key)
{
    return key.text ? room.*key.text : room.Exits[key.direction].*key.exitText;
}

const std::string &TextOf(const Room &room, const RoomKey &key)
{
    return key.text ? room.*key.text : room.Exits[key.direction].*key.exitText;
}

std::string DescKey(int line)
{
    return "Desc" + std::to_string(line);
}

std::optional<int> DescLineOf(std::string_view key)
{
    constexpr std::string_view prefix = "Desc";
    if (key.size() <= prefix.size() || !profile::SameName(key.substr(0, prefix.size()), prefix))
        return std::nullopt;
    std::string_view digits = key.substr(prefix.size());
    if (digits.front() == '0' || digits.size() > 9)
        return std::nullopt;
    int line = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    // A parse that stops early, as at the "x" of "Desc3x", is refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return line;
}

bool IsEditorKey(std::string_view key)
{
    if (DescLineOf(key))
        return true;
    return std::any_of(RoomKeys().begin(), RoomKeys().end(), [key](const RoomKey &roomKey) {
        // The description's row holds the bare prefix, so a key named just "Desc" is not the
        // editor's.
        return roomKey.kind != KeyKind::DescLines && profile::SameName(key, roomKey.name);
    });
}

} // namespace Module
