#pragma once

// `vordale-world-editor [FILE]`, read once Qt has taken out the options it knows itself
// (-platform, -style, ...).

#include <optional>
#include <string>

namespace startup {

inline constexpr char Usage[] = "usage: vordale-world-editor [FILE]";

struct Request
{
    enum class What { Edit, Help, Usage };
    What what = What::Edit;
    // As the system gave it, byte for byte: a name that is not valid UTF-8 still opens.
    std::optional<std::string> file;
};

// At most one file; "--" ends the options, so a file named "-x" opens as "-- -x". Any other
// argument that begins with "-" is an unknown option, but for --help and -h.
Request ReadCommandLine(int argc, const char *const *argv);

} // namespace startup
