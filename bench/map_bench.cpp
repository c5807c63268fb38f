// The area map's redraw after a store, on a full world shaped as areas are: the area document
// stores one room and the map, told of it, queues a redraw; the event loop then runs it, which
// checks and lays out the area with the layout before as its hint and rebuilds the scene, and
// paints it. All of it, to the paint, must fit in one frame, 16 ms. Runs with no display.

#include "full_world.h"
#include "goal_line.h"
#include "median_reporter.h"

#include "document.h"

#include "area_map/area_map_window.h"
#include "area_map/map_view.h"

#include "world/room.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The room the editor shows, in the middle of the grid, with the map open beside it.
constexpr int StoredRoom = 45;
// The turns of the event loop a store's paint may take before the benchmark gives up on it.
constexpr int MaxTurns = 100;

// Counts the paints of the map, so that a redraw the event loop did not paint is not measured.
class PaintCounter : public QObject
{
public:
    long long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// At the map's natural size a few boxes are painted; with the whole area in view (as Fit shows
// it), every box is.
void MapRedrawAfterStore(benchmark::State &state, bool wholeArea)
{
    Document document;
    FillAreaWorld();
    document.area().goTo(StoredRoom);
    area_map::AreaMapWindow map(document, nullptr);
    map.show();
    map.showCurrentRoom(StoredRoom);
    QApplication::processEvents();
    if (wholeArea) {
        map.view()->fitArea();
        QApplication::processEvents();
    }
    PaintCounter counter;
    map.view()->viewport()->installEventFilter(&counter);
    Module::Room rooms[] = {document.area().room(StoredRoom), document.area().room(StoredRoom)};
    rooms[0].Title = FilledText(1, 250);
    rooms[1].Title = FilledText(2, 250);
    int store = 0;
    for (auto _ : state) {
        const long long paintsBefore = counter.paints;
        document.area().store(rooms[++store % 2]);
        for (int turn = 0; turn < MaxTurns && counter.paints == paintsBefore; ++turn)
            QApplication::processEvents();
        if (counter.paints == paintsBefore) {
            state.SkipWithError("the map was not painted after a store");
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(MapRedrawAfterStore, natural_size, false)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapRedrawAfterStore, whole_area, true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The map is drawn and painted as on a screen, but needs none; a display given is still used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintGoalHeader();
    PrintGoal("map redraw after a store, full world, within a frame (ms)",
              reporter.Seconds("MapRedrawAfterStore/natural_size/") * 1e3, 16);
    PrintGoal("the same with the whole area in view (ms)",
              reporter.Seconds("MapRedrawAfterStore/whole_area/") * 1e3, 16);
    benchmark::Shutdown();
    return 0;
}
