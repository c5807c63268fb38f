// The child side of the measurement of a load's memory and time: a fresh process, so that neither
// the benchmarks nor memory the allocator kept from them hide what a load takes.

#include "memory_peak.h"

#include "world/room.h"
#include "worldfile/world_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status such as "VmHWM:    1234 kB", in bytes; 0 when missing.
long long StatusBytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string prefix = field + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(prefix))
            return std::stoll(line.substr(prefix.size())) * 1024;
    }
    return 0;
}

// Starts the peak anew from what the process holds now, so that start-up does not count.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t HeapBytes(const std::string &text)
{
    static const std::size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace ? text.capacity() + 1 : 0;
}

std::size_t TableBytes()
{
    std::size_t bytes = 0;
    for (int n = 0; n < Module::RoomCount; ++n) {
        const Module::Room &room = Module::store::RoomAt(n);
        for (const std::string *text :
             {&room.Title, &room.Exit, &room.Desc, &room.BeforeExec, &room.AfterExec})
            bytes += HeapBytes(*text);
        for (const Module::RoomExit &exit : room.Exits) {
            for (std::string Module::RoomExit::*part : Module::ExitParts)
                bytes += HeapBytes(exit.*part);
        }
    }
    return bytes;
}

} // namespace

int ReportLoadPeak(const char *path)
{
    ResetPeak();
    long long start = StatusBytes("VmRSS");
    const auto began = std::chrono::steady_clock::now();
    Module::LoadResult result = Module::LoadWorld(path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    long long peak = StatusBytes("VmHWM");
    if (!result.readable) {
        std::printf("refused %s\n", result.error.c_str());
        return 0;
    }
    std::printf("peak %lld tables %zu seconds %f\n", std::max(0LL, peak - start), TableBytes(),
                took.count());
    return 0;
}
