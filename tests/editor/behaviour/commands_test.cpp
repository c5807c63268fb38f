// The six commands of the button row: New, Load, Save, Clear, Update and Set, with the file dialog
// and what the user is told when a file cannot be read or written whole.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

using namespace behaviour;
using Mode = forms::CommonDialog::Mode;

namespace {

// A world file holding rooms 1 and 2.
const QByteArray roomsOneAndTwo = "[1]\r\n"
                                  "Title=Gate\r\n"
                                  "Exit=n\r\n"
                                  "Desc1=An iron gate.\r\n"
                                  "Desc2=Rusty.\r\n"
                                  "Dark=1\r\n"
                                  "God=3\r\n"
                                  "North=2\r\n"
                                  "[2]\r\n"
                                  "Title=Yard\r\n";

// Copies each room into an array of its own, so a test can take the tables before a click and
// compare them whole with == afterwards. The copy does not follow later changes to the tables.
std::array<Module::Room, Module::RoomCount> tables()
{
    std::array<Module::Room, Module::RoomCount> all;
    for (int n = 0; n < Module::RoomCount; ++n)
        all[n] = Module::RoomAt(n);
    return all;
}

// The rows of a message's list as "room field", without their reasons.
QStringList fieldsOf(const messages::Message &message)
{
    QStringList fields;
    // value() gives an empty string where a row is too short, so a malformed row shows up as a
    // failed comparison in the test instead of stopping the program.
    for (const QStringList &row : message.list.rows)
        fields << row.value(0) + " " + row.value(1);
    return fields;
}

} // namespace

// Each test drives a real form through an Editor, then checks three places: the window's controls,
// the Module tables and the files on disk. The lists of dialogs shown and messages told grow
// through a test, so an expected size counts everything since the test began, not just the last
// click.
class CommandsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    // Qt Test calls this before each test and again before each data row, so no row sees the
    // rooms, messages or dialogs of the one before.
    void init() { editor = std::make_unique<Editor>(); }
    // Runs even when a failed check has returned early from the test. Resetting here also destroys
    // the old Editor before init() builds the next; without it, make_unique would build the new
    // one while the old still lived.
    void cleanup() { editor.reset(); }

    void clearThenSetOrUpdate_data()
    {
        QTest::addColumn<QString>("button");
        // The column types must match the QFETCH types exactly. The stored title is a std::string
        // as in Module::Room, the shown one a QString as the text box returns it.
        QTest::addColumn<std::string>("stored");
        QTest::addColumn<QString>("shown");
        // Set stores the still-shown room again; Update shows the reset one.
        QTest::newRow("Set") << "cmdSet" << std::string("Zero") << "Zero";
        QTest::newRow("Update") << "cmdUpdate" << std::string() << "";
    }

    // Puts window and tables at odds, then shows which way each button copies. After Clear the
    // table holds a default room while the window still shows "Zero" with Fightable 0. Set carries
    // the window into the table; Update carries the table into the window.
    void clearThenSetOrUpdate()
    {
        QFETCH(QString, button);
        QFETCH(std::string, stored);
        QFETCH(QString, shown);
        frmEditor &form = editor->form();
        editor->changeRoom(0, [&](Module::Room &room) { room.Title = "Zero"; });
        // A default room has Fightable 1, so 0 is needed here to tell the old room from the reset
        // one in the last check.
        editor->changeRoom(0, [&](Module::Room &room) { room.Fightable = 0; });
        click(form.cmdUpdate);
        click(form.cmdClear);
        QCOMPARE(Module::RoomAt(0), Module::Room{});
        QCOMPARE(form.txtTitle->text(), "Zero"); // Clear does not refresh the window
        // The button is looked up by its object name, so one test body serves both rows; a name
        // that matches no widget would give a null pointer.
        click(form.findChild<QWidget *>(button));
        QCOMPARE(Module::RoomAt(0).Title, stored);
        QCOMPARE(form.txtTitle->text(), shown);
        // An empty title marks the Update row, where the box shows the default 1. In the Set row
        // it still shows the 0 from before Clear.
        QCOMPARE(form.chkFightable->value(), shown.isEmpty() ? 1 : 0);
    }

    void clearResetsTheCurrentRoomOnly()
    {
        // The rooms on both sides of 57 are filled as well, so a Clear that is off by one in
        // either direction is caught.
        for (int n : {56, 57, 58})
            editor->changeRoom(
                n, [&](Module::Room &room) { room.Title = "Room " + std::to_string(n); });
        scrollTo(editor->form(), 57);
        click(editor->form().cmdClear);
        QCOMPARE(Module::RoomAt(57), Module::Room{});
        QCOMPARE(Module::RoomAt(56).Title, "Room 56");
        QCOMPARE(Module::RoomAt(58).Title, "Room 58");
    }

    // New resets the tables but not the window; the next move stores the shown room into them.
    void newThenScroll()
    {
        frmEditor &form = editor->form();
        editor->changeRoom(0, [&](Module::Room &room) { room.Title = "Zero"; });
        editor->changeRoom(1, [&](Module::Room &room) { room.Title = "One"; });
        editor->nameWorldFile("/somewhere/area.loc");
        // changeRoom alters the tables alone, so Update is needed to bring "Zero" into the window
        // before New empties the tables.
        click(form.cmdUpdate);
        click(form.cmdNew);
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(form.txtTitle->text(), "Zero");
        // One step moves from room 0 to room 1. Leaving room 0 stores the window, so "Zero"
        // returns to the new tables; room 1 was not on show, so its "One" is gone for good.
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(Module::RoomAt(0).Title, "Zero");
        QCOMPARE(Module::RoomAt(1), Module::Room{});
        QCOMPARE(form.txtTitle->text(), "");
    }

    void dialogsAreSetUpJustBeforeShowing()
    {
        frmEditor &form = editor->form();
        click(form.cmdSave);
        click(form.cmdLoad);
        // No answer was prepared, so both dialogs are cancelled and Load still follows Save. The
        // size is checked before indexing because a failed QCOMPARE returns from the test, which
        // keeps [0] and [1] within the list.
        QCOMPARE(editor->dialogsShown().size(), 2u);
        const DialogShown &save = editor->dialogsShown()[0];
        QCOMPARE(save.mode, Mode::Save);
        QCOMPARE(save.flags, 2050);
        QCOMPARE(save.title, "Save Vordale Area");
        const DialogShown &load = editor->dialogsShown()[1];
        QCOMPARE(load.mode, Mode::Open);
        QCOMPARE(load.flags, 6144);
        QCOMPARE(load.title, "Load Vordale Area");
        // The filter is a run of label and pattern pairs split by bars, here two pairs, so the
        // order of the parts matters.
        QCOMPARE(load.filter, "Vordale world file (*.loc)|*.loc|All files (*.*)|*.*");
        QCOMPARE(load.defaultExt, ".loc");
    }

    // The window is stored first; with no path chosen nothing is written and nothing is asked.
    void cancelledSaveDialog()
    {
        frmEditor &form = editor->form();
        type(form.txtTitle, "Unsaved");
        click(form.cmdSave);
        QCOMPARE(editor->dialogsShown().size(), 1u);
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(Module::RoomAt(0).Title, "Unsaved");
        // An empty path stands for the test's own folder. Finding it empty also rules out a file
        // written under some other name.
        QVERIFY(QDir(editor->path({})).isEmpty());
        QVERIFY(editor->told().empty());
    }

    // Once a path is known, Save writes there without asking again.
    void saveWithAWorldFileShowsNoDialog()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("area.loc");
        editor->answerDialog(path);
        type(form.txtTitle, "first");
        click(form.cmdSave);
        QCOMPARE(Module::WorldFile, path.toStdString());
        QVERIFY(readFile(path).contains("Title=first"));
        type(form.txtTitle, "second");
        click(form.cmdSave);
        // Still one dialog after two saves: the second took its path from WorldFile, which the
        // first had set.
        QCOMPARE(editor->dialogsShown().size(), 1u);
        QVERIFY(readFile(path).contains("Title=second"));
        // The first title must be gone, which shows that the second save replaced the contents and
        // did not add to them.
        QVERIFY(!readFile(path).contains("Title=first"));
        QVERIFY(editor->told().empty());
    }

    void newMakesTheNextSaveAsk()
    {
        frmEditor &form = editor->form();
        editor->answerDialog(editor->path("a.loc"));
        type(form.txtTitle, "kept");
        click(form.cmdSave);
        click(form.cmdNew);
        click(form.cmdSave); // the still-shown room goes into the fresh tables, then it asks
        QCOMPARE(editor->dialogsShown().size(), 2u);
        // Save stores the window before it shows its dialog, so the title is in the fresh tables
        // whatever the dialog returns.
        QCOMPARE(Module::RoomAt(0).Title, "kept");
    }

    // Load merges the file, keeps CurrentRoom and CurrentExit, and shows the room as the tables
    // now hold it: edits not yet stored vanish.
    void loadWhileRoomZeroShowsUnstoredEdits()
    {
        // Covers each case of the merge: rooms 0 and 3 are not in the file and keep their titles,
        // room 1 is in both and takes the file's, and room 2 is filled from the file alone.
        frmEditor &form = editor->form();
        const QString path = editor->path("gate.loc");
        writeFile(path, roomsOneAndTwo);
        editor->changeRoom(0, [&](Module::Room &room) { room.Title = "Zero"; });
        editor->changeRoom(1, [&](Module::Room &room) { room.Title = "Old one"; });
        editor->changeRoom(3, [&](Module::Room &room) { room.Title = "Three"; });
        click(form.cmdUpdate);
        // Picks an exit other than the one the window starts with, so that a Load which reset
        // CurrentExit would be noticed.
        click(form.imgEast);
        type(form.txtTitle, "unstored");
        editor->answerDialog(path);
        click(form.cmdLoad);

        QCOMPARE(Module::WorldFile, path.toStdString());
        QCOMPARE(Module::CurrentRoom, 0);
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(form.txtTitle->text(), "Zero");
        QCOMPARE(form.Label7->text(), "East loc:");
        QCOMPARE(Module::RoomAt(0).Title, "Zero");
        QCOMPARE(Module::RoomAt(1).Title, "Gate");
        QCOMPARE(Module::RoomAt(2).Title, "Yard");
        QCOMPARE(Module::RoomAt(3).Title, "Three");

        // The location box shows the target of the chosen exit. With north chosen, room 1 must
        // show 2, from North=2 in the file.
        click(form.imgNorth);
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(form.txtTitle->text(), "Gate");
        // A loaded description fills 20 lines. The two lines from the file have one break between
        // them and 18 more follow, making 19 breaks and so 18 empty lines at the end.
        QCOMPARE(form.txtDesc->text(), "An iron gate.\r\nRusty." + QString("\r\n").repeated(18));
        QCOMPARE(form.chkDark->value(), 1);
        QCOMPARE(form.cmbGod->currentIndex(), 3);
        QCOMPARE(form.txtLoc->text(), "2");
        QVERIFY(editor->told().empty());
    }

    void cancelledLoadChangesNothing()
    {
        frmEditor &form = editor->form();
        editor->nameWorldFile("/kept/area.loc");
        type(form.txtTitle, "typed");
        click(form.cmdLoad);
        QCOMPARE(Module::WorldFile, "/kept/area.loc");
        QCOMPARE(form.txtTitle->text(), "typed");
        // Unlike Save, a cancelled Load does not store the window first, so the typed title stays
        // out of the tables.
        QCOMPARE(Module::RoomAt(0).Title, "");
    }

    void saveAfterLoadWritesBackToTheLoadedFile()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("gate.loc");
        writeFile(path, roomsOneAndTwo);
        editor->answerDialog(path);
        click(form.cmdLoad);
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
        type(form.txtTitle, "Gate, renamed");
        click(form.cmdSave);
        QCOMPARE(editor->dialogsShown().size(), 1u);
        // Reads the file itself, since the tables would hold the new title even if nothing had
        // been written. Room 2 was not shown in this test, yet it must be in the file too.
        const Module::LoadResult read = Module::ReadWorldFile(path.toStdString());
        QCOMPARE(read.rooms[1].Title, "Gate, renamed");
        QCOMPARE(read.rooms[2].Title, "Yard");
    }

    // Three ways for a path to be unusable: its folder does not exist, the path is itself a
    // folder, or what should be its folder is a plain file. None depends on permissions, so the
    // rows also fail as they should for a user with full rights.
    void failedSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder missing") << "missing/area.loc";
        QTest::newRow("a folder by that name") << "folder";
        QTest::newRow("inside a plain file") << "plain/area.loc";
    }

    // One message naming the file and the reason; the tables stay; the next Save asks again.
    void failedSave()
    {
        QFETCH(QString, name);
        frmEditor &form = editor->form();
        QVERIFY(QDir(editor->path({})).mkdir("folder"));
        writeFile(editor->path("plain"), "not a folder");
        const QString path = editor->path(name);
        editor->answerDialog(path);
        type(form.txtTitle, "Hall");
        click(form.cmdSave);
        const auto stored = tables();

        QCOMPARE(editor->told().size(), 1u);
        const QString text = editor->told().front().text;
        QVERIFY2(text.contains("not saved") && text.contains(path), qPrintable(text));
        // section(path, 1) is the text after the path. A lone full stop would be 1 character and
        // fail, while a short reason such as ": no" has 4 and passes.
        QVERIFY2(text.section(path, 1).size() > 3, qPrintable(text)); // a reason after the path
        QCOMPARE(Module::WorldFile, "");
        QVERIFY(tables() == stored);
        QCOMPARE(form.txtTitle->text(), "Hall");

        const QString good = editor->path("good.loc");
        editor->answerDialog(good);
        click(form.cmdSave);
        QCOMPARE(editor->dialogsShown().size(), 2u);
        QCOMPARE(Module::WorldFile, good.toStdString());
        QVERIFY(readFile(good).contains("Title=Hall"));
        // The count is still the one message from the failed save, so the good save told the user
        // nothing.
        QCOMPARE(editor->told().size(), 1u);
    }

    // The loaded file's folder is gone (a removed drive): Save fails without asking, then asks.
    void failedSaveOfTheLoadedFile()
    {
        frmEditor &form = editor->form();
        QDir(editor->path({})).mkdir("drive");
        const QString path = editor->path("drive/gate.loc");
        writeFile(path, roomsOneAndTwo);
        editor->answerDialog(path);
        click(form.cmdLoad);
        // The folder goes only after the load, so WorldFile is already set and Save heads for the
        // lost path without a dialog. The single dialog counted below is the load's.
        QVERIFY(QDir(editor->path("drive")).removeRecursively());
        type(form.txtTitle, "Zero");
        click(form.cmdSave);
        QCOMPARE(editor->dialogsShown().size(), 1u);
        QCOMPARE(editor->told().size(), 1u);
        QVERIFY(editor->told().front().text.contains(path));
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(Module::RoomAt(0).Title, "Zero");
        QCOMPARE(Module::RoomAt(1).Title, "Gate");
    }

    // A loaded file marked read-only: nothing is written, the file stays as it was.
    void failedSaveOfAReadOnlyFile()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("gate.loc");
        writeFile(path, roomsOneAndTwo);
        editor->answerDialog(path);
        click(form.cmdLoad);
        const ReadOnlyFile readOnly(path);
        // Where the mark has no effect the save would succeed and the checks below would fail for
        // no fault of the editor, so the test is skipped.
        if (!readOnly.held())
            QSKIP("the file cannot be made read-only here (root on a file system without the "
                  "immutable flag)");
        type(form.txtTitle, "Zero");
        click(form.cmdSave);
        QCOMPARE(editor->told().size(), 1u);
        QVERIFY(editor->told().front().text.contains(path));
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(readFile(path), roomsOneAndTwo);
        QCOMPARE(Module::RoomAt(0).Title, "Zero");
    }

    // The save goes ahead; then one message lists the rooms and fields that will not load back.
    void saveThatWillNotReadBackWhole()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("area.loc");
        editor->answerDialog(path);
        type(form.txtTitle, "Ωmega hall");
        QStringList lines;
        // 22 lines are two more than a load reads back. The surplus is reported as one value for
        // the whole description, which with the title makes the 2 in the message.
        for (int i = 1; i <= 22; ++i)
            lines << QStringLiteral("line %1").arg(i);
        typeLines(form.txtDesc, lines);
        // Moves to another room before saving, so the message must name room 0 although the window
        // shows a different one.
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddPage);
        type(form.txtTitle, "Plain");
        click(form.cmdSave);

        QVERIFY(readFile(path).contains("Title=Plain"));
        QVERIFY(readFile(path).contains("Desc22=line 22"));
        QCOMPARE(editor->told().size(), 1u);
        const messages::Message &told = editor->told().front();
        QVERIFY2(told.text.contains(path) && told.text.contains("2 values will not load back"),
                 qPrintable(told.text));
        QCOMPARE(fieldsOf(told), QStringList({"0 Title", "0 Desc"}));
        QCOMPARE(Module::WorldFile, path.toStdString());
        QCOMPARE(Module::RoomAt(0).Title, "Ωmega hall");
    }

    // 257 long lines pasted into the description: the real box lists every value, yet stays
    // within the screen with its OK button on it, about 20 rows showing and the rest scrolled.
    void longListFitsTheScreen()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("area.loc");
        editor->answerDialog(path);
        editor->useRealMessageBox();
        type(form.txtTitle, "Hall");
        QStringList lines;
        for (int i = 1; i <= 257; ++i)
            lines << QString(300, QChar('a' + i % 26));
        QApplication::clipboard()->setText(lines.join("\n"));
        form.txtDesc->setFocus();
        QTest::keyClick(form.txtDesc, Qt::Key_V, Qt::ControlModifier);

        QString summary;
        int listed = 0, rowsShown = 0;
        QRect box, screen, ok;
        // Must be set up before the click on Save, which does not return until the box closes. The
        // callback only gathers values and presses OK; a failed QCOMPARE in here would leave just
        // the lambda, with the box still open.
        whenModalShows<QDialog>([&](QDialog *dialog) {
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                summary += label->text();
            box = dialog->frameGeometry();
            screen = dialog->screen()->availableGeometry();
            if (auto *view = dialog->findChild<QTreeWidget *>()) {
                listed = view->topLevelItemCount();
                // Whole rows that fit in the visible part of the list: a 400 px view with 20 px
                // rows gives 20.
                rowsShown = view->viewport()->height() / view->sizeHintForRow(0);
            }
            QPushButton *button =
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            // The button's own position is relative to its parent, so it is mapped to screen
            // coordinates to be comparable with the box and the screen.
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            click(button);
        });
        click(form.cmdSave);

        QVERIFY2(summary.contains("258 values will not load back whole"), qPrintable(summary));
        // 257 entries for the lines that are too long, plus one for the description having too
        // many lines, make 258.
        QCOMPARE(listed, 258); // each line too long, and one more line than a load reads
        QVERIFY2(screen.contains(box), qPrintable(QString("box %1 px tall on a screen of %2 px")
                                                      .arg(box.height())
                                                      .arg(screen.height())));
        QVERIFY(box.contains(ok) && screen.contains(ok));
        QVERIFY2(rowsShown >= 5 && rowsShown <= 21, qPrintable(QString::number(rowsShown)));
    }

    // Values the controls cannot show come back into the file as they were, around an edit.
    void unshowableValuesSurviveLoadAndSave()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("odd.loc");
        writeFile(path, "[0]\r\nTitle=Odd\r\nDark=5\r\nFightable=-1\r\nCastable=1e9\r\nGod=7\r\n");
        editor->answerDialog(path);
        click(form.cmdLoad);
        // The third state stands for a number other than 0 or 1, here 5, -1 and 1e9. Likewise
        // God=7 matches no entry in the list, so nothing is selected.
        QCOMPARE(form.chkDark->checkState(), Qt::PartiallyChecked);
        QCOMPARE(form.chkFightable->checkState(), Qt::PartiallyChecked);
        QCOMPARE(form.chkCastable->checkState(), Qt::PartiallyChecked);
        QCOMPARE(form.cmbGod->currentIndex(), -1);
        type(form.txtTitle, "Odd, edited");
        click(form.chkFightable); // this one the user changes
        click(form.cmdSave);
        const QByteArray file = readFile(path);
        // Save stores the window first, so a control that cannot show its value must not overwrite
        // it. Castable comes back as 1e+09, the same number in another spelling. The line end
        // after Fightable=1 keeps a longer number such as 10 from matching.
        QVERIFY2(file.contains("Title=Odd, edited") && file.contains("Dark=5") &&
                     file.contains("Fightable=1\r\n") && file.contains("Castable=1e+09") &&
                     file.contains("God=7"),
                 file.constData());
        QVERIFY(editor->told().empty());
    }

    // A level beyond 16 bits cannot be held: the load goes ahead and says so, once.
    void loadTellsWhatTheTablesCannotHold()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("high.loc");
        // A signed 16-bit number runs from -32768 to 32767, so 99999 is too high and -1e9 too low.
        // One room is on show and the other is not, and both must be listed in the same message.
        writeFile(path, "[0]\r\nTitle=High\r\nGod=99999\r\n[3]\r\nTitle=Low\r\nGod=-1e9\r\n");
        editor->answerDialog(path);
        click(form.cmdLoad);
        QCOMPARE(form.txtTitle->text(), "High");
        QCOMPARE(editor->told().size(), 1u);
        const messages::Message &told = editor->told().front();
        QVERIFY2(told.text.contains(path) && told.text.contains("2 values differ from the file"),
                 qPrintable(told.text));
        QCOMPARE(fieldsOf(told), QStringList({"0 God", "3 God"}));
    }

    // Closing the window with nothing unsaved ends the session at once: no question, no save.
    // With something unsaved it asks first (unsaved_test).
    void closingWithNothingUnsavedAsksNothing()
    {
        frmEditor &form = editor->form();
        type(form.txtTitle, "typed, then taken back");
        type(form.txtTitle, "");
        // close() returns true only if the form accepts the close. Retyping the empty title brings
        // the window back to what the tables hold, so there is nothing to ask about.
        QVERIFY(form.close());
        QVERIFY(editor->askedChanges().empty());
        QVERIFY(editor->told().empty());
        QVERIFY(editor->dialogsShown().empty());
        QVERIFY(QDir(editor->path({})).isEmpty());
    }

    // A file that exists but cannot be read: one message; tables, window and WorldFile as before.
    void unreadableFileOnLoad()
    {
        frmEditor &form = editor->form();
        // A folder with the file's name exists but cannot be read as a file, which gives a read
        // failure without touching permissions.
        QVERIFY(QDir(editor->path({})).mkdir("area.loc"));
        editor->nameWorldFile("/before/area.loc");
        editor->changeRoom(4, [&](Module::Room &room) { room.Title = "Four"; });
        const auto before = tables();
        type(form.txtTitle, "typed");
        editor->answerDialog(editor->path("area.loc"));
        click(form.cmdLoad);
        QCOMPARE(editor->told().size(), 1u);
        QVERIFY2(editor->told().front().text.contains(editor->path("area.loc")),
                 qPrintable(editor->told().front().text));
        QVERIFY(tables() == before);
        QCOMPARE(form.txtTitle->text(), "typed");
        QCOMPARE(Module::WorldFile, "/before/area.loc");
    }

    // Each row leaves the load without a usable title in a different way: no bytes, rooms with
    // other fields only, a title with no text, and a title under a number outside the tables.
    void loadOfNoTitledRoom_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("rooms without a title") << QByteArray("[1]\r\nDesc1=dust\r\nNorth=2\r\n");
        QTest::newRow("an empty title") << QByteArray("[1]\r\nTitle=\r\nExit=n\r\n");
        QTest::newRow("titles outside the rooms") << QByteArray("[100]\r\nTitle=Beyond\r\n");
    }

    // A file that holds no room with a title is no area: one message; tables, window and WorldFile
    // as before, and nothing to undo.
    void loadOfNoTitledRoom()
    {
        QFETCH(QByteArray, bytes);
        frmEditor &form = editor->form();
        const QString path = editor->path("empty.loc");
        writeFile(path, bytes);
        editor->nameWorldFile("/before/area.loc");
        editor->changeRoom(4, [&](Module::Room &room) { room.Title = "Four"; });
        const auto before = tables();
        type(form.txtTitle, "typed");
        editor->answerDialog(path);
        click(form.cmdLoad);
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(editor->told().front().text,
                 path + " holds no room with a title; nothing was loaded");
        QVERIFY(tables() == before);
        QCOMPARE(form.txtTitle->text(), "typed");
        QCOMPARE(Module::WorldFile, "/before/area.loc");
        QVERIFY(!form.mnuRedo->isEnabled());
        // Focus leaves the title box so that its own undo does not take the key. Had the refused
        // load recorded a step, this single undo would have taken back that step and left "typed"
        // in the box.
        form.scrRoom->setFocus();
        QTest::keyClick(form.scrRoom, Qt::Key_Z, Qt::ControlModifier); // undoes the typing alone
        QCOMPARE(form.txtTitle->text(), "");
        QVERIFY(tables() == before);
    }
};

// Supplies a main() that creates the QApplication the widgets need and runs the private slots as
// tests. The moc include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
