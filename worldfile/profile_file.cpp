#include "profile_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/limits.h>
#include <new>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

FileStatus TooLarge(std::string_view what, const std::string &path, std::uint64_t size)
{
    return Failure(FileError::TooLarge, what, path,
                   "it holds " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(LargestProfileFile / (1024 * 1024)) +
                       " MB a profile file may have (a full world of 100 rooms is about 1.1 MB)");
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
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
    bool valid() const { return fd_ >= 0; }
    // Takes `fd` over; the caller reads errno before, as closing the old one may change it.
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor over, so that its close can be checked.
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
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

// Whether two looks at a file saw the same version of it: a write in between changes its size or
// its modification time, and a change of its permissions or links its change time.
bool SameVersion(const struct stat &before, const struct stat &after)
{
    return before.st_dev == after.st_dev && before.st_ino == after.st_ino &&
           before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// Reads the open file `fd`, found by fstat as `before`, whole: exactly the size found, and the
// same version of the file at the end as at the start. A read that ends early, a file that grew,
// or one written meanwhile is no whole file; that is reported as the file having changed. The
// buffer holds one byte more than the size found, so that the end is seen without growing it.
FileContents ReadWhole(int fd, const struct stat &before, const std::string &path,
                       std::string_view purpose)
{
    FileContents file;
    file.exists = file.state.exists = true;
    const auto size = static_cast<std::size_t>(before.st_size);
    std::string bytes(size + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.status = SystemFailure(errno, purpose, path);
            return file;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    struct stat after;
    if (::fstat(fd, &after) != 0) {
        file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    if (got != size || !SameVersion(before, after)) {
        file.status =
            Failure(FileError::Changed, purpose, path, "the file changed while it was read");
        return file;
    }
    bytes.resize(size);
    file.state = StateOf(after, bytes);
    file.bytes = std::move(bytes);
    return file;
}

FileContents ReadOnce(const std::string &path, std::string_view purpose)
{
    FileContents file;
    // Non-blocking, so that a FIFO at the path cannot hang the reader.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        file.exists = file.state.exists = errno != ENOENT && errno != ENOTDIR;
        if (file.exists)
            file.status = SystemFailure(errno, purpose, path);
        return file;
    }
    file.exists = file.state.exists = true;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        file.status = SystemFailure(errno, purpose, path);
    else if (!S_ISREG(info.st_mode))
        file.status = NotRegular(purpose, path, info.st_mode);
    else if (static_cast<std::uint64_t>(info.st_size) > LargestProfileFile)
        file.status = TooLarge(purpose, path, static_cast<std::uint64_t>(info.st_size));
    else
        return ReadWhole(fd.get(), info, path, purpose);
    return file;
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

// The name of a user or a group, or its number where the system knows no name for it.
std::string UserName(uid_t uid)
{
    std::vector<char> buffer(1024);
    struct passwd entry, *found = nullptr;
    int error;
    while ((error = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return error == 0 && found ? std::string(found->pw_name) : std::to_string(uid);
}

std::string GroupName(gid_t gid)
{
    std::vector<char> buffer(1024);
    struct group entry, *found = nullptr;
    int error;
    while ((error = ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return error == 0 && found ? std::string(found->gr_name) : std::to_string(gid);
}

const char AccessList[] = "system.posix_acl_access";

// The names of a list of attributes, as the system gives it: each ends in a NUL.
std::vector<std::string> NamesOf(std::string_view list)
{
    std::vector<std::string> names;
    for (std::size_t end; (end = list.find('\0')) != std::string_view::npos;
         list.remove_prefix(end + 1))
        names.emplace_back(list.substr(0, end));
    return names;
}

// How a message names the attribute `name`.
std::string AttributeLabel(std::string_view name)
{
    if (name == AccessList)
        return "its access list";
    return "its extended attribute \"" + std::string(name) + "\"";
}

// The replacement of one file, shaped like QSaveFile: open() finds the file and makes a temporary
// file beside it that already has the old one's owner, group, access list, extended attributes
// and mode, write() fills it, and commit() flushes it and renames it over the old one, so that no
// reader ever sees a partial file. Every step returns the status of the save; after a failed one
// the caller stops, and the destructor removes whatever the save made. Until the rename the old
// file is untouched.
class SaveFile
{
public:
    explicit SaveFile(const std::string &path)
        : path_(path)
    {}
    ~SaveFile()
    {
        if (named_)
            ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
    }
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    FileStatus open();
    FileStatus write(std::string_view bytes);
    FileStatus commit();
    // After commit(): the state of the file now in place, which holds `bytes`.
    FileState state(std::string_view bytes) const { return StateOf(written_, bytes); }

private:
    FileStatus findTarget();
    FileStatus openOld();
    FileStatus createTemporary();
    FileStatus keepRights();
    FileStatus keepOwner();
    FileStatus keepAttributes();
    FileStatus nameTemporary();
    bool linkTemporary() const;

    FileStatus failure(int errorNumber) const { return SystemFailure(errorNumber, "save", path_); }
    FileStatus folderFailure(int errorNumber) const;
    // What of the old file the new one would lack, and the system's reason: the save stops there.
    FileStatus notKept(int errorNumber, std::string_view what = "its permissions cannot be kept",
                       std::string_view reason = {}) const
    {
        std::string text(what);
        text.append(" (").append(reason.empty() ? std::strerror(errorNumber) : reason);
        return Failure(ErrorKind(errorNumber), "save", path_, text + "); nothing was changed");
    }

    std::string path_;              // as the caller named it, for the messages
    std::string folderPath_, name_; // of the file replaced, where links lead
    std::string temporaryName_;
    Descriptor folder_, old_, temporary_;
    struct stat oldInfo_ = {};
    struct stat written_ = {};
    bool named_ = false; // the temporary file has a name that is not the file's yet
};

// The file a save replaces: a symbolic link is followed, as often as it takes, to where it points,
// even when nothing is there yet, so that the link itself stays. A link that cannot be read is
// reported as itself: EINVAL (not a link) and ENOENT (nothing there yet) end the walk, and so does
// ENOTDIR, which the open of the folder reports.
FileStatus SaveFile::findTarget()
{
    std::string target = path_;
    for (int hop = 0; hop < 40; ++hop) {
        char text[PATH_MAX];
        ssize_t length = ::readlink(target.c_str(), text, sizeof text);
        if (length < 0 && (errno == EINVAL || errno == ENOENT || errno == ENOTDIR)) {
            folderPath_ = FolderOf(target);
            name_ = NameOf(target);
            temporaryName_ = TemporaryName(name_);
            return {};
        }
        if (length < 0 || length == sizeof text)
            return failure(length < 0 ? errno : ENAMETOOLONG);
        std::string linked(text, static_cast<std::size_t>(length));
        target = linked.starts_with('/') ? linked : FolderOf(target) + "/" + linked;
    }
    return failure(ELOOP);
}

// Whether the file, when it is there, may be replaced: a FIFO, a device or a folder is no file to
// replace, and a read-only file stays as the user marked it, though a rename would go through it.
FileStatus SaveFile::openOld()
{
    old_.reset(::openat(folder_.get(), name_.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
    if (!old_.valid())
        return errno == ENOENT ? FileStatus{} : failure(errno);
    if (::fstat(old_.get(), &oldInfo_) != 0)
        return failure(errno);
    if (!S_ISREG(oldInfo_.st_mode))
        return NotRegular("save", path_, oldInfo_.st_mode);
    if (::faccessat(folder_.get(), name_.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(errno);
    return {};
}

FileStatus SaveFile::open()
{
    if (FileStatus found = findTarget(); !found.ok())
        return found;
    folder_.reset(::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.valid())
        return failure(errno);
    if (FileStatus refused = openOld(); !refused.ok())
        return refused;
    // What a killed save of this file left.
    ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
    if (FileStatus created = createTemporary(); !created.ok())
        return created;
    return old_.valid() ? keepRights() : FileStatus{};
}

// Unnamed where the file system offers it, so that a killed save leaves nothing; otherwise under
// the temporary name, which the destructor removes unless the save renamed it. In place of an old
// file it is readable by its owner alone until it has the old one's rights (a named one can be
// opened by others as soon as it is there); a new file is made as any other.
FileStatus SaveFile::createTemporary()
{
    const mode_t mode = old_.valid() ? 0600 : 0666;
    int fd = ::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        fd = ::openat(folder_.get(), temporaryName_.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        named_ = fd >= 0;
    }
    if (fd < 0)
        return folderFailure(errno);
    temporary_.reset(fd);
    return {};
}

// Gives the new file what the old one has besides its bytes, or says what it cannot keep. The new
// file starts readable by its owner alone; it takes the old one's owner and group, then its access
// list and other attributes (the access list sets the group bits too), and only then its mode, so
// that at no moment may anyone read it who may not read the old one.
FileStatus SaveFile::keepRights()
{
    if (FileStatus owner = keepOwner(); !owner.ok())
        return owner;
    if (FileStatus attributes = keepAttributes(); !attributes.ok())
        return attributes;
    if (::fchmod(temporary_.get(), oldInfo_.st_mode & 07777) != 0)
        return notKept(errno);
    return {};
}

// Only root may give a file to another user, and a user may give a file only a group of their
// own: a new file that would belong to someone else, or to another group, is not saved, since
// whoever reads the world as that owner or group could no longer read it.
FileStatus SaveFile::keepOwner()
{
    if (::fchown(temporary_.get(), oldInfo_.st_uid, oldInfo_.st_gid) == 0)
        return {};
    const int error = errno;
    if (error != EPERM)
        return notKept(error, "its owner and group cannot be kept");
    if (oldInfo_.st_uid != ::geteuid())
        return notKept(error, "its owner \"" + UserName(oldInfo_.st_uid) + "\" cannot be kept",
                       "only root may give a file to another user");
    return notKept(error, "its group \"" + GroupName(oldInfo_.st_gid) + "\" cannot be kept",
                   "you are not a member of it");
}

// Every extended attribute of the old file, or the reason why one cannot be read or set: an
// attribute left behind could be another program's data or, as the access list, a limit on who
// may read the file. (The system lists trusted.* attributes to root alone; a user's save can
// neither see nor keep them.)
FileStatus SaveFile::keepAttributes()
{
    // A buffer of the system's largest list takes the names in one call, so that one added
    // meanwhile cannot split it. A file system without attributes has none to keep.
    std::string list(XATTR_LIST_MAX, '\0');
    ssize_t size = ::flistxattr(old_.get(), list.data(), list.size());
    if (size < 0 && errno != EOPNOTSUPP)
        return notKept(errno, "its extended attributes cannot be read");
    list.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::vector<std::string> names = NamesOf(list);
    // A default access list of the folder gives every new file one: where the old file has none,
    // the new one must have none either, or the folder's list would open it to more users.
    // ENODATA: the folder gave none.
    if (std::find(names.begin(), names.end(), AccessList) == names.end() &&
        ::fremovexattr(temporary_.get(), AccessList) != 0 && errno != ENODATA &&
        errno != EOPNOTSUPP)
        return notKept(errno, "the access list its folder gives new files cannot be removed");
    std::string value(XATTR_SIZE_MAX, '\0');
    for (const std::string &name : names) {
        ssize_t length = ::fgetxattr(old_.get(), name.c_str(), value.data(), value.size());
        if (length < 0) {
            const int error = errno;
            return notKept(error, AttributeLabel(name) + " cannot be read");
        }
        if (::fsetxattr(temporary_.get(), name.c_str(), value.data(),
                        static_cast<std::size_t>(length), 0) != 0) {
            const int error = errno;
            return notKept(error, AttributeLabel(name) + " cannot be kept");
        }
    }
    return {};
}

FileStatus SaveFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(temporary_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failure(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Links the unnamed file under the temporary name: through /proc, as linking the descriptor
// itself needs privileges, and through the descriptor only where there is no /proc. False with
// errno set when it fails.
bool SaveFile::linkTemporary() const
{
    std::string self = "/proc/self/fd/" + std::to_string(temporary_.get());
    if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), temporaryName_.c_str(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
    return errno == ENOENT && ::linkat(temporary_.get(), "", folder_.get(), temporaryName_.c_str(),
                                       AT_EMPTY_PATH) == 0;
}

FileStatus SaveFile::nameTemporary()
{
    bool linked = linkTemporary();
    // EEXIST: a save of the same file killed after naming its own, since this one began, or one
    // running beside it; the last rename wins, as the last save would anyway.
    if (!linked && errno == EEXIST) {
        ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
        linked = linkTemporary();
    }
    if (!linked)
        return folderFailure(errno);
    named_ = true;
    return {};
}

FileStatus SaveFile::commit()
{
    if (::fsync(temporary_.get()) != 0 || ::fstat(temporary_.get(), &written_) != 0)
        return failure(errno);
    if (!named_) {
        if (FileStatus unnamed = nameTemporary(); !unnamed.ok())
            return unnamed;
    }
    if (::close(temporary_.release()) != 0)
        return failure(errno);
    if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str()) != 0)
        return failure(errno);
    named_ = false; // the name is the file's now
    // Makes the rename itself durable. Some file systems refuse to flush a folder; the file is
    // already complete in place by then, so that is no failure of the save.
    ::fsync(folder_.get());
    return {};
}

// When the folder refuses a new file, the folder is named as the culprit, since the file itself
// may well be writable.
FileStatus SaveFile::folderFailure(int errorNumber) const
{
    if (errorNumber != EACCES && errorNumber != EPERM && errorNumber != EROFS)
        return failure(errorNumber);
    return Failure(ErrorKind(errorNumber), "save", path_,
                   "the folder \"" + folderPath_ + "\" cannot be written (" +
                       std::strerror(errorNumber) + ")");
}

} // namespace

FileState ReadFileState(const std::string &path)
{
    return ReadProfileFile(path, "read").state;
}

// Running out of memory is reported like any failure: a world file is read whole, and names and
// values of attributes take buffers of the system's largest size.
FileContents ReadProfileFile(const std::string &path, std::string_view purpose)
{
    try {
        FileContents file = ReadOnce(path, purpose);
        // Another program was writing the file: once more, when it may well be done.
        if (file.status.error == FileError::Changed)
            file = ReadOnce(path, purpose);
        return file;
    } catch (const std::bad_alloc &) {
        FileContents file;
        file.exists = file.state.exists = true;
        file.status = SystemFailure(ENOMEM, purpose, path);
        return file;
    }
}

FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written)
{
    try {
        SaveFile file(path);
        FileStatus status = file.open();
        if (status.ok())
            status = file.write(bytes);
        if (status.ok())
            status = file.commit();
        if (status.ok() && written)
            *written = file.state(bytes);
        return status;
    } catch (const std::bad_alloc &) {
        return SystemFailure(ENOMEM, "save", path);
    }
}

} // namespace profile
