// The shortcuts of the lookups: names folded a word at a time, keys marked as the first of their
// name while parsing, the next entry tried first, and a reader that finds its section once. Each
// must answer exactly as a plain search would.

#include "test_folder.h"

#include "worldfile/mod_ini.h"
#include "worldfile/profile_model.h"
#include "worldfile/profile_session.h"
#include "worldfile/profile_syntax.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

bool PlainSameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u < 0x80 ? std::tolower(u) : u;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

TEST(LookupShortcuts, NamesMatchIgnoringAsciiCaseOnlyAtEveryLength)
{
    std::mt19937 random(7);
    const std::string bytes = "aAzZ@[`{\xC0\xE0\xC9\xE9\x80 0=_";
    for (int round = 0; round < 20000; ++round) {
        std::size_t size = random() % 20;
        std::string a, b;
        for (std::size_t i = 0; i < size; ++i) {
            a += bytes[random() % bytes.size()];
            b += random() % 2 ? a.back() : bytes[random() % bytes.size()];
        }
        ASSERT_EQ(profile::SameName(a, b), PlainSameName(a, b)) << a << " / " << b;
        if (PlainSameName(a, b)) {
            ASSERT_EQ(profile::NameHash(a), profile::NameHash(b)) << a << " / " << b;
        }
    }
}

TEST(LookupShortcuts, TheFirstOfDuplicateKeysWinsWhateverTheirCase)
{
    profile::ProfileModel model("[s]\r\nb=1\r\nA=first\r\nc=2\r\na=second\r\nd=3\r\nB=late\r\n");
    // In file order, as loads ask: a later duplicate must not answer for its key.
    EXPECT_EQ(model.value("s", "b"), "1");
    EXPECT_EQ(model.value("s", "a"), "first");
    EXPECT_EQ(model.value("s", "c"), "2");
    EXPECT_EQ(model.value("s", "A"), "first");
    EXPECT_EQ(model.value("s", "d"), "3");
    EXPECT_EQ(model.value("s", "b"), "1");
}

TEST(LookupShortcuts, RemovingTheFirstOfDuplicatesUncoversTheNext)
{
    profile::ProfileModel model("[s]\r\nk=1\r\nx=2\r\nK=3\r\n");
    EXPECT_EQ(model.value("s", "k"), "1");
    model.removeKey("s", "k");
    EXPECT_EQ(model.value("s", "x"), "2");
    EXPECT_EQ(model.value("s", "k"), "3");
    model.set("s", "K", "4"); // replaces the one now first, which keeps answering
    EXPECT_EQ(model.value("s", "x"), "2");
    EXPECT_EQ(model.value("s", "k"), "4");
}

TEST(LookupShortcuts, ManyKeysOfOneSectionStillFindTheirFirstLine)
{
    std::string text = "[s]\r\n";
    for (int i = 0; i < 300; ++i)
        text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    for (int i = 0; i < 300; ++i)
        text += "KEY" + std::to_string(i) + "=late\r\n";
    profile::ProfileModel model(text);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(model.value("s", "Key" + std::to_string(i)), std::to_string(i));
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(model.value("s", "key" + std::to_string(i)), std::to_string(i));
}

TEST(LookupShortcuts, ASectionReaderReadsWhatReadIniReads)
{
    TestFolder folder;
    std::string path = folder.file("world.loc");
    WriteFileBytes(path, "\xEF\xBB\xBF[1]\r\nTitle=\"  caf\xC3\xA9 \"\r\nExit=x\r\nexit=y\r\n"
                         "[2]\r\nTitle='quoted'\r\n[1]\r\nGod=9\r\n");
    profile::ProfileSession session;
    for (std::string section : {"1", " 1 ", "2", "3"}) {
        modINI::SectionReader reader(path, section);
        for (std::string key : {"Title", "EXIT", "God", "none"}) {
            std::string viaReader = "old";
            reader.read(key, viaReader);
            EXPECT_EQ(viaReader, modINI::ReadINI(path, section, key)) << section << "/" << key;
        }
    }
}

// A section's key index is made with room to grow and made anew once it is half full. Keys added
// one by one, across several of those growths, in a new section and in one read from a file, must
// each be found as the first of its name, whatever its case when asked for or written over.
TEST(LookupShortcuts, KeysAddedOneByOneAreFoundAcrossEveryGrowthOfTheIndex)
{
    for (std::string_view start : {"", "[s]\r\nk0=file\r\nK0=dup\r\nother=1\r\n"}) {
        profile::ProfileModel model(start);
        for (int k = 0; k < 300; ++k) {
            ASSERT_NE(model.set("s", "k" + std::to_string(k), "v" + std::to_string(k)),
                      profile::Change::Refused);
            for (int seen = 0; seen <= k; seen += 1 + seen / 3) {
                std::string upper = "K" + std::to_string(seen);
                ASSERT_EQ(model.value("S", upper), "v" + std::to_string(seen)) << k << " " << seen;
            }
        }
        for (int k = 0; k < 300; k += 7)
            ASSERT_EQ(model.set("s", "K" + std::to_string(k), "w"), profile::Change::Changed);
        for (int k = 0; k < 300; ++k)
            ASSERT_EQ(model.value("s", "k" + std::to_string(k)),
                      k % 7 == 0 ? "w" : "v" + std::to_string(k));
        std::string bytes = model.bytes();
        EXPECT_EQ(bytes.find("k0=w\r\nK0=dup"), start.empty() ? std::string::npos : 5u);
        EXPECT_EQ(bytes.find("K7="), std::string::npos);
    }
}

std::vector<std::string> KeysWhere(const std::string &path, std::string_view section,
                                   const std::function<bool(std::string_view)> &wanted)
{
    std::vector<std::string> keys;
    for (std::string &key : modINI::ReadINIKeys(path, section)) {
        if (wanted(key))
            keys.push_back(std::move(key));
    }
    return keys;
}

// The keys a save removes are picked without copying the others: the same list as ReadINIKeys
// filtered, for names in every encoding a file may have, in and out of a session.
TEST(LookupShortcuts, PickedKeysAreThoseOfTheFullListInTheSameOrder)
{
    TestFolder folder;
    std::string path = folder.file("keys.ini");
    const std::string text = "[s]\r\nDesc3=a\r\n;c=1\r\n desc21 =b\r\nDESC3=c\r\n\xE9t\xE9=1\r\n"
                             "Desc0=z\r\nDesc07=y\r\n=e\r\nDesc22=w\r\n[S]\r\nDesc30=x\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("[s]\r\nDesc25=1\r\nx=2\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    std::vector<std::function<bool(std::string_view)>> filters = {
        [](std::string_view) { return true; },
        [](std::string_view key) { return key.starts_with("Desc") || key.starts_with("desc"); },
        [](std::string_view key) {
            return !key.empty() && static_cast<unsigned char>(key[0]) >= 0x80;
        },
        [](std::string_view) { return false; }};
    for (std::string start :
         {text, "\xEF\xBB\xBF" + text,
          std::string("\xEF\xBB\xBF[s]\r\n\xC3\xA9=1\r\n\xE2\x82\xAC=2\r\n"), utf16}) {
        WriteFileBytes(path, start);
        for (const auto &wanted : filters) {
            for (std::string_view section : {"s", "S", " s ", "none", ""}) {
                EXPECT_EQ(modINI::ReadINIKeysWhere(path, section, wanted),
                          KeysWhere(path, section, wanted));
            }
            profile::ProfileSession session;
            modINI::WriteINI(path, "s", "Desc40", "new");
            modINI::WriteINI(path, "s", "\xC3\xA9x", "new");
            modINI::DeleteINIKey(path, "s", "Desc3");
            EXPECT_EQ(modINI::ReadINIKeysWhere(path, "s", wanted), KeysWhere(path, "s", wanted));
        }
    }
}

} // namespace
