// The file dialog: how its settings read on Qt's dialog, the scripted chooser tests use, and the
// real dialog driven offscreen by typing a name and pressing Enter.

#include "forms/common_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using forms::CommonDialog;
using Mode = CommonDialog::Mode;

// Checks CommonDialog in two ways: the first tests ask it for values or let configure() set up a
// QFileDialog that is never shown, the later ones open the real dialog through ShowOpen or
// ShowSave. Those calls block until the dialog closes, so the input is scheduled beforehand with a
// zero-delay timer that fires inside the dialog's event loop, and the returned path is compared
// afterwards. Slots ending in _data supply the rows for the slot of the same name. Declaring Mode
// as a metatype lets those tables hold it in a column.
Q_DECLARE_METATYPE(CommonDialog::Mode)

class DialogTest : public QObject
{
    Q_OBJECT
private slots:
    void filterBecomesNameFilters_data();
    void filterBecomesNameFilters();
    void defaultExtensionLosesItsDot_data();
    void defaultExtensionLosesItsDot();
    void startFolder_data();
    void startFolder();
    void settingsReadOnQtDialog_data();
    void settingsReadOnQtDialog();
    void filterIndexPicksFilterAndExtension_data();
    void filterIndexPicksFilterAndExtension();

    void realDialogReturnsTypedFile_data();
    void realDialogReturnsTypedFile();
    void realDialogCancelGivesEmptyPath();
    void realDialogAllFilesShowsNamesWithoutDot();
    void realDialogGivesTheFilterChosen();
};

namespace {

const QString formFilter = QStringLiteral("Vordale world file (*.loc)|*.loc|All files (*.*)|*.*");
// The first two filters have a single extension of their own; the last two have several or a
// wildcard, so for them DefaultExt has to decide.
const QString pictureFilter =
    QStringLiteral("PNG image (*.png)|*.png|SVG image (*.svg)|*.svg|Pictures|*.png;*.svg|"
                   "All files (*.*)|*.*");

// A failed QVERIFY returns from this helper alone: the test is marked as failed, but its caller
// carries on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Gives null when no modal widget is open, and also when a message box lies on top of the file
// dialog, because the active one is then the box.
QFileDialog *shownFileDialog()
{
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
}

// Cancels the dialog when a step ends, however it ends: a failed check inside a step returns
// early, and must not leave a modal dialog open for ever.
struct CancelOnExit
{
    QFileDialog *dialog;
    ~CancelOnExit()
    {
        // Enter may have closed the dialog already; its result must then stand.
        if (dialog != nullptr && dialog->isVisible()) {
            dialog->reject();
        }
    }
};

} // namespace

// Qt wants a description with its patterns in brackets, separated by spaces. The patterns already
// in a description give way to the real ones, so they do not appear twice, and *.* becomes *,
// which also matches names without a dot.
void DialogTest::filterBecomesNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::newRow("the form's") << formFilter
                                << QStringList{"Vordale world file (*.loc)", "All files (*)"};
    QTest::newRow("no patterns in description") << "World|*.loc" << QStringList{"World (*.loc)"};
    QTest::newRow("several patterns")
        << "Text (*.txt;*.ini)|*.txt;*.ini" << QStringList{"Text (*.txt *.ini)"};
    // An odd number of parts leaves a description without a pattern; it is dropped and the
    // complete pair before it is kept.
    QTest::newRow("lone description ignored")
        << "World|*.loc|Other" << QStringList{"World (*.loc)"};
    QTest::newRow("empty") << QString() << QStringList{};
}

void DialogTest::filterBecomesNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(CommonDialog::nameFiltersFrom(filter), nameFilters);
}

void DialogTest::defaultExtensionLosesItsDot_data()
{
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("with dot") << ".loc"
                              << "loc";
    QTest::newRow("without dot") << "loc"
                                 << "loc";
    QTest::newRow("none") << ""
                          << "";
}

void DialogTest::defaultExtensionLosesItsDot()
{
    QFETCH(QString, defaultExt);
    QFETCH(QString, suffix);
    CommonDialog dialog;
    dialog.DefaultExt = defaultExt;
    QCOMPARE(dialog.defaultSuffix(), suffix);
}

void DialogTest::startFolder_data()
{
    QTest::addColumn<QString>("initDir");  // "@" stands for an existing temporary folder
    QTest::addColumn<QString>("fileName"); // likewise
    QTest::addColumn<QString>("expected"); // "@", or "~" for the home folder
    // Where there are no drive letters this names no existing folder, so the home folder is the
    // fallback.
    QTest::newRow("the form's Windows folder") << "C:\\Vordale\\World"
                                               << ""
                                               << "~";
    QTest::newRow("missing folder") << "/no/such/folder"
                                    << ""
                                    << "~";
    QTest::newRow("no folder") << ""
                               << ""
                               << "~";
    QTest::newRow("existing folder") << "@"
                                     << ""
                                     << "@";
    // InitDir does not exist here, so the answer can only come from the folder of FileName. The
    // file itself is never created: it is enough that its folder exists.
    QTest::newRow("last chosen file's folder") << "C:\\Vordale\\World"
                                               << "@/area.loc"
                                               << "@";
    QTest::newRow("last file in a folder gone") << "@"
                                                << "/no/such/area.loc"
                                                << "@";
}

void DialogTest::startFolder()
{
    QFETCH(QString, initDir);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    const QString folder = QFileInfo(temp.path()).absoluteFilePath();
    CommonDialog dialog;
    // The temporary folder is new for each row, so its path cannot stand in the table and is
    // filled in here.
    dialog.InitDir = QString(initDir).replace("@", folder);
    dialog.FileName = QString(fileName).replace("@", folder);
    QCOMPARE(dialog.startFolder(), expected == "~" ? QDir::homePath() : folder);
}

void DialogTest::settingsReadOnQtDialog_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QFileDialog::FileMode>("fileMode");
    QTest::addColumn<bool>("confirmsOverwrite");
    // Flags is a sum of bits, as these rows and those for the real dialog show: 2 asks before
    // overwriting, 2048 wants the folder to exist and 4096 the file. So 6144 is 4096 + 2048, and
    // 2050 is 2048 + 2.
    QTest::newRow("load: file and path must exist")
        << Mode::Open << 6144 << QFileDialog::ExistingFile << false;
    QTest::newRow("open without must-exist") << Mode::Open << 0 << QFileDialog::AnyFile << false;
    QTest::newRow("save: ask before overwriting, path must exist")
        << Mode::Save << 2050 << QFileDialog::AnyFile << true;
    QTest::newRow("save without asking") << Mode::Save << 2048 << QFileDialog::AnyFile << false;
}

void DialogTest::settingsReadOnQtDialog()
{
    QFETCH(Mode, mode);
    QFETCH(int, flags);
    QFETCH(QFileDialog::FileMode, fileMode);
    QFETCH(bool, confirmsOverwrite);
    QTemporaryDir temp;
    CommonDialog dialog;
    dialog.Flags = flags;
    dialog.DialogTitle = QStringLiteral("Load Vordale Area");
    dialog.Filter = formFilter;
    dialog.DefaultExt = QStringLiteral(".loc");
    dialog.InitDir = temp.path();
    QFileDialog qt;
    dialog.configure(qt, mode);
    QCOMPARE(qt.fileMode(), fileMode);
    QCOMPARE(qt.acceptMode(),
             mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Qt's option is a negative and matters when saving, so it is turned round and tied to Save.
    // In the Open rows this side is false whatever the option holds.
    QCOMPARE(!qt.testOption(QFileDialog::DontConfirmOverwrite) && mode == Mode::Save,
             confirmsOverwrite);
    // The tests further down look for child widgets such as fileNameEdit, which belong to Qt's own
    // dialog and not to the platform's.
    QVERIFY(qt.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(qt.windowTitle(), QStringLiteral("Load Vordale Area"));
    // The extra brackets keep the comma inside the braces from splitting the macro's argument.
    QCOMPARE(qt.nameFilters(), (QStringList{"Vordale world file (*.loc)", "All files (*)"}));
    QCOMPARE(qt.defaultSuffix(), QStringLiteral("loc"));
    QCOMPARE(qt.directory().absolutePath(), QDir(temp.path()).absolutePath());
}

void DialogTest::filterIndexPicksFilterAndExtension_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("suffix"); // that a name typed without an extension gets
    QTest::newRow("the first") << 1 << "PNG image (*.png)"
                               << "png";
    // The index counts from 1. Here the filter's own svg must win over the default png.
    QTest::newRow("the second, its own extension") << 2 << "SVG image (*.svg)"
                                                   << "svg";
    QTest::newRow("several extensions: the default") << 3 << "Pictures (*.png *.svg)"
                                                     << "png";
    QTest::newRow("any name: the default") << 4 << "All files (*)"
                                           << "png";
    // With four filters, 5 and 0 lie just outside the range at either end; both must select the
    // first filter.
    QTest::newRow("beyond the filters: the first") << 5 << "PNG image (*.png)"
                                                   << "png";
    QTest::newRow("none: the first") << 0 << "PNG image (*.png)"
                                     << "png";
}

void DialogTest::filterIndexPicksFilterAndExtension()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(QString, suffix);
    CommonDialog dialog;
    dialog.Filter = pictureFilter;
    dialog.DefaultExt = QStringLiteral(".png");
    dialog.FilterIndex = index;
    QFileDialog qt;
    dialog.configure(qt, Mode::Save);
    QCOMPARE(qt.selectedNameFilter(), shown);
    QCOMPARE(qt.defaultSuffix(), suffix);
}

// The extension is added before the dialog looks for the file. README typed for loading becomes
// README.loc, which is missing, so a warning is expected although README exists; world typed for
// saving becomes world.loc, so the question is about that file.
void DialogTest::realDialogReturnsTypedFile_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");   // to a question or warning the dialog asks, if any
    QTest::addColumn<QString>("expected"); // relative to the folder; "" if nothing was chosen
    QTest::addColumn<bool>("asked");
    struct Row
    {
        const char *name;
        Mode mode;
        int flags;
        const char *typed, *answer, *expected;
        bool asked;
    };
    // The folder holds world.loc and README.
    // clang-format off
    const Row rows[] = {
        {"load an existing file",              Mode::Open, 6144, "world.loc",     "",    "world.loc",     false},
        {"load refuses a missing file",        Mode::Open, 6144, "missing.loc",   "Ok",  "",              true},
        {"load adds the extension",            Mode::Open, 6144, "world",         "",    "world.loc",     false},
        {"load: a typed name gets it too",     Mode::Open, 6144, "README",        "Ok",  "",              true},
        {"save adds the extension",            Mode::Save, 2050, "newarea",       "",    "newarea.loc",   false},
        {"save keeps a given extension",       Mode::Save, 2050, "notes.txt",     "",    "notes.txt",     false},
        {"save asks, user keeps the file",     Mode::Save, 2050, "world",         "No",  "",              true},
        {"save asks, user replaces it",        Mode::Save, 2050, "world.loc",     "Yes", "world.loc",     true},
        {"save asks for a name begun by it",   Mode::Save, 2050, "world",         "Yes", "world.loc",     true},
        {"save without the question",          Mode::Save, 2048, "world.loc",     "",    "world.loc",     false},
        {"save refuses a missing folder",      Mode::Save, 2050, "gone/area.loc", "Ok",  "",              true},
        {"save into a missing folder allowed", Mode::Save, 2,    "gone/area.loc", "",    "gone/area.loc", false},
    };
    // clang-format on
    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.mode << row.flags << QString::fromLatin1(row.typed)
                                << QString::fromLatin1(row.answer)
                                << QString::fromLatin1(row.expected) << row.asked;
    }
}

// Types the name into the real dialog and presses Enter; a question or warning the dialog then
// shows is answered; a dialog still open after that is cancelled.
void DialogTest::realDialogReturnsTypedFile()
{
    QFETCH(Mode, mode);
    QFETCH(int, flags);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(bool, asked);
    QTemporaryDir temp;
    touch(temp.filePath("world.loc"));
    touch(temp.filePath("README"));
    CommonDialog dialog;
    dialog.Flags = flags;
    dialog.DialogTitle = QStringLiteral("Vordale Area");
    dialog.Filter = formFilter;
    dialog.DefaultExt = QStringLiteral(".loc");
    dialog.InitDir = temp.path();

    QObject context; // ends any step still pending when the test ends
    bool wasAsked = false;
    bool sawDialog = false;
    // Must be set before ShowOpen or ShowSave, which return only once the dialog has closed. The
    // locals captured by reference stay valid because the test is waiting in that call.
    QTimer::singleShot(0, &context, [&] {
        QFileDialog *shown = shownFileDialog();
        if (shown == nullptr) {
            return;
        }
        sawDialog = true;
        // Named, so that it lasts to the end of the step. After a refused name or the answer No
        // the dialog is still open at that point, and rejecting it gives the empty path those rows
        // expect.
        const CancelOnExit cancel{shown};
        // Queued before the keys are sent: a message box blocks inside the Return key click below,
        // in an event loop of its own, and a timer already waiting can answer it there. With no
        // box on top the cast gives null and wasAsked stays false.
        QTimer::singleShot(0, &context, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                wasAsked = true;
                const QMessageBox::StandardButton button =
                    answer == "Yes" ? QMessageBox::Yes
                                    : (answer == "No" ? QMessageBox::No : QMessageBox::Ok);
                // A box without the wanted button is dismissed, so that the test cannot hang on
                // it.
                if (QAbstractButton *pressed = box->button(button)) {
                    pressed->click();
                } else {
                    box->reject();
                }
            }
        });
        auto *name = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = mode == Mode::Open ? dialog.ShowOpen() : dialog.ShowSave();
    // Without this, rows that expect an empty path would pass even if no dialog had opened.
    QVERIFY(sawDialog);
    QCOMPARE(chosen, expected.isEmpty() ? QString() : QDir(temp.path()).filePath(expected));
    // Tells a refusal with a message from one without, since both end in an empty path.
    QCOMPARE(wasAsked, asked);
}

// Cancelling leaves FileName as it was, so a caller must look at the returned path to learn
// whether a file was chosen.
void DialogTest::realDialogCancelGivesEmptyPath()
{
    CommonDialog dialog;
    dialog.FileName = QStringLiteral("/tmp/before.loc");
    QObject context;
    QTimer::singleShot(0, &context, [] {
        if (QFileDialog *shown = shownFileDialog()) {
            QTest::keyClick(shown, Qt::Key_Escape);
        }
    });
    QCOMPARE(dialog.ShowOpen(), QString());
    QCOMPARE(dialog.FileName, QStringLiteral("/tmp/before.loc"));
}

// A name without a dot must be listed under "All files" (Linux has many); *.* would hide it.
void DialogTest::realDialogAllFilesShowsNamesWithoutDot()
{
    QTemporaryDir temp;
    touch(temp.filePath("world.loc"));
    touch(temp.filePath("README"));
    CommonDialog dialog;
    dialog.Filter = formFilter;
    dialog.InitDir = temp.path();
    QStringList shownWorld;
    QStringList shownAll;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        QFileDialog *shown = shownFileDialog();
        QVERIFY(shown != nullptr);
        const CancelOnExit cancel{shown};
        auto *view = shown->findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(view != nullptr);
        // Sorted, so that the order in which the view lists the files does not matter.
        const auto listed = [view] {
            QStringList names;
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                names << view->model()->index(row, 0, root).data().toString();
            }
            names.sort();
            return names;
        };
        // QFileSystemModel reads the folder in the background, so the list fills some time after
        // the dialog appears. The comparison is repeated until it holds or times out; a single one
        // could meet an empty list.
        QTRY_COMPARE(listed(), QStringList{"world.loc"});
        shownWorld = listed();
        // The text must match the entry as Qt holds it, with * and not the *.* of formFilter.
        shown->selectNameFilter(QStringLiteral("All files (*)"));
        QTRY_COMPARE(listed(), (QStringList{"README", "world.loc"}));
        shownAll = listed();
    });
    // The path is of no interest, as the step ends by cancelling. If it stops early, the lists
    // stay unfilled and the comparisons below fail.
    dialog.ShowOpen();
    QCOMPARE(shownWorld, QStringList{"world.loc"});
    QCOMPARE(shownAll, (QStringList{"README", "world.loc"}));
}

// Picking a filter turns the extension of the name in the box to its own, gives a name typed
// without one its extension, and is told in FilterIndex.
void DialogTest::realDialogGivesTheFilterChosen()
{
    QTemporaryDir temp;
    CommonDialog dialog;
    dialog.Filter = pictureFilter;
    dialog.DefaultExt = QStringLiteral("png");
    // InitDir is not set, so the folder comes from this name. No file is created, so there is
    // nothing to overwrite.
    dialog.FileName = temp.filePath("castle.png");
    QString renamed;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        QFileDialog *shown = shownFileDialog();
        QVERIFY(shown != nullptr);
        const CancelOnExit cancel{shown};
        auto *name = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *types = shown->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(name != nullptr && types != nullptr);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        // Must be read before the box is cleared for the second name.
        renamed = name->text();
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("plan"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    // DefaultExt is png, so the svg ending can only come from the filter picked.
    QCOMPARE(dialog.ShowSave(), temp.filePath("plan.svg"));
    QCOMPARE(renamed, QStringLiteral("castle.svg"));
    QCOMPARE(dialog.FilterIndex, 2);
}

// Makes a main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DialogTest)
#include "window_dialog_test.moc"
