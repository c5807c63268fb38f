#include "profile_file.h"

#include "file_failure.h"
#include "file_replacement.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/limits.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace profile {

namespace {

// How long a second save waits for the first one before it gives up.
constexpr auto LockWait = std::chrono::seconds(2);
// A file whose change time is this close to now may still be being written: its times change
// before its new bytes land. Two seconds cover the coarsest clock of a file system (FAT's).
constexpr std::int64_t RecentNanoseconds = 2'000'000'000;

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

std::int64_t Nanoseconds(const timespec &time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

bool RecentlyChanged(const struct stat &info)
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(info.st_ctim) >= Nanoseconds(now) - RecentNanoseconds;
}

// Whether two looks at a file saw the same version of it: a write in between changes its size or
// its modification time, and a change of its permissions or links its change time.
bool SameVersion(const struct stat &before, const struct stat &after)
{
    return before.st_dev == after.st_dev && before.st_ino == after.st_ino &&
           before.st_size == after.st_size &&
           Nanoseconds(before.st_mtim) == Nanoseconds(after.st_mtim) &&
           Nanoseconds(before.st_ctim) == Nanoseconds(after.st_ctim);
}

// Whether the system follows the link at `link` in an open: not one another user made in a
// sticky folder that everyone may write, such as the system's temporary folder, unless it is
// the folder's owner's, so that no one can lead a save there into someone else's file.
bool MayFollow(const std::string &link)
{
    struct stat linkInfo, folderInfo;
    if (::lstat(link.c_str(), &linkInfo) != 0 || ::stat(FolderOf(link).c_str(), &folderInfo) != 0)
        return true; // the walk says what is wrong with it
    bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

// Reads up to `size` bytes of the file from where the open left off, as long as it gives them;
// false with errno set on a failure.
bool ReadFully(int fd, char *buffer, std::size_t size, std::size_t &got)
{
    got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether the file holds `bytes` and no more, read once more from its start, a piece at a time:
// a second buffer of the whole file would be memory that the system must give anew each time.
// False with errno set on a failure, errno 0 otherwise.
bool HoldsAgain(int fd, std::string_view bytes)
{
    // Where the file system makes a seek for data wait for a write in progress, as ext4, XFS,
    // Btrfs and tmpfs do, the read comes after it: a write that stalled half-way would otherwise
    // give the same half-written bytes twice.
    ::lseek(fd, 0, SEEK_DATA);
    char piece[16384];
    for (std::size_t at = 0;;) {
        ssize_t n = ::pread(fd, piece, sizeof piece, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        errno = 0;
        if (n == 0)
            return at == bytes.size();
        const auto got = static_cast<std::size_t>(n);
        if (got > bytes.size() - at || bytes.substr(at, got) != std::string_view(piece, got))
            return false;
        at += got;
    }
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
    const bool written = what == "save";
    return Failure(FileError::TooLarge, what, path,
                   (written ? "it would hold " : "it holds ") + std::to_string(size) +
                       " bytes, more than the " +
                       std::to_string(LargestProfileFile / (1024 * 1024)) +
                       " MB a profile file may have (a full world of 100 rooms is about 1.1 MB)" +
                       (written ? "; nothing was changed" : ""));
}

FileStatus Mounted(const std::string &path)
{
    return Failure(FileError::NotRegular, "save", path,
                   "something is mounted on it, which a save cannot replace; nothing was changed");
}

// Whether another file or folder is mounted on the open file: a rename cannot replace it.
bool IsMountedOn(int fd)
{
    struct statx info;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) != 0)
        return false; // the rename says so, later
    return (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
           (info.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

} // namespace

// What a ProfileFile holds open between its read and its replace.
struct ProfileFile::Opened
{
    Opened(const std::string &path, Use use)
        : path(path)
        , use(use)
    {}

    std::string_view verb() const { return use == Use::Save ? "save" : "read"; }
    FileStatus failure(int errorNumber) const { return SystemFailure(errorNumber, verb(), path); }

    void open();
    FileContents openOnce(bool &again);
    FileStatus resolve();
    FileStatus openFolder();
    FileStatus lock();
    FileContents readWhole(bool &again);
    FileStatus stillAsRead() const;
    FileStatus replace(SharedBytes bytes, FileState *written);

    const std::string path; // as the caller named it, for the messages
    const Use use;
    std::string folderPath, name; // of the file read and replaced, where links lead
    Descriptor folder, file;
    FileStatus folderRefusal; // why the folder cannot take a save, where it cannot
    struct stat fileInfo = {};
    bool recent = false; // the file read had changed within the last seconds
    FileContents contents;
};

// A file that changed while it was read, or a name that became a link, is looked at once more.
void ProfileFile::Opened::open()
{
    for (int attempt = 1;; ++attempt) {
        bool again = false;
        contents = openOnce(again);
        if (!again || attempt == 2)
            return;
    }
}

FileContents ProfileFile::Opened::openOnce(bool &again)
{
    FileContents found;
    file.reset(-1);
    if (FileStatus opened = openFolder(); !opened.ok()) {
        found.state.exists = true;
        found.status = opened;
        return found;
    }
    if (!folder.valid())
        return found; // no folder, so no file
    // Non-blocking, so that a FIFO at the path cannot hang the reader.
    file.reset(::openat(folder.get(), name.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
    if (!file.valid()) {
        const int error = errno;
        if (error == ENOENT)
            return found;
        again = error == ELOOP; // a link made since the walk: walk again
        found.state.exists = true;
        found.status = failure(error);
        return found;
    }
    found.state.exists = true;
    if (::fstat(file.get(), &fileInfo) != 0)
        found.status = failure(errno);
    else if (!S_ISREG(fileInfo.st_mode))
        found.status = NotRegular(verb(), path, fileInfo.st_mode);
    else if (static_cast<std::uint64_t>(fileInfo.st_size) > LargestProfileFile)
        found.status = TooLarge(verb(), path, static_cast<std::uint64_t>(fileInfo.st_size));
    else
        return readWhole(again);
    return found;
}

// The file a load reads and a save replaces: a symbolic link is followed, as often as it takes, to
// where it points, even when nothing is there yet, so that the link itself stays. A link that
// cannot be read is reported as itself: EINVAL (not a link) and ENOENT (nothing there yet) end
// the walk, and so does ENOTDIR, which the open of the folder reports.
FileStatus ProfileFile::Opened::resolve()
{
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {
        char text[PATH_MAX];
        ssize_t length = ::readlink(target.c_str(), text, sizeof text);
        if (length < 0 && (errno == EINVAL || errno == ENOENT || errno == ENOTDIR)) {
            folderPath = FolderOf(target);
            name = NameOf(target);
            return {};
        }
        if (length < 0 || length == sizeof text)
            return failure(length < 0 ? errno : ENAMETOOLONG);
        if (!MayFollow(target))
            return failure(EACCES);
        std::string linked(text, static_cast<std::size_t>(length));
        target = linked.starts_with('/') ? linked : FolderOf(target) + "/" + linked;
    }
    return failure(ELOOP);
}

// A load needs only to reach into the folder; a save needs it open to lock and to flush it. A
// folder that is missing holds no file, and a save into it fails at the replace.
FileStatus ProfileFile::Opened::openFolder()
{
    folder.reset(-1); // and with it an earlier lock
    if (FileStatus resolved = resolve(); !resolved.ok())
        return resolved;
    const int reach = O_PATH | O_DIRECTORY | O_CLOEXEC;
    int fd =
        ::open(folderPath.c_str(), use == Use::Save ? O_RDONLY | O_DIRECTORY | O_CLOEXEC : reach);
    if (fd < 0 && use == Use::Save && errno == EACCES) {
        folderRefusal =
            Failure(FileError::AccessDenied, "save", path,
                    "the folder \"" + folderPath + "\" cannot be read (Permission denied)");
        fd = ::open(folderPath.c_str(), reach);
    }
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR)
            return failure(error);
        folderRefusal = SystemFailure(error, "save", path);
        return {};
    }
    folder.reset(fd);
    return use == Use::Save && folderRefusal.ok() ? lock() : FileStatus{};
}

// The folder's flock, which the system lets go when its holder ends, however it ends. A file
// system that keeps no locks still has the check before the rename.
FileStatus ProfileFile::Opened::lock()
{
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    for (;;) {
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) == 0)
            return {};
        if (errno == EINTR)
            continue;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return {};
        if (errno != EWOULDBLOCK)
            return failure(errno);
        if (std::chrono::steady_clock::now() >= deadline)
            return AboutPath(FileError::Busy, path,
                             "is being saved by another program; nothing was changed");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Reads the open file whole: exactly the size found, and the same version of the file at the end
// as at the start. The buffer holds one byte more than the size found, so that the end is seen
// without growing it, and it is not filled before the read fills it. A file changed within the
// last seconds is read a second time, which must find the same bytes: for a load now, for a save
// just before its rename.
FileContents ProfileFile::Opened::readWhole(bool &again)
{
    FileContents read;
    read.state.exists = true;
    const auto size = static_cast<std::size_t>(fileInfo.st_size);
    std::shared_ptr<char[]> buffer = std::make_shared_for_overwrite<char[]>(size + 1);
    std::size_t got = 0;
    struct stat after;
    if (!ReadFully(file.get(), buffer.get(), size + 1, got) || ::fstat(file.get(), &after) != 0) {
        read.status = failure(errno);
        return read;
    }
    if (got != size || !SameVersion(fileInfo, after)) {
        again = true;
        // As the files of /proc: the size says nothing of what it holds.
        if (size == 0 && SameVersion(fileInfo, after))
            read.status = Failure(FileError::NotRegular, verb(), path,
                                  "no file on disk (its size reads as 0 bytes, yet it has "
                                  "content, as files in /proc do)");
        else
            read.status =
                Failure(FileError::Changed, verb(), path, "the file changed while it was read");
        return read;
    }
    recent = RecentlyChanged(after);
    // A save reads the file again just before its rename (stillAsRead), where bytes that were
    // read while another program wrote them differ from the file as it is: it need not read
    // twice here as well.
    if (recent && use != Use::Save) {
        struct stat last;
        const bool same = HoldsAgain(file.get(), std::string_view(buffer.get(), size));
        if (!same && errno != 0) {
            read.status = failure(errno);
            return read;
        }
        if (::fstat(file.get(), &last) != 0) {
            read.status = failure(errno);
            return read;
        }
        if (!same || !SameVersion(after, last)) {
            again = true;
            read.status =
                Failure(FileError::Changed, verb(), path, "the file changed while it was read");
            return read;
        }
    }
    fileInfo = after;
    read.state.bytes = SharedBytes(std::shared_ptr<const char>(buffer, buffer.get()), size);
    return read;
}

// Just before the rename: the file must still be the one the save read, or still be missing.
FileStatus ProfileFile::Opened::stillAsRead() const
{
    const FileStatus changed =
        AboutPath(FileError::Changed, path,
                  "was changed by another program while it was saved; nothing was changed");
    struct stat now;
    if (::fstatat(folder.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return SystemFailure(errno, "save", path);
        return contents.state.exists ? changed : FileStatus{};
    }
    if (!contents.state.exists)
        return S_ISLNK(now.st_mode) ? AboutPath(FileError::Changed, path,
                                                "changed while it was saved; nothing was changed")
                                    : changed;
    if (!SameVersion(fileInfo, now))
        return changed;
    if (!recent) // any write since would have changed its times
        return {};
    if (HoldsAgain(file.get(), contents.state.bytes.view()))
        return {};
    return errno != 0 ? SystemFailure(errno, "save", path) : changed;
}

FileStatus ProfileFile::Opened::replace(SharedBytes bytes, FileState *written)
{
    if (use != Use::Save)
        return Failure(FileError::Other, "save", path, "the file was opened to be read");
    if (!contents.status.ok()) // an unreadable file is never written over
        return contents.status;
    if (!folderRefusal.ok())
        return folderRefusal;
    if (bytes.size() > LargestProfileFile)
        return TooLarge("save", path, bytes.size());
    if (contents.state.exists) {
        // A read-only file stays as the user marked it, though a rename would go through it; for
        // root too, whom no permission stops, as editors do.
        if (::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0)
            return SystemFailure(errno, "save", path);
        if ((fileInfo.st_mode & 0222) == 0)
            return Failure(FileError::AccessDenied, "save", path,
                           "the file is read-only; nothing was changed");
        if (IsMountedOn(file.get()))
            return Mounted(path);
    }
    SaveTarget target{path, folderPath, name, folder.get(), file.get(), fileInfo};
    FileStatus status = ReplaceFile(target, bytes.view(), [this] { return stillAsRead(); });
    if ((status.ok() || status.error == FileError::NotFlushed) && written)
        *written = FileState{true, std::move(bytes)};
    return status;
}

// Running out of memory is reported like any failure: a world file is read whole, and names and
// values of attributes take buffers of the system's largest size.
ProfileFile::ProfileFile(const std::string &path, Use use)
    : opened_(std::make_unique<Opened>(path, use))
{
    if (use == Use::Memory)
        return;
    try {
        opened_->open();
    } catch (const std::bad_alloc &) {
        opened_->contents = {SystemFailure(ENOMEM, opened_->verb(), path), {true, {}}};
    }
}

ProfileFile::~ProfileFile() = default;

const std::string &ProfileFile::path() const
{
    return opened_->path;
}

const FileContents &ProfileFile::contents() const
{
    return opened_->contents;
}

FileStatus ProfileFile::replace(SharedBytes bytes, FileState *written)
{
    if (opened_->use == Use::Memory)
        return {FileError::Other, "\"" + opened_->path + "\" is held in memory only"};
    try {
        return opened_->replace(std::move(bytes), written);
    } catch (const std::bad_alloc &) {
        return SystemFailure(ENOMEM, "save", opened_->path);
    }
}

FileContents ReadProfileFile(const std::string &path, std::string_view purpose)
{
    return ProfileFile(path, purpose == "save" ? ProfileFile::Use::Save : ProfileFile::Use::Read)
        .contents();
}

FileStatus ReplaceProfileFile(const std::string &path, std::string_view bytes, FileState *written)
{
    ProfileFile file(path, ProfileFile::Use::Save);
    return file.replace(SharedBytes(std::string(bytes)), written);
}

FileState ReadFileState(const std::string &path)
{
    return ReadProfileFile(path, "read").state;
}

} // namespace profile
