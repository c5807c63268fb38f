// A whole session as a user has it: load an area through the real file dialog, edit rooms, walk
// between them, save, and find every edit in the file when it is loaded again.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"
#include "worldfile/world_file.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using namespace behaviour;

namespace {

const QByteArray startingArea = "[0]\r\n"
                                "Title=Start\r\n"
                                "Exit=n\r\n"
                                "Desc1=Where it begins.\r\n"
                                "North=1\r\n"
                                "[1]\r\n"
                                "Title=North room\r\n"
                                "East=2\r\n"
                                "Dark=1\r\n"
                                "[2]\r\n"
                                "Title=East room\r\n"
                                "God=1\r\n";

// A description as the file gives it back: always 20 lines.
std::string asLoaded(std::string desc)
{
    std::size_t lines = 1;
    for (std::size_t at = desc.find("\r\n"); at != std::string::npos;
         at = desc.find("\r\n", at + 2))
        ++lines;
    for (; lines < 20; ++lines)
        desc += "\r\n";
    return desc;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    void loadEditWalkSaveAndLoadAgain()
    {
        frmEditor &form = editor->form();
        const QString path = editor->path("area.loc");
        writeFile(path, startingArea);

        editor->useRealDialog();
        QString dialogTitle;
        whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
            dialogTitle = dialog->windowTitle();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (!name || !buttons) {
                dialog->reject(); // fails below instead of waiting for ever
                return;
            }
            // Pasted whole: typed key by key, each "/" would open a folder on the way.
            QGuiApplication::clipboard()->setText(path);
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
            click(buttons->button(QDialogButtonBox::Open));
            if (dialog->isVisible())
                dialog->reject();
        });
        click(form.cmdLoad);
        QCOMPARE(dialogTitle, "Load Vordale Area");
        QCOMPARE(Module::WorldFile, path.toStdString());
        QCOMPARE(form.txtTitle->text(), "Start");

        // Room 0: a new description typed with Enter, the level chosen; then walk north.
        typeLines(form.txtDesc, {"Where it begins.", "  A path leads north."});
        chooseLevel(form.cmbGod, 2);
        click(form.cmdGo);
        QCOMPARE(Module::CurrentRoom, 1);
        QCOMPARE(form.lblRoom->text(), " 1");

        // Room 1: its east exit leads to 2; a double click walks there.
        click(form.chkDark);
        doubleClick(form.imgEast);
        QCOMPARE(Module::CurrentRoom, 2);
        QCOMPARE(form.Label7->text(), "East loc:");

        // Room 2: a way back west, typed, then the scroll bar on to a new room 3.
        click(form.imgWest);
        type(form.txtLoc, "1");
        type(form.txtMessage, "You walk back.");
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
        type(form.txtTitle, "New room");
        type(form.txtExits, "none");
        click(form.cmdSave);
        QCOMPARE(editor->told().size(), 0u);

        const auto saved = [] {
            std::array<Module::Room, 4> rooms;
            for (int n = 0; n < 4; ++n)
                rooms[n] = Module::RoomAt(n);
            return rooms;
        }();
        QCOMPARE(saved[0].God, 2);
        QCOMPARE(saved[1].Dark, 0.0f);
        QCOMPARE(saved[2].Exits[2].Loc, "1");
        QCOMPARE(saved[3].Title, "New room");

        const Module::LoadResult read = Module::ReadWorldFile(path.toStdString());
        QVERIFY(read.readable);
        for (int n = 0; n < 4; ++n) {
            Module::Room expected = saved[n];
            expected.Desc = asLoaded(expected.Desc);
            QVERIFY2(read.rooms[n] == expected, qPrintable(QString("room %1").arg(n)));
        }
        const QByteArray file = readFile(path);
        QVERIFY(file.contains("Desc2=  A path leads north.") || file.contains("Desc2=\"  A path"));
        QVERIFY(file.contains("[3]"));
    }

    // The refusal of an exit beyond the area shows in a real message box, closed with Enter.
    void refusedWalkShowsARealMessageBox()
    {
        frmEditor &form = editor->form();
        editor->useRealMessageBox();
        QString told;
        whenModalShows<QMessageBox>([&](QMessageBox *box) {
            told = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        type(form.txtLoc, "150");
        click(form.cmdGo);
        QVERIFY2(told.contains("room 150"), qPrintable(told));
        QCOMPARE(Module::CurrentRoom, 0);
        QCOMPARE(form.scrRoom->value(), 0);
    }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
