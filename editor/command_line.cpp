/*
 * Turns the command line into a Request and does the work that needs no window: help, version and
 * the check of files. ReadCommandLine sorts the arguments into modes, files and Qt's own options,
 * of which it records the platform and the display. LacksDisplay weighs those two against the
 * environment. The check and the printing return a status: 0 when all went well, 1 for findings
 * that matter, 2 for a failed read or write.
 */
#include "command_line.h"

#include "app_info.h"

#include "world/area_check.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

namespace startup {

namespace {

// The options Qt's application objects take out of the command line themselves, by their
// documentation; Qt accepts each with one dash or two.
constexpr std::string_view QtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::string_view QtFlags[] = {"reverse", "widgetcount"};
// Taken as "-name=value" only.
constexpr std::string_view QtOptionsWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger="};

bool contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

// The name of the option `argument`, without its dashes; empty when it is no option.
std::string_view OptionName(std::string_view argument)
{
    // Two dashes are tested first: "--style" also starts with one, and would come out as "-style".
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with('-'))
        argument.remove_prefix(1);
    else
        return {};
    return argument;
}

// How many arguments a Qt option at `argument` spans: 0 when it is none of Qt's.
int QtOptionLength(std::string_view argument)
{
    argument = OptionName(argument);
    // A bare "-" or "--" has no name left either and is none of Qt's.
    if (argument.empty())
        return 0;
    // "-style fusion" spans two arguments, while "-style=fusion" matches no whole name here and is
    // found by its prefix below, spanning one.
    if (contains(QtOptionsWithValue, argument))
        return 2;
    if (contains(QtFlags, argument))
        return 1;
    const bool withEquals = std::ranges::any_of(
        QtOptionsWithEquals, [&](std::string_view name) { return argument.starts_with(name); });
    return withEquals ? 1 : 0;
}

// A refusal drops the files and options read so far.
Request Refused()
{
    return {Request::What::Usage, {}, {}, {}};
}

// Findings of another severity are printed but leave the status at 0.
bool WorthAFailingStatus(const Module::Finding &finding)
{
    return finding.severity == Module::Severity::Error ||
           finding.severity == Module::Severity::Warning;
}

// Checks one file; returns its status as CheckFiles does.
int CheckFile(const std::string &path, std::FILE *out, std::FILE *errors)
{
    const Module::LoadResult result = Module::ReadWorldFile(path);
    // Into one log, as a build collects both, the lines come in the order of the files.
    std::fflush(out);
    if (!result.readable) {
        std::fprintf(errors, "%s\n", result.error.c_str());
        return 2;
    }
    if (!result.file.exists) { // a load finds nothing in a missing file, and says nothing
        std::fprintf(errors, "cannot read \"%s\": %s\n", path.c_str(), std::strerror(ENOENT));
        return 2;
    }
    // Such a file is reported like a finding, on the output stream and with status 1, and is not
    // checked further.
    if (!Module::HoldsARoom(result.rooms)) {
        std::fprintf(out, "%s: holds no room with a title\n", path.c_str());
        return 1;
    }
    int status = 0;
    for (const Module::Finding &finding : Module::CheckArea(result.rooms)) {
        std::fprintf(out, "%s: %s\n", path.c_str(), finding.text.c_str());
        if (WorthAFailingStatus(finding))
            status = 1;
    }
    return status;
}

} // namespace

// Reads the arguments once, left to right. For "--check -platform offscreen a.loc", the first sets
// Check, the second spans two and records "offscreen", and a.loc is taken as a file.
Request ReadCommandLine(int argc, const char *const *argv)
{
    Request request;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // After "--" nothing counts as an option, so a file may even be named "-style".
        const int qtOption = options ? QtOptionLength(argument) : 0;
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            request.what = Request::What::Help;
        } else if (options && argument == "--version") {
            // Help wins over Version, and Version over Check, in whatever order they come: Check
            // replaces only Edit.
            if (request.what != Request::What::Help)
                request.what = Request::What::Version;
        } else if (options && argument == "--check") {
            if (request.what == Request::What::Edit)
                request.what = Request::What::Check;
        } else if (qtOption > 0) {
            // With argc 3, "-platform" at 2 gives 2 + 2 > 3 and is refused; at 1 it gives 3, which
            // fits, so argv[i + 1] below is in range. The value is not examined: in "-platform
            // --check", "--check" is the platform.
            if (i + qtOption > argc)
                return Refused(); // its value is missing
            if (OptionName(argument) == "platform")
                request.platform = argv[i + 1];
            else if (OptionName(argument) == "display")
                request.display = argv[i + 1];
            // The loop's own step adds the last one.
            i += qtOption - 1;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            // A lone "-" is not refused but taken as a file name.
            return Refused();
        } else {
            request.files.emplace_back(argument);
        }
    }
    // Edit may go without a file, while Help and Version accept any number of them.
    if (request.what == Request::What::Edit && request.files.size() > 1)
        return Refused();
    if (request.what == Request::What::Check && request.files.empty())
        return Refused();
    return request;
}

// The pointers are null for unset variables and point into the environment, so they hold only
// until it is changed.
DisplayEnvironment ReadDisplayEnvironment()
{
    return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

// A platform named by option or variable settles the matter, since one such as "offscreen" needs
// no display. A variable set to an empty string counts as unset.
bool LacksDisplay(const Request &request, const DisplayEnvironment &environment)
{
    const auto named = [](const char *value) { return value != nullptr && value[0] != '\0'; };
    if (!request.platform.empty() || named(environment.platform))
        return false;
    return request.display.empty() && !named(environment.x11Display) &&
           !named(environment.waylandDisplay);
}

// Ends without a line break, which PrintText adds.
std::string HelpText()
{
    return std::string(Usage) +
           "\n"
           "Edits the rooms of one area of a Vordale world, kept in a world file (.loc).\n"
           "\n"
           "  FILE        the world file to open (a missing one is made by the first Save)\n"
           "  --check     check each FILE and print its findings, without a window\n"
           "  -h, --help  print this help\n"
           "  --version   print the name and the version\n"
           "  --          end the options, so that a FILE may begin with \"-\"\n"
           "Qt's own options (-platform, -style, -geometry, ...) are passed to Qt.";
}

std::string VersionText()
{
    return std::string(app_info::Name) + ' ' + app_info::Version;
}

int PrintText(const std::string &text, std::FILE *out, std::FILE *errors)
{
    std::fprintf(out, "%s\n", text.c_str());
    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed before it.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fprintf(errors, "cannot write to standard output: %s\n", std::strerror(errno));
        return 2;
    }
    return 0;
}

int CheckFiles(const std::vector<std::string> &files, std::FILE *out, std::FILE *errors)
{
    // One bad file does not stop the rest, and the worst status wins: 0, 2 and 1 give 2.
    int status = 0;
    for (const std::string &path : files)
        status = std::max(status, CheckFile(path, out, errors));
    // A failed write outranks the files' own status, because the findings printed may be
    // incomplete.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fprintf(errors, "cannot write the findings: %s\n", std::strerror(errno));
        return 2;
    }
    return status;
}

} // namespace startup
