/*
 * Names the keys of a room section and recognises them again without regard to letter case.
 * Description keys are made and parsed by number, exit keys come from a table built on first use,
 * and the rest are a fixed list. IsEditorKey tries all three groups.
 */
#include "world_file_keys.h"

#include "profile_syntax.h"

#include <charconv>
#include <deque>

namespace Module {

namespace {

constexpr std::array<std::string_view, 9> SingleKeys{
    "Title", "Exit", "Dark", "Fightable", "Castable", "Techable", "God", "BeforeExec", "AfterExec",
};

} // namespace

const std::string &DescKey(int line)
{
    static std::deque<std::string> keys; // a deque: references stay valid as it grows
    while (static_cast<int>(keys.size()) < line)
        keys.push_back("Desc" + std::to_string(keys.size() + 1));
    return keys.at(static_cast<std::size_t>(line - 1));
}

std::optional<int> DescLineOf(std::string_view key)
{
    constexpr std::string_view prefix = "Desc";
    if (key.size() <= prefix.size() || !profile::SameName(key.substr(0, prefix.size()), prefix))
        return std::nullopt;
    std::string_view digits = key.substr(prefix.size());
    // Nine digits fit an int, so the parse cannot overflow.
    if (digits.front() == '0' || digits.size() > 9)
        return std::nullopt;
    int line = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return line;
}

const std::array<std::string, DirectionCount * 4> &ExitKeys()
{
    static const std::array<std::string, DirectionCount * 4> keys = [] {
        std::array<std::string, DirectionCount * 4> made;
        for (std::size_t d = 0; d < DirectionCount; ++d) {
            // Four slots for each direction: direction 1, part 2 lands in slot 6.
            for (std::size_t part = 0; part < 4; ++part)
                made[d * 4 + part] = ExitKey(d, part);
        }
        return made;
    }();
    return keys;
}

bool IsEditorKey(std::string_view key)
{
    // Lines past DescLineLimit count too, so "Desc21" is an editor key.
    if (DescLineOf(key))
        return true;
    for (std::string_view single : SingleKeys) {
        if (profile::SameName(key, single))
            return true;
    }
    for (const std::string &exitKey : ExitKeys()) {
        if (profile::SameName(key, exitKey))
            return true;
    }
    return false;
}

} // namespace Module
