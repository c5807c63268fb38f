// What is unsaved, and the question before it goes: closing the window, New and Load ask while
// something is unsaved, and only then.

#include "script.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace behaviour;
using Answer = messages::SaveChangesAnswer;

// Each test drives a fresh editor window with script steps or clicks, setting the answers to the
// question and the file dialog before the command that needs them. It then checks the questions,
// dialogs and messages the Editor recorded, together with the Module globals, the window's text
// and the file on disk. The records add up over a test, so the expected counts include what its
// setup caused.
class UnsavedTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

    // The world file gate.loc loaded, then "Hall" typed into room 0's title and not stored.
    QString loadGateAndType()
    {
        // Load comes first because typing before it would bring up the question, which eachAnswer
        // counts. It also adds one dialog to the record.
        run(*editor, QStringLiteral("load, type Hall"));
        return editor->path(QStringLiteral("gate.loc"));
    }

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    // Without this reset, the assignment in init would build the next Editor while the old one
    // still lived, both over the same Module globals.
    void cleanup() { editor.reset(); }

    // The rules as a user meets them. Each row ends with a real close, which asks exactly when
    // the area is unsaved.
    void unsavedRules_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("at start") << "" << false;
        QTest::newRow("typed") << "type Hall" << true;
        // The outcome follows the content, not whether a key was pressed: erasing the title leaves
        // the room as it was.
        QTest::newRow("typed back") << "type Hall, erase" << false;
        QTest::newRow("typed and Set") << "type Hall, set" << true;
        QTest::newRow("typed and moved away") << "type Hall, move 1" << true;
        QTest::newRow("moved and back") << "move 1, move 0" << false;
        QTest::newRow("a description without a title, Set") << "desc dust, set" << false;
        QTest::newRow("a description without a title, typed") << "desc dust" << false;
        // The Set leaves room 1 stored as Other. Typing Gate, the title in the file, is enough to
        // agree with it again, without a second Set.
        QTest::newRow("typed back to what the file holds")
            << "load, move 1, type Other, set, type Gate" << false;
        QTest::newRow("saved") << "type Hall, save" << false;
        QTest::newRow("typed after Save") << "type Hall, save, type Gate" << true;
        QTest::newRow("typed back after Save") << "type Hall, save, type Gate, type Hall" << false;
        QTest::newRow("Set after Save, nothing typed") << "type Hall, save, set" << false;
        QTest::newRow("Clear after Save") << "type Hall, save, clear" << true;
        // Clear empties the stored room but the window goes on showing Hall, so Set stores just
        // what the file holds.
        QTest::newRow("Clear, then Set brings it back") << "type Hall, save, clear, set" << false;
        QTest::newRow("loaded into the empty area") << "load" << false;
        QTest::newRow("loaded over the only room held") << "move 1, type Old, set, load" << false;
        // Load merges: the file brings rooms 1 and 2, and Hall stays in room 0, which the file
        // lacks. In the row above, the file's room 1 replaces Old, so nothing differs.
        QTest::newRow("loaded beside a room the file lacks") << "type Hall, set, load" << true;
        QTest::newRow("loaded beside it, then saved") << "type Hall, set, load, save" << false;
        QTest::newRow("New after Save") << "type Hall, save, new" << false;
        QTest::newRow("New, then Set the room still shown") << "type Hall, save, new, set" << true;
        QTest::newRow("typing undone") << "type Hall, undo" << false;
        // The undo empties room 0 while the file still holds Hall; the redo in the next row makes
        // them agree again.
        QTest::newRow("undo past Save") << "type Hall, set, save, undo" << true;
        QTest::newRow("undo past Save, redo") << "type Hall, set, save, undo, redo" << false;
        QTest::newRow("Load undone") << "load, undo" << false;
        QTest::newRow("New undone") << "load, new, undo" << false;
    }

    void unsavedRules()
    {
        QFETCH(QString, script);
        QFETCH(bool, unsaved);
        run(*editor, script);
        QCOMPARE(editor->form().IsUnsaved(), unsaved);
        // A script may already have asked, as a load over a stored Hall does, so only the
        // questions added by the close below are counted.
        const std::size_t asked = editor->askedChanges().size();
        // Cancel makes close() return false whenever the question comes up; when nothing is
        // unsaved, the answer goes unused.
        editor->answerChanges(Answer::Cancel);
        QCOMPARE(editor->form().close(), !unsaved);
        QCOMPARE(editor->askedChanges().size() - asked, unsaved ? 1u : 0u);
    }

    void eachAnswer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Answer>("answer");
        for (const char *command : {"close", "New", "Load"}) {
            QTest::newRow(qPrintable(QString("%1, Save").arg(command))) << command << Answer::Save;
            QTest::newRow(qPrintable(QString("%1, Don't Save").arg(command)))
                << command << Answer::DontSave;
            QTest::newRow(qPrintable(QString("%1, Cancel").arg(command)))
                << command << Answer::Cancel;
        }
    }

    // Save saves, then the command goes on; Don't Save goes on; Cancel leaves everything as it
    // was, the typing in the window included. Load asks before its dialog.
    void eachAnswer()
    {
        QFETCH(QString, command);
        QFETCH(Answer, answer);
        frmEditor &form = editor->form();
        const QString gate = loadGateAndType();
        editor->answerChanges(answer);
        // Only a Load that goes on uses this path. Save already knows gate.loc and opens no
        // dialog.
        editor->answerDialog(gate);
        bool closed = false;
        if (command == "close")
            closed = form.close();
        else
            click(command == "New" ? form.cmdNew : form.cmdLoad);

        QCOMPARE(editor->askedChanges().size(), 1u);
        QCOMPARE(editor->askedChanges().front().text, "Save the changes to gate.loc?");
        // Hall was never stored with Set, so finding it in the file shows that Save takes in the
        // typing still in the window.
        QCOMPARE(readFile(gate).contains("Title=Hall"), answer == Answer::Save);
        const bool wentOn = answer != Answer::Cancel;
        QCOMPARE(closed, command == "close" && wentOn);
        // The first dialog is the one from loadGateAndType. A Load that goes on makes two; a
        // cancelled one stays at one, since the question comes before the dialog.
        QCOMPARE(editor->dialogsShown().size(), command == "Load" && wentOn ? 2u : 1u);
        if (!wentOn) {
            QCOMPARE(form.txtTitle->text(), "Hall");
            QCOMPARE(Module::RoomAt(0).Title, "");
            QCOMPARE(Module::RoomAt(1).Title, "Gate");
            QCOMPARE(Module::WorldFile, gate.toStdString());
            return;
        }
        if (command == "New") {
            QCOMPARE(Module::RoomAt(1), Module::Room{});
            QCOMPARE(Module::WorldFile, "");
        } else if (command == "Load") {
            // After Save the file has Hall in room 0 and the load keeps it; after Don't Save the
            // typing is gone and room 0 is empty.
            QCOMPARE(Module::RoomAt(0).Title, answer == Answer::Save ? "Hall" : "");
            QCOMPARE(form.txtTitle->text(), Module::RoomAt(0).Title.c_str());
        }
    }

    // With no file known: the question names the new area, and Save asks where; a save dialog
    // cancelled, or a save that fails, stops the close.
    void saveThatDoesNotHappenStopsTheClose()
    {
        frmEditor &form = editor->form();
        type(form.txtTitle, "Hall");
        // No dialog answer is set here, so the save dialog counts as cancelled and the close is
        // refused.
        editor->answerChanges(Answer::Save);
        QVERIFY(!form.close());
        QCOMPARE(editor->askedChanges().back().text, "Save the changes to the new area?");
        QCOMPARE(editor->dialogsShown().size(), 1u);

        editor->answerChanges(Answer::Save);
        // The folder "missing" is not created here, so writing the file fails after the dialog was
        // answered.
        editor->answerDialog(editor->path("missing/area.loc"));
        QVERIFY(!form.close());
        QCOMPARE(editor->told().size(), 1u); // the failure, with its reason
        QVERIFY(form.IsUnsaved());

        editor->answerChanges(Answer::Save);
        editor->answerDialog(editor->path("area.loc"));
        QVERIFY(form.close());
        QVERIFY(readFile(editor->path("area.loc")).contains("Title=Hall"));
    }

    void newAndLoadAskNothingWhileSaved()
    {
        // Three dialogs are expected: the save, which has no file yet, and the two loads. The
        // second load puts the same rooms over themselves, so it leaves nothing unsaved to ask
        // about.
        run(*editor, QStringLiteral("type Hall, save, new, load, load"));
        QVERIFY(editor->askedChanges().empty());
        QCOMPARE(editor->dialogsShown().size(), 3u);
    }

    // The real box: Save (the default), Don't Save and Cancel; Escape cancels.
    void theRealQuestion()
    {
        frmEditor &form = editor->form();
        loadGateAndType();
        editor->useRealMessageBox();
        QString text;
        QStringList buttons;
        bool saveIsDefault = false;
        // The handler must be set before close(), which does not return until the box is
        // dismissed. The captured locals are therefore filled in by the time they are compared.
        whenModalShows<QMessageBox>([&](QMessageBox *box) {
            text = box->text();
            // Button texts may carry an ampersand marking the shortcut key, which is removed
            // before comparing.
            for (QAbstractButton *button : box->buttons())
                buttons << button->text().remove(QLatin1Char('&'));
            saveIsDefault = box->defaultButton() == box->button(QMessageBox::Save);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!form.close());
        QCOMPARE(text, "Save the changes to gate.loc?");
        // Button order differs between platforms, so the names are compared sorted.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Cancel", "Don't Save", "Save"}));
        QVERIFY(saveIsDefault);
        QCOMPARE(form.txtTitle->text(), "Hall");

        whenModalShows<QMessageBox>(
            [](QMessageBox *box) { click(box->button(QMessageBox::Discard)); });
        QVERIFY(form.close());
        QVERIFY(!readFile(editor->path("gate.loc")).contains("Hall"));
    }
};

// The class is declared in a .cpp file, so its moc output is included after it; without that, the
// Q_OBJECT members would have no definitions to link.
QTEST_MAIN(UnsavedTest)
#include "unsaved_test.moc"
