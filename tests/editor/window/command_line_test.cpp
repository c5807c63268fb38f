// The command line as the program reads it before Qt starts: what it is asked to do, and which
// arguments are files, with Qt's own options passed over for Qt to take.

#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using What = startup::Request::What;

// The command line of the program with these arguments after its name.
startup::Request Read(const std::vector<std::string> &arguments)
{
    // `argv` borrows the characters of `arguments`, so both have to live until ReadCommandLine
    // returns. The first slot stands for the program's name, and no row expects it among the
    // files.
    std::vector<const char *> argv{"vordale-world-editor"};
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    // The count includes the name, so {"area.loc"} is passed as 2. No null pointer follows the
    // last argument, unlike in main, so the reader has to go by the count.
    return startup::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct CommandLineCase
{
    // Becomes the end of the test's name, where GoogleTest takes letters, digits and underscores
    // and wants no name twice.
    std::string name;
    std::vector<std::string> arguments; // after the program's name
    What what;
    // Compared in order. The Usage rows expect an empty list even where files were named, while
    // the Help and Version rows keep the files they were given.
    std::vector<std::string> files;
};

// GoogleTest finds this by the argument's type, so it stays in the namespace of the struct; a
// failing row then shows its name.
void PrintTo(const CommandLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<CommandLineCase>
{};

TEST_P(CommandLine, IsReadAsAsked)
{
    const startup::Request request = Read(GetParam().arguments);
    EXPECT_EQ(request.what, GetParam().what);
    EXPECT_EQ(request.files, GetParam().files);
}

// Help wins over Version, Version over Check and Check over Edit, whatever the order of the
// arguments. Editing takes at most one file, checking at least one. A Qt option takes its value
// along: in `-style fusion area.loc` the word fusion is no file, while `-stylesheet=dark.qss` and
// `-reverse` leave the next argument alone.
const CommandLineCase Cases[] = {
    {"nothing", {}, What::Edit, {}},
    {"one_file", {"area.loc"}, What::Edit, {"area.loc"}},
    {"two_files", {"a.loc", "b.loc"}, What::Usage, {}},
    {"a_file_named_like_an_option", {"--", "-x.loc"}, What::Edit, {"-x.loc"}},
    {"a_lone_dash_is_a_file", {"-"}, What::Edit, {"-"}},
    {"unknown_option", {"--frobnicate", "area.loc"}, What::Usage, {}},
    {"help", {"area.loc", "-h"}, What::Help, {"area.loc"}},
    {"help_beside_a_check", {"--check", "a.loc", "--help"}, What::Help, {"a.loc"}},
    {"version", {"--version"}, What::Version, {}},
    {"version_beside_a_check", {"--check", "a.loc", "--version"}, What::Version, {"a.loc"}},
    {"help_before_the_version", {"--help", "--version"}, What::Help, {}},
    {"help_after_the_version", {"--version", "-h"}, What::Help, {}},
    {"version_with_one_dash", {"-version"}, What::Usage, {}},
    {"check_of_files", {"--check", "a.loc", "b.loc"}, What::Check, {"a.loc", "b.loc"}},
    {"check_after_its_file", {"a.loc", "--check"}, What::Check, {"a.loc"}},
    {"check_without_a_file", {"--check"}, What::Usage, {}},
    {"qt_option_and_its_value", {"-style", "fusion", "area.loc"}, What::Edit, {"area.loc"}},
    {"qt_option_with_two_dashes", {"--platform", "offscreen", "a.loc"}, What::Edit, {"a.loc"}},
    {"qt_option_with_equals", {"-stylesheet=dark.qss", "a.loc"}, What::Edit, {"a.loc"}},
    {"qt_flag", {"-reverse", "a.loc"}, What::Edit, {"a.loc"}},
    {"qt_option_without_its_value", {"a.loc", "-platform"}, What::Usage, {}},
    {"qt_option_beside_a_check",
     {"-platform", "offscreen", "--check", "a.loc"},
     What::Check,
     {"a.loc"}},
    {"qt_option_after_the_end_of_options", {"--", "-style"}, What::Edit, {"-style"}},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<CommandLineCase> &info) {
                             return info.param.name;
                         });

// Where a start finds no display, the program says so before Qt starts, instead of Qt aborting.
struct DisplayCase
{
    std::string name;
    std::vector<std::string> arguments; // after the program's name
    const char *platform;               // QT_QPA_PLATFORM, or null
    const char *x11Display;             // DISPLAY, or null
    const char *waylandDisplay;         // WAYLAND_DISPLAY, or null
    bool lacksDisplay;
};

void PrintTo(const DisplayCase &c, std::ostream *os)
{
    *os << c.name;
}

class Display : public testing::TestWithParam<DisplayCase>
{};

TEST_P(Display, IsMissingOnlyWhereNothingNamesOne)
{
    const startup::DisplayEnvironment environment{GetParam().platform, GetParam().x11Display,
                                                  GetParam().waylandDisplay};
    // The request goes in beside the variables because `-platform` or `-display` among the
    // arguments names a display too.
    EXPECT_EQ(startup::LacksDisplay(Read(GetParam().arguments), environment),
              GetParam().lacksDisplay);
}

// An empty variable counts as unset, and one source is enough. After `--` the word `-platform` is
// a file, so the last row still lacks a display.
const DisplayCase DisplayCases[] = {
    {"nothing_set", {"a.loc"}, nullptr, nullptr, nullptr, true},
    {"empty_variables", {}, "", "", "", true},
    {"x11_display", {}, nullptr, ":0", nullptr, false},
    {"wayland_display", {}, nullptr, nullptr, "wayland-0", false},
    {"platform_in_the_environment", {}, "offscreen", nullptr, nullptr, false},
    {"platform_on_the_command_line", {"-platform", "offscreen"}, nullptr, nullptr, nullptr, false},
    {"platform_with_two_dashes", {"--platform", "vnc", "a.loc"}, nullptr, nullptr, nullptr, false},
    {"display_on_the_command_line", {"-display", ":1"}, nullptr, nullptr, nullptr, false},
    {"a_file_named_like_the_option", {"--", "-platform"}, nullptr, nullptr, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Environment, Display, testing::ValuesIn(DisplayCases),
                         [](const testing::TestParamInfo<DisplayCase> &info) {
                             return info.param.name;
                         });

// --help gives every option a line of its own, starting with the option, in a terminal's width.
TEST(Help, GivesEachOptionOneLine)
{
    const std::string help = startup::HelpText();
    EXPECT_TRUE(help.starts_with(std::string(startup::Usage) + '\n'));
    std::vector<std::string> lines;
    // `<=` lets the loop take the empty rest after a final newline: for "a\n" it stores "a", then
    // with start at 2 stores "" and stops at 3.
    for (std::size_t start = 0; start <= help.size();) {
        // On the last line find gives npos; without the cut to size(), end + 1 would wrap to 0 and
        // the loop would begin again.
        const std::size_t end = std::min(help.find('\n', start), help.size());
        lines.push_back(help.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string &line : lines)
        EXPECT_LE(line.size(), 80u) << line;
    // The blank after each option keeps `--` from matching the line of `--check`.
    for (const std::string option : {"FILE ", "--check ", "-h, --help ", "--version ", "-- "}) {
        const auto opening = std::ranges::count_if(
            lines, [&](const std::string &line) { return line.starts_with("  " + option); });
        EXPECT_EQ(opening, 1) << option;
    }
}

} // namespace
