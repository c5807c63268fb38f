#pragma once

// Part of the file layer alone (profile_file.cpp, file_replacement.cpp): how a failure is told,
// and a descriptor that closes itself.

#include "profile_file.h"

#include <string>
#include <string_view>

namespace profile {

// The kind of failure a system error is.
FileError ErrorKind(int errorNumber);
// "cannot `what` "`path`": `reason`".
FileStatus Failure(FileError error, std::string_view what, const std::string &path,
                   std::string_view reason);
// The failure for the system error `errorNumber` while doing `what` ("read", "save") to `path`.
FileStatus SystemFailure(int errorNumber, std::string_view what, const std::string &path);
// A status whose message starts with the path itself: ""`path`" `rest`".
FileStatus AboutPath(FileError error, const std::string &path, std::string_view rest);

class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : fd_(fd)
    {}
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Takes `fd` over; the caller reads errno before, as closing the old one may change it.
    void reset(int fd);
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

} // namespace profile
