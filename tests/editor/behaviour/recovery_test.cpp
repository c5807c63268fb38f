// Nothing lost in a crash: the recovery copy kept while the area is unsaved, gone once it is saved
// or let go; the work an editor left behind offered back at start, at a command-line file and at
// Load; and the question a second editor asks before it opens a file open elsewhere.

#include "script.h"

#include "recovery_folder.h"
#include "recovery_keeper.h"

#include "world/editor_state.h"
#include "worldfile/recovery_copy.h"
#include "worldfile/world_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

using namespace behaviour;
using messages::RestoreAnswer;

namespace {

QStringList keptFiles(const Editor &editor, const QString &suffix = {})
{
    return QDir(editor.recoveryFolder()).entryList({QLatin1Char('*') + suffix}, QDir::Files);
}

std::optional<Module::RecoveryCopy> onlyCopy(const Editor &editor)
{
    const QStringList copies = keptFiles(editor, QStringLiteral(".copy"));
    if (copies.size() != 1)
        return std::nullopt;
    return Module::ReadRecoveryCopy(
               recovery::CorePath(editor.recoveryFolder() + u'/' + copies.front()))
        .copy;
}

// How the note of an editor that left a copy reads.
enum class Note { None, EarlierBoot, NumberGivenToAnother, Running, OtherMachine };

// The note as that editor wrote it: the test's parent process stands for a running editor.
std::optional<Module::EditorNote> noteOf(Note note, const std::string &worldFile)
{
    Module::EditorNote editor = recovery::EditorOfProcess(::getppid(), worldFile);
    switch (note) {
    case Note::None:
        return std::nullopt;
    case Note::EarlierBoot:
        editor.boot = "an-earlier-boot";
        break;
    case Note::NumberGivenToAnother:
        editor.startTicks += 1;
        break;
    case Note::Running:
        break;
    case Note::OtherMachine:
        editor.host = "elsewhere";
        break;
    }
    return editor;
}

const QDateTime At1402 = QDateTime(QDate::currentDate(), QTime(14, 2));

// What an editor left in the recovery folder: a copy of `rooms` on `worldFile` written at 14:02,
// unless `withCopy` is false, and its note.
void leaveWork(const std::string &worldFile, const Module::Area &rooms, Note note,
               bool withCopy = true)
{
    const QString stem = recovery::StemOf(worldFile);
    const std::optional<Module::EditorNote> editor = noteOf(note, worldFile);
    const QString token = editor ? recovery::TokenOf(*editor) : QStringLiteral("99999-12345");
    QVERIFY(Module::MakePrivateFolder(recovery::CorePath(recovery::Folder())).ok());
    if (editor)
        QVERIFY(
            Module::WriteEditorNote(recovery::CorePath(recovery::NotePath(stem, token)), *editor)
                .ok());
    if (!withCopy)
        return;
    Module::RecoveryCopy copy;
    copy.rooms = rooms;
    copy.worldFile = worldFile;
    copy.currentRoom = 3;
    copy.currentExit = "east";
    const QString path = recovery::CopyPath(stem, token);
    QVERIFY(Module::WriteRecoveryCopy(recovery::CorePath(path), copy).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(At1402, QFileDevice::FileModificationTime));
}

Module::Room titled(const std::string &title)
{
    Module::Room room;
    room.Title = title;
    return room;
}

std::string gatePath(const Editor &editor)
{
    return editor.path(QStringLiteral("gate.loc")).toStdString();
}

// The gate area of the script as a load gives it, with a cellar the file lacks.
Module::Area gateWithCellar(const Editor &editor)
{
    writeFile(editor.path(QStringLiteral("gate.loc")), gateArea);
    Module::Area rooms = Module::ReadWorldFile(gatePath(editor)).rooms;
    rooms[3] = titled("Cellar");
    return rooms;
}

} // namespace

class RecoveryTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    // Typing a word writes the copy once, about a second after its first key: never on a key.
    void keptAboutASecondAfterAChange()
    {
        QElapsedTimer sinceFirstKey;
        sinceFirstKey.start();
        type(editor->form().txtTitle, QStringLiteral("Hall"));
        QVERIFY(keptFiles(*editor).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(onlyCopy(*editor).has_value(), 3000);
        QVERIFY2(sinceFirstKey.elapsed() >= 900,
                 qPrintable(QString::number(sinceFirstKey.elapsed())));
        QCOMPARE(onlyCopy(*editor)->typed->Title, "Hall");
    }

    // The tables, the window's typing, the world file, the current room and exit.
    void whatTheCopyHolds()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, move 1, type Gatehouse, move 3, type Cellar"));
        click(form.imgEast);
        type(form.txtLoc, QStringLiteral("1"));
        form.recovery().keepNow();
        const std::optional<Module::RecoveryCopy> copy = onlyCopy(*editor);
        QVERIFY(copy);
        QCOMPARE(copy->worldFile, gatePath(*editor));
        QCOMPARE(copy->rooms[1].Title, "Gatehouse");
        QCOMPARE(copy->rooms[2].Title, "Yard");
        QCOMPARE(copy->rooms[3].Title, "Cellar");
        QVERIFY(copy->typed);
        QCOMPARE(copy->typed->Exits[3].Loc, "1");
        QCOMPARE(copy->currentRoom, 3);
        QCOMPARE(copy->currentExit, "east");
        QCOMPARE(keptFiles(*editor, QStringLiteral(".copy")).front().section(u'-', 0, 0),
                 "gate.loc");
    }

    void goesOnceTheWorkIsSavedOrLetGo_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("saved") << "save";
        QTest::newRow("let go at New") << "new";
        QTest::newRow("typed back") << "erase";
        QTest::newRow("undone") << "undo";
        QTest::newRow("the window closed, the work let go") << "close";
    }
    void goesOnceTheWorkIsSavedOrLetGo()
    {
        QFETCH(QString, script);
        run(*editor, QStringLiteral("type Hall"));
        editor->form().recovery().keepNow();
        QVERIFY(onlyCopy(*editor));
        if (script == "close")
            QVERIFY(editor->form().close()); // Don't Save, as no answer is queued
        else
            run(*editor, script);
        QTRY_VERIFY_WITH_TIMEOUT(keptFiles(*editor, QStringLiteral(".copy")).isEmpty(), 3000);
        if (script == "close")
            QCOMPARE(keptFiles(*editor), QStringList());
    }

    // The copy follows the world file: one for the file, and none left under the old name.
    void oneCopyForTheFileOrTheNewArea()
    {
        run(*editor, QStringLiteral("load, type Hall"));
        editor->form().recovery().keepNow();
        QVERIFY(keptFiles(*editor, QStringLiteral(".copy")).front().startsWith("gate.loc-"));
        run(*editor, QStringLiteral("new, type Cellar"));
        editor->form().recovery().keepNow();
        const QStringList copies = keptFiles(*editor, QStringLiteral(".copy"));
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies.front().startsWith("new-area."));
        QCOMPARE(keptFiles(*editor, QStringLiteral(".note")).size(), 1);
    }

    void offeredBack_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<RestoreAnswer>("answer");
        QTest::newRow("at start, restored") << "start" << RestoreAnswer::Restore;
        QTest::newRow("at the command line, restored") << "command line" << RestoreAnswer::Restore;
        QTest::newRow("at Load, restored") << "load" << RestoreAnswer::Restore;
        QTest::newRow("at Load, discarded") << "load" << RestoreAnswer::Discard;
        QTest::newRow("at Load, kept for later") << "load" << RestoreAnswer::Later;
    }
    void offeredBack()
    {
        QFETCH(QString, when);
        QFETCH(RestoreAnswer, answer);
        const bool start = when == "start";
        editor = std::make_unique<Editor>([&](Editor &next) {
            leaveWork(start ? std::string() : gatePath(next), gateWithCellar(next), Note::None);
            next.answerRestore(answer);
            if (when == "command line")
                next.openAtStart(next.path(QStringLiteral("gate.loc")));
        });
        if (when == "load")
            run(*editor, QStringLiteral("load"));
        QTRY_COMPARE(editor->askedRestore().size(), 1u);
        const QString name = start ? QStringLiteral("the new area") : QStringLiteral("gate.loc");
        QCOMPARE(
            editor->askedRestore().front().text,
            QStringLiteral("Unsaved work on %1 from 14:02 can be restored. Restore it?").arg(name));
        const bool restored = answer == RestoreAnswer::Restore;
        QCOMPARE(editor->area().room(3).Title, restored ? "Cellar" : "");
        QCOMPARE(editor->form().IsUnsaved(), restored);
        QCOMPARE(keptFiles(*editor, QStringLiteral(".copy")).size(),
                 answer == RestoreAnswer::Later ? 1
                 : restored                     ? 1
                                                : 0); // restored: its own now
        if (!restored)
            return;
        QCOMPARE(editor->area().currentRoom(), 3);
        QCOMPARE(editor->area().currentExit(), "east");
        QCOMPARE(editor->form().txtTitle->text(), "Cellar");
        QCOMPARE(editor->area().nextUndo()->name, "Restore unsaved work");
        QCOMPARE(editor->told().back().text,
                 start ? "Restored the unsaved work on the new area: 3 rooms differ from the "
                         "empty area."
                       : "Restored the unsaved work on gate.loc: 1 room differs from the file.");
        QVERIFY(!keptFiles(*editor, ".copy")
                     .front()
                     .startsWith(recovery::StemOf(start ? std::string() : gatePath(*editor)) +
                                 ".99999-"));
        // One undo takes the whole of it back.
        pressOutsideBoxes(editor->form(), Qt::CTRL | Qt::Key_Z);
        QCOMPARE(editor->area().room(3).Title, "");
        QVERIFY(!editor->form().IsUnsaved());
    }

    // The real box: Restore the default, Escape for Later.
    void theRealOffer_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("restored");
        QTest::newRow("Enter restores") << Qt::Key_Return << true;
        QTest::newRow("Escape keeps it for later") << Qt::Key_Escape << false;
    }
    void theRealOffer()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, restored);
        leaveWork(gatePath(*editor), gateWithCellar(*editor), Note::None);
        editor->useRealMessageBox();
        QStringList buttons;
        whenModalShows<QMessageBox>([&](QMessageBox *box) {
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text();
            QCOMPARE(box->defaultButton()->text(), "&Restore");
            QTest::keyClick(box, key);
            if (restored) // the message of what came back
                whenModalShows<QMessageBox>([](QMessageBox *told) { told->accept(); });
        });
        run(*editor, QStringLiteral("load"));
        buttons.sort();
        QCOMPARE(buttons, QStringList({"&Discard", "&Later", "&Restore"}));
        QCOMPARE(editor->area().room(3).Title, restored ? "Cellar" : "");
        QCOMPARE(keptFiles(*editor, QStringLiteral(".copy")).size(), 1); // its own, or the one kept
    }

    // The real box of the second editor: Cancel the default, so that Enter opens nothing.
    void theRealQuestionOfTheSecondEditor()
    {
        leaveWork(gatePath(*editor), gateWithCellar(*editor), Note::Running, false);
        editor->useRealMessageBox();
        QString asked;
        whenModalShows<QMessageBox>([&](QMessageBox *box) {
            asked = box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
            QTest::keyClick(box, Qt::Key_Return);
        });
        run(*editor, QStringLiteral("load"));
        QVERIFY2(asked.startsWith("gate.loc is open in another editor"), qPrintable(asked));
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(editor->area().room(1).Title, "");
    }

    // Started on a file, the editor offers the work on that file, not the work on the new area.
    void aCommandLineFileIsOfferedItsOwnWork()
    {
        editor = std::make_unique<Editor>([&](Editor &next) {
            Module::Area newArea;
            newArea[7] = titled("Elsewhere");
            leaveWork({}, newArea, Note::None);
            leaveWork(gatePath(next), gateWithCellar(next), Note::EarlierBoot);
            next.openAtStart(next.path(QStringLiteral("gate.loc")));
        });
        QTRY_COMPARE(editor->askedRestore().size(), 1u);
        QTest::qWait(50);
        QCOMPARE(editor->askedRestore().size(), 1u);
        QVERIFY(editor->askedRestore().front().text.startsWith("Unsaved work on gate.loc "));
        // Later opens nothing of the new area's work: New does not offer it either.
        run(*editor, QStringLiteral("new"));
        QCOMPARE(editor->askedRestore().size(), 1u);
    }

    // Only the work of an editor that is gone: not that of one still running, here or on another
    // machine, whose copy stays as it is.
    void offeredOnlyWhenItsEditorIsGone_data()
    {
        QTest::addColumn<Note>("note");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no note") << Note::None << true;
        QTest::newRow("a note from before the system started") << Note::EarlierBoot << true;
        QTest::newRow("a note whose process number is another's now")
            << Note::NumberGivenToAnother << true;
        QTest::newRow("a note of an editor still running") << Note::Running << false;
        QTest::newRow("a note of another machine") << Note::OtherMachine << false;
    }
    void offeredOnlyWhenItsEditorIsGone()
    {
        QFETCH(Note, note);
        QFETCH(bool, offered);
        editor = std::make_unique<Editor>(
            [&](Editor &next) { leaveWork({}, gateWithCellar(next), note); });
        QTest::qWait(50);
        QCOMPARE(editor->askedRestore().size(), offered ? 1u : 0u);
        QCOMPARE(keptFiles(*editor, QStringLiteral(".copy")).size(), 1); // Later, or not asked
    }

    // An editor that ended with nothing unsaved left only its note: the next one takes it over.
    void aNoteLeftWithoutWorkIsTakenOver()
    {
        editor = std::make_unique<Editor>(
            [&](Editor &) { leaveWork({}, {}, Note::EarlierBoot, false); });
        QTRY_COMPARE(keptFiles(*editor), QStringList());
        QVERIFY(editor->askedRestore().empty());
    }

    void aSecondEditorAsksFirst()
    {
        const QString gate = editor->path(QStringLiteral("gate.loc"));
        leaveWork(gatePath(*editor), gateWithCellar(*editor), Note::Running);
        const QString question =
            QStringLiteral("gate.loc is open in another editor (process %1). Open it here too?")
                .arg(::getppid());
        editor->answerQuestion(false);
        run(*editor, QStringLiteral("load"));
        QCOMPARE(editor->asked().size(), 1u);
        QCOMPARE(editor->asked().back().text, question);
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(editor->area().room(1).Title, "");
        editor->answerQuestion(true);
        run(*editor, QStringLiteral("load"));
        QCOMPARE(editor->asked().size(), 2u);
        QCOMPARE(Module::WorldFile, gate.toStdString());
        QVERIFY(editor->askedRestore().empty()); // the other editor's work is its own
        editor->form().OpenFile(gate.toStdString());
        QCOMPARE(editor->asked().size(), 3u);
        QCOMPARE(editor->asked().back().text, question);
    }

    // Without a place for the copy, the user hears of it once, not at every change; the world
    // file is never touched for it.
    void aFailedCopyIsToldOnce()
    {
        run(*editor, QStringLiteral("load"));
        const QString gate = editor->path(QStringLiteral("gate.loc"));
        const QFileInfo before(gate);
        QDir().mkpath(editor->path(QStringLiteral("state")));
        writeFile(editor->path(QStringLiteral("state/vordale-world-editor")), "not a folder");
        frmEditor &form = editor->form();
        for (const char *title : {"Hall", "Hallway", "Hall of Kings"}) {
            type(form.txtTitle, QString::fromLatin1(title));
            form.recovery().keepNow();
        }
        QCOMPARE(editor->told().size(), 1u);
        QVERIFY2(editor->told().front().text.startsWith(
                     "Unsaved work cannot be kept for recovery.\ncannot make the folder"),
                 qPrintable(editor->told().front().text));
        QVERIFY(editor->told().front().text.endsWith(
            "\nThe world file is not touched; save to keep your work."));
        QCOMPARE(readFile(gate), gateArea);
        QCOMPARE(QFileInfo(gate).lastModified(), before.lastModified());
    }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
