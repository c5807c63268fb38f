#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A world as a program using a general INI library holds it: for each room's section, the texts
// of the format's 53 keys, in file order.
struct WorldText
{
    std::vector<std::string> groups; // "0", "1", ...
    std::vector<std::string> keys;   // "Title", "Exit", "Desc1" .. "Desc20", ..., "Downlook"
    std::vector<std::string> values; // one row of keys per group

    std::string &at(std::size_t group, std::size_t key)
    {
        return values[group * keys.size() + key];
    }
    const std::string &at(std::size_t group, std::size_t key) const
    {
        return values[group * keys.size() + key];
    }
};

// Sections "0" to rooms - 1 with every key's text empty.
WorldText EmptyWorldText(int rooms);

// Rooms 0 to rooms - 1 of the tables as the texts their file holds.
WorldText TextOfRooms(int rooms);
