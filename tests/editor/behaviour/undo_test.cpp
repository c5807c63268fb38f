// Undo and redo through the real window, checked after every step against a small model of the
// tables: a list of whole areas, one a command, and the window as the user sees it.

#include "script.h"

#include "world/editor_state.h"
#include "world/history.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace behaviour;

namespace {

// Rooms 1 and 2 as a load of gateArea gives them.
std::pair<Module::Room, Module::Room> gateRooms()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gate.loc"));
    writeFile(path, gateArea);
    const Module::LoadResult read = Module::ReadWorldFile(path.toStdString());
    return std::make_pair(read.rooms[1], read.rooms[2]);
}

// What the user should see, kept by its own simple rules: every command that changes the area
// keeps the whole area before and after it.
class Model
{
public:
    Model(std::string gatePath, std::pair<Module::Room, Module::Room> gate)
        : gatePath_(std::move(gatePath))
        , gate_(std::move(gate))
    {}

    void step(const QString &step)
    {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString text = step.section(QLatin1Char(' '), 1);
        if (verb == "type") {
            window_.Title = text.toStdString();
        } else if (verb == "set") {
            store();
        } else if (verb == "move" && text.toInt() != current_) {
            store();
            show(text.toInt());
        } else if (verb == "clear") {
            Module::Area after = tables_;
            after[current_] = Module::Room{};
            change(after, file_, current_);
        } else if (verb == "update") {
            // The typing thrown away comes back with an undo: kept, then let go, two steps.
            const Module::Area stored = tables_;
            keepTyping();
            change(stored, file_, current_);
            show(current_);
        } else if (verb == "new") {
            keepTyping();
            change(Module::Area{}, {}, current_);
            shown_ = window_; // the window goes on showing it, as no edit of its own
        } else if (verb == "load") {
            Module::Area after = tables_; // the typing let go does not go into the merge
            keepTyping();
            after[1] = gate_.first;
            after[2] = gate_.second;
            change(after, gatePath_, current_);
            show(current_);
        } else if (verb == "undo") {
            if (edits())
                store();
            if (done_ > 0)
                apply(steps_[--done_], false);
        } else if (verb == "redo") {
            if (!edits() && done_ < steps_.size())
                apply(steps_[done_++], true);
        }
    }

    // Compares the editor with the model; empty when they agree.
    QString differences(frmEditor &form) const
    {
        QStringList found;
        for (int n = 0; n < Module::RoomCount; ++n) {
            if (Module::RoomAt(n) != tables_[n])
                found << QStringLiteral("room %1 (\"%2\", expected \"%3\")")
                             .arg(n)
                             .arg(Module::RoomAt(n).Title.c_str(), tables_[n].Title.c_str());
        }
        if (Module::WorldFile != file_)
            found << QStringLiteral("world file %1").arg(Module::WorldFile.c_str());
        if (Module::CurrentRoom != current_)
            found << QStringLiteral("current room %1, expected %2")
                         .arg(Module::CurrentRoom)
                         .arg(current_);
        if (form.txtTitle->text().toStdString() != window_.Title)
            found << QStringLiteral("window shows \"%1\"").arg(form.txtTitle->text());
        if (form.mnuUndo->isEnabled() != (edits() || done_ > 0))
            found << QStringLiteral("Undo enabled: %1").arg(form.mnuUndo->isEnabled());
        if (form.mnuRedo->isEnabled() != (!edits() && done_ < steps_.size()))
            found << QStringLiteral("Redo enabled: %1").arg(form.mnuRedo->isEnabled());
        return found.join(QStringLiteral("; "));
    }

private:
    struct Change
    {
        Module::Area before, after;
        std::string fileBefore, fileAfter;
        int room;
    };

    bool edits() const { return window_ != shown_; }

    // The window over the room: its fields and the north exit, the one shown.
    Module::Room windowRoom() const
    {
        Module::Room stored = window_;
        for (std::size_t d = 1; d < Module::DirectionCount; ++d)
            stored.Exits[d] = tables_[current_].Exits[d];
        return stored;
    }

    void store()
    {
        const Module::Room stored = windowRoom();
        Module::Area after = tables_;
        after[current_] = stored;
        change(after, file_, current_);
        window_ = shown_ = stored;
    }

    // Before New, Load and Update: the typing the user let go is a step of its own, the window as
    // it was.
    void keepTyping()
    {
        if (!edits())
            return;
        Module::Area typed = tables_;
        typed[current_] = windowRoom();
        change(typed, file_, current_);
    }

    void show(int room)
    {
        current_ = room;
        window_ = shown_ = tables_[room];
    }

    void change(const Module::Area &after, const std::string &file, int room)
    {
        if (after == tables_ && file == file_)
            return;
        steps_.resize(done_);
        steps_.push_back({tables_, after, file_, file, room});
        ++done_;
        tables_ = after;
        file_ = file;
    }

    void apply(const Change &change, bool redo)
    {
        tables_ = redo ? change.after : change.before;
        file_ = redo ? change.fileAfter : change.fileBefore;
        show(change.room);
    }

    std::string gatePath_;
    std::pair<Module::Room, Module::Room> gate_;
    Module::Area tables_{};
    std::string file_;
    int current_ = 0;
    Module::Room shown_, window_;
    std::vector<Change> steps_;
    std::size_t done_ = 0;
};

// A long walk of the steps a user takes, the same on every run.
QString randomWalk(int steps)
{
    const QStringList vocabulary{"type A", "type B", "type C", "set",    "move 0", "move 1",
                                 "move 2", "move 3", "clear",  "update", "new",    "load",
                                 "undo",   "undo",   "undo",   "redo",   "redo"};
    std::mt19937 random(20240612);
    std::uniform_int_distribution<qsizetype> pick(0, vocabulary.size() - 1);
    QStringList walk;
    for (int i = 0; i < steps; ++i)
        walk << vocabulary[pick(random)];
    return walk.join(QStringLiteral(", "));
}

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;
    std::pair<Module::Room, Module::Room> gate;

private slots:
    void initTestCase() { gate = gateRooms(); }
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    void sequencesAgainstTheModel_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("stores and moves")
            << "type A, set, move 3, type B, move 5, type C, undo, undo, undo, redo, redo, redo, "
               "redo";
        QTest::newRow("typing is undone first")
            << "type A, undo, redo, type B, move 1, type C, undo, undo, undo, redo";
        QTest::newRow("Clear") << "move 2, type A, set, clear, update, undo, redo, undo, clear, "
                                  "set, undo, undo";
        QTest::newRow("New") << "type A, move 1, type B, new, set, undo, undo, redo, redo, undo, "
                                "undo, type C, undo";
        QTest::newRow("Load") << "type A, set, load, undo, move 2, redo, type D, set, undo, undo, "
                                 "undo, redo";
        QTest::newRow("typing let go at New and Load")
            << "type A, new, undo, redo, type B, load, undo, undo, redo, redo, move 3, type C, "
               "load, undo";
        QTest::newRow("typing thrown away by Update")
            << "type A, set, type B, update, undo, undo, redo, redo, type C, update, undo";
        QTest::newRow("a new step ends the redo")
            << "type A, set, undo, type B, set, redo, undo, undo, redo";
        QTest::newRow("typing after an undo keeps its redo away")
            << "type A, set, undo, type B, redo, undo, redo, redo";
        QTest::newRow("a random walk") << randomWalk(150);
    }

    void sequencesAgainstTheModel()
    {
        QFETCH(QString, script);
        Model model(editor->path(QStringLiteral("gate.loc")).toStdString(), gate);
        int number = 0;
        for (const QString &step : script.split(QStringLiteral(", "))) {
            ++number;
            run(*editor, step);
            model.step(step);
            const QString differences = model.differences(editor->form());
            QVERIFY2(
                differences.isEmpty(),
                qPrintable(
                    QStringLiteral("after step %1, %2: %3").arg(number).arg(step, differences)));
        }
    }

    // A box with typing of its own takes Ctrl+Z first, as in any Qt form; once it has none, the
    // editor's undo comes. What a store took in is the editor's to undo.
    void aBoxUndoesItsOwnTypingFirst_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("title") << "txtTitle";
        QTest::newRow("description") << "txtDesc";
    }

    void aBoxUndoesItsOwnTypingFirst()
    {
        QFETCH(QString, box);
        frmEditor &form = editor->form();
        QWidget *widget = form.findChild<QWidget *>(box);
        const auto shown = [&] {
            return box == "txtTitle" ? form.txtTitle->text() : form.txtDesc->text();
        };
        const auto stored = [&] {
            return QString::fromStdString(box == "txtTitle" ? Module::RoomAt(0).Title
                                                            : Module::RoomAt(0).Desc);
        };
        type(widget, "Hall");
        click(form.cmdSet);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(widget, " of doors");
        QCOMPARE(shown(), "Hall of doors");

        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier); // the box's own typing
        QCOMPARE(shown(), "Hall");
        QCOMPARE(stored(), "Hall");
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier); // the box has none: the Set
        QCOMPARE(stored(), "");
        QCOMPARE(shown(), "");
        QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stored(), "Hall");
        QCOMPARE(shown(), "Hall");
    }

    // Ctrl+Y redoes as Ctrl+Shift+Z does, from anywhere in the window; a button keeps no undo.
    void redoKeys()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("type A, set, move 1, type B, set"));
        for (QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
            run(*editor, QStringLiteral("undo, undo"));
            QCOMPARE(Module::RoomAt(0).Title, "");
            form.cmdNew->setFocus();
            QTest::keyClick(form.cmdNew, redo.key(), redo.keyboardModifiers());
            QTest::keyClick(form.cmdNew, redo.key(), redo.keyboardModifiers());
            QCOMPARE(Module::RoomAt(0).Title, "A");
            QCOMPARE(Module::RoomAt(1).Title, "B");
            QCOMPARE(Module::CurrentRoom, 1);
        }
    }

    // Typing let go at the question before a Load goes as the window shows it, but an undo of the
    // Load brings it back, and one more undo takes it away.
    void typingLetGoAtALoadComesBackWithItsUndo()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("type Hall, load"));
        QCOMPARE(editor->askedChanges().size(), 1u); // answered Don't Save
        QCOMPARE(Module::RoomAt(0).Title, "");
        QCOMPARE(form.txtTitle->text(), "");
        run(*editor, QStringLiteral("undo"));
        QCOMPARE(Module::RoomAt(1).Title, "");
        QCOMPARE(Module::RoomAt(0).Title, "Hall");
        QCOMPARE(form.txtTitle->text(), "Hall");
        run(*editor, QStringLiteral("undo"));
        QCOMPARE(Module::RoomAt(0).Title, "");
        QCOMPARE(form.txtTitle->text(), "");
    }

    // New and Load take the world file along, so that the next Save writes where it did before.
    void undoBringsBackTheWorldFile()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, new"));
        QCOMPARE(Module::WorldFile, "");
        run(*editor, QStringLiteral("undo"));
        const QString gatePath = editor->path(QStringLiteral("gate.loc"));
        QCOMPARE(Module::WorldFile, gatePath.toStdString());
        run(*editor, QStringLiteral("move 1, type Gatehouse, save"));
        QCOMPARE(editor->dialogsShown().size(), 1u); // the load's: Save knew its file
        QVERIFY(readFile(gatePath).contains("Title=Gatehouse"));
        run(*editor, QStringLiteral("undo, undo"));
        QCOMPARE(Module::WorldFile, "");
        QCOMPARE(Module::RoomAt(1), Module::Room{});
        QCOMPARE(form.txtTitle->text(), "");
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
