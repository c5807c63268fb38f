/*
 * Finds, for each position in a name, two seven-letter pieces that take the hash from the running
 * state to one shared next state, then joins the pieces in every combination. The fixed seed makes
 * a run repeatable.
 */
#include "colliding_names.h"

#include <cstdint>
#include <random>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

std::uint32_t Fnv(std::uint32_t state, std::string_view text)
{
    for (char c : text)
        state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
    return state;
}

} // namespace

std::vector<std::string> CollidingNames(int pairs)
{
    std::mt19937 random(18);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uint32_t state = 2166136261u;
    std::vector<std::pair<std::string, std::string>> pieces;
    for (int pair = 0; pair < pairs; ++pair) {
        std::unordered_map<std::uint32_t, std::string> seen;
        for (;;) { // a birthday search: some 2^16 pieces for a pair
            std::string piece(7, 'a');
            for (char &c : piece)
                c = static_cast<char>(letter(random));
            auto [found, added] = seen.emplace(Fnv(state, piece), piece);
            // The same piece drawn twice matches itself and is no collision.
            if (!added && found->second != piece) {
                pieces.emplace_back(found->second, piece);
                // Both pieces end at this hash, so the next pair can start from it whichever one a
                // name holds.
                state = found->first;
                break;
            }
        }
    }
    // Three pairs take this from 1 name to 2, 4 and 8, each of 21 letters.
    std::vector<std::string> names = {""};
    for (const auto &[first, second] : pieces) {
        std::vector<std::string> longer;
        longer.reserve(2 * names.size());
        for (const std::string &name : names) {
            longer.push_back(name + first);
            longer.push_back(name + second);
        }
        names = std::move(longer);
    }
    return names;
}
