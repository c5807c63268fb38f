// Exits made in pairs, through the real window: Link both ways (Ctrl+L), New room through this exit
// (Ctrl+Shift+N) and Remove exit (the context menu), on the exit the window shows. Each case sets
// up a few rooms, acts as the user does and says what the area holds after, what the user was
// told or asked, and the step's name, which an undo then takes back.

#include "harness.h"
#include "script.h"

#include "world/room.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <vector>

using namespace behaviour;

namespace {

// Indexes into a room's Exits. The cases work on the north exit of room 0 and look for the way
// back in the south exit of the room it leads to.
constexpr std::size_t North = 0;
constexpr std::size_t South = 1;

// One row of the table that eachCase runs: setUp, then act, then what the user saw against said,
// then expectAfter, and last the step's name with its undo and redo. So expectAfter sees the area
// as the action left it, before anything is undone.
struct Pair
{
    const char *name;
    // Also queues the answers to the questions the action will ask, since act does not return to
    // the test until they are dealt with.
    std::function<void(Editor &)> setUp;
    std::function<void(Editor &)> act;
    // Compared whole, so a second message or question fails the row as well.
    QString said;     // told or asked, "" for nothing
    std::string step; // the step's name, "" for none
    // A failing QCOMPARE in here returns from the lambda only: the row is marked as failed, but
    // eachCase still goes on to its step checks.
    std::function<void()> expectAfter;
};

// Writes title and locs in one change; directions not listed keep their loc. The title matters
// beyond its text: a room without one is refused as the target of a link and counts as free for a
// new room.
void titled(Editor &editor, int n, const std::string &title,
            std::vector<std::pair<std::size_t, std::string>> locs = {})
{
    editor.changeRoom(n, [&](Module::Room &room) {
        room.Title = title;
        for (const auto &[direction, loc] : locs)
            room.Exits[direction].Loc = loc;
    });
}

// Room 0 "Centre" shown, its north exit selected, with `north` as its loc.
void centre(Editor &editor, const std::string &north)
{
    // An empty `north` gives an exit that leads nowhere. Rows that type into the window do so
    // after this call, so the typing is still unstored when the action runs.
    titled(editor, 0, "Centre", {{North, north}});
    click(editor->cmdUpdate);
}

void linkBothWays(Editor &editor)
{
    pressOutsideBoxes(editor.form(), Qt::CTRL | Qt::Key_L);
}

void newRoom(Editor &editor)
{
    pressOutsideBoxes(editor.form(), Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}

void removeExit(Editor &editor)
{
    // Triggered directly because this action has no shortcut to press.
    editor->mnuRemoveExit->trigger();
}

// Reads the stored rooms, not the boxes of the window. The loc is text: "" is an empty exit, while
// "0" leads to room 0.
std::string loc(int room, std::size_t direction)
{
    return Module::RoomAt(room).Exits[direction].Loc;
}

// Built before main runs, when there is no application or window yet, so a row may touch the
// editor or the rooms only inside its lambdas. A row added here is picked up by eachCase_data
// without further changes.
const std::vector<Pair> Pairs{
    {"link: the exit back is empty",
     [](Editor &e) {
         titled(e, 5, "North room");
         centre(e, "5");
     },
     linkBothWays, "", "Link both ways", [] { QCOMPARE(loc(5, South), "0"); }},
    {"link: the loc as typed, not yet stored",
     [](Editor &e) {
         titled(e, 5, "North room");
         centre(e, "");
         // The stored loc is still empty here, so the link can find room 5 only by taking the
         // typing into account. The row then expects both ends stored: "5" in room 0 and "0" in
         // room 5.
         type(e->txtLoc, "5");
     },
     linkBothWays, "", "Link both ways",
     [] {
         QCOMPARE(loc(0, North), "5");
         QCOMPARE(loc(5, South), "0");
     }},
    {"link: already back",
     [](Editor &e) {
         titled(e, 5, "North room", {{South, "0"}});
         centre(e, "5");
     },
     linkBothWays, "Room 5's south exit already leads back to room 0.", "", [] {}},
    {"link: elsewhere, cancelled",
     [](Editor &e) {
         // No answer is queued in this row, and the question then counts as declined: the south
         // exit keeps its "9" and no step is made.
         titled(e, 9, "Far");
         titled(e, 5, "North room", {{South, "9"}});
         centre(e, "5");
     },
     linkBothWays, "Room 5's south exit leads to room 9. Make it lead to room 0 instead?", "",
     [] { QCOMPARE(loc(5, South), "9"); }},
    {"link: elsewhere, changed",
     [](Editor &e) {
         titled(e, 9, "Far");
         titled(e, 5, "North room", {{South, "9"}});
         centre(e, "5");
         e.answerQuestion(true);
     },
     linkBothWays, "Room 5's south exit leads to room 9. Make it lead to room 0 instead?",
     "Link both ways", [] { QCOMPARE(loc(5, South), "0"); }},
    {"link: outside the area's rooms", [](Editor &e) { centre(e, "150"); }, linkBothWays,
     "The north exit leads to 150, outside the area's rooms 0 to 99.", "", [] {}},
    {"link: into another area",
     [](Editor &e) {
         // Room 5 exists with a title and the loc is valid, so the area typed below is the one
         // reason for the refusal.
         titled(e, 5, "North room");
         centre(e, "5");
         type(e->txtArea, "forest");
     },
     linkBothWays,
     "The north exit leads into the area \"forest\": only exits between rooms of this area are "
     "linked both ways.",
     "", [] { QCOMPARE(loc(5, South), ""); }},
    {"link: to a room without a title", [](Editor &e) { centre(e, "7"); }, linkBothWays,
     "Room 7 has no title yet: give it one first, or make it with New room through this exit.", "",
     [] { QCOMPARE(loc(7, South), ""); }},
    {"link: no loc", [](Editor &e) { centre(e, ""); }, linkBothWays,
     "The north exit leads nowhere yet: type the number of the room it leads to in its loc first.",
     "", [] {}},
    {"new room: the first free one",
     [](Editor &e) {
         titled(e, 1, "East room");
         centre(e, "");
         // The answer names room 2 itself; that 2 is also the number offered is checked in
         // theRealNewRoomDialog.
         e.answerNewRoom(messages::NewRoom{2, "Tower"});
     },
     newRoom, "", "New room through this exit",
     [] {
         QCOMPARE(Module::RoomAt(2).Title, "Tower");
         QCOMPARE(loc(2, South), "0");
         QCOMPARE(loc(0, North), "2");
         // Besides making the room and both exits, the action walks the user into the new room.
         QCOMPARE(Module::CurrentRoom, 2);
     }},
    {"new room: the exit leads somewhere", [](Editor &e) { centre(e, "5"); }, newRoom,
     "The north exit already leads to room 5: a new room goes through an empty exit.", "",
     [] { QCOMPARE(Module::RoomAt(1).Title, ""); }},
    {"new room: a room with a title chosen",
     [](Editor &e) {
         titled(e, 1, "East room");
         centre(e, "");
         e.answerNewRoom(messages::NewRoom{1, "Tower"});
     },
     newRoom, "Room 1 already has a title (\"East room\"): choose a room without one.", "",
     [] { QCOMPARE(Module::RoomAt(1).Title, "East room"); }},
    {"new room: no room free",
     [](Editor &e) {
         // Rooms from 1 up get their titles here and room 0 gets its own from centre, which leaves
         // none free.
         for (int n = 1; n < Module::RoomCount; ++n)
             titled(e, n, "Room " + std::to_string(n));
         centre(e, "");
     },
     newRoom, "Every other room of the area has a title: no room is free for a new one.", "",
     [] {}},
    {"remove: and the exit back",
     [](Editor &e) {
         titled(e, 5, "North room", {{South, "0"}});
         centre(e, "5");
         e.answerYesNoCancel(messages::YesNoCancel::Yes);
     },
     removeExit, "Remove room 5's south exit too?", "Remove exit",
     [] {
         QCOMPARE(loc(0, North), "");
         QCOMPARE(loc(5, South), "");
     }},
    {"remove: this exit only",
     [](Editor &e) {
         titled(e, 5, "North room", {{South, "0"}});
         centre(e, "5");
         // No still removes the exit shown and makes a step; it spares only the exit back. Cancel,
         // in the next row, leaves both alone.
         e.answerYesNoCancel(messages::YesNoCancel::No);
     },
     removeExit, "Remove room 5's south exit too?", "Remove exit",
     [] {
         QCOMPARE(loc(0, North), "");
         QCOMPARE(loc(5, South), "0");
     }},
    {"remove: cancelled",
     [](Editor &e) {
         titled(e, 5, "North room", {{South, "0"}});
         centre(e, "5");
         e.answerYesNoCancel(messages::YesNoCancel::Cancel);
     },
     removeExit, "Remove room 5's south exit too?", "", [] { QCOMPARE(loc(0, North), "5"); }},
    {"remove: one way, nothing to ask",
     [](Editor &e) {
         // Room 5 has no south exit leading back, so there is nothing to ask about.
         titled(e, 5, "North room");
         centre(e, "5");
     },
     removeExit, "", "Remove exit", [] { QCOMPARE(loc(0, North), ""); }},
    {"remove: empty already", [](Editor &e) { centre(e, ""); }, removeExit,
     "The north exit is empty already.", "", [] {}},
};

// What the user saw: the one message told or question asked, if any.
QString said(Editor &editor)
{
    // Joined by kind, not by time: messages told come first, then questions, then those with Yes,
    // No and Cancel. The request for a new room's number and title is not among them, which is why
    // a row that makes a room can expect "".
    QStringList texts;
    for (const auto *list : {&editor.told(), &editor.asked(), &editor.askedYesNo()})
        for (const messages::Message &message : *list)
            texts << message.text;
    return texts.join(QStringLiteral(" | "));
}

} // namespace

class ExitPairsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    // Without this, init would build the next Editor while the old one was still alive, as the
    // assignment destroys the old one last.
    void cleanup() { editor.reset(); }

    // Qt Test pairs this with eachCase by name and runs init and cleanup around every row. Only
    // the index travels through the data table, so Pair needs no registration as a meta type.
    void eachCase_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < Pairs.size(); ++row)
            QTest::newRow(Pairs[row].name) << static_cast<int>(row);
    }

    void eachCase()
    {
        QFETCH(int, row);
        const Pair &pair = Pairs[static_cast<std::size_t>(row)];
        pair.setUp(*editor);
        pair.act(*editor);
        QCOMPARE(said(*editor), pair.said);
        pair.expectAfter();
        const Module::Step *latest = editor->area().nextUndo();
        if (pair.step.empty()) {
            // At most the typing was stored, as a step of its own.
            QVERIFY(latest == nullptr || latest->name == "Set");
            return;
        }
        QVERIFY(latest != nullptr);
        QCOMPARE(latest->name, pair.step);
        QCOMPARE(editor->form().mnuUndo->text(),
                 QStringLiteral("&Undo ") + QString::fromStdString(pair.step));
        // The window shows the tables afresh: no stale room for the next store to write back.
        QVERIFY(!editor->form().transfer().hasEdits());
        // A copy, so that it stays as it is while undo and redo change the area.
        const Module::Area after = editor->area().rooms();
        pressOutsideBoxes(editor->form(), Qt::CTRL | Qt::Key_Z);
        // Undo only has to change something; the redo below must then restore the copied area
        // exactly.
        QVERIFY(editor->area().rooms() != after);
        QCOMPARE(editor->form().mnuRedo->text(),
                 QStringLiteral("&Redo ") + QString::fromStdString(pair.step));
        pressOutsideBoxes(editor->form(), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QVERIFY(editor->area().rooms() == after);
    }

    // The real dialog: the first room without a title offered, Make room greyed until a title is
    // typed, Enter makes it.
    void theRealNewRoomDialog()
    {
        frmEditor &form = editor->form();
        titled(*editor, 1, "East room");
        centre(*editor, "");
        editor->useRealMessageBox();
        // Stays at -1 if the dialog never shows or lacks a part, so the comparison with 2 fails.
        int offered = -1;
        bool greyedWithoutTitle = false;
        // Set up before newRoom is called, because the modal dialog holds that call until it
        // closes.
        whenModalShows<QDialog>([&](QDialog *dialog) {
            auto *title = dialog->findChild<QLineEdit *>(QStringLiteral("title"));
            auto *room = dialog->findChild<QSpinBox *>(QStringLiteral("room"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (title == nullptr || room == nullptr || buttons == nullptr) {
                // Closes the dialog so that the test fails below instead of hanging.
                dialog->reject();
                return;
            }
            offered = room->value();
            // Read before the title is typed, as typing enables the button.
            greyedWithoutTitle = !buttons->button(QDialogButtonBox::Ok)->isEnabled();
            QTest::keyClicks(title, "Tower");
            QTest::keyClick(title, Qt::Key_Return);
        });
        newRoom(*editor);
        // Rooms 0 and 1 have titles, so 2 is the first one free.
        QCOMPARE(offered, 2);
        QVERIFY(greyedWithoutTitle);
        QCOMPARE(Module::RoomAt(2).Title, "Tower");
        QCOMPARE(Module::CurrentRoom, 2);
        QCOMPARE(form.txtTitle->text(), "Tower");
    }

    // The exits in pairs are on the context menu with their keys; Remove exit has none, as no key
    // clears anything.
    void onTheMenuWithTheirKeys()
    {
        frmEditor &form = editor->form();
        QCOMPARE(form.mnuLinkBothWays->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(form.mnuNewRoom->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QVERIFY(form.mnuRemoveExit->shortcut().isEmpty());
        titled(*editor, 5, "North room");
        centre(*editor, "5");
        // Goes through the menu's action, where the table's rows press the keys.
        form.mnuLinkBothWays->trigger();
        QCOMPARE(loc(5, South), "0");
    }
};

// Supplies main with a QApplication. The moc file is included after it because the class with
// Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(ExitPairsTest)
#include "exit_pairs_test.moc"
