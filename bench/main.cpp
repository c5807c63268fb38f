// Runs the benchmarks, prints the project beside the peers and the floors with the goals, then
// measures the memory of a load. `world_bench --memory` measures the memory alone.

#include "comparison.h"
#include "median_reporter.h"
#include "memory_peak.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace {

// Repeated rounds, interleaved so that a slow spell of the disk falls on every library alike, and
// only their medians shown. Flags given on the command line come later and win.
std::vector<char *> WithDefaultFlags(int argc, char **argv)
{
    static char repetitions[] = "--benchmark_repetitions=20";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    static char minTime[] = "--benchmark_min_time=0.1";
    std::vector<char *> args{argv[0], repetitions, interleaved, aggregates, minTime};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    return args;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string_view(argv[1]) == LoadPeakOption)
        return ReportLoadPeak(argv[2]);
    if (argc == 2 && std::string_view(argv[1]) == "--memory") {
        PrintMemoryTable();
        return 0;
    }
    std::vector<char *> args = WithDefaultFlags(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter);
    PrintMemoryTable();
    benchmark::Shutdown();
    return 0;
}
