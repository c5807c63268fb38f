#pragma once

#include <string>

// Fills rooms 0 to rooms - 1 as fully as the format allows: every text near the 254-character
// limit, 20-line descriptions. The other rooms are reset.
void FillWorld(int rooms);

// A full world laid out as a 10 by 10 grid, its rooms joined both ways by their compass exits,
// stairs up and down between the two halves of one column, and a few exits the check finds fault
// with: a missing room, a room outside the area, locs that are no plain number, another area.
void FillAreaWorld();

// A text of `length` printable characters that differs with `seed`.
std::string FilledText(int seed, int length);
