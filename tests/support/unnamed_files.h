#pragma once

namespace testsupport {

// Makes this process see a file system without unnamed temporary files: an open with O_TMPFILE
// fails with EOPNOTSUPP, as it does on such file systems, so that a save takes its named way.
// False where that cannot be arranged (no seccomp filter for this architecture).
bool RefuseUnnamedTemporaryFiles();

} // namespace testsupport
