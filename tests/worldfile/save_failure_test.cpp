// A save that cannot be carried out says why and leaves the old file exactly as it was.

#include "test_folder.h"

#include "world/room.h"
#include "worldfile/world_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Module::RoomAt;

const std::string OldFile = "[0]\r\nTitle=Old\r\nForeign=kept\r\n";

// Rooms with long texts: a file of about 1.4 MB.
void FillBigWorld(char letter)
{
    for (int n = 0; n < Module::RoomCount; ++n) {
        Module::Room &room = RoomAt(n);
        room.Title = std::string(250, letter);
        room.Exit = room.Title;
        room.Desc.clear();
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
        Module::ClearWorld();
        RoomAt(0).Title = "New";
    }

    TestFolder folder;
    std::string path = folder.file("area.loc");
};

TEST_F(SaveFailureTest, AReadOnlyFileIsReportedAndKept)
{
    WriteFileBytes(path, OldFile);
    if (!MakeReadOnly(path))
        GTEST_SKIP() << "cannot make a file read-only here (root on a file system without the "
                        "immutable attribute)";
    Module::SaveResult result = Module::SaveWorld(path);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_EQ(FileBytes(path), OldFile);
    EXPECT_EQ(RoomAt(0).Title, "New");
}

TEST_F(SaveFailureTest, AMissingFolderIsReportedAndNothingIsCreated)
{
    std::string missing = folder.file("gone/area.loc");
    Module::SaveResult result = Module::SaveWorld(missing);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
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
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveFailureTest, AFullDiskIsReportedAndTheOldFileKept)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "mounting a small file system to fill needs root";
    std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    std::string onDisk = disk + "/area.loc";
    WriteFileBytes(onDisk, OldFile);
    FillBigWorld('f');
    Module::SaveResult result = Module::SaveWorld(onDisk);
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
            for (char letter = 'a';; letter = letter == 'a' ? 'b' : 'a') {
                FillBigWorld(letter);
                Module::SaveWorld(path);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::optional<std::string> bytes = FileBytes(path);
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(*bytes == worldA || *bytes == worldB) << "a partial file of " << bytes->size();
    }
    for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        if (name != "area.loc") {
            EXPECT_FALSE(name.ends_with(".loc")) << name << " could be taken for a world file";
        }
    }
}

} // namespace
