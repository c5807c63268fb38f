// The area check and the map layout of a full world shaped as areas are, beside the load of the
// same world: the check must cost no more than half as much again as the load, the layout at most
// 2 ms.

#include "area_bench.h"
#include "bench_path.h"
#include "comparison.h"
#include "full_world.h"

#include "world/area_check.h"
#include "world/map_layout.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

// A full world laid out as a 10 by 10 grid, its rooms joined both ways by their compass exits,
// stairs up and down between the two halves of one column, and a few exits the check finds fault
// with: a missing room, a room outside the area, locs that are no plain number, another area.
void FillAreaWorld()
{
    FillWorld(100);
    for (int n = 0; n < 100; ++n) {
        const int row = n / 10;
        const int column = n % 10;
        const std::array<int, Module::DirectionCount> targets{row > 0 ? n - 10 : -1,
                                                              row < 9 ? n + 10 : -1,
                                                              column > 0 ? n - 1 : -1,
                                                              column < 9 ? n + 1 : -1,
                                                              column == 5 && row < 5 ? n + 50 : -1,
                                                              column == 5 && row >= 5 ? n - 50
                                                                                      : -1};
        for (std::size_t direction = 0; direction < targets.size(); ++direction) {
            Module::RoomExit &exit = Module::RoomAt(n).Exits[direction];
            exit.Loc = targets[direction] < 0 ? "" : std::to_string(targets[direction]);
            exit.Area.clear();
        }
    }
    Module::RoomAt(66).Title.clear();
    Module::RoomAt(17).Exits[5].Loc = "150";
    Module::RoomAt(33).Exits[4].Loc = "4.5";
    Module::RoomAt(71).Exits[0].Loc = "abc";
    Module::RoomAt(58).Exits[3].Area = "forest";
}

void AreaLoad(benchmark::State &state)
{
    const std::string path = BenchPath("area.loc");
    std::filesystem::remove(path);
    FillAreaWorld();
    Module::SaveWorld(path);
    for (auto _ : state) {
        state.PauseTiming();
        Module::ClearWorld();
        state.ResumeTiming();
        Module::LoadResult result = Module::LoadWorld(path);
        benchmark::DoNotOptimize(result);
    }
}

void AreaCheck(benchmark::State &state)
{
    FillAreaWorld();
    for (auto _ : state) {
        std::vector<Module::Finding> findings = Module::CheckArea();
        benchmark::DoNotOptimize(findings);
    }
}

void AreaLayout(benchmark::State &state)
{
    FillAreaWorld();
    for (auto _ : state) {
        Module::MapLayout layout = Module::LayOutArea();
        benchmark::DoNotOptimize(layout);
    }
}

} // namespace

BENCHMARK(AreaLoad)->UseRealTime();
BENCHMARK(AreaCheck)->UseRealTime();
BENCHMARK(AreaLayout)->UseRealTime();

void PrintAreaGoals(const MedianReporter &medians)
{
    const double load = medians.Seconds("AreaLoad/");
    const double check = medians.Seconds("AreaCheck/");
    PrintGoal("area check within 1.5x of the same world's load", load > 0 ? check / load : 0, 1.5);
    PrintGoal("map layout of a full world within 2 ms (ms)", medians.Seconds("AreaLayout/") * 1e3,
              2);
}
