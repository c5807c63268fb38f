// The parent side of the memory measurement: the files, one child process a file, the table.

#include "memory_peak.h"

#include "bench_path.h"
#include "full_world.h"
#include "io_floor.h"

#include "worldfile/world_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Sample
{
    const char *label;
    std::string path;
    long long size = 0;
    long long lines = 0;
};

Sample Measured(const char *label, const std::string &path, const std::string &bytes)
{
    long long lines = std::count(bytes.begin(), bytes.end(), '\n');
    if (!bytes.empty() && bytes.back() != '\n')
        ++lines;
    return {label, path, static_cast<long long>(bytes.size()), lines};
}

// `head`, then `line` as often as it fits below the 16 MiB a load accepts.
Sample RepeatedLines(const char *label, const std::string &name, const std::string &head,
                     const std::string &line)
{
    const std::size_t limit = 16 * 1024 * 1024;
    std::string bytes = head;
    bytes.reserve(limit);
    while (bytes.size() + line.size() < limit)
        bytes += line;
    std::string path = BenchPath(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    return Measured(label, path, bytes);
}

Sample FullWorld()
{
    std::string path = BenchPath("memory-full-world.loc");
    std::filesystem::remove(path);
    FillWorld(100);
    Module::SaveWorld(path);
    return Measured("full world, 100 rooms", path, ReadOnce(path));
}

// What a child started with LoadPeakOption printed.
std::string ChildReport(const std::string &path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "";
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl("/proc/self/exe", "world_bench", LoadPeakOption, path.c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return report;
}

double MiB(long long bytes)
{
    return static_cast<double>(bytes) / (1024 * 1024);
}

void PrintSample(const Sample &sample)
{
    std::string report = ChildReport(sample.path);
    long long peak = 0;
    long long tables = 0;
    std::printf("%-30s %8.2f %9lld ", sample.label, MiB(sample.size), sample.lines);
    if (std::sscanf(report.c_str(), "peak %lld tables %lld", &peak, &tables) != 2) {
        std::printf("no measure: %s\n", report.empty() ? "the child failed" : report.c_str());
        return;
    }
    long long load = std::max(0LL, peak - tables);
    long long bound = 2 * sample.size + 32 * sample.lines;
    std::printf("%8.2f %8.2f %8.2f %8.2f  %s\n", MiB(peak), MiB(tables), MiB(load), MiB(bound),
                load <= bound ? "holds" : "FAILS");
}

} // namespace

void PrintMemoryTable()
{
    std::printf("\nPeak memory of a load in a fresh process, beyond what it held before (MiB); "
                "bound: twice the file's size plus 32 bytes a line\n");
    std::printf("%-30s %8s %9s %8s %8s %8s %8s  %s\n", "file", "size", "lines", "peak", "tables",
                "load", "bound", "verdict");
    const Sample samples[] = {
        RepeatedLines("[0], then lines \"x\"", "memory-keys.loc", "[0]\n", "x\n"),
        RepeatedLines("lines \"a\", no section", "memory-lines.loc", "", "a\n"),
        FullWorld(),
    };
    for (const Sample &sample : samples) {
        PrintSample(sample);
        std::filesystem::remove(sample.path);
    }
}
