// A section reader made with a key list finds every key of the list in one walk over the section.
// Whatever the file, each key it reads must be exactly what ReadINI gives for that key.

#include "test_folder.h"

#include "worldfile/mod_ini.h"
#include "worldfile/profile_session.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The tests build their KeyList from this vector and then ask the reader by position, so index k
// must mean the same key in both. Some names differ just in case or in blanks around them, which
// means several positions may have to answer from the same line.
const std::vector<std::string> &ListedKeys()
{
    static const std::vector<std::string> keys{"Title",
                                               "Exit",
                                               "Desc1",
                                               "DESC1",
                                               " Exit ",
                                               "Fightable",
                                               "Northmessage",
                                               "",
                                               "T\xC3\xBCr",
                                               ";Title",
                                               "none",
                                               "God\t",
                                               "AVeryLongKeyNameOfManyWords"};
    return keys;
}

// The file's lines in its own encoding: é is one byte in an ANSI file, two in the others.
std::string RandomLines(std::mt19937 &random, bool ansi)
{
    const std::string e = ansi ? "\xE9" : "\xC3\xA9";
    // Sections and keys come back in other cases and spacings, so the draw often holds duplicates.
    // The last two names are near misses: one differs from the listed long key in the case of its
    // final letter, the other in the letter itself. The values of 300 and 260 characters are
    // longer than the 254 that a read returns.
    const std::vector<std::string> lines{"[Room1]",
                                         "[ROOM1]",
                                         "[ Room1 ]",
                                         "[Room2]",
                                         "[room2]x",
                                         "",
                                         "   ",
                                         "no equals here",
                                         "Title=first",
                                         "TITLE=second",
                                         " title = spaced ",
                                         "Title=\"quoted \"",
                                         "Exit='x'",
                                         "exit=\"",
                                         "Desc1=caf" + e,
                                         "desc1=" + std::string(300, 'd'),
                                         "DESC1=\"" + std::string(260, 'q') + "\"",
                                         "Fightable=1",
                                         "fightable=2",
                                         "Northmessage=go",
                                         "NORTHMESSAGE=" + e,
                                         "=empty name",
                                         "T\xFCr=ansi door",
                                         "T\xC3\xBCr=utf8 door",
                                         ";Title=comment",
                                         "God\t=\t3",
                                         "god=4",
                                         "AVeryLongKeyNameOfManyWords=long",
                                         "averylongkeynameofmanywordS=LONG",
                                         "AVeryLongKeyNameOfManyWordz=other"};
    std::string text;
    // From 0 to 39 lines; with 0 the file is empty or holds nothing but its byte order mark.
    int count = static_cast<int>(random() % 40);
    // About one line in five ends in a bare LF, so both line ends get mixed within a file.
    for (int i = 0; i < count; ++i)
        text += lines[random() % lines.size()] + (random() % 5 == 0 ? "\n" : "\r\n");
    return text;
}

// Handles just the UTF-8 that RandomLines produces: a 0xC3 lead byte joins the byte after it, and
// any other byte becomes the code unit of the same value. For é, 0xC3 0xA9 gives 0xC0 + 0x29 =
// 0xE9, written low byte first as E9 00.
std::string Utf16Le(std::string_view utf8)
{
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        if (c == 0xC3 && i + 1 < utf8.size())
            code = 0xC0 + (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
    }
    return out;
}

// Picks among ANSI without a mark, UTF-8 with its mark and UTF-16 little endian. RandomLines has
// to be told which, since é is spelled differently in the first.
std::string RandomFile(std::mt19937 &random)
{
    switch (random() % 3) {
    case 0:
        return RandomLines(random, true);
    case 1:
        return "\xEF\xBB\xBF" + RandomLines(random, false);
    default:
        return Utf16Le(RandomLines(random, false));
    }
}

// An ASSERT that fails leaves this function but not the test calling it, so later rounds still
// run; the message therefore names the round. "Room3" stands in no file and covers a section that
// isn't found.
void ExpectSameAsReadIni(const std::string &path, const modINI::KeyList &list, int round)
{
    for (std::string section : {"Room1", "room1", " Room1 ", "Room2", "Room3"}) {
        modINI::SectionReader reader(path, section, list);
        for (std::size_t k = 0; k < ListedKeys().size(); ++k) {
            // Starts out filled, so a read that leaves the string alone for a missing key shows up
            // as "old" instead of passing as empty.
            std::string viaList = "old";
            reader.read(k, viaList);
            const std::string &key = ListedKeys()[k];
            ASSERT_EQ(viaList, modINI::ReadINI(path, section, key))
                << "round " << round << ", [" << section << "] " << key;
            // append() must add to what is there and not replace it: a value "first" has to end up
            // as "first+first".
            viaList += "+";
            reader.append(k, viaList);
            ASSERT_EQ(viaList, modINI::ReadINI(path, section, key) + "+" +
                                   modINI::ReadINI(path, section, key));
        }
    }
}

TEST(KeyListReader, ReadsWhatReadIniReadsInRandomFiles)
{
    TestFolder folder;
    std::string path = folder.file("world.loc");
    modINI::KeyList list(ListedKeys());
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        // Written while no session is open, since the one below ends with its round. The same file
        // is then compared twice, first without a session and then inside one.
        WriteFileBytes(path, RandomFile(random));
        ExpectSameAsReadIni(path, list, round);
        profile::ProfileSession session;
        ExpectSameAsReadIni(path, list, round);
    }
}

TEST(KeyListReader, ReadsWhatReadIniReadsAfterWritesInASession)
{
    TestFolder folder;
    std::string path = folder.file("world.loc");
    modINI::KeyList list(ListedKeys());
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        WriteFileBytes(path, RandomFile(random));
        // Stays open through the edits and the comparison, so the reader has to see changes made
        // earlier in the same session.
        profile::ProfileSession session;
        for (int edit = 0; edit < 4; ++edit) {
            const std::string &key = ListedKeys()[random() % ListedKeys().size()];
            std::string section = random() % 2 ? "Room1" : "ROOM2";
            // The results are ignored on purpose: whatever an edit did or refused to do, the
            // reader and ReadINI must agree afterwards.
            if (random() % 2)
                modINI::DeleteINIKey(path, section, key);
            else
                modINI::WriteINI(path, section, key, std::string_view("written"));
        }
        ExpectSameAsReadIni(path, list, round);
    }
}

TEST(KeyListReader, AMissingFileReadsAsEmpty)
{
    TestFolder folder;
    modINI::KeyList list(ListedKeys());
    modINI::SectionReader reader(folder.file("none.loc"), "Room1", list);
    // Must be overwritten with an empty string although there is no file to read from.
    std::string value = "old";
    reader.read(0, value);
    EXPECT_EQ(value, "");
}

} // namespace
