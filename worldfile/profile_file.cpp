#include "profile_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/limits.h>
#include <new>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace profile {

namespace {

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

// The status for a system error `errorNumber` while doing `what` ("read", "save") to `path`.
FileStatus SystemFailure(int errorNumber, std::string_view what, const std::string &path)
{
    return Failure(ErrorKind(errorNumber), what, path, std::strerror(errorNumber));
}

// A folder at the path is refused as the platform refuses it, as access denied; a FIFO or a device
// is no file to read whole or to replace.
FileStatus NotRegular(std::string_view what, const std::string &path, mode_t mode)
{
    return Failure(S_ISDIR(mode) ? FileError::AccessDenied : FileError::NotRegular, what, path,
                   "not a regular file");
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

// A name in a folder that is removed again unless the save got past it.
struct NameToRemove
{
    int folder = -1;
    std::string name;
    ~NameToRemove()
    {
        if (!name.empty())
            ::unlinkat(folder, name.c_str(), 0);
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

FileState StateOf(const struct stat &info, std::string_view bytes)
{
    FileState state;
    state.exists = true;
    state.size = bytes.size();
    state.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    state.hash = std::hash<std::string_view>{}(bytes);
    return state;
}

// Reads to the end into `bytes`, first sized for `expected` bytes and one more, so that the end is
// seen without growing it. A file that grows while it is read is read on only until it passes the
// limit. Returns 0 or an errno value: ENOMEM when memory runs out, reported like any failure.
int ReadAll(int fd, std::string &bytes, std::size_t expected)
{
    try {
        bytes.resize(expected + 1);
        std::size_t got = 0;
        while (got <= LargestProfileFile) {
            if (got == bytes.size())
                bytes.resize(got + 65536);
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return errno;
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return 0;
    } catch (const std::bad_alloc &) {
        return ENOMEM;
    }
}

FileStatus TooLarge(std::string_view what, const std::string &path, std::uint64_t size)
{
    return Failure(FileError::TooLarge, what, path,
                   "it holds " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(LargestProfileFile / (1024 * 1024)) +
                       " MB a profile file may have (a full world of 100 rooms is about 1.1 MB)");
}

// Returns 0 or an errno value.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The file a save replaces: a symbolic link is followed, as often as it takes, to where it points,
// even when nothing is there yet, so that the link itself stays.
std::string ReplacedPath(const std::string &path)
{
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {
        char text[4096];
        ssize_t length = ::readlink(target.c_str(), text, sizeof text);
        if (length < 0 || length == sizeof text)
            return target;
        std::string linked(text, static_cast<std::size_t>(length));
        target = linked.starts_with('/') ? linked : FolderOf(target) + "/" + linked;
    }
    return target; // a loop of links: the open of its folder or name reports it
}

// The temporary name of a save of `name`: short and the same length for every name, so that any
// name the system accepts can be saved, and the same for every save of that file, so that the next
// save removes what a killed one left. A 64-bit FNV-1a hash of the name tells the files of one
// folder apart; it is written out here because it must not change between builds.
std::string TemporaryName(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    char text[32];
    std::snprintf(text, sizeof text, ".%016llx.saving", static_cast<unsigned long long>(hash));
    return text;
}

// The names of the file's extended attributes, or none where the file system keeps none. A buffer
// of the system's largest list takes them in one call, so one added meanwhile cannot split it.
std::string AttributeNames(int fd)
{
    std::string names(XATTR_LIST_MAX, '\0');
    ssize_t size = ::flistxattr(fd, names.data(), names.size());
    names.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return names;
}

// Copies one attribute; returns 0 or an errno value.
int CopyAttribute(int from, int to, const char *name)
{
    std::string value(XATTR_SIZE_MAX, '\0');
    ssize_t size = ::fgetxattr(from, name, value.data(), value.size());
    if (size < 0)
        return errno == ENODATA ? 0 : errno; // ENODATA: removed meanwhile
    return ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0) == 0 ? 0 : errno;
}

// Gives the new file what the old one has: its extended attributes (the access list among them,
// which also sets the group bits), its mode and its group, and as root its owner. The access list
// must come along, or the new file's permissions could be wider than the old one's; attributes the
// user may not set are left behind, as a copy by the user would leave them. Returns 0 or an errno
// value.
int KeepPermissions(int old, const struct stat &info, int fd)
{
    uid_t owner = ::geteuid() == 0 ? info.st_uid : static_cast<uid_t>(-1);
    mode_t mode = info.st_mode & 07777;
    if (::fchown(fd, owner, info.st_gid) != 0)
        mode &= ~mode_t{S_ISGID | S_IRWXG}; // the group bits were meant for another group
    if (::fchmod(fd, mode) != 0)
        return errno;
    // A default access list of the folder may have given the new file one the old lacks.
    ::fremovexattr(fd, "system.posix_acl_access");
    std::string names = AttributeNames(old);
    for (const char *name = names.c_str(); name < names.c_str() + names.size();
         name += std::strlen(name) + 1) {
        int error = CopyAttribute(old, fd, name);
        if (error && std::strcmp(name, "system.posix_acl_access") == 0)
            return error;
    }
    return 0;
}

// Opens the temporary file: unnamed where the file system offers it, so that a killed save leaves
// nothing; otherwise under `name`, which `temporary` then removes unless the save renames it.
int CreateTemporary(int folder, const std::string &name, NameToRemove &temporary)
{
    int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
        temporary.name = name;
    return fd;
}

// Gives the unnamed file its temporary name; returns 0 or an errno value.
int LinkTemporary(int fd, int folder, const std::string &name)
{
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT) // ENOENT: no /proc; linking the descriptor itself needs privileges
        return errno;
    return ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

int NameTemporary(int fd, int folder, const std::string &name, NameToRemove &temporary)
{
    int error = LinkTemporary(fd, folder, name);
    // EEXIST: a save of the same file killed after naming its own, since this one began, or one
    // running beside it; the last rename wins, as the last save would anyway.
    if (error == EEXIST) {
        ::unlinkat(folder, name.c_str(), 0);
        error = LinkTemporary(fd, folder, name);
    }
    if (!error)
        temporary.name = name;
    return error;
}

// The status of a temporary file that could not be made or named: when the folder refuses, the
// folder is named as the culprit, since the file itself may well be writable.
FileStatus TemporaryFailure(int errorNumber, const std::string &path, const std::string &folder)
{
    if (errorNumber != EACCES && errorNumber != EPERM && errorNumber != EROFS)
        return SystemFailure(errorNumber, "save", path);
    return Failure(ErrorKind(errorNumber), "save", path,
                   "the folder \"" + folder + "\" cannot be written (" +
                       std::strerror(errorNumber) + ")");
}

// Whether the file at `name`, open as `old` (when it is there), may be replaced: a FIFO, a device
// or a folder is no file to replace, and a read-only file stays as the user marked it, though a
// rename would go through it.
FileStatus CheckReplaceable(int folder, const std::string &name, int old, int openError,
                            struct stat &info, const std::string &path)
{
    if (old < 0)
        return openError == ENOENT ? FileStatus{} : SystemFailure(openError, "save", path);
    if (::fstat(old, &info) != 0)
        return SystemFailure(errno, "save", path);
    if (!S_ISREG(info.st_mode))
        return NotRegular("save", path, info.st_mode);
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemFailure(errno, "save", path);
    return {};
}

// Fills the temporary file and flushes it to disk; `done` is then its state on disk.
FileStatus FillTemporary(int fd, int old, const struct stat &oldInfo, std::string_view bytes,
                         struct stat &done, const std::string &path)
{
    if (old >= 0) {
        if (int error = KeepPermissions(old, oldInfo, fd))
            return Failure(ErrorKind(error), "save", path,
                           std::string("its permissions cannot be kept (") + std::strerror(error) +
                               ")");
    }
    if (int error = WriteAll(fd, bytes))
        return SystemFailure(error, "save", path);
    if (::fsync(fd) != 0 || ::fstat(fd, &done) != 0)
        return SystemFailure(errno, "save", path);
    return {};
}

} // namespace

FileState ReadFileState(const std::string &path)
{
    return ReadProfileFile(path, "read").state;
}

FileContents ReadProfileFile(const std::string &path, std::string_view purpose)
{
    FileContents file;
    // Non-blocking, so that a FIFO at the path cannot hang the reader.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        file.exists = file.state.exists = errno != ENOENT && errno != ENOTDIR;
        if (file.exists)
            file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    file.exists = file.state.exists = true;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status = NotRegular(purpose, path, info.st_mode);
        return file;
    }
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > LargestProfileFile) {
        file.status = TooLarge(purpose, path, size);
        return file;
    }
    int error = ReadAll(fd.get(), file.bytes, static_cast<std::size_t>(size));
    if (error || file.bytes.size() > LargestProfileFile) {
        file.status = error ? SystemFailure(error, purpose, path)
                            : TooLarge(purpose, path, file.bytes.size());
        file.bytes = std::string();
        return file;
    }
    file.state = StateOf(info, file.bytes);
    return file;
}

FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written)
{
    std::string target = ReplacedPath(path);
    std::string folderPath = FolderOf(target), name = NameOf(target);
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return SystemFailure(errno, "save", path);
    Descriptor old(::openat(folder.get(), name.c_str(),
                            O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
    int openError = old.get() < 0 ? errno : 0;
    struct stat oldInfo;
    if (FileStatus refused =
            CheckReplaceable(folder.get(), name, old.get(), openError, oldInfo, path);
        !refused.ok())
        return refused;

    std::string temporaryName = TemporaryName(name);
    ::unlinkat(folder.get(), temporaryName.c_str(), 0); // what a killed save of this file left
    NameToRemove temporary{folder.get(), {}};
    Descriptor fd(CreateTemporary(folder.get(), temporaryName, temporary));
    if (fd.get() < 0)
        return TemporaryFailure(errno, path, folderPath);
    struct stat done;
    if (FileStatus failed = FillTemporary(fd.get(), old.get(), oldInfo, bytes, done, path);
        !failed.ok())
        return failed;
    if (temporary.name.empty()) {
        if (int error = NameTemporary(fd.get(), folder.get(), temporaryName, temporary))
            return TemporaryFailure(error, path, folderPath);
    }
    if (int error = fd.close())
        return SystemFailure(error, "save", path);
    if (::renameat(folder.get(), temporaryName.c_str(), folder.get(), name.c_str()) != 0)
        return SystemFailure(errno, "save", path);
    temporary.name.clear();
    // Makes the rename itself durable. Some file systems refuse to flush a folder; the file is
    // already complete in place by then, so that is no failure of the save.
    ::fsync(folder.get());
    if (written)
        *written = StateOf(done, bytes);
    return {};
}

} // namespace profile
