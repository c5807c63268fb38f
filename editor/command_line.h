#pragma once

// `vordale-world-editor [FILE]` opens the window; `vordale-world-editor --check FILE...` checks
// areas and prints what it finds. The command line is read before Qt starts, so that the help, the
// version and the check need no display, and a start without one is told so plainly; Qt's own
// options (-platform, -style, ...) are passed over here and left in place for Qt to take when the
// window starts.

#include <cstdio>
#include <string>
#include <vector>

namespace startup {

inline constexpr char Usage[] = "usage: vordale-world-editor [FILE]\n"
                                "       vordale-world-editor --check FILE...";
inline constexpr char NoDisplay[] =
    "cannot open a window: no display (set DISPLAY, or use --check)";

struct Request
{
    enum class What { Edit, Check, Help, Version, Usage };
    What what = What::Edit;
    // As the system gave them, byte for byte: a name that is not valid UTF-8 still opens. At most
    // one to edit, at least one to check.
    std::vector<std::string> files;
    // The values of Qt's -platform and -display options, which say where the window is to show;
    // empty when not given.
    std::string platform;
    std::string display;
};

// "--" ends the options, so a file named "-x" opens as "-- -x". --help or -h anywhere asks for the
// help, else --version for the name and version; --check makes every file one to check. Any other
// argument that begins with "-" and is not one of Qt's options (with its value, where it takes
// one) is a usage error, as two files to edit or a check without a file are.
Request ReadCommandLine(int argc, const char *const *argv);

// The environment that tells Qt where to show a window; null where a variable is not set.
struct DisplayEnvironment
{
    const char *platform = nullptr;       // QT_QPA_PLATFORM
    const char *x11Display = nullptr;     // DISPLAY
    const char *waylandDisplay = nullptr; // WAYLAND_DISPLAY
};
DisplayEnvironment ReadDisplayEnvironment();

// Whether a window for `request` would have no display to show on: no platform is chosen (on the
// command line or in QT_QPA_PLATFORM) and no X11 display (-display or DISPLAY) nor Wayland display
// (WAYLAND_DISPLAY) is named. Qt would abort there; a platform chosen by name is left to Qt to try.
bool LacksDisplay(const Request &request, const DisplayEnvironment &environment);

// What --help prints: the usage, then one line for each option.
std::string HelpText();
// What --version prints: the program's name and version.
std::string VersionText();
// Prints `text` and a line break on `out`. Returns the exit status: 0, or 2 (with the reason on
// `errors`) when it could not be written, so that a full disk is never taken for success.
int PrintText(const std::string &text, std::FILE *out, std::FILE *errors);

// Checks each file in turn, each read alone, the tables untouched: prints each finding on `out` as
// "FILE: room 1: ...", and on `errors` the reason a file could not be read. Returns the exit
// status: 2 when a file could not be read (or the findings could not be written), else 1 when a
// file has an error or a warning, or holds no room with a title at all, else 0.
int CheckFiles(const std::vector<std::string> &files, std::FILE *out, std::FILE *errors);

} // namespace startup
