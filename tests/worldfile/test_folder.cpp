/*
 * Gives a test a folder of its own under the system's temporary directory, with helpers to read,
 * write, list and lock what is in it. Root ignores permission bits, so for root a lock is the
 * immutable attribute; for anyone else it is the missing write bits. The destructor lifts both
 * kinds from the entries before it deletes them, so a test may end with them still locked.
 */
#include "test_folder.h"

#include "support/immutable_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

TestFolder::TestFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "worldfile-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a test folder");
    path_ = pattern;
}

TestFolder::~TestFolder()
{
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(path_, error)) {
        // is_directory follows links; the is_symlink test keeps a linked folder's own permissions
        // untouched.
        if (entry.is_regular_file(error))
            MakeWritable(entry.path().string());
        else if (entry.is_directory(error) && !entry.is_symlink(error))
            MakeFolderWritable(entry.path().string());
    }
    std::filesystem::remove_all(path_, error);
}

std::optional<std::string> FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path))
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets failbit on bytes, yet str() still gives "", which stays distinct from
    // nullopt.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> NamesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool FileExists(const std::string &path)
{
    return std::filesystem::exists(path);
}

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

bool MakeReadOnly(const std::string &path)
{
    // Replaces the whole mode with 0444 and throws on failure, so false comes only from
    // SetImmutable.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    return RunningAsRoot() ? testsupport::SetImmutable(path, true) : true;
}

void MakeWritable(const std::string &path)
{
    // The attribute goes first: an immutable file refuses a change of mode, even from root.
    if (RunningAsRoot())
        testsupport::SetImmutable(path, false);
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}

bool MakeFolderUnwritable(const std::string &folder)
{
    if (RunningAsRoot())
        return testsupport::SetImmutable(folder, true);
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove, error);
    return !error;
}

void MakeFolderWritable(const std::string &folder)
{
    if (RunningAsRoot())
        testsupport::SetImmutable(folder, false);
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
}
