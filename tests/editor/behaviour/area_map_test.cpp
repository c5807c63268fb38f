// The area map beside the real window: opened by its key and from the menu, it follows every change
// to the tables and every move, and a click on a box or a chosen finding moves the editor as the
// scroll bar and the direction pictures do.

#include "script.h"

#include "../map/map_area.h"

#include "area_map/area_map_window.h"
#include "area_map/findings_list.h"
#include "area_map/map_scene.h"
#include "area_map/map_view.h"
#include "area_map/room_box.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace behaviour;
using map_test::Boxes;

namespace {

area_map::AreaMapWindow &openMap(frmEditor &form)
{
    QTest::keyClick(form.txtDesc, Qt::Key_M, Qt::ControlModifier);
    area_map::AreaMapWindow &map = *form.AreaMap();
    if (!QTest::qWaitForWindowExposed(&map))
        qFatal("the area map did not show");
    return map;
}

void clickBox(area_map::AreaMapWindow &map, int room)
{
    area_map::MapView &view = *map.view();
    const area_map::RoomBox *box = map.scene()->box(room);
    if (box == nullptr)
        qFatal("room %d has no box", room);
    const QPoint at = view.mapFromScene(box->sceneBoundingRect().center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
}

int currentOnMap(const area_map::AreaMapWindow &map)
{
    for (const area_map::RoomBox *box : map.scene()->boxes()) {
        if (box->isCurrent())
            return box->room();
    }
    return -1;
}

} // namespace

class AreaMapTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    // Ctrl+M and the menu both open it, beside the editor and never modal; its title follows the
    // world file.
    void opensByKeyAndFromTheMenu()
    {
        frmEditor &form = editor->form();
        QVERIFY(!form.AreaMap()->isVisible());
        area_map::AreaMapWindow &map = openMap(form);
        QVERIFY(!map.isModal());
        QCOMPARE(QApplication::focusWidget(), map.view()); // the keys walk the map at once
        QCOMPARE(map.windowTitle(), "Area map - the new area");
        map.close();
        QVERIFY(!map.isVisible());
        form.mnuAreaMap->trigger();
        QVERIFY(map.isVisible());
        run(*editor, QStringLiteral("load"));
        QCOMPARE(map.windowTitle(), "Area map - gate.loc");
        QCoreApplication::processEvents(); // the map follows once the event loop turns
        QCOMPARE(Boxes(map), QList<int>({1, 2}));
    }

    // What the map shows after each command, and after undoing and redoing it.
    void followsEveryChange_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("boxes");
        QTest::newRow("load") << "load" << QList<int>{1, 2};
        QTest::newRow("set") << "load, move 5, type Tower, set" << QList<int>{1, 2, 5};
        QTest::newRow("a move stores") << "load, move 5, type Tower, move 6" << QList<int>{1, 2, 5};
        QTest::newRow("clear") << "load, move 2, clear" << QList<int>{1};
        QTest::newRow("new") << "load, new" << QList<int>{};
        QTest::newRow("undo") << "load, move 2, clear, undo" << QList<int>{1, 2};
        QTest::newRow("redo") << "load, move 2, clear, undo, redo" << QList<int>{1};
        QTest::newRow("undo of a load") << "load, undo" << QList<int>{};
    }

    // The map follows once the event loop turns, never inside the handler that made the change.
    void followsEveryChange()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, boxes);
        // The map stays the active window: the editor's undo and redo keys work there as well.
        area_map::AreaMapWindow &map = openMap(editor->form());
        run(*editor, script);
        QCoreApplication::processEvents();
        QCOMPARE(Boxes(map), boxes);
    }

    // Drawn while hidden, the map waits and is drawn as the tables stand when it shows.
    void aHiddenMapCatchesUp()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load"));
        area_map::AreaMapWindow &map = openMap(form);
        map.close();
        run(*editor, QStringLiteral("move 2, clear, update, move 7, type Well, set"));
        form.mnuAreaMap->trigger();
        QCOMPARE(Boxes(map), QList<int>({1, 7}));
        QCOMPARE(currentOnMap(map), 7);
    }

    // Every way to move goes one way: the window stored once into the room it leaves, the room
    // reached shown once, the scroll bar set without its handler running again.
    void eachMoveStoresOnceAndShowsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("scroll bar") << "scroll";
        QTest::newRow("Go") << "go";
        QTest::newRow("Go to room") << "go to";
        QTest::newRow("a click on the map") << "map";
    }
    void eachMoveStoresOnceAndShowsOnce()
    {
        QFETCH(QString, how);
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, move 1"));
        type(form.txtLoc, "2"); // the north exit leads to room 2
        area_map::AreaMapWindow &map = openMap(form);
        QSignalSpy stores(&form.transfer(), &RoomTransfer::roomStored);
        QSignalSpy shows(&form.transfer(), &RoomTransfer::roomShown);
        QSignalSpy moves(&form.document(), &Document::currentRoomChanged);
        if (how == "scroll") {
            clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
        } else if (how == "go") {
            click(form.cmdGo);
        } else if (how == "go to") {
            editor->answerGoTo("2");
            form.mnuGoToRoom->trigger();
        } else {
            clickBox(map, 2);
        }
        QCOMPARE(stores.size(), 1);
        QCOMPARE(shows.size(), 1);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(Module::CurrentRoom, 2);
        QCOMPARE(form.scrRoom->value(), 2);
        QCOMPARE(form.lblRoom->text(), " 2");
        QCOMPARE(Module::RoomAt(1).Exits[0].Loc, "2"); // stored before the move
    }

    // An exit drawn on the map, and Link back on a one-way note, are the menu's Link both ways:
    // one undo step each, the question asked where an exit back leads elsewhere, the window showing
    // the room it is in afresh.
    void theMapMakesExitsInPairs()
    {
        frmEditor &form = editor->form();
        editor->changeRoom(1, [](Module::Room &room) { room.Title = "Gate"; });
        editor->changeRoom(2, [](Module::Room &room) { room.Title = "Yard"; });
        editor->changeRoom(4, [](Module::Room &room) {
            room.Title = "Shed";
            room.Exits[3].Loc = "2"; // east, one way
        });
        run(*editor, QStringLiteral("move 2"));
        area_map::AreaMapWindow &map = openMap(form);
        // A drag from the east edge of Gate's box to Yard's.
        map.view()->fitArea();
        QCoreApplication::processEvents();
        map_test::Drag(*map.view(), map_test::EdgeOf(*map.view(), 1, 3),
                       map_test::CentreOf(*map.view(), 2));
        QCOMPARE(Module::RoomAt(1).Exits[3].Loc, "2");
        QCOMPARE(Module::RoomAt(2).Exits[2].Loc, "1");
        QCOMPARE(form.mnuUndo->text(), "&Undo Link both ways");
        QCOMPARE(form.txtLoc->text(), ""); // room 2's north exit, shown afresh
        QVERIFY(!form.transfer().hasEdits());

        emit map.linkBackChosen(4, 3); // Yard's west exit leads to Gate already
        QCOMPARE(editor->asked().size(), 1u);
        QCOMPARE(editor->asked().back().text,
                 "Room 2's west exit leads to room 1. Make it lead to room 4 instead?");
        QCOMPARE(Module::RoomAt(2).Exits[2].Loc, "1"); // cancelled, as the default
        editor->answerQuestion(true);
        emit map.linkBackChosen(4, 3);
        QCOMPARE(Module::RoomAt(2).Exits[2].Loc, "4");
        QCOMPARE(form.mnuUndo->text(), "&Undo Link both ways");
        pressOutsideBoxes(form, Qt::CTRL | Qt::Key_Z);
        QCOMPARE(Module::RoomAt(2).Exits[2].Loc, "1");
    }

    // A click on a box makes its room current as the scroll bar would: the room shown is stored
    // first; the map then marks the new room, as it does for every move in the editor.
    void aClickOnABoxMovesTheEditor()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, move 1"));
        area_map::AreaMapWindow &map = openMap(form);
        QCOMPARE(currentOnMap(map), 1);
        type(form.txtDesc, "A gate of oak.");
        clickBox(map, 2);
        QCOMPARE(Module::CurrentRoom, 2);
        QCOMPARE(form.scrRoom->value(), 2);
        QCOMPARE(form.txtTitle->text(), "Yard");
        QCOMPARE(Module::RoomAt(1).Desc, "A gate of oak.");
        QCOMPARE(currentOnMap(map), 2);
        run(*editor, QStringLiteral("move 1"));
        QCOMPARE(currentOnMap(map), 1);
        QCOMPARE(map.view()->selectedRoom(), std::optional<int>(1));
    }

    // A finding about an exit takes the editor to its room with that exit's loc selected, ready to
    // mend; mended and stored, the finding is gone.
    void aFindingTakesYouToItsExit()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load"));
        setExit(*editor, 2, "east", {"150", "", "", ""});
        area_map::AreaMapWindow &map = openMap(form);
        area_map::FindingsList &list = *map.findings();
        int row = -1;
        for (int n = 0; n < list.count(); ++n) {
            if (list.item(n)->text().startsWith(QStringLiteral("room 2: the east exit")))
                row = n;
        }
        QVERIFY(row >= 0);
        list.setFocus();
        list.setCurrentRow(row);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(Module::CurrentRoom, 2);
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(form.txtLoc->selectedText(), "150");
        QTRY_COMPARE(QApplication::focusWidget(), form.txtLoc);
        type(form.txtLoc, "1");
        click(form.cmdSet);
        QCoreApplication::processEvents();
        for (int n = 0; n < list.count(); ++n)
            QVERIFY(!list.item(n)->text().startsWith(QStringLiteral("room 2: the east exit")));
    }
};

QTEST_MAIN(AreaMapTest)
#include "area_map_test.moc"
