// The area check and the map layout of a full world shaped as areas are, beside the load of the
// same world: the check must cost no more than half as much again as the load, the layout at most
// 2 ms, laid out afresh (a load, the map opened) and with the layout before as its hint (after a
// store).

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
#include <utility>

namespace {

void AreaLoad(benchmark::State &state)
{
    const std::string path = BenchPath("area.loc");
    std::filesystem::remove(path);
    FillAreaWorld();
    Module::SaveWorld(path);
    for (auto _ : state) {
        Module::LoadResult result = Module::ReadWorldFile(path);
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

void AreaLayoutAfresh(benchmark::State &state)
{
    FillAreaWorld();
    for (auto _ : state) {
        Module::MapLayout layout = Module::LayOutArea(Module::Tables());
        benchmark::DoNotOptimize(layout);
    }
}

// Each store takes the title of the middle room away or gives it back: the rooms placed through
// it leave their cells, or it comes back beside its neighbours.
void AreaLayoutWithHint(benchmark::State &state)
{
    FillAreaWorld();
    Module::Area area = Module::Tables();
    Module::MapLayout before = Module::LayOutArea(area);
    std::string &title = area[45].Title;
    const std::string given = title;
    for (auto _ : state) {
        title = title.empty() ? given : std::string();
        Module::MapLayout after = Module::LayOutArea(area, &before);
        benchmark::DoNotOptimize(after);
        before = std::move(after);
    }
}

} // namespace

BENCHMARK(AreaLoad)->UseRealTime();
BENCHMARK(AreaCheck)->UseRealTime();
BENCHMARK(AreaLayoutAfresh)->UseRealTime();
BENCHMARK(AreaLayoutWithHint)->UseRealTime();

void PrintAreaGoals(const MedianReporter &medians)
{
    const double load = medians.Seconds("AreaLoad/");
    const double check = medians.Seconds("AreaCheck/");
    PrintGoal("area check within 1.5x of the same world's load", load > 0 ? check / load : 0, 1.5);
    PrintGoal("map layout of a full world afresh within 2 ms (ms)",
              medians.Seconds("AreaLayoutAfresh/") * 1e3, 2);
    PrintGoal("map layout with its hint after a store within 2 ms (ms)",
              medians.Seconds("AreaLayoutWithHint/") * 1e3, 2);
}
