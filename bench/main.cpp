// Runs the benchmarks, then prints each save and load as a ratio to its floor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const
    {
        const std::pair<const char *, const char *> pairs[] = {
            {"SaveNew/10/real_time", "FloorWrite/10/real_time"},
            {"SaveNew/50/real_time", "FloorWrite/50/real_time"},
            {"SaveNew/100/real_time", "FloorWrite/100/real_time"},
            {"SaveExisting/100/real_time", "FloorWrite/100/real_time"},
            {"Load/100/real_time", "FloorRead/100/real_time"},
        };
        std::printf("\n%-28s %-26s %8s\n", "measured", "floor", "ratio");
        for (auto [measured, floor] : pairs) {
            auto m = seconds_.find(measured);
            auto f = seconds_.find(floor);
            if (m == seconds_.end() || f == seconds_.end() || f->second <= 0)
                continue;
            std::printf("%-28s %-26s %8.2f\n", measured, floor, m->second / f->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
