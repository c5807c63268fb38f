// The keyboard's way to the direction pad, Save and Load: each shortcut does what its click does,
// from wherever the focus is.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAbstractItemView>
#include <QAction>
#include <QImage>
#include <QShortcut>
#include <QTest>

using namespace behaviour;

namespace {

// Room 3's exits lead to rooms 11 to 16, north to down, with a look text each.
void giveRoomThreeItsExits(Editor &editor)
{
    for (std::size_t d = 0; d < Module::DirectionCount; ++d) {
        const std::string n = std::to_string(11 + d);
        setExit(editor, 3, Module::Directions[d].Word, {n, "area " + n, "msg " + n, "look " + n});
    }
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    void eachShortcutSelectsItsExit_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<std::string>("word");
        QTest::addColumn<QString>("go");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("loc");
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << std::string("north") << "N"
                                << "North loc:"
                                << "11";
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << std::string("south") << "S"
                                  << "South loc:"
                                  << "12";
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << std::string("west") << "W"
                                  << "West loc:"
                                  << "13";
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << std::string("east") << "E"
                                   << "East loc:"
                                   << "14";
        QTest::newRow("Alt+PgUp") << int(Qt::Key_PageUp) << std::string("up") << "U"
                                  << "Up loc:"
                                  << "15";
        QTest::newRow("Alt+PgDown") << int(Qt::Key_PageDown) << std::string("down") << "D"
                                    << "Down loc:"
                                    << "16";
    }

    // From each box the key could be swallowed by: a line, the description, the level list and
    // the scroll bar, which have arrow keys of their own.
    void eachShortcutSelectsItsExit()
    {
        QFETCH(int, key);
        QFETCH(std::string, word);
        QFETCH(QString, go);
        QFETCH(QString, caption);
        QFETCH(QString, loc);
        frmEditor &form = editor->form();
        giveRoomThreeItsExits(*editor);
        scrollTo(form, 3);
        for (QWidget *focus :
             {static_cast<QWidget *>(form.txtTitle), static_cast<QWidget *>(form.txtDesc),
              static_cast<QWidget *>(form.cmbGod), static_cast<QWidget *>(form.scrRoom)}) {
            click(word == "up" ? form.imgDown : form.imgUp); // start from another exit
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
            QCOMPARE(Module::CurrentExit, word);
            QCOMPARE(Module::CurrentRoom, 3);
            QCOMPARE(form.scrRoom->value(), 3);
            QCOMPARE(form.cmdGo->text(), go);
            QCOMPARE(form.Label7->caption(), caption);
            QCOMPARE(form.txtLoc->text(), loc);
            QCOMPARE(form.txtLook->text(), QStringLiteral("look ") + loc);
            QVERIFY(!form.cmbGod->view()->isVisible());
        }
    }

    // As a click does: the exit shown is stored before the next one is shown.
    void aShortcutStoresTheExitItLeaves()
    {
        frmEditor &form = editor->form();
        type(form.txtLoc, "42");
        QTest::keyClick(form.txtLoc, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(Module::RoomAt(0).Exits[0].Loc, "42");
        QCOMPARE(form.txtLoc->text(), "");
        QTest::keyClick(form.txtLoc, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(form.txtLoc->text(), "42");
    }

    void ctrlSSavesAndCtrlOLoads()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("gate.loc");
        type(form.txtTitle, "Gate");
        editor->answerDialog(path);
        QTest::keyClick(form.txtTitle, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor->dialogsShown().size(), 1u);
        QCOMPARE(editor->dialogsShown().back().title, "Save Vordale Area");
        QVERIFY(readFile(path).contains("Title=Gate"));

        editor->changeRoom(0, [](Module::Room &room) { room = Module::Room{}; });
        editor->answerDialog(path);
        QTest::keyClick(form.txtDesc, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor->dialogsShown().size(), 2u);
        QCOMPARE(editor->dialogsShown().back().title, "Load Vordale Area");
        QCOMPARE(Module::RoomAt(0).Title, "Gate");
    }

    // Tab reaches Go, and the focus shows all around it as it does on every other button.
    void goShowsFocusWhenTabReachesIt()
    {
        frmEditor &form = editor->form();
        form.txtLook->setFocus();
        QTest::qWait(20);
        const QImage before = form.grab(form.cmdGo->geometry()).toImage();
        QTest::keyClick(form.txtLook, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.cmdGo);
        QTest::qWait(20);
        const QImage after = form.grab(form.cmdGo->geometry()).toImage();
        QCOMPARE(after.size(), before.size());
        const int right = after.width() - 1;
        const int bottom = after.height() - 1;
        const auto changed = [&](QPoint from, QPoint step, int count) {
            for (QPoint at = from; count-- > 0; at += step) {
                if (after.pixel(at) != before.pixel(at))
                    return true;
            }
            return false;
        };
        QVERIFY2(changed({0, 0}, {0, 1}, after.height()), "left edge");
        QVERIFY2(changed({right, 0}, {0, 1}, after.height()), "right edge");
        QVERIFY2(changed({0, 0}, {1, 0}, after.width()), "top edge");
        QVERIFY2(changed({0, bottom}, {1, 0}, after.width()), "bottom edge");
    }

    // Nothing else: above all no single key that clears the world, a room or an exit (Delete room
    // takes three at once). The window's actions (undo, redo, the exits in pairs, the room
    // operations, find and replace, Save as, Go to room, the area map) count as much as its
    // shortcuts.
    void noOtherShortcuts()
    {
        QStringList keys;
        for (const QShortcut *shortcut : editor->form().findChildren<QShortcut *>())
            keys << shortcut->key().toString();
        for (const QAction *action : editor->form().actions()) {
            for (const QKeySequence &key : action->shortcuts())
                keys << key.toString();
        }
        keys.sort();
        QCOMPARE(keys,
                 QStringList({"Alt+Down",     "Alt+Left",     "Alt+PgDown",     "Alt+PgUp",
                              "Alt+Right",    "Alt+Up",       "Ctrl+F",         "Ctrl+G",
                              "Ctrl+H",       "Ctrl+L",       "Ctrl+M",         "Ctrl+O",
                              "Ctrl+S",       "Ctrl+Shift+C", "Ctrl+Shift+Del", "Ctrl+Shift+N",
                              "Ctrl+Shift+R", "Ctrl+Shift+S", "Ctrl+Shift+Z",   "Ctrl+Y",
                              "Ctrl+Z",       "F3",           "Shift+F10",      "Shift+F3"}));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
