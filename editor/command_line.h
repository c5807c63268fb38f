#pragma once

// `vordale-world-editor [FILE]` opens the window; `vordale-world-editor --check FILE...` checks
// areas and prints what it finds. The command line is read before Qt starts, so that the help and
// the check need no display; Qt's own options (-platform, -style, ...) are passed over here and
// left in place for Qt to take when the window starts.

#include <cstdio>
#include <string>
#include <vector>

namespace startup {

inline constexpr char Usage[] = "usage: vordale-world-editor [FILE]\n"
                                "       vordale-world-editor --check FILE...";

struct Request
{
    enum class What { Edit, Check, Help, Usage };
    What what = What::Edit;
    // As the system gave them, byte for byte: a name that is not valid UTF-8 still opens. At most
    // one to edit, at least one to check.
    std::vector<std::string> files;
};

// "--" ends the options, so a file named "-x" opens as "-- -x". --help or -h anywhere asks for the
// help; --check makes every file one to check. Any other argument that begins with "-" and is not
// one of Qt's options (with its value, where it takes one) is a usage error, as two files to edit
// or a check without a file are.
Request ReadCommandLine(int argc, const char *const *argv);

// Checks each file in turn, each read alone, the tables untouched: prints each finding on `out` as
// "FILE: room 1: ...", and on `errors` the reason a file could not be read. Returns the exit
// status: 2 when a file could not be read (or the findings could not be written), else 1 when a
// file has an error or a warning, or holds no room with a title at all, else 0.
int CheckFiles(const std::vector<std::string> &files, std::FILE *out, std::FILE *errors);

} // namespace startup
