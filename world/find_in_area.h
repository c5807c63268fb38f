#pragma once

// Find and replace over the whole area: every text of every room with a title (a room without one
// is empty, and no save keeps what it holds). Matches come in the order of the rooms, then of
// their texts (room_texts.h), then of where they stand in the text.

#include "edit.h"
#include "room.h"
#include "text_search.h"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

// A place in the texts of the area: a room, one of its texts (an index into TextFields) and a
// byte offset into that text.
struct TextPosition
{
    int room = 0;
    std::size_t field = 0;
    std::size_t offset = 0;

    auto operator<=>(const TextPosition &) const = default;
};

struct Match
{
    TextPosition at;
    std::size_t length = 0; // in bytes

    bool operator==(const Match &) const = default;
};

std::vector<Match> FindInArea(const Area &area, std::string_view text, FindOptions options);

// How many rooms hold at least one of `matches`.
std::size_t RoomsWith(const std::vector<Match> &matches);
// "12 matches in 5 rooms", "1 match in 1 room", "No match".
std::string MatchesCounted(const std::vector<Match> &matches);
// "Nothing in the area matches "moat"."
std::string NothingMatches(std::string_view text);

// Which match a walk through `matches` reaches from `from`, wrapping round at either end.
enum class Walk {
    FromHere, // the first at `from` or after it
    Next,     // the first after it
    Previous, // the last before it
};
std::optional<Match> MatchFrom(const std::vector<Match> &matches, const TextPosition &from,
                               Walk walk);

// "Replace in area", as one edit named "Replace": every match of `text` in every field of every
// room with a title becomes `with`. Made at once, its message saying how many times in how many
// rooms ("Replaced 7 times in 5 rooms"); nothing to do where nothing matches, or every match
// already reads as `with`; refused for an empty text.
struct Replacement
{
    EditPlan plan;
    // The texts the edit changes, each as the room and the field (TextFields) it is in.
    std::vector<TextPosition> changed;
};
Replacement ReplaceInArea(const Area &area, std::string_view text, std::string_view with,
                          FindOptions options);

// The rooms with a title whose title starts with `start`, letter case and the blanks at its ends
// aside: what Go to room finds when it is given no number.
std::vector<int> RoomsTitled(const Area &area, std::string_view start);

} // namespace Module
