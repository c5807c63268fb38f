// Other programs and other saves at work on the same file while a load or a save runs: nothing
// they do is lost, no save says done when its content is gone, and no load takes a file that was
// being rewritten as if it were whole.

#include "test_folder.h"

#include "support/filled_room.h"
#include "support/unnamed_files.h"

#include "world/room.h"
#include "worldfile/profile_session.h"
#include "worldfile/world_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string OldBytes = "[0]\r\nTitle=Old\r\nForeign=kept\r\n";
const std::string OtherBytes = "[0]\r\nTitle=Another program's\r\n";

// An area whose every room is FilledRoom, with titles that tell `world` apart.
Module::Area World(int world)
{
    Module::Area area;
    for (int n = 0; n < 10; ++n) {
        area[static_cast<std::size_t>(n)] = FilledRoom(n);
        area[static_cast<std::size_t>(n)].Title = "World " + std::to_string(world);
    }
    return area;
}

// The bytes a save of `area` over a file holding `old` writes (nullopt: no file).
std::string SavedOver(const std::optional<std::string> &old, const Module::Area &area)
{
    TestFolder scratch;
    std::string path = scratch.file("scratch.loc");
    if (old)
        WriteFileBytes(path, *old);
    Module::SaveResult result = Module::WriteWorldFile(path, area);
    return result.ok ? FileBytes(path).value_or("") : "(" + result.error + ")";
}

// ---- another program between a save's read and its rename ----

struct MeddlingCase
{
    const char *name;
    std::optional<std::string> old; // the file when the save reads it; nullopt: none
    // What the other program does once the save has read the file.
    std::function<void(const std::string &path, const std::string &folder)> meddle;
    const char *message; // with PATH for the path
};

void PrintTo(const MeddlingCase &row, std::ostream *out)
{
    *out << row.name;
}

class MeddlingTest : public ::testing::TestWithParam<MeddlingCase>
{
protected:
    TestFolder folder;
    std::string path = folder.file("area.loc");
};

const char ChangedByAnother[] =
    "\"PATH\" was changed by another program while it was saved; nothing was changed";

TEST_P(MeddlingTest, TheSaveLeavesWhatTheOtherProgramDidAndSaysSo)
{
    const MeddlingCase &row = GetParam();
    if (row.old)
        WriteFileBytes(path, *row.old);
    profile::ProfileSession session(path, "save");
    ASSERT_TRUE(session.readStatus().ok()) << session.readStatus().message;
    ASSERT_EQ(session.model().set("0", "Title", "Mine"), profile::Change::Changed);
    row.meddle(path, folder.path());
    const std::filesystem::file_type type = std::filesystem::symlink_status(path).type();
    const std::optional<std::string> left = FileBytes(path);
    const std::set<std::string> names = NamesIn(folder.path());

    profile::FileStatus status = session.commit(nullptr);
    std::string message = row.message;
    message.replace(message.find("PATH"), 4, path);
    EXPECT_EQ(status.message, message);
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_EQ(FileBytes(path), left);
    EXPECT_EQ(NamesIn(folder.path()), names);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MeddlingTest,
    ::testing::Values(
        MeddlingCase{"AFileRenamedOverIt", OldBytes,
                     [](const std::string &path, const std::string &folder) {
                         WriteFileBytes(folder + "/other.tmp", OtherBytes);
                         std::filesystem::rename(folder + "/other.tmp", path);
                     },
                     ChangedByAnother},
        // The same size, in place, within the same tick of the clock as the read: neither size
        // nor the times need tell.
        MeddlingCase{"ARewriteInPlaceOfTheSameSize", OldBytes,
                     [](const std::string &path, const std::string &) {
                         std::string same = OldBytes;
                         same.replace(same.find("Old"), 3, "New");
                         int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
                         ASSERT_GE(fd, 0);
                         ASSERT_EQ(::pwrite(fd, same.data(), same.size(), 0),
                                   static_cast<ssize_t>(same.size()));
                         ::close(fd);
                     },
                     ChangedByAnother},
        MeddlingCase{
            "AFileMadeWhereThereWasNone", std::nullopt,
            [](const std::string &path, const std::string &) { WriteFileBytes(path, OtherBytes); },
            ChangedByAnother},
        // The save read no file: a link there now could lead anywhere another user wants.
        MeddlingCase{"ALinkMadeWhereThereWasNoFile", std::nullopt,
                     [](const std::string &path, const std::string &folder) {
                         WriteFileBytes(folder + "/victim.txt", "someone's own file\n");
                         ASSERT_EQ(::symlink((folder + "/victim.txt").c_str(), path.c_str()), 0);
                     },
                     "\"PATH\" changed while it was saved; nothing was changed"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- saves of one file at once ----

enum Outcome : int { Saved = 0, ChangedElsewhere = 1, Busy = 2, Failed = 3 };

// In a child: waits for `start`, saves `area` with `expected` and ends with the outcome. On a
// file system without unnamed temporary files, as FUSE, FAT or a network file system.
pid_t StartSave(int start, const std::string &path, const Module::Area &area,
                const std::optional<profile::FileState> &expected)
{
    pid_t child = ::fork();
    if (child != 0)
        return child;
    if (!testsupport::RefuseUnnamedTemporaryFiles())
        ::_exit(4);
    char go;
    if (::read(start, &go, 1) != 1)
        ::_exit(5);
    Module::SaveResult result = Module::WriteWorldFile(path, area, expected);
    if (result.ok)
        ::_exit(Saved);
    if (result.changedElsewhere)
        ::_exit(ChangedElsewhere);
    bool busy =
        result.error == "\"" + path + "\" is being saved by another program; nothing was changed";
    if (!busy)
        std::fprintf(stderr, "%s\n", result.error.c_str());
    ::_exit(busy ? Busy : Failed);
}

// Starts `areas.size()` saves at the same moment; their outcomes in the same order.
std::vector<int> SavesAtOnce(const std::string &path, const std::vector<Module::Area> &areas,
                             const std::optional<profile::FileState> &expected)
{
    int start[2];
    if (::pipe(start) != 0)
        return {};
    std::vector<pid_t> children;
    for (const Module::Area &area : areas)
        children.push_back(StartSave(start[0], path, area, expected));
    ::close(start[0]);
    std::string go(areas.size(), 'g');
    ssize_t told = ::write(start[1], go.data(), go.size());
    (void)told;
    ::close(start[1]);
    std::vector<int> outcomes;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
    }
    return outcomes;
}

class SavesAtOnceTest : public ::testing::Test
{
protected:
    TestFolder folder;
    std::string path = folder.file("area.loc");
};

// Each save of the editor expects the file it loaded. Saves that do not cross each read the file
// as the other one left it: exactly one of two can find it as loaded, and that one's file stays.
TEST_F(SavesAtOnceTest, ExactlyOneOfTwoSavesOfTheSameLoadedFileWins)
{
    const std::vector<Module::Area> areas = {World(1), World(2)};
    const std::string bytes[] = {SavedOver(OldBytes, areas[0]), SavedOver(OldBytes, areas[1])};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFileBytes(path, OldBytes);
        std::vector<int> outcomes = SavesAtOnce(path, areas, profile::ReadFileState(path));
        ASSERT_EQ(outcomes.size(), 2u);
        ASSERT_NE(outcomes[0], 4) << "no seccomp filter here to refuse unnamed temporary files";
        int winners = 0;
        for (std::size_t save = 0; save < 2; ++save) {
            if (outcomes[save] == Saved) {
                ++winners;
                EXPECT_TRUE(FileBytes(path) == bytes[save])
                    << "save " << save << " said done, but its file is not there";
            } else {
                EXPECT_TRUE(outcomes[save] == ChangedElsewhere || outcomes[save] == Busy)
                    << "save " << save << " ended with " << outcomes[save];
            }
        }
        EXPECT_EQ(winners, 1);
        EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"area.loc"});
    }
}

// Without expectations every save that gets its turn writes; a save that does not may say only
// that another one is saving the file, and the file is always one save's whole.
TEST_F(SavesAtOnceTest, ManySavesNeverTearTheFileNorFailButForTheOthersTurn)
{
    std::vector<Module::Area> areas;
    std::set<std::optional<std::string>> whole = {OldBytes};
    for (int world = 0; world < 6; ++world) {
        areas.push_back(World(world));
        whole.insert(SavedOver(OldBytes, areas.back()));
    }
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFileBytes(path, OldBytes);
        std::vector<int> outcomes = SavesAtOnce(path, areas, std::nullopt);
        ASSERT_FALSE(outcomes.empty());
        ASSERT_NE(outcomes[0], 4) << "no seccomp filter here to refuse unnamed temporary files";
        for (int outcome : outcomes)
            EXPECT_TRUE(outcome == Saved || outcome == Busy) << "a save ended with " << outcome;
        EXPECT_TRUE(whole.contains(FileBytes(path))) << "the file is no save's whole";
        EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"area.loc"});
    }
}

// A save that holds the file's lock makes the next one fail once it has waited; the lock of one
// that was killed is taken over at once.
TEST_F(SavesAtOnceTest, ALiveSaveKeepsTheFileAndAKilledOneLetsGoOfIt)
{
    WriteFileBytes(path, OldBytes);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        profile::ProfileSession session(path, "save"); // its read holds the lock until it ends
        ssize_t told = ::write(ready[1], "r", 1);
        (void)told;
        for (;;)
            ::pause();
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    Module::SaveResult waited = Module::WriteWorldFile(path, World(1));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_FALSE(waited.ok);
    EXPECT_EQ(waited.error,
              "\"" + path + "\" is being saved by another program; nothing was changed");
    EXPECT_EQ(FileBytes(path), OldBytes);
    Module::SaveResult after = Module::WriteWorldFile(path, World(1));
    EXPECT_TRUE(after.ok) << after.error;
}

// What a save of an earlier build named its temporary file: the same for every save of a file,
// so that whoever made it first could block them all.
std::string ForeseeableName(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    char text[32];
    std::snprintf(text, sizeof text, ".%016llx.saving", static_cast<unsigned long long>(hash));
    return text;
}

TEST_F(SavesAtOnceTest, NoNameInTheFolderCanBlockASave)
{
    WriteFileBytes(path, OldBytes);
    // A folder with something in it can be removed by no save.
    std::string squatted = folder.file(ForeseeableName("area.loc"));
    std::filesystem::create_directories(squatted + "/held");
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        pid_t child = ::fork();
        if (child == 0) {
            if (named && !testsupport::RefuseUnnamedTemporaryFiles())
                ::_exit(4);
            Module::SaveResult result = Module::WriteWorldFile(path, World(1));
            if (!result.ok)
                std::fprintf(stderr, "%s\n", result.error.c_str());
            ::_exit(result.ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 4) << "no seccomp filter here";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(FileBytes(path) == SavedOver(OldBytes, World(1))) << "the file is not saved";
        EXPECT_TRUE(std::filesystem::is_directory(squatted + "/held"));
    }
}

// ---- a file rewritten in place while it is loaded ----

// Two versions of a world file of the same size, told apart by every room's title.
std::string VersionBytes(char letter)
{
    std::string bytes;
    for (int n = 0; n < 40; ++n) {
        bytes += "[" + std::to_string(n) + "]\r\nTitle=" + std::string(60, letter) + "\r\n";
        bytes += "Exit=" + std::string(120, letter) + "\r\n";
    }
    return bytes;
}

// In a child: rewrites the file in place, one version after the other, each with one write and a
// pause after it, until it is killed.
pid_t StartRewritingInPlace(const std::string &path, const std::string &a, const std::string &b)
{
    pid_t child = ::fork();
    if (child != 0)
        return child;
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    for (bool first = true;; first = !first) {
        const std::string &bytes = first ? a : b;
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            ::_exit(1);
        ::usleep(200);
    }
}

TEST(InPlaceWriter, NoLoadTakesAFileThatWasBeingRewritten)
{
    TestFolder folder;
    std::string path = folder.file("area.loc");
    const std::string a = VersionBytes('a'), b = VersionBytes('b');
    ASSERT_EQ(a.size(), b.size());
    WriteFileBytes(path, a);
    const Module::Area roomsA = Module::ReadWorldFile(path).rooms;
    WriteFileBytes(path, b);
    const Module::Area roomsB = Module::ReadWorldFile(path).rooms;
    ASSERT_NE(roomsA, roomsB);

    pid_t writer = StartRewritingInPlace(path, a, b);
    ASSERT_GT(writer, 0);
    int mixed = 0, whole = 0;
    std::string titles; // the first letter of each room's title, of the first load that mixed
    for (int load = 0; load < 8000; ++load) {
        Module::LoadResult result = Module::ReadWorldFile(path);
        if (!result.readable)
            continue; // said that it changed while it was read: no harm done
        if (result.rooms == roomsA || result.rooms == roomsB) {
            ++whole;
            continue;
        }
        for (const Module::Room &room : result.rooms)
            titles += mixed == 0 ? room.Title.substr(0, 1) : "";
        ++mixed;
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(mixed, 0) << "loads that took rooms of two versions (and " << whole
                        << " whole ones), the first with rooms " << titles;
}

} // namespace
