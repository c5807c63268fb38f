// The same full worlds loaded and saved through the two INI libraries a user would pick instead,
// measured as the project's own benchmarks measure its load and saves.

#include "bench_path.h"
#include "full_world.h"
#include "peers.h"

#include "worldfile/world_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A library that misreads the world would be measured doing less than the project: each check
// reads the file through the peer and compares every text.
bool ReadsBack(const Peer &peer, const std::string &path, const WorldText &expected)
{
    WorldText world = EmptyWorldText(static_cast<int>(expected.groups.size()));
    return peer.load(path, world) && world.values == expected.values;
}

void PeerLoad(benchmark::State &state, const Peer &peer, const char *name)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = BenchPath(std::string(name) + "-load.loc");
    std::filesystem::remove(path);
    FillWorld(rooms);
    Module::SaveWorld(path);
    if (!ReadsBack(peer, path, TextOfRooms(rooms)))
        state.SkipWithError("the library does not read the project's file as it was saved");
    WorldText world;
    for (auto _ : state) {
        state.PauseTiming();
        world = EmptyWorldText(rooms);
        state.ResumeTiming();
        if (!peer.load(path, world))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(world.values.data());
    }
}

void PeerSaveNew(benchmark::State &state, const Peer &peer, const char *name)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = BenchPath(std::string(name) + "-save-new.loc");
    FillWorld(rooms);
    const WorldText world = TextOfRooms(rooms);
    std::filesystem::remove(path);
    if (!peer.save(path, world) || !ReadsBack(peer, path, world))
        state.SkipWithError("the library does not save the world whole");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!peer.save(path, world))
            state.SkipWithError("save failed");
    }
}

void PeerSaveExisting(benchmark::State &state, const Peer &peer, const char *name)
{
    int rooms = static_cast<int>(state.range(0));
    std::string path = BenchPath(std::string(name) + "-save-existing.loc");
    std::filesystem::remove(path);
    FillWorld(rooms);
    Module::SaveWorld(path);
    WorldText world = TextOfRooms(rooms);
    if (!peer.save(path, world) || !ReadsBack(peer, path, world))
        state.SkipWithError("the library does not save the world whole");
    // As in the project's SaveExisting: each save writes the first room's title anew.
    const std::string titles[] = {FilledText(1, 250), FilledText(2, 250)};
    int turn = 0;
    for (auto _ : state) {
        world.at(0, 0) = titles[turn ^= 1];
        if (!peer.save(path, world))
            state.SkipWithError("save failed");
    }
}

} // namespace

BENCHMARK_CAPTURE(PeerLoad, QSettings, QSettingsPeer, "qsettings")->Arg(100)->UseRealTime();
BENCHMARK_CAPTURE(PeerLoad, GKeyFile, GKeyFilePeer, "gkeyfile")->Arg(100)->UseRealTime();
BENCHMARK_CAPTURE(PeerSaveNew, QSettings, QSettingsPeer, "qsettings")->Arg(100)->UseRealTime();
BENCHMARK_CAPTURE(PeerSaveNew, GKeyFile, GKeyFilePeer, "gkeyfile")->Arg(100)->UseRealTime();
BENCHMARK_CAPTURE(PeerSaveExisting, QSettings, QSettingsPeer, "qsettings")->Arg(100)->UseRealTime();
BENCHMARK_CAPTURE(PeerSaveExisting, GKeyFile, GKeyFilePeer, "gkeyfile")->Arg(100)->UseRealTime();
