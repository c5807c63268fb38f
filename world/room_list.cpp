/*
 * Builds a row for each titled room, then marks the rows from the findings, and decides whether a
 * row shows under a typed filter. Rows hold copies of the texts, so later changes to the area do
 * not reach them.
 */
#include "room_list.h"

#include "text_search.h"

#include <algorithm>
#include <charconv>

namespace Module {

namespace {

std::string ExitsInWords(const Room &room)
{
    std::string words;
    for (std::size_t d = 0; d < DirectionCount; ++d) {
        const RoomExit &exit = room.Exits[d];
        // An exit with only a message or a look text is left out of the words.
        if (exit.Loc.empty() && exit.Area.empty())
            continue;
        if (!words.empty())
            words += ", ";
        words += Directions[d].GoCaption;
        if (!exit.Loc.empty())
            words += " " + exit.Loc;
        if (!exit.Area.empty())
            words += " (" + exit.Area + ")";
    }
    return words;
}

bool IsNumber(std::string_view text, int number)
{
    int read = 0;
    // Parsing stops at the first character that does not fit, so the end check turns down "12a",
    // while "07" still matches room 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    return error == std::errc() && end == text.data() + text.size() && read == number;
}

} // namespace

std::vector<RoomListRow> RoomListRows(const Area &area, const std::vector<Finding> &findings)
{
    std::vector<RoomListRow> rows;
    for (int n = 0; n < RoomCount; ++n) {
        const Room &room = area[static_cast<std::size_t>(n)];
        if (!room.Title.empty())
            rows.push_back({n, room.Title, ExitsInWords(room), std::nullopt});
    }
    for (const Finding &finding : findings) {
        const auto row = std::ranges::find(rows, finding.room, &RoomListRow::room);
        // A finding about a room without a title has no row and is passed over. The minimum keeps
        // the weightiest mark, which relies on weightier severities comparing lower.
        if (row != rows.end())
            row->mark = row->mark ? std::min(*row->mark, finding.severity) : finding.severity;
    }
    return rows;
}

bool ShowsUnder(const RoomListRow &row, std::string_view filter)
{
    const std::string_view typed = WithoutEndBlanks(filter);
    return typed.empty() || IsNumber(typed, row.room) || ContainsIgnoringCase(row.title, typed);
}

} // namespace Module
