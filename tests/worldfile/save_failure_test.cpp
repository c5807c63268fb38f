// A save that cannot be carried out says why and leaves the old file exactly as it was.

#include "test_folder.h"

#include "support/unnamed_files.h"

#include "world/room.h"
#include "worldfile/world_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace store = Module::store;

// The title differs from the "New" that SetUp puts into room 0, so a save that went through would
// change these bytes.
const std::string OldFile = "[0]\r\nTitle=Old\r\nForeign=kept\r\n";

// Rooms with long texts: a file of about 1.4 MB.
void FillBigWorld(char letter)
{
    // Every fill sets the same fields of every room, so nothing of the letter before is left, and
    // the same letter gives the same file again. The tests that compare whole files rely on this.
    for (int n = 0; n < Module::RoomCount; ++n) {
        Module::Room &room = store::RoomAt(n);
        room.Title = std::string(250, letter);
        room.Exit = room.Title;
        room.Desc.clear();
        // The line break goes between lines and not after the last: 20 lines of 250 letters and 19
        // breaks make 5038 bytes.
        for (int line = 0; line < 20; ++line)
            room.Desc += (line ? "\r\n" : "") + room.Title;
        for (Module::RoomExit &exit : room.Exits)
            exit = {room.Title, room.Title, room.Title, room.Title};
    }
}

class SaveFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rooms live in one store shared by the whole process, so a world left by the test
        // before has to go first.
        Module::ClearWorld();
        store::RoomAt(0).Title = "New";
    }

    TestFolder folder;
    // Members are initialised in the order they are declared, so this must stay below the folder
    // it asks.
    std::string path = folder.file("area.loc");
};

TEST_F(SaveFailureTest, AReadOnlyFileIsReportedAndKept)
{
    WriteFileBytes(path, OldFile);
    // Root is not held back by permission bits, so the helper may be unable to protect the file;
    // the test is then skipped, not failed.
    if (!MakeReadOnly(path))
        GTEST_SKIP() << "cannot make a file read-only here (root on a file system without the "
                        "immutable attribute)";
    Module::SaveResult result = Module::SaveWorld(path);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_EQ(FileBytes(path), OldFile);
    // A failed save must not touch the rooms in memory either, so the work can still be saved
    // elsewhere.
    EXPECT_EQ(store::RoomAt(0).Title, "New");
}

TEST_F(SaveFailureTest, AMissingFolderIsReportedAndNothingIsCreated)
{
    std::string missing = folder.file("gone/area.loc");
    Module::SaveResult result = Module::SaveWorld(missing);
    EXPECT_FALSE(result.ok);
    // This is the system's own text for ENOENT, which the error has to pass on.
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
    // The save must not make the absent parent folder on its own.
    EXPECT_FALSE(FileExists(folder.file("gone")));
}

TEST_F(SaveFailureTest, AFolderAtThePathIsReported)
{
    std::filesystem::create_directory(path);
    EXPECT_FALSE(Module::SaveWorld(path).ok);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(SaveFailureTest, ASaveKeepsTheFilesPermissions)
{
    WriteFileBytes(path, OldFile);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The wider mask also takes in the set-user, set-group and sticky bits. 0640 is neither 0600
    // nor 0644, the modes a new file commonly gets, so it must come from the old file.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveFailureTest, AFullDiskIsReportedAndTheOldFileKept)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "mounting a small file system to fill needs root";
    std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    // 64 KB hold the short old file easily but not the big world of about 1.4 MB, so the space
    // runs out during the save.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    std::string onDisk = disk + "/area.loc";
    WriteFileBytes(onDisk, OldFile);
    FillBigWorld('f');
    Module::SaveResult result = Module::SaveWorld(onDisk);
    // The entries are counted and the file is read before the unmount, because the contents of a
    // tmpfs are gone after it. One entry means the old file alone.
    bool leftovers = std::distance(std::filesystem::directory_iterator(disk),
                                   std::filesystem::directory_iterator()) != 1;
    std::optional<std::string> kept = FileBytes(onDisk);
    ::umount(disk.c_str());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
    EXPECT_EQ(kept, OldFile);
    EXPECT_FALSE(leftovers) << "the temporary file was not removed";
}

TEST_F(SaveFailureTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewFileNeverAPart)
{
    // Both worlds are saved once without disturbance, and their bytes are the only two contents
    // accepted after a kill.
    FillBigWorld('a');
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    std::string worldA = *FileBytes(path);
    FillBigWorld('b');
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    std::string worldB = *FileBytes(path);
    for (int round = 0; round < 5; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test;
            // only the signal ends it.
            for (char letter = 'a';; letter = letter == 'a' ? 'b' : 'a') {
                FillBigWorld(letter);
                Module::SaveWorld(path);
            }
        }
        // The waits are 30, 47, 64, 81 and 98 ms, so the kills fall at different points of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing writes to the file while it is read.
        std::optional<std::string> bytes = FileBytes(path);
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(*bytes == worldA || *bytes == worldB) << "a partial file of " << bytes->size();
    }
    for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        if (name != "area.loc") {
            // A kill may leave a temporary file behind, but not under a name with the ending of a
            // world file.
            EXPECT_FALSE(name.ends_with(".loc")) << name << " could be taken for a world file";
        }
    }
}

TEST_F(SaveFailureTest, AFifoAtThePathIsReportedAsNotARegularFile)
{
    // Opening a FIFO in the plain way waits for the other end, so a save has to recognise it
    // without getting stuck there.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
    Module::SaveResult result = Module::SaveWorld(path);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot save \"" + path + "\": not a regular file"),
              std::string::npos)
        << result.error;
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST_F(SaveFailureTest, AFolderThatCannotBeWrittenIsNamedAsTheCulprit)
{
    WriteFileBytes(path, OldFile);
    // The old file itself stays as it was; the obstacle is the folder, so the message must name
    // that and not the file.
    if (!MakeFolderUnwritable(folder.path()))
        GTEST_SKIP() << "cannot make a folder read-only here (root on a file system without the "
                        "immutable attribute)";
    Module::SaveResult result = Module::SaveWorld(path);
    MakeFolderWritable(folder.path());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the folder \"" + folder.path() + "\" cannot be written"),
              std::string::npos)
        << result.error;
    EXPECT_EQ(FileBytes(path), OldFile);
    EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"area.loc"});
}

TEST_F(SaveFailureTest, AFileWithAnotherMountedOnItIsRefusedWithTheReason)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "mounting needs root";
    WriteFileBytes(path, OldFile);
    std::string other = folder.file("other.loc");
    WriteFileBytes(other, "[0]\r\nTitle=Mounted\r\n");
    // After the bind, the path shows the contents of other.loc, while the old file lies hidden
    // below it.
    if (::mount(other.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind a file here: " << std::strerror(errno);
    Module::SaveResult result = Module::SaveWorld(path);
    // This reads the mounted file. Once the mount is gone, the same path gives the old file again,
    // so both can be checked for changes.
    std::optional<std::string> seen = FileBytes(path);
    ::umount(path.c_str());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cannot save \"" + path +
                                "\": something is mounted on it, which a save cannot replace; "
                                "nothing was changed");
    EXPECT_EQ(seen, "[0]\r\nTitle=Mounted\r\n");
    EXPECT_EQ(FileBytes(path), OldFile);
    EXPECT_EQ(NamesIn(folder.path()), (std::set<std::string>{"area.loc", "other.loc"}));
}

// A child that saves big worlds over and over until it is killed; it has started when this
// returns. `named`: as on a file system without unnamed temporary files. -1 when it cannot be so.
pid_t StartSavingForever(const std::string &path, bool named)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        // This must come before the first save. If it fails, the child exits without writing its
        // byte, and the parent sees the pipe end.
        if (named && !testsupport::RefuseUnnamedTemporaryFiles())
            ::_exit(3);
        ssize_t told = ::write(ready[1], "r", 1);
        (void)told;
        for (char letter = 'a';; letter = letter == 'a' ? 'b' : 'a') {
            FillBigWorld(letter);
            Module::SaveWorld(path);
        }
    }
    ::close(ready[1]);
    char byte;
    // The parent has closed its own writing end by now; otherwise this read would wait forever for
    // a child that exited early. It gives 1 for the child's byte and 0 when the pipe ended.
    bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // A child that gave up is collected here, since the caller only gets -1 and has no process to
    // wait for.
    if (child > 0 && !started)
        ::waitpid(child, nullptr, 0);
    return started ? child : -1;
}

class KilledSaveTest : public SaveFailureTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(KilledSaveTest, LeavesNoTemporaryFileAfterTheNextSave)
{
    bool named = GetParam();
    FillBigWorld('a');
    ASSERT_TRUE(Module::SaveWorld(path).ok);
    const std::set<std::string> onlyTheWorld = {"area.loc"};
    int leftBehind = 0; // kills that left a temporary file for the next save to remove
    // Whether a kill hits the moment when a named file exists is chance, so that run may take up
    // to 30 rounds and stops once three kills have left one.
    for (int round = 0; round < (named ? 30 : 5) && leftBehind < 3; ++round) {
        pid_t child = StartSavingForever(path, named);
        if (child < 0)
            GTEST_SKIP() << "cannot make a process see a file system without unnamed "
                            "temporary files here (no seccomp filter)";
        // The wait grows from 20 ms in steps of 7, up to 223 ms in round 29, to move the kill
        // through the save.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The comparison adds 1 when the folder holds anything but the world file.
        leftBehind += NamesIn(folder.path()) != onlyTheWorld;
        FillBigWorld(round % 2 ? 'c' : 'd'); // a world the child never saves: the file changes
        ASSERT_TRUE(Module::SaveWorld(path).ok);
        EXPECT_EQ(NamesIn(folder.path()), onlyTheWorld) << "after the kill of round " << round;
    }
    // An unnamed file vanishes with the process that held it open, so finding nothing left behind
    // is expected there, and only the named run has to show a leftover.
    if (named) {
        EXPECT_GT(leftBehind, 0) << "no kill came while a named temporary file existed, so "
                                    "its removal was not tried";
    }
}

INSTANTIATE_TEST_SUITE_P(All, KilledSaveTest, ::testing::Values(false, true), [](const auto &info) {
    return info.param ? "WithANamedTemporaryFile" : "WithAnUnnamedTemporaryFile";
});

} // namespace
