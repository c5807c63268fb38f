#include "file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace profile {

namespace {

// The start of the temporary names of saves of `name`: short and of one length whatever the name,
// so that any name the system accepts can be saved. A 64-bit FNV-1a hash of the name tells the
// files of one folder apart; it is written out here because it must not change between builds,
// so that a save finds what an earlier build's killed save left.
std::string TemporaryPrefix(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    char text[32];
    std::snprintf(text, sizeof text, ".%016llx.", static_cast<unsigned long long>(hash));
    return text;
}

constexpr std::string_view RandomLetters = "abcdefghijklmnopqrstuvwxyz234567";
constexpr std::size_t RandomPart = 12; // 60 bits
constexpr std::string_view TemporarySuffix = ".saving";

// A temporary name of a save of the file: its prefix and twelve letters drawn at random, so that
// no one can foresee it to block or redirect the save.
std::string TemporaryName(const std::string &prefix)
{
    std::random_device random;
    std::string name = prefix;
    std::uint64_t bits = (std::uint64_t{random()} << 32) | random();
    for (std::size_t i = 0; i < RandomPart; ++i, bits >>= 5)
        name += RandomLetters[bits & 31];
    return name.append(TemporarySuffix);
}

bool IsTemporaryName(std::string_view entry, const std::string &prefix)
{
    if (entry.size() != prefix.size() + RandomPart + TemporarySuffix.size() ||
        !entry.starts_with(prefix) || !entry.ends_with(TemporarySuffix))
        return false;
    std::string_view letters = entry.substr(prefix.size(), RandomPart);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return RandomLetters.find(c) != std::string_view::npos; });
}

// What killed saves of the file left in the folder. No other save of the file is running while
// the caller holds the file's lock, so none of these is a live save's file. A folder that cannot
// be listed keeps them: their removal is no part of this save's success.
void RemoveLeftovers(int folder, const std::string &prefix)
{
    int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        if (IsTemporaryName(entry->d_name, prefix))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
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

// How a message names the special bits of a mode: "set-group-ID bit", "set-user-ID and sticky
// bits".
std::string SpecialBitsLabel(mode_t bits)
{
    std::vector<std::string> names;
    if (bits & S_ISUID)
        names.push_back("set-user-ID");
    if (bits & S_ISGID)
        names.push_back("set-group-ID");
    if (bits & S_ISVTX)
        names.push_back("sticky");
    std::string label;
    for (std::size_t i = 0; i < names.size(); ++i)
        label.append(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ").append(names[i]);
    return label + (names.size() > 1 ? " bits" : " bit");
}

// The replacement of one file, shaped like QSaveFile: create() makes a temporary file beside the
// old one that already has its owner, group, access list and extended attributes, write() fills
// it, and finish() gives it the old one's mode, flushes it and renames it over the old one, so
// that no reader ever sees a partial file. Every step returns the status of the save; after a
// failed one the caller stops, and the destructor removes whatever the save made. Until the
// rename the old file is untouched.
class Replacement
{
public:
    explicit Replacement(const SaveTarget &target)
        : target_(target)
        , prefix_(TemporaryPrefix(target.name))
    {}
    ~Replacement()
    {
        if (named_)
            ::unlinkat(target_.folder, temporaryName_.c_str(), 0);
    }
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    FileStatus create();
    FileStatus write(std::string_view bytes);
    FileStatus finish(const std::function<FileStatus()> &stillAsRead);

private:
    bool hasOld() const { return target_.old >= 0; }
    FileStatus createTemporary();
    FileStatus keepOwner();
    FileStatus keepAttributes();
    FileStatus keepMode();
    FileStatus nameTemporary();
    bool linkTemporary();
    FileStatus rename();

    FileStatus failure(int errorNumber) const
    {
        return SystemFailure(errorNumber, "save", target_.path);
    }
    FileStatus folderFailure(int errorNumber) const;
    // What of the old file the new one would lack, and the system's reason: the save stops there.
    FileStatus notKept(int errorNumber, std::string_view what = "its permissions cannot be kept",
                       std::string_view reason = {}) const
    {
        std::string text(what);
        text.append(" (").append(reason.empty() ? std::strerror(errorNumber) : reason);
        return Failure(ErrorKind(errorNumber), "save", target_.path,
                       text + "); nothing was changed");
    }

    const SaveTarget &target_;
    const std::string prefix_;
    std::string temporaryName_;
    Descriptor temporary_;
    bool named_ = false; // the temporary file has a name that is not the file's yet
};

FileStatus Replacement::create()
{
    RemoveLeftovers(target_.folder, prefix_);
    if (FileStatus created = createTemporary(); !created.ok())
        return created;
    if (!hasOld())
        return {};
    if (FileStatus owner = keepOwner(); !owner.ok())
        return owner;
    return keepAttributes();
}

// Unnamed where the file system offers it, so that a killed save leaves nothing; otherwise under a
// temporary name, which the destructor removes unless the save renamed it. In place of an old file
// it is readable by its owner alone until it has the old one's rights (a named one can be opened
// by others as soon as it is there); a new file is made as any other.
FileStatus Replacement::createTemporary()
{
    const mode_t mode = hasOld() ? 0600 : 0666;
    int fd = ::openat(target_.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // EEXIST: a name another program made meanwhile, which it may use: another name.
    for (int attempt = 0; fd < 0 && attempt < 8 &&
                          (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ||
                           (attempt > 0 && errno == EEXIST));
         ++attempt) {
        temporaryName_ = TemporaryName(prefix_);
        fd = ::openat(target_.folder, temporaryName_.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        named_ = fd >= 0;
    }
    if (fd < 0)
        return folderFailure(errno);
    temporary_.reset(fd);
    return {};
}

// Only root may give a file to another user, and a user may give a file only a group of their
// own: a new file that would belong to someone else, or to another group, is not saved, since
// whoever reads the world as that owner or group could no longer read it.
FileStatus Replacement::keepOwner()
{
    if (::fchown(temporary_.get(), target_.oldInfo.st_uid, target_.oldInfo.st_gid) == 0)
        return {};
    const int error = errno;
    if (error != EPERM)
        return notKept(error, "its owner and group cannot be kept");
    if (target_.oldInfo.st_uid != ::geteuid())
        return notKept(error,
                       "its owner \"" + UserName(target_.oldInfo.st_uid) + "\" cannot be kept",
                       "only root may give a file to another user");
    return notKept(error, "its group \"" + GroupName(target_.oldInfo.st_gid) + "\" cannot be kept",
                   "you are not a member of it");
}

// Every extended attribute of the old file, or the reason why one cannot be read or set: an
// attribute left behind could be another program's data or, as the access list, a limit on who
// may read the file. The access list sets the group bits too, so that at no moment may anyone
// read the new file who may not read the old one. (The system lists trusted.* attributes to root
// alone; a user's save can neither see nor keep them.)
FileStatus Replacement::keepAttributes()
{
    // A buffer of the system's largest list takes the names in one call, so that one added
    // meanwhile cannot split it. A file system without attributes has none to keep.
    std::string list(XATTR_LIST_MAX, '\0');
    ssize_t size = ::flistxattr(target_.old, list.data(), list.size());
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
        ssize_t length = ::fgetxattr(target_.old, name.c_str(), value.data(), value.size());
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

FileStatus Replacement::write(std::string_view bytes)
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

// After the last write, which clears the set-user-ID and set-group-ID bits of a file its owner
// writes. A bit the system still does not keep fails the save, named.
FileStatus Replacement::keepMode()
{
    const mode_t mode = target_.oldInfo.st_mode & 07777;
    if (::fchmod(temporary_.get(), mode) != 0)
        return notKept(errno);
    struct stat now;
    if (::fstat(temporary_.get(), &now) != 0)
        return failure(errno);
    if (mode_t lost = mode & ~now.st_mode & 07000; lost != 0)
        return notKept(EPERM, "its " + SpecialBitsLabel(lost) + " cannot be kept",
                       "the system does not let you set it");
    return {};
}

// Links the unnamed file under a temporary name: through /proc, as linking the descriptor itself
// needs privileges, and through the descriptor only where there is no /proc. False with errno set
// when it fails.
bool Replacement::linkTemporary()
{
    std::string self = "/proc/self/fd/" + std::to_string(temporary_.get());
    if (::linkat(AT_FDCWD, self.c_str(), target_.folder, temporaryName_.c_str(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
    return errno == ENOENT && ::linkat(temporary_.get(), "", target_.folder, temporaryName_.c_str(),
                                       AT_EMPTY_PATH) == 0;
}

FileStatus Replacement::nameTemporary()
{
    bool linked = false;
    // EEXIST: a name another program made meanwhile: another name.
    for (int attempt = 0; !linked && (attempt == 0 || (errno == EEXIST && attempt < 8));
         ++attempt) {
        temporaryName_ = TemporaryName(prefix_);
        linked = linkTemporary();
    }
    if (!linked)
        return folderFailure(errno);
    named_ = true;
    return {};
}

FileStatus Replacement::finish(const std::function<FileStatus()> &stillAsRead)
{
    if (hasOld()) {
        if (FileStatus mode = keepMode(); !mode.ok())
            return mode;
    }
    if (::fsync(temporary_.get()) != 0)
        return failure(errno);
    if (!named_) {
        if (FileStatus unnamed = nameTemporary(); !unnamed.ok())
            return unnamed;
    }
    if (::close(temporary_.release()) != 0)
        return failure(errno);
    if (FileStatus asRead = stillAsRead(); !asRead.ok())
        return asRead;
    return rename();
}

FileStatus Replacement::rename()
{
    if (::renameat(target_.folder, temporaryName_.c_str(), target_.folder, target_.name.c_str()) !=
        0) {
        if (errno == EBUSY)
            return Failure(FileError::NotRegular, "save", target_.path,
                           "something is mounted on it, which a save cannot replace; nothing was "
                           "changed");
        return failure(errno);
    }
    named_ = false; // the name is the file's now
    // Makes the rename itself durable. A file system that has no way to flush a folder (EINVAL)
    // offers nothing better.
    if (::fsync(target_.folder) != 0 && errno != EINVAL) {
        return AboutPath(FileError::NotFlushed, target_.path,
                         std::string("was written, but the folder could not be flushed (") +
                             std::strerror(errno) + "): the change may not survive a power loss");
    }
    return {};
}

// When the folder refuses a new file, the folder is named as the culprit, since the file itself
// may well be writable.
FileStatus Replacement::folderFailure(int errorNumber) const
{
    if (errorNumber != EACCES && errorNumber != EPERM && errorNumber != EROFS)
        return failure(errorNumber);
    return Failure(ErrorKind(errorNumber), "save", target_.path,
                   "the folder \"" + target_.folderPath + "\" cannot be written (" +
                       std::strerror(errorNumber) + ")");
}

} // namespace

FileStatus ReplaceFile(const SaveTarget &target, std::string_view bytes,
                       const std::function<FileStatus()> &stillAsRead)
{
    Replacement replacement(target);
    FileStatus status = replacement.create();
    if (status.ok())
        status = replacement.write(bytes);
    if (status.ok())
        status = replacement.finish(stillAsRead);
    return status;
}

} // namespace profile
