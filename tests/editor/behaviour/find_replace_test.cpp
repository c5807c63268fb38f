// Find in area and Replace in area through the real window, as tables: Enter, F3 and Shift+F3
// walk the matches from the room shown on and round the area, each selected in its box; the area
// map lists them; a replace changes every text of every room as one step and says how often,
// naming what a save would not read back whole.

#include "script.h"

#include "area_map/area_map_window.h"
#include "area_map/match_list.h"

#include "world/editor_state.h"
#include "world/room.h"
#include "world/room_texts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace behaviour;

Q_DECLARE_METATYPE(Module::FindOptions)

namespace {

const std::vector<AreaRoom> Gates{
    {2, "North gate"}, {3, "Hall"}, {5, "Gate"}, {7, "Yard"}, {9, "Gatehouse"},
};

void setGates(Editor &editor)
{
    setRooms(editor, Gates);
    editor.changeRoom(7, [](Module::Room &room) { room.Exits[0].Msg = "The gate creaks"; });
}

constexpr Module::FindOptions AnyCase{false, false};

// The box a text of the room shows in.
QString boxOf(const Module::TextField &field)
{
    if (field.text == nullptr)
        return QStringList{"txtLoc", "txtArea", "txtMessage",
                           "txtLook"}[std::ranges::find(Module::ExitParts, field.exitText) -
                                      Module::ExitParts.begin()];
    const QString keys[] = {"Title", "Exit", "Desc", "BeforeExec", "AfterExec"};
    const QString boxes[] = {"txtTitle", "txtExits", "txtDesc", "txtBeforeExec", "txtAfterExec"};
    return boxes[std::ranges::find(keys, QString::fromStdString(field.key)) - std::begin(keys)];
}

// Where the editor stands: "5 txtTitle Gate", the room, the box with the focus and its selection.
QString standing(frmEditor &form)
{
    QWidget *focus = form.focusWidget();
    QString selected;
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        selected = line->selectedText();
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(focus))
        selected = lines->textCursor().selectedText();
    return QStringLiteral("%1 %2 %3")
        .arg(Module::CurrentRoom)
        .arg(focus != nullptr ? focus->objectName() : QStringLiteral("-"), selected);
}

messages::FindRequest finding(const QString &text, Module::FindOptions options = AnyCase)
{
    return {text, options};
}

} // namespace

class FindReplaceTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    void findWalksTheMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Module::FindOptions>("options");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys"); // after Ctrl+F and Enter: F3 and S (Shift+F3)
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("round the area, into an exit's message")
            << "gate" << AnyCase << 3 << "F3 F3 F3 S"
            << "4 matches in 4 rooms"
            << QStringList{"5 txtTitle Gate", "7 txtMessage gate", "9 txtTitle Gate",
                           "2 txtTitle gate", "9 txtTitle Gate"};
        QTest::newRow("from the room shown on")
            << "gate" << AnyCase << 7 << "F3"
            << "4 matches in 4 rooms" << QStringList{"7 txtMessage gate", "9 txtTitle Gate"};
        QTest::newRow("back from the room shown")
            << "gate" << AnyCase << 3 << "S S"
            << "4 matches in 4 rooms"
            << QStringList{"5 txtTitle Gate", "2 txtTitle gate", "9 txtTitle Gate"};
        QTest::newRow("match case")
            << "Gate" << Module::FindOptions{true, false} << 3 << "F3 F3"
            << "2 matches in 2 rooms"
            << QStringList{"5 txtTitle Gate", "9 txtTitle Gate", "5 txtTitle Gate"};
        QTest::newRow("whole word")
            << "gate" << Module::FindOptions{false, true} << 3 << "F3 F3"
            << "3 matches in 3 rooms"
            << QStringList{"5 txtTitle Gate", "7 txtMessage gate", "2 txtTitle gate"};
        QTest::newRow("one match")
            << "hall" << AnyCase << 9 << "F3"
            << "1 match in 1 room" << QStringList{"3 txtTitle Hall", "3 txtTitle Hall"};
    }

    void findWalksTheMatches()
    {
        QFETCH(QString, text);
        QFETCH(Module::FindOptions, options);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(QString, count);
        QFETCH(QStringList, stops);
        setGates(*editor);
        frmEditor &form = editor->form();
        scrollTo(form, start);
        editor->answerFind(finding(text, options));
        QTest::keyClick(form.txtTitle, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(editor->findCounts(), QStringList{count});
        QStringList stood{standing(form)};
        for (const QString &key : keys.split(' ')) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3,
                            key == "S" ? Qt::ShiftModifier : Qt::NoModifier);
            stood << standing(form);
        }
        QCOMPARE(stood, stops);
        QVERIFY(editor->told().empty());
        QCOMPARE(form.scrRoom->value(), Module::CurrentRoom);
    }

    void everyTextIsFound_data()
    {
        QTest::addColumn<int>("field");
        for (std::size_t field = 0; field < Module::TextFieldCount; ++field)
            QTest::newRow(Module::TextFields()[field].caption.c_str()) << static_cast<int>(field);
    }

    // In every text of a room, the match is selected in the box that shows it, the exit it is
    // in shown; characters beyond ASCII and the description's line breaks before it count as the
    // box counts them.
    void everyTextIsFound()
    {
        QFETCH(int, field);
        const Module::TextField &text = Module::TextFields()[static_cast<std::size_t>(field)];
        editor->changeRoom(4, [&](Module::Room &room) {
            room.Title = "Keep";
            Module::FieldText(room, text) =
                text.key == "Desc" ? "Château\r\n\r\nthe moat, moat" : "Château: the moat";
        });
        frmEditor &form = editor->form();
        editor->answerFind(finding("moat"));
        QTest::keyClick(form.txtTitle, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(standing(form), "4 " + boxOf(text) + " moat");
        if (text.text == nullptr)
            QCOMPARE(Module::CurrentExit, Module::Directions[text.direction].Word);
        if (text.key == "Desc") {
            QTest::keyClick(form.txtDesc, Qt::Key_F3);
            QCOMPARE(form.txtDesc->textCursor().selectionStart(), 19);
        }
    }

    void nothingFound()
    {
        setGates(*editor);
        frmEditor &form = editor->form();
        editor->answerFind(finding("moat"));
        QTest::keyClick(form.txtTitle, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(editor->findCounts(), QStringList{"No match"});
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(editor->told().front().text, "Nothing in the area matches \"moat\".");
        QCOMPARE(Module::CurrentRoom, 0);
    }

    // Before any find, F3 asks what to find; the typing in the window is found as it stands.
    void findNextAsksFirstAndFindsTheTyping()
    {
        setGates(*editor);
        frmEditor &form = editor->form();
        scrollTo(form, 3);
        type(form.txtTitle, "Hall of the moat");
        editor->answerFind(finding("moat"));
        QTest::keyClick(form.txtTitle, Qt::Key_F3);
        QCOMPARE(standing(form), "3 txtTitle moat");
        QCOMPARE(Module::RoomAt(3).Title, "Hall of the moat");
    }

    // The area map lists every match with its room, its text and the words around it, and
    // follows the rooms as they change; Enter on one goes there.
    void theAreaMapListsTheMatches()
    {
        setGates(*editor);
        frmEditor &form = editor->form();
        area_map::AreaMapWindow &map = openAreaMap(form);
        editor->answerFind(finding("gate"));
        QTest::keyClick(form.txtTitle, Qt::Key_F, Qt::ControlModifier);
        area_map::MatchList &matches = *map.matchList();
        QCOMPARE(map.lists()->currentWidget(), &matches);
        QCOMPARE(map.lists()->tabText(map.lists()->currentIndex()), "M&atches (4)");
        QCOMPARE(matches.heading()->text(), "\"gate\": 4 matches in 4 rooms");
        QTreeWidget &view = *matches.view();
        QCOMPARE(view.topLevelItemCount(), 4);
        const QTreeWidgetItem &exitRow = *view.topLevelItem(2);
        QCOMPARE((QStringList{exitRow.text(0), exitRow.text(1), exitRow.text(2)}),
                 (QStringList{"7", "North message", "The \u00ABgate\u00BB creaks"}));

        view.setFocus();
        view.setCurrentItem(view.topLevelItem(2));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(standing(form), "7 txtMessage gate");

        editor->changeRoom(3, [](Module::Room &room) { room.Title = "Gate hall"; });
        QTRY_COMPARE(view.topLevelItemCount(), 5); // at the map's next redraw
        QCOMPARE(map.lists()->tabText(map.lists()->currentIndex()), "M&atches (5)");
    }

    // The real dialogs: Find counts the matches as the text is typed and Enter is Find next;
    // in Replace, Enter is Replace all, and the real box says how often.
    void theRealDialogs()
    {
        setGates(*editor);
        frmEditor &form = editor->form();
        scrollTo(form, 3);
        editor->useRealMessageBox();
        QString counted;
        whenModalShows<QDialog>([&](QDialog *dialog) {
            auto *text = dialog->findChild<QLineEdit *>("findText");
            QVERIFY(text != nullptr);
            QTest::keyClicks(text, "gate");
            counted = dialog->findChild<QLabel *>("matchCount")->text();
            QTest::keyClick(text, Qt::Key_Return);
        });
        QTest::keyClick(form.txtTitle, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(counted, "4 matches in 4 rooms");
        QCOMPARE(standing(form), "5 txtTitle Gate");

        QApplication::setActiveWindow(&form); // as the window manager gives it back
        QString told;
        whenModalShows<QDialog>([&](QDialog *dialog) {
            auto *with = dialog->findChild<QLineEdit *>("replaceWith");
            QVERIFY(with != nullptr);
            QCOMPARE(dialog->findChild<QLineEdit *>("findText")->text(), "");
            QTest::keyClicks(dialog->findChild<QLineEdit *>("findText"), "gate");
            QTest::keyClicks(with, "door");
            whenModalShows<QMessageBox>([&](QMessageBox *box) {
                told = box->text();
                box->accept();
            });
            QTest::keyClick(with, Qt::Key_Return);
        });
        QTest::keyClick(form.txtTitle, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(Module::RoomAt(2).Title, "North door");
        QCOMPARE(told, "Replaced 4 times in 4 rooms");
    }

    void replace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("with");
        QTest::addColumn<Module::FindOptions>("options");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("listed"); // "room, field, reason"
        QTest::addColumn<QStringList>("titles"); // of the rooms with a title, in room order
        QTest::newRow("every text of every room")
            << "gate"
            << "door" << AnyCase << "Replaced 5 times in 5 rooms" << QStringList{}
            << QStringList{"North door", "door tower hall", "door", "Yard", "doorhouse"};
        QTest::newRow("match case")
            << "Gate"
            << "Door" << Module::FindOptions{true, false} << "Replaced 3 times in 3 rooms"
            << QStringList{}
            << QStringList{"North gate", "Door tower hall", "Door", "Yard", "Doorhouse"};
        QTest::newRow("a result too long to read back")
            << "tower" << QString(250, 't') << AnyCase
            << "Replaced once in 1 room, but 1 value will not load back whole:"
            << QStringList{"3, Title, too long: reads back as 254 of its 260 characters"}
            << QStringList{"North gate", "Gate " + QString(250, 't') + " hall", "Gate", "Yard",
                           "Gatehouse"};
        QTest::newRow("a title emptied")
            << "Yard"
            << "" << AnyCase << "Replaced once in 1 room, but 1 value will not load back whole:"
            << QStringList{"7, Title, empty now: a room without a title is not saved"}
            << QStringList{"North gate", "Gate tower hall", "Gate", "Gatehouse"};
        QTest::newRow("nothing matches")
            << "moat"
            << "door" << AnyCase << "Nothing in the area matches \"moat\"." << QStringList{}
            << QStringList{"North gate", "Gate tower hall", "Gate", "Yard", "Gatehouse"};
    }

    // The window's typing is stored first; the window then shows what the replace made of it;
    // one undo takes every room back.
    void replace()
    {
        QFETCH(QString, text);
        QFETCH(QString, with);
        QFETCH(Module::FindOptions, options);
        QFETCH(QString, told);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, titles);
        setGates(*editor);
        frmEditor &form = editor->form();
        scrollTo(form, 3);
        type(form.txtTitle, "Gate tower hall");
        editor->answerReplace(messages::ReplaceRequest{finding(text, options), with});
        QTest::keyClick(form.txtTitle, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(editor->told().front().text, told);
        QStringList rows;
        for (const QStringList &row : editor->told().front().list.rows)
            rows << row.join(", ");
        QCOMPARE(rows, listed);
        QStringList shown;
        for (const Module::Room &room : Module::Tables()) {
            if (!room.Title.empty())
                shown << QString::fromStdString(room.Title);
        }
        QCOMPARE(shown, titles);
        QCOMPARE(form.txtTitle->text(), QString::fromStdString(Module::RoomAt(3).Title));
        QVERIFY(!form.transfer().hasEdits());
        if (told.startsWith("Nothing"))
            return;
        QCOMPARE(form.mnuUndo->text(), "&Undo Replace");
        QTest::keyClick(form.txtTitle, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Module::RoomAt(3).Title, "Gate tower hall");
        QCOMPARE(Module::RoomAt(2).Title, "North gate");
        QCOMPARE(Module::RoomAt(7).Exits[0].Msg, "The gate creaks");
    }
};

QTEST_MAIN(FindReplaceTest)
#include "find_replace_test.moc"
