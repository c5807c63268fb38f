#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Module {

// One exit direction: the word the editor keeps in CurrentExit, the letter on the Go button,
// the prefix of its four file keys and the prefix of its four exit-panel captions.
struct Direction
{
    std::string_view Word;
    std::string_view GoCaption;
    std::string_view KeyPrefix;
    std::string_view LabelPrefix;
};

inline constexpr std::size_t DirectionCount = 6;

// Always in this order: every walk over the directions, and the world file, follow it.
inline constexpr std::array<Direction, DirectionCount> Directions{{
    {"north", "N", "North", "North"},
    {"south", "S", "South", "South"},
    {"west", "W", "West", "West"},
    {"east", "E", "East", "East"},
    {"up", "U", "Up", "Up"},
    {"down", "D", "Down", "Down"},
}};

// The four texts of an exit, in file key order: loc, area, message, look.
inline constexpr std::array<std::string_view, 4> ExitKeySuffixes{"", "area", "msg", "look"};
inline constexpr std::array<std::string_view, 4> ExitLabelSuffixes{
    " loc:", " area:", " message:", " look:"};

// The index of the direction whose word equals `word` exactly (case included), if any.
std::optional<std::size_t> FindDirection(std::string_view word);

// "North", "Northarea", "Northmsg", "Northlook" for part 0..3 of direction `direction`.
std::string ExitKey(std::size_t direction, std::size_t part);

} // namespace Module
