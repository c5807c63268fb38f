// "Save picture...": the map written as PNG or SVG, the format chosen by the name's extension or
// the dialog's filter, a failure told, and the real dialog driven once.

#include "map_area.h"

#include "area_map/map_scene.h"
#include "forms/common_dialog.h"
#include "messages.h"

#include "world/editor_state.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using namespace map_test;
using forms::CommonDialog;

namespace {

// Two rooms joined both ways, and an exit to 150, outside rooms 0 to 99, which gives the picture a
// stub whose label can be looked for.
const std::vector<Place> Hall = {
    {5, "The Hall", {{"north", "6"}, {"east", "150"}}},
    {6, "Porch", {{"south", "5"}}},
};

// The reader tries the file's data, so a file that only bears a picture's name gives an empty
// format.
QByteArray formatOfFile(const QString &path)
{
    return QImageReader(path).format();
}

// The texts of an SVG file's text elements; empty when it is no well-formed SVG document.
QStringList svgTexts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg"))
        return {};
    QStringList texts;
    while (!xml.atEnd()) {
        // IncludeChildElements folds nested elements into the text instead of raising an error,
        // and simplified() evens out the white space, so a title compares as plain words.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    // The loop also ends on a parse error, so the error is asked for here and the texts gathered
    // before it are dropped.
    return xml.hasError() ? QStringList{} : texts;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of its _data slot. The tests queue
// the dialog's answers in the ShownMap before saving, then look at the messages told and at the
// files in a temporary folder.
class MapPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row, failed ones too, so a world file named in one test does not shape the
    // name suggested in the next.
    void cleanup() { NameWorldFile({}); }

    void savesTheMap_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");         // 1 PNG, 2 SVG
        QTest::addColumn<QByteArray>("written"); // "png" or "svg"
        QTest::newRow("png") << "map.png" << 1 << QByteArray("png");
        QTest::newRow("svg") << "map.svg" << 2 << QByteArray("svg");
        // The upper case name also shows that the extension is matched without regard to case.
        QTest::newRow("the extension wins over the filter") << "MAP.PNG" << 2 << QByteArray("png");
        // "v2" is no picture format, so filter 2 makes it SVG, and the name must stay "map.v2"
        // with nothing appended.
        QTest::newRow("another extension: the filter decides")
            << "map.v2" << 2 << QByteArray("svg");
    }
    void savesTheMap()
    {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(QByteArray, written);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        BuildArea(Hall);
        ShownMap map;
        // Both answers must be queued before the click, which runs the whole save before it
        // returns.
        map.dialogs.filters.push_back(filter);
        map.dialogs.files.push_back(path);
        map.window.savePictureButton()->click();
        QVERIFY(map.dialogs.told.empty());
        QVERIFY(QFile::exists(path));
        if (written == "png") {
            QCOMPARE(formatOfFile(path), QByteArray("png"));
            const QImage image(path, "PNG");
            // The picture has one pixel for each scene unit, whatever the window's size or zoom.
            QCOMPARE(image.size(), map.window.scene()->sceneRect().size().toSize());
        } else {
            const QStringList texts = svgTexts(path);
            QVERIFY2(texts.contains("The Hall"), qPrintable(texts.join('|')));
            QVERIFY(texts.contains("Porch"));
            QVERIFY(texts.contains("150")); // the error stub's label
        }
        // Exactly one file by the exact name: no extension added and no temporary file left.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
    }

    // A relative name is taken from the current folder, as Load and Save take it; the dialog
    // would start a relative name in the home folder.
    void suggestsANameBesideTheWorldFile_data()
    {
        QTest::addColumn<QString>("world");
        QTest::addColumn<QString>("suggested"); // relative: in the current folder
        QTest::newRow("a world file") << "/home/builder/castle.loc"
                                      << "/home/builder/castle.png";
        QTest::newRow("a relative name") << "castle.loc"
                                         << "castle.png";
        QTest::newRow("in a folder below") << "areas/castle.loc"
                                           << "areas/castle.png";
        QTest::newRow("no file yet") << "" << QDir::home().filePath("area-map.png");
    }
    void suggestsANameBesideTheWorldFile()
    {
        QFETCH(QString, world);
        QFETCH(QString, suggested);
        QTemporaryDir folder;
        const QString startedIn = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // The current folder belongs to the whole process, so it is put back even when a check
        // returns early. Declared after the temporary folder, the guard runs before that folder is
        // removed.
        const auto back = qScopeGuard([&] { QDir::setCurrent(startedIn); });
        // Resolved only after the folder change, so "castle.png" lands in the temporary folder
        // while an absolute path stays as it is.
        suggested = QDir::current().absoluteFilePath(suggested);
        BuildArea(Hall);
        NameWorldFile(world.toStdString());
        ShownMap map;
        // No answer is queued, so the dialog ends as cancelled and only what it was opened with is
        // checked.
        map.window.savePicture();
        QCOMPARE(map.dialogs.dialogs.size(), 1u);
        const auto &shown = map.dialogs.dialogs.front();
        QCOMPARE(shown.fileName, suggested);
        QCOMPARE(shown.mode, CommonDialog::Mode::Save);
        QCOMPARE(shown.filterIndex, 1); // as PNG
        QVERIFY(map.dialogs.told.empty());
    }

    // Each path leaves the folder as it was: no picture, no temporary file, what stood there kept.
    void aFailedSaveIsTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder that is missing") << "gone/map.png";
        QTest::newRow("a file where a folder should be") << "notes.txt/map.png";
        QTest::newRow("a folder by that name") << "maps";
    }
    void aFailedSaveIsTold()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        // The folder "maps" and the empty file "notes.txt" are what two of the rows run into;
        // "gone" is left out on purpose for the third.
        QVERIFY(QDir(folder.path()).mkdir("maps"));
        QFile notes(folder.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        BuildArea(Hall);
        ShownMap map;
        const QString path = folder.filePath(name);
        map.dialogs.files.push_back(path);
        map.window.savePicture();
        const auto &told = map.dialogs.told;
        // The count is checked first, for front() on an empty list is undefined.
        QCOMPARE(told.size(), std::size_t{1});
        QCOMPARE(told.front().kind, messages::Kind::Warning);
        QVERIFY2(told.front().text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(told.front().text));
        // entryList sorts by name, so the order is fixed; the list also shows that no folder
        // "gone" was made for the picture.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"maps", "notes.txt"}));
        QVERIFY(QDir(folder.filePath("maps")).isEmpty());
        QCOMPARE(QFileInfo(notes).size(), 0);
    }

    // With no file queued the scripted dialog answers as a cancel, which is no failure, so no
    // message may appear either.
    void cancellingWritesNothing()
    {
        QTemporaryDir folder;
        BuildArea(Hall);
        ShownMap map;
        map.window.savePicture();
        QVERIFY(map.dialogs.told.empty());
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // The real dialog: it offers the suggested name; picking the SVG filter turns the name's
    // extension to .svg, and Enter saves an SVG picture there.
    void realDialogSavesWithTheFilterChosen()
    {
        QTemporaryDir folder;
        BuildArea(Hall);
        NameWorldFile(folder.filePath("castle.loc").toStdString());
        ShownMap map;
        map.dialogs.realFileDialog = true;
        QString offered;
        QString renamed;
        QObject context;
        // savePicture blocks in the dialog's own event loop, so the steps are queued beforehand
        // and run inside it. The context object is destroyed before the strings the lambda writes
        // to, so a timer that never fired cannot reach them later.
        QTimer::singleShot(0, &context, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            if (name == nullptr || types == nullptr) {
                // The dialog must be closed before the failure returns from the lambda, or
                // savePicture would wait forever.
                dialog->reject();
                QFAIL("the dialog has no name box or no type list");
            }
            offered = name->text();
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down); // PNG is first, SVG next
            renamed = name->text();
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Return);
            // If Enter did not close the dialog, rejecting it lets savePicture return and the
            // checks below report the failure.
            if (dialog->isVisible())
                dialog->reject();
        });
        map.window.savePicture();
        QCOMPARE(offered, QStringLiteral("castle.png"));
        QCOMPARE(renamed, QStringLiteral("castle.svg"));
        QVERIFY(map.dialogs.told.empty());
        QVERIFY(svgTexts(folder.filePath("castle.svg")).contains("The Hall"));
        // Only the SVG is there: the name first offered, castle.png, was never written.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"castle.svg"});
    }
};

// Makes a main() with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(MapPictureTest)
#include "map_picture_test.moc"
