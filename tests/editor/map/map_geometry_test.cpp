// The map's drawing as geometry, on Harrowmere (the documentation's sample area), on rooms that
// disagree about where they stand, and on seeded random areas of 100 rooms: no line or stub
// crosses a box other than its own, no two stubs' labels overlap, every line is the exits it
// stands for, and Fit shows Harrowmere on a 1600 x 1000 screen at a zoom where the numbers read.

#include "map_area.h"
#include "map_test_areas.h"

#include "area_map/exit_items.h"
#include "area_map/map_scene.h"
#include "area_map/map_view.h"
#include "area_map/room_box.h"

#include "world/room.h"

#include <QScrollBar>
#include <QTest>

using namespace map_test;
using area_map::MapView;

namespace {

enum class Source { Harrowmere, Disagreeing, Random };

} // namespace

Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(test_area::Shape)

namespace {

void fillFrom(Source source, test_area::Shape shape, std::uint32_t seed)
{
    switch (source) {
    case Source::Harrowmere:
        LoadHarrowmere();
        return;
    case Source::Disagreeing:
        FillArea(test_area::RoomsThatDisagree());
        return;
    case Source::Random:
        FillArea(test_area::RandomArea(shape, seed));
        return;
    }
}

// The tables filled with the area of the test's row.
void fillFromRow()
{
    QFETCH(Source, source);
    QFETCH(test_area::Shape, shape);
    QFETCH(std::uint32_t, seed);
    fillFrom(source, shape, seed);
}

QRectF boxInScene(const area_map::RoomBox &box)
{
    return box.mapRectToScene(box.boxRect());
}

// Whether the segment runs over any part of the rectangle.
bool crosses(const QLineF &segment, const QRectF &rect)
{
    if (rect.contains(segment.p1()) || rect.contains(segment.p2()))
        return true;
    const QLineF sides[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF &side : sides) {
        if (segment.intersects(side) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

QString named(const area_map::RoomBox &box)
{
    return QString::number(box.room());
}

} // namespace

class MapGeometryTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TestDocument().area().start(); }

    void areas_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<test_area::Shape>("shape");
        QTest::addColumn<std::uint32_t>("seed");
        QTest::newRow("harrowmere") << Source::Harrowmere << test_area::Shape::Grid << 0U;
        QTest::newRow("rooms that disagree") << Source::Disagreeing << test_area::Shape::Grid << 0U;
        for (test_area::Shape shape :
             {test_area::Shape::Grid, test_area::Shape::Tangle, test_area::Shape::Roads}) {
            for (std::uint32_t seed = 1; seed <= 8; ++seed) {
                const std::string name = test_area::ShapeName(shape) + " " + std::to_string(seed);
                QTest::newRow(name.c_str()) << Source::Random << shape << seed;
            }
        }
    }

    void noLineOrStubCrossesAnotherBox_data() { areas_data(); }
    void noLineOrStubCrossesAnotherBox()
    {
        fillFromRow();
        ShownMap map;
        const area_map::MapScene &scene = *map.window.scene();
        QStringList crossed;
        for (const area_map::ExitLine *line : scene.lines()) {
            const area_map::MapLine &shown = line->mapLine();
            for (const area_map::RoomBox *box : scene.boxes()) {
                if (box->room() != shown.from && box->room() != shown.to &&
                    crosses(line->segment(), boxInScene(*box)))
                    crossed << QStringLiteral("line %1-%2 over %3")
                                   .arg(shown.from)
                                   .arg(shown.to)
                                   .arg(named(*box));
            }
        }
        for (const area_map::ExitStub *stub : scene.stubs()) {
            for (const area_map::RoomBox *box : scene.boxes()) {
                if (box->room() == stub->room())
                    continue;
                if (crosses(stub->segment(), boxInScene(*box)) ||
                    stub->labelSceneRect().intersects(boxInScene(*box)))
                    crossed
                        << QStringLiteral("stub of %1 over %2").arg(stub->room()).arg(named(*box));
            }
        }
        QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(", ")));
    }

    void noTwoStubLabelsOverlap_data() { areas_data(); }
    void noTwoStubLabelsOverlap()
    {
        fillFromRow();
        ShownMap map;
        const auto &stubs = map.window.scene()->stubs();
        for (std::size_t a = 0; a < stubs.size(); ++a) {
            for (std::size_t b = a + 1; b < stubs.size(); ++b) {
                QVERIFY2(!stubs[a]->labelSceneRect().intersects(stubs[b]->labelSceneRect()),
                         qPrintable(QStringLiteral("rooms %1 and %2")
                                        .arg(stubs[a]->room())
                                        .arg(stubs[b]->room())));
            }
        }
    }

    // A line joins two boxes side by side, from the side of its exit to the facing side, and
    // stands for what is there: the exit out, and the exit back when the line has no arrow, or
    // no exit at all on the side it arrives at when it has one.
    void everyLineIsTheExitsItStandsFor_data() { areas_data(); }
    void everyLineIsTheExitsItStandsFor()
    {
        fillFromRow();
        ShownMap map;
        const area_map::MapScene &scene = *map.window.scene();
        for (const area_map::ExitLine *line : scene.lines()) {
            const area_map::MapLine &shown = line->mapLine();
            const area_map::RoomBox &from = *scene.box(shown.from);
            const area_map::RoomBox &to = *scene.box(shown.to);
            const auto step = Module::StepOf(shown.fromDirection);
            QVERIFY(step.has_value());
            QCOMPARE(to.mapRoom().cell.x, from.mapRoom().cell.x + step->x);
            QCOMPARE(to.mapRoom().cell.y, from.mapRoom().cell.y + step->y);
            QCOMPARE(line->segment().p1(), from.port(shown.fromDirection));
            QCOMPARE(line->segment().p2(), to.port(area_map::Opposite(shown.fromDirection)));
            const auto leadsTo = [](const Module::Room &room, std::size_t direction) {
                return Module::AreaTarget(room.Exits[direction]);
            };
            QCOMPARE(leadsTo(Module::RoomAt(shown.from), shown.fromDirection),
                     std::optional<int>(shown.to));
            const Module::RoomExit &back =
                Module::RoomAt(shown.to).Exits[area_map::Opposite(shown.fromDirection)];
            if (shown.arrow())
                QVERIFY(back.Loc.empty());
            else
                QCOMPARE(leadsTo(Module::RoomAt(shown.to), *shown.toDirection),
                         std::optional<int>(shown.from));
        }
    }

    // The figure the documentation gives: Fit on a screen of 1600 x 1000 all given to the map.
    void fitShowsHarrowmereReadablyOnAScreen()
    {
        LoadHarrowmere();
        ShownMap map;
        MapView view(map.window.scene());
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(1600, 1000);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.fitArea();
        qInfo("Fit on 1600 x 1000: %.0f%% (the map %.0f x %.0f)", view.zoom() * 100,
              view.sceneRect().width(), view.sceneRect().height());
        QVERIFY2(view.zoom() >= MapView::ReadableZoom, qPrintable(QString::number(view.zoom())));
        for (const area_map::RoomBox *box : map.window.scene()->boxes())
            QVERIFY2(view.showsRoom(box->room()), qPrintable(box->name()));
    }
};

QTEST_MAIN(MapGeometryTest)
#include "map_geometry_test.moc"
