// ReadINI / WriteINI as the world file uses them: one value per call, UTF-8 in the program,
// Windows-1252 in the file, and the mends that keep every value on its own line and readable.

#include "test_folder.h"

#include "worldfile/mod_ini.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// GoogleTest makes a new fixture for each test, so no test sees another's file. folder must stay
// declared before path, whose initializer uses it.
class ModIniTest : public ::testing::Test
{
protected:
    TestFolder folder;
    std::string path = folder.file("area.loc");
};

TEST_F(ModIniTest, ReadingAMissingFileGivesEmptyAndCreatesNothing)
{
    EXPECT_EQ(modINI::ReadINI(path, "0", "Title"), "");
    EXPECT_FALSE(FileExists(path));
}

// The first write creates both the file and the section, and later keys follow in the order
// written. A whole float gets no decimal point: 1.0f is stored as 1.
TEST_F(ModIniTest, NumbersAreWrittenInPlainDecimal)
{
    modINI::WriteINI(path, "0", "Dark", 1.0f);
    modINI::WriteINI(path, "0", "Castable", 0.5f);
    modINI::WriteINI(path, "0", "God", std::int16_t{0});
    modINI::WriteINI(path, "0", "Low", std::int16_t{-3});
    EXPECT_EQ(FileBytes(path), "[0]\r\nDark=1\r\nCastable=0.5\r\nGod=0\r\nLow=-3\r\n");
}

TEST_F(ModIniTest, AValueOf300CharactersReadsBackAsItsFirst254)
{
    std::string value(300, 'x');
    // Index 253 is the last character that should survive. A cut one too short would lose the y,
    // and one too long would end in an x after it.
    value[253] = 'y';
    modINI::WriteINI(path, "0", "Title", value);
    EXPECT_EQ(modINI::ReadINI(path, "0", "Title"), value.substr(0, 254));
}

TEST_F(ModIniTest, WritingAKeyTwiceLeavesOneLineWithTheSecondValue)
{
    modINI::WriteINI(path, "0", "Title", "first");
    modINI::WriteINI(path, "0", "Title", "second");
    EXPECT_EQ(FileBytes(path), "[0]\r\nTitle=second\r\n");
}

TEST_F(ModIniTest, AnEmptyValueKeepsTheKey)
{
    modINI::WriteINI(path, "0", "Title", "x");
    modINI::WriteINI(path, "0", "Title", "");
    EXPECT_EQ(FileBytes(path), "[0]\r\nTitle=\r\n");
}

TEST_F(ModIniTest, ALineBreakInATitleCanSetNothingButTheTitle)
{
    using namespace std::string_literals;
    // CR LF together turn into one space, while a lone CR, LF or NUL turns into one each; LF CR is
    // no pair and gives two. The NUL title needs the s suffix, or the string would end at the x.
    const std::pair<std::string, std::string> titles[] = {
        {"x\r\nGod=3", "x God=3"},
        {"x\nGod=3", "x God=3"},
        {"x\rGod=3", "x God=3"},
        {"x\0God=3"s, "x God=3"},
        {"x\r\n[1]\r\nGod=3", "x [1] God=3"},
        {"x\n\rGod=3", "x  God=3"},
    };
    for (const auto &[title, stored] : titles) {
        SCOPED_TRACE(title);
        // Each title starts without a file, because the last check compares the complete bytes.
        std::remove(path.c_str());
        modINI::WriteINI(path, "0", "Title", title);
        modINI::WriteINI(path, "0", "God", std::int16_t{0});
        EXPECT_EQ(modINI::ReadINI(path, "0", "Title"), stored);
        EXPECT_EQ(modINI::ReadINI(path, "0", "God"), "0");
        EXPECT_EQ(modINI::ReadINI(path, "1", "God"), "");
        EXPECT_EQ(FileBytes(path), "[0]\r\nTitle=" + stored + "\r\nGod=0\r\n");
    }
}

TEST_F(ModIniTest, ValuesWithBlanksOrQuotesAtTheirEndsReadBackExactly)
{
    // Blanks, control characters and quotes at the ends, paired or not. Only the value read back
    // is compared, so the test doesn't fix how the file protects them.
    const std::string values[] = {"  indented",
                                  "trailing  ",
                                  "\tTab",
                                  " ",
                                  "\"quoted\"",
                                  "'single'",
                                  "\"open",
                                  "close'",
                                  "\"",
                                  "\"\"",
                                  "\x0B"
                                  "vt",
                                  "ff\x0C",
                                  "\x1A"};
    for (const std::string &value : values) {
        SCOPED_TRACE(value);
        modINI::WriteINI(path, "0", "Desc1", value);
        EXPECT_EQ(modINI::ReadINI(path, "0", "Desc1"), value);
    }
}

// é, – and € take two or three bytes each in UTF-8 but one in the file: E9, 96 and 80.
TEST_F(ModIniTest, TextIsUtf8InTheProgramAndWindows1252InTheFile)
{
    modINI::WriteINI(path, "0", "Title", "Café – 5 €");
    EXPECT_EQ(FileBytes(path), "[0]\r\nTitle=Caf\xE9 \x96 5 \x80\r\n");
    EXPECT_EQ(modINI::ReadINI(path, "0", "Title"), "Café – 5 €");
}

// The three UTF-8 bytes of 日 give a single question mark, one per character and not one per byte.
TEST_F(ModIniTest, ACharacterWindows1252CannotHoldIsWrittenAsAQuestionMark)
{
    modINI::WriteINI(path, "0", "Title", "日x");
    EXPECT_EQ(FileBytes(path), "[0]\r\nTitle=?x\r\n");
}

TEST_F(ModIniTest, EveryByteOfAnExistingFileRoundTrips)
{
    // Two values, each within the 254 characters a read returns.
    std::string low = "<", high = "<";
    // Splits the bytes at 0x80: low gets 125 and high 128, so with the angle brackets they are 127
    // and 130 characters long. CR and LF are left out because they would end the line.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            (b < 0x80 ? low : high) += static_cast<char>(b);
    }
    low += '>', high += '>';
    std::string original = "[0]\r\nLow=" + low + "\r\nHigh=" + high + "\r\n";
    WriteFileBytes(path, original);
    std::string readLow = modINI::ReadINI(path, "0", "Low");
    std::string readHigh = modINI::ReadINI(path, "0", "High");
    modINI::WriteINI(path, "0", "Other", "x");
    // Changing both values first means the original bytes can come back only by encoding the text
    // anew, not by leaving an untouched line in place.
    modINI::WriteINI(path, "0", "Low", readLow + "!");
    modINI::WriteINI(path, "0", "High", readHigh + "!");
    modINI::WriteINI(path, "0", "Low", readLow);
    modINI::WriteINI(path, "0", "High", readHigh);
    EXPECT_EQ(FileBytes(path), original + "Other=x\r\n");
}

// Windows-1252 assigns no character to these bytes. Mapping each to the code point of its own
// number keeps them distinct, so a value holding them can be written back unchanged.
TEST_F(ModIniTest, TheFiveUndefinedBytesStandForTheC1CodePointsOfTheSameValue)
{
    WriteFileBytes(path, "[0]\r\nA=\x81\x8D\x8F\x90\x9D\r\n");
    EXPECT_EQ(modINI::ReadINI(path, "0", "A"), "\u0081\u008D\u008F\u0090\u009D");
}

// The folder is missing, not just the file, and the write must not create it.
TEST_F(ModIniTest, AWriteThatFailsReportsThePathAndTheReason)
{
    std::string missing = folder.file("no-such-folder/area.loc");
    profile::FileStatus status = modINI::WriteINI(missing, "0", "Title", "x");
    EXPECT_EQ(status.error, profile::FileError::NotFound);
    EXPECT_NE(status.message.find(missing), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(FileExists(folder.file("no-such-folder")));
}

TEST_F(ModIniTest, DeletingKeysSeesEveryLineOfTheSectionAndSaysWhatIsLeft)
{
    WriteFileBytes(path, "[0]\r\nA=1\r\n=stray\r\nB=2\r\na=3\r\nCaf\xE9=4\r\n; note\r\n"
                         "[1]\r\nA=5\r\n");
    // The predicate sees names as UTF-8, so the file's Caf\xE9 arrives as "Café". It compares
    // exactly, which is why both "A" and "a" are listed to remove the two duplicate lines; the A
    // in section 1 has to stay.
    modINI::KeysRemoved removed = modINI::DeleteINIKeys(path, "0", [](std::string_view key) {
        return key == "A" || key == "a" || key == "B" || key == "Café";
    });
    EXPECT_TRUE(removed.status.ok()) << removed.status.message;
    EXPECT_EQ(removed.keysLeft, 2u); // the line without a name and the comment
    EXPECT_EQ(FileBytes(path), "[0]\r\n=stray\r\n; note\r\n[1]\r\nA=5\r\n");
}

} // namespace
