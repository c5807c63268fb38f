// What the window says beyond its captions: the names a screen reader speaks, and where each exit
// leads, in tooltips, accessible descriptions and the loc box's error colour.

#include "harness.h"

#include "world/editor_state.h"
#include "world/room.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using namespace behaviour;

namespace {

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
    void init() { editor = std::make_unique<Editor>(); }
    void cleanup() { editor.reset(); }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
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
        QCOMPARE(nameOf(editor->form().findChild<QWidget *>(control)), name);
    }

    void namesFollowTheExitAndTheRoom()
    {
        frmEditor &form = editor->form();
        click(form.imgSouth);
        QCOMPARE(nameOf(form.txtLoc), "South loc");
        QCOMPARE(nameOf(form.txtLook), "South look");
        QCOMPARE(nameOf(form.cmdGo), "Go south");
        QTest::keyClick(form.txtTitle, Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(nameOf(form.txtMessage), "Up message");
        QCOMPARE(nameOf(form.cmdGo), "Go up");
        scrollTo(form, 5);
        QCOMPARE(nameOf(form.lblRoom), "Room 5");
        type(form.txtLoc, "12");
        click(form.cmdGo);
        QCOMPARE(nameOf(form.lblRoom), "Room 12");
    }

    // A screen reader presses a picture as a click does, and hears which one is selected.
    void aPictureIsAButtonToAScreenReader()
    {
        frmEditor &form = editor->form();
        QAccessibleInterface *east = accessible(form.imgEast);
        QCOMPARE(east->role(), QAccessible::Button);
        QVERIFY(!east->state().checked);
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
        const std::pair<forms::Image *, int> keys[] = {
            {form.imgNorth, Qt::Key_Up},  {form.imgSouth, Qt::Key_Down},
            {form.imgWest, Qt::Key_Left}, {form.imgEast, Qt::Key_Right},
            {form.imgUp, Qt::Key_PageUp}, {form.imgDown, Qt::Key_PageDown},
        };
        QVERIFY(form.imgNorth->isSelected());
        for (const auto &[picture, key] : keys) {
            const QSize size = picture->size();
            const QColor edge = picture->grab().toImage().pixelColor(0, 10);
            const QColor highlight = picture->palette().color(QPalette::Highlight);
            QCOMPARE(edge == highlight, picture == form.imgNorth);
            QTest::keyClick(form.txtTitle, Qt::Key(key), Qt::AltModifier);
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
        QTest::addColumn<bool>("nowhere");
        QTest::newRow("room with a title") << "7"
                                           << "Leads to room 7: The great hall" << false;
        QTest::newRow("room without") << "8"
                                      << "Leads to room 8, which has no title yet" << false;
        QTest::newRow("rounded as Go rounds") << "7.5"
                                              << "Leads to room 8, which has no title yet" << false;
        QTest::newRow("empty") << ""
                               << "Empty: leads to room 0" << false;
        QTest::newRow("unreadable") << "gate"
                                    << "Leads to room 0: Hall" << false;
        QTest::newRow("out of range") << "150"
                                      << "Leads nowhere: the area's rooms are 0 to 99" << true;
        QTest::newRow("negative") << "-1"
                                  << "Leads nowhere: the area's rooms are 0 to 99" << true;
        QTest::newRow("beyond 16 bits") << "70000"
                                        << "Leads nowhere: the area's rooms are 0 to 99" << true;
    }

    // Typed, not stored: the boxes say where the loc leads as it stands in the box.
    void theLocSaysWhereItLeads()
    {
        QFETCH(QString, loc);
        QFETCH(QString, text);
        QFETCH(bool, nowhere);
        frmEditor &form = editor->form();
        Module::RoomAt(7).Title = "The great hall";
        type(form.txtTitle, "Hall"); // room 0's title, shown but not stored yet
        const QColor usual = textColour(form.txtLoc);
        type(form.txtLoc, loc);
        for (QWidget *control :
             {static_cast<QWidget *>(form.txtLoc), static_cast<QWidget *>(form.cmdGo),
              static_cast<QWidget *>(form.imgNorth)}) {
            QCOMPARE(control->toolTip(), text);
            QCOMPARE(descriptionOf(control), text);
        }
        QCOMPARE(textColour(form.txtLoc), nowhere ? forms::ErrorColour(form.palette()) : usual);
        QCOMPARE(textColour(form.txtLoc) == usual, !nowhere);
        type(form.txtLoc, "7");
        QCOMPARE(textColour(form.txtLoc), usual); // the error colour goes with the error
    }

    // Each picture tells where its exit leads, and follows the room and the loaded file.
    void picturesFollowTheRoomShown()
    {
        frmEditor &form = editor->form();
        setExit(4, "east", {"9", "", "", ""});
        setExit(4, "down", {"500", "", "", ""});
        scrollTo(form, 4);
        QCOMPARE(form.imgEast->toolTip(), "Leads to room 9, which has no title yet");
        QCOMPARE(form.imgDown->toolTip(), "Leads nowhere: the area's rooms are 0 to 99");
        QCOMPARE(form.imgWest->toolTip(), "Empty: leads to room 0");
        QVERIFY(!form.txtLoc->showsAsError()); // the north exit is shown, and it leads to room 0

        const QString path = editor->path("nine.loc");
        writeFile(path, "[9]\r\nTitle=Well\r\n");
        editor->answerDialog(path);
        click(form.cmdLoad);
        QCOMPARE(form.imgEast->toolTip(), "Leads to room 9: Well");
        click(form.imgDown);
        QVERIFY(form.txtLoc->showsAsError());
        scrollTo(form, 5);
        QCOMPARE(form.imgEast->toolTip(), "Empty: leads to room 0");
        QVERIFY(!form.txtLoc->showsAsError());
    }
};

QTEST_MAIN(GuideTest)
#include "guide_test.moc"
