#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, keeping each benchmark's median real time for the tables that follow it:
// the median aggregate when the runs were repeated, else the median of the single runs.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // The median real time in seconds of `name` ("Load/100", "PeerLoad/GKeyFile/100"); 0 when
    // it did not run or failed.
    double Seconds(const std::string &name) const;
    // How many rounds each median is taken from.
    long long Rounds() const { return rounds_; }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> singles_;
    long long rounds_ = 1;
};
