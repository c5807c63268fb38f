// Text where it meets Windows-1252: read from Unicode files through the platform's best fit, as
// recorded code point by code point, and written from the tables the same way.

#include "worldfile/mod_ini.h"
#include "worldfile/profile_model.h"
#include "worldfile/profile_syntax.h"

#include "model_read.h"
#include "worldfile/text_encoding.h"

#include "test_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// The recorded table: code point -> the byte the platform reads; code points not listed read '?'.
std::map<char32_t, char> RecordedBestFit()
{
    std::map<char32_t, char> table;
    std::ifstream in(BESTFIT_TABLE_FILE);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("U+"))
            table[std::stoul(line.substr(2, 4), nullptr, 16)] =
                static_cast<char>(std::stoul(line.substr(line.find('\t') + 1), nullptr, 16));
    }
    return table;
}

std::string Utf16Le(char32_t unit)
{
    return {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
}

bool Testable(char32_t code)
{
    return code != 0 && code != '\r' && code != '\n' && (code < 0xD800 || code > 0xDFFF);
}

// Every testable BMP code point, as the value "x<c>x" of key K<n> in one file of each encoding.
TEST(BestFit, EveryCodePointReadsAsRecordedInUtf8AndUtf16Files)
{
    const std::map<char32_t, char> recorded = RecordedBestFit();
    ASSERT_GT(recorded.size(), 600u) << "the table belongs in " BESTFIT_TABLE_FILE;
    std::string utf16 = Utf16Le('[') + Utf16Le('s') + Utf16Le(']') + Utf16Le('\n');
    for (char32_t code = 1; code <= 0xFFFF; ++code) {
        if (!Testable(code))
            continue;
        std::string key = "K" + std::to_string(code) + "=x";
        for (char c : key)
            utf16 += Utf16Le(static_cast<unsigned char>(c));
        utf16 += Utf16Le(code) + Utf16Le('x') + Utf16Le('\n');
    }
    // The same text in UTF-8: the decoder that a UTF-16 file goes through writes it.
    std::string tail;
    std::string utf8 = "\xEF\xBB\xBF" + textcode::TextFromUtf16Le(utf16, tail);
    const profile::ProfileModel files[] = {profile::ProfileModel("\xFF\xFE" + utf16),
                                           profile::ProfileModel(utf8)};
    for (const profile::ProfileModel &file : files) {
        for (char32_t code = 1; code <= 0xFFFF; ++code) {
            if (!Testable(code))
                continue;
            auto found = recorded.find(code);
            char expected = found == recorded.end() ? '?' : found->second;
            ASSERT_EQ(ReadValue(file, "s", "K" + std::to_string(code)),
                      std::string("x") + expected + "x")
                << "U+" << std::hex << static_cast<unsigned>(code);
        }
    }
}

struct Conversion
{
    const char *name;
    std::string text;
    std::string cp1252;
};

class Utf8ToCp1252 : public ::testing::TestWithParam<Conversion>
{};

TEST_P(Utf8ToCp1252, GivesWhatThePlatformReads)
{
    EXPECT_EQ(textcode::Cp1252FromUtf8(GetParam().text), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8ToCp1252,
    ::testing::Values(Conversion{"ascii", "plain", "plain"},
                      Conversion{"in_the_code_page", "\xE2\x82\xAC \xC3\xA9", "\x80 \xE9"},
                      Conversion{"near_letters", "r\xCE\xA9m \xC4\x80", "rOm A"},
                      Conversion{"beyond_the_bmp_two_units", "\xF0\x9F\x98\x80", "??"},
                      Conversion{"encoded_surrogate", "\xED\xA0\x80", "??"},
                      Conversion{"overlong_nul", "\xC0\x80", "??"},
                      Conversion{"lone_ff",
                                 "a\xFF"
                                 "b",
                                 "a?b"},
                      Conversion{"cut_sequence", "a\xC3", "a?"},
                      Conversion{"cut_before_ascii", "\xE2\x82x", "?x"},
                      Conversion{"undefined_bytes_round_trip", "\xC2\x81\xC2\x9D", "\x81\x9D"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BestFit, TheTablesTextSavesAsThePlatformConvertsIt)
{
    TestFolder folder;
    std::string path = folder.file("area.loc");
    modINI::WriteINI(path, "0", "Title", "\xC4\x80rea \xE2\x82\xAC");
    EXPECT_EQ(FileBytes(path), "[0]\r\nTitle=Area \x80\r\n");
    EXPECT_EQ(modINI::ReadINI(path, "0", "Title"), "Area \xE2\x82\xAC");
}

TEST(Utf16Text, GivesBackTheFilesBytes)
{
    using namespace std::string_literals;
    for (std::string bytes : {"A\0\x3D\xD8z\0"s, "\x00\xDC\x3D\xD8\x00\xDE"s, "x\0y"s}) {
        std::string tail;
        std::string text = textcode::TextFromUtf16Le(bytes, tail);
        EXPECT_EQ(textcode::Utf16LeFromText(text) + tail, bytes);
    }
}

// The tests go through a text a block at a time, its last block overlapping the one before: a
// byte they look for is found at any place of a text of any length around the blocks' sizes.
TEST(ByteTests, FindTheirByteAtEveryPlaceOfTextsOfEveryLength)
{
    for (std::size_t length = 0; length <= 70; ++length) {
        const std::string plain(length, 'a');
        EXPECT_TRUE(textcode::IsAscii(plain)) << length;
        EXPECT_FALSE(profile::HasLineBreak(plain)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (char odd : {'\x80', '\xFF'}) {
                std::string text = plain;
                text[at] = odd;
                EXPECT_FALSE(textcode::IsAscii(text)) << length << " at " << at;
            }
            for (char lineBreak : {'\r', '\n', '\0'}) {
                std::string text = plain;
                text[at] = lineBreak;
                EXPECT_TRUE(profile::HasLineBreak(text)) << length << " at " << at;
            }
        }
    }
}

} // namespace
