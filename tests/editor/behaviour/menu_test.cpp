// The window's context menu and what it reaches: undo and redo, Save as, Go to room; and the ways
// another window (the area map) moves the editor and hears of its changes.

#include "script.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace behaviour;

namespace {

// A menu as the user sees it: each action's text, its key, and whether it can be chosen.
struct MenuShown
{
    QString name; // the menu's object name; empty when no menu showed
    QStringList actions;
    QStringList enabled;
};

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The menu that `open` shows, read and closed again. A menu shown with exec() holds `open` until
// it closes; one shown with popup() comes after it.
MenuShown menuShownBy(const std::function<void()> &open)
{
    MenuShown shown;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr || seen)
            return;
        seen = true;
        shown.name = menu->objectName();
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            shown.actions << plain(action->text()) + QLatin1Char('\t') +
                                 action->shortcut().toString();
            if (action->isEnabled())
                shown.enabled << plain(action->text());
        }
        menu->close();
    });
    poll.start(10);
    open();
    [[maybe_unused]] const bool closed = QTest::qWaitFor([&] { return seen; }, 500);
    return shown;
}

// Through the window system, as a real click comes: Qt makes the context menu event of it.
void rightClick(QWidget *widget, QPoint at)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, at));
}

QAction *chosen(frmEditor &form, const QString &text)
{
    for (QAction *action : form.actions()) {
        if (plain(action->text()) == text)
            return action;
    }
    return nullptr;
}

} // namespace

class MenuTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    // A right click on the background, or on a control without a menu of its own, shows the
    // editor's menu with each key; a text box keeps its own.
    void theMenuAndWhereItOpens()
    {
        frmEditor &form = editor->form();
        const MenuShown background = menuShownBy([&] { rightClick(&form, {533, 100}); });
        QCOMPARE(background.name, "mnuContext");
        QCOMPARE(background.actions,
                 QStringList({"Undo\tCtrl+Z", "Redo\tCtrl+Shift+Z", "Link both ways\tCtrl+L",
                              "New room through this exit...\tCtrl+Shift+N", "Remove exit\t",
                              "Move room to...\tCtrl+Shift+R", "Copy room to...\tCtrl+Shift+C",
                              "Delete room\tCtrl+Shift+Del", "Find in area\tCtrl+F",
                              "Find next\tF3", "Find previous\tShift+F3", "Replace in area\tCtrl+H",
                              "Save as...\tCtrl+Shift+S", "Recent files\t", "Go to room...\tCtrl+G",
                              "Area map\tCtrl+M"}));
        for (QWidget *control : std::initializer_list<QWidget *>{form.Label12, form.chkDark,
                                                                 form.cmdSet, form.Frame2}) {
            const MenuShown shown = menuShownBy([&] { rightClick(control, {3, 3}); });
            QVERIFY2(shown.name == "mnuContext", qPrintable(control->objectName()));
        }
        const MenuShown box = menuShownBy([&] { rightClick(form.txtTitle, {5, 5}); });
        QVERIFY(!box.name.isEmpty());
        QVERIFY(box.name != "mnuContext");
    }

    // Shift+F10 opens the menu of what has the focus, as the Menu key does (on X11 the platform
    // turns that key into the same event for the focus).
    void theMenuFromTheKeyboard()
    {
        frmEditor &form = editor->form();
        form.cmdLoad->setFocus();
        QCOMPARE(menuShownBy([&] {
                     QTest::keyClick(form.cmdLoad, Qt::Key_F10, Qt::ShiftModifier);
                 }).name,
                 "mnuContext");
        form.txtLook->setFocus();
        const MenuShown own =
            menuShownBy([&] { QTest::keyClick(form.txtLook, Qt::Key_F10, Qt::ShiftModifier); });
        QVERIFY(!own.name.isEmpty() && own.name != "mnuContext");
        form.chkCastable->setFocus();
        QCOMPARE(menuShownBy([&] {
                     const QPoint at = form.chkCastable->rect().center();
                     QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at,
                                               form.chkCastable->mapToGlobal(at));
                     QApplication::sendEvent(form.chkCastable, &menuKey);
                 }).name,
                 "mnuContext");
    }

    void enabledWhenItCanRun_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("enabled");
        // The exits in pairs and the room operations refuse with their reason where they cannot
        // run: they are never greyed. Recent files is, while no file was loaded or saved.
        const QString always = "Link both ways,New room through this exit...,Remove exit,"
                               "Move room to...,Copy room to...,Delete room,Find in area,"
                               "Find next,Find previous,Replace in area,"
                               "Save as...,Go to room...,Area map";
        QTest::newRow("at start") << "" << always.split(',');
        QTest::newRow("typed") << "type A" << ("Undo typing," + always).split(',');
        QTest::newRow("typed back") << "type A, erase" << always.split(',');
        QTest::newRow("stored") << "type A, set" << ("Undo Set," + always).split(',');
        QTest::newRow("undone") << "type A, set, undo" << ("Redo Set," + always).split(',');
        QTest::newRow("undone, then typed")
            << "type A, set, undo, type B" << ("Undo typing," + always).split(',');
        QTest::newRow("undone and redone")
            << "type A, set, undo, redo" << ("Undo Set," + always).split(',');
        QTest::newRow("New with nothing to empty") << "new" << always.split(',');
        QTest::newRow("loaded") << "load"
                                << QString("Undo Load gate.loc," + always)
                                       .replace("Save as...", "Save as...,Recent files")
                                       .split(',');
    }

    void enabledWhenItCanRun()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, enabled);
        run(*editor, script);
        const MenuShown shown = menuShownBy([&] { rightClick(&editor->form(), {533, 100}); });
        QCOMPARE(shown.enabled, enabled);
    }

    // Save as writes a second file and makes it the world file; the first stays as it was. The
    // note of the file moves with it: another program's change to the first no longer counts.
    void saveAsWritesASecondFile()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, move 1, type Gatehouse"));
        const QString gate = editor->path("gate.loc");
        const QString copy = editor->path("copy.loc");
        editor->answerDialog(copy);
        QTest::keyClick(form.txtTitle, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor->dialogsShown().size(), 2u);
        const DialogShown &dialog = editor->dialogsShown().back();
        QCOMPARE(dialog.mode, forms::CommonDialog::Mode::Save);
        QCOMPARE(dialog.title, "Save Vordale Area");
        QCOMPARE(dialog.flags, 2050);
        QCOMPARE(dialog.fileName, gate); // it opens at the world file
        QVERIFY(readFile(copy).contains("Title=Gatehouse"));
        QCOMPARE(readFile(gate), gateArea);
        QCOMPARE(Module::WorldFile, copy.toStdString());
        QVERIFY(!form.IsUnsaved());

        writeFile(gate, "[1]\r\nTitle=Changed elsewhere\r\n");
        type(form.txtTitle, "Gate tower");
        click(form.cmdSave);
        QVERIFY(editor->asked().empty());
        QVERIFY(readFile(copy).contains("Title=Gate tower"));
        writeFile(copy, "[1]\r\nTitle=Changed elsewhere\r\n");
        click(form.cmdSave);
        QCOMPARE(editor->asked().size(), 1u); // cancelled, as the question's default
        QCOMPARE(editor->dialogsShown().size(), 2u);
    }

    // The real dialog, from the keys: it opens at the world file although Save would ask for
    // none, and what is chosen there becomes the world file.
    void saveAsThroughTheRealDialog()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, move 2, type Courtyard"));
        const QString copy = editor->path("copy.loc");
        editor->useRealDialog();
        QString title;
        QStringList startsAt;
        whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            startsAt = dialog->selectedFiles();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (!name || !buttons) {
                dialog->reject(); // fails below instead of waiting for ever
                return;
            }
            // Once the folder is read the dialog selects the world file in its list, and writes its
            // name into the box; typed before that, the name would be overwritten.
            auto *folder = dialog->findChild<QFileSystemModel *>();
            QTRY_VERIFY(folder != nullptr &&
                        folder->rowCount(folder->index(folder->rootPath())) > 0);
            QTest::qWait(50);
            // Pasted whole: typed key by key, each "/" would open a folder on the way.
            QGuiApplication::clipboard()->setText(copy);
            name->selectAll();
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
            QPushButton *save = buttons->button(QDialogButtonBox::Save);
            click(save != nullptr ? save : buttons->button(QDialogButtonBox::Open));
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::keyClick(form.txtTitle, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(title, "Save Vordale Area");
        QCOMPARE(startsAt, QStringList({editor->path("gate.loc")}));
        QCOMPARE(Module::WorldFile, copy.toStdString());
        QVERIFY(readFile(copy).contains("Title=Courtyard"));
        QCOMPARE(readFile(editor->path("gate.loc")), gateArea);
        QVERIFY(!form.IsUnsaved());
    }

    // Undone and redone past a Load, the area keeps the file it was saved as: the next Save writes
    // there, and the file it was loaded from stays as it was.
    void saveAsStandsThroughUndoAndRedo()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, move 1, type Hall, set"));
        const QString copy = editor->path("copy.loc");
        editor->answerDialog(copy);
        QTest::keyClick(form.txtTitle, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Module::WorldFile, copy.toStdString());
        run(*editor, QStringLiteral("undo, undo"));
        QCOMPARE(Module::WorldFile, copy.toStdString());
        QCOMPARE(Module::RoomAt(1).Title, "");
        run(*editor, QStringLiteral("redo, redo"));
        QCOMPARE(Module::WorldFile, copy.toStdString());
        QVERIFY(!form.IsUnsaved());
        run(*editor, QStringLiteral("type Hall tower, save"));
        QVERIFY(readFile(copy).contains("Title=Hall tower"));
        QCOMPARE(readFile(editor->path("gate.loc")), gateArea);
    }

    // A Save as that fails leaves the world file as it was: nothing is unsaved that was saved.
    void aFailedSaveAsKeepsTheWorldFile()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load"));
        editor->answerDialog(editor->path("no such folder/copy.loc"));
        QTest::keyClick(form.txtTitle, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(Module::WorldFile, editor->path("gate.loc").toStdString());
        QVERIFY(!form.IsUnsaved());
    }

    // From the menu, and cancelled: nothing is written, the world file stays.
    void saveAsCancelled()
    {
        frmEditor &form = editor->form();
        run(*editor, QStringLiteral("load, type Hall"));
        whenPopupShows<QMenu>([&](QMenu *menu) {
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(form.mnuSaveAs).center());
        });
        rightClick(&form, {533, 100});
        QCOMPARE(editor->dialogsShown().size(), 2u);
        QCOMPARE(Module::WorldFile, editor->path("gate.loc").toStdString());
        QCOMPARE(readFile(editor->path("gate.loc")), gateArea);
        QCOMPARE(Module::RoomAt(0).Title, "Hall"); // stored, as Save stores first
    }

    // Ctrl+G asks for a room and goes there as the scroll bar does: the room shown is stored
    // first. Cancelled, it goes nowhere.
    void goToRoom()
    {
        frmEditor &form = editor->form();
        type(form.txtTitle, "Hall");
        editor->answerGoTo("42");
        QTest::keyClick(form.txtTitle, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Module::CurrentRoom, 42);
        QCOMPARE(form.scrRoom->value(), 42);
        QCOMPARE(form.lblRoom->caption(), " 42");
        QCOMPARE(Module::RoomAt(0).Title, "Hall");
        QCOMPARE(form.txtTitle->text(), "");

        editor->answerGoTo(std::nullopt);
        whenPopupShows<QMenu>([&](QMenu *menu) {
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(form.mnuGoToRoom).center());
        });
        rightClick(&form, {533, 100});
        QCOMPARE(Module::CurrentRoom, 42);
    }

    // What the area map calls: a room made current as the scroll bar does, an exit of a room shown
    // as a click on its picture does with its loc ready to mend; and its command on the menu.
    void whatAnotherWindowCalls()
    {
        frmEditor &form = editor->form();
        QSignalSpy rooms(&form.document(), &Document::currentRoomChanged);
        type(form.txtTitle, "Hall");
        QVERIFY(form.GoToRoom(7));
        QCOMPARE(Module::CurrentRoom, 7);
        QCOMPARE(Module::RoomAt(0).Title, "Hall");
        QCOMPARE(rooms.size(), 1);
        QCOMPARE(rooms.front().front().toInt(), 7);
        QVERIFY(form.GoToRoom(7)); // already there: nothing moves
        QCOMPARE(rooms.size(), 1);
        QVERIFY(!form.GoToRoom(100));
        QVERIFY(!form.GoToRoom(-1));
        QCOMPARE(Module::CurrentRoom, 7);

        editor->changeRoom(9, [&](Module::Room &room) {
            room.Exits[3] = Module::RoomExit{"40", {}, {}, {}};
        });
        type(form.txtLoc, "12");
        QVERIFY(form.GoToExit(9, "east"));
        QCOMPARE(Module::RoomAt(7).Exits[0].Loc, "12"); // stored before the move
        QCOMPARE(Module::CurrentRoom, 9);
        QCOMPARE(form.scrRoom->value(), 9);
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(form.Label7->caption(), "East loc:");
        QCOMPARE(QApplication::focusWidget(), form.txtLoc);
        QCOMPARE(form.txtLoc->selectedText(), "40");
        QCOMPARE(rooms.size(), 2);
        for (const auto &[room, word] : {std::pair{9, "sideways"}, {100, "north"}, {-1, "up"}})
            QVERIFY(!form.GoToExit(room, word));
        QCOMPARE(Module::CurrentRoom, 9);
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(rooms.size(), 2);

        QVERIFY(menuShownBy([&] {
                    rightClick(&form, {533, 100});
                }).actions.contains("Area map\tCtrl+M"));
        QCOMPARE(chosen(form, "Area map"), form.mnuAreaMap);
    }

    // One signal after each change to the tables, and none for what changes nothing.
    void tablesChangedFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("changes");
        QTest::newRow("Set, nothing typed") << "set" << 0;
        QTest::newRow("Set") << "type A, set" << 1;
        QTest::newRow("a move") << "type A, move 1" << 1;
        QTest::newRow("a move, nothing typed") << "move 1, move 0" << 0;
        QTest::newRow("Clear") << "type A, set, clear" << 2;
        QTest::newRow("Clear of an empty room") << "clear" << 0;
        QTest::newRow("New") << "type A, set, new" << 2;
        QTest::newRow("Load") << "load" << 1;
        QTest::newRow("undo and redo") << "load, undo, redo" << 3;
        QTest::newRow("undo of typing") << "type A, undo" << 2; // stored, then undone
    }

    void tablesChangedFollowsEveryChange()
    {
        QFETCH(QString, script);
        QFETCH(int, changes);
        QSignalSpy spy(&editor->form().document(), &Document::roomsChanged);
        run(*editor, script);
        QCOMPARE(spy.size(), changes);
    }
};

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
