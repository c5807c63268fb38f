// The area map window: the map drawn from the tables (boxes, lines, stubs), how it follows a
// change, its clicks and keys, its findings, its zoom, and what a screen reader hears of it.

#include "map_area.h"

#include "area_map/findings_list.h"
#include "area_map/map_scene.h"
#include "area_map/map_style.h"
#include "area_map/map_view.h"
#include "area_map/room_box.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <array>
#include <cstdlib>

using namespace map_test;
using area_map::MapView;

Q_DECLARE_METATYPE(std::vector<map_test::Place>)

namespace {

// Four rooms in a square, joined both ways, and a loft above the south-east room.
const std::vector<Place> Square = {
    {0, "North-west", {{"east", "1"}, {"south", "2"}}},
    {1, "North-east", {{"west", "0"}, {"south", "3"}}},
    {2, "South-west", {{"north", "0"}, {"east", "3"}}},
    {3, "South-east", {{"north", "1"}, {"west", "2"}, {"up", "4"}}},
    {4, "Loft", {{"down", "3"}}},
};

// As the platform delivers one: press, release, then the second press as a double click.
void doubleClick(QWidget *widget, QPoint point)
{
    QWidget *window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, point));
}

// Opens the map's context menu on the box of `room`, as a right click does, and chooses the
// entry `choice` ("" closes the menu). Returns the entries it offered.
QStringList contextMenuOn(MapView &view, int room, const QString &choice)
{
    QStringList offered;
    QTimer::singleShot(0, &view, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            offered << action->text();
            if (action->text() == choice)
                chosen = action;
        }
        if (chosen != nullptr)
            chosen->trigger();
        menu->close();
    });
    const QPoint at = CentreOf(view, room);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    return offered;
}

// The pixels in the text colour, or near it, of a picture of the view.
int inkedPixels(const QImage &image, const QPalette &palette)
{
    const QColor ink = palette.color(QPalette::Text);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                    std::abs(pixel.blue() - ink.blue()) <
                60)
                ++inked;
        }
    }
    return inked;
}

void ctrlWheel(MapView &view, int steps)
{
    const QPointF at = view.viewport()->rect().center();
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), {}, {0, 120 * steps}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
}

QAccessibleInterface *accessibleMap(MapView *view)
{
    QAccessibleInterface *map = QAccessible::queryAccessibleInterface(view);
    if (map == nullptr)
        qFatal("the map has no accessible interface");
    return map;
}

} // namespace

class MapWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TestDocument().area().start(); }

    void titleNamesTheFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // Rooms in no file are work not saved yet.
        QTest::newRow("no file") << ""
                                 << "Area map - the new area*";
        QTest::newRow("a file") << "/home/builder/castle.loc"
                                << "Area map - castle.loc";
    }
    void titleNamesTheFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        BuildArea(Square);
        NameWorldFile("/home/builder/before.loc");
        ShownMap map;
        // A Load, a Save as or New changes the file; the editor's refresh shows it.
        NameWorldFile(file.toStdString());
        Refresh(map.window);
        QCOMPARE(map.window.windowTitle(), title);
        QVERIFY(map.window.isWindow());
        QVERIFY(!map.window.isModal());
        NameWorldFile({});
    }

    void drawsBoxesLinesAndStubs_data()
    {
        QTest::addColumn<std::vector<Place>>("rooms");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("stubs");
        QTest::newRow("exits both ways are one line")
            << std::vector<Place>{{0, "A", {{"east", "1"}}}, {1, "B", {{"west", "0"}}}}
            << QStringList{"0-1"} << QStringList{};
        QTest::newRow("a one-way exit is an arrow")
            << std::vector<Place>{{0, "A", {{"east", "1"}}}, {1, "B"}} << QStringList{"0->1"}
            << QStringList{};
        // A line joins the sides its exits leave from: an exit back by another side is a stub of
        // its own, and the line, of one exit, an arrow.
        QTest::newRow("back by another side: an arrow and a stub")
            << std::vector<Place>{{0, "A", {{"north", "1"}}}, {1, "B", {{"east", "0"}}}}
            << QStringList{"0->1"} << QStringList{"1 east: 0"};
        QTest::newRow("back by the stairs: an arrow and a mark")
            << std::vector<Place>{{0, "A", {{"east", "1"}}}, {1, "B", {{"up", "0"}}}}
            << QStringList{"0->1"} << QStringList{};
        QTest::newRow("two exits there, one back: a line where the box stands, stubs else")
            << std::vector<Place>{{0, "A", {{"east", "1"}, {"north", "1"}}},
                                  {1, "B", {{"west", "0"}}}}
            << QStringList{"0->1"} << QStringList{"0 east: 1", "1 west: 0"};
        // 3 belongs south of 1, where 4 stands: it stands apart, and 1's exit is a stub.
        QTest::newRow("a box elsewhere: a stub with its number")
            << std::vector<Place>{{0, "A", {{"east", "1"}, {"south", "2"}}},
                                  {1, "B", {{"south", "3"}}},
                                  {2, "C", {{"east", "4"}}},
                                  {3, "D"},
                                  {4, "E"}}
            << QStringList{"0->2", "0->1", "2->4"} << QStringList{"1 south: 3"};
        // 1 stands east of 0, but its west exit leads to 2: no line could say both.
        QTest::newRow("a side taken by an exit elsewhere: two stubs")
            << std::vector<Place>{{0, "A", {{"east", "1"}}}, {1, "B", {{"west", "2"}}}, {2, "C"}}
            << QStringList{} << QStringList{"0 east: 1", "1 west: 2"};
        QTest::newRow("a rounded loc is a questionable line")
            << std::vector<Place>{{0, "A", {{"east", "1.4"}}}, {1, "B", {{"west", "0"}}}}
            << QStringList{"0-1 warning"} << QStringList{};
        QTest::newRow("a room without a title is an error stub")
            << std::vector<Place>{{0, "A", {{"east", "5"}}}} << QStringList{}
            << QStringList{"0 east: 5 error"};
        QTest::newRow("outside the area") << std::vector<Place>{{0, "A", {{"south", "150"}}}}
                                          << QStringList{} << QStringList{"0 south: 150 error"};
        QTest::newRow("beyond 16 bits") << std::vector<Place>{{0, "A", {{"south", "99999"}}}}
                                        << QStringList{} << QStringList{"0 south: 99999 error"};
        QTest::newRow("another area is named")
            << std::vector<Place>{{0, "A", {{"west", "3", "forest"}}}, {3, "C"}} << QStringList{}
            << QStringList{"0 west: forest"};
        QTest::newRow("into its own room") << std::vector<Place>{{0, "A", {{"north", "0"}}}}
                                           << QStringList{} << QStringList{"0 north: 0"};
        QTest::newRow("up and down are marks, not lines")
            << std::vector<Place>{{0, "A", {{"up", "1"}, {"down", "150"}}}, {1, "B"}}
            << QStringList{} << QStringList{};
        QTest::newRow("a square: four lines")
            << Square << QStringList{"0-2", "0-1", "1-3", "2-3"} << QStringList{};
    }
    void drawsBoxesLinesAndStubs()
    {
        QFETCH(std::vector<Place>, rooms);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, stubs);
        BuildArea(rooms);
        ShownMap map;
        QList<int> titled;
        for (const Place &room : rooms)
            titled << room.n;
        QCOMPARE(Boxes(map.window), titled);
        QCOMPARE(DrawnLines(map.window), lines);
        QCOMPARE(DrawnStubs(map.window), stubs);
    }

    // Where the layout puts a room, its box stands: north up, east right.
    void boxesStandWhereTheLayoutPutsThem()
    {
        BuildArea(Square);
        ShownMap map;
        const auto *scene = map.window.scene();
        const QPointF northWest = scene->box(0)->pos();
        QCOMPARE(scene->box(1)->pos().y(), northWest.y());
        QVERIFY(scene->box(1)->pos().x() > northWest.x());
        QCOMPARE(scene->box(2)->pos().x(), northWest.x());
        QVERIFY(scene->box(2)->pos().y() > northWest.y());
    }

    void refreshFollowsTheTables()
    {
        BuildArea(Square);
        ShownMap map;
        // A new room, reached from the south-east room.
        ChangeRoom(5, [&](Module::Room &room) { room.Title = "Cellar"; });
        ChangeRoom(3, [&](Module::Room &room) { room.Exits[3].Loc = "5"; });
        Refresh(map.window);
        QCOMPARE(Boxes(map.window), (QList<int>{0, 1, 2, 3, 4, 5}));
        QVERIFY(DrawnLines(map.window).contains("3->5"));
        // A title removed: its box goes, and the exits into it become errors.
        ChangeRoom(1, [&](Module::Room &room) { room.Title.clear(); });
        Refresh(map.window);
        QCOMPARE(Boxes(map.window), (QList<int>{0, 2, 3, 4, 5}));
        QCOMPARE(DrawnLines(map.window), (QStringList{"0-2", "2-3", "3->5"}));
        QCOMPARE(DrawnStubs(map.window), (QStringList{"0 east: 1 error", "3 north: 1 error"}));
        QCOMPARE(map.window.findings()->count(),
                 static_cast<int>(map.window.scene()->picture().findings.size()));
        QCOMPARE(map.window.findings()->item(0)->text(),
                 QStringLiteral("room 0: the east exit leads to room 1, which has no title"));
    }

    // While hidden, the window draws nothing; it catches up when it is shown.
    void hiddenWindowCatchesUpWhenShown()
    {
        BuildArea(Square);
        ShownMap map;
        map.window.hide();
        ChangeRoom(4, [&](Module::Room &room) { room.Title.clear(); });
        Refresh(map.window);
        QCOMPARE(Boxes(map.window).size(), 5);
        map.window.show();
        QCOMPARE(Boxes(map.window), (QList<int>{0, 1, 2, 3}));
    }

    void refreshKeepsSelectionZoomAndScroll()
    {
        BuildGrid();
        ShownMap map;
        MapView *view = map.window.view();
        view->zoomIn();
        view->zoomIn();
        view->selectRoom(55);
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 17);
        const double zoom = view->zoom();
        const int across = view->horizontalScrollBar()->value();
        const int down = view->verticalScrollBar()->value();
        ChangeRoom(12, [&](Module::Room &room) { room.Title = "Renamed"; });
        Refresh(map.window);
        QCOMPARE(view->mapScene()->box(12)->name(), QStringLiteral("Room 12: Renamed"));
        QCOMPARE(view->zoom(), zoom);
        QCOMPARE(view->selectedRoom(), std::optional<int>(55));
        QCOMPARE(view->horizontalScrollBar()->value(), across);
        QCOMPARE(view->verticalScrollBar()->value(), down);
    }

    void currentRoomIsHighlightedAndInView()
    {
        BuildGrid();
        ShownMap map;
        MapView *view = map.window.view();
        for (int room : {99, 0, 45}) {
            map.window.showCurrentRoom(room);
            QVERIFY2(view->showsRoom(room), qPrintable(QString::number(room)));
            for (const area_map::RoomBox *box : view->mapScene()->boxes())
                QCOMPARE(box->isCurrent(), box->room() == room);
        }
        // The highlight survives a redraw.
        Refresh(map.window);
        QVERIFY(view->mapScene()->box(45)->isCurrent());
    }

    void clickOnABoxAsksForItsRoom()
    {
        BuildArea(Square);
        ShownMap map;
        MapView *view = map.window.view();
        QSignalSpy chosen(&map.window, &area_map::AreaMapWindow::roomChosen);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CentreOf(*view, 2));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 2);
        QCOMPARE(view->selectedRoom(), std::optional<int>(2));
        // A double click asks once; a click beside every box, or pressed on one box and
        // released on another, not at all.
        doubleClick(view->viewport(), CentreOf(*view, 3));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 3);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, CentreOf(*view, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, CentreOf(*view, 1));
        QCOMPARE(chosen.size(), 0);
    }

    // Pressed on a box only partly in view, the click still chooses it: the press does not scroll
    // the box away from under the pointer.
    void aClickOnABoxAtTheEdgeChoosesIt()
    {
        BuildGrid();
        ShownMap map;
        MapView *view = map.window.view();
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        const QRect box =
            view->mapFromScene(view->mapScene()->box(0)->sceneBoundingRect()).boundingRect();
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + box.right() -
                                              6);
        QVERIFY(!view->showsRoom(0));
        QSignalSpy chosen(&map.window, &area_map::AreaMapWindow::roomChosen);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(3, CentreOf(*view, 0).y()));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);
    }

    // A change that moves every box down a row keeps the editor's room in view.
    void theCurrentRoomStaysInViewWhenTheBoxesMove()
    {
        BuildGrid();
        const std::array<Module::Room, 10> firstRow = [] {
            std::array<Module::Room, 10> rooms;
            for (int n = 0; n < 10; ++n) {
                rooms[static_cast<std::size_t>(n)] = Module::RoomAt(n);
                ChangeRoom(n, [&](Module::Room &room) { room.Title.clear(); });
            }
            return rooms;
        }();
        ShownMap map;
        MapView *view = map.window.view();
        map.window.showCurrentRoom(99);
        QVERIFY(view->showsRoom(99));
        for (int n = 0; n < 10; ++n)
            ChangeRoom(n,
                       [&](Module::Room &room) { room = firstRow[static_cast<std::size_t>(n)]; });
        map.window.layOutAfresh();
        QCoreApplication::processEvents();
        QVERIFY(view->showsRoom(99));
    }

    // The row given back goes above the boxes kept, and they stay where they stood on screen.
    void keptBoxesStayWhereTheyStood()
    {
        BuildGrid();
        for (int n = 0; n < 10; ++n)
            ChangeRoom(n, [](Module::Room &room) { room.Title.clear(); });
        ShownMap map;
        MapView *view = map.window.view();
        view->zoomIn();
        map.window.showCurrentRoom(55);
        const QPoint before = CentreOf(*view, 55);
        BuildGrid();
        Refresh(map.window);
        QCOMPARE(Boxes(map.window).size(), 100);
        QCOMPARE(CentreOf(*view, 55), before);
        QVERIFY(map.window.scene()->box(5)->pos().y() < map.window.scene()->box(15)->pos().y());
    }

    // The editor's room, given a box again by a title, comes into view wherever the view stood.
    void theCurrentRoomComesIntoViewWithItsBox()
    {
        BuildGrid();
        ShownMap map;
        MapView *view = map.window.view();
        map.window.showCurrentRoom(55);
        ChangeRoom(55, [&](Module::Room &room) { room.Title.clear(); });
        Refresh(map.window);
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        ChangeRoom(55, [&](Module::Room &room) { room.Title = "Back again"; });
        Refresh(map.window);
        QVERIFY(view->showsRoom(55));
    }

    // Fit shows the whole of a long area, a road of a hundred rooms, in the window's first size.
    void fitShowsALongAreaWhole()
    {
        std::vector<Place> road;
        for (int n = 0; n < Module::RoomCount; ++n) {
            std::vector<Exit> exits;
            if (n > 0)
                exits.push_back({"west", std::to_string(n - 1)});
            if (n + 1 < Module::RoomCount)
                exits.push_back({"east", std::to_string(n + 1)});
            road.push_back({n, "Road " + std::to_string(n), exits});
        }
        BuildArea(road);
        ShownMap map;
        MapView *view = map.window.view();
        view->fitArea();
        QCoreApplication::processEvents(); // the scroll bars the fit made needless go
        QVERIFY(view->showsRoom(0));
        QVERIFY(view->showsRoom(99));
    }

    void keysWalkTheExits_data()
    {
        QTest::addColumn<int>("start"); // -1: nothing selected, the editor's room is 3
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selected");
        QTest::newRow("Right follows east") << 0 << QList<int>{Qt::Key_Right} << 1;
        QTest::newRow("Down follows south") << 0 << QList<int>{Qt::Key_Down} << 2;
        QTest::newRow("Down, Right, Up, Left: round the square")
            << 0 << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left} << 0;
        QTest::newRow("no exit that way: stays") << 0 << QList<int>{Qt::Key_Left} << 0;
        QTest::newRow("Page Up follows up") << 3 << QList<int>{Qt::Key_PageUp} << 4;
        QTest::newRow("Page Down follows down") << 4 << QList<int>{Qt::Key_PageDown} << 3;
        QTest::newRow("End and Home: last and first") << 2 << QList<int>{Qt::Key_End} << 4;
        QTest::newRow("the first key starts at the editor's room")
            << -1 << QList<int>{Qt::Key_Right} << 3;
    }
    void keysWalkTheExits()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, selected);
        BuildArea(Square);
        ShownMap map;
        MapView *view = map.window.view();
        map.window.showCurrentRoom(3);
        view->mapScene()->clearSelection();
        if (start >= 0)
            view->selectRoom(start);
        QSignalSpy chosen(&map.window, &area_map::AreaMapWindow::roomChosen);
        for (int key : keys)
            QTest::keyClick(view, Qt::Key(key));
        QCOMPARE(view->selectedRoom(), std::optional<int>(selected));
        QCOMPARE(chosen.size(), 0);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), selected);
    }

    // A stub leads to no box: the keys do not follow it.
    void keysDoNotFollowAStub()
    {
        BuildArea({{0, "A", {{"east", "5"}, {"west", "1", "forest"}}}, {1, "B"}});
        ShownMap map;
        MapView *view = map.window.view();
        view->selectRoom(0);
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(view->selectedRoom(), std::optional<int>(0));
    }

    void findingsListTheCheck()
    {
        BuildArea({{0, "A", {{"east", "5"}, {"north", "4.5"}}}, {4, "B", {{"south", "0"}}}});
        ShownMap map;
        const area_map::FindingsList *list = map.window.findings();
        const auto findings = Module::CheckArea(Module::Tables());
        QCOMPARE(list->count(), static_cast<int>(findings.size()));
        QStringList kinds;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem *item = list->item(row);
            const auto &finding = findings[static_cast<std::size_t>(row)];
            QCOMPARE(item->text(), QString::fromStdString(finding.text));
            QVERIFY(!item->icon().isNull());
            const QString heard = item->data(Qt::AccessibleTextRole).toString();
            kinds << heard.section(QLatin1Char(':'), 0, 0);
            QCOMPARE(heard.section(QStringLiteral(": "), 1), item->text());
            if (finding.severity != Module::Severity::Note)
                QVERIFY(item->foreground().color() != list->palette().color(QPalette::Text));
        }
        QCOMPARE(kinds, (QStringList{"Warning", "Error"}));
    }

    void choosingAFindingAsksForItsRoomAndExit()
    {
        BuildArea({{0, "A", {{"east", "5"}}}, {3, "Alone"}});
        ShownMap map;
        area_map::FindingsList *list = map.window.findings();
        QSignalSpy exits(&map.window, &area_map::AreaMapWindow::exitChosen);
        QSignalSpy rooms(&map.window, &area_map::AreaMapWindow::roomChosen);
        // Row 1: room 0's east exit leads to room 5, which has no title. Row 2: nothing leads to
        // room 3. Enter chooses, as does a double click.
        list->setFocus();
        list->setCurrentRow(1);
        QCOMPARE(map.window.view()->selectedRoom(), std::optional<int>(0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(exits.size(), 1);
        QCOMPARE(exits.at(0).at(0).toInt(), 0);
        QCOMPARE(exits.at(0).at(1).value<std::size_t>(), std::size_t{3});
        QCOMPARE(list->item(2)->text(),
                 QStringLiteral("room 3: no exit of another room leads here"));
        doubleClick(list->viewport(), list->visualItemRect(list->item(2)).center());
        QCOMPARE(rooms.size(), 1);
        QCOMPARE(rooms.at(0).at(0).toInt(), 3);
        QCOMPARE(exits.size(), 1);
    }

    void refreshKeepsTheFindingChosen()
    {
        BuildArea({{0, "A", {{"east", "5"}}}, {3, "Alone"}});
        ShownMap map;
        area_map::FindingsList *list = map.window.findings();
        list->setCurrentRow(2); // nothing leads to room 3
        ChangeRoom(1, [&](Module::Room &room) { room.Title = "New"; });
        ChangeRoom(1, [&](Module::Room &room) {
            room.Exits[0].Loc = "9";
        }); // a new error, listed before it
        Refresh(map.window);
        QCOMPARE(list->currentItem()->text(),
                 QStringLiteral("room 3: no exit of another room leads here"));
    }

    void zoomKeysWheelAndFit()
    {
        BuildGrid();
        ShownMap map;
        MapView *view = map.window.view();
        const double start = view->zoom();
        QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
        const double in = view->zoom();
        QVERIFY(in > start);
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(view->zoom() > in);
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->zoom(), in);
        ctrlWheel(*view, -2);
        QVERIFY(view->zoom() < in);
        ctrlWheel(*view, 40);
        QCOMPARE(view->zoom(), MapView::MaxZoom);
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(view->zoom() < 1);
        // The scroll bars the zoom in needed go at the event loop's next turn, and the view with
        // them: the area is whole in the viewport as it is then.
        QCoreApplication::processEvents();
        for (const area_map::RoomBox *box : view->mapScene()->boxes())
            QVERIFY2(view->showsRoom(box->room()), qPrintable(box->name()));
    }

    // A small area is not blown up to fill the window: fit shows it at its natural size at most.
    void fitKeepsASmallAreaAtItsSize()
    {
        BuildArea({{0, "Top", {{"south", "1"}}}, {1, "Bottom", {{"north", "0"}}}});
        ShownMap map;
        MapView *view = map.window.view();
        view->zoomIn();
        view->fitArea();
        QCOMPARE(view->zoom(), 1.0);
        for (int room : {0, 1})
            QVERIFY(view->showsRoom(room));
    }

    // Red is never the only mark: an exit the check finds fault with is drawn in another line
    // style as well, on a light palette as on a dark one.
    void troubleShowsInTheLineStyle()
    {
        QPalette dark;
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, Qt::white);
        for (const QPalette &palette : {QPalette(), dark}) {
            const auto styleOf = [&](area_map::Trouble trouble) {
                return area_map::ExitPen(palette, trouble).style();
            };
            QCOMPARE(styleOf(area_map::Trouble::None), Qt::SolidLine);
            QCOMPARE(styleOf(area_map::Trouble::Error), Qt::DashLine);
            QCOMPARE(styleOf(area_map::Trouble::Warning), Qt::DotLine);
            QVERIFY(area_map::TroubleColour(palette, area_map::Trouble::Error) !=
                    palette.color(QPalette::Text));
        }
    }

    void contextMenuOffersTheMapsCommands()
    {
        BuildArea(Square);
        ShownMap map;
        QCOMPARE(contextMenuOn(*map.window.view(), 0, {}),
                 (QStringList{"Zoom in", "Zoom out", "Fit the area", "Lay out afresh",
                              "Save picture..."}));
    }

    // On a box with a one-way exit, or one that a one-way exit leads to, the menu offers to link
    // it back; not where the check finds worse than one way (a rounded loc).
    void contextMenuOffersToLinkBack_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QStringList>("offers");
        QTest::newRow("the room it leaves")
            << 0 << QStringList{"Link back: room 1's west exit to room 0"};
        QTest::newRow("the room it leads to")
            << 1 << QStringList{"Link back: room 1's west exit to room 0"};
        QTest::newRow("by the stairs") << 2 << QStringList{"Link back: room 3's up exit to room 2"};
        QTest::newRow("a rounded loc") << 4 << QStringList{};
    }
    void contextMenuOffersToLinkBack()
    {
        QFETCH(int, room);
        QFETCH(QStringList, offers);
        BuildArea({{0, "Gate", {{"east", "1"}}},
                   {1, "Yard"},
                   {2, "Stairs", {{"down", "3"}}},
                   {3, "Cellar"},
                   {4, "Shed", {{"south", "5.4"}}},
                   {5, "Pen"}});
        ShownMap map;
        MapView *view = map.window.view();
        QSignalSpy chosen(&map.window, &area_map::AreaMapWindow::linkBackChosen);
        const QString choice = offers.isEmpty() ? QString() : offers.front();
        const QStringList texts = contextMenuOn(*view, room, choice);
        QCOMPARE(texts.mid(0, offers.size()), offers);
        QCOMPARE(texts.size(), offers.size() + 5);
        QCOMPARE(chosen.size(), offers.isEmpty() ? 0 : 1);
        if (!offers.isEmpty()) {
            const int from = room == 2 ? 2 : 0;
            QCOMPARE(chosen.at(0).at(0).toInt(), from);
            QCOMPARE(chosen.at(0).at(1).value<std::size_t>(), std::size_t{room == 2 ? 5U : 3U});
        }
    }

    // The note that an exit is one way offers "Link back", by the list's context menu and by the
    // button below it; no other finding does.
    void aOneWayNoteOffersLinkBack()
    {
        BuildArea({{0, "Gate", {{"east", "1"}}}, {1, "Yard"}, {2, "Shed", {{"east", "5"}}}});
        ShownMap map;
        area_map::FindingsList *list = map.window.findings();
        QAction *linkBack = list->linkBackAction();
        QCOMPARE(map.window.linkBackButton()->defaultAction(), linkBack);
        QVERIFY(list->actions().contains(linkBack));
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        QSignalSpy chosen(&map.window, &area_map::AreaMapWindow::linkBackChosen);
        QStringList offering;
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            if (linkBack->isEnabled())
                offering << list->item(row)->text();
        }
        QCOMPARE(offering, (QStringList{"room 0: the east exit leads to room 1, and no exit of "
                                        "room 1 leads back to room 0"}));
        list->setCurrentRow(1);
        map.window.linkBackButton()->click();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);
        QCOMPARE(chosen.at(0).at(1).value<std::size_t>(), std::size_t{3});
        list->setCurrentRow(0);
        linkBack->trigger(); // disabled: nothing
        QCOMPARE(chosen.size(), 1);
    }

    // A drag from a box's north, south, west or east edge to another box asks for that exit
    // there and back; a drag that ends on its own box is a click, one from the middle of a box
    // or onto no box asks nothing.
    void dragToDrawAnExit_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("side"); // an index into Directions; -1: the middle of the box
        QTest::addColumn<int>("to");   // -1: no box
        QTest::addColumn<QString>("asked");
        QTest::newRow("east edge to another box") << 0 << 3 << 3 << "exit 0 east to 3";
        QTest::newRow("north edge") << 2 << 0 << 1 << "exit 2 north to 1";
        QTest::newRow("west edge") << 3 << 2 << 0 << "exit 3 west to 0";
        QTest::newRow("south edge") << 1 << 1 << 2 << "exit 1 south to 2";
        QTest::newRow("back onto its own box: a click") << 0 << 3 << 0 << "room 0";
        QTest::newRow("from the middle: nothing") << 0 << -1 << 3 << "";
        QTest::newRow("onto no box: nothing") << 0 << 1 << -1 << "";
    }
    void dragToDrawAnExit()
    {
        QFETCH(int, from);
        QFETCH(int, side);
        QFETCH(int, to);
        QFETCH(QString, asked);
        BuildArea(Square);
        ShownMap map;
        MapView *view = map.window.view();
        QStringList heard;
        connect(&map.window, &area_map::AreaMapWindow::exitDrawn, &map.window,
                [&](int room, std::size_t direction, int target) {
                    heard << QStringLiteral("exit %1 %2 to %3")
                                 .arg(room)
                                 .arg(QString::fromUtf8(Module::Directions[direction].Word.data()))
                                 .arg(target);
                });
        connect(&map.window, &area_map::AreaMapWindow::roomChosen, &map.window,
                [&](int room) { heard << QStringLiteral("room %1").arg(room); });
        const QPoint start = side < 0 ? CentreOf(*view, from) : EdgeOf(*view, from, side);
        QCOMPARE(view->edgeAt(start), side < 0 ? std::nullopt : std::optional<std::size_t>(side));
        const QPoint end = to < 0 ? QPoint(2, 2) : CentreOf(*view, to);
        Drag(*view, start, end);
        QCOMPARE(heard.join(", "), asked);
    }

    // Over a box's edge the pointer shows that a drag there draws an exit.
    void theEdgeShowsWhereADrawStarts()
    {
        BuildArea(Square);
        ShownMap map;
        MapView *view = map.window.view();
        const auto hover = [&](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
            return view->viewport()->cursor().shape();
        };
        QCOMPARE(hover(EdgeOf(*view, 0, 3)), Qt::CrossCursor);
        QCOMPARE(hover(CentreOf(*view, 0)), Qt::ArrowCursor);
        QCOMPARE(hover(EdgeOf(*view, 2, 0)), Qt::CrossCursor);
        QCOMPARE(hover(QPoint(2, 2)), Qt::ArrowCursor);
    }

    // The map follows a change once the handler that made it is done, however many changes it
    // made: the box clicked outlives the click, and the map is drawn once.
    void aChangeIsDrawnOnceItsHandlerIsDone()
    {
        BuildArea(Square);
        ShownMap map;
        MapView *view = map.window.view();
        QSignalSpy drawn(map.window.scene(), &area_map::MapScene::drawn);
        const area_map::RoomBox *clicked = map.window.scene()->box(2);
        bool keptInTheHandler = false;
        connect(&map.window, &area_map::AreaMapWindow::roomChosen, &map.window, [&](int room) {
            // As the editor does: the room left is stored and the room chosen shown, each a
            // change the map is told of.
            ChangeRoom(room, [](Module::Room &chosen) { chosen.Title = "Chosen"; });
            map.window.refresh();
            keptInTheHandler = map.window.scene()->box(2) == clicked;
        });
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CentreOf(*view, 2));
        QVERIFY(keptInTheHandler);
        QVERIFY(map.window.scene()->box(2) == clicked);
        QCOMPARE(drawn.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(map.window.scene()->box(2)->name(), QStringLiteral("Room 2: Chosen"));
        Refresh(map.window);
        QCOMPARE(drawn.size(), 2);
    }

    void titleMarksWhatIsUnsaved()
    {
        BuildArea(Square);
        NameWorldFile("/home/builder/castle.loc");
        ShownMap map;
        map.window.showUnsaved(true);
        QCOMPARE(map.window.windowTitle(), QStringLiteral("Area map - castle.loc*"));
        Refresh(map.window);
        QCOMPARE(map.window.windowTitle(), QStringLiteral("Area map - castle.loc*"));
        map.window.showUnsaved(false);
        QCOMPARE(map.window.windowTitle(), QStringLiteral("Area map - castle.loc"));
        NameWorldFile({});
    }

    // With nothing to say, the findings fold away and the map takes the window's width.
    void findingsFoldAwayWhenEmpty()
    {
        BuildArea(Square);
        ShownMap map;
        QVERIFY(!map.window.findingsPane()->isVisibleTo(&map.window));
        ChangeRoom(0, [](Module::Room &room) { room.Exits[0].Loc = "150"; });
        Refresh(map.window);
        QVERIFY(map.window.findingsPane()->isVisibleTo(&map.window));
        ChangeRoom(0, [](Module::Room &room) { room.Exits[0].Loc.clear(); });
        Refresh(map.window);
        QVERIFY(!map.window.findingsPane()->isVisibleTo(&map.window));
    }

    // Drawn in the view's own size, not the map's: as large at 2% as at 400%.
    void anEmptyAreaSaysSoAtAnyZoom()
    {
        BuildArea({});
        ShownMap map;
        MapView *view = map.window.view();
        QList<int> inked;
        for (double zoom : {MapView::MinZoom, 1.0, MapView::MaxZoom}) {
            view->setTransform(QTransform::fromScale(zoom, zoom));
            inked << inkedPixels(view->viewport()->grab().toImage(), view->palette());
        }
        QVERIFY2(inked[0] > 30, qPrintable(QString::number(inked[0])));
        QCOMPARE(inked[0], inked[1]);
        QCOMPARE(inked[1], inked[2]);
        QAccessibleInterface *list = accessibleMap(view);
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("No room has a title yet."));
    }

    // A box shows its whole title on one line or two, as narrow as that allows within the
    // bounds; only a title longer than two lines of the widest box is cut, and its tooltip keeps
    // it whole.
    void aBoxShowsItsWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << "Smithy" << 1 << true;
        QTest::newRow("two lines") << "Castle Harrow, well tower foot" << 2 << true;
        QTest::newRow("a long word") << "Supercalifragilisticexpialidocious hall" << 2 << true;
        QTest::newRow("longer than two lines")
            << "The long gallery of the old keep, hung with the banners of every lord who held "
               "it"
            << 2 << false;
    }
    void aBoxShowsItsWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(bool, whole);
        BuildArea({{0, title.toStdString()}, {1, "Smithy"}});
        ShownMap map;
        const area_map::RoomBox *box = map.window.scene()->box(0);
        const QStringList shown = box->titleLines();
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.join(QString()).remove(QLatin1Char(' ')) ==
                     QString(title).remove(QLatin1Char(' ')),
                 whole);
        if (!whole)
            QVERIFY(shown.back().endsWith(QChar(0x2026)));
        QVERIFY(box->toolTip().contains(title));
        const QRectF rect = box->boxRect();
        QVERIFY(rect.width() >= area_map::MinBoxWidth && rect.width() <= area_map::MaxBoxWidth);
        // Every line fits in the box, beside and below the number.
        QFont bold = map.window.scene()->font();
        bold.setBold(true);
        const QFontMetricsF metrics(map.window.scene()->font());
        for (const QString &line : shown)
            QVERIFY2(metrics.horizontalAdvance(line) <= rect.width(), qPrintable(line));
        QVERIFY(QFontMetricsF(bold).lineSpacing() + lines * metrics.lineSpacing() <= rect.height());
    }

    // The map first opens as much of the area as fits at a zoom where the numbers read, the
    // editor's room in view; a small area at its natural size.
    void opensAtAReadableZoom_data()
    {
        QTest::addColumn<bool>("harrowmere");
        QTest::newRow("a small area") << false;
        QTest::newRow("Harrowmere") << true;
    }
    void opensAtAReadableZoom()
    {
        QFETCH(bool, harrowmere);
        if (harrowmere)
            LoadHarrowmere();
        else
            BuildArea(Square);
        TestDocument().area().goTo(harrowmere ? 94 : 3);
        QWidget editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto *map = new area_map::AreaMapWindow(TestDocument(), &editor);
        map->showCurrentRoom(Module::CurrentRoom);
        map->showBeside();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        const MapView *view = map->view();
        if (harrowmere)
            QVERIFY2(view->zoom() >= MapView::ReadableZoom && view->zoom() < 1,
                     qPrintable(QString::number(view->zoom())));
        else
            QCOMPARE(view->zoom(), 1.0);
        QVERIFY(view->showsRoom(Module::CurrentRoom));
    }

    void boxesAreNamedForAScreenReader_data()
    {
        QTest::addColumn<std::vector<Place>>("rooms");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("the hall")
            << std::vector<Place>{{5, "The Hall", {{"north", "6"}, {"east", "7"}, {"up", "12"}}},
                                  {6, "Porch", {{"south", "5"}}},
                                  {7, "Garden"},
                                  {12, "Attic", {{"down", "5"}}}}
            << QStringList{"Room 5: The Hall", "Room 6: Porch", "Room 7: Garden", "Room 12: Attic"}
            << QStringList{"north to room 6, east to room 7 (one way), up to room 12",
                           "south to room 5", "no exits", "down to room 5"};
        QTest::newRow("exits the check finds fault with")
            << std::vector<Place>{{1,
                                   "Yard",
                                   {{"north", "4.5"},
                                    {"south", "150"},
                                    {"west", "9"},
                                    {"east", "3", "forest"},
                                    {"down", "abc"}}},
                                  {4, "Shed"}}
            << QStringList{"Room 1: Yard", "Room 4: Shed"}
            << QStringList{"north to room 4 (one way, loc \"4.5\"), south to 150 (outside the "
                           "rooms 0 to 99), west to room 9 (no title), east to room 3 (in the "
                           "area \"forest\"), down to room 0 (no title, loc \"abc\")",
                           "no exits"};
    }
    void boxesAreNamedForAScreenReader()
    {
        QFETCH(std::vector<Place>, rooms);
        QFETCH(QStringList, names);
        QFETCH(QStringList, descriptions);
        BuildArea(rooms);
        ShownMap map;
        QAccessibleInterface *list = accessibleMap(map.window.view());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Map"));
        QCOMPARE(list->childCount(), names.size());
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *box = list->child(i);
            QVERIFY(box != nullptr && box->isValid());
            QCOMPARE(box->role(), QAccessible::ListItem);
            QCOMPARE(box->text(QAccessible::Name), names[i]);
            QCOMPARE(box->text(QAccessible::Description), descriptions[i]);
            QCOMPARE(list->indexOfChild(box), i);
            QCOMPARE(box->parent(), list);
        }
    }

    void aScreenReaderCanChooseABox()
    {
        BuildArea(Square);
        ShownMap map;
        QAccessibleInterface *list = accessibleMap(map.window.view());
        QAccessibleInterface *box = list->child(3);
        QSignalSpy chosen(&map.window, &area_map::AreaMapWindow::roomChosen);
        QAccessibleActionInterface *actions = box->actionInterface();
        QVERIFY(actions != nullptr);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 3);
        QVERIFY(box->state().selected);
        // The box a point of the screen is on, and the box focused.
        const QPoint onScreen =
            map.window.view()->viewport()->mapToGlobal(CentreOf(*map.window.view(), 1));
        QCOMPARE(list->childAt(onScreen.x(), onScreen.y()), list->child(1));
        map.window.view()->setFocus();
        QCOMPARE(list->focusChild(), box);
        // After a redraw the same room's item is the same, and still good.
        Refresh(map.window);
        QCOMPARE(list->child(3), box);
        QVERIFY(box->isValid());
        ChangeRoom(3, [&](Module::Room &room) { room.Title.clear(); });
        Refresh(map.window);
        QVERIFY(!box->isValid());
        QCOMPARE(list->childCount(), 4);
    }

    void findingsAreAnAccessibleList()
    {
        BuildArea({{0, "A", {{"east", "5"}}}});
        ShownMap map;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(map.window.findings());
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Findings"));
    }

    void opensBesideTheEditor_data()
    {
        QTest::addColumn<int>("editorLeft");
        QTest::addColumn<QString>("side");
        QTest::newRow("room on the right") << 0 << "right";
        QTest::newRow("room on the left only") << -1 << "left";
    }
    void opensBesideTheEditor()
    {
        QFETCH(int, editorLeft);
        QFETCH(QString, side);
        BuildArea(Square);
        QWidget editor;
        const QRect screen = editor.screen()->availableGeometry();
        editor.resize(30, 30);
        editor.move(editorLeft < 0 ? screen.right() - 30 : screen.left(), screen.top());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto *map = new area_map::AreaMapWindow(TestDocument(), &editor);
        QVERIFY(map->isWindow());
        map->showBeside();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        const QRect frame = editor.frameGeometry();
        const QRect placed = map->frameGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(side));
        if (side == "right")
            QVERIFY(placed.left() > frame.right());
        else
            QVERIFY(placed.right() < frame.left());
        QCOMPARE(placed.top(), frame.top());
    }
};

QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
