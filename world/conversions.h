#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Module {

// A room number as a section name: plain decimal digits, no sign, no blank ("0", "42").
std::string RoomSection(std::int16_t n);

// Lenient number reading in the manner of the classic Basic Val(): blanks, tabs and line feeds are
// skipped anywhere, an optional sign, digits, a decimal point and an exponent (E or D) are read,
// "&H" and "&O" prefixes read hexadecimal and octal, and reading stops at the first character that
// cannot continue the number. A text without a number at its start gives 0. Never fails.
double NumberFromText(std::string_view text);

// The value rounded to the nearest integer, halves to the even neighbour, as a 16-bit integer.
// A value outside the 16-bit range (or not a number) is an overflow: the result is empty, so the
// caller decides what to do instead of getting a wrapped number.
std::optional<std::int16_t> RoundToInteger(double value);

// The room a loc names, read as Go reads it: leniently, then rounded, halves to even. Empty when
// the number does not fit 16 bits; it may still be no room of the area. The one reading of a loc:
// walking, the window's guide and the area check all go through it.
inline std::optional<std::int16_t> LocTarget(std::string_view loc)
{
    return RoundToInteger(NumberFromText(loc));
}

// A number as a single-precision flag value. A number beyond the float range saturates to the
// largest float of its sign rather than becoming infinite, so that it is written and read back as
// the same number.
float SingleFromNumber(double value);

// A number in its plain decimal form, as a profile value: "0", "1", "0.7", "-3".
std::string NumberText(double value);
std::string NumberText(float value);

} // namespace Module
