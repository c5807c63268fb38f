#include "command_line.h"

#include "world/area_check.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <algorithm>
#include <cerrno>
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

// How many arguments a Qt option at `argument` spans: 0 when it is none of Qt's.
int QtOptionLength(std::string_view argument)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with('-'))
        argument.remove_prefix(1);
    else
        return 0;
    if (contains(QtOptionsWithValue, argument))
        return 2;
    if (contains(QtFlags, argument))
        return 1;
    const bool withEquals = std::ranges::any_of(
        QtOptionsWithEquals, [&](std::string_view name) { return argument.starts_with(name); });
    return withEquals ? 1 : 0;
}

Request Refused()
{
    return {Request::What::Usage, {}};
}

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

Request ReadCommandLine(int argc, const char *const *argv)
{
    Request request;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const int qtOption = options ? QtOptionLength(argument) : 0;
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            request.what = Request::What::Help;
        } else if (options && argument == "--check") {
            if (request.what == Request::What::Edit)
                request.what = Request::What::Check;
        } else if (qtOption > 0) {
            if (i + qtOption > argc)
                return Refused(); // its value is missing
            i += qtOption - 1;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            return Refused();
        } else {
            request.files.emplace_back(argument);
        }
    }
    if (request.what == Request::What::Edit && request.files.size() > 1)
        return Refused();
    if (request.what == Request::What::Check && request.files.empty())
        return Refused();
    return request;
}

int CheckFiles(const std::vector<std::string> &files, std::FILE *out, std::FILE *errors)
{
    int status = 0;
    for (const std::string &path : files)
        status = std::max(status, CheckFile(path, out, errors));
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fprintf(errors, "cannot write the findings: %s\n", std::strerror(errno));
        return 2;
    }
    return status;
}

} // namespace startup
