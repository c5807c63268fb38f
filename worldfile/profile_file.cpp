#include "profile_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {

namespace {

// Files beyond this are not world files; reading them whole would only exhaust memory.
constexpr off_t LargestFile = static_cast<off_t>(LargestProfileFile);

FileError ErrorKind(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return FileError::AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return FileError::NoSpace;
    default:
        return FileError::Other;
    }
}

FileStatus Failure(FileError error, std::string_view what, const std::string &path,
                   std::string_view reason)
{
    FileStatus status;
    status.error = error;
    status.message = "cannot ";
    status.message.append(what).append(" \"").append(path).append("\": ").append(reason);
    return status;
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failing close is seen; returns 0 or an errno value.
    int close()
    {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// A temporary file that is deleted unless it was renamed into place.
struct TemporaryPath
{
    std::string path;
    bool renamed = false;
    ~TemporaryPath()
    {
        if (!path.empty() && !renamed)
            ::unlink(path.c_str());
    }
};

std::string FolderOf(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is kept: the file it points to is the one replaced.
std::string ReplacedPath(const std::string &path)
{
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Creates a hidden temporary beside `target`. Its name never ends like the world file's, so a
// temporary left by a killed process is not taken for a world file.
int CreateTemporary(const std::string &target, mode_t mode, TemporaryPath &temporary)
{
    static std::atomic<unsigned> counter{0};
    std::string stem =
        FolderOf(target) + "/." + NameOf(target) + ".saving-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem + std::to_string(counter++);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            temporary.path = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Returns 0 or an errno value.
int WriteAll(int fd, std::string_view bytes)
{
    for (std::string_view chunk : {bytes}) {
        while (!chunk.empty()) {
            ssize_t written = ::write(fd, chunk.data(), chunk.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return written < 0 ? errno : EIO;
            chunk.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return 0;
}

void FlushFolder(const std::string &folder)
{
    // Makes the rename itself durable. Some file systems refuse to flush a folder; the file is
    // already complete in place by then, so that is no failure of the save.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reads `size` bytes; returns how many were there or -1 with errno set.
ssize_t ReadAll(int fd, char *buffer, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

} // namespace

FileStatus SystemFailure(int errorNumber, std::string_view what, const std::string &path)
{
    return Failure(ErrorKind(errorNumber), what, path, std::strerror(errorNumber));
}

FileState ReadFileState(const std::string &path)
{
    FileState state;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info;
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
        return state;
    state.exists = true;
    state.size = static_cast<std::uint64_t>(info.st_size);
    state.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (!S_ISREG(info.st_mode))
        return state;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    ssize_t got = ReadAll(fd.get(), bytes.data(), bytes.size());
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    state.hash = std::hash<std::string_view>{}(bytes);
    return state;
}

FileContents ReadProfileFile(const std::string &path, std::string_view purpose)
{
    FileContents file;
    // Non-blocking, so that a FIFO at the path cannot hang the reader.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        file.exists = errno != ENOENT && errno != ENOTDIR;
        if (file.exists)
            file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    file.exists = true;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    if (S_ISDIR(info.st_mode)) {
        file.status = SystemFailure(EISDIR, purpose, path);
        return file;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > LargestFile) {
        file.status = Failure(
            S_ISREG(info.st_mode) ? FileError::TooLarge : FileError::NotRegular, purpose, path,
            S_ISREG(info.st_mode) ? "too large for a profile file" : "not a regular file");
        return file;
    }
    file.bytes.resize(static_cast<std::size_t>(info.st_size));
    ssize_t got = ReadAll(fd.get(), file.bytes.data(), file.bytes.size());
    if (got < 0) {
        file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    file.bytes.resize(static_cast<std::size_t>(got));
    file.state.exists = true;
    file.state.size = file.bytes.size();
    file.state.modifiedNs =
        std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    file.state.hash = std::hash<std::string_view>{}(file.bytes);
    return file;
}

FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written)
{
    std::string target = ReplacedPath(path);
    struct stat old;
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return SystemFailure(EISDIR, "write", path);
    // The rename would go through a read-only file; the user marked it so, and it must stay.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemFailure(errno, "write", path);
    mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    TemporaryPath temporary;
    Descriptor fd(CreateTemporary(target, mode, temporary));
    if (fd.get() < 0)
        return SystemFailure(errno, "write", path);
    if (exists) {
        ::fchmod(fd.get(), mode); // the umask may have cut bits of the old file's mode
        if (::geteuid() == 0 && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
            // keeping the owner is a courtesy; the save does not depend on it
        }
    }
    if (int error = WriteAll(fd.get(), bytes))
        return SystemFailure(error, "write", path);
    if (::fsync(fd.get()) != 0)
        return SystemFailure(errno, "write", path);
    if (int error = fd.close())
        return SystemFailure(error, "write", path);
    if (::rename(temporary.path.c_str(), target.c_str()) != 0)
        return SystemFailure(errno, "write", path);
    temporary.renamed = true;
    FlushFolder(FolderOf(target));
    if (written)
        *written = ReadFileState(target);
    return {};
}

} // namespace profile
