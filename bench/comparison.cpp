/*
 * Turns the collected medians into a table and then a list of goals. Both look up the same
 * benchmark names, and the comparisons go through Ratio, so a benchmark that was left out or
 * failed travels on as 0 and shows as a dash or as not measured rather than as a false result. The
 * last calls hand over to the history, area and recovery goals.
 */
#include "comparison.h"

#include "area_bench.h"
#include "goal_line.h"
#include "history_bench.h"
#include "recovery_bench.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Operation
{
    const char *label;
    const char *floor;
    const char *project;
    const char *qsettings;
    const char *gkeyfile;
};

// The names must match those the reporter builds (function name, slash, arguments), or the lookup
// yields 0. PrintGoals picks rows by index, so load, save (new) and save (existing) must keep this
// order. Both saves share one write floor.
const Operation Operations[] = {
    {"load", "FloorRead/100", "Load/100", "PeerLoad/QSettings/100", "PeerLoad/GKeyFile/100"},
    {"save (new)", "FloorWrite/100", "SaveNew/100", "PeerSaveNew/QSettings/100",
     "PeerSaveNew/GKeyFile/100"},
    {"save (existing)", "FloorWrite/100", "SaveExisting/100", "PeerSaveExisting/QSettings/100",
     "PeerSaveExisting/GKeyFile/100"},
};

// 0 when either side is missing: a ratio that was not measured.
double Ratio(double over, double under)
{
    return over > 0 && under > 0 ? over / under : 0;
}

// Needs both peers: with one missing, the other would pass for the faster, so the result is 0 and
// the ratio built on it stays unmeasured.
double FasterPeer(const MedianReporter &medians, const Operation &operation)
{
    double qsettings = medians.Seconds(operation.qsettings);
    double gkeyfile = medians.Seconds(operation.gkeyfile);
    if (qsettings <= 0 || gkeyfile <= 0)
        return 0;
    return std::min(qsettings, gkeyfile);
}

void PrintRow(const char *label, const char *library, double seconds, double floor, double toPeer)
{
    std::printf("%-16s %-10s %10s %9s %9s %15s\n", label, library,
                Number(seconds * 1e3, "%.3f").c_str(), Number(floor * 1e3, "%.3f").c_str(),
                Number(Ratio(seconds, floor), "%.2f").c_str(), Number(toPeer, "%.2f").c_str());
}

void PrintTable(const MedianReporter &medians)
{
    std::printf("\nFull world, 100 rooms: medians of %lld interleaved rounds\n", medians.Rounds());
    std::printf("%-16s %-10s %10s %9s %9s %15s\n", "operation", "library", "median ms", "floor ms",
                "to floor", "to faster peer");
    for (const Operation &operation : Operations) {
        double floor = medians.Seconds(operation.floor);
        double project = medians.Seconds(operation.project);
        PrintRow(operation.label, "project", project, floor,
                 Ratio(project, FasterPeer(medians, operation)));
        // The peers pass 0 as their ratio to the faster peer, which prints as a dash.
        PrintRow("", "QSettings", medians.Seconds(operation.qsettings), floor, 0);
        PrintRow("", "GKeyFile", medians.Seconds(operation.gkeyfile), floor, 0);
    }
    std::printf("GKeyFile flushes only a file it replaces: its save (new) returns before the "
                "bytes reach the disk.\n");
    auto saveToFloor = [&](const std::string &rooms) {
        return Number(
            Ratio(medians.Seconds("SaveNew/" + rooms), medians.Seconds("FloorWrite/" + rooms)),
            "%.2f");
    };
    std::printf("save (new) to its floor at 10, 50, 100 rooms: %s, %s, %s\n",
                saveToFloor("10").c_str(), saveToFloor("50").c_str(), saveToFloor("100").c_str());
}

// Time per room of a 100-room load over that of a 10-room one: above 1 the cost of a room grows
// with the world.
double PerRoomGrowth(const MedianReporter &medians)
{
    // At 3 ms for 100 rooms and 0.2 ms for 10, a room costs 0.03 ms against 0.02 ms, which gives
    // 1.5 and misses the 1.25 limit.
    return Ratio(medians.Seconds("Load/100") / 100, medians.Seconds("Load/10") / 10);
}

void PrintGoals(const MedianReporter &medians)
{
    // Below 1 the project is faster: 2 ms against peers at 5 ms and 4 ms gives 0.5.
    auto toPeer = [&](const Operation &operation) {
        return Ratio(medians.Seconds(operation.project), FasterPeer(medians, operation));
    };
    auto toFloor = [&](const Operation &operation) {
        return Ratio(medians.Seconds(operation.project), medians.Seconds(operation.floor));
    };
    PrintGoalHeader();
    PrintGoal("load faster than both peers (to the faster)", toPeer(Operations[0]), 1);
    PrintGoal("save (new) faster than both peers (to the faster)", toPeer(Operations[1]), 1);
    PrintGoal("save (existing) faster than both peers (to the faster)", toPeer(Operations[2]), 1);
    PrintGoal("save (new) within 2x of its write floor", toFloor(Operations[1]), 2);
    PrintGoal("save (existing) within 2x of its write floor", toFloor(Operations[2]), 2);
    PrintGoal("load within 8x of its read floor", toFloor(Operations[0]), 8);
    PrintGoal("load linear, 10 to 100 rooms (time a room, 100 over 10)", PerRoomGrowth(medians),
              1.25);
    // Also fills the world afresh to measure heap use, so the rooms in the tables are replaced
    // here.
    PrintHistoryGoals(medians);
    PrintAreaGoals(medians);
    PrintRecoveryGoals(medians);
}

} // namespace

void PrintComparison(const MedianReporter &medians)
{
    PrintTable(medians);
    PrintGoals(medians);
}
