// The editor window as it starts: every control by its name, kind, place, text, font and state;
// the tab order walked with the Tab key; the start-up state of the tables.

#include "forms/fonts.h"
#include "frmEditor.h"
#include "world/editor_state.h"
#include "world/room.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <QStyle>

#include <algorithm>
#include <cmath>

// Builds a new frmEditor in each test and compares it with what is written out here: tables of
// places and fonts, captions, and the tab order. A control's name is both the tag of its table row
// and the key by which the widget is found. The window is shown only in the last three tests,
// where focus matters; elsewhere building the form must have set everything up. The rooms live in
// global state under Module, which building the form resets, so a test does not depend on what an
// earlier one left there.
class FormTest : public QObject
{
    Q_OBJECT
private slots:
    void controlIsPlaced_data();
    void controlIsPlaced();
    void controlHasItsFont_data();
    void controlHasItsFont();
    void captionsFitTheirBoxes();
    void textFitsItsBoxes();
    void windowIsFixedWithCaptionAndIcon();
    void startShowsResetRoomZero();
    void levelListHoldsFourLevels();
    void roomScrollBarRange();
    void picturesAreLoaded();
    void picturesStandOutOnLightAndDarkWindows();
    void formLoadSetsStateAndResetsWorld();
    void dialogHasFormSettings();
    void tabWalksTheFormInOrder();
    void shiftTabWalksBack();
    void enterInTextBoxPressesNoButton();
};

namespace {

// A twip is 1/1440 inch, so 15 make a pixel at 96 dots per inch. The quotient is rounded, not cut:
// lblRoom's left edge of 6400 gives 426.67 and so 427, where integer division would give 426.
int px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

} // namespace

// Places are relative to the container, as QWidget::geometry() gives them: Label1 at 120, 240 lies
// 8 pixels right of and 16 below the corner of Frame1, not of the window. A control moved to
// another container needs new numbers too.
void FormTest::controlIsPlaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<bool>("enabled");
    struct Row
    {
        const char *name, *kind, *container;
        int left, top, width, height;
        bool enabled;
    };
    // clang-format off
    const Row rows[] = {
        {"cmdNew",        "CommandButton",    "frmEditor", 0,    0,    975,  255,  true},
        {"cmdLoad",       "CommandButton",    "frmEditor", 960,  0,    975,  255,  true},
        {"cmdSave",       "CommandButton",    "frmEditor", 1920, 0,    975,  255,  true},
        {"Frame1",        "Frame",            "frmEditor", 120,  360,  7815, 2175, true},
        {"Label1",        "Label",            "Frame1",    120,  240,  735,  255,  true},
        {"txtTitle",      "TextBox",          "Frame1",    1080, 240,  4335, 285,  true},
        {"Label2",        "Label",            "Frame1",    120,  600,  855,  255,  true},
        {"txtDesc",       "MultiLineTextBox", "Frame1",    1080, 600,  6615, 1455, true},
        {"Label3",        "Label",            "Frame1",    5520, 240,  495,  255,  true},
        {"txtExits",      "TextBox",          "Frame1",    6120, 240,  1575, 285,  true},
        {"Frame2",        "Frame",            "frmEditor", 3840, 2640, 4095, 2055, true},
        {"chkDark",       "CheckBox",         "Frame2",    120,  240,  1335, 255,  true},
        {"chkFightable",  "CheckBox",         "Frame2",    120,  600,  1455, 255,  true},
        {"chkCastable",   "CheckBox",         "Frame2",    1800, 240,  1935, 255,  true},
        {"chkTechable",   "CheckBox",         "Frame2",    1800, 600,  1935, 255,  true},
        {"Label4",        "Label",            "Frame2",    120,  960,  1935, 255,  true},
        {"cmbGod",        "ComboList",        "Frame2",    1920, 960,  2055, 315,  true},
        {"Label5",        "Label",            "Frame2",    120,  1320, 1455, 255,  true},
        {"txtBeforeExec", "TextBox",          "Frame2",    1680, 1320, 2295, 285,  true},
        {"Label6",        "Label",            "Frame2",    120,  1680, 1455, 255,  true},
        {"txtAfterExec",  "TextBox",          "Frame2",    1680, 1680, 2295, 285,  true},
        {"Label7",        "Label",            "frmEditor", 240,  3240, 975,  255,  true},
        {"txtLoc",        "TextBox",          "frmEditor", 1560, 3240, 975,  285,  true},
        {"Label8",        "Label",            "frmEditor", 240,  3600, 975,  255,  true},
        {"txtArea",       "TextBox",          "frmEditor", 1560, 3600, 1335, 285,  true},
        {"Label9",        "Label",            "frmEditor", 240,  3960, 1215, 255,  true},
        {"txtMessage",    "TextBox",          "frmEditor", 1560, 3960, 2175, 285,  true},
        {"Label10",       "Label",            "frmEditor", 240,  4320, 1215, 255,  true},
        {"txtLook",       "TextBox",          "frmEditor", 1560, 4320, 2175, 285,  true},
        {"Label11",       "Label",            "frmEditor", 240,  2760, 855,  255,  false},
        {"cmdGo",         "CommandButton",    "frmEditor", 3000, 3000, 375,  375,  true},
        {"Text2",         "TextBox",          "frmEditor", 1200, 2760, 1335, 285,  false},
        {"cmdClear",      "CommandButton",    "frmEditor", 2880, 0,    975,  255,  true},
        {"scrRoom",       "ScrollBar",        "frmEditor", 6960, 0,    975,  255,  true},
        {"lblRoom",       "Label",            "frmEditor", 6400, 0,    450,  300,  true},
        {"cmdUpdate",     "CommandButton",    "frmEditor", 3840, 0,    975,  255,  true},
        {"cmdSet",        "CommandButton",    "frmEditor", 4800, 0,    975,  255,  true},
        {"Label12",       "Label",            "frmEditor", 5850, 0,    495,  255,  true},
        {"imgNorth",      "Image",            "frmEditor", 3000, 2640, 360,  360,  true},
        {"imgSouth",      "Image",            "frmEditor", 3000, 3360, 360,  345,  true},
        {"imgWest",       "Image",            "frmEditor", 2640, 3000, 360,  360,  true},
        {"imgEast",       "Image",            "frmEditor", 3360, 3000, 360,  360,  true},
        {"imgUp",         "Image",            "frmEditor", 3360, 2640, 360,  360,  true},
        {"imgDown",       "Image",            "frmEditor", 3360, 3360, 360,  360,  true},
    };
    // clang-format on
    for (const Row &row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.kind)
                                << QString::fromLatin1(row.container)
                                << QRect(row.left, row.top, row.width, row.height) << row.enabled;
    }
}

void FormTest::controlIsPlaced()
{
    QFETCH(QString, kind);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QFETCH(bool, enabled);
    frmEditor form;
    // Controls placed straight on the window have it as their parent, so it must bear the name the
    // table uses for it.
    form.setObjectName(QStringLiteral("frmEditor"));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget *> found = form.findChildren<QWidget *>(name);
    // The search goes through every depth, so this catches a name used twice as well as a missing
    // control, and it makes first() below valid.
    QCOMPARE(found.size(), 1);
    QWidget *control = found.first();
    // metaObject() tells the class the object was really built as, so a class derived from the
    // expected one does not pass.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), "forms::" + kind);
    QCOMPARE(control->parentWidget()->objectName(), container);
    // Twips that overlap stay overlapping in pixels: cmdNew covers columns 0 to 64 and cmdLoad
    // starts at 64, so the two share a column.
    QCOMPARE(control->geometry(),
             QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
    // This is also false for a child of a disabled container, so disabling a frame would fail the
    // rows of the controls in it.
    QCOMPARE(control->isEnabled(), enabled);
}

// Sizes are written 8.0 rather than 8 because QTest wants the exact type of the column, here
// double.
void FormTest::controlHasItsFont_data()
{
    QTest::addColumn<QString>("family"); // as the form names it
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    const QString standard = QStringLiteral("MS Sans Serif");
    const QString fixedsys = QStringLiteral("Fixedsys");
    const QString tahoma = QStringLiteral("Tahoma");
    QTest::newRow("Frame1") << "Arial" << 8.25 << true;
    QTest::newRow("Frame2") << "Arial" << 8.25 << true;
    QTest::newRow("txtTitle") << fixedsys << 9.0 << false;
    QTest::newRow("txtDesc") << fixedsys << 9.0 << false;
    QTest::newRow("txtExits") << fixedsys << 9.0 << false;
    QTest::newRow("txtBeforeExec") << tahoma << 8.25 << false;
    QTest::newRow("txtAfterExec") << tahoma << 8.25 << false;
    QTest::newRow("cmdGo") << "Comic Sans MS" << 9.75 << true;
    QTest::newRow("lblRoom") << "Verdana" << 9.75 << true;
    // Controls inside a bold frame keep the window's font, not the frame's.
    QTest::newRow("Label1") << standard << 8.0 << false;
    QTest::newRow("chkDark") << standard << 8.0 << false;
    QTest::newRow("Label4") << standard << 8.0 << false;
    QTest::newRow("cmbGod") << standard << 8.0 << false;
    QTest::newRow("cmdNew") << standard << 8.0 << false;
    QTest::newRow("txtLoc") << standard << 8.0 << false;
    QTest::newRow("Label11") << standard << 8.0 << false;
}

void FormTest::controlHasItsFont()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    frmEditor form;
    auto *control = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    const QFont font = control->font();
    // The named family need not be installed where the test runs, so the expected family is the
    // one that takes its place.
    QCOMPARE(font.family(), forms::installedFamilyFor(family));
    // Holds the bytes that constData() points to while formFont reads them.
    const QByteArray name = family.toLatin1();
    // Compared with what formFont makes of the same description, not with the bare number, so that
    // any change it makes to the size is allowed for.
    QCOMPARE(font.pointSizeF(), forms::formFont({name.constData(), points, bold}).pointSizeF());
    QCOMPARE(font.bold(), bold);
}

namespace {

// The width a caption has: up to the end of its control, or to a sibling placed over its end
// (the level list covers the end of "Immortality level needed:").
int roomForCaption(const QWidget *control)
{
    // right() is the last column inside the control, x + width - 1, so 1 is added back at the end.
    // Label4 has x 8 and width 129, so this starts at 136; cmbGod at x 128 lowers it to 127, and
    // the room is 127 - 8 + 1 = 120 pixels.
    int right = control->geometry().right();
    for (const QObject *object : control->parent()->children()) {
        // children() lists objects of any kind; the cast skips those that are not widgets.
        const auto *sibling = qobject_cast<const QWidget *>(object);
        if (sibling != nullptr && sibling != control &&
            sibling->geometry().intersects(control->geometry()) && sibling->x() > control->x()) {
            // With several siblings over the caption, the leftmost decides.
            right = std::min(right, sibling->x() - 1);
        }
    }
    return right - control->x() + 1;
}

// Ascenders, descenders and accents, as titles and descriptions have them.
const QString tallText = QStringLiteral("\u00c5\u00c9gjpqy|");

} // namespace

// Text widths depend on the fonts and the style in use, so they are measured. Each kind of control
// needs something besides its text: a label its frame on both sides, a check box its indicator and
// the gap after it, a button its margins.
void FormTest::captionsFitTheirBoxes()
{
    frmEditor form;
    const QStyle *style = form.style();
    for (forms::Label *label : form.findChildren<forms::Label *>()) {
        const QFontMetrics metrics(label->font());
        const int needed = metrics.horizontalAdvance(label->caption()) + 2 * label->frameWidth();
        QVERIFY2(needed <= roomForCaption(label), qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->height(), qPrintable(label->objectName()));
    }
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (forms::CheckBox *box : form.findChildren<forms::CheckBox *>()) {
        const int needed = indicator + QFontMetrics(box->font()).horizontalAdvance(box->text());
        QVERIFY2(needed <= roomForCaption(box), qPrintable(box->objectName()));
    }
    const int margin = 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
    // Buttons are held against their whole width, not roomForCaption(): the column shared with a
    // neighbour is not taken off.
    for (forms::CommandButton *button : form.findChildren<forms::CommandButton *>()) {
        const QFontMetrics metrics(button->font());
        QVERIFY2(metrics.horizontalAdvance(button->text()) + margin <= button->width(),
                 qPrintable(button->objectName()));
        QVERIFY2(metrics.height() <= button->height(), qPrintable(button->objectName()));
    }
    for (forms::Frame *frame : form.findChildren<forms::Frame *>()) {
        QVERIFY(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width());
    }
}

void FormTest::textFitsItsBoxes()
{
    frmEditor form;
    const int frame = form.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    for (forms::TextBox *box : form.findChildren<forms::TextBox *>()) {
        // Measures the inked pixels of the sample, not the font's line height, which can include
        // spare space. A box of 285 twips is 19 pixels high and loses the frame's width at top and
        // bottom.
        const int ink = QFontMetrics(box->font()).tightBoundingRect(tallText).height();
        QVERIFY2(ink <= box->height() - 2 * frame, qPrintable(box->objectName()));
    }
    const QList<QString> levels{"0 - Mortality(shard)", "1 - Immortality(teardrop)",
                                "2 - True Immortality(none)", "3 - Omnipotency(none)"};
    const QFontMetrics metrics(form.cmbGod->font());
    // The drop-down arrow is taken to be as wide as a scroll bar. Text, arrow and both frame edges
    // must share the list's 2055 twips, which are 137 pixels.
    const int arrow = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const QString &level : levels) {
        QVERIFY2(metrics.horizontalAdvance(level) + arrow + 2 * frame <= form.cmbGod->width(),
                 qPrintable(level));
    }
}

void FormTest::windowIsFixedWithCaptionAndIcon()
{
    frmEditor form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Vordale World Editor for v0.5"));
    // Equal minimum and maximum sizes keep the window from being resized. The frames just fit:
    // Frame1 ends at 8 + 521 = 529 of 536 pixels across, Frame2 at 176 + 137 = 313 of 318 down.
    QCOMPARE(form.minimumSize(), QSize(536, 318));
    QCOMPARE(form.maximumSize(), QSize(536, 318));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!form.windowIcon().isNull());
}

// A reset room is not blank throughout: its exits read <?> and three of the four check boxes are
// ticked.
void FormTest::startShowsResetRoomZero()
{
    frmEditor form;
    QCOMPARE(form.txtTitle->text(), QString());
    QCOMPARE(form.txtDesc->text(), QString());
    QCOMPARE(form.txtExits->text(), QStringLiteral("<?>"));
    QCOMPARE(form.chkDark->value(), 0);
    QCOMPARE(form.chkFightable->value(), 1);
    QCOMPARE(form.chkCastable->value(), 1);
    QCOMPARE(form.chkTechable->value(), 1);
    QCOMPARE(form.txtBeforeExec->text(), QString());
    QCOMPARE(form.txtAfterExec->text(), QString());
    // These four captions and the letter on cmdGo go with the current exit, which is north after
    // the start.
    QCOMPARE(form.Label7->caption(), QStringLiteral("North loc:"));
    QCOMPARE(form.Label8->caption(), QStringLiteral("North area:"));
    QCOMPARE(form.Label9->caption(), QStringLiteral("North message:"));
    QCOMPARE(form.Label10->caption(), QStringLiteral("North look:"));
    QCOMPARE(form.cmdGo->text(), QStringLiteral("N"));
    QCOMPARE(form.lblRoom->caption(), QStringLiteral("0"));
    QCOMPARE(form.lblRoom->frameShape(), QFrame::Box);
    // alignment() holds horizontal and vertical flags together, so the one bit is tested.
    QVERIFY(form.lblRoom->alignment() & Qt::AlignHCenter);
    QCOMPARE(form.Label2->caption(), QStringLiteral("Desciption:"));
    QCOMPARE(form.Frame1->title(), QStringLiteral("Description"));
    QCOMPARE(form.Frame2->title(), QStringLiteral("Options"));
    QCOMPARE(form.Label11->caption(), QStringLiteral("Area name:"));
    QCOMPARE(form.Text2->text(), QString());
    for (forms::TextBox *box : {form.txtLoc, form.txtArea, form.txtMessage, form.txtLook}) {
        QCOMPARE(box->text(), QString());
    }
}

void FormTest::levelListHoldsFourLevels()
{
    frmEditor form;
    // The order matters, because each text begins with its own list index.
    const QStringList expected{"0 - Mortality(shard)", "1 - Immortality(teardrop)",
                               "2 - True Immortality(none)", "3 - Omnipotency(none)"};
    QStringList items;
    for (int i = 0; i < form.cmbGod->count(); ++i) {
        items << form.cmbGod->itemText(i);
    }
    QCOMPARE(items, expected);
    QCOMPARE(form.cmbGod->listIndex(), 0);
    QVERIFY(!form.cmbGod->isEditable());
}

void FormTest::roomScrollBarRange()
{
    frmEditor form;
    QCOMPARE(form.scrRoom->orientation(), Qt::Horizontal);
    QCOMPARE(form.scrRoom->minimum(), 0);
    QCOMPARE(form.scrRoom->maximum(), 99);
    QCOMPARE(form.scrRoom->singleStep(), 1);
    QCOMPARE(form.scrRoom->pageStep(), 10);
    QCOMPARE(form.scrRoom->value(), 0);
    // Without tracking, a dragged slider reports its value when it is let go, not for every
    // position passed on the way.
    QVERIFY(!form.scrRoom->hasTracking());
}

void FormTest::picturesAreLoaded()
{
    frmEditor form;
    for (forms::Image *image :
         {form.imgNorth, form.imgSouth, form.imgWest, form.imgEast, form.imgUp, form.imgDown}) {
        // A picture that failed to load would be a null pixmap of size 0 by 0. The controls are 24
        // pixels wide and 23 or 24 high, smaller than the pictures, so scaling must be on for a
        // whole picture to show.
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        QVERIFY(image->hasScaledContents());
    }
    // Four raised squares and two arrows, all different.
    QList<QImage> seen;
    for (forms::Image *image :
         {form.imgNorth, form.imgSouth, form.imgWest, form.imgEast, form.imgUp, form.imgDown}) {
        const QImage picture = image->pixmap().toImage();
        // QImage compares the pixels, so the same picture given to two controls is caught even if
        // it was loaded twice.
        QVERIFY2(!seen.contains(picture), qPrintable(image->objectName()));
        seen << picture;
    }
}

// Each picture laid on a white and on a black window still shows its shape: a good share of its
// pixels differs clearly from either ground.
void FormTest::picturesStandOutOnLightAndDarkWindows()
{
    frmEditor form;
    for (forms::Image *image :
         {form.imgNorth, form.imgSouth, form.imgWest, form.imgEast, form.imgUp, form.imgDown}) {
        for (const QColor ground : {QColor(Qt::white), QColor(Qt::black)}) {
            QImage shown(image->pixmap().size(), QImage::Format_RGB32);
            // Transparent parts of the picture let this colour through and so do not count as
            // standing out.
            shown.fill(ground);
            // The unnamed painter ends with this statement, so the drawing is finished before the
            // pixels are read.
            QPainter(&shown).drawPixmap(0, 0, image->pixmap());
            // Lightness runs from 0 to 255, so a pixel counts on white below 155 and on black
            // above 100; a mid grey of 128 counts on both. The 60 wanted are about 6 in 100 of the
            // 32 * 32 = 1024 pixels.
            int standing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    standing +=
                        std::abs(shown.pixelColor(x, y).lightness() - ground.lightness()) > 100;
            QVERIFY2(standing >= 60, qPrintable(QStringLiteral("%1 on %2: %3 pixels stand out")
                                                    .arg(image->objectName(), ground.name())
                                                    .arg(standing)));
        }
    }
}

void FormTest::formLoadSetsStateAndResetsWorld()
{
    // The state is spoiled first, through the writable Module::store, so that the values found
    // later must come from building the form and not from a fresh program. Room 99 is marked as
    // well as 42, to notice a reset that stops short.
    Module::store::CurrentExit = "up";
    Module::store::CurrentRoom = 42;
    Module::store::RoomAt(42).Title = "left over";
    Module::store::RoomAt(99).Dark = 1;
    frmEditor form;
    QCOMPARE(Module::CurrentExit, std::string("north"));
    // QCOMPARE wants the same type on both sides, hence the explicit std::int16_t.
    QCOMPARE(Module::CurrentRoom, std::int16_t(0));
    for (int n = 0; n < Module::RoomCount; ++n) {
        QVERIFY(Module::RoomAt(n) == Module::Room{});
    }
}

void FormTest::dialogHasFormSettings()
{
    frmEditor form;
    QVERIFY(form.CommonDialog != nullptr);
    QCOMPARE(form.CommonDialog->objectName(), QStringLiteral("CommonDialog"));
    // Frame1 is the dialog's QObject parent and so deletes it; it does not hang directly on the
    // window.
    QCOMPARE(form.CommonDialog->parent(), form.Frame1);
    // The settings are held as the form gives them, with the dot, the *.* and the Windows path;
    // the dialog turns them into what Qt takes when it is used.
    QCOMPARE(form.CommonDialog->DefaultExt, QStringLiteral(".loc"));
    QCOMPARE(form.CommonDialog->Filter,
             QStringLiteral("Vordale world file (*.loc)|*.loc|All files (*.*)|*.*"));
    QCOMPARE(form.CommonDialog->InitDir, QStringLiteral("C:\\Vordale\\World"));
}

namespace {

// These are the 22 stops of the Tab key. Text2 is left out because Tab passes over disabled
// widgets. The order is not that of the places: cmdClear stands in the top row but comes after
// cmdGo.
const QStringList tabOrder{
    "cmdNew",       "cmdLoad",      "cmdSave",     "txtTitle",    "txtDesc", "txtExits",
    "chkDark",      "chkFightable", "chkCastable", "chkTechable", "cmbGod",  "txtBeforeExec",
    "txtAfterExec", "txtLoc",       "txtArea",     "txtMessage",  "txtLook", "cmdGo",
    "cmdClear",     "scrRoom",      "cmdUpdate",   "cmdSet",
};

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

// Returns one name more than there are presses, since the starting control is noted first. Some
// control must have focus on entry. The key goes to whichever widget has focus at that moment, so
// a box that kept Tab for itself, as a multi-line one might, would show as a name repeated.
QStringList walk(int presses, Qt::KeyboardModifiers modifiers)
{
    QStringList visited{focusName()};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        visited << focusName();
    }
    return visited;
}

} // namespace

void FormTest::tabWalksTheFormInOrder()
{
    frmEditor form;
    form.show();
    // focusWidget() belongs to the active window, so the wait must come before focus is set and
    // read.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.cmdNew->setFocus();
    QCOMPARE(focusName(), QStringLiteral("cmdNew"));
    // Once round the form and back to the first control.
    QCOMPARE(walk(tabOrder.size(), Qt::NoModifier), tabOrder + QStringList{"cmdNew"});
}

void FormTest::shiftTabWalksBack()
{
    frmEditor form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.cmdNew->setFocus();
    // Reversed, the list runs from cmdSet to cmdNew: the first step back from cmdNew must wrap
    // round to cmdSet.
    QStringList back = tabOrder;
    std::reverse(back.begin(), back.end());
    QCOMPARE(walk(tabOrder.size(), Qt::ShiftModifier), QStringList{"cmdNew"} + back);
}

void FormTest::enterInTextBoxPressesNoButton()
{
    frmEditor form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QList<QSignalSpy *> spies;
    for (forms::CommandButton *button : form.findChildren<forms::CommandButton *>()) {
        // In a dialog, Enter can press an auto-default button while the focus is in a text box, so
        // the property must be off.
        QVERIFY(!button->autoDefault());
        // A QSignalSpy cannot be copied, so the list holds pointers. It counts from its creation
        // and must exist before the keys are sent.
        spies << new QSignalSpy(button, &QPushButton::clicked);
    }
    // Makes sure the buttons were found; with an empty list the loop below would check nothing.
    QCOMPARE(spies.size(), 7);
    form.txtTitle->setFocus();
    // Return on the main keys and Enter on the keypad are different key codes, so both are tried.
    QTest::keyClick(form.txtTitle, Qt::Key_Return);
    form.txtLoc->setFocus();
    QTest::keyClick(form.txtLoc, Qt::Key_Enter, Qt::KeypadModifier);
    for (QSignalSpy *spy : spies) {
        QCOMPARE(spy->count(), 0);
    }
    qDeleteAll(spies);
}

QTEST_MAIN(FormTest)
#include "window_form_test.moc"
