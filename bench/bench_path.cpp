/*
 * Places benchmark files under the working directory and holds a benchmark back until a file's
 * last change has aged.
 */
#include "bench_path.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

std::string BenchPath(const std::string &name)
{
    std::filesystem::create_directories("bench-data");
    return (std::filesystem::path("bench-data") / name).string();
}

void LetSettle(const std::string &path)
{
    using namespace std::chrono;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return;
    const auto changed =
        system_clock::time_point(seconds(info.st_ctim.tv_sec) + nanoseconds(info.st_ctim.tv_nsec));
    // The extra 100 ms clear the two-second limit: a file changed at 10.0 s is waited for until
    // 12.1 s.
    const auto settled = changed + milliseconds(2100);
    if (system_clock::now() < settled)
        std::this_thread::sleep_until(settled);
}
