// The parent side of the measurement of the shapes: the files, one child process a file, the
// table, and the goals.

#include "memory_peak.h"

#include "bench_path.h"
#include "full_world.h"
#include "goal_line.h"
#include "io_floor.h"

#include "support/colliding_names.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Equals 16,777,216 bytes. The builders below append a line only while the result stays under
// this, so their files end at least one byte short of it.
constexpr std::size_t LargestFile = 16 * 1024 * 1024;

// A file already written to disk, with the two figures its memory bound is worked out from. The
// file stays until whoever took the sample removes it.
struct Sample
{
    const char *label;
    std::string path;
    long long size = 0;
    long long lines = 0;
};

// Lines as a load counts them: CR LF, LF alone and CR alone each end one.
long long LineCount(const std::string &bytes)
{
    long long lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        // The CR of a CR LF is passed over and its LF counted, so the pair ends one line:
        // "a\r\nb\rc" counts 1 at the LF and 2 at the lone CR.
        lines += (bytes[i] == '\r' && !crlf) || bytes[i] == '\n';
    }
    // Text after the last line end is a line too, which makes that example 3; empty input gives 0.
    return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r');
}

Sample Written(const char *label, const std::string &name, const std::string &bytes)
{
    std::string path = BenchPath(name);
    // The temporary stream closes at the end of this statement, so the bytes have left its buffer
    // before a child opens the path.
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    return {label, path, static_cast<long long>(bytes.size()), LineCount(bytes)};
}

// `head`, then `line` as often as it fits below the 16 MiB a load accepts.
Sample RepeatedLines(const char *label, const std::string &name, const std::string &head,
                     const std::string &line)
{
    std::string bytes = head;
    bytes.reserve(LargestFile);
    // With the head "[0]\n" and the line "x\n" this ends at 16,777,214 bytes and 8,388,606 lines.
    while (bytes.size() + line.size() < LargestFile)
        bytes += line;
    return Written(label, name, bytes);
}

// Keys of six letters, each another: as many names as an index can be made to hold.
Sample DistinctKeys()
{
    std::string bytes = "[0]\n";
    bytes.reserve(LargestFile);
    // The 7 is six letters and the LF. The loop makes 2,396,744 keys, far fewer than the 26^6 that
    // six letters allow, so no key repeats.
    for (unsigned n = 0; bytes.size() + 7 < LargestFile; ++n) {
        std::string key(6, 'a');
        // Writes n in base 26, lowest digit first: 0 gives "aaaaaa", 1 "baaaaa", 26 "abaaaa".
        for (unsigned rest = n, i = 0; i < key.size(); ++i, rest /= 26)
            key[i] = static_cast<char>('a' + rest % 26);
        bytes.append(key).append("\n");
    }
    return Written("[0], then 2.4 million keys", "shape-distinct-keys.loc", bytes);
}

Sample CollidingSections()
{
    std::string bytes;
    // Names that share a hash can be told apart only by comparing their text, which is the costly
    // case for an index built on that hash.
    for (const std::string &name : CollidingNames(16))
        bytes.append("[").append(name).append("]\r\nTitle=x\r\n");
    return Written("65,536 sections, one FNV-1a hash", "shape-colliding.loc", bytes);
}

Sample FullWorld()
{
    std::string path = BenchPath("shape-full-world.loc");
    // A save keeps what else an existing file holds, so a leftover from an earlier run could
    // change the shape.
    std::filesystem::remove(path);
    FillWorld(100);
    Module::SaveWorld(path);
    // Size and lines are taken from what the save really wrote, so the file is read back.
    return Written("full world, 100 rooms", "shape-full-world.loc", ReadOnce(path));
}

// What a child started with LoadPeakOption printed.
std::string ChildReport(const std::string &path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "";
    // Shows the rows printed so far before the wait for the child.
    std::fflush(stdout);
    // Running the executable anew gives the child a memory image without this process's heap,
    // which would blur its peak. If that fails, _exit leaves without flushing the stdio buffers
    // copied by the fork, and the report stays empty.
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
    // The read ends only when every write end of the pipe is closed, hence the close of this
    // process's own end above. Reading comes before waiting, so a child cannot block on a full
    // pipe.
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    // After a failed fork child is -1, which waitpid would take as any child.
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return report;
}

double MiB(long long bytes)
{
    return static_cast<double>(bytes) / (1024 * 1024);
}

// The worst of the loads, for the goal lines: their longest time and their memory to its bound.
struct Worst
{
    double seconds = 0;
    double toBound = 0;
    bool measured = true;
};

void PrintSample(const Sample &sample, Worst &worst)
{
    std::string report = ChildReport(sample.path);
    long long peak = 0;
    long long tables = 0;
    double seconds = 0;
    std::printf("%-36s %6.2f %8lld ", sample.label, MiB(sample.size), sample.lines);
    // A refusal or an empty report does not yield three numbers. The row then gives the reason,
    // and the worst figures no longer count as measured.
    if (std::sscanf(report.c_str(), "peak %lld tables %lld seconds %lf", &peak, &tables,
                    &seconds) != 3) {
        std::printf("no measure: %s\n", report.empty() ? "the child failed" : report.c_str());
        worst.measured = false;
        return;
    }
    // The texts left in the tables are the result of the load, not its overhead, so they are taken
    // off; the difference is held at 0 if they exceed the peak.
    long long load = std::max(0LL, peak - tables);
    // For the 16,777,214 bytes and 8,388,606 lines of the first shape this comes to about 288 MiB,
    // nearly all of it from the lines.
    long long bound = 2 * sample.size + 32 * sample.lines;
    std::printf("%7.2f %7.2f %7.2f %7.2f %6.3f  %s\n", MiB(peak), MiB(tables), MiB(load),
                MiB(bound), seconds, load <= bound && seconds < 1 ? "holds" : "FAILS");
    worst.seconds = std::max(worst.seconds, seconds);
    // A ratio of 1 is a load exactly at its bound.
    worst.toBound = std::max(worst.toBound, static_cast<double>(load) / static_cast<double>(bound));
}

// The save that removes room 0's keys from each of 20,000 sections "[0]", one after the other, as
// the file has them, the area holding no room 0.
double DuplicateSectionsSave()
{
    std::string bytes;
    for (int n = 0; n < 20000; ++n)
        bytes.append("[0]\r\nTitle=Hall ").append(std::to_string(n)).append("\r\nGod=1\r\n");
    Sample sample = Written("", "shape-duplicate-sections.loc", bytes);
    // FullWorld() has left its rooms in the shared tables; they must go, or the save would write
    // room 0 instead of removing its keys.
    Module::ClearWorld();
    const auto began = std::chrono::steady_clock::now();
    Module::SaveResult result = Module::SaveWorld(sample.path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::filesystem::remove(sample.path);
    // A failed save reports 0, the same value the goals get for loads that were not measured.
    return result.ok ? took.count() : 0;
}

} // namespace

void PrintMemoryTable()
{
    std::printf("\nLoads in a fresh process: peak memory beyond what it held before (MiB), bound "
                "twice the file's size plus 32 bytes a line; time (s), limit 1 s\n");
    std::printf("%-36s %6s %8s %7s %7s %7s %7s %6s  %s\n", "file", "size", "lines", "peak",
                "tables", "load", "bound", "time", "verdict");
    // All the files are written before the first child starts, so they lie on disk together; the
    // loop removes each one after its measurement.
    const Sample samples[] = {
        RepeatedLines("[0], then lines \"x\"", "shape-keys.loc", "[0]\n", "x\n"),
        RepeatedLines("lines \"a\", no section", "shape-lines.loc", "", "a\n"),
        RepeatedLines("lines \"[]\"", "shape-empty-headers.loc", "", "[]\n"),
        RepeatedLines("lines \"[0]\"", "shape-headers.loc", "", "[0]\n"),
        RepeatedLines("[0], then \"k=v\" ended by CR alone", "shape-cr.loc", "[0]\r", "k=v\r"),
        DistinctKeys(),
        CollidingSections(),
        FullWorld(),
    };
    Worst worst;
    for (const Sample &sample : samples) {
        PrintSample(sample, worst);
        std::filesystem::remove(sample.path);
    }
    const double save = DuplicateSectionsSave();
    std::printf("save emptying room 0 of 20,000 sections \"[0]\": %s s\n",
                Number(save, "%.3f").c_str());
    PrintGoalHeader();
    // One shape without a measurement turns both load goals to 0, since the worst of the others
    // would not speak for every shape.
    PrintGoal("every shape loads within 1 s (slowest, s)", worst.measured ? worst.seconds : 0, 1);
    PrintGoal("every shape within its memory bound (worst, to bound)",
              worst.measured ? worst.toBound : 0, 1);
    PrintGoal("the save of 20,000 duplicate sections within 1 s (s)", save, 1);
}
