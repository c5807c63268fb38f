/*
 * Passes runs on to the console output while keeping their times in seconds by name, so that the
 * goals can look them up afterwards. A failed run is skipped, and a name without times reads as 0.
 */
#include "median_reporter.h"

#include <algorithm>

namespace {

std::string NameOf(const benchmark::BenchmarkReporter::Run &run)
{
    // Without arguments the slash stays, as in "AreaLoad/".
    return run.run_name.function_name + "/" + run.run_name.args;
}

double SecondsOf(const benchmark::BenchmarkReporter::Run &run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Sorts its own copy and needs at least one value; 1, 2, 4 and 9 give 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

void MedianReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        rounds_ = std::max<long long>(rounds_, run.repetitions);
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            medians_[NameOf(run)] = SecondsOf(run);
        else if (run.run_type == Run::RT_Iteration)
            singles_[NameOf(run)].push_back(SecondsOf(run));
    }
}

double MedianReporter::Seconds(const std::string &name) const
{
    if (auto median = medians_.find(name); median != medians_.end())
        return median->second;
    // Without a reported median, one is worked out from the single runs.
    if (auto singles = singles_.find(name); singles != singles_.end())
        return Median(singles->second);
    return 0;
}
