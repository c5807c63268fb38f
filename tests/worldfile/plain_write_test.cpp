// A value found plain (ASCII, no CR, LF or NUL) in one pass is written without the model looking
// at its bytes again. The pass must answer as the two separate checks do, and the plain write must
// do to every kind of file exactly what the usual write does.

#include "worldfile/byte_scan.h"
#include "worldfile/profile_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

bool PlainByBytes(std::string_view text)
{
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0' || static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

TEST(PlainLine, OneBadByteIsFoundAtEveryPlaceOfEveryLength)
{
    const std::string bad = std::string("\r\n\x80\xFF\xE9", 5) + '\0';
    for (std::size_t size = 0; size <= 300; ++size) {
        std::string text(size, 'a');
        ASSERT_TRUE(textcode::IsPlainLine(text)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            for (char c : bad) {
                text[at] = c;
                ASSERT_FALSE(textcode::IsPlainLine(text)) << size << " " << at << " " << int(c);
            }
            text[at] = 'a';
        }
    }
}

// Tabs and the other control bytes at most CR take the exact search, which must still find them
// plain, and a break after them.
TEST(PlainLine, OtherControlBytesKeepALinePlainAtEveryPlaceOfEveryLength)
{
    for (std::size_t size = 1; size <= 150; ++size) {
        std::string text(size, 'a');
        for (std::size_t at = 0; at < size; ++at) {
            for (char c : std::string("\t\x01\x0B\x0C\x0E\x7F")) {
                text[at] = c;
                ASSERT_TRUE(textcode::IsPlainLine(text)) << size << " " << at << " " << int(c);
                text[size - 1 - (at == size - 1 && size > 1 ? 1 : 0)] = '\n';
                ASSERT_EQ(textcode::IsPlainLine(text), PlainByBytes(text)) << size << " " << at;
                text.assign(size, 'a');
            }
        }
    }
}

TEST(PlainLine, AgreesWithAByteByByteCheckOnRandomTexts)
{
    const std::string rare = std::string("\t\v\f\x01\x0C\x0E\x7F\r\n\x80\xFF=[] \"") + '\0';
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        std::size_t size = random() % 300;
        int rareOneIn = 1 + static_cast<int>(random() % 400);
        for (std::size_t i = 0; i < size; ++i)
            text += static_cast<int>(random() % rareOneIn) == 0 ? rare[random() % rare.size()]
                                                                : static_cast<char>('!' + i % 90);
        ASSERT_EQ(textcode::IsPlainLine(text), PlainByBytes(text)) << round;
    }
}

std::string Utf16File(std::string_view ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::vector<std::string> StartingFiles()
{
    const std::string text = "; top\r\n[Room0]\r\n Title = old \r\nx]=1\r\n\r\n[[k]\r\nk=\"q\"\n"
                             "[room0]\r\nTitle=second\r\nlast=no line end";
    return {"", text, "\xEF\xBB\xBF" + text, Utf16File(text), "[s]\r\n\xE9=\xE9\r\nk=v"};
}

TEST(PlainWrite, ChangesEveryKindOfFileAsTheUsualWriteDoes)
{
    const std::vector<std::string> values = {
        "",    "v",     " lead", "trail ", "\"q\"",
        "\"",  "]",     "a]b",   "=",      "[x]",
        "old", "\t t ", "  ",    "second", std::string(300, 'z'),
        "; c"};
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Room0", "Title"}, {"ROOM0", " title "}, {"[k", "k"}, {"[[k", "k"},     {"new", "[k"},
        {"new", "k=1"},     {"s", "k"},           {"", "top"}, {"room0", "last"}};
    for (const std::string &start : StartingFiles()) {
        profile::ProfileModel usual(start), plain(start);
        for (const std::string &value : values) {
            for (const auto &[section, key] : names) {
                ASSERT_EQ(usual.set(section, key, value), plain.setPlain(section, key, value))
                    << section << "/" << key << "=" << value;
                ASSERT_EQ(usual.bytes(), plain.bytes()) << section << "/" << key << "=" << value;
            }
        }
    }
}

} // namespace
