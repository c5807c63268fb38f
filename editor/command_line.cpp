#include "command_line.h"

#include <string_view>

namespace startup {

Request ReadCommandLine(int argc, const char *const *argv)
{
    Request request;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            request.what = Request::What::Help;
        } else if ((options && argument.size() > 1 && argument.front() == '-') || request.file) {
            return {Request::What::Usage, std::nullopt};
        } else {
            request.file = std::string(argument);
        }
    }
    return request;
}

} // namespace startup
