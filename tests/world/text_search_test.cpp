// Finding a text in a room's text as a table: where each needle stands, with and without regard
// to letter case, anywhere or as a whole word, in the letters Windows-1252 texts hold.

#include "world/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Module;

namespace {

// The first flag asks for the same letter case, the second for whole words.
constexpr FindOptions AnyCase{false, false};
constexpr FindOptions ExactCase{true, false};
constexpr FindOptions WholeWord{false, true};

struct SearchCase
{
    std::string name;
    std::string text;
    std::string needle;
    FindOptions options;
    // A letter beyond ASCII takes two bytes or more: "Château" is 8 bytes long, so after the blank
    // the second word stands at 9, not 8.
    std::vector<std::size_t> offsets; // in bytes of the UTF-8 text
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.name;
}

class Occurrence : public testing::TestWithParam<SearchCase>
{};

TEST_P(Occurrence, StandsWhereTheBuilderSeesIt)
{
    const SearchCase &c = GetParam();
    EXPECT_EQ(Occurrences(c.text, c.needle, c.options), c.offsets);
}

// A search goes on behind the match it found, so "aa" stands in "aaaa" at 0 and 2, not at 1. × and
// ÷ lie as far apart in Latin-1 as a capital and its small letter, yet are no pair. For whole
// words, letters and digits on either side rule a match out, accented ones too: in "déclat éclat"
// only the one at 8 counts. A full stop or a dash does not.
const SearchCase Searches[] = {
    {"case_matched", "Gate gate GATE", "gate", ExactCase, {5}},
    {"case_ignored", "Gate gate GATE", "gate", AnyCase, {0, 5, 10}},
    {"capital_needle", "the gate", "GATE", AnyCase, {4}},
    {"latin1_letters", "Château CHÂTEAU", "château", AnyCase, {0, 9}},
    {"latin1_letters_matched", "Château CHÂTEAU", "CHÂTEAU", ExactCase, {9}},
    {"windows_1252_letters", "Œuvre œuvre ŠKODA škoda Žal žal", "œuvre", AnyCase, {0, 7}},
    {"s_caron", "ŠKODA škoda", "škoda", AnyCase, {0, 7}},
    {"y_diaeresis_of_two_code_pages", "Ÿes ÿes", "ÿes", AnyCase, {0, 5}},
    {"times_is_no_capital_of_divide", "×÷", "÷", AnyCase, {2}},
    {"no_overlap", "aaaa", "aa", AnyCase, {0, 2}},
    {"empty_needle", "Gate", "", AnyCase, {}},
    {"not_there", "Gate", "yard", AnyCase, {}},
    {"whole_word", "gate gatehouse the gate. agate", "gate", WholeWord, {0, 19}},
    {"whole_word_after_a_part", "xgate gate", "gate", WholeWord, {6}},
    {"whole_word_beside_digits", "room1 room 1room", "room", WholeWord, {6}},
    {"whole_word_beside_a_letter_beyond_ascii", "déclat éclat", "éclat", WholeWord, {8}},
    {"whole_word_beside_a_dash_beyond_latin1", "–gate–", "gate", WholeWord, {3}},
    {"whole_word_at_both_ends", "gate", "gate", WholeWord, {0}},
    {"whole_word_and_case", "Gate GATE", "GATE", FindOptions{true, true}, {5}},
};

INSTANTIATE_TEST_SUITE_P(Texts, Occurrence, testing::ValuesIn(Searches),
                         [](const auto &info) { return info.param.name; });

TEST(FoldCase, KeepsTheLengthOfEveryLetter)
{
    const std::string capitals = "AZÀÞŒŠŽŸ×";
    EXPECT_EQ(FoldCase(capitals), "azàþœšžÿ×");
    // With the length unchanged, an offset found in the folded text is also right in the original.
    EXPECT_EQ(FoldCase(capitals).size(), capitals.size());
    EXPECT_EQ(FoldCase("\xC3"), "\xC3"); // a broken sequence stays as it is
}

TEST(TextsIgnoringCase, StartAndHold)
{
    EXPECT_TRUE(StartsWithIgnoringCase("Castle Harrow", "castle h"));
    // The text is there, but not at the start.
    EXPECT_FALSE(StartsWithIgnoringCase("Castle Harrow", "harrow"));
    EXPECT_TRUE(ContainsIgnoringCase("Castle Harrow", "HARROW"));
    // Tabs count as blanks, at both ends; a text of nothing else becomes empty.
    EXPECT_EQ(WithoutEndBlanks(" \tgate  "), "gate");
    EXPECT_EQ(WithoutEndBlanks("   "), "");
}

} // namespace
