// What the editor remembers from one run to the next: the recent files on the context menu, the
// folder its file dialogs start in, and the place of the area map.

#include "script.h"

#include "area_map/area_map_window.h"
#include "settings.h"

#include "world/editor_state.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTest>

using namespace behaviour;

namespace {

// The recent files as the context menu shows them, the menu opened and closed again.
QStringList recentFilesShown(frmEditor &form)
{
    // Set before the event is sent: sendEvent returns after the event has been handled, so the
    // popup's handler has to be waiting by then. It closes the menu so that the test can go on.
    whenPopupShows<QMenu>([](QMenu *menu) { menu->close(); });
    const QPoint at(533, 100);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.mapToGlobal(at));
    QApplication::sendEvent(&form, &event);
    QStringList shown;
    // Read from the menu itself, after it has closed. The mnemonic's ampersand is taken out, so
    // that "&1" compares as "1".
    for (const QAction *action : form.mnuRecentFiles->actions())
        shown << action->text().remove(u'&');
    return shown;
}

// The n-th entry counted from 0, so 1 is the file used before the latest. Past the end value()
// gives null, and the callers trigger the result unchecked: they must ask for an entry that is
// there.
QAction *recentFile(frmEditor &form, int n)
{
    // Called for its effect, the list it returns unused: the entry is picked from the menu as it
    // stands after being opened.
    recentFilesShown(form);
    return form.mnuRecentFiles->actions().value(n);
}

} // namespace

class RememberedTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    // Qt Test calls this before each data row too, so a row starts with an editor of its own and
    // not with the files an earlier row loaded.
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    // Each file loaded or saved goes to the front, once; ten are kept.
    void recentFiles_data()
    {
        // A step ends in a file's name without ".loc"; a shown line is the entry's number, a blank
        // and the name within the test's folder.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none yet") << QStringList{} << QStringList{};
        QTest::newRow("loaded") << QStringList{"load a"} << QStringList{"1 a.loc"};
        QTest::newRow("saved under another name")
            << QStringList{"load a", "save as b"} << QStringList{"1 b.loc", "2 a.loc"};
        QTest::newRow("loaded again")
            << QStringList{"load a", "load b", "load a"} << QStringList{"1 a.loc", "2 b.loc"};
        QTest::newRow("a file that could not be read")
            << QStringList{"load a", "load broken"} << QStringList{"1 a.loc"};
        // Loads a to k. Prepending puts the latest first and 'a' is left out, so the lines run
        // from "1 k.loc" to "10 b.loc".
        QStringList eleven;
        QStringList lastTen;
        for (char c = 'a'; c <= 'k'; ++c) {
            eleven << QStringLiteral("load %1").arg(c);
            if (c > 'a')
                lastTen.prepend(QStringLiteral("%1.loc").arg(c));
        }
        for (int n = 0; n < lastTen.size(); ++n)
            lastTen[n] = QStringLiteral("%1 %2").arg(n + 1).arg(lastTen[n]);
        QTest::newRow("eleven, the oldest dropped") << eleven << lastTen;
    }
    void recentFiles()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        // 17 MiB of 'x', for the row whose load has to fail; the other rows leave it alone.
        writeFile(editor->path("broken.loc"), QByteArray(17 * 1024 * 1024, 'x'));
        for (const QString &step : steps) {
            // The last word names the file: "save as b" gives "b.loc", as "load b" does.
            const QString name = step.section(u' ', -1) + QStringLiteral(".loc");
            if (step.startsWith("save as")) {
                // Queued before the trigger, as the dialog wants its answer while the trigger
                // runs.
                editor->answerDialog(editor->path(name));
                editor->form().mnuSaveAs->trigger();
            } else {
                run(*editor, QStringLiteral("load ") + name);
            }
        }
        // Makes full paths of the short names: "2 a.loc" becomes "2 " and the native path of a.loc
        // in the test's folder.
        QStringList expected;
        for (const QString &line : shown)
            expected << line.section(u' ', 0, 0) + u' ' +
                            QDir::toNativeSeparators(editor->path(line.section(u' ', 1)));
        QCOMPARE(recentFilesShown(editor->form()), expected);
        // With no entries the submenu is greyed out, which the row without steps checks.
        QCOMPARE(editor->form().mnuRecentFiles->isEnabled(), !shown.isEmpty());
    }

    // A recent file loads as Load does: the question before unsaved work goes comes first.
    void aRecentFileLoadsAsLoadDoes()
    {
        frmEditor &form = editor->form();
        run(*editor, "load a.loc");
        run(*editor, "load b.loc");
        type(form.txtTitle, QStringLiteral("Hall"));
        editor->answerChanges(messages::SaveChangesAnswer::DontSave);
        // b.loc was loaded last and stands at 0, so 1 is a.loc.
        recentFile(form, 1)->trigger();
        QCOMPARE(editor->askedChanges().size(), 1u);
        QCOMPARE(Module::WorldFile, editor->path("a.loc").toStdString());
        // The two counted are those of the loads at the top.
        QCOMPARE(editor->dialogsShown().size(), 2u); // no dialog for it
    }

    void aMissingRecentFileIsDroppedWithAMessage()
    {
        frmEditor &form = editor->form();
        run(*editor, "load a.loc");
        run(*editor, "load b.loc");
        QVERIFY(QFile::remove(editor->path("a.loc")));
        // The entry is still listed though its file is gone; picking it is what finds the file
        // missing and drops it.
        recentFile(form, 1)->trigger();
        QCOMPARE(editor->told().size(), 1u);
        QCOMPARE(editor->told().back().text,
                 "a.loc no longer exists; it is taken off the recent files.\n" +
                     editor->path("a.loc"));
        // The failed pick leaves the open file as it was.
        QCOMPARE(Module::WorldFile, editor->path("b.loc").toStdString());
        QCOMPARE(recentFilesShown(form),
                 QStringList{"1 " + QDir::toNativeSeparators(editor->path("b.loc"))});
    }

    // The world file's folder, else the folder last used, else the folder the editor started in;
    // a save that failed offers its file again.
    void whereTheDialogsStart_data()
    {
        // Steps looked up by their words and carried out in the order of the code below, not in
        // the order written.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("fileName"); // "" for none, else a name in the test's folder
        QTest::addColumn<QString>("folder");   // "." for the current folder
        QTest::newRow("at first: the current folder") << ""
                                                      << ""
                                                      << ".";
        QTest::newRow("a file loaded: its folder, at it") << "load"
                                                          << "areas/a.loc"
                                                          << "areas";
        QTest::newRow("after New: the folder last used") << "load, new"
                                                         << ""
                                                         << "areas";
        QTest::newRow("the folder last used gone: the current folder")
            << "load, new, remove the folder"
            << ""
            << ".";
        QTest::newRow("a save that failed: its file") << "load, fail a save"
                                                      << "areas/a.loc"
                                                      << "areas";
    }
    void whereTheDialogsStart()
    {
        QFETCH(QString, before);
        QFETCH(QString, fileName);
        QFETCH(QString, folder);
        frmEditor &form = editor->form();
        QVERIFY(QDir().mkpath(editor->path("areas")));
        const QString file = editor->path("areas/a.loc");
        if (before.contains("load"))
            run(*editor, "load areas/a.loc");
        if (before.contains("new"))
            click(form.cmdNew);
        if (before.contains("remove the folder"))
            QVERIFY(QDir(editor->path("areas")).removeRecursively());
        if (before.contains("fail a save")) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file)); // a folder is no world file: the save is refused
            type(form.txtTitle, QStringLiteral("Hall"));
            click(form.cmdSave);
            // The refused save leaves no world file, so the name offered below has to be
            // remembered apart from it.
            QCOMPARE(Module::WorldFile, "");
            // Clears the path again before the dialog is asked for, so that a.loc names no folder
            // then.
            QVERIFY(QDir().rmdir(file));
        }
        form.mnuSaveAs->trigger(); // Save as asks even where a file is known
        const DialogShown &shown = editor->dialogsShown().back();
        QCOMPARE(shown.mode, forms::CommonDialog::Mode::Save);
        // No name is compared as an empty string, not as a path made from an empty name.
        QCOMPARE(shown.fileName, fileName.isEmpty() ? QString() : editor->path(fileName));
        QCOMPARE(shown.startFolder, folder == "." ? QDir::currentPath() : editor->path(folder));
    }

    // Another run finds the recent files, the folder last used and the area map where it was.
    void rememberedFromOneRunToTheNext()
    {
        QVERIFY(QDir().mkpath(editor->path("areas")));
        run(*editor, "load areas/a.loc");
        editor->form().mnuAreaMap->trigger();
        area_map::AreaMapWindow *map = editor->form().AreaMap();
        // The map is on screen before it is moved, so the geometry set next is that of a shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(map));
        map->setGeometry(120, 90, 420, 310);
        // Closing the window ends the first run. The Editor object stays, as its folder and paths
        // are used below.
        QVERIFY(editor->form().close());
        const QString config = editor->path("config");
        // The second editor is pointed at the first one's settings folder. setPath has no effect
        // on QSettings objects that already exist, so it belongs in the callback and not after the
        // construction.
        Editor next([&](Editor &) {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        });
        // Paths come from the first editor, whose folder holds the file.
        QCOMPARE(recentFilesShown(next.form()),
                 QStringList{"1 " + QDir::toNativeSeparators(editor->path("areas/a.loc"))});
        click(next->cmdLoad);
        QCOMPARE(next.dialogsShown().back().startFolder, editor->path("areas"));
        next.form().mnuAreaMap->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(next.form().AreaMap()));
        QCOMPARE(next.form().AreaMap()->geometry(), QRect(120, 90, 420, 310));
        // Shows that the settings went to the test's folder.
        QVERIFY(QFile::exists(config + "/vordale-world-editor.conf"));
    }
};

// Makes the QApplication and runs the private slots. The moc output is included after it because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(RememberedTest)
#include "remembered_test.moc"
