// The area document's bookkeeping on a full world with the history full (1,000 steps): the store
// of one room, and the undo and the redo of a step of one room and of one of every room (New, or a
// Load of a whole area); the room operations (move, copy, delete) and a replace of a one-letter
// text in every text of every room, each as the window makes it. Then what the history holds in
// memory beside the rooms it keeps.

#include "history_bench.h"

#include "full_world.h"
#include "goal_line.h"

#include "world/area_document.h"
#include "world/find_in_area.h"
#include "world/room.h"
#include "world/room_operations.h"
#include "worldfile/world_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t HeldSteps = Module::History::Limit;
static_assert(HeldSteps == 1000);

// A store of the window into room `room`, giving it `title`.
void StoreTitle(Module::AreaDocument &document, std::int16_t room, const std::string &title)
{
    document.goTo(room);
    Module::Room stored = document.room(room);
    stored.Title = title;
    document.store(stored);
}

// `steps` stores, each giving one room of the full world a new title.
void FillHistory(Module::AreaDocument &document, std::size_t steps)
{
    for (std::size_t i = 0; i < steps; ++i)
        StoreTitle(document, static_cast<std::int16_t>(i % Module::RoomCount),
                   FilledText(static_cast<int>(i), 250));
}

// A full world, the history full, the latest step changing `rooms` rooms.
void PrepareLatestStep(Module::AreaDocument &document, int rooms)
{
    FillWorld(Module::RoomCount);
    FillHistory(document, HeldSteps - 1);
    Module::Edit edit{"Replace", {}, std::nullopt};
    for (std::int16_t n = 0; n < rooms; ++n) {
        edit.rooms.emplace_back(n, document.room(n));
        edit.rooms.back().second.Title = FilledText(-n, 250);
    }
    document.apply(edit);
}

void HistoryStore(benchmark::State &state)
{
    Module::AreaDocument document;
    FillWorld(Module::RoomCount);
    FillHistory(document, HeldSteps);
    const std::string titles[] = {FilledText(1, 250), FilledText(2, 250)};
    std::size_t turn = 0;
    for (auto _ : state) {
        ++turn;
        StoreTitle(document, static_cast<std::int16_t>(turn % Module::RoomCount), titles[turn % 2]);
    }
    if (document.steps() != HeldSteps)
        state.SkipWithError("the history does not hold 1,000 steps");
}

// Timed by hand: only the undo (or the redo), not the redo (or the undo) that sets up the next.
template <bool Undo>
void TimeUndoOrRedo(benchmark::State &state)
{
    Module::AreaDocument document;
    PrepareLatestStep(document, static_cast<int>(state.range(0)));
    if (!Undo)
        document.undo();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = Undo ? document.undo() : document.redo();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!done || !(Undo ? document.redo() : document.undo()))
            state.SkipWithError("nothing to undo or redo");
    }
}

void HistoryUndo(benchmark::State &state)
{
    TimeUndoOrRedo<true>(state);
}

void HistoryRedo(benchmark::State &state)
{
    TimeUndoOrRedo<false>(state);
}

// The full world laid out as a grid, its exits leading between its rooms (room 66 has no title),
// behind a full history. FillAreaWorld writes the tables as a load would, outside the history.
void PrepareGrid(Module::AreaDocument &document)
{
    FillHistory(document, HeldSteps);
    FillAreaWorld();
}

// Timed by hand: the plan and its step, as the window makes them; the undo that sets up the next
// round is not timed.
template <typename Operation>
void TimeOperation(benchmark::State &state, Operation operation)
{
    Module::AreaDocument document;
    PrepareGrid(document);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool changed = operation(document);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!changed || !document.undo())
            state.SkipWithError("the operation changed nothing");
    }
    if (document.steps() != HeldSteps)
        state.SkipWithError("the history does not hold 1,000 steps");
}

// Room 0, led to from rooms 1 and 10, to the room without a title.
void RoomMove(benchmark::State &state)
{
    TimeOperation(state, [](Module::AreaDocument &document) {
        return document.apply(Module::MoveRoom(document.rooms(), 0, 66).edit);
    });
}

void RoomCopy(benchmark::State &state)
{
    TimeOperation(state, [](Module::AreaDocument &document) {
        return document.apply(Module::CopyRoom(document.rooms(), 0, 66).edit);
    });
}

// Room 55, with the five exits that lead there cleared.
void RoomDelete(benchmark::State &state)
{
    TimeOperation(state, [](Module::AreaDocument &document) {
        return document.apply(Module::DeleteRoom(document.rooms(), 55, true).edit);
    });
}

// Every "a" of every text, any case: the plan, its step and the look at what a save of the texts
// it changed would not read back whole.
void ReplaceEveryText(benchmark::State &state)
{
    TimeOperation(state, [](Module::AreaDocument &document) {
        const Module::Replacement replacement =
            Module::ReplaceInArea(document.rooms(), "a", "b", Module::FindOptions{});
        const bool changed = document.apply(replacement.plan.edit);
        benchmark::DoNotOptimize(Module::NotReadBackWhole(document.rooms(), replacement.changed));
        return changed && replacement.plan.edit.rooms.size() == Module::RoomCount - 1;
    });
}

// The allocator's bytes in use, small blocks and mapped ones alike.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What a full history of stores takes from the heap, the tables apart.
std::size_t HistoryHeap()
{
    Module::AreaDocument document;
    FillWorld(Module::RoomCount);
    const std::size_t start = HeapInUse();
    FillHistory(document, HeldSteps);
    return HeapInUse() - start;
}

// What the same rooms take as plain copies: each store's room before and after it.
std::size_t PlainRoomsHeap()
{
    FillWorld(Module::RoomCount);
    const std::size_t start = HeapInUse();
    std::vector<Module::Room> rooms;
    rooms.reserve(2 * HeldSteps);
    for (std::size_t i = 0; i < HeldSteps; ++i) {
        const auto n = static_cast<std::int16_t>(i % Module::RoomCount);
        rooms.push_back(Module::RoomAt(n));
        Module::store::RoomAt(n).Title = FilledText(static_cast<int>(i), 250);
        rooms.push_back(Module::RoomAt(n));
    }
    return HeapInUse() - start;
}

// A small constant a step: the step itself and its list of rooms, not a copy of anything more.
constexpr double HistoryBytesPerStep = 256;

void PrintHistoryMemory()
{
    const std::size_t history = HistoryHeap();
    const std::size_t rooms = PlainRoomsHeap();
    std::printf("\nHistory of %zu store steps on a full world: %.2f MiB; the %zu rooms it holds, "
                "as plain copies: %.2f MiB\n",
                HeldSteps, static_cast<double>(history) / 1048576.0, 2 * HeldSteps,
                static_cast<double>(rooms) / 1048576.0);
    PrintGoal("history beyond the rooms it holds, bytes a step",
              (static_cast<double>(history) - static_cast<double>(rooms)) / HeldSteps,
              HistoryBytesPerStep);
}

} // namespace

BENCHMARK(HistoryStore)->Arg(static_cast<int>(HeldSteps))->UseRealTime();
BENCHMARK(HistoryUndo)->Arg(1)->Arg(Module::RoomCount)->UseManualTime();
BENCHMARK(HistoryRedo)->Arg(1)->Arg(Module::RoomCount)->UseManualTime();
BENCHMARK(RoomMove)->UseManualTime();
BENCHMARK(RoomCopy)->UseManualTime();
BENCHMARK(RoomDelete)->UseManualTime();
BENCHMARK(ReplaceEveryText)->UseManualTime();

void PrintHistoryGoals(const MedianReporter &medians)
{
    const auto micros = [&](const char *name) { return medians.Seconds(name) * 1e6; };
    PrintGoal("store, 1,000 steps held, within 1 ms (us)", micros("HistoryStore/1000"), 1000);
    PrintGoal("undo of a 100-room step, 1,000 held, within 1 ms (us)", micros("HistoryUndo/100"),
              1000);
    PrintGoal("redo of a 100-room step, 1,000 held, within 1 ms (us)", micros("HistoryRedo/100"),
              1000);
    PrintGoal("move room, 1,000 steps held, within 1 ms (us)", micros("RoomMove/"), 1000);
    PrintGoal("copy room, 1,000 steps held, within 1 ms (us)", micros("RoomCopy/"), 1000);
    PrintGoal("delete room, 1,000 steps held, within 1 ms (us)", micros("RoomDelete/"), 1000);
    PrintGoal("replace all of one letter, 1,000 held, within 16 ms (ms)",
              medians.Seconds("ReplaceEveryText/") * 1e3, 16);
    PrintHistoryMemory();
}
