/*
 * Sorts system error numbers into the few kinds of FileError, words the messages of failed file
 * operations, and closes descriptors for their owner. SystemFailure joins the first two, taking
 * its reason from strerror.
 */
#include "file_failure.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace profile {

FileError ErrorKind(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    // A parent in the path that is no directory counts as a missing file.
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

FileStatus SystemFailure(int errorNumber, std::string_view what, const std::string &path)
{
    return Failure(ErrorKind(errorNumber), what, path, std::strerror(errorNumber));
}

FileStatus AboutPath(FileError error, const std::string &path, std::string_view rest)
{
    FileStatus status;
    status.error = error;
    status.message.append("\"").append(path).append("\" ").append(rest);
    return status;
}

void Descriptor::reset(int fd)
{
    // A negative number means nothing is held, as after release(). Passing the descriptor already
    // held would close it and then keep its number.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

} // namespace profile
