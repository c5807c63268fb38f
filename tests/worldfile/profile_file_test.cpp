// The file layer: one read of a whole file, one atomic replace that keeps what the user's system
// keeps (attributes, access lists, permissions, links), and failures that name the culprit.

#include "test_folder.h"

#include "worldfile/profile_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using profile::FileError;

// The two have the same length, 16 bytes, so a replace cannot be told by the file's size; the
// bytes have to be compared.
const std::string OldBytes = "[0]\r\nTitle=Old\r\n";
const std::string NewBytes = "[0]\r\nTitle=New\r\n";

// `text` with every PATH replaced by `path` and every DIR by `folder`.
std::string Expand(std::string text, const std::string &path, const std::string &folder)
{
    // Each search starts again at the front, so the paths put in must not contain PATH or DIR
    // themselves. PATH goes first, and DIR is then looked for in the expanded text.
    for (std::size_t at; (at = text.find("PATH")) != std::string::npos;)
        text.replace(at, 4, path);
    for (std::size_t at; (at = text.find("DIR")) != std::string::npos;)
        text.replace(at, 3, folder);
    return text;
}

// Gives a file of the wanted size without writing it: the hole that ftruncate leaves reads as NUL
// bytes. An ASSERT in here leaves just this helper, not the test that called it.
void MakeSparseFile(const std::string &path, std::uint64_t size)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << std::strerror(errno);
    ::close(fd);
}

// Runs setfacl with `arguments` on `path`: "" when it worked, otherwise why not.
std::string SetAccessList(const std::string &arguments, const std::string &path)
{
    // The quotes let the path hold blanks, though not a single quote. The tool's own error output
    // is dropped because the caller skips with the text returned here.
    std::string command = "setfacl " + arguments + " '" + path + "' 2>/dev/null";
    int result = std::system(command.c_str());
    if (result == 0)
        return "";
    // 127 is the shell's exit status for a command it cannot find. Any other failure is put down
    // to the file system.
    return WEXITSTATUS(result) == 127 ? "setfacl is not installed (Debian package acl)"
                                      : "this file system keeps no access lists";
}

// Each test gets a fresh folder with a subfolder "sub" in it. Tests may lock or remove sub while
// the outer folder stays usable. The path is just a name at first: a test that needs a file there
// makes it.
class ProfileFileTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::create_directory(sub); }
    // Runs after a failed or skipped test too, and before the members are destroyed, so a locked
    // sub does not get in the way when the test's folder is cleared.
    void TearDown() override { MakeFolderWritable(sub); }

    TestFolder folder;
    // The members depend on each other in this order: folder, then sub, then path.
    std::string sub = folder.file("sub");
    std::string path = sub + "/area.loc";
};

// ---- reading ----

struct ReadCase
{
    // Becomes the test's name, so letters and digits without blanks.
    const char *name;
    std::function<void(const std::string &path)> make; // puts something at the path
    // The verb of the message: "save" gives "cannot save ...", for a read that is the first half
    // of a save.
    const char *purpose;
    // None for a missing file too: reading nothing is a success with exists false and no bytes.
    FileError error;
    // Says whether anything is at the path, so it is true for a pipe, a device or a folder that
    // the read refuses.
    bool exists;
    std::string message; // with PATH for the path; "" for none
    std::string bytes;
};

class ReadProfileFileTest : public ProfileFileTest, public ::testing::WithParamInterface<ReadCase>
{};

TEST_P(ReadProfileFileTest, ReadsTheFileOrSaysWhyNot)
{
    const ReadCase &row = GetParam();
    row.make(path);
    profile::FileContents file = profile::ReadProfileFile(path, row.purpose);
    EXPECT_EQ(file.status.error, row.error) << file.status.message;
    EXPECT_EQ(file.status.message, Expand(row.message, path, sub));
    EXPECT_EQ(file.state.exists, row.exists);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not up to 16 MB of
    // content.
    EXPECT_TRUE(file.state.bytes.view() == row.bytes) << file.state.bytes.size() << " bytes";
    // The state that comes with the content must equal one taken from the path afterwards;
    // otherwise an untouched file would look changed to whoever compares the two.
    if (file.status.ok() && file.state.exists) {
        EXPECT_EQ(file.state, profile::ReadFileState(path));
    }
}

// 16777217 is 16 * 1024 * 1024 + 1, one byte over the limit, as the row AFileOverTheLimit makes
// it.
const std::string TooLargeMessage =
    "cannot read \"PATH\": it holds 16777217 bytes, more than the 16 MB a profile file may "
    "have (a full world of 100 rooms is about 1.1 MB)";

// The rows pair up around the limits. A file of exactly the largest size is read and one byte more
// is refused; an empty file on disk is read, while a file in /proc that also claims 0 bytes is
// refused. The pipe has no writer, so a plain blocking open would hang the test rather than fail
// it. The links to /dev/null and /proc show that a link is judged by what it points to.
INSTANTIATE_TEST_SUITE_P(
    All, ReadProfileFileTest,
    ::testing::Values(
        ReadCase{"AFile", [](const std::string &p) { WriteFileBytes(p, OldBytes); }, "read",
                 FileError::None, true, "", OldBytes},
        ReadCase{"AMissingFile", [](const std::string &) {}, "read", FileError::None, false, "",
                 ""},
        ReadCase{"AMissingFolder",
                 [](const std::string &p) {
                     // Works because sub is still empty; remove() does not delete a folder with
                     // something in it.
                     std::filesystem::remove(std::filesystem::path(p).parent_path());
                 },
                 "read", FileError::None, false, "", ""},
        ReadCase{"AnEmptyFile", [](const std::string &p) { WriteFileBytes(p, ""); }, "read",
                 FileError::None, true, "", ""},
        ReadCase{"AFifoWithoutBlocking", [](const std::string &p) { ::mkfifo(p.c_str(), 0644); },
                 "save", FileError::NotRegular, true, "cannot save \"PATH\": not a regular file",
                 ""},
        ReadCase{"ADevice", [](const std::string &p) { ::symlink("/dev/null", p.c_str()); }, "read",
                 FileError::NotRegular, true, "cannot read \"PATH\": not a regular file", ""},
        ReadCase{"AFolder", [](const std::string &p) { std::filesystem::create_directory(p); },
                 "save", FileError::AccessDenied, true, "cannot save \"PATH\": not a regular file",
                 ""},
        // A file the system makes up as it is read: its size says nothing of its content.
        ReadCase{"AFileOfProc",
                 [](const std::string &p) { ::symlink("/proc/self/status", p.c_str()); }, "read",
                 FileError::NotRegular, true,
                 "cannot read \"PATH\": no file on disk (its size reads as 0 bytes, yet it has "
                 "content, as files in /proc do)",
                 ""},
        ReadCase{"AFileOverTheLimit",
                 [](const std::string &p) { MakeSparseFile(p, profile::LargestProfileFile + 1); },
                 "read", FileError::TooLarge, true, TooLargeMessage, ""},
        ReadCase{"AFileAtTheLimit",
                 [](const std::string &p) { MakeSparseFile(p, profile::LargestProfileFile); },
                 "read", FileError::None, true, "",
                 std::string(profile::LargestProfileFile, '\0')}),
    [](const auto &info) { return std::string(info.param.name); });

// The read of a file too big for the memory left is a failure like any other, not the end of the
// program: a child with little address space to spare tries it.
TEST_F(ProfileFileTest, RunningOutOfMemoryWhileReadingIsReported)
{
    MakeSparseFile(path, profile::LargestProfileFile);
    // The limit is set in the child, so the parent keeps its memory. The exit status carries the
    // verdict back: 0 reported as expected, 1 not, 2 the limit could not be set up.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::FILE *statm = std::fopen("/proc/self/statm", "r");
        // The first number in statm is the size of the whole address space in pages, the same
        // quantity that RLIMIT_AS limits.
        bool measured = statm && std::fscanf(statm, "%ld", &pages) == 1;
        rlimit limit{};
        // What is in use now plus 4 MB, which cannot take the 16 MB of the file.
        limit.rlim_cur = limit.rlim_max =
            static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + 4 * 1024 * 1024;
        // The child leaves through _exit, here and below, so that no destructor runs in it: the
        // fixture's would clear the folder that the parent is still using.
        if (!measured || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        // Memory freed earlier in this process could still hold the file: take it all, then give
        // back one block for the read's small needs.
        static void *held[1 << 14];
        // The array has room for 16384 blocks of 1 MB; it is static, so filling it needs no
        // further allocation.
        std::size_t count = 0;
        while (count < std::size(held) && (held[count] = std::malloc(1 << 20)))
            ++count;
        // Frees the block taken last, 1 MB: enough for a path and a message, far too little for
        // the file.
        if (count > 0)
            std::free(held[--count]);
        profile::FileContents file = profile::ReadProfileFile(path, "read");
        // The whole message must match, and below no part of the content may have been kept.
        bool reported =
            file.status.message == "cannot read \"" + path + "\": " + std::strerror(ENOMEM);
        ::_exit(reported && file.state.bytes.size() == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 2 says nothing about the read, so the test is skipped rather than failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot limit a child's address space here";
    // An exception that nobody catches would end the child by a signal. WIFEXITED is then false
    // and the test fails, as it should.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the read was not reported as out of memory (status " << status << ")";
}

// ---- replacing: failures ----

struct ReplaceFailureCase
{
    const char *name;
    // Puts something at the path (or makes its folder refuse); false when this system cannot.
    std::function<bool(const std::string &path, const std::string &folder)> make;
    FileError error;
    // Just the start is compared, because the rest may be the system's own wording, as for
    // AReadOnlyFile.
    const char *message;              // the start of the message, with PATH and DIR
    // Compared when a regular file is at the path. For a pipe, a link or a folder the test checks
    // that its type is the same as before.
    std::optional<std::string> bytes; // what a file or nothing at the path holds afterwards
};

class ReplaceFailureTest : public ProfileFileTest,
                           public ::testing::WithParamInterface<ReplaceFailureCase>
{};

TEST_P(ReplaceFailureTest, SaysWhatRefusedAndChangesNothing)
{
    const ReplaceFailureCase &row = GetParam();
    // Changing the mode does not hold root back, so some rows need more than chmod and cannot be
    // made on every system.
    if (!row.make(path, sub))
        GTEST_SKIP() << "this system cannot make the case (a read-only file or folder for root "
                        "needs the immutable attribute)";
    // Taken after make() and before the save. When the row removed sub, the outer folder is listed
    // instead, which also shows that the save did not create sub again.
    std::set<std::string> before = NamesIn(std::filesystem::exists(sub) ? sub : folder.path());
    // Looks at the link itself and does not follow it: in the row ADevice the path has to remain a
    // link to the device.
    std::filesystem::file_type type = std::filesystem::symlink_status(path).type();
    // Filled with a marker beforehand, so that a failed save that writes to its output is noticed.
    profile::FileState written{true, profile::SharedBytes(std::string("untouched"))};
    profile::FileStatus status = profile::ReplaceProfileFile(path, NewBytes, &written);
    EXPECT_EQ(status.error, row.error) << status.message;
    EXPECT_TRUE(status.message.starts_with(Expand(row.message, path, sub))) << status.message;
    EXPECT_EQ(written.bytes.view(), "untouched") << "the state of a failed save was given";
    // Lifts the lock on the folder before the checks that look inside it.
    MakeFolderWritable(sub);
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    // The content is read for a regular file alone; opening the pipe for reading could block.
    if (type == std::filesystem::file_type::regular) {
        MakeWritable(path);
        EXPECT_EQ(FileBytes(path), row.bytes);
    } else if (type == std::filesystem::file_type::not_found) {
        EXPECT_FALSE(FileExists(path));
    }
    // The same names as before also means that no half-written helper file was left behind.
    EXPECT_EQ(NamesIn(std::filesystem::exists(sub) ? sub : folder.path()), before);
}

// Returns true so that a row can chain it with &&: the file is made first, and the step after it
// decides whether the case could be set up.
bool MakeOld(const std::string &path)
{
    WriteFileBytes(path, OldBytes);
    return true;
}

// The first row has a file that may be written in a folder that may not: the save is still
// refused, because a replace needs to put a new file into that folder. A folder at the path has
// the message of a pipe or a device but another error, AccessDenied. A missing folder is an error
// here, unlike for a read.
INSTANTIATE_TEST_SUITE_P(
    All, ReplaceFailureTest,
    ::testing::Values(
        ReplaceFailureCase{"AFolderThatCannotBeWritten",
                           [](const std::string &p, const std::string &dir) {
                               // The file has to be made first; once the folder is locked it could
                               // not be created.
                               return MakeOld(p) && MakeFolderUnwritable(dir);
                           },
                           FileError::AccessDenied,
                           "cannot save \"PATH\": the folder \"DIR\" cannot be written", OldBytes},
        ReplaceFailureCase{
            "ANewFileInAFolderThatCannotBeWritten",
            [](const std::string &, const std::string &dir) { return MakeFolderUnwritable(dir); },
            FileError::AccessDenied, "cannot save \"PATH\": the folder \"DIR\" cannot be written",
            std::nullopt},
        ReplaceFailureCase{
            "AReadOnlyFile",
            [](const std::string &p, const std::string &) { return MakeOld(p) && MakeReadOnly(p); },
            FileError::AccessDenied, "cannot save \"PATH\": ", OldBytes},
        // Refused by its mode bits, as editors do, for root too, whom no permission stops.
        ReplaceFailureCase{"AFileWithoutAnyWritePermission",
                           [](const std::string &p, const std::string &) {
                               // Locks the file by its mode while the folder stays writable.
                               // Putting a new file over the name would therefore succeed, so the
                               // refusal has to come from looking at the mode.
                               return MakeOld(p) && ::chmod(p.c_str(), 0444) == 0;
                           },
                           FileError::AccessDenied,
                           "cannot save \"PATH\": the file is read-only; nothing was changed",
                           OldBytes},
        ReplaceFailureCase{"AFifo",
                           [](const std::string &p, const std::string &) {
                               return ::mkfifo(p.c_str(), 0644) == 0;
                           },
                           FileError::NotRegular, "cannot save \"PATH\": not a regular file",
                           std::nullopt},
        ReplaceFailureCase{"ADevice",
                           [](const std::string &p, const std::string &) {
                               return ::symlink("/dev/null", p.c_str()) == 0;
                           },
                           FileError::NotRegular, "cannot save \"PATH\": not a regular file",
                           std::nullopt},
        ReplaceFailureCase{"AFolderAtThePath",
                           [](const std::string &p, const std::string &) {
                               return std::filesystem::create_directory(p);
                           },
                           FileError::AccessDenied, "cannot save \"PATH\": not a regular file",
                           std::nullopt},
        ReplaceFailureCase{"AMissingFolder",
                           [](const std::string &, const std::string &dir) {
                               // Removes sub itself, which is empty at this point.
                               return std::filesystem::remove(dir);
                           },
                           FileError::NotFound, "cannot save \"PATH\": No such file or directory",
                           std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- replacing: what is kept ----

TEST_F(ProfileFileTest, AReplaceWritesTheBytesAndGivesTheNewState)
{
    WriteFileBytes(path, OldBytes);
    profile::FileState written;
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, &written).ok());
    EXPECT_EQ(FileBytes(path), NewBytes);
    // The state handed back must equal both a fresh look at the path and the state of a full read.
    // A caller can then keep it and later see whether somebody else changed the file.
    EXPECT_EQ(written, profile::ReadFileState(path));
    EXPECT_EQ(written, profile::ReadProfileFile(path, "read").state);
    // No helper file stays beside the saved one.
    EXPECT_EQ(NamesIn(sub), std::set<std::string>{"area.loc"});
}

TEST_F(ProfileFileTest, AHardLinkedCopyKeepsTheOldContent)
{
    WriteFileBytes(path, OldBytes);
    std::string copy = sub + "/copy.loc";
    // Both names now stand for the same file on disk. Writing into that file would change the copy
    // too; it keeps the old bytes just when the name is given a new file.
    ASSERT_EQ(::link(path.c_str(), copy.c_str()), 0) << std::strerror(errno);
    // The third argument may be null when the caller has no use for the new state.
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, nullptr).ok());
    EXPECT_EQ(FileBytes(path), NewBytes);
    EXPECT_EQ(FileBytes(copy), OldBytes);
}

TEST_F(ProfileFileTest, AGroupAccessListAndTheModeStayAsTheyWere)
{
    WriteFileBytes(path, OldBytes);
    // With an access list, the group digit of the mode shows the list's mask. The list adds a
    // group with r to a file whose own group has r, so the mask is r and the mode still reads
    // 0640.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (std::string missing = SetAccessList("-m g:65534:r", path); !missing.empty())
        GTEST_SKIP() << missing;
    char before[256], after[256];
    // The raw attribute is compared byte for byte, so the test needs no library that understands
    // access lists.
    ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", before, sizeof before);
    ASSERT_GT(size, 0) << std::strerror(errno);
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, nullptr).ok());
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 07777 takes in the set-id and sticky bits besides the nine permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the permissions widened";
    ASSERT_EQ(::getxattr(path.c_str(), "system.posix_acl_access", after, sizeof after), size)
        << "the access list was lost";
    EXPECT_EQ(std::string_view(before, size), std::string_view(after, size));
}

TEST_F(ProfileFileTest, AFoldersDefaultAccessListGivesASavedFileNoMore)
{
    // Made before the folder gets its default list, so the old file has no list of its own. A file
    // created in the folder afterwards inherits one, and that includes the new file of a replace.
    WriteFileBytes(path, OldBytes);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (std::string missing = SetAccessList("-d -m g:65534:rw", sub); !missing.empty())
        GTEST_SKIP() << missing;
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, nullptr).ok());
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    char list[256];
    // A negative result means that the attribute is not there, which is what the old file had.
    EXPECT_LT(::getxattr(path.c_str(), "system.posix_acl_access", list, sizeof list), 0)
        << "the saved file gained an access list that the old one did not have";
}

TEST_F(ProfileFileTest, ExtendedAttributesComeAlong)
{
    WriteFileBytes(path, OldBytes);
    const std::string note = "written by hand";
    // A "user." attribute needs support from the file system, so its absence skips the test rather
    // than failing it.
    if (::setxattr(path.c_str(), "user.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes: " << std::strerror(errno);
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, nullptr).ok());
    char value[64];
    ssize_t size = ::getxattr(path.c_str(), "user.note", value, sizeof value);
    ASSERT_GE(size, 0) << "the attribute was dropped: " << std::strerror(errno);
    // getxattr adds no closing NUL, so the length it returned marks the end of the value.
    EXPECT_EQ(std::string_view(value, size), note);
}

TEST_F(ProfileFileTest, RootKeepsTheOwnerAndTheGroup)
{
    if (!RunningAsRoot())
        GTEST_SKIP() << "only root may give a file to another owner";
    WriteFileBytes(path, OldBytes);
    // A numeric id needs no such user on the system. A new file made by root would belong to root,
    // so a replace that forgot the owner would show.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << std::strerror(errno);
    // An unusual mode, with read for others but nothing for the group: a new file left at a common
    // 0644 or 0600 would not match it.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, nullptr).ok());
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

struct LinkCase
{
    const char *name;
    // The first one is the path that is saved; the others are further steps on the way to the
    // target.
    std::vector<std::pair<std::string, std::string>> links; // in the folder: name, link text
    std::string target;                                     // in the folder: where it points
    // When false the links point to nothing, and the save has to create the target rather than
    // fail or replace the link.
    bool targetExists;
};

class ReplaceThroughLinkTest : public ProfileFileTest,
                               public ::testing::WithParamInterface<LinkCase>
{};

TEST_P(ReplaceThroughLinkTest, ReplacesWhatTheLinkPointsToAndKeepsTheLink)
{
    const LinkCase &row = GetParam();
    std::filesystem::create_directory(sub + "/deeper");
    // symlink() does not ask whether its target exists, so the links can be made before the file.
    // The text is stored as given, with DIR expanded for the absolute row.
    for (const auto &[name, text] : row.links)
        ASSERT_EQ(::symlink(Expand(text, "", sub).c_str(), (sub + "/" + name).c_str()), 0);
    std::string target = sub + "/" + row.target;
    if (row.targetExists)
        WriteFileBytes(target, OldBytes);
    std::string linkPath = sub + "/" + row.links.front().first;
    ASSERT_TRUE(profile::ReplaceProfileFile(linkPath, NewBytes, nullptr).ok());
    EXPECT_EQ(FileBytes(target), NewBytes);
    for (const auto &[name, text] : row.links) {
        char stored[4096];
        // readlink() fails on anything that is not a link, which is how a link overwritten by a
        // plain file is noticed. It writes no closing NUL, so the string is built from the length.
        ssize_t length = ::readlink((sub + "/" + name).c_str(), stored, sizeof stored);
        ASSERT_GE(length, 0) << name << " is no longer a link";
        EXPECT_EQ(std::string(stored, length), Expand(text, "", sub));
    }
}

// A relative link text counts from the folder of the link, not from the working directory:
// deeper/area.loc with "../real.loc" means real.loc in sub. In the row with two links the save has
// to follow both and leave both as links.
INSTANTIATE_TEST_SUITE_P(
    All, ReplaceThroughLinkTest,
    ::testing::Values(
        LinkCase{"ToAFile", {{"area.loc", "real.loc"}}, "real.loc", true},
        LinkCase{"ToAFileNotThereYet", {{"area.loc", "real.loc"}}, "real.loc", false},
        LinkCase{"IntoAnotherFolder", {{"area.loc", "deeper/real.loc"}}, "deeper/real.loc", false},
        LinkCase{
            "ByAnAbsolutePath", {{"area.loc", "DIR/deeper/real.loc"}}, "deeper/real.loc", false},
        LinkCase{"ThroughAFolderUp", {{"deeper/area.loc", "../real.loc"}}, "real.loc", false},
        LinkCase{"ThroughTwoLinks",
                 {{"area.loc", "middle.loc"}, {"middle.loc", "deeper/real.loc"}},
                 "deeper/real.loc",
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

class LongNameTest : public ProfileFileTest, public ::testing::WithParamInterface<std::size_t>
{};

TEST_P(LongNameTest, EveryNameTheSystemAcceptsCanBeSaved)
{
    // Takes the four bytes of ".loc" off the wanted length, so 255 gives 251 times 'n' plus the
    // ending.
    std::string name = std::string(GetParam() - 4, 'n') + ".loc";
    std::string longPath = sub + "/" + name;
    WriteFileBytes(longPath, OldBytes);
    // Makes sure that the system takes the name at all, so a failure further down is the fault of
    // the save.
    ASSERT_EQ(FileBytes(longPath), OldBytes) << "the system does not take the name";
    profile::FileStatus status = profile::ReplaceProfileFile(longPath, NewBytes, nullptr);
    ASSERT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(FileBytes(longPath), NewBytes);
    EXPECT_EQ(NamesIn(sub), std::set<std::string>{name});
}

// 255 bytes is the longest file name that common Linux file systems take, and 250 leaves room for
// 5 more. A helper file named after the target plus an ending would be too long for the system.
INSTANTIATE_TEST_SUITE_P(All, LongNameTest, ::testing::Values(250, 255), [](const auto &info) {
    return "Of" + std::to_string(info.param) + "Bytes";
});

TEST_F(ProfileFileTest, WhatOtherFilesLeftIsNotTouched)
{
    // Names with "saving" in them, as an interrupted save might leave, and one ordinary file. The
    // save must not clean up any of them, since it cannot know whose they are.
    const std::set<std::string> others = {".area.loc.saving-12-0", ".0123456789abcdef.saving",
                                          "other.loc"};
    for (const std::string &name : others)
        WriteFileBytes(sub + "/" + name, "x");
    ASSERT_TRUE(profile::ReplaceProfileFile(path, NewBytes, nullptr).ok());
    std::set<std::string> expected = others;
    expected.insert("area.loc");
    // An exact comparison: the others are all still there, and the save added its own file and
    // nothing else.
    EXPECT_EQ(NamesIn(sub), expected);
}

} // namespace
