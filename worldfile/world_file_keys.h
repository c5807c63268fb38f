#pragma once

#include "world/directions.h"
#include "world/room.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The keys of a room section and the fields they hold.
namespace Module {

// A load reads the description lines Desc1 to Desc20 and no more.
inline constexpr int DescLineLimit = 20;

// "Desc1", "Desc2", ...
const std::string &DescKey(int line);

// The line number of a key "Desc<n>" (n in decimal without leading zeros, letters in any case).
std::optional<int> DescLineOf(std::string_view key);

// "North", "Northarea", ... "Downlook": the 24 exit keys in file order.
const std::array<std::string, DirectionCount * 4> &ExitKeys();

// Whether the key is one of the 34 kinds the editor writes for a room (in any letter case).
bool IsEditorKey(std::string_view key);

} // namespace Module
