/*
 * Gives the disk floors for a save and a load with bare system calls, leaving out parsing and
 * formatting.
 */
#include "io_floor.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool WriteDurably(const std::string &path, const std::string &bytes)
{
    std::string temporary = path + ".floor";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure, and the flush runs only after a full write.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    // Close comes first in the condition so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
        return false;
    // The rename is durable only once the folder is flushed too.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    // A path without a slash leaves the folder empty, which means the current one.
    int folderFd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    ::fsync(folderFd);
    ::close(folderFd);
    return true;
}

std::string ReadOnce(const std::string &path)
{
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
        // Keeps only the bytes that arrived; a failed read gives an empty text.
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(fd);
    return bytes;
}
