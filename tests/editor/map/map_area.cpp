/*
 * Fills one shared area document from tables, shows a map window on it, and reads back what the
 * window drew as text or as points in the view. The building helpers gather rooms into an edit and
 * apply it to that document, so its state carries over from test to test until the next start(). A
 * test builds first, then makes a ShownMap, then reads; after a later change it calls Refresh
 * before it reads again.
 */
#include "map_area.h"

#include "area_map/exit_items.h"
#include "area_map/map_scene.h"
#include "area_map/map_view.h"
#include "area_map/room_box.h"

#include "world/editor_state.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <QApplication>
#include <QTest>

namespace map_test {

namespace {

// The word brings its own leading space, so callers append it directly: "0-1" becomes "0-1
// warning", and an item without trouble gains nothing.
QString troubleWord(area_map::Trouble trouble)
{
    switch (trouble) {
    case area_map::Trouble::Error:
        return QStringLiteral(" error");
    case area_map::Trouble::Warning:
        return QStringLiteral(" warning");
    case area_map::Trouble::None:
        break;
    }
    return {};
}

} // namespace

Document &TestDocument()
{
    static Document document;
    return document;
}

void BuildArea(const std::vector<Place> &rooms)
{
    // The edit below names only the rooms given, so without this start the rooms of an earlier
    // test would stay.
    TestDocument().area().start();
    Module::Edit edit{"Build", {}, std::nullopt};
    for (const Place &given : rooms) {
        edit.rooms.emplace_back(static_cast<std::int16_t>(given.n), Module::Room{});
        Module::Room &room = edit.rooms.back().second;
        room.Title = given.title;
        for (const Exit &exit : given.exits) {
            const auto direction = Module::FindDirection(exit.direction);
            // An unknown word gives an empty result, which must not be dereferenced below; qFatal
            // ends the program first.
            if (!direction)
                qFatal("no direction \"%s\" in the table", exit.direction);
            // Exits are slots indexed by direction, so a second exit the same way replaces the
            // first.
            room.Exits[*direction] = {exit.loc, exit.area, "", ""};
        }
    }
    TestDocument().area().apply(edit);
}

void ChangeRoom(int n, const std::function<void(Module::Room &)> &change)
{
    // The change is made on a copy and goes back as an edit of one room, so the document itself
    // applies it.
    Module::Room room = TestDocument().area().room(n);
    change(room);
    TestDocument().area().apply(
        Module::Edit{"Set", {{static_cast<std::int16_t>(n), room}}, std::nullopt});
}

void NameWorldFile(const std::string &path)
{
    TestDocument().area().saved(path, {});
}

void BuildGrid()
{
    std::vector<Place> rooms;
    for (int n = 0; n < Module::RoomCount; ++n) {
        // The tens digit is the row and the units digit the column. Room 0 gets only south 10 and
        // east 1; room 55 gets 45, 65, 54 and 56.
        Place room{n, "Room " + std::to_string(n)};
        if (n >= 10)
            room.exits.push_back({"north", std::to_string(n - 10)});
        if (n < 90)
            room.exits.push_back({"south", std::to_string(n + 10)});
        if (n % 10 > 0)
            room.exits.push_back({"west", std::to_string(n - 1)});
        if (n % 10 < 9)
            room.exits.push_back({"east", std::to_string(n + 1)});
        rooms.push_back(room);
    }
    BuildArea(rooms);
}

void FillArea(const Module::Area &area)
{
    // Building from no rooms is done for its reset alone.
    BuildArea(std::vector<Place>{});
    Module::Edit edit{"Fill", {}, std::nullopt};
    for (std::int16_t n = 0; n < Module::RoomCount; ++n)
        edit.rooms.emplace_back(n, area[static_cast<std::size_t>(n)]);
    TestDocument().area().apply(edit);
}

void LoadHarrowmere()
{
    const Module::LoadResult read = Module::ReadWorldFile(HARROWMERE_LOC);
    if (!read.readable || !read.file.exists)
        qFatal("the sample area %s cannot be read: %s", HARROWMERE_LOC, read.error.c_str());
    FillArea(read.rooms);
}

ShownMap::ShownMap()
{
    window.setDialogs(dialogs);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Refresh(window);
}

void Refresh(area_map::AreaMapWindow &map)
{
    // The window puts its drawing off to the event loop, so without processEvents a test would
    // still read the old picture.
    map.refresh();
    QCoreApplication::processEvents();
}

QStringList DrawnLines(const area_map::AreaMapWindow &map)
{
    QStringList drawn;
    for (const area_map::ExitLine *line : map.scene()->lines()) {
        const area_map::MapLine &shown = line->mapLine();
        drawn << QStringLiteral("%1%2%3%4")
                     .arg(shown.from)
                     .arg(shown.arrow() ? QStringLiteral("->") : QStringLiteral("-"))
                     .arg(shown.to)
                     .arg(troubleWord(shown.trouble));
    }
    return drawn;
}

QStringList DrawnStubs(const area_map::AreaMapWindow &map)
{
    QStringList drawn;
    for (const area_map::ExitStub *stub : map.scene()->stubs()) {
        const auto word = Module::Directions[stub->mapExit().direction].Word;
        // The three texts go in by one arg() call, which does not search inserted text again, so a
        // label holding a percent sign and a digit stays intact.
        drawn << QStringLiteral("%1 %2: %3%4")
                     .arg(stub->room())
                     .arg(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())),
                          stub->label(), troubleWord(stub->mapExit().trouble));
    }
    return drawn;
}

QList<int> Boxes(const area_map::AreaMapWindow &map)
{
    QList<int> rooms;
    for (const area_map::RoomBox *box : map.scene()->boxes())
        rooms << box->room();
    return rooms;
}

QPoint CentreOf(const area_map::MapView &view, int room)
{
    const area_map::RoomBox *box = view.mapScene()->box(room);
    if (box == nullptr)
        qFatal("room %d has no box", room);
    return view.mapFromScene(box->sceneBoundingRect().center());
}

// The point lies two pixels inside the side, so it still hits the box. The room must have a box.
QPoint EdgeOf(const area_map::MapView &view, int room, int side)
{
    const area_map::RoomBox *box = view.mapScene()->box(room);
    const QRect rect = view.mapFromScene(box->mapToScene(box->boxRect())).boundingRect();
    const QPoint centre = rect.center();
    switch (side) {
    case 0:
        return {centre.x(), rect.top() + 2};
    case 1:
        return {centre.x(), rect.bottom() - 2};
    case 2:
        return {rect.left() + 2, centre.y()};
    default:
        return {rect.right() - 2, centre.y()};
    }
}

void Drag(area_map::MapView &view, QPoint from, QPoint to)
{
    // Events go to the viewport, where a scroll area takes its mouse input. The halfway move makes
    // the view see movement with the button held before the end point is reached.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view.viewport(), (from + to) / 2);
    QTest::mouseMove(view.viewport(), to);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
}

} // namespace map_test
