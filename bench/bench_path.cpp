#include "bench_path.h"

#include <filesystem>

std::string BenchPath(const std::string &name)
{
    std::filesystem::create_directories("bench-data");
    return (std::filesystem::path("bench-data") / name).string();
}
