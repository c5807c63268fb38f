// The recovery copy and the editor's note: every text the editor can hold comes back exactly,
// however a world file would have cut or changed it; a text that is not one whole is refused; and
// the copy's write through the file layer touches nothing but the copy.

#include "test_folder.h"

#include "support/filled_room.h"

#include "worldfile/editor_note.h"
#include "worldfile/kept_values.h"
#include "worldfile/recovery_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include <sys/stat.h>

using namespace Module;

namespace {

// The text is a std::string because one row holds a NUL and another holds bytes that are not
// UTF-8.
struct HardText
{
    const char *name;
    std::string text;
};

// GoogleTest finds this through the namespace of the type and uses it to show the parameter.
// Printing the name alone keeps control characters and the text of 1000 letters out of the test
// output.
void PrintTo(const HardText &row, std::ostream *out)
{
    *out << row.name;
}

// Texts a world file would not give back as they are, and the escapes' own characters.
const HardText HardTexts[] = {
    {"Empty", ""},
    {"LongerThanAWorldFileReads", std::string(1000, 'x')},
    {"BlanksAtBothEnds", "  hall \t"},
    {"QuotedAlready", "\"hall\""},
    {"OneQuote", "'"},
    {"Backslashes", "C:\\Vordale\\World\\"},
    {"EscapesWrittenOut", "\\r\\n\\x41"},
    {"LineBreaks", "one\r\ntwo\nthree\rfour"},
    {"ControlCharacters", std::string("a\0b\x1A\x7F\t", 6)},
    {"BeyondWindows1252", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\x89"},
    {"NotUtf8", "\xFF\xFE\x80"},
    {"ProfileSyntax", "[0]\r\nTitle=Other;=x"},
};

class KeptText : public ::testing::TestWithParam<HardText>
{};

// The same text goes into the world file's path, three rooms and the typed room at once, so an
// escape that fails in one place cannot hide behind another that works.
TEST_P(KeptText, ComesBackExactlyInEveryTextOfARoomAndOfTheCopy)
{
    const std::string &text = GetParam().text;
    RecoveryCopy copy;
    copy.worldFile = text;
    // 0 and 99 are the first and last room numbers a copy accepts; 100 is refused further down.
    for (int n : {0, 7, 99}) {
        Room room = FilledRoom(n);
        room.Title = "Title " + text;
        room.Desc = text;
        room.Exits[5].Look = text;
        copy.rooms[static_cast<std::size_t>(n)] = room;
    }
    // The typed room has the number of a room that is also in the table but other contents, so a
    // reader that mixed up the two would fail the comparison.
    Room typed = FilledRoom(7);
    typed.AfterExec = text;
    copy.typed = typed;
    copy.currentRoom = 7;
    copy.currentExit = "down";
    // The reader gives an optional, so a refused text fails this comparison too.
    EXPECT_EQ(RecoveryCopyFromText(RecoveryCopyText(copy)), copy);
    // The escapes are also tried without the copy around them, which tells a fault in them from
    // one in the layout.
    EXPECT_EQ(profile::UnescapedValue(profile::EscapedValue(text)), text);
}

INSTANTIATE_TEST_SUITE_P(Each, KeptText, ::testing::ValuesIn(HardTexts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RecoveryCopy, KeepsEveryDescriptionLineAndTheNumbersAsTheyAre)
{
    RecoveryCopy copy;
    Room &room = copy.rooms[3];
    room.Title = "Stair";
    // The last line ends in CR LF as well, so a reader that trimmed the end of the text would be
    // caught.
    for (int line = 1; line <= 30; ++line)
        room.Desc += "line " + std::to_string(line) + "\r\n";
    // 0.1 has no exact binary form, so the text must carry enough digits to lead back to the same
    // float.
    room.Dark = 0.1f;
    room.Fightable = -0.0f;
    room.Castable = std::numeric_limits<float>::max();
    // The smallest positive float is subnormal, which number parsers may report as out of range;
    // the copy must still read it back.
    room.Techable = std::numeric_limits<float>::denorm_min();
    // This is -32768, the lower end of what 16 bits hold.
    room.God = std::numeric_limits<std::int16_t>::min();
    // A room without a title holds work too: the copy keeps it as the tables do.
    copy.rooms[4].Desc = "dust";
    const std::optional<RecoveryCopy> read = RecoveryCopyFromText(RecoveryCopyText(copy));
    // This has to stop the test, since reading through an empty optional is undefined.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, copy);
    // -0.0f == 0.0f holds, so the comparison above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(read->rooms[3].Fightable));
    EXPECT_FALSE(read->typed);
}

TEST(RecoveryCopy, LeavesOutTheRoomsThatAreReset)
{
    RecoveryCopy copy;
    copy.rooms[42] = FilledRoom(42);
    const std::string text = RecoveryCopyText(copy);
    // The line end in the pattern ties it to a whole header line. Only room 42 was filled, so room
    // 0 stands for those that are reset.
    EXPECT_NE(text.find("[42]\r\n"), std::string::npos);
    EXPECT_EQ(text.find("[0]\r\n"), std::string::npos);
    EXPECT_EQ(text.find("[Typed]"), std::string::npos);
}

// Each row spoils one place in a text that is otherwise good, so the refusal can only come from
// that place.
struct NotACopy
{
    const char *name;
    std::string from; // a line of a good copy's text
    std::string to;   // what it becomes
};

void PrintTo(const NotACopy &row, std::ostream *out)
{
    *out << row.name;
}

class NotACopyText : public ::testing::TestWithParam<NotACopy>
{};

// The typed room equals room 5, so a line such as "Dark=1" can occur twice. Only the first is
// replaced, and one bad line must be enough to refuse the whole text.
TEST_P(NotACopyText, IsRefused)
{
    RecoveryCopy copy;
    copy.rooms[5] = FilledRoom(5);
    copy.typed = FilledRoom(5);
    copy.currentRoom = 5;
    std::string text = RecoveryCopyText(copy);
    // The untouched text must be accepted first, or the refusal at the end would prove nothing.
    ASSERT_TRUE(RecoveryCopyFromText(text));
    const std::size_t at = text.find(GetParam().from);
    // Without this stop, a line that is not in the text would make replace throw instead of
    // failing with a clear reason.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().from.size(), GetParam().to);
    EXPECT_FALSE(RecoveryCopyFromText(text));
}

// The limits are tried just outside or well past them: 100 follows the last room, 99, and 40000
// exceeds 32767. The test never sets the exit, so "north" is what a new copy writes.
INSTANTIATE_TEST_SUITE_P(
    Each, NotACopyText,
    ::testing::Values(NotACopy{"AnotherVersion", "Version=1", "Version=2"},
                      NotACopy{"NoVersion", "Version=1\r\n", ""},
                      NotACopy{"ARoomOutsideTheArea", "CurrentRoom=5", "CurrentRoom=100"},
                      NotACopy{"ARoomThatIsNoNumber", "CurrentRoom=5", "CurrentRoom=5a"},
                      NotACopy{"NoDirection", "CurrentExit=north", "CurrentExit=North"},
                      NotACopy{"AFlagThatIsNoNumber", "Dark=1", "Dark=dark"},
                      NotACopy{"ALevelBeyond16Bits", "God=2", "God=40000"},
                      NotACopy{"AMissingKey", "Upmsg=up msg\r\n", ""},
                      NotACopy{"AnEscapeNoWriterGives", "Title=Room 5", "Title=Room \\5"},
                      NotACopy{"CutShort", "[End]\r\n", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EditorNote, ComesBackAsItWasAndRefusesWhatIsNotOne)
{
    // The path holds a byte that is not UTF-8, as file names on Linux may.
    const EditorNote note{4321,        "castle-host", "2024-05-03T14:02:11",
                          "1b2c-boot", 981234,        "/home/a/areas/castle \xFF.loc"};
    EXPECT_EQ(EditorNoteFromText(EditorNoteText(note)), note);
    std::string text = EditorNoteText(note);
    // 12 is the length of "Process=4321", so exactly the number is spoiled and the line end stays.
    text.replace(text.find("Process=4321"), 12, "Process=43x1");
    EXPECT_FALSE(EditorNoteFromText(text));
    EXPECT_FALSE(EditorNoteFromText("[Editor]\r\nProcess=1\r\n"));
}

TEST(RecoveryCopyFile, IsWrittenWholeAndReadBack)
{
    TestFolder folder;
    const std::string path = folder.file("castle.copy");
    RecoveryCopy copy;
    copy.rooms[1] = FilledRoom(1);
    copy.worldFile = folder.file("castle.loc");
    ASSERT_TRUE(WriteRecoveryCopy(path, copy).ok());
    EXPECT_EQ(ReadRecoveryCopy(path).copy, copy);
    copy.rooms[2] = FilledRoom(2);
    ASSERT_TRUE(WriteRecoveryCopy(path, copy).ok());
    EXPECT_EQ(ReadRecoveryCopy(path).copy, copy);
    // This counts the folder's entries: the copy alone, with no temporary file beside it. The
    // world file's path is only text in the copy, and nothing is created there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A file that is not there is no failure: the status is ok and the copy is empty, so a caller
    // must look at both.
    const ReadCopy missing = ReadRecoveryCopy(folder.file("none.copy"));
    EXPECT_TRUE(missing.status.ok());
    EXPECT_FALSE(missing.copy);
}

TEST(RecoveryCopyFile, AFailedWriteSaysWhyAndLeavesTheCopyThatWasThere)
{
    TestFolder folder;
    const std::string path = folder.file("castle.copy");
    RecoveryCopy copy;
    copy.rooms[1] = FilledRoom(1);
    ASSERT_TRUE(WriteRecoveryCopy(path, copy).ok());
    ASSERT_TRUE(MakeFolderUnwritable(folder.path()));
    RecoveryCopy later = copy;
    later.rooms[2] = FilledRoom(2);
    // Only this write meets the locked folder. The status is kept and the folder unlocked before
    // anything is checked.
    const profile::FileStatus failed = WriteRecoveryCopy(path, later);
    MakeFolderWritable(folder.path());
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message.find(path), std::string::npos) << failed.message;
    EXPECT_EQ(ReadRecoveryCopy(path).copy, copy);
}

TEST(PrivateFolder, IsMadeWithEveryFolderAboveItForTheUserAlone)
{
    TestFolder folder;
    const std::string made = folder.file("state/vordale-world-editor/recovery");
    ASSERT_TRUE(MakePrivateFolder(made).ok());
    struct stat info = {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask keeps the permission bits only; 0700 gives the owner full access and nobody else
    // any.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(MakePrivateFolder(made).ok()); // already there

    WriteFileBytes(folder.file("file"), "x");
    // A regular file stands where a parent folder is needed, so the call must fail, and its
    // message must give the whole path asked for.
    const profile::FileStatus under = MakePrivateFolder(folder.file("file/recovery"));
    EXPECT_FALSE(under.ok());
    EXPECT_NE(under.message.find(folder.file("file/recovery")), std::string::npos) << under.message;
}

} // namespace
