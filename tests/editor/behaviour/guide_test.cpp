// What the window says beyond its captions: the names a screen reader speaks, and where each exit
// leads, in tooltips, accessible descriptions and the loc box's warning and error colours.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <map>

using namespace behaviour;

namespace {

// Stops the whole program through qFatal when Qt has no interface for the control, so callers can
// use the result without a null check. The interface stays owned by Qt and must not be deleted.
QAccessibleInterface *accessible(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (interface == nullptr)
        qFatal("%s has no accessible interface", qPrintable(control->objectName()));
    return interface;
}

QString nameOf(QWidget *control)
{
    return accessible(control)->text(QAccessible::Name);
}

QString descriptionOf(QWidget *control)
{
    return accessible(control)->text(QAccessible::Description);
}

// Reads the box's palette rather than its pixels, so it sees the mark's colour only as far as the
// box sets it through QPalette::Text.
QColor textColour(const QWidget *box)
{
    return box->palette().color(QPalette::Text);
}

} // namespace

class GuideTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Editor> editor;

private slots:
    // QtTest runs init before each test function and again before each data row, so rooms typed or
    // loaded in one row never reach the next.
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The pairs are object name and spoken name. The boxes of the exit begin with "North"
        // because a fresh editor shows room 0 with its north exit selected, while the six pictures
        // are named for their own directions.
        const char *const rows[][2] = {
            {"cmdNew", "New"},
            {"cmdLoad", "Load"},
            {"cmdSave", "Save"},
            {"cmdClear", "Clear"},
            {"cmdUpdate", "Update"},
            {"cmdSet", "Set"},
            {"lblRoom", "Room 0"},
            {"scrRoom", "Room"},
            {"Frame1", "Description"},
            {"txtTitle", "Title"},
            {"txtDesc", "Description"},
            {"txtExits", "Exits"},
            {"Frame2", "Options"},
            {"chkDark", "Dark room"},
            {"chkFightable", "Able to fight"},
            {"chkCastable", "Able to cast a spell"},
            {"chkTechable", "Able to use a tech"},
            {"cmbGod", "Immortality level needed"},
            {"txtBeforeExec", "TCL code on enter"},
            {"txtAfterExec", "TCL code on exit"},
            {"txtLoc", "North loc"},
            {"txtArea", "North area"},
            {"txtMessage", "North message"},
            {"txtLook", "North look"},
            {"Text2", "Area name"},
            {"cmdGo", "Go north"},
            {"imgNorth", "North exit"},
            {"imgSouth", "South exit"},
            {"imgWest", "West exit"},
            {"imgEast", "East exit"},
            {"imgUp", "Up exit"},
            {"imgDown", "Down exit"},
        };
        for (const auto &[control, name] : rows)
            QTest::newRow(control) << control << name;
    }

    void everyControlHasAName()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Looks the control up by its Qt object name, so renaming a control in the form means
        // changing its row too.
        QCOMPARE(nameOf(editor->form().findChild<QWidget *>(control)), name);
    }

    void namesFollowTheExitAndTheRoom()
    {
        frmEditor &form = editor->form();
        click(form.imgSouth);
        QCOMPARE(nameOf(form.txtLoc), "South loc");
        QCOMPARE(nameOf(form.txtLook), "South look");
        QCOMPARE(nameOf(form.cmdGo), "Go south");
        // The key goes to the title box although it selects an exit: the shortcut has to work from
        // a box that has nothing to do with the exits.
        QTest::keyClick(form.txtTitle, Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(nameOf(form.txtMessage), "Up message");
        QCOMPARE(nameOf(form.cmdGo), "Go up");
        scrollTo(form, 5);
        QCOMPARE(nameOf(form.lblRoom), "Room 5");
        // The number is only typed, and Go has to act on it as it stands in the box: the label
        // moves from room 5 to room 12.
        type(form.txtLoc, "12");
        click(form.cmdGo);
        QCOMPARE(nameOf(form.lblRoom), "Room 12");
    }

    // A screen reader presses a picture as a click does, and hears which one is selected.
    void aPictureIsAButtonToAScreenReader()
    {
        frmEditor &form = editor->form();
        // The same interface is asked again after the press, so its state has to be worked out
        // from the picture each time and not remembered.
        QAccessibleInterface *east = accessible(form.imgEast);
        QCOMPARE(east->role(), QAccessible::Button);
        QVERIFY(!east->state().checked);
        // QVERIFY leaves the test when this is null, which keeps the calls through the pointer
        // below from crashing.
        QVERIFY(east->actionInterface() != nullptr);
        QVERIFY(east->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        east->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Module::CurrentExit, "east");
        QCOMPARE(form.cmdGo->text(), "E");
        QVERIFY(east->state().checked);
        QVERIFY(!accessible(form.imgNorth)->state().checked);
    }

    void theSelectedPictureIsShownSelected()
    {
        frmEditor &form = editor->form();
        // Each picture is paired with the key that selects it together with Alt. North comes first
        // because it is already selected at the start, which the edge check in the loop relies on.
        const std::pair<forms::Image *, int> keys[] = {
            {form.imgNorth, Qt::Key_Up},  {form.imgSouth, Qt::Key_Down},
            {form.imgWest, Qt::Key_Left}, {form.imgEast, Qt::Key_Right},
            {form.imgUp, Qt::Key_PageUp}, {form.imgDown, Qt::Key_PageDown},
        };
        QVERIFY(form.imgNorth->isSelected());
        for (const auto &[picture, key] : keys) {
            const QSize size = picture->size();
            // The pixel lies on the left edge, ten down from the top, so it belongs to the frame
            // and not to a corner or the picture's middle.
            const QColor edge = picture->grab().toImage().pixelColor(0, 10);
            const QColor highlight = picture->palette().color(QPalette::Highlight);
            // Before its key is pressed a picture has no highlighted edge, as the round before
            // selected another one. North is the exception: it is selected from the start, so its
            // edge is highlighted already.
            QCOMPARE(edge == highlight, picture == form.imgNorth);
            QTest::keyClick(form.txtTitle, Qt::Key(key), Qt::AltModifier);
            // Compares all six, so a picture that stays selected after another is chosen fails
            // here, as does a key that selects the wrong one.
            for (const auto &[other, unused] : keys)
                QCOMPARE(other->isSelected(), other == picture);
            // Framed in the highlight colour, and as large as before.
            const QImage shown = picture->grab().toImage();
            QCOMPARE(picture->size(), size);
            QCOMPARE(shown.pixelColor(0, 10), highlight);
        }
    }

    void theLocSaysWhereItLeads_data()
    {
        QTest::addColumn<QString>("loc");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mark");
        // The columns are row name, loc, expected text and mark. A room without a title or outside
        // 0 to 99 is an error; a loc that is merely read loosely is a warning, and the error wins
        // when both apply: "7.4" becomes the titled room 7 and warns, "7.5" becomes the untitled
        // room 8 and is an error. 70000 must be named as typed, not cut to 16 bits, which would
        // give 4464.
        const char *const rows[][4] = {
            {"room with a title", "7", "Leads to room 7: The great hall", "none"},
            {"back to the room shown", "0", "Leads to room 0: Hall", "none"},
            {"empty", "", "Empty: leads to room 0", "none"},
            {"room without", "8", "room 0: the north exit leads to room 8, which has no title",
             "error"},
            {"rounded to a room", "7.4",
             "room 0: the north exit's loc \"7.4\" is rounded: it leads to room 7", "warning"},
            {"rounded as Go rounds", "7.5",
             "room 0: the north exit's loc \"7.5\" is rounded: it leads to room 8, which has no "
             "title",
             "error"},
            {"unreadable", "gate",
             "room 0: the north exit's loc \"gate\" is not a number: it leads to room 0",
             "warning"},
            {"blanks", " 7", "room 0: the north exit's loc \" 7\" has blanks: it leads to room 7",
             "warning"},
            {"out of range", "150",
             "room 0: the north exit leads to 150, outside the area's rooms 0 to 99", "error"},
            {"negative", "-1",
             "room 0: the north exit leads to -1, outside the area's rooms 0 to 99", "error"},
            {"beyond 16 bits", "70000",
             "room 0: the north exit leads to 70000, outside the area's rooms 0 to 99", "error"},
        };
        for (const auto &[name, loc, text, mark] : rows)
            QTest::newRow(name) << loc << text << mark;
    }

    // Typed, not stored: the boxes say where the loc leads as it stands in the box, in the area
    // check's words where it finds something, and the loc box takes the colour of what it finds.
    void theLocSaysWhereItLeads()
    {
        QFETCH(QString, loc);
        QFETCH(QString, text);
        QFETCH(QString, mark);
        frmEditor &form = editor->form();
        // Room 7 needs a title for the rows that lead there without an error. Room 8 is left
        // without one, which the rows for 8 and "7.5" depend on.
        editor->changeRoom(7, [&](Module::Room &room) { room.Title = "The great hall"; });
        type(form.txtTitle, "Hall"); // room 0's title, shown but not stored yet
        // Taken while the loc box is still empty, a state that carries no mark, so this is the
        // plain colour to compare with later.
        const QColor usual = textColour(form.txtLoc);
        type(form.txtLoc, loc);
        // The casts give the three controls one common type, which the braced list needs. Tooltip
        // and accessible description must carry the same text on each of them.
        for (QWidget *control :
             {static_cast<QWidget *>(form.txtLoc), static_cast<QWidget *>(form.cmdGo),
              static_cast<QWidget *>(form.imgNorth)}) {
            QCOMPARE(control->toolTip(), text);
            QCOMPARE(descriptionOf(control), text);
        }
        // Warning and error colours are worked out from the form's own palette, so the test holds
        // under a light or a dark one. An unknown mark in a row makes at() throw instead of
        // passing unnoticed.
        const std::map<QString, std::pair<forms::TextMark, QColor>> marks{
            {"none", {forms::TextMark::None, usual}},
            {"warning", {forms::TextMark::Warning, forms::WarningColour(form.palette())}},
            {"error", {forms::TextMark::Error, forms::ErrorColour(form.palette())}},
        };
        QCOMPARE(form.txtLoc->shownAs(), marks.at(mark).first);
        QCOMPARE(textColour(form.txtLoc), marks.at(mark).second);
        // Room 7 has a title, so this loc has nothing to mark, whatever the row typed before it.
        type(form.txtLoc, "7");
        QCOMPARE(textColour(form.txtLoc), usual); // the colour goes with what it marked
    }

    // An area typed into the exit makes its loc a room of another area, which the window cannot
    // see: a note, not an error, and every box that tells where the exit leads says so.
    void anAreaTypedLeadsElsewhere()
    {
        frmEditor &form = editor->form();
        // The loc is typed first, with no area, so that the error is seen to appear before the
        // area takes it away.
        type(form.txtLoc, "5");
        QVERIFY(form.txtLoc->shownAs() == forms::TextMark::Error); // room 5 has no title
        type(form.txtArea, "forest");
        const QString text = "room 0: the north exit leads to room 5 in the area \"forest\", not "
                             "checked against this one";
        QCOMPARE(form.txtLoc->toolTip(), text);
        QCOMPARE(form.imgNorth->toolTip(), text);
        QCOMPARE(descriptionOf(form.cmdGo), text);
        QVERIFY(form.txtLoc->shownAs() == forms::TextMark::None);
    }

    // Each picture tells where its exit leads, and follows the room and the loaded file.
    void picturesFollowTheRoomShown()
    {
        frmEditor &form = editor->form();
        // The exits are set in the document while room 0 is shown; the scroll to room 4 afterwards
        // is what brings them into the window. The texts are loc, area, message and look.
        setExit(*editor, 4, "east", {"9", "", "", ""});
        setExit(*editor, 4, "down", {"500", "", "", ""});
        scrollTo(form, 4);
        QCOMPARE(form.imgEast->toolTip(),
                 "room 4: the east exit leads to room 9, which has no title");
        QCOMPARE(form.imgDown->toolTip(),
                 "room 4: the down exit leads to 500, outside the area's rooms 0 to 99");
        // The west exit was never set, and an empty loc counts as room 0 without being an error.
        QCOMPARE(form.imgWest->toolTip(), "Empty: leads to room 0");
        // The north exit is shown, and it leads to room 0.
        QVERIFY(form.txtLoc->shownAs() == forms::TextMark::None);

        const QString path = editor->path("nine.loc");
        // The file holds room 9 alone. The checks after the load still expect room 4 on show with
        // its east and down exits in place, so only the title of room 9 changes what the east
        // picture says.
        writeFile(path, "[9]\r\nTitle=Well\r\n");
        // The answer has to be queued before the click, because the load asks for its path during
        // the click.
        editor->answerDialog(path);
        click(form.cmdLoad);
        QCOMPARE(form.imgEast->toolTip(), "Leads to room 9: Well");
        // Down still leads to 500, so selecting it marks the loc box. Going on to room 5, whose
        // exits are empty, must take the mark away.
        click(form.imgDown);
        QVERIFY(form.txtLoc->shownAs() == forms::TextMark::Error);
        scrollTo(form, 5);
        QCOMPARE(form.imgEast->toolTip(), "Empty: leads to room 0");
        QVERIFY(form.txtLoc->shownAs() == forms::TextMark::None);
    }
};

// Makes the QApplication and runs the private slots as tests. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(GuideTest)
#include "guide_test.moc"
