/*
 * Pins down how texts become numbers and numbers become texts: a lenient reading, a rounding to
 * 16-bit whole numbers that reports what does not fit, and a narrowing to float that stops at the
 * largest value. The round-trip checks join the two directions by reading NumberText's output back
 * through NumberFromText.
 */
#include "world/conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <cmath>
#include <limits>

using namespace Module;

TEST(RoomSection, IsPlainDigitsWithoutBlankOrZero)
{
    EXPECT_EQ(RoomSection(0), "0");
    EXPECT_EQ(RoomSection(7), "7");
    EXPECT_EQ(RoomSection(42), "42");
    EXPECT_EQ(RoomSection(99), "99");
}

struct NumberCase
{
    const char *name;
    const char *text;
    double value;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" -> " << c.value;
}

class NumberFromTextTest : public testing::TestWithParam<NumberCase>
{};

TEST_P(NumberFromTextTest, ReadsLeniently)
{
    EXPECT_DOUBLE_EQ(NumberFromText(GetParam().text), GetParam().value) << GetParam().text;
}

// Blanks are skipped even inside a number, so "1 2" is 12, and reading ends at the first character
// that cannot continue it, so "4.5.6" is 4.5. D marks an exponent as E does: "2D2" is 2 times 100.
// "&H1F" is 16 + 15 and "&o17" is 8 + 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromTextTest,
    testing::Values(
        NumberCase{"empty", "", 0}, NumberCase{"digit", "7", 7},
        NumberCase{"leading_blank", " 7", 7}, NumberCase{"word_after_digits", "7 rooms", 7},
        NumberCase{"word_alone", "north", 0}, NumberCase{"letters_after_digits", "12abc", 12},
        NumberCase{"negative", "-3", -3}, NumberCase{"fraction", "0.5", 0.5},
        NumberCase{"fraction_without_zero", ".5", 0.5},
        NumberCase{"second_point_ends", "4.5.6", 4.5}, NumberCase{"leading_tab", "\t12", 12},
        NumberCase{"blank_between_digits", "1 2", 12}, NumberCase{"exponent", "1e3", 1000},
        NumberCase{"d_exponent", "2D2", 200}, NumberCase{"exponent_without_digits", "1e", 1},
        NumberCase{"hexadecimal", "&H1F", 31}, NumberCase{"octal", "&o17", 15},
        NumberCase{"sign_alone", "-", 0}, NumberCase{"plus_sign", "+8", 8},
        NumberCase{"blank_after_sign", "- 5", -5}),
    [](const auto &info) { return std::string(info.param.name); });

// Beyond the range of a double: too large is infinite, too small is zero, as a numeric reading
// gives them; neither is an error.
TEST(NumberFromText, OutOfRangeIsInfiniteAboveAndZeroBelow)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // A 1 with 400 zeros passes the range of a double, which ends near 1.8e308. In the last row
    // digits and exponent add up: 0.00001e-320 is 1e-325, below the smallest double of about
    // 4.9e-324.
    const std::pair<std::string, double> rows[] = {
        {"1e999", infinity},
        {"-1e999", -infinity},
        {"1" + std::string(400, '0'), infinity},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"123e-400", 0},
        {"0." + std::string(400, '0') + "1", 0},
        {"0.00001e-320", 0},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(NumberFromText(text), expected) << text;
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {
        {0.5, 0},    {1.5, 2},       {2.5, 2},         {3.5, 4},        {5.5, 6},
        {4.5, 4},    {-0.5, 0},      {-1.5, -2},       {0.7, 1},        {2.49, 2},
        {-2.51, -3}, {32767, 32767}, {-32768, -32768}, {32767.4, 32767}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(RoundToInteger(value), expected) << value;
}

TEST(RoundToInteger, ReportsOverflowInsteadOfWrapping)
{
    // 32767.5 is out because its even neighbour is 32768, one past the largest 16-bit value,
    // whereas 32767.4 in the test above still rounds to 32767.
    const double outside[] = {32767.5,
                              32768,
                              -32768.6,
                              1e10,
                              -1e10,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double value : outside)
        EXPECT_EQ(RoundToInteger(value), std::nullopt) << value;
}

TEST(NumberText, IsPlainDecimal)
{
    EXPECT_EQ(NumberText(0.0f), "0");
    EXPECT_EQ(NumberText(1.0f), "1");
    // Widened to a double, 0.7f is about 0.699999988, so the text has to follow the float's own
    // precision.
    EXPECT_EQ(NumberText(0.7f), "0.7");
    EXPECT_EQ(NumberText(-3.0f), "-3");
    EXPECT_EQ(NumberText(2.0), "2");
}

TEST(NumberText, ReadsBackAsTheSameFloat)
{
    // One third has no exact decimal form, so the text needs enough digits for the cast to land on
    // the same float.
    for (float value : {0.7f, 1.0f / 3.0f, 123456.78f, 1e20f, -2.5e-7f})
        EXPECT_EQ(static_cast<float>(NumberFromText(NumberText(value))), value) << value;
}

TEST(SingleFromNumber, SaturatesInsteadOfBecomingInfinite)
{
    const float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(SingleFromNumber(0.7), 0.7f);
    EXPECT_EQ(SingleFromNumber(1e300), largest);
    EXPECT_EQ(SingleFromNumber(-1e300), -largest);
    EXPECT_EQ(SingleFromNumber(std::numeric_limits<double>::infinity()), largest);
    // NaN is neither above nor below a limit, so a clamp by comparison alone would not settle it.
    EXPECT_EQ(SingleFromNumber(std::numeric_limits<double>::quiet_NaN()), 0.0f);
    // Rounded up to fewer digits, say 3.41e38, this text would lie beyond the range of a float.
    EXPECT_EQ(static_cast<float>(NumberFromText(NumberText(largest))), largest);
}
