#pragma once

#include "shared_bytes.h"

namespace Module {

// A file as a read or a save last left it: its bytes, kept (they are shared, not copied), so that
// a later save can tell whether another program changed it in between. A file touched without a
// change counts as the same. The file layer fills it in; the area document keeps it beside what
// the file held.
struct FileState
{
    bool exists = false;
    SharedBytes bytes;

    bool operator==(const FileState &) const = default;
};

} // namespace Module
