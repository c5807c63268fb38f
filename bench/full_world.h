#pragma once

#include <string>

// Fills rooms 0 to rooms - 1 as fully as the format allows: every text near the 254-character
// limit, 20-line descriptions. The other rooms are reset.
void FillWorld(int rooms);

// A text of `length` printable characters that differs with `seed`.
std::string FilledText(int seed, int length);
