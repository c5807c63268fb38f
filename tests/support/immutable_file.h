#pragma once

#include <string>

namespace testsupport {

// Sets or clears a file's immutable attribute: the one way to make a file unwritable for root,
// whom permission bits do not stop. False where the file system or the privileges do not allow it.
bool SetImmutable(const std::string &path, bool immutable);

} // namespace testsupport
