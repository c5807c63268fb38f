// The room list in the area map and Go to room by title, through the real window: the rows and
// their marks, the filter, Enter and a double click going to a room, and Ctrl+G taking a number or
// the start of a title (several rooms: the list, filtered).

#include "script.h"

#include "area_map/area_map_window.h"
#include "area_map/room_list.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace behaviour;

namespace {

const std::vector<AreaRoom> Castle{
    {0, "Castle Harrow, gate", {{"north", "1"}, {"east", "12"}}},
    {1, "Castle Harrow, keep", {{"south", "0"}, {"up", "3", "towers"}}},
    {4, "Harrow Road, mile 1", {{"west", "abc"}}},
    {12, "Chapel", {{"west", "0"}, {"north", "40"}}},
    {15, "Cellar 12"},
};

QList<int> shown(const area_map::RoomList &list)
{
    QList<int> rooms;
    for (const int room : list.shownRooms())
        rooms << room;
    return rooms;
}

} // namespace

class RoomListTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init()
    {
        editor = std::make_unique<Editor>();
        setRooms(*editor, Castle);
        editor->form().transfer().ShowRoom(); // the window shows room 0 as the tables hold it
    }
    void cleanup() { editor.reset(); }

    // One row a room with a title: its number, title, exits and the check's weightiest mark.
    void theRows()
    {
        area_map::AreaMapWindow &map = openAreaMap(editor->form());
        QCOMPARE(map.lists()->tabText(0), "&Rooms");
        QCOMPARE(map.lists()->tabText(1), "M&atches"); // no find yet
        const QTreeWidget &view = *map.roomList()->view();
        QStringList rows;
        for (int row = 0; row < view.topLevelItemCount(); ++row) {
            const QTreeWidgetItem &item = *view.topLevelItem(row);
            rows << QStringList{item.text(0), item.text(1), item.text(2), item.text(3)}.join(" | ");
        }
        QCOMPARE(rows, (QStringList{
                           "0 | Castle Harrow, gate | N 1, E 12 | ",
                           "1 | Castle Harrow, keep | S 0, U 3 (towers) | Note",
                           "4 | Harrow Road, mile 1 | W abc | Warning",
                           "12 | Chapel | N 40, W 0 | Error",
                           "15 | Cellar 12 |  | Note",
                       }));
        // The list follows the rooms.
        editor->changeRoom(40, [](Module::Room &room) { room.Title = "Crypt"; });
        QTRY_COMPARE(view.topLevelItemCount(), 6); // at the map's next redraw
    }

    void theFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("rooms");
        QTest::newRow("none") << "" << QList<int>{0, 1, 4, 12, 15};
        QTest::newRow("part of a title, any case") << "HARROW" << QList<int>{0, 1, 4};
        QTest::newRow("a room number, and the titles that hold it") << "12" << QList<int>{12, 15};
        QTest::newRow("a number no title holds") << "4" << QList<int>{4};
        QTest::newRow("nothing") << "moat" << QList<int>{};
    }

    // The filter as typed; Enter in it goes to the first room it shows.
    void theFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, rooms);
        frmEditor &form = editor->form();
        area_map::AreaMapWindow &map = openAreaMap(form);
        area_map::RoomList &list = *map.roomList();
        type(list.filterBox(), filter);
        QCOMPARE(shown(list), rooms);
        QTest::keyClick(list.filterBox(), Qt::Key_Return);
        QCOMPARE(Module::CurrentRoom, rooms.isEmpty() ? 0 : rooms.front());
    }

    // Enter on a row and a double click go to its room, as the scroll bar does: the room shown
    // is stored first.
    void enterAndDoubleClickGoThere()
    {
        frmEditor &form = editor->form();
        type(form.txtDesc, "Stored before the move");
        area_map::AreaMapWindow &map = openAreaMap(form);
        QTreeWidget &view = *map.roomList()->view();
        view.setFocus();
        view.setCurrentItem(view.topLevelItem(2));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(Module::CurrentRoom, 4);
        QCOMPARE(form.scrRoom->value(), 4);
        QCOMPARE(Module::RoomAt(0).Desc, "Stored before the move");
        // Through the window system, as a real double click comes.
        const QPoint row = view.visualItemRect(view.topLevelItem(3)).center();
        QTest::mouseDClick(map.windowHandle(), Qt::LeftButton, {},
                           view.viewport()->mapTo(&map, row));
        QCOMPARE(Module::CurrentRoom, 12);
    }

    void goToByNumberOrTitle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("room");          // where the editor is then
        QTest::addColumn<QList<int>>("listed"); // the room list, where it shows
        QTest::addColumn<QString>("told");
        QTest::newRow("a number") << "42" << 42 << QList<int>{} << "";
        QTest::newRow("a number with blanks") << " 7 " << 7 << QList<int>{} << "";
        QTest::newRow("one title") << "chap" << 12 << QList<int>{} << "";
        QTest::newRow("one title, any case, blanks aside")
            << "  HARROW road" << 4 << QList<int>{} << "";
        QTest::newRow("several titles: the list, filtered")
            << "Castle Harrow" << 0 << QList<int>{0, 1} << "";
        QTest::newRow("no title") << "moat" << 0 << QList<int>{}
                                  << "No room's title starts with \"moat\".";
        QTest::newRow("no room") << "100" << 0 << QList<int>{}
                                 << "There is no room 100: the area's rooms are 0 to 99.";
        QTest::newRow("nothing typed") << "" << 0 << QList<int>{} << "";
    }

    void goToByNumberOrTitle()
    {
        QFETCH(QString, typed);
        QFETCH(int, room);
        QFETCH(QList<int>, listed);
        QFETCH(QString, told);
        frmEditor &form = editor->form();
        editor->answerGoTo(typed);
        QTest::keyClick(form.txtTitle, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Module::CurrentRoom, room);
        QCOMPARE(editor->told().empty() ? QString() : editor->told().front().text, told);
        area_map::AreaMapWindow &map = *form.AreaMap();
        QCOMPARE(map.isVisible(), !listed.isEmpty());
        if (listed.isEmpty())
            return;
        QCOMPARE(map.lists()->currentWidget(), map.roomList());
        QCOMPARE(map.roomList()->filterBox()->text(), typed);
        QCOMPARE(shown(*map.roomList()), listed);
        // The first is current, ready for Enter.
        QTest::keyClick(map.roomList()->view(), Qt::Key_Down);
        QTest::keyClick(map.roomList()->view(), Qt::Key_Return);
        QCOMPARE(Module::CurrentRoom, listed[1]);
    }
};

QTEST_MAIN(RoomListTest)
#include "room_list_test.moc"
