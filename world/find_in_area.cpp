/*
 * Searches the texts of the titled rooms, walks through the matches found, and works out a
 * replacement as an edit without changing the area. FindInArea lists matches by room, then field,
 * then offset, and RoomsWith and MatchFrom depend on that order. ReplaceInArea makes its own pass
 * with the same search, collecting changed copies of rooms and the fields that differ. RoomsTitled
 * looks only at the start of titles.
 */
#include "find_in_area.h"

#include "room_texts.h"

#include <algorithm>
#include <utility>

namespace Module {

namespace {

const Room &RoomOf(const Area &area, int room)
{
    return area.at(static_cast<std::size_t>(room));
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// "Replaced 7 times in 5 rooms", "Replaced once in 1 room".
std::string ReplacedMessage(std::size_t times, std::size_t rooms)
{
    const std::string howOften = times == 1 ? "once" : std::to_string(times) + " times";
    return "Replaced " + howOften + " in " + std::to_string(rooms) +
           (rooms == 1 ? " room" : " rooms");
}

// `text` with each occurrence at `at`, `length` bytes long, replaced by `with`; `times` counts
// those that read otherwise than `with`.
std::string Replaced(std::string_view text, const std::vector<std::size_t> &at, std::size_t length,
                     std::string_view with, std::size_t &times)
{
    // The offsets must ascend without overlapping, or `start - copied` would wrap round. With
    // "moat moat", offsets 0 and 5, length 4 and "pit", `copied` goes from 0 to 4 to 9, the space
    // between is carried over, and the result is "pit pit" with `times` up by 2.
    std::string result;
    std::size_t copied = 0;
    for (const std::size_t start : at) {
        result.append(text.substr(copied, start - copied));
        if (text.substr(start, length) != with)
            ++times;
        result.append(with);
        copied = start + length;
    }
    result.append(text.substr(copied));
    return result;
}

} // namespace

std::vector<Match> FindInArea(const Area &area, std::string_view text, FindOptions options)
{
    std::vector<Match> matches;
    for (int n = 0; n < RoomCount; ++n) {
        const Room &room = RoomOf(area, n);
        if (room.Title.empty())
            continue;
        for (std::size_t field = 0; field < TextFieldCount; ++field) {
            for (const std::size_t offset :
                 Occurrences(FieldText(room, TextFields()[field]), text, options))
                matches.push_back({{n, field, offset}, text.size()});
        }
    }
    return matches;
}

std::size_t RoomsWith(const std::vector<Match> &matches)
{
    std::size_t rooms = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        // Matches of one room stand together, so a new room begins wherever the number changes:
        // rooms 3, 3, 7 count as 2.
        if (i == 0 || matches[i].at.room != matches[i - 1].at.room)
            ++rooms;
    }
    return rooms;
}

std::string MatchesCounted(const std::vector<Match> &matches)
{
    if (matches.empty())
        return "No match";
    const std::size_t rooms = RoomsWith(matches);
    return (matches.size() == 1 ? "1 match" : std::to_string(matches.size()) + " matches") +
           (rooms == 1 ? " in 1 room" : " in " + std::to_string(rooms) + " rooms");
}

std::string NothingMatches(std::string_view text)
{
    return "Nothing in the area matches " + Quoted(text) + ".";
}

std::optional<Match> MatchFrom(const std::vector<Match> &matches, const TextPosition &from,
                               Walk walk)
{
    if (matches.empty())
        return std::nullopt;
    // With matches at offsets 4, 10 and 20 of one text and `from` at 10, Next finds 20 and
    // FromHere finds 10. Previous also starts from 10, the first match not before `from`, and
    // steps back to 4.
    const auto first = walk == Walk::Next ? std::ranges::upper_bound(matches, from, {}, &Match::at)
                                          : std::ranges::lower_bound(matches, from, {}, &Match::at);
    if (walk == Walk::Previous)
        return first == matches.begin() ? matches.back() : *(first - 1);
    return first == matches.end() ? matches.front() : *first;
}

Replacement ReplaceInArea(const Area &area, std::string_view text, std::string_view with,
                          FindOptions options)
{
    if (text.empty())
        return {EditPlan::Refused("Type the text to replace first."), {}};
    Replacement replacement{{EditPlan::Kind::Make, {}, {"Replace", {}, std::nullopt}}, {}};
    std::size_t matched = 0;
    std::size_t times = 0;
    for (int n = 0; n < RoomCount; ++n) {
        const Room &before = RoomOf(area, n);
        if (before.Title.empty())
            continue;
        // The room is copied only at its first changed field, so rooms that stay the same never
        // enter the edit. Later fields are still read from `before` and written to the same copy.
        std::optional<Room> after;
        for (std::size_t field = 0; field < TextFieldCount; ++field) {
            const std::string &old = FieldText(before, TextFields()[field]);
            const std::vector<std::size_t> at = Occurrences(old, text, options);
            // `matched` counts every occurrence and `times` only those that would read
            // differently, which tells "nothing matches" from "already replaced" at the end.
            matched += at.size();
            std::string now = Replaced(old, at, text.size(), with, times);
            if (now == old)
                continue;
            if (!after)
                after = before;
            FieldText(*after, TextFields()[field]) = std::move(now);
            // The offset stays 0 because the entry stands for the whole field, however many
            // replacements it had.
            replacement.changed.push_back({n, field, 0});
        }
        if (after)
            replacement.plan.edit.rooms.emplace_back(static_cast<std::int16_t>(n),
                                                     std::move(*after));
    }
    if (matched == 0)
        return {{EditPlan::Kind::Nothing, NothingMatches(text), {}}, {}};
    if (times == 0)
        return {{EditPlan::Kind::Nothing,
                 "Every match of " + Quoted(text) + " reads " + Quoted(with) + " already.",
                 {}},
                {}};
    replacement.plan.message = ReplacedMessage(times, replacement.plan.edit.rooms.size());
    return replacement;
}

std::vector<int> RoomsTitled(const Area &area, std::string_view start)
{
    std::vector<int> rooms;
    const std::string_view typed = WithoutEndBlanks(start);
    // Without this, a start made only of blanks would be an empty prefix, which every title begins
    // with.
    if (typed.empty())
        return rooms;
    for (int n = 0; n < RoomCount; ++n) {
        const std::string &title = RoomOf(area, n).Title;
        if (!title.empty() && StartsWithIgnoringCase(title, typed))
            rooms.push_back(n);
    }
    return rooms;
}

} // namespace Module
