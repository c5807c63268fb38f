// Moving between rooms: the scroll bar, the Go button and the direction pad. Every move stores the
// window into the room it leaves; afterwards the scroll bar, the room label and CurrentRoom agree.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QTest>

using namespace behaviour;

namespace {

// Rooms 0 to 99 titled by their number, so the window shows which room it holds.
void titleEveryRoom(Editor &editor)
{
    // changeRoom writes to the tables and leaves the window alone, so the room on screen keeps its
    // old title box; the first store from the window then replaces the title given here.
    for (int n = 0; n < Module::RoomCount; ++n)
        editor.changeRoom(n, [&](Module::Room &room) { room.Title = "Room " + std::to_string(n); });
}

// A move writes the number with a blank before it, so room 5 reads " 5". The label of a fresh
// editor is "0" without the blank, which tells a label that was rewritten from one left alone.
QString roomLabel(int room)
{
    return QStringLiteral(" %1").arg(room);
}

// The window, the label, the scroll bar and CurrentRoom all say `room`.
void verifyOnRoom(frmEditor &form, int room)
{
    // The title is compared with the table rather than with a fixed text, so this also holds for a
    // room edited on the way. A QCOMPARE that fails here returns from this helper only: the
    // calling test is marked failed but runs on.
    QCOMPARE(Module::CurrentRoom, room);
    QCOMPARE(form.scrRoom->value(), room);
    QCOMPARE(form.lblRoom->text(), roomLabel(room));
    QCOMPARE(form.txtTitle->text(), QString::fromStdString(Module::RoomAt(room).Title));
}

} // namespace

// Qt Test runs a slot once for each row its _data slot adds, with init and cleanup around each
// run. A row can therefore count on a new editor that shows room 0 with the north exit chosen.
class NavigationTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    // Destroyed here rather than by the next init: make_unique would build the new Editor before
    // the assignment let go of the old one, and both would be alive over the same Module state.
    void cleanup() { editor.reset(); }

    void scrollAwayAndBackKeepsEdits_data()
    {
        // The scroll bar parts travel as int, which needs no metatype registration, and are cast
        // back where they are clicked. An arrow moves by 1 room, the track by 10.
        QTest::addColumn<int>("away");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("room");
        QTest::newRow("arrows") << int(QStyle::SC_ScrollBarAddLine)
                                << int(QStyle::SC_ScrollBarSubLine) << 1;
        QTest::newRow("track") << int(QStyle::SC_ScrollBarAddPage)
                               << int(QStyle::SC_ScrollBarSubPage) << 10;
    }

    void scrollAwayAndBackKeepsEdits()
    {
        QFETCH(int, away);
        QFETCH(int, back);
        QFETCH(int, room);
        frmEditor &form = editor->form();
        // The lambda's parameter hides the outer room: outside it is the number, inside the table
        // entry. The title differs from "First" so that a window which failed to change rooms
        // would show.
        editor->changeRoom(room, [&](Module::Room &room) { room.Title = "Elsewhere"; });
        type(form.txtTitle, "First");
        typeLines(form.txtDesc, {"line one", "line two"});
        type(form.txtLoc, "3");

        // The click alone must store the three boxes into room 0. The loc goes to Exits[0], as
        // north is the exit chosen at the start, and the two description lines are joined by a
        // carriage return and line feed.
        clickScrollBar(form.scrRoom, QStyle::SubControl(away));
        verifyOnRoom(form, room);
        QCOMPARE(form.txtTitle->text(), "Elsewhere");
        QCOMPARE(Module::RoomAt(0).Title, "First");
        QCOMPARE(Module::RoomAt(0).Desc, "line one\r\nline two");
        QCOMPARE(Module::RoomAt(0).Exits[0].Loc, "3");

        clickScrollBar(form.scrRoom, QStyle::SubControl(back));
        QCOMPARE(Module::CurrentRoom, 0);
        QCOMPARE(form.lblRoom->text(), " 0");
        QCOMPARE(form.txtTitle->text(), "First");
        QCOMPARE(form.txtDesc->text(), "line one\r\nline two");
        QCOMPARE(form.txtLoc->text(), "3");
    }

    // The track and the arrows reach the last room; beyond it the bar does not move.
    void scrollBarReachesTheLastRoom()
    {
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        scrollTo(form, 99);
        verifyOnRoom(form, 99);
        type(form.txtTitle, "last, edited");
        // At 99 both clicks leave the value as it is, so no move follows and the typed title stays
        // in the box alone. The page back to 89 is a real move and stores it.
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddPage);
        QCOMPARE(form.scrRoom->value(), 99);
        QCOMPARE(form.txtTitle->text(), "last, edited");
        QCOMPARE(Module::RoomAt(99).Title, "Room 99"); // no change, so nothing stored
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarSubPage);
        verifyOnRoom(form, 89);
        QCOMPARE(Module::RoomAt(99).Title, "last, edited");
    }

    void walkingNorthFromFiveWithLocTwelve()
    {
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        scrollTo(form, 5);
        type(form.txtTitle, "Five, edited");
        // No direction is clicked first, so this is the north loc. Go has to read what was just
        // typed, as the table of room 5 holds no loc until the walk stores it.
        type(form.txtLoc, "12");
        click(form.cmdGo);
        verifyOnRoom(form, 12);
        QCOMPARE(Module::CurrentExit, "north");
        QCOMPARE(form.Label7->text(), "North loc:");
        QCOMPARE(form.cmdGo->text(), "N");
        QCOMPARE(Module::RoomAt(5).Title, "Five, edited");
        QCOMPARE(Module::RoomAt(5).Exits[0].Loc, "12");
    }

    void walkLeadsToTheRoundedLoc_data()
    {
        // The number at the front of the text counts and the rest is ignored; text without one
        // gives 0, which is a walk to room 0 and no refusal. Halves go to the even neighbour: 4.5
        // leads to 4, 5.5 to 6.
        QTest::addColumn<QString>("loc");
        QTest::addColumn<int>("room");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "cellar" << 0;
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("digits then words") << "12 north" << 12;
        QTest::newRow("leading blank") << " 7" << 7;
        QTest::newRow("4.5 to even") << "4.5" << 4;
        QTest::newRow("5.5 to even") << "5.5" << 6;
        QTest::newRow("last room") << "99" << 99;
        QTest::newRow("minus zero") << "-0.4" << 0;
    }

    void walkLeadsToTheRoundedLoc()
    {
        QFETCH(QString, loc);
        QFETCH(int, room);
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        scrollTo(form, 3);
        click(form.imgWest);
        type(form.txtLoc, loc);
        click(form.cmdGo);
        verifyOnRoom(form, room);
        QCOMPARE(form.Label7->text(), "West loc:");
        // Rounding serves the walk only. The table keeps the text as typed, so "4.5" leads to room
        // 4 but is stored as "4.5".
        QCOMPARE(QString::fromStdString(Module::RoomAt(3).Exits[2].Loc), loc);
        QVERIFY(editor->told().empty());
    }

    // No scroll value changes: the label keeps the loc as typed, and the room is shown afresh.
    void walkingToTheRoomShownKeepsTheLocAsLabel_data()
    {
        QTest::addColumn<QString>("loc");
        QTest::newRow("plain") << "5";
        QTest::newRow("leading zero") << "05";
        QTest::newRow("fraction") << "5.4";
        QTest::newRow("with words") << "5 (the hall)";
    }

    void walkingToTheRoomShownKeepsTheLocAsLabel()
    {
        QFETCH(QString, loc);
        frmEditor &form = editor->form();
        scrollTo(form, 5);
        // Changed behind the window, whose exits box still holds "<?>". If the walk showed the
        // room without storing first, this text would appear in the box.
        editor->changeRoom(5, [&](Module::Room &room) { room.Exit = "from the tables"; });
        type(form.txtTitle, "typed");
        type(form.txtLoc, loc);
        click(form.cmdGo);
        QCOMPARE(form.lblRoom->text(), loc);
        QCOMPARE(form.scrRoom->value(), 5);
        QCOMPARE(Module::CurrentRoom, 5);
        QCOMPARE(form.txtTitle->text(), "typed");
        QCOMPARE(form.txtExits->text(), "<?>"); // stored over the tables, then shown afresh
        QCOMPARE(Module::RoomAt(5).Title, "typed");
    }

    void doubleClickOnEastSelectsThenWalks()
    {
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        setExit(*editor, 0, "east", {"8", "east area", "", ""});
        setExit(*editor, 8, "east", {"9", "", "", "east of eight"});
        // Pressed before anything is typed, so that the window has taken up the new exits when the
        // clicks below store it.
        click(form.cmdUpdate);
        // North is still chosen, so this belongs to the north exit. The first click of the double
        // click must store it there before east is shown; the second then walks by the east loc,
        // 8.
        type(form.txtLoc, "north typed");
        doubleClick(form.imgEast);
        verifyOnRoom(form, 8);
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(form.cmdGo->text(), "E");
        QCOMPARE(form.Label7->text(), "East loc:");
        // The direction stays chosen across the walk, so the boxes now show the east exit of room
        // 8, not that of room 0.
        QCOMPARE(form.txtLoc->text(), "9");
        QCOMPARE(form.txtLook->text(), "east of eight");
        QCOMPARE(Module::RoomAt(0).Exits[0].Loc, "north typed");
        QCOMPARE(Module::RoomAt(0).Exits[3].Area, "east area");
    }

    void doubleClickWalksEveryDirection_data()
    {
        // The rows lead to six different rooms, so a picture wired to the wrong direction would
        // end elsewhere. The image column has to match the widget's object name, by which
        // findChild looks it up.
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("room");
        QTest::newRow("north") << "imgNorth"
                               << "north" << 11;
        QTest::newRow("south") << "imgSouth"
                               << "south" << 22;
        QTest::newRow("west") << "imgWest"
                              << "west" << 33;
        QTest::newRow("east") << "imgEast"
                              << "east" << 44;
        QTest::newRow("up") << "imgUp"
                            << "up" << 55;
        QTest::newRow("down") << "imgDown"
                              << "down" << 66;
    }

    void doubleClickWalksEveryDirection()
    {
        QFETCH(QString, image);
        QFETCH(QString, word);
        QFETCH(int, room);
        titleEveryRoom(*editor);
        setExit(*editor, 0, word.toStdString(), {std::to_string(room), "", "", ""});
        click(editor->form().cmdUpdate);
        doubleClick(editor->form().findChild<forms::Image *>(image));
        verifyOnRoom(editor->form(), room);
        QCOMPARE(Module::CurrentExit, word.toStdString());
    }

    // Tab from the look box reaches Go; the space bar presses it.
    void goFromTheKeyboard()
    {
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        type(form.txtLoc, "31");
        form.txtLook->setFocus();
        QTest::keyClick(form.txtLook, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.cmdGo);
        QTest::keyClick(form.cmdGo, Qt::Key_Space);
        verifyOnRoom(form, 31);
    }

    // Enter in a text box stays in the box: it does not press Go or any other button.
    void enterInALineBoxMovesNowhere()
    {
        frmEditor &form = editor->form();
        type(form.txtLoc, "31");
        QTest::keyClick(form.txtLoc, Qt::Key_Return);
        QCOMPARE(Module::CurrentRoom, 0);
        // Still without the blank, so no move has rewritten the label; the typed 31 is in the box
        // but not in the table.
        QCOMPARE(form.lblRoom->text(), "0");
        QCOMPARE(Module::RoomAt(0).Exits[0].Loc, "");
    }

    void exitBeyondTheAreaIsRefused_data()
    {
        // A target that fits 16 bits is named by its rounded number, so "-0.6" is reported as room
        // -1. A larger one is quoted as typed, including 1e999, which is too large even for a
        // double.
        QTest::addColumn<QString>("loc");
        QTest::addColumn<QString>("named");
        QTest::newRow("150") << "150"
                             << "room 150";
        QTest::newRow("100") << "100"
                             << "room 100";
        QTest::newRow("-1") << "-1"
                            << "room -1";
        QTest::newRow("-0.6 rounds to -1") << "-0.6"
                                           << "room -1";
        QTest::newRow("beyond 16 bits") << "70000"
                                        << "\"70000\"";
        QTest::newRow("1e9") << "1e9"
                             << "\"1e9\"";
        QTest::newRow("far beyond") << "1e999"
                                    << "\"1e999\"";
    }

    // The move does not happen; one message says which target and why; the edits are kept and the
    // window, label, scroll bar and CurrentRoom still agree on the room shown.
    void exitBeyondTheAreaIsRefused()
    {
        QFETCH(QString, loc);
        QFETCH(QString, named);
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        scrollTo(form, 5);
        // Another exit than the default, so the message has to name the chosen direction and the
        // loc must land in Exits[4].
        click(form.imgUp);
        type(form.txtTitle, "edited five");
        type(form.txtLoc, loc);
        type(form.txtLook, "a look");
        click(form.cmdGo);

        QCOMPARE(editor->told().size(), 1u);
        const QString text = editor->told().front().text;
        QVERIFY2(text.contains("up exit") && text.contains(named) && text.contains("0 to 99") &&
                     text.contains("room 5"),
                 qPrintable(text));
        // This compares the title box with the table, so it passes only if the edits were stored
        // although the walk was refused.
        verifyOnRoom(form, 5);
        QCOMPARE(form.txtTitle->text(), "edited five");
        QCOMPARE(form.txtLoc->text(), loc);
        QCOMPARE(form.Label7->text(), "Up loc:");
        QCOMPARE(Module::RoomAt(5).Title, "edited five");
        QCOMPARE(QString::fromStdString(Module::RoomAt(5).Exits[4].Loc), loc);
        QCOMPARE(Module::RoomAt(5).Exits[4].Look, "a look");

        type(form.txtLoc, "6"); // the next walk goes as usual
        click(form.cmdGo);
        verifyOnRoom(form, 6);
        QCOMPARE(editor->told().size(), 1u);
    }

    // After a walk to the room shown left a loc as the label, a refused walk shows the number.
    void refusedWalkShowsTheRoomNumber()
    {
        frmEditor &form = editor->form();
        type(form.txtLoc, "0 here");
        // "0 here" reads as 0, the room already shown, so the label takes the typed text. The
        // refusal of 200 must then put back " 0", as the label would otherwise name no room.
        click(form.cmdGo);
        QCOMPARE(form.lblRoom->text(), "0 here");
        type(form.txtLoc, "200");
        click(form.cmdGo);
        QCOMPARE(form.lblRoom->text(), " 0");
    }

    // Whatever the user does, the scroll bar ends on CurrentRoom and the window shows that room.
    void scrollBarFollowsEveryMove()
    {
        frmEditor &form = editor->form();
        titleEveryRoom(*editor);
        // Types into whichever exit is chosen at that moment, so the clicks on the pictures
        // between the walks decide where the loc is stored.
        const auto walk = [&](const QString &loc) {
            type(form.txtLoc, loc);
            click(form.cmdGo);
        };
        // The rooms in turn: 10, 17, 17 with down chosen, 17 as -3 is refused, 0 through the empty
        // south loc, 1, 17, 17, 98 as 98.5 goes to even, and 88. Each step starts where the last
        // one ended, so changing the order changes the final room.
        const std::function<void()> actions[] = {
            [&] { clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddPage); },
            [&] { walk("17"); },
            [&] { click(form.imgDown); },
            [&] { walk("-3"); },
            [&] { doubleClick(form.imgSouth); },
            [&] { clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine); },
            [&] { walk("17"); },
            [&] { click(form.cmdUpdate); },
            [&] { walk("98.5"); },
            [&] { clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarSubPage); },
        };
        for (const auto &action : actions) {
            action();
            // Checked after each action, so a disagreement is caught at the step that causes it
            // and not hidden by a later move.
            QCOMPARE(form.scrRoom->value(), Module::CurrentRoom);
            QCOMPARE(form.txtTitle->text(),
                     QString::fromStdString(Module::RoomAt(Module::CurrentRoom).Title));
        }
        QCOMPARE(Module::CurrentRoom, 88);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
