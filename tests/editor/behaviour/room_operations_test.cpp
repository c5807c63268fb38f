// Move room, Copy room and Delete room through the real window, as tables: the room shown goes to
// the number given, with the exits of the area that led to it; each asks or refuses as it must, is
// one undo step and leaves the window showing the tables afresh.

#include "script.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAbstractButton>
#include <QAction>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace behaviour;

Q_DECLARE_METATYPE(messages::ExitsAnswer)

namespace {

// The nine rooms around room 0 of the layout's tests, with an exit into another area that names
// room 0 there, and a room no exit leads to.
std::vector<AreaRoom> NineWithAnotherAreaAndAnIsland()
{
    std::vector<AreaRoom> rooms = NineRooms();
    rooms[1].exits.push_back({"up", "0", "forest"});
    rooms.push_back({20, "Island"});
    return rooms;
}

const std::vector<AreaRoom> Nine = NineWithAnotherAreaAndAnIsland();

const QStringList NineDescribed{
    "0 Centre | N 2, S 5, E 1",
    "1 East room | N 4, W 0, U 0 (forest)",
    "2 North room | S 0, E 3",
    "3 North-east A | S 4, W 2",
    "4 North-east B | N 3, S 1, E 6",
    "5 South room | N 0, W 7",
    "6 Far east | W 4, D 8",
    "7 South-west | N 0, E 5",
    "8 Cellar | U 6",
    "20 Island | ",
};

// The keys pressed where the user is typing, in the title box.
void pressInTitle(frmEditor &form, QKeyCombination keys)
{
    QTest::keyClick(form.txtTitle, keys.key(), keys.keyboardModifiers());
}

constexpr QKeyCombination MoveKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_R;
constexpr QKeyCombination CopyKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
constexpr QKeyCombination DeleteKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_Delete;

} // namespace

class RoomOperationsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

    // Where the editor stands, shown as the scroll bar and the label show it, the window holding
    // the room as the tables do.
    void verifyShowing(int room)
    {
        frmEditor &form = editor->form();
        QCOMPARE(Module::CurrentRoom, room);
        QCOMPARE(form.scrRoom->value(), room);
        QCOMPARE(form.lblRoom->caption().trimmed(), QString::number(room));
        QCOMPARE(form.txtTitle->text(), QString::fromStdString(Module::RoomAt(room).Title));
        QVERIFY(!form.transfer().hasEdits());
    }

private slots:
    void init()
    {
        editor = std::make_unique<Editor>();
        setRooms(*editor, Nine);
        editor->form().transfer().ShowRoom();
        editor->form().transfer().ShowExit();
    }
    void cleanup() { editor.reset(); }

    void moveAndCopy_data()
    {
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("agree"); // to the question, where one is asked
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("step");

        QStringList moved = NineDescribed;
        moved.removeFirst();
        moved[0] = "1 East room | N 4, W 60, U 0 (forest)";
        moved[1] = "2 North room | S 60, E 3";
        moved[4] = "5 South room | N 60, W 7";
        moved[6] = "7 South-west | N 60, E 5";
        moved.insert(9, "60 Centre hall | N 2, S 5, E 1");
        QTest::newRow("move to an empty room, with the exits from four rooms")
            << MoveKeys << 60 << true << "" << moved << "Move room";

        QStringList swapped = NineDescribed;
        swapped[0] = "0 South room | N 5, W 7";
        swapped[1] = "1 East room | N 4, W 5, U 0 (forest)";
        swapped[2] = "2 North room | S 5, E 3";
        swapped[5] = "5 Centre hall | N 2, S 0, E 1";
        swapped[7] = "7 South-west | N 5, E 0";
        QTest::newRow("move to a room with a title swaps them")
            << MoveKeys << 5 << true << "Room 5 is \"South room\". Swap the two rooms?" << swapped
            << "Swap rooms";

        QStringList declined = NineDescribed;
        declined[0] = "0 Centre hall | N 2, S 5, E 1";
        QTest::newRow("swap declined")
            << MoveKeys << 5 << false << "Room 5 is \"South room\". Swap the two rooms?" << declined
            << "Set";

        QStringList copied = declined;
        copied.append("60 Centre hall | N 2, S 5, E 1");
        QTest::newRow("copy to an empty room")
            << CopyKeys << 60 << true << "" << copied << "Copy room";

        QStringList replaced = declined;
        replaced[7] = "7 Centre hall | N 2, S 5, E 1";
        QTest::newRow("copy over a room with a title asks first")
            << CopyKeys << 7 << true
            << "Room 7 is \"South-west\". Replace it with a copy of room 0?" << replaced
            << "Copy room";
    }

    // The typing in the window goes with the room: it is stored first, as a step of its own, and
    // one undo takes the operation back.
    void moveAndCopy()
    {
        QFETCH(QKeyCombination, keys);
        QFETCH(int, target);
        QFETCH(bool, agree);
        QFETCH(QString, asked);
        QFETCH(QStringList, after);
        QFETCH(QString, step);
        frmEditor &form = editor->form();
        type(form.txtTitle, "Centre hall");
        editor->answerRoom(target);
        editor->answerQuestion(agree);
        pressInTitle(form, keys);
        QCOMPARE(editor->roomQuestions().size(), 1u);
        QCOMPARE(editor->roomQuestions().front().suggested, 9); // the first room without a title
        QCOMPARE(editor->asked().empty() ? QString() : editor->asked().front().text, asked);
        QVERIFY(editor->told().empty());
        QCOMPARE(describedRooms(Module::Tables()), after);
        verifyShowing(agree ? target : 0);
        QCOMPARE(form.mnuUndo->text(), "&Undo " + step);

        pressInTitle(form, Qt::CTRL | Qt::Key_Z);
        QStringList typed = NineDescribed;
        typed[0] = "0 Centre hall | N 2, S 5, E 1";
        QCOMPARE(describedRooms(Module::Tables()), step == "Set" ? NineDescribed : typed);
    }

    void refused_data()
    {
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("told");
        QTest::newRow("move of a room without a title")
            << MoveKeys << 9 << -1 << "Room 9 has no title: there is no room to move.";
        QTest::newRow("copy of a room without a title")
            << CopyKeys << 9 << -1 << "Room 9 has no title: there is no room to copy.";
        QTest::newRow("move onto itself")
            << MoveKeys << 3 << 3 << "This is room 3 already: choose another number.";
        QTest::newRow("copy onto itself")
            << CopyKeys << 3 << 3 << "This is room 3 already: choose another number.";
        QTest::newRow("number cancelled") << MoveKeys << 3 << -1 << "";
    }

    // A refusal says why and changes nothing; a room without a title is refused before any
    // number is asked.
    void refused()
    {
        QFETCH(QKeyCombination, keys);
        QFETCH(int, from);
        QFETCH(int, target);
        QFETCH(QString, told);
        frmEditor &form = editor->form();
        scrollTo(form, from);
        const std::size_t steps = editor->area().steps();
        if (target >= 0)
            editor->answerRoom(target);
        pressInTitle(form, keys);
        QCOMPARE(editor->told().empty() ? QString() : editor->told().front().text, told);
        QCOMPARE(editor->roomQuestions().empty(), Module::RoomAt(from).Title.empty());
        QCOMPARE(describedRooms(Module::Tables()), NineDescribed);
        QCOMPARE(editor->area().steps(), steps);
        verifyShowing(from);
    }

    void deleteRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<messages::ExitsAnswer>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("after");

        const QString twoExits = "2 exits lead to room 5 (room 0 south, room 7 east). Clear them "
                                 "too?";
        QStringList cleared = NineDescribed;
        cleared[0] = "0 Centre | N 2, E 1";
        cleared[7] = "7 South-west | N 0";
        cleared.removeAt(5);
        QTest::newRow("Clear them") << 5 << messages::ExitsAnswer::Clear << twoExits << cleared;
        QStringList kept = NineDescribed;
        kept.removeAt(5);
        QTest::newRow("Keep them") << 5 << messages::ExitsAnswer::Keep << twoExits << kept;
        QTest::newRow("Cancel") << 5 << messages::ExitsAnswer::Cancel << twoExits << NineDescribed;
        QStringList island = NineDescribed;
        island.removeLast();
        QTest::newRow("no exit leads there: at once")
            << 20 << messages::ExitsAnswer::Cancel << "" << island;
    }

    // Delete room empties the room in the tables and the window at once; the exits that lead
    // there go as the answer says; one undo brings it all back.
    void deleteRoom()
    {
        QFETCH(int, room);
        QFETCH(messages::ExitsAnswer, answer);
        QFETCH(QString, asked);
        QFETCH(QStringList, after);
        frmEditor &form = editor->form();
        scrollTo(form, room);
        editor->answerExits(answer);
        pressInTitle(form, DeleteKeys);
        QCOMPARE(editor->askedExits().empty() ? QString() : editor->askedExits().front().text,
                 asked);
        QCOMPARE(describedRooms(Module::Tables()), after);
        verifyShowing(room);
        if (answer == messages::ExitsAnswer::Cancel && !asked.isEmpty())
            return;
        QCOMPARE(Module::RoomAt(room), Module::Room{});
        QCOMPARE(form.txtTitle->text(), "");
        QCOMPARE(form.mnuUndo->text(), "&Undo Delete room");
        pressInTitle(form, Qt::CTRL | Qt::Key_Z);
        QCOMPARE(describedRooms(Module::Tables()), NineDescribed);
        verifyShowing(room);
    }

    // The real boxes: the number asked with the first free room offered, Enter taking it; the
    // question of Delete room with Clear them the default.
    void theRealQuestions()
    {
        frmEditor &form = editor->form();
        editor->useRealMessageBox();
        QString label;
        whenModalShows<QInputDialog>([&](QInputDialog *dialog) {
            label = dialog->labelText();
            QCOMPARE(dialog->intValue(), 9);
            dialog->accept();
        });
        pressInTitle(form, CopyKeys);
        QCOMPARE(label, "Copy room 0 to room (0 to 99):");
        QCOMPARE(Module::RoomAt(9).Title, "Centre");
        QCOMPARE(Module::CurrentRoom, 9);

        scrollTo(form, 5);
        QApplication::setActiveWindow(&form); // as the window manager gives it back
        QStringList buttons;
        whenModalShows<QMessageBox>([&](QMessageBox *box) {
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text().remove('&');
            QCOMPARE(box->defaultButton()->text(), "&Clear them");
            QTest::keyClick(box, Qt::Key_Return);
        });
        pressInTitle(form, DeleteKeys);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Cancel", "Clear them", "Keep them"}));
        QCOMPARE(Module::RoomAt(5), Module::Room{});
        QCOMPARE(Module::RoomAt(0).Exits[1], Module::RoomExit{});
    }

    // Delete of a room that is empty already says so; from the menu as by the key.
    void deleteOfAnEmptyRoom()
    {
        frmEditor &form = editor->form();
        scrollTo(form, 9);
        form.mnuDeleteRoom->trigger();
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(editor->told().front().text, "Room 9 is empty already.");
        QCOMPARE(describedRooms(Module::Tables()), NineDescribed);
    }

    // Typing into a room that the delete then empties comes back with the undo.
    void deleteTakesTheTypingAlong()
    {
        frmEditor &form = editor->form();
        scrollTo(form, 20);
        type(form.txtTitle, "Islet");
        pressInTitle(form, DeleteKeys);
        QCOMPARE(form.txtTitle->text(), "");
        pressInTitle(form, Qt::CTRL | Qt::Key_Z);
        QCOMPARE(form.txtTitle->text(), "Islet");
        QCOMPARE(Module::RoomAt(20).Title, "Islet");
    }
};

QTEST_MAIN(RoomOperationsTest)
#include "room_operations_test.moc"
