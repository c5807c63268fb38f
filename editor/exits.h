#pragma once

#include "world/conversions.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Module {

// The room a loc names, read as Go reads it: leniently, then rounded, halves to even. Empty when
// the number does not fit 16 bits; it may still be no room of the area.
inline std::optional<std::int16_t> LocTarget(std::string_view loc)
{
    return RoundToInteger(NumberFromText(loc));
}

} // namespace Module
