// LoadWorld and SaveWorld as the user and the game see them: the tables and the file's bytes.

#include "test_folder.h"

#include "support/filled_room.h"

#include "world/room.h"
#include "world/room_texts.h"
#include "worldfile/world_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Module {

// gtest's messages show a problem as the user reads it.
void PrintTo(const FieldProblem &problem, std::ostream *out)
{
    *out << "{room " << problem.room << ", " << problem.field << ": " << problem.reason << "}";
}

} // namespace Module

namespace {

namespace store = Module::store;

// The keys of a room in file order with their values; Desc lines in the middle.
std::string RoomSection(int n, const std::string &title, const std::string &descLines,
                        const std::string &god = "0")
{
    // The fixed values, Exit=<?> and the flags 0, 1, 1 and 1, are what a room holds after
    // ClearWorld, so this fits a room whose title, description or level alone was set. descLines
    // must bring its own line ends.
    std::string text = "[" + std::to_string(n) + "]\r\nTitle=" + title + "\r\nExit=<?>\r\n" +
                       descLines +
                       "Dark=0\r\nFightable=1\r\nCastable=1\r\nTechable=1\r\nGod=" + god +
                       "\r\nBeforeExec=\r\nAfterExec=\r\n";
    // The empty part comes first, so the bare "North=" stands before "Northarea=". Six directions
    // of four keys make 24, and with the ten other keys of a one-line description that is 34.
    for (const char *direction : {"North", "South", "West", "East", "Up", "Down"}) {
        for (const char *part : {"", "area", "msg", "look"})
            text += std::string(direction) + part + "=\r\n";
    }
    return text;
}

// Empty lines joined by CR LF, so the result holds count - 1 breaks: Lines(3) is two breaks, and
// Lines(1) is the empty string. Appended to a text it adds count - 1 lines, as the text's last
// line takes the place of the first.
std::string Lines(int count)
{
    std::string lines;
    for (int i = 1; i <= count; ++i)
        lines += i == 1 ? "" : "\r\n";
    return lines;
}

// The tables outlive a single test, so they are cleared before each one; without that a room
// titled by an earlier test would be written by the next save.
class WorldFileTest : public ::testing::Test
{
protected:
    void SetUp() override { Module::ClearWorld(); }

    TestFolder folder;
    // Must stay below folder: members are initialized in the order they are declared, and this one
    // calls into folder.
    std::string path = folder.file("area.loc");
};

TEST_F(WorldFileTest, SavingAWorldOfEmptyTitlesCreatesNoFile)
{
    EXPECT_TRUE(Module::SaveWorld(path).ok);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(WorldFileTest, ARoomWithAnEmptyDescriptionIsSavedAs34KeysWithAnEmptyDesc1)
{
    // The title alone makes the room one that is saved; the other fields stay as ClearWorld left
    // them.
    store::RoomAt(5).Title = "Hall";
    Module::SaveResult result = Module::SaveWorld(path);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.notReadBackWhole.empty());
    EXPECT_EQ(FileBytes(path), RoomSection(5, "Hall", "Desc1=\r\n"));
}

TEST_F(WorldFileTest, RoomsAreSavedInAscendingOrderWithTheirDescriptionLines)
{
    // Room 12 is filled before room 3, so that the ascending order in the file cannot come from
    // the order of the edits.
    store::RoomAt(12).Title = "B";
    store::RoomAt(3).Title = "A";
    // The break at the end opens a third, empty line, which is why the file is to hold Desc3= as
    // well.
    store::RoomAt(3).Desc = "one\r\ntwo\r\n";
    store::RoomAt(3).God = 2;
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    EXPECT_EQ(FileBytes(path), RoomSection(3, "A", "Desc1=one\r\nDesc2=two\r\nDesc3=\r\n", "2") +
                                   RoomSection(12, "B", "Desc1=\r\n"));
}

TEST_F(WorldFileTest, AThreeLineDescriptionLoadsBackWithSeventeenEmptyLines)
{
    store::RoomAt(0).Title = "T";
    store::RoomAt(0).Desc = "a\r\nb\r\nc";
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    Module::ClearWorld();
    Module::LoadWorld(path);
    // A load makes 20 lines of whatever Desc keys it finds, reading an absent one as empty: the
    // text has 2 breaks and Lines(18) adds 17, which makes 19 breaks or 20 lines.
    EXPECT_EQ(store::RoomAt(0).Desc, "a\r\nb\r\nc" + Lines(18));
}

TEST_F(WorldFileTest, SaveThenLoadGivesEveryFieldBack)
{
    // Beside a room full of plain values, those the file format makes hard: a character beyond
    // ASCII, blanks and quotes at the ends, a grayed flag, empty exit texts.
    Module::Room &room = store::RoomAt(42) = FilledRoom(42);
    // The en dash is beyond ASCII, yet Windows-1252 has it, so it can be stored and nothing is to
    // be listed for this title.
    room.Title = "Tower – top";
    // Exactly 20 lines: one break in the text and 18 from Lines(19). With fewer, the load would
    // pad the description and the comparison of whole rooms would fail.
    room.Desc = "  Indented line\r\n\"Quoted\"" + Lines(19);
    room.Castable = 2;
    room.AfterExec = "puts {leave} ";
    room.Exits[5] = {"7", "", "", "'dark'"};
    // A copy, because room refers to the table's own entry, which ClearWorld wipes before the
    // load.
    Module::Room saved = room;
    Module::SaveResult result = Module::SaveWorld(path);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.notReadBackWhole.empty());
    Module::ClearWorld();
    Module::LoadResult loaded = Module::LoadWorld(path);
    EXPECT_TRUE(loaded.readable);
    EXPECT_EQ(store::RoomAt(42), saved);
}

TEST_F(WorldFileTest, LoadingReadsTheFileAsTheGameDoes)
{
    // Room 7 has an empty title in the file, so the load skips its section. Room 8 lacks Exit,
    // Castable and Desc2, and its God, Dark and Techable values are not plain whole numbers.
    WriteFileBytes(path, "[7]\r\nTitle=\r\nExit=ignored\r\n"
                         "[8]\r\nTitle=Eight\r\nGod=2.5\r\nDark=letters\r\nFightable=0\r\n"
                         "Techable=1e-400\r\n"
                         "Desc1=first\r\nDesc3=third\r\nDesc21=never read\r\n");
    store::RoomAt(7).Exit = "kept";
    Module::LoadResult result = Module::LoadWorld(path);
    EXPECT_TRUE(result.readable);
    // Only the lost description line is listed. God=2.5 held as 2 and Dark=letters held as 0 are
    // not, so this list does not name each value that reads otherwise than it is written.
    EXPECT_EQ(
        result.notHeldExactly,
        (std::vector<Module::FieldProblem>{
            {8, "Desc", "1 line past the 20th is not loaded, and the next save removes it"}}));
    EXPECT_EQ(store::RoomAt(7).Exit, "kept");
    const Module::Room &eight = store::RoomAt(8);
    EXPECT_EQ(eight.God, 2);
    EXPECT_EQ(eight.Dark, 0);
    EXPECT_EQ(eight.Fightable, 0);
    EXPECT_EQ(eight.Castable, 0); // a missing key reads as "", which is 0
    EXPECT_EQ(eight.Techable, 0); // too small for a float is zero, not infinite
    // A room that is loaded is replaced field by field: a key missing from its section gives the
    // empty text, not the <?> that a cleared room holds.
    EXPECT_EQ(eight.Exit, "");
    // The missing Desc2 keeps its place as an empty line, so "third" stays the third line.
    // Lines(18) fills up to 20, and Desc21 has no part in it.
    EXPECT_EQ(eight.Desc, "first\r\n\r\nthird" + Lines(18));
}

TEST_F(WorldFileTest, LoadingMergesRoomsIntoWhatTheTablesHold)
{
    for (int n = 0; n <= 10; ++n)
        store::RoomAt(n).Title = "edited " + std::to_string(n);
    // Only room 3 has a section. The ten rooms around it must keep their unsaved titles, so a load
    // may not clear the tables first.
    WriteFileBytes(path, "[3]\r\nTitle=From file\r\n");
    Module::LoadWorld(path);
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(store::RoomAt(n).Title, n == 3 ? "From file" : "edited " + std::to_string(n));
}

TEST_F(WorldFileTest, LoadingAMissingFileChangesNothing)
{
    store::RoomAt(1).Title = "mine";
    Module::LoadResult result = Module::LoadWorld(path);
    // A file that does not exist counts as readable and empty, unlike one that exists and cannot
    // be read. The caller sees no error, and the load must not create the file either.
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(store::RoomAt(1).Title, "mine");
    EXPECT_FALSE(FileExists(path));
}

TEST_F(WorldFileTest, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    std::string folderAsFile = folder.file("area-folder.loc");
    // A folder in the file's place makes reading fail for any user, root included, which taking
    // away permissions would not.
    std::filesystem::create_directory(folderAsFile);
    store::RoomAt(1).Title = "mine";
    Module::LoadResult result = Module::LoadWorld(folderAsFile);
    EXPECT_FALSE(result.readable);
    EXPECT_NE(result.error.find(folderAsFile), std::string::npos) << result.error;
    EXPECT_EQ(store::RoomAt(1).Title, "mine");
}

TEST_F(WorldFileTest, ALevelBeyond16BitsSaturatesAndIsReported)
{
    // Each text with the value the table is to hold. The last one is the largest 16-bit number
    // itself: it ends at the same 32767 as "99999" but loses nothing, so it must not be listed.
    const std::pair<const char *, std::int16_t> levels[] = {
        {"99999", 32767}, {"-99999", -32768}, {"1e999", 32767}, {"32767", 32767}};
    for (const auto &[text, held] : levels) {
        SCOPED_TRACE(text);
        // The title is needed, as the load passes over a section whose title is empty and God
        // would never be read.
        WriteFileBytes(path, std::string("[4]\r\nTitle=T\r\nGod=") + text + "\r\n");
        Module::LoadResult result = Module::LoadWorld(path);
        EXPECT_EQ(store::RoomAt(4).God, held);
        bool exact = std::string_view(text) == "32767";
        // An ASSERT, so that the element read below is there.
        ASSERT_EQ(result.notHeldExactly.size(), exact ? 0u : 1u);
        if (!exact) {
            EXPECT_EQ(result.notHeldExactly[0].room, 4);
            EXPECT_EQ(result.notHeldExactly[0].field, "God");
        }
    }
}

TEST_F(WorldFileTest, SavingOverALoadedFileWritesAllTwentyDescriptionLines)
{
    WriteFileBytes(path, "[0]\r\nTitle=T\r\nDesc1=only\r\n");
    Module::LoadWorld(path);
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    std::string bytes = *FileBytes(path);
    // The one line in the file was loaded as 20, so the save writes the 19 empty ones too.
    // Searching for both keys together also shows that Dark follows directly, with no Desc21
    // between them.
    EXPECT_NE(bytes.find("Desc20=\r\nDark="), std::string::npos) << bytes;
}

TEST_F(WorldFileTest, ASaveChangesNothingButTheEditorsOwnKeys)
{
    // Line ends are mixed, and the title has blanks around its name and value, so any rewriting of
    // untouched lines would show in the bytes.
    std::string original = "; made by hand\r\n\r\n[0]\n  Title = Old  \nColour=red\n\n"
                           "[tools]\r\nPath=C:\\x\r\n";
    WriteFileBytes(path, original);
    store::RoomAt(0).Title = "Old";
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    std::string bytes = *FileBytes(path);
    std::string ours = RoomSection(0, "Old", "Desc1=\r\n");
    // The header and the title are cut off because the file has both already. The title's value
    // reads as "Old" without its blanks, so its line stays as it was written.
    std::string added = ours.substr(ours.find("Exit="));
    // The missing keys go after the section's last key line, ahead of the blank line that parts it
    // from [tools]. They end in CR LF although the lines around them end in LF.
    EXPECT_EQ(bytes, "; made by hand\r\n\r\n[0]\n  Title = Old  \nColour=red\n" + added +
                         "\n[tools]\r\nPath=C:\\x\r\n");
}

TEST_F(WorldFileTest, ASaveRemovesDescriptionLinesBeyondThoseItWrites)
{
    // Names match without regard to case, so DESC4 is the editor's, and Desc25 is found across the
    // gap in the numbers. Desc03, with its leading zero, and Description are names the editor does
    // not write, so they stay.
    WriteFileBytes(path, "[2]\r\nTitle=T\r\nDesc1=a\r\nDesc2=b\r\nDesc3=c\r\nDESC4=d\r\n"
                         "Desc25=far\r\nDesc03=foreign\r\nDescription=foreign\r\n");
    store::RoomAt(2).Title = "T";
    store::RoomAt(2).Desc = "x\r\ny";
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    std::string bytes = *FileBytes(path);
    for (const char *gone : {"Desc3=", "DESC4=", "Desc25="})
        EXPECT_EQ(bytes.find(gone), std::string::npos) << gone;
    for (const char *kept : {"Desc1=x\r\n", "Desc2=y\r\n", "Desc03=foreign", "Description=foreign"})
        EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
    Module::ClearWorld();
    Module::LoadWorld(path);
    EXPECT_EQ(store::RoomAt(2).Desc, "x\r\ny" + Lines(19));
}

TEST_F(WorldFileTest, ARoomEmptiedInTheEditorLeavesTheFileWithItsForeignKeysOnly)
{
    // Room 9 has no title in the file, so it is no room to the load, and the save leaves even its
    // Exit key alone.
    std::string keep = "[9]\r\nTitle=\r\nExit=stays, the title is empty\r\n";
    // Room 1 holds the editor's keys only, so its section goes, header included. Room 2 has a
    // comment and a foreign key, so its header must stay to hold them.
    WriteFileBytes(path, "[1]\r\nTitle=Gone\r\nDesc1=x\r\nGod=1\r\n\r\n"
                         "[2]\r\nTitle=Half\r\nNorth=3\r\n; a note\r\nOwner=someone\r\n" +
                             keep + "[1]\r\nTitle=Second copy\r\n");
    ASSERT_TRUE(Module::SaveWorld(path).ok); // every title in the tables is empty
    // The second [1] section must be gone as well: with only the first removed, the next load
    // would bring the room back as "Second copy".
    EXPECT_EQ(FileBytes(path), "[2]\r\n; a note\r\nOwner=someone\r\n" + keep);
    Module::LoadWorld(path);
    EXPECT_EQ(store::RoomAt(1).Title, "");
    EXPECT_EQ(store::RoomAt(2).Title, "");
}

TEST_F(WorldFileTest, SavingTheSameWorldAgainLeavesTheFileAsItWas)
{
    store::RoomAt(0).Title = "T";
    store::RoomAt(0).Desc = "a\r\nb";
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    std::optional<std::string> first = FileBytes(path);
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    EXPECT_EQ(FileBytes(path), first);
}

// One value that a save writes but a load gives back changed or cut.
struct NotWholeCase
{
    const char *name;
    // Applied to room 6 after its title is set to "T", so a case may overwrite the title itself.
    void (*fill)(Module::Room &room);
    // The key as the report names it: "Northmsg" for an exit's text, but plain "Desc" for the
    // description, whose line number is in the reason.
    const char *field;
    const char *reasonPart;
};

// A load holds 254 characters of a plain value but 253 of a quoted one. The leading blank in
// "quoted 254" forces quotes, so 1 + 253 = 254 characters are one too many. In "best fit" the two
// bytes are A with a macron in UTF-8, which Windows-1252 lacks; a near letter does not count as
// storing it.
const NotWholeCase NotWholeCases[] = {
    {"long title", [](Module::Room &r) { r.Title = std::string(255, 't'); }, "Title", "too long"},
    {"quoted 254", [](Module::Room &r) { r.Exit = " " + std::string(253, 'e'); }, "Exit",
     "253 of its 254"},
    {"21 lines", [](Module::Room &r) { r.Desc = Lines(21); }, "Desc", "first 20"},
    {"long line", [](Module::Room &r) { r.Desc = "a\r\n" + std::string(300, 'd'); }, "Desc",
     "line 2"},
    {"not cp1252", [](Module::Room &r) { r.AfterExec = "set x 日"; }, "AfterExec", "cannot store"},
    {"line break", [](Module::Room &r) { r.Exits[0].Msg = "a\nb"; }, "Northmsg", "line break"},
    {"best fit", [](Module::Room &r) { r.Exits[1].Look = "\xC4\x80rea"; }, "Southlook",
     "cannot store"},
};

// Each value a save lists; worked out in memory for that text before the save, the list is the
// same.
TEST_F(WorldFileTest, ASaveListsTheFieldsThatWillNotLoadBackWhole)
{
    for (const NotWholeCase &c : NotWholeCases) {
        SCOPED_TRACE(c.name);
        // The fixture's SetUp runs once for the whole loop, so each case clears what the one
        // before it left.
        Module::ClearWorld();
        store::RoomAt(6).Title = "T";
        c.fill(store::RoomAt(6));
        // A text position names its field by index, so the key is looked up and its distance from
        // the start taken.
        const auto field =
            std::ranges::find(Module::TextFields(), std::string(c.field), &Module::TextField::key);
        ASSERT_NE(field, Module::TextFields().end());
        const Module::TextPosition text{
            6, static_cast<std::size_t>(field - Module::TextFields().begin()), 0};
        const std::vector<Module::FieldProblem> foreseen =
            Module::NotReadBackWhole(Module::Tables(), {text});
        Module::SaveResult result = Module::SaveWorld(path);
        ASSERT_TRUE(result.ok);
        // Exactly one entry: the case's own field is listed, and nothing else in the room is.
        ASSERT_EQ(result.notReadBackWhole.size(), 1u);
        EXPECT_EQ(result.notReadBackWhole[0].room, 6);
        EXPECT_EQ(result.notReadBackWhole[0].field, c.field);
        EXPECT_NE(result.notReadBackWhole[0].reason.find(c.reasonPart), std::string::npos)
            << result.notReadBackWhole[0].reason;
        EXPECT_EQ(foreseen, result.notReadBackWhole);
    }
}

// Texts of several rooms in one look, each named as the save names it, and none at the limits.
TEST_F(WorldFileTest, WhatASaveWouldListIsKnownForManyTextsAtOnce)
{
    store::RoomAt(0).Title = std::string(254, 't');
    store::RoomAt(0).Desc = Lines(20);
    // The second number is the index of the field, 0 for Title and 2 for Desc. Both texts sit
    // exactly at their limits, 254 characters and 20 lines.
    EXPECT_TRUE(Module::NotReadBackWhole(Module::Tables(), {{0, 0, 0}, {0, 2, 0}}).empty());
    store::RoomAt(0).Title = std::string(300, 't');
    store::RoomAt(7).Title = "Pit";
    store::RoomAt(7).Desc = Lines(21);
    const std::vector<Module::FieldProblem> both =
        Module::NotReadBackWhole(Module::Tables(), {{0, 0, 0}, {7, 2, 0}});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].room, 0);
    EXPECT_EQ(both[0].field, "Title");
    EXPECT_EQ(both[1].room, 7);
    EXPECT_EQ(both[1].reason, "21 lines, of which a load reads the first 20");
}

// In a child whose address space is capped just above what it uses, a load and a save of a large
// file run out of memory: each must report it and leave the tables and the file as they were.
TEST_F(WorldFileTest, RunningOutOfMemoryIsReportedNotFatal)
{
    std::string big = "[0]\r\nTitle=On disk\r\n";
    // 15 MB stays below the 16 MB limit on a file's size, so a refusal can only come from the lack
    // of memory.
    while (big.size() < 15 * 1024 * 1024)
        big += "k=v\r\n";
    WriteFileBytes(path, big);
    // The cap is set in a child because it lasts as long as the process; here it would starve the
    // tests that follow.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Differs from the title on disk, so a load that stored part of its result before failing
        // would show.
        store::RoomAt(0).Title = "In memory";
        long pages = 0;
        // The first number in statm is the size of the address space in pages, which already
        // counts the child's copy of big.
        std::ifstream("/proc/self/statm") >> pages;
        rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                     24 * 1024 * 1024;
        rlimit limit{cap, cap};
        setrlimit(RLIMIT_AS, &limit);
        Module::LoadResult load = Module::LoadWorld(path);
        Module::SaveResult save = Module::SaveWorld(path);
        bool reported = !load.readable && load.error.find("memory") != std::string::npos &&
                        !save.ok && save.error.find("memory") != std::string::npos;
        // _exit runs no destructors or exit handlers, so the child neither goes on with the
        // remaining tests nor touches the folder its parent still uses. The exit code carries the
        // verdict, as a failed EXPECT in the child would not reach the parent.
        _exit(reported && store::RoomAt(0).Title == "In memory" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An allocation failure that nobody catches ends a process by SIGABRT, which shows here rather
    // than as an exit code.
    EXPECT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failure was not reported, or the tables changed";
    EXPECT_EQ(FileBytes(path), big);
}

// A file a load accepts, just under the limit, grows when it is saved back: the save would write a
// file that no load could read, and is refused before it writes anything.
TEST_F(WorldFileTest, ASaveThatWouldMakeAFileTooLargeToLoadIsRefused)
{
    std::string big = "[0]\r\nTitle=Hall\r\n[1]\r\nTitle=Yard\r\n[notes]\r\n";
    const std::string line = "Note=" + std::string(90, 'n') + "\r\n";
    // Stops when another line of 97 bytes would pass 16 MB, so fewer than 97 bytes are left. The
    // save needs far more: the twenty Desc lines of one room alone take 9 * 8 + 11 * 9 = 171
    // bytes.
    while (big.size() + line.size() <= 16 * 1024 * 1024)
        big += line;
    WriteFileBytes(path, big);
    ASSERT_TRUE(Module::LoadWorld(path).readable);
    Module::SaveResult result = Module::SaveWorld(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.starts_with("cannot save \"" + path + "\": it would hold "))
        << result.error;
    EXPECT_TRUE(result.error.ends_with(" bytes, more than the 16 MB a profile file may have (a "
                                       "full world of 100 rooms is about 1.1 MB); nothing was "
                                       "changed"))
        << result.error;
    EXPECT_EQ(FileBytes(path), big);
}

struct NotHeldCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    std::string file;
    // The whole list in its order; an empty one means the load must report nothing.
    std::vector<Module::FieldProblem> listed;
};

// Must stand above NotHeldCases, which is built from it: objects in one file are initialized in
// the order of their definitions.
const std::string LongTitle = std::string(300, 't');

// A file of `text` in UTF-16LE with its byte order mark.
std::string Utf16LeFile(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    // Goes by 16-bit units, low byte first, not by characters: U+1F600 is the pair D83D DE00 and
    // becomes the bytes 3D D8 00 DE.
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Among the lines past the 20th only those with text count: Desc21 and Desc25 make 2, while the
// empty Desc22 is left out. In the UTF-8 case the title's é is in Windows-1252 and goes unlisted;
// the omega is not.
const NotHeldCase NotHeldCases[] = {
    {"a_value_over_254_characters",
     "[3]\r\nTitle=" + LongTitle + "\r\n",
     {{3, "Title", "too long: loaded as its first 254 of 300 characters"}}},
    {"a_quoted_value_of_254",
     "[3]\r\nTitle=T\r\nExit=\"" + std::string(254, 'e') + "\"\r\n",
     {{3, "Exit", "too long: loaded as its first 253 of 254 characters"}}},
    {"a_description_line_over_254",
     "[3]\r\nTitle=T\r\nDesc2=" + LongTitle + "\r\n",
     {{3, "Desc", "line 2 too long: loaded as its first 254 of 300 characters"}}},
    {"description_lines_past_the_20th",
     "[3]\r\nTitle=T\r\nDesc20=last\r\nDesc21=more\r\nDesc25=and more\r\nDesc22=\r\n",
     {{3, "Desc", "2 lines past the 20th are not loaded, and the next save removes them"}}},
    {"characters_windows_1252_lacks_in_utf8",
     "\xEF\xBB\xBF[4]\r\nTitle=Caf\xC3\xA9\r\nExit=\xCE\xA9 gate\r\n",
     {{4, "Exit", "holds characters Windows-1252 lacks: loaded as near letters or '?'"}}},
    {"characters_windows_1252_lacks_in_utf16",
     Utf16LeFile(u"[5]\r\nTitle=\U0001F600"),
     {{5, "Title", "holds characters Windows-1252 lacks: loaded as near letters or '?'"}}},
    {"nothing_for_a_room_the_load_skips",
     "[6]\r\nTitle=\r\nExit=" + LongTitle + "\r\nDesc21=x\r\n",
     {}},
};

// Without this gtest would print the raw bytes of the struct.
void PrintTo(const NotHeldCase &row, std::ostream *out)
{
    *out << row.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one from WorldFileTest.
class NotHeldTest : public WorldFileTest, public ::testing::WithParamInterface<NotHeldCase>
{};

TEST_P(NotHeldTest, ALoadListsWhatItCannotHoldExactly)
{
    WriteFileBytes(path, GetParam().file);
    Module::LoadResult result = Module::ReadWorldFile(path);
    ASSERT_TRUE(result.readable) << result.error;
    EXPECT_EQ(result.notHeldExactly, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Rows, NotHeldTest, ::testing::ValuesIn(NotHeldCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WorldFileTest, ValuesAtTheLimitAreNotListed)
{
    store::RoomAt(0).Title = std::string(254, 't');
    // The blank and 252 letters make 253 characters, the most that a value needing quotes can
    // have.
    store::RoomAt(0).Exit = " " + std::string(252, 'e');
    store::RoomAt(0).Desc = Lines(20);
    EXPECT_TRUE(Module::SaveWorld(path).notReadBackWhole.empty());
}

// Hand-written files whose section holds a key line without a name ("=x", " = ", a name that
// starts with a NUL): the platform's key listing ends there, yet a save still removes the
// editor's leftovers wherever they stand, and keeps that line, which is not the editor's.
struct LeftoverCase
{
    const char *name;
    // A std::string and not a C string, since a file may hold a NUL.
    std::string file;                 // holds room 5
    void (*edit)(Module::Room &room); // what the user does to room 5 after loading the file
    std::vector<std::string> gone;    // the starts of lines the save removes
    std::vector<std::string> kept;    // whole lines it keeps
};

using namespace std::string_literals;

// The s suffix keeps the length of a literal with a NUL in it; as a plain C string it would end
// there. Both Desc2= and DESC2= are named because the lines are compared with regard to case. A
// kept line need not come from the file: in the blank-name case the save itself adds Desc1=a.
const LeftoverCase LeftoverCases[] = {
    {"description_lines_after_an_empty_name",
     "[5]\r\nTitle=Hall\r\n=stray\r\nDesc1=a\r\nDesc2=b\r\nDESC2=again\r\n",
     [](Module::Room &r) { r.Desc = "a"; },
     {"Desc2=", "DESC2="},
     {"[5]", "=stray", "Desc1=a"}},
    {"description_lines_after_a_blank_name",
     "[5]\r\nTitle=Hall\r\n = \r\nDesc2=b\r\n",
     [](Module::Room &r) { r.Desc = "a"; },
     {"Desc2="},
     {" = ", "Desc1=a"}},
    {"description_lines_after_a_nul_name",
     "[5]\r\nTitle=Hall\r\n\0junk=x\r\nDesc2=b\r\nDesc3=c\r\n"s,
     [](Module::Room &r) { r.Desc = "a\r\nb"; },
     {"Desc3="},
     {"\0junk=x"s, "Desc2=b"}},
    {"emptied_room_keys_on_both_sides_of_an_empty_name",
     "[5]\r\nTitle=Hall\r\nDesc1=a\r\n=stray\r\nTitle=again\r\nGod=3\r\nOwner=me\r\n",
     [](Module::Room &r) { r = Module::Room(); },
     {"Title", "Desc1=", "God="},
     {"[5]", "=stray", "Owner=me"}},
    {"emptied_room_whose_first_line_has_no_name",
     "[5]\r\n=stray\r\nTitle=Hall\r\n",
     [](Module::Room &r) { r = Module::Room(); },
     {"Title"},
     {"[5]", "=stray"}},
    {"emptied_room_keeps_its_comment",
     "[5]\r\nTitle=Hall\r\n; by hand\r\nDesc1=a\r\n",
     [](Module::Room &r) { r = Module::Room(); },
     {"Title", "Desc1"},
     {"[5]", "; by hand"}},
};

std::vector<std::string> FileLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    // end is set in the body before the step uses it. A closing CR LF empties the view and ends
    // the loop, so "a\r\nb\r\n" gives two lines and no empty third.
    for (std::size_t end; !bytes.empty(); bytes.remove_prefix(end + 2)) {
        end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        // Leaves before the step, where npos + 2 would wrap around to 1 and the loop would go on
        // inside the last line.
        if (end == std::string_view::npos)
            break;
    }
    return lines;
}

class LeftoverTest : public ::testing::TestWithParam<LeftoverCase>
{
protected:
    void SetUp() override { Module::ClearWorld(); }

    TestFolder folder;
    std::string path = folder.file("area.loc");
};

TEST_P(LeftoverTest, ASaveRemovesTheEditorsLeftoversWhereverTheyStand)
{
    const LeftoverCase &c = GetParam();
    WriteFileBytes(path, c.file);
    ASSERT_TRUE(Module::LoadWorld(path).readable);
    // The load padded the description to 20 lines; the edit shortens it or resets the room, and
    // that turns the remaining Desc lines of the file into leftovers.
    c.edit(store::RoomAt(5));
    const Module::Room edited = store::RoomAt(5);
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    const std::vector<std::string> lines = FileLines(*FileBytes(path));
    for (const std::string &gone : c.gone) {
        for (const std::string &line : lines)
            EXPECT_FALSE(line.starts_with(gone)) << "still in the file: " << line;
    }
    // Compared as whole lines, so a kept line that was rewritten, even in its blanks, counts as
    // lost.
    for (const std::string &kept : c.kept)
        EXPECT_NE(std::find(lines.begin(), lines.end(), kept), lines.end()) << "lost: " << kept;
    Module::ClearWorld();
    Module::LoadWorld(path);
    EXPECT_EQ(store::RoomAt(5).Title, edited.Title);
    // Only the start is compared, as the load pads a description to 20 lines. For an emptied room
    // the length is 0, and the empty title above is what shows that it did not come back.
    EXPECT_EQ(store::RoomAt(5).Desc.substr(0, edited.Desc.size()), edited.Desc);
}

INSTANTIATE_TEST_SUITE_P(Rows, LeftoverTest, ::testing::ValuesIn(LeftoverCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
