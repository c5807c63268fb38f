// The recovery copy of a full world, as the editor writes it a second after the user's typing:
// its text alone, and the text written and flushed through the file layer's atomic replace.

#include "recovery_bench.h"

#include "bench_path.h"
#include "full_world.h"
#include "goal_line.h"

#include "world/room.h"
#include "worldfile/recovery_copy.h"

#include <benchmark/benchmark.h>

namespace {

Module::RecoveryCopy FullCopy(int rooms)
{
    FillWorld(rooms);
    Module::RecoveryCopy copy;
    copy.rooms = Module::Tables();
    copy.typed = copy.rooms[0];
    copy.worldFile = "/home/user/areas/castle.loc";
    return copy;
}

void RecoveryCopyText(benchmark::State &state)
{
    const Module::RecoveryCopy copy = FullCopy(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Module::RecoveryCopyText(copy));
}

void RecoveryCopyWrite(benchmark::State &state)
{
    const Module::RecoveryCopy copy = FullCopy(static_cast<int>(state.range(0)));
    const std::string path = BenchPath("recovery.copy");
    for (auto _ : state) {
        if (!Module::WriteRecoveryCopy(path, copy).ok())
            state.SkipWithError("the copy could not be written");
    }
}

} // namespace

BENCHMARK(RecoveryCopyText)->Arg(Module::RoomCount)->UseRealTime();
BENCHMARK(RecoveryCopyWrite)->Arg(Module::RoomCount)->UseRealTime();

void PrintRecoveryGoals(const MedianReporter &medians)
{
    const auto millis = [&](const char *name) { return medians.Seconds(name) * 1e3; };
    PrintGoal("recovery copy of 100 full rooms, text, within 16 ms (ms)",
              millis("RecoveryCopyText/100"), 16);
    PrintGoal("recovery copy of 100 full rooms, written, within 16 ms (ms)",
              millis("RecoveryCopyWrite/100"), 16);
}
