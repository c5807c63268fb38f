// Save never writes over another program's changes unseen: a file changed since this editor
// loaded or saved it is saved only once the user says so.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace behaviour;

namespace {

const QByteArray loaded = "[1]\r\nTitle=Gate\r\n";
// What another program made of it meanwhile: room 1 retitled, room 50 added.
const QByteArray changed = "[1]\r\nTitle=Gatehouse\r\n[50]\r\nTitle=Tower\r\n";

} // namespace

class ChangedFileTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

    // Loads gate.loc, holding `loaded`, through the Load button; its path.
    QString loadGate()
    {
        const QString path = editor->path("gate.loc");
        writeFile(path, loaded);
        editor->answerDialog(path);
        click(editor->form().cmdLoad);
        return path;
    }

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    // A save that fails leaves the file as it was, and what was noted of it: brought back as the
    // world file by a redo, a change another program made since is still seen.
    void aFailedSaveKeepsWhatWasNotedOfTheFile()
    {
        frmEditor &form = editor->form();
        const QString path = loadGate();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path)); // the save cannot replace a folder
        type(form.txtTitle, "Yard");
        click(form.cmdSave); // refused before anything is asked: a folder is no world file
        QCOMPARE(editor->asked().size(), 0u);
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(Module::WorldFile, "");
        QVERIFY(QDir().rmdir(path));
        writeFile(path, changed);
        for (Qt::Key key : {Qt::Key_Z, Qt::Key_Z, Qt::Key_Y, Qt::Key_Y}) {
            form.scrRoom->setFocus();
            QTest::keyClick(form.scrRoom, key, Qt::ControlModifier);
        }
        QCOMPARE(Module::WorldFile, path.toStdString());
        click(form.cmdSave);
        QCOMPARE(editor->asked().size(), 1u); // cancelled, as the question's default
        QCOMPARE(readFile(path), changed);
    }

    void changedSinceLoad_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Save") << true;
    }

    void changedSinceLoad()
    {
        QFETCH(bool, save);
        frmEditor &form = editor->form();
        const QString path = loadGate();
        writeFile(path, changed);
        type(form.txtTitle, "Yard");
        editor->answerQuestion(save);
        click(form.cmdSave);
        QCOMPARE(editor->asked().size(), 1u);
        const messages::Message &question = editor->asked().front();
        QCOMPARE(question.text,
                 path + " was changed by another program since it was loaded or saved here. "
                        "Saving now replaces those changes in every room this editor holds.");
        QCOMPARE(editor->dialogsShown().size(), 1u); // the load's; Save knew its file
        QCOMPARE(Module::WorldFile, path.toStdString());
        QCOMPARE(Module::RoomAt(0).Title, "Yard"); // stored, as Save always stores first
        if (save) {
            QVERIFY(readFile(path).contains("Title=Yard"));
            return;
        }
        QCOMPARE(readFile(path), changed);
        QVERIFY(editor->told().empty());
        click(form.cmdSave); // still changed: asked again, and cancelled by default
        QCOMPARE(editor->asked().size(), 2u);
        QCOMPARE(readFile(path), changed);
    }

    // The real box: Save and Cancel, Cancel the default, so Enter keeps the other program's file.
    void theRealQuestionDefaultsToCancel()
    {
        frmEditor &form = editor->form();
        const QString path = loadGate();
        writeFile(path, changed);
        editor->useRealMessageBox();
        QString asked;
        QStringList buttons;
        whenModalShows<QMessageBox>([&](QMessageBox *box) {
            asked = box->text();
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
            QTest::keyClick(box, Qt::Key_Return);
        });
        click(form.cmdSave);
        QVERIFY2(asked.startsWith(path + " was changed by another program"), qPrintable(asked));
        buttons.sort();
        QCOMPARE(buttons, QStringList({"&Save", "Cancel"}));
        QCOMPARE(readFile(path), changed);

        whenModalShows<QMessageBox>([](QMessageBox *box) {
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == "&Save")
                    click(button);
            }
        });
        click(form.cmdSave);
        QVERIFY(readFile(path).contains("Title=Gate\r\n"));
        QVERIFY(!readFile(path).contains("Tower"));
    }

    void changedSinceTheLastSave()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("gate.loc");
        type(form.txtTitle, "Gate");
        editor->answerDialog(path);
        click(form.cmdSave);
        click(form.cmdSave);
        QVERIFY(editor->asked().empty());
        writeFile(path, changed);
        click(form.cmdSave);
        QCOMPARE(editor->asked().size(), 1u);
        QCOMPARE(readFile(path), changed);
    }

    // Rewritten with the same bytes, or only touched: nothing of anybody's would be lost.
    void unchangedIsSavedWithoutAQuestion()
    {
        frmEditor &form = editor->form();
        const QString path = loadGate();
        writeFile(path, loaded);
        type(form.txtTitle, "Yard");
        click(form.cmdSave);
        QVERIFY(editor->asked().empty());
        QVERIFY(readFile(path).contains("Title=Yard"));
    }

    // The save dialog has already asked before replacing a file; New forgets the file noted.
    void firstSaveAsksNothing()
    {
        frmEditor &form = editor->form();
        const QString path = loadGate();
        click(form.cmdNew);
        writeFile(path, changed);
        type(form.txtTitle, "Yard");
        editor->answerDialog(path);
        click(form.cmdSave);
        QVERIFY(editor->asked().empty());
        QCOMPARE(editor->dialogsShown().size(), 2u);
        QVERIFY(readFile(path).contains("Title=Yard"));
    }
};

QTEST_MAIN(ChangedFileTest)
#include "changed_file_test.moc"
