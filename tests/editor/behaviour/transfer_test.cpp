// The window shows one room and one exit as the tables hold them, and stores what the user types
// back into that room and exit only.

#include "harness.h"

#include "support/filled_room.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace behaviour;

namespace {

// Builds the object name from the direction word, "north" giving "imgNorth", and looks it up among
// the form's children; the result is null when no image has that name.
forms::Image *imageOf(frmEditor &form, const QString &word)
{
    return form.findChild<forms::Image *>(QStringLiteral("img") + word.left(1).toUpper() +
                                          word.mid(1));
}

} // namespace

// Checks the path between the tables and the window in both directions. Most tests put values into
// room 0 with changeRoom, click Update to show them, then click Set or scroll away to store them,
// and compare the table with what is expected. The window does not follow changeRoom by itself, so
// Update has to come between the change and a look at the boxes.
class TransferTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    // Qt Test calls this before each test function and again for each data row, so a row does not
    // see the window of the row before it.
    void init() { editor = std::make_unique<Editor>(); }
    // Without the reset, the next init would build its new Editor while the old one still lived,
    // since make_unique runs before the assignment frees the old object.
    void cleanup() { editor.reset(); }

    void updateShowsEveryFieldOfTheRoom()
    {
        editor->changeRoom(0, [&](Module::Room &room) { room = FilledRoom(0); });
        click(editor->form().cmdUpdate);
        frmEditor &form = editor->form();
        QCOMPARE(form.txtTitle->text(), "Room 0");
        QCOMPARE(form.txtExits->text(), "n s");
        QCOMPARE(form.txtDesc->toPlainText(), "A long hall.\nDust in room 0.");
        QCOMPARE(form.chkDark->checkState(), Qt::Checked);
        QCOMPARE(form.chkFightable->checkState(), Qt::Unchecked);
        QCOMPARE(form.chkCastable->checkState(), Qt::Checked);
        QCOMPARE(form.chkTechable->checkState(), Qt::Unchecked);
        QCOMPARE(form.cmbGod->currentText(), "2 - True Immortality(none)");
        QCOMPARE(form.txtBeforeExec->text(), "puts enter");
        QCOMPARE(form.txtAfterExec->text(), "puts leave");
        QCOMPARE(form.txtLoc->text(), "10");
        QCOMPARE(form.txtLook->text(), "north look");
        QCOMPARE(form.lblRoom->text(), "0"); // Update leaves the room label alone
    }

    void setStoresEveryFieldTyped()
    {
        frmEditor &form = editor->form();
        type(form.txtTitle, "Cellar");
        typeLines(form.txtDesc, {"Damp.", "", "Rats."});
        type(form.txtExits, "up");
        // One click each sets Dark but clears Castable, because a blank room starts castable and
        // not dark.
        click(form.chkDark);
        click(form.chkCastable);
        behaviour::chooseLevel(form.cmbGod, 3);
        type(form.txtBeforeExec, "set a 1");
        type(form.txtAfterExec, "set a 0");
        type(form.txtLoc, "4");
        type(form.txtArea, "Town");
        type(form.txtMessage, "You climb.");
        type(form.txtLook, "A ladder.");
        click(form.cmdSet);

        // Starts from a blank room, so the comparison also proves that fields not typed into, such
        // as Fightable, Techable and the other exits, kept their defaults.
        Module::Room expected;
        expected.Title = "Cellar";
        // Line breaks are stored as CR LF, and the blank line typed in the middle becomes two in a
        // row.
        expected.Desc = "Damp.\r\n\r\nRats.";
        expected.Exit = "up";
        expected.Dark = 1;
        expected.Castable = 0;
        expected.God = 3;
        expected.BeforeExec = "set a 1";
        expected.AfterExec = "set a 0";
        // Exits[0] is north, the exit the panel stands on before a direction is clicked.
        expected.Exits[0] = {"4", "Town", "You climb.", "A ladder."};
        QVERIFY(Module::RoomAt(0) == expected);
        QCOMPARE(Module::RoomAt(1), Module::Room{});
    }

    void directionPadSelectsTheExitShown_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("go");
        QTest::addColumn<QString>("prefix");
        // The place of the direction in Room::Exits, which the test uses to pick the exit that may
        // change.
        QTest::addColumn<int>("index");
        QTest::newRow("north") << "north"
                               << "N"
                               << "North" << 0;
        QTest::newRow("south") << "south"
                               << "S"
                               << "South" << 1;
        QTest::newRow("west") << "west"
                              << "W"
                              << "West" << 2;
        QTest::newRow("east") << "east"
                              << "E"
                              << "East" << 3;
        QTest::newRow("up") << "up"
                            << "U"
                            << "Up" << 4;
        QTest::newRow("down") << "down"
                              << "D"
                              << "Down" << 5;
    }

    // A click shows the exit; what is typed into the panel then goes into that exit alone.
    void directionPadSelectsTheExitShown()
    {
        QFETCH(QString, word);
        QFETCH(QString, go);
        QFETCH(QString, prefix);
        QFETCH(int, index);
        frmEditor &form = editor->form();
        editor->changeRoom(0, [&](Module::Room &room) { room = FilledRoom(0); });
        click(form.cmdUpdate);
        click(imageOf(form, word));
        QCOMPARE(Module::CurrentExit, word.toStdString());
        QCOMPARE(form.cmdGo->text(), go);
        QCOMPARE(form.Label7->text(), prefix + " loc:");
        QCOMPARE(form.Label8->text(), prefix + " area:");
        QCOMPARE(form.Label9->text(), prefix + " message:");
        QCOMPARE(form.Label10->text(), prefix + " look:");
        // FilledRoom numbers its exits from 10, so west, at index 2, shows 12; a wrong exit would
        // show another number.
        QCOMPARE(form.txtLoc->text(), QString::number(index + 10));
        QCOMPARE(form.txtArea->text(), word + " area");
        QCOMPARE(form.txtMessage->text(), word + " msg");
        QCOMPARE(form.txtLook->text(), word + " look");

        // Only two of the four boxes are typed into, so area and message must come back from the
        // panel unchanged.
        type(form.txtLoc, "77");
        type(form.txtLook, "changed");
        click(form.cmdSet);
        Module::Room expected = FilledRoom(0);
        expected.Exits[index].Loc = "77";
        expected.Exits[index].Look = "changed";
        QVERIFY(Module::RoomAt(0) == expected);
    }

    void descriptionRoundTripsUnchanged_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::newRow("empty") << "";
        QTest::newRow("one line") << "Just one line.";
        QTest::newRow("blank lines inside") << "a\r\n\r\n\r\nb";
        QTest::newRow("indented") << "   indented\r\n\ttabbed";
        // "x" and "y" are two lines and the 18 further breaks add 18 empty ones, 20 in all.
        // Trimming the end would lose them.
        QTest::newRow("as loaded, 20 lines") << "x\r\ny" + QString("\r\n").repeated(18);
        // The text box sees two lines here, the second one empty; the closing break must survive
        // as well.
        QTest::newRow("ends in a line break") << "last\r\n";
        QTest::newRow("not Latin") << "Ωμέγα\r\nÄpfel €";
    }

    void descriptionRoundTripsUnchanged()
    {
        QFETCH(QString, desc);
        editor->changeRoom(0, [&](Module::Room &room) { room.Desc = desc.toStdString(); });
        // Nothing is typed between Update and Set, so a difference can only come from turning CR
        // LF into the box's own line breaks and back.
        click(editor->form().cmdUpdate);
        click(editor->form().cmdSet);
        QCOMPARE(QString::fromStdString(Module::RoomAt(0).Desc), desc);
    }

    void checkBoxesShowRoundedFlags_data()
    {
        QTest::addColumn<float>("flag");
        QTest::addColumn<int>("shown");
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("1") << 1.0f << 1;
        QTest::newRow("2 grayed") << 2.0f << 2;
        QTest::newRow("0.7 rounds up") << 0.7f << 1;
        // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Rounding
        // halves up would make 2.5 a 3, for which the box has no state.
        QTest::newRow("0.5 to even") << 0.5f << 0;
        QTest::newRow("1.5 to even") << 1.5f << 2;
        QTest::newRow("2.5 to even") << 2.5f << 2;
    }

    // A flag the box can show stays as the file had it until the room is stored.
    void checkBoxesShowRoundedFlags()
    {
        QFETCH(float, flag);
        QFETCH(int, shown);
        editor->changeRoom(0, [&](Module::Room &room) { room.Dark = flag; });
        click(editor->form().cmdUpdate);
        QCOMPARE(editor->form().chkDark->value(), shown);
        // Update only reads the table: 0.7 shows as checked while the table still holds 0.7.
        QCOMPARE(Module::RoomAt(0).Dark, flag);
        click(editor->form().cmdSet);
        // Set writes the state shown, so the fraction is lost here and 0.7 becomes 1.
        QCOMPARE(Module::RoomAt(0).Dark, float(shown));
    }

    void unshowableFlagIsKeptUntilChanged_data()
    {
        QTest::addColumn<float>("flag");
        QTest::newRow("5") << 5.0f;
        QTest::newRow("-1") << -1.0f;
        // Rounds to 3, just past the grayed state 2, whereas 2.5 in the table above still rounds
        // to 2 and can be shown.
        QTest::newRow("2.6") << 2.6f;
        QTest::newRow("1e9, beyond 16 bits") << 1e9f;
        QTest::newRow("largest float") << std::numeric_limits<float>::max();
        QTest::newRow("most negative") << -std::numeric_limits<float>::max();
    }

    // Shown grayed; stored back as it was, through a move away and back, until the user clicks.
    void unshowableFlagIsKeptUntilChanged()
    {
        QFETCH(float, flag);
        frmEditor &form = editor->form();
        editor->changeRoom(0, [&](Module::Room &room) { room.Techable = flag; });
        click(form.cmdUpdate);
        QCOMPARE(form.chkTechable->checkState(), Qt::PartiallyChecked);
        // The edit gives the window something to store when the scroll bar moves away, so the flag
        // is written back along with the title without a click on Set.
        type(form.txtTitle, "edited");
        behaviour::scrollTo(form, 1);
        behaviour::scrollTo(form, 0);
        // QCOMPARE compares floats with a tolerance and would let a slightly changed value pass,
        // hence the plain ==.
        QVERIFY(Module::RoomAt(0).Techable == flag); // exactly, not nearly
        QCOMPARE(Module::RoomAt(0).Title, "edited");
        QCOMPARE(form.chkTechable->checkState(), Qt::PartiallyChecked);

        // A click on the grayed box makes it checked, so from here the box counts and the kept
        // flag is dropped: 1 is stored.
        click(form.chkTechable);
        click(form.cmdSet);
        QCOMPARE(Module::RoomAt(0).Techable, 1.0f);
    }

    void unshowableLevelIsKeptUntilChanged_data()
    {
        QTest::addColumn<int>("level");
        // The first level past the end of the list, whose last entry is 3. The value -1 has a test
        // of its own, as it is what an empty selection stores.
        QTest::newRow("4") << 4;
        QTest::newRow("-2") << -2;
        QTest::newRow("largest") << 32767;
        QTest::newRow("smallest") << -32768;
    }

    // Shown as no selection; stored back as it was until the user picks a level.
    void unshowableLevelIsKeptUntilChanged()
    {
        QFETCH(int, level);
        frmEditor &form = editor->form();
        // The data column is an int but God has 16 bits; the rows stay within -32768 to 32767, so
        // the cast loses nothing.
        editor->changeRoom(
            0, [&](Module::Room &room) { room.God = static_cast<std::int16_t>(level); });
        click(form.cmdUpdate);
        QCOMPARE(form.cmbGod->currentIndex(), -1);
        // With nothing selected, Set must write the kept level, 4 for instance, and not the -1 of
        // an empty selection.
        click(form.cmdSet);
        behaviour::scrollTo(form, 3);
        behaviour::scrollTo(form, 0);
        QCOMPARE(Module::RoomAt(0).God, level);
        QCOMPARE(form.cmbGod->currentIndex(), -1);

        behaviour::chooseLevel(form.cmbGod, 1);
        click(form.cmdSet);
        QCOMPARE(Module::RoomAt(0).God, 1);
    }

    void noSelectionStoresMinusOne()
    {
        editor->changeRoom(0, [&](Module::Room &room) { room.God = -1; });
        click(editor->form().cmdUpdate);
        QCOMPARE(editor->form().cmbGod->currentIndex(), -1);
        // The table is changed behind the window's back, with no Update. Finding -1 after Set then
        // proves that the window's value was stored; without this line an untouched table would
        // pass too.
        editor->changeRoom(0, [&](Module::Room &room) { room.God = 0; });
        click(editor->form().cmdSet);
        QCOMPARE(Module::RoomAt(0).God, -1);
    }

    // An unshowable value of one room must not leak into the next room shown.
    void keptValueBelongsToItsRoom()
    {
        frmEditor &form = editor->form();
        editor->changeRoom(0, [&](Module::Room &room) { room.Dark = 7; });
        editor->changeRoom(0, [&](Module::Room &room) { room.God = 9; });
        click(form.cmdUpdate);
        // Room 1 is blank, so its boxes must show 0 and not the 7 and 9 kept for room 0.
        behaviour::scrollTo(form, 1);
        QCOMPARE(form.chkDark->value(), 0);
        QCOMPARE(form.cmbGod->currentIndex(), 0);
        // Leaving room 1 is the moment a value carried over would be written into it, so the
        // tables are checked only after this second move.
        behaviour::scrollTo(form, 2);
        QCOMPARE(Module::RoomAt(1), Module::Room{});
        QCOMPARE(Module::RoomAt(0).Dark, 7.0f);
        QCOMPARE(Module::RoomAt(0).God, 9);
    }

    void savedBoxesTakeAtMost254Characters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("field");
        // The position of a name here is the index into the fields array of the test below; both
        // lists must keep the same order.
        const char *boxes[] = {"txtTitle", "txtExits", "txtBeforeExec", "txtAfterExec",
                               "txtLoc",   "txtArea",  "txtMessage",    "txtLook"};
        for (int field = 0; field < 8; ++field)
            QTest::newRow(boxes[field]) << boxes[field] << field;
    }

    void savedBoxesTakeAtMost254Characters()
    {
        QFETCH(QString, box);
        QFETCH(int, field);
        frmEditor &form = editor->form(); // as started: no room shown yet
        // Found by object name; a misspelt name gives null, which the check below reports before
        // the pointer is used.
        auto *textBox = form.findChild<forms::TextBox *>(box);
        QVERIFY(textBox);
        type(textBox, QString(300, QLatin1Char('x')));
        QCOMPARE(textBox->text().size(), 254);
        click(form.cmdSet);
        const Module::Room &room = Module::RoomAt(0);
        const std::string *fields[] = {&room.Title,        &room.Exit,         &room.BeforeExec,
                                       &room.AfterExec,    &room.Exits[0].Loc, &room.Exits[0].Area,
                                       &room.Exits[0].Msg, &room.Exits[0].Look};
        QCOMPARE(*fields[field], std::string(254, 'x'));
    }

    // A longer value already in the tables is shown and stored whole; the warning comes on Save.
    void longerValueInTheTablesIsKeptWhole()
    {
        const std::string longTitle(300, 't');
        editor->changeRoom(0, [&](Module::Room &room) { room.Title = longTitle; });
        editor->changeRoom(0, [&](Module::Room &room) { room.Exits[0].Look = longTitle; });
        click(editor->form().cmdUpdate);
        // The limit of 254 holds for typing only: text put in from the tables is not cut, or Set
        // would store a shortened title.
        QCOMPARE(editor->form().txtTitle->text().size(), 300);
        click(editor->form().cmdSet);
        QCOMPARE(Module::RoomAt(0).Title, longTitle);
        QCOMPARE(Module::RoomAt(0).Exits[0].Look, longTitle);
    }

    // A direction word the table does not know changes neither the panel nor any exit.
    void unknownDirectionChangesNoExit()
    {
        frmEditor &form = editor->form();
        editor->changeRoom(0, [&](Module::Room &room) { room = FilledRoom(0); });
        // The direction pad uses "north" in lower case, so the capital makes this an unknown word.
        // It is set through the area because no click on the pad can give it.
        editor->area().selectExit("North");
        click(form.cmdUpdate);
        // North of this room holds 10, so an empty box shows that no exit was matched.
        QCOMPARE(form.txtLoc->text(), "");
        QCOMPARE(form.Label7->text(), "North loc:");
        QCOMPARE(form.txtTitle->text(), "Room 0");
        // The typed number has no exit to go to; Set must still store the room and leave its exits
        // as they were.
        type(form.txtLoc, "55");
        click(form.cmdSet);
        QVERIFY(Module::RoomAt(0) == FilledRoom(0));
    }
};

// The test class is declared in this source file, so the moc file has to be included after it for
// Qt to find and run the slots.
QTEST_MAIN(TransferTest)
#include "transfer_test.moc"
