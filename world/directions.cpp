/*
 * Finds a direction's index by its word and builds file keys from prefix and suffix; at() throws
 * for an index out of range.
 */
#include "directions.h"

namespace Module {

std::optional<std::size_t> FindDirection(std::string_view word)
{
    for (std::size_t i = 0; i < Directions.size(); ++i) {
        if (Directions[i].Word == word)
            return i;
    }
    return std::nullopt;
}

std::string ExitKey(std::size_t direction, std::size_t part)
{
    std::string key(Directions.at(direction).KeyPrefix);
    key += ExitKeySuffixes.at(part);
    return key;
}

} // namespace Module
