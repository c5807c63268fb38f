// Find and replace over the area as tables: which texts of which rooms hold a text, the walk from
// one match to the next and back round, what a replace makes of the rooms and what it says, and
// the rooms a title's start names.

#include "small_area.h"

#include "world/find_in_area.h"
#include "world/room_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

// The first flag asks for matching case, the second for whole words; with both off, "gate" also
// matches "Gate" and the start of "Gatehouse".
constexpr FindOptions AnyCase{false, false};

// Every text of the room set to `text`.
Room EveryTextHolding(const std::string &text)
{
    Room room;
    // Going through the table fills whatever fields it lists, so the counts below follow
    // TextFieldCount when a field is added; only the messages spell out 29.
    for (const TextField &field : TextFields())
        FieldText(room, field) = text;
    return room;
}

TEST(FindInArea, LooksInEveryTextOfEveryRoomWithATitleInOrder)
{
    Area area;
    area[3] = EveryTextHolding("the gate, the Gate");
    area[7].Title = "North gate";
    area[5].Desc = "gate"; // no title: an empty room
    const std::vector<Match> matches = FindInArea(area, "gate", AnyCase);
    // Each of room 3's 29 texts holds two matches and room 7's title one more: 2 * 29 + 1 = 59.
    // Room 5 adds none. The assertion stops the test before the loop would index a shorter list.
    ASSERT_EQ(matches.size(), 2 * TextFieldCount + 1);
    // Matches come sorted by room, then field, then offset, so field f of room 3 owns entries 2f
    // and 2f + 1, at offsets 4 and 14 of its text.
    for (std::size_t field = 0; field < TextFieldCount; ++field) {
        EXPECT_EQ(matches[2 * field], (Match{{3, field, 4}, 4}));
        EXPECT_EQ(matches[2 * field + 1], (Match{{3, field, 14}, 4}));
    }
    EXPECT_EQ(matches.back(), (Match{{7, TitleField, 6}, 4}));
    EXPECT_EQ(RoomsWith(matches), 2u);
    EXPECT_EQ(MatchesCounted(matches), "59 matches in 2 rooms");
    EXPECT_EQ(MatchesCounted({matches.back()}), "1 match in 1 room");
    EXPECT_EQ(MatchesCounted({}), "No match");
    // With case matched, only the "Gate" at offset 14 counts in each text of room 3, and "North
    // gate" drops out: one match per field.
    EXPECT_EQ(FindInArea(area, "Gate", {true, false}).size(), TextFieldCount);
}

// The index into this table is the field number a TextPosition carries, so reordering the table
// changes the order in which matches are walked.
TEST(TextFields, AreNamedAsTheFileAndTheWindowNameThem)
{
    EXPECT_EQ(TextFields()[TitleField].key, "Title");
    EXPECT_EQ(TextFields()[2].caption, "Description");
    EXPECT_EQ(TextFields()[5].key, "North");
    EXPECT_EQ(TextFields()[5].caption, "North loc");
    EXPECT_EQ(TextFields().back().key, "Downlook");
    EXPECT_EQ(TextFields().back().caption, "Down look");
}

// `from` need not be the position of a match: several cases start at the beginning of a room,
// where no match stands.
struct WalkCase
{
    std::string name;
    TextPosition from;
    Walk walk;
    TextPosition reached;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name when a
// test fails, instead of its raw bytes.
void PrintTo(const WalkCase &c, std::ostream *os)
{
    *os << c.name;
}

// Sorted as a search returns them, with two matches in room 2 and gaps between the rooms, so that
// a walk can stay in a room, cross to another or start where there is none.
const std::vector<Match> Walked{{{2, 0, 3}, 4}, {{2, 2, 0}, 4}, {{5, 0, 1}, 4}, {{9, 10, 0}, 4}};

class MatchWalk : public testing::TestWithParam<WalkCase>
{};

TEST_P(MatchWalk, ReachesTheMatchItSays)
{
    const auto reached = MatchFrom(Walked, GetParam().from, GetParam().walk);
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->at, GetParam().reached);
}

// Positions read room, field, offset. Next and Previous leave the match they start on: from {2, 0,
// 3}, Next gives {2, 2, 0}, while Previous finds nothing earlier and goes round to {9, 10, 0}.
const WalkCase Walks[] = {
    {"from_a_room_before_every_match", {0, 0, 0}, Walk::FromHere, {2, 0, 3}},
    {"from_the_start_of_a_room_with_matches", {5, 0, 0}, Walk::FromHere, {5, 0, 1}},
    {"from_a_room_between", {6, 0, 0}, Walk::FromHere, {9, 10, 0}},
    {"from_after_the_last_round_to_the_first", {10, 0, 0}, Walk::FromHere, {2, 0, 3}},
    {"next_in_the_same_room", {2, 0, 3}, Walk::Next, {2, 2, 0}},
    {"next_after_the_last_round_to_the_first", {9, 10, 0}, Walk::Next, {2, 0, 3}},
    {"previous_in_the_same_room", {2, 2, 0}, Walk::Previous, {2, 0, 3}},
    {"previous_before_the_first_round_to_the_last", {2, 0, 3}, Walk::Previous, {9, 10, 0}},
    {"previous_from_the_start_of_a_room", {5, 0, 0}, Walk::Previous, {2, 2, 0}},
};

// The names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Matches, MatchWalk, testing::ValuesIn(Walks),
                         [](const auto &info) { return info.param.name; });

TEST(MatchFrom, FindsNothingWithoutMatches)
{
    // Going round needs at least one match to land on; an empty list gives an empty result.
    EXPECT_FALSE(MatchFrom({}, {}, Walk::Next));
}

// `titles` and `desc0` are read only when `kind` is Make, so cases that change nothing leave them
// out. The default `desc0` is room 0's description before the edit, for a replace that does not
// touch it.
struct ReplaceCase
{
    std::string name;
    std::string text;
    std::string with;
    FindOptions options;
    EditPlan::Kind kind;
    std::string message;
    std::vector<std::string> titles = {}; // of rooms 0 to 3 after the edit
    std::string desc0 = "gate gate";
};

void PrintTo(const ReplaceCase &c, std::ostream *os)
{
    *os << c.name;
}

// Rooms 0 to 2 with a title, room 3 without one.
Area GateArea()
{
    // In any case "gate" stands here five times that count: once in each title and twice in room
    // 0's description. Room 3's description would be a sixth, but it has no title.
    Area area = BuildArea({{0, "Gate"}, {1, "Yard gate"}, {2, "Gatehouse"}});
    area[0].Desc = "gate gate";
    area[3].Desc = "gate";
    return area;
}

class Replace : public testing::TestWithParam<ReplaceCase>
{};

TEST_P(Replace, ChangesTheRoomsAndSaysHowOften)
{
    const ReplaceCase &c = GetParam();
    Area area = GateArea();
    const Replacement replacement = ReplaceInArea(area, c.text, c.with, c.options);
    EXPECT_EQ(replacement.plan.kind, c.kind);
    EXPECT_EQ(replacement.plan.message, c.message);
    // Without an edit there are no rooms to apply, and the kind and message are all there is to
    // check.
    if (c.kind != EditPlan::Kind::Make)
        return;
    EXPECT_EQ(replacement.plan.edit.name, "Replace");
    // The edit lists whole rooms by number, as they read afterwards. Writing them over the old
    // area leaves unlisted rooms as they were, so the checks below cover both.
    for (const auto &[n, room] : replacement.plan.edit.rooms)
        area[static_cast<std::size_t>(n)] = room;
    for (std::size_t n = 0; n < c.titles.size(); ++n)
        EXPECT_EQ(area[n].Title, c.titles[n]) << "room " << n;
    EXPECT_EQ(area[0].Desc, c.desc0);
    EXPECT_EQ(area[3].Desc, "gate"); // a room without a title is left alone
}

// The counts follow from the five matches: matching case drops "Gate" and "Gatehouse" (3 left),
// whole words drops only "Gatehouse" (4 left). Replacing "gate" by "Gate" matches all five, but
// two titles read so already, so 3 are counted. If no match would change, the result is Nothing,
// with a message of its own.
const ReplaceCase Replaces[] = {
    {"every_match_of_any_case",
     "gate",
     "door",
     AnyCase,
     EditPlan::Kind::Make,
     "Replaced 5 times in 3 rooms",
     {"door", "Yard door", "doorhouse", ""},
     "door door"},
    {"matching_case",
     "gate",
     "door",
     {true, false},
     EditPlan::Kind::Make,
     "Replaced 3 times in 2 rooms",
     {"Gate", "Yard door", "Gatehouse", ""},
     "door door"},
    {"whole_words",
     "gate",
     "door",
     {false, true},
     EditPlan::Kind::Make,
     "Replaced 4 times in 2 rooms",
     {"door", "Yard door", "Gatehouse", ""},
     "door door"},
    {"once",
     "yard",
     "Court",
     AnyCase,
     EditPlan::Kind::Make,
     "Replaced once in 1 room",
     {"Gate", "Court gate", "Gatehouse", ""}},
    {"only_what_changes_counts",
     "gate",
     "Gate",
     AnyCase,
     EditPlan::Kind::Make,
     "Replaced 3 times in 2 rooms",
     {"Gate", "Yard Gate", "Gatehouse", ""},
     "Gate Gate"},
    {"nothing_matches", "moat", "door", AnyCase, EditPlan::Kind::Nothing,
     "Nothing in the area matches \"moat\"."},
    {"every_match_reads_so_already",
     "gate",
     "gate",
     {true, false},
     EditPlan::Kind::Nothing,
     "Every match of \"gate\" reads \"gate\" already."},
    {"no_text", "", "door", AnyCase, EditPlan::Kind::Refuse, "Type the text to replace first."},
};

INSTANTIATE_TEST_SUITE_P(GateArea, Replace, testing::ValuesIn(Replaces),
                         [](const auto &info) { return info.param.name; });

TEST(ReplaceInArea, ChangesEveryTextAndNamesEachOneChanged)
{
    Area area;
    area[4] = EveryTextHolding("x");
    const Replacement replacement = ReplaceInArea(area, "x", "y", AnyCase);
    EXPECT_EQ(replacement.plan.message, "Replaced 29 times in 1 room");
    ASSERT_EQ(replacement.plan.edit.rooms.size(), 1u);
    EXPECT_EQ(replacement.plan.edit.rooms[0].second, EveryTextHolding("y"));
    // `changed` gives the position of each replaced text in field order; the offset is 0 because
    // "x" is the whole text.
    ASSERT_EQ(replacement.changed.size(), TextFieldCount);
    for (std::size_t field = 0; field < TextFieldCount; ++field)
        EXPECT_EQ(replacement.changed[field], (TextPosition{4, field, 0}));
}

// Case and the spaces around the typed start are ignored, but the start must stand at the
// beginning of the title: "Road" inside "Harrow Road" finds nothing. Spaces alone leave no start
// and name no room, rather than every room.
TEST(RoomsTitled, AreTheRoomsWhoseTitleStartsSo)
{
    const Area area = BuildArea(
        {{0, "Castle Harrow, gate"}, {1, "Castle Harrow, keep"}, {4, "Harrow Road, mile 1"}});
    EXPECT_EQ(RoomsTitled(area, "castle"), (std::vector<int>{0, 1}));
    EXPECT_EQ(RoomsTitled(area, "  HARROW road "), (std::vector<int>{4}));
    EXPECT_EQ(RoomsTitled(area, "Road"), std::vector<int>{});
    EXPECT_EQ(RoomsTitled(area, " "), std::vector<int>{});
}

} // namespace
