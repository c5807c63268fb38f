// The command line as the program reads it before Qt starts: what it is asked to do, and which
// arguments are files, with Qt's own options passed over for Qt to take.

#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using What = startup::Request::What;

struct CommandLineCase
{
    std::string name;
    std::vector<std::string> arguments; // after the program's name
    What what;
    std::vector<std::string> files;
};

void PrintTo(const CommandLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<CommandLineCase>
{};

TEST_P(CommandLine, IsReadAsAsked)
{
    std::vector<const char *> argv{"vordale-world-editor"};
    for (const std::string &argument : GetParam().arguments)
        argv.push_back(argument.c_str());
    const startup::Request request =
        startup::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(request.what, GetParam().what);
    EXPECT_EQ(request.files, GetParam().files);
}

const CommandLineCase Cases[] = {
    {"nothing", {}, What::Edit, {}},
    {"one_file", {"area.loc"}, What::Edit, {"area.loc"}},
    {"two_files", {"a.loc", "b.loc"}, What::Usage, {}},
    {"a_file_named_like_an_option", {"--", "-x.loc"}, What::Edit, {"-x.loc"}},
    {"a_lone_dash_is_a_file", {"-"}, What::Edit, {"-"}},
    {"unknown_option", {"--frobnicate", "area.loc"}, What::Usage, {}},
    {"help", {"area.loc", "-h"}, What::Help, {"area.loc"}},
    {"help_beside_a_check", {"--check", "a.loc", "--help"}, What::Help, {"a.loc"}},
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

} // namespace
