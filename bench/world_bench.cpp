// Full-world save and load beside the floor: the same bytes written with the same durability, and
// the same file read once. main.cpp prints each as a ratio to its floor.

#include "bench_path.h"
#include "full_world.h"
#include "io_floor.h"

#include "world/room.h"
#include "worldfile/world_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// The bytes a save of `rooms` full rooms writes, made once by a real save.
std::string SavedBytes(int rooms)
{
    std::string path = BenchPath("reference-" + std::to_string(rooms) + ".loc");
    std::filesystem::remove(path);
    FillWorld(rooms);
    Module::SaveWorld(path);
    return ReadOnce(path);
}

void SaveNew(benchmark::State &state)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = BenchPath("save-new.loc");
    FillWorld(rooms);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!Module::SaveWorld(path).ok)
            state.SkipWithError("save failed");
    }
    state.SetComplexityN(rooms);
}

void SaveExisting(benchmark::State &state)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = BenchPath("save-existing.loc");
    FillWorld(rooms);
    Module::SaveWorld(path);
    // A save of an unchanged world may leave the file alone; the user has always changed
    // something, so each save here writes a room title anew.
    const std::string titles[] = {FilledText(1, 250), FilledText(2, 250)};
    int turn = 0;
    for (auto _ : state) {
        Module::store::RoomAt(0).Title = titles[turn ^= 1];
        if (!Module::SaveWorld(path).ok)
            state.SkipWithError("save failed");
    }
}

// The file a load reads, saved once for each size: every round of a load benchmark reads it.
std::string SavedOnce(int rooms)
{
    static std::set<int> saved;
    std::string path = BenchPath("load-" + std::to_string(rooms) + ".loc");
    if (saved.insert(rooms).second) {
        std::filesystem::remove(path);
        FillWorld(rooms);
        Module::SaveWorld(path);
    }
    return path;
}

void Load(benchmark::State &state)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = SavedOnce(rooms);
    LetSettle(path);
    // Each load goes into freshly reset rooms, as the first load after start does: no string of
    // the tables has the room for its text yet.
    for (auto _ : state) {
        state.PauseTiming();
        Module::ClearWorld();
        state.ResumeTiming();
        Module::LoadResult result = Module::LoadWorld(path);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(rooms);
}

void FloorWrite(benchmark::State &state)
{
    int rooms = static_cast<int>(state.range(0));
    std::string bytes = SavedBytes(rooms);
    std::string path = BenchPath("floor-write.loc");
    for (auto _ : state) {
        if (!WriteDurably(path, bytes))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * bytes.size()));
}

void FloorRead(benchmark::State &state)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = SavedOnce(rooms);
    LetSettle(path);
    for (auto _ : state) {
        std::string bytes = ReadOnce(path);
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(SaveNew)->Arg(10)->Arg(50)->Arg(100)->Complexity(benchmark::oN)->UseRealTime();
BENCHMARK(FloorWrite)->Arg(10)->Arg(50)->Arg(100)->UseRealTime();
BENCHMARK(SaveExisting)->Arg(100)->UseRealTime();
BENCHMARK(Load)->Arg(10)->Arg(50)->Arg(100)->Complexity(benchmark::oN)->UseRealTime();
BENCHMARK(FloorRead)->Arg(100)->UseRealTime();
