// The line scan: it takes every byte up to CR for a candidate and sorts out the other control
// bytes, and it notes the bytes it looked at so that the parse learns whether a file is all ASCII.
// Both must answer as a plain byte-by-byte search would.

#include "worldfile/byte_scan.h"
#include "worldfile/profile_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::size_t PlainFindBreak(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '\0')
            return i;
    }
    return text.size();
}

bool PlainAllAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Mostly letters, with the control bytes next to CR, the breaks and high bytes mixed in.
std::string RandomText(std::mt19937 &random, std::size_t size)
{
    const std::string rare = std::string("\t\v\f\x01\x0C\x0E\x1A\r\n\x80\xFF\xE9=[] ") + '\0';
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += random() % 6 == 0 ? rare[random() % rare.size()] : static_cast<char>('a' + i % 26);
    return text;
}

TEST(ByteScan, FindsTheFirstBreakPastOtherControlBytesAtEveryOffset)
{
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string text = RandomText(random, random() % 100);
        std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        std::size_t expected = PlainFindBreak(text, from);
        ASSERT_EQ(textcode::FindBreakByte(text, from), expected) << round;
        unsigned char seen = 0;
        ASSERT_EQ(textcode::FindBreakByte(text, from, seen), expected) << round;
        // A high byte up to the break is always noted; one anywhere in the text may be.
        std::string_view scanned = std::string_view(text).substr(from, expected - from);
        if (!PlainAllAscii(scanned)) {
            EXPECT_GE(seen, 0x80) << round;
        }
        if (PlainAllAscii(text)) {
            EXPECT_LT(seen, 0x80) << round;
        }
    }
}

TEST(ByteScan, ABreakInTheSecondHalfOfABlockIsFoundAfterAControlByteInTheFirst)
{
    std::string text(64, 'x');
    text[3] = '\t';
    text[20] = '\v';
    text[29] = '\n';
    EXPECT_EQ(textcode::FindBreakByte(text), 29u);
    text[29] = 'x';
    EXPECT_EQ(textcode::FindBreakByte(text), text.size());
    text[63] = '\0';
    EXPECT_EQ(textcode::FindBreakByte(text), 63u);
}

TEST(ByteScan, AHighByteIsFoundAtEveryPositionOfShortAndLongTexts)
{
    for (std::size_t size = 0; size < 150; ++size) {
        std::string text(size, 'a');
        EXPECT_TRUE(textcode::AllBelow0x80(text)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            text[at] = '\x80';
            EXPECT_FALSE(textcode::AllBelow0x80(text)) << size << " " << at;
            EXPECT_TRUE(textcode::AllBelow0x80(std::string_view(text).substr(at + 1)));
            EXPECT_TRUE(textcode::AllBelow0x80(std::string_view(text).substr(0, at)));
            text[at] = 'a';
        }
    }
}

TEST(ByteScan, AModelKnowsItIsAsciiExactlyWhenEveryByteOfItsTextIs)
{
    std::mt19937 random(5);
    for (int round = 0; round < 5000; ++round) {
        std::string text = RandomText(random, random() % 300);
        EXPECT_EQ(profile::ProfileModel(text).knownAscii(), PlainAllAscii(text)) << round;
        // The byte order mark is no part of the text.
        std::string withBom = "\xEF\xBB\xBF" + text;
        EXPECT_EQ(profile::ProfileModel(withBom).knownAscii(), PlainAllAscii(text)) << round;
    }
}

TEST(ByteScan, AHighByteHiddenBehindANulOrOnTheLastLineStillCounts)
{
    using profile::ProfileModel;
    const char hiddenBytes[] = "[a]\r\nk=v\0\xE9\r\n";
    const char plainBytes[] = "[a]\r\nk=v\0x\r\n";
    EXPECT_FALSE(ProfileModel(std::string(hiddenBytes, sizeof hiddenBytes - 1)).knownAscii());
    EXPECT_FALSE(ProfileModel("[a]\r\nk=v\r\n\xE9").knownAscii());
    EXPECT_FALSE(ProfileModel("[\xE9]").knownAscii());
    EXPECT_TRUE(ProfileModel(std::string(plainBytes, sizeof plainBytes - 1)).knownAscii());
    EXPECT_TRUE(ProfileModel("").knownAscii());
}

TEST(ByteScan, AUtf16FileIsAsciiWhenItsCharactersAre)
{
    using profile::ProfileModel;
    const char asciiBytes[] = "\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0v\0";
    const char accentedBytes[] = "\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\xE9\0";
    std::string ascii(asciiBytes, sizeof asciiBytes - 1);
    std::string accented(accentedBytes, sizeof accentedBytes - 1);
    EXPECT_TRUE(ProfileModel(ascii).knownAscii());
    EXPECT_FALSE(ProfileModel(accented).knownAscii());
    ProfileModel model(accented);
    EXPECT_EQ(model.value("a", "k"), std::optional<std::string_view>("\xE9"));
}

// The last bytes are looked at in a block that ends with the text and may start before `from`:
// breaks there must not be taken, and a high byte there may only be noted because it is inside.
TEST(ByteScan, TheLastBlockSkipsBreaksBeforeTheStartAndFindsTheFirstAfterIt)
{
    for (std::size_t size = 1; size <= 150; ++size) {
        for (std::size_t from = 0; from < size; ++from) {
            for (std::size_t at = from; at <= size; ++at) {
                std::string text(size, 'x');
                for (std::size_t i = 0; i < from; ++i)
                    text[i] = i % 2 == 0 ? '\n' : '\0';
                if (at < size)
                    text[at] = '\r';
                unsigned char seen = 0;
                ASSERT_EQ(textcode::FindBreakByte(text, from, seen), at) << size << " " << from;
                ASSERT_LT(seen, 0x80) << size << " " << from;
            }
        }
    }
}

} // namespace
