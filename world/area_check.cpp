#include "area_check.h"

#include "conversions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Module {

namespace {

// How a loc looks beside how Go reads it. Everything but Plain is read otherwise than it looks.
enum class LocForm { Plain, Blanks, Rounded, NotANumber, Unusual };

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::size_t skipDigits(std::string_view loc, std::size_t i)
{
    while (i < loc.size() && isDigit(loc[i]))
        ++i;
    return i;
}

LocForm FormOf(std::string_view loc)
{
    // The blanks that the lenient reading skips wherever they stand: "1 2" is room 12.
    if (loc.find_first_of(" \t\n") != std::string_view::npos)
        return LocForm::Blanks;
    const std::size_t integerStart = loc.starts_with('+') || loc.starts_with('-') ? 1 : 0;
    const std::size_t integerEnd = skipDigits(loc, integerStart);
    std::string_view fraction;
    std::size_t end = integerEnd;
    if (end < loc.size() && loc[end] == '.') {
        end = skipDigits(loc, integerEnd + 1);
        fraction = loc.substr(integerEnd + 1, end - integerEnd - 1);
    }
    const bool whole = integerEnd > integerStart;
    if (!whole && fraction.empty()) // "&H1F" is a number, in hexadecimal
        return loc.starts_with('&') ? LocForm::Unusual : LocForm::NotANumber;
    if (end < loc.size())
        return LocForm::Unusual; // "12abc", "1e1"
    if (fraction.find_first_not_of('0') != std::string_view::npos)
        return LocForm::Rounded;
    return whole ? LocForm::Plain : LocForm::Unusual; // ".0"
}

std::string_view Reason(LocForm form)
{
    switch (form) {
    case LocForm::Blanks:
        return "has blanks";
    case LocForm::Rounded:
        return "is rounded";
    case LocForm::NotANumber:
        return "is not a number";
    case LocForm::Plain:
    case LocForm::Unusual:
        break;
    }
    return "is not a plain room number";
}

// The weightier of two: Error comes first in the enumeration.
Severity Weightier(Severity a, Severity b)
{
    return std::min(a, b);
}

std::string RoomText(int room)
{
    return "room " + std::to_string(room);
}

const Room &RoomOf(const Area &area, int room)
{
    return area.at(static_cast<std::size_t>(room));
}

// An exit's finding in the making: how weighty it is so far, and where it leads, in words.
struct Verdict
{
    std::optional<Severity> severity;
    std::string leads; // " to room 5, which has no title"

    void add(Severity weight, std::string_view words)
    {
        severity = severity ? Weightier(*severity, weight) : weight;
        leads += words;
    }
};

// Where a loc that names no room of any area leads.
void Outside(Verdict &verdict, const RoomExit &exit, std::optional<std::int16_t> target, bool plain)
{
    std::string words;
    if (target)
        words = " to " + std::to_string(*target) + ",";
    else if (plain)
        words = " to " + exit.Loc + ","; // beyond 16 bits, but written as a number
    verdict.add(Severity::Error, words + " outside the area's rooms 0 to 99");
}

// The exit's verdict. With `oneWay`, an exit into a room of that area that has no exit back gets a
// note.
Verdict Judge(int room, const RoomExit &exit, LocForm form, const std::function<bool(int)> &titled,
              const Area *oneWay)
{
    Verdict verdict;
    if (form != LocForm::Plain)
        verdict.severity = Severity::Warning;
    const auto target = LocTarget(exit.Loc);
    if (!target || !IsRoomNumber(*target)) {
        Outside(verdict, exit, target, form == LocForm::Plain);
        return verdict;
    }
    const std::string targetText = RoomText(*target);
    if (!exit.Area.empty()) {
        verdict.add(Severity::Note, " to " + targetText + " in the area \"" + exit.Area +
                                        "\", not checked against this one");
    } else if (!titled(*target)) {
        verdict.add(Severity::Error, " to " + targetText + ", which has no title");
    } else if (oneWay && *target != room && !LeadsInto(*oneWay, *target, room)) {
        verdict.add(Severity::Note, " to " + targetText + ", and no exit of " + targetText +
                                        " leads back to " + RoomText(room));
    } else {
        verdict.leads = " to " + targetText;
    }
    return verdict;
}

// With `oneWay`, the area whose exits back make an exit two-way.
// "room 1: the east exit leads ...", or for a loc that is not plain "room 1: the east exit's loc
// "4.5" is rounded: it leads ...".
std::optional<Finding> Judged(int room, std::size_t direction, const RoomExit &exit,
                              const std::function<bool(int)> &titled, const Area *oneWay)
{
    if (exit.Loc.empty())
        return std::nullopt;
    const LocForm form = FormOf(exit.Loc);
    const Verdict verdict = Judge(room, exit, form, titled, oneWay);
    if (!verdict.severity)
        return std::nullopt;
    std::string text = RoomText(room) + ": the ";
    text += Directions[direction].Word;
    text += " exit";
    if (form != LocForm::Plain) {
        text += "'s loc \"" + exit.Loc + "\" ";
        text += Reason(form);
        text += ": it";
    }
    text += " leads" + verdict.leads;
    return Finding{*verdict.severity, room, direction, std::move(text)};
}

// Which rooms an exit of another room with a title leads to.
std::array<bool, RoomCount> ReachedRooms(const Area &area)
{
    std::array<bool, RoomCount> reached{};
    for (int room = 0; room < RoomCount; ++room) {
        if (RoomOf(area, room).Title.empty())
            continue;
        for (const RoomExit &exit : RoomOf(area, room).Exits) {
            const auto target = AreaTarget(exit);
            if (target && *target != room)
                reached[static_cast<std::size_t>(*target)] = true;
        }
    }
    return reached;
}

} // namespace

std::optional<int> AreaTarget(const RoomExit &exit)
{
    if (exit.Loc.empty() || !exit.Area.empty())
        return std::nullopt;
    const auto target = LocTarget(exit.Loc);
    if (!target || !IsRoomNumber(*target))
        return std::nullopt;
    return *target;
}

std::optional<Finding> CheckExit(int room, std::size_t direction, const RoomExit &exit,
                                 const std::function<bool(int room)> &titled)
{
    return Judged(room, direction, exit, titled, nullptr);
}

std::vector<Finding> CheckArea(const Area &area)
{
    const std::function<bool(int)> titled = [&area](int room) {
        return !RoomOf(area, room).Title.empty();
    };
    const std::array<bool, RoomCount> reached = ReachedRooms(area);
    std::vector<Finding> findings;
    for (int room = 0; room < RoomCount; ++room) {
        if (!titled(room))
            continue;
        if (!reached[static_cast<std::size_t>(room)])
            findings.push_back({Severity::Note, room, std::nullopt,
                                RoomText(room) + ": no exit of another room leads here"});
        const auto &exits = RoomOf(area, room).Exits;
        for (std::size_t direction = 0; direction < exits.size(); ++direction) {
            if (auto finding = Judged(room, direction, exits[direction], titled, &area))
                findings.push_back(std::move(*finding));
        }
    }
    return findings;
}

bool LeadsInto(const Area &area, int from, int to)
{
    return std::ranges::any_of(RoomOf(area, from).Exits,
                               [to](const RoomExit &exit) { return AreaTarget(exit) == to; });
}

} // namespace Module
