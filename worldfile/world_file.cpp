#include "world_file.h"

namespace Module {

SaveResult SaveWorld(const std::string &)
{
    return {};
}

LoadResult LoadWorld(const std::string &)
{
    return {};
}

} // namespace Module
