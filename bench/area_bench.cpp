// The area check and the map layout of a full world shaped as areas are, beside the load of the
// same world: the check must cost no more than half as much again as the load, the layout at most
// 2 ms.

#include "area_bench.h"
#include "bench_path.h"
#include "full_world.h"
#include "goal_line.h"

#include "world/area_check.h"
#include "world/map_layout.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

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
        std::vector<Module::Finding> findings = Module::CheckArea(Module::Tables());
        benchmark::DoNotOptimize(findings);
    }
}

void AreaLayout(benchmark::State &state)
{
    FillAreaWorld();
    for (auto _ : state) {
        Module::MapLayout layout = Module::LayOutArea(Module::Tables());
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
