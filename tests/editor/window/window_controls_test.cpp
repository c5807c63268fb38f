// The control layer: the behaviour the editor relies on beyond what Qt gives as is.

#include "forms/controls.h"
#include "forms/twips.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>

using namespace forms;

// Qt Test runs the private slots one by one and calls a slot ending in `_data` first, to fill the
// rows for the slot of the same name; the two names have to match or QFETCH finds no data. Each
// test builds its own widgets, so none depends on another having run.
class ControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void twipsBecomePixels_data();
    void twipsBecomePixels();

    void checkBoxValueMapsToState_data();
    void checkBoxValueMapsToState();
    void checkBoxRefusesValueOutsideRange_data();
    void checkBoxRefusesValueOutsideRange();
    void checkBoxClickTicksOrClears_data();
    void checkBoxClickTicksOrClears();

    void listIndexCanBeNone();
    void listRefusesIndexOutsideRange_data();
    void listRefusesIndexOutsideRange();
    void listTakesNoTyping();

    void textMarksStandOutOnTheirBox_data();
    void textMarksStandOutOnTheirBox();

    void multiLineTextUsesCrLf_data();
    void multiLineTextUsesCrLf();
    void multiLineEnterGivesCrLf();
    void multiLineTabMovesFocus();
    void multiLineHasBothScrollBarsAndNoWrap();

    void labelCaptionIsPlainText_data();
    void labelCaptionIsPlainText();
    void labelBorderAndAlignment();

    void buttonIsNeverDefault();

    void scrollChangeFiresOnceInsideSetter();
    void scrollEqualValueFiresNothing();
    void scrollRefusesValueOutsideRange_data();
    void scrollRefusesValueOutsideRange();
    void scrollDragFiresOnlyOnRelease();
    void scrollRealMouseDragFiresOnlyOnRelease();
    void scrollClicksStep_data();
    void scrollClicksStep();
    void scrollKeysStep_data();
    void scrollKeysStep();
    void scrollNestedChangeFromHandler();

    void imageClickGivesOneClick();
    void imageDoubleClickGivesClickThenDblClick();
    void imagePlatformDoubleClickGivesClickThenDblClick();
    void imageRightButtonGivesNothing();
    void imageStretchesPicture();
};

// The rows hold 15 twips to a pixel, rounded to the nearest: 255 / 15 = 17, while 7 / 15 is below
// a half and gives 0, and 8 / 15 is above it and gives 1.
void ControlsTest::twipsBecomePixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("just under half") << 7 << 0;
    QTest::newRow("half rounds up") << 8 << 1;
    QTest::newRow("button height") << 255 << 17;
    QTest::newRow("text box height") << 285 << 19;
    QTest::newRow("south picture") << 345 << 23;
    QTest::newRow("window width") << 8040 << 536;
    QTest::newRow("window height") << 4770 << 318;
    QTest::newRow("odd room label left") << 5850 << 390;
}

void ControlsTest::twipsBecomePixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(pixelsFromTwips(twips), pixels);
}

// The control's numbers are not those of Qt::CheckState, where 1 is PartiallyChecked and 2 is
// Checked. A plain cast would swap the last two rows.
void ControlsTest::checkBoxValueMapsToState_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Qt::CheckState>("state");
    QTest::newRow("clear") << 0 << Qt::Unchecked;
    QTest::newRow("checked") << 1 << Qt::Checked;
    QTest::newRow("grayed") << 2 << Qt::PartiallyChecked;
}

void ControlsTest::checkBoxValueMapsToState()
{
    QFETCH(int, value);
    QFETCH(Qt::CheckState, state);
    CheckBox box(QStringLiteral("Dark room"));
    QVERIFY(box.setValue(value));
    QCOMPARE(box.checkState(), state);
    QCOMPARE(box.value(), value);
}

void ControlsTest::checkBoxRefusesValueOutsideRange_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("minus one") << -1;
    QTest::newRow("three") << 3;
    QTest::newRow("large") << 1000;
}

void ControlsTest::checkBoxRefusesValueOutsideRange()
{
    QFETCH(int, value);
    CheckBox box(QStringLiteral("Able to fight"));
    // Starting from 2 shows a refusal that cleared the box or pulled -1 up to 0. For 3 and 1000,
    // which would be cut to 2, the false result alone tells refusing from clamping.
    box.setValue(2);
    QVERIFY(!box.setValue(value));
    QCOMPARE(box.value(), 2);
}

// A tri-state check box of Qt steps from clear to grayed and then to ticked. Here a click on a
// clear box has to give 1 at once, and grayed can be set by code but is not reached by clicking.
void ControlsTest::checkBoxClickTicksOrClears_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("clear is ticked") << 0 << 1;
    QTest::newRow("ticked is cleared") << 1 << 0;
    QTest::newRow("grayed is ticked") << 2 << 1;
}

void ControlsTest::checkBoxClickTicksOrClears()
{
    QFETCH(int, before);
    QFETCH(int, after);
    CheckBox box(QStringLiteral("Able to cast a spell"));
    box.resize(120, 20);
    box.setValue(before);
    // The box is never shown or laid out, so it was given a size by hand; the point lies near its
    // left edge, halfway down its height of 20, where the tick mark is drawn.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    QCOMPARE(box.value(), after);
}

void ControlsTest::listIndexCanBeNone()
{
    ComboList list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(list.setListIndex(1));
    QCOMPARE(list.listIndex(), 1);
    // -1 is a valid index meaning no choice, so it is accepted where -2 is refused, and it leaves
    // the items in place with an empty current text.
    QVERIFY(list.setListIndex(-1));
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.currentText(), QString());
}

// The test fills the list with four items, so -1 to 3 are allowed; -2 and 4 are the nearest values
// outside.
void ControlsTest::listRefusesIndexOutsideRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("below none") << -2;
    QTest::newRow("count") << 4;
    QTest::newRow("far") << 99;
}

void ControlsTest::listRefusesIndexOutsideRange()
{
    QFETCH(int, index);
    ComboList list;
    list.addItems(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Index 2 is neither none nor the last item, so a setter that fell back to -1 or cut 99 down
    // to 3 would be caught.
    list.setListIndex(2);
    QVERIFY(!list.setListIndex(index));
    QCOMPARE(list.listIndex(), 2);
}

void ControlsTest::listTakesNoTyping()
{
    ComboList list;
    list.addItems({QStringLiteral("0 - first"), QStringLiteral("1 - second")});
    list.setListIndex(0);
    QVERIFY(!list.isEditable());
    // No item starts with z, so the key search of a closed list finds nothing to select either;
    // the text would change only if typing were taken as input.
    QTest::keyClicks(&list, QStringLiteral("zz"));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.currentText(), QStringLiteral("0 - first"));
}

void ControlsTest::textMarksStandOutOnTheirBox_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(230, 230, 230);
}

// A warning and an error are told apart from each other and from the usual text, each stands out
// on the box, light or dark, and the usual colour comes back with the window's palette.
void ControlsTest::textMarksStandOutOnTheirBox()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QWidget window;
    QPalette theme = window.palette();
    theme.setColor(QPalette::Base, base);
    theme.setColor(QPalette::Text, text);
    window.setPalette(theme);
    // The box gets no palette of its own and so takes its colours from the window, which also owns
    // and deletes it.
    auto *box = new TextBox(&window);
    // Reads the palette anew at each call, so the same helper serves before and after every change
    // of mark or theme.
    const auto shown = [box] { return box->palette().color(QPalette::Text); };
    QCOMPARE(shown(), text);

    box->showAs(TextMark::Warning);
    QCOMPARE(box->shownAs(), TextMark::Warning);
    // Kept as a copy, since the next mark replaces the colour in the box and the two are compared
    // below.
    const QColor warning = shown();
    box->showAs(TextMark::Error);
    const QColor error = shown();
    QCOMPARE(box->palette().color(QPalette::Base), base);
    for (const QColor &mark : {warning, error}) {
        QVERIFY(mark != text);
        // Lightness runs from 0 to 255. On the white box a mark has to be darker than 155, on the
        // dark box, whose lightness is 30, lighter than 130, so one fixed pair of colours is
        // unlikely to serve both.
        QVERIFY2(std::abs(mark.lightness() - base.lightness()) > 100, qPrintable(mark.name()));
    }
    QVERIFY(warning != error);
    QVERIFY(std::abs(warning.hue() - error.hue()) > 20); // amber beside red, not two reds

    // None has to give up the box's own text colour, not set the old one again. A colour set on
    // the box itself would keep the window's later palette from reaching it, and the final check
    // would still read the first colour.
    box->showAs(TextMark::None);
    QCOMPARE(box->shownAs(), TextMark::None);
    QCOMPARE(shown(), text);
    theme.setColor(QPalette::Text, Qt::darkBlue); // the window's palette changes later on
    window.setPalette(theme);
    QCOMPARE(shown(), QColor(Qt::darkBlue));
}

// Text goes in and out with CRLF, while the widget holds single line breaks. Blank lines count at
// both ends: "\r\n\r\nx\r\n" is shown as "\n\nx\n" and has to come back unchanged.
void ControlsTest::multiLineTextUsesCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the widget's own text, lines split by LF
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one line") << QStringLiteral("a dark hall") << QStringLiteral("a dark hall");
    QTest::newRow("two lines") << QStringLiteral("first\r\nsecond")
                               << QStringLiteral("first\nsecond");
    QTest::newRow("empty lines kept")
        << QStringLiteral("\r\n\r\nx\r\n") << QStringLiteral("\n\nx\n");
    // Qt's toPlainText turns a no-break space into an ordinary one, so text() cannot be built on
    // it alone without losing the character.
    QTest::newRow("no-break space kept")
        << QStringLiteral("a\u00a0b\r\nc") << QStringLiteral("a b\nc");
    // Neither the tags nor the entity may be interpreted, which would happen if the text were set
    // as HTML.
    QTest::newRow("markup-like text")
        << QStringLiteral("<b>&amp;</b>") << QStringLiteral("<b>&amp;</b>");
}

void ControlsTest::multiLineTextUsesCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    MultiLineTextBox box;
    box.setText(text);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.toPlainText(), shown);
}

void ControlsTest::multiLineEnterGivesCrLf()
{
    MultiLineTextBox box;
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("cd"));
    // With Shift held, Qt's editor inserts a line separator character instead of a new paragraph.
    // text() has to give CRLF for that as well, or the two breaks would differ in the result.
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, QStringLiteral("ef"));
    QCOMPARE(box.text(), QStringLiteral("ab\r\ncd\r\nef"));
}

void ControlsTest::multiLineTabMovesFocus()
{
    QWidget window;
    auto *box = new MultiLineTextBox(&window);
    // Created after the box, so it follows the box in the tab order.
    auto *next = new TextBox(&window);
    window.show();
    // Focus is given to a widget only in an active window, so without this wait focusWidget()
    // could still be null below.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    // Moving the focus is not enough: the Tab must not have been put into the text as well.
    QCOMPARE(box->text(), QString());
}

void ControlsTest::multiLineHasBothScrollBarsAndNoWrap()
{
    MultiLineTextBox box;
    QCOMPARE(box.lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void ControlsTest::labelCaptionIsPlainText_data()
{
    QTest::addColumn<QString>("caption");
    // Qt's automatic format detection could take captions such as these for markup; a label
    // reading them that way would drop characters.
    QTest::newRow("exits summary") << QStringLiteral("<?>");
    QTest::newRow("bold markup") << QStringLiteral("<b>12</b>");
    QTest::newRow("entity") << QStringLiteral("&lt;12");
    QTest::newRow("blank then number") << QStringLiteral(" 5");
}

void ControlsTest::labelCaptionIsPlainText()
{
    QFETCH(QString, caption);
    Label label(QStringLiteral("0"));
    label.setCaption(caption);
    QCOMPARE(label.caption(), caption);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    // Shown as typed: as wide as the same characters in a plain-text label of Qt's own.
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(caption);
    // Comparing sizes catches what caption() cannot: "<b>12</b>" drawn as rich text would take the
    // width of 12 alone, though the stored string stayed the same.
    QCOMPARE(label.sizeHint(), plain.sizeHint());
}

void ControlsTest::labelBorderAndAlignment()
{
    Label label(QStringLiteral("0"));
    QCOMPARE(label.frameShape(), QFrame::NoFrame);
    // Tested by bit, because the alignment also carries a vertical flag and would not equal
    // AlignLeft alone.
    QVERIFY(label.alignment() & Qt::AlignLeft);
    label.setSingleBorder(true);
    label.setCentred(true);
    QCOMPARE(label.frameShape(), QFrame::Box);
    QCOMPARE(label.frameShadow(), QFrame::Plain);
    QCOMPARE(label.lineWidth(), 1);
    QVERIFY(label.alignment() & Qt::AlignHCenter);
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
}

void ControlsTest::buttonIsNeverDefault()
{
    CommandButton button(QStringLiteral("Save"));
    QVERIFY(!button.autoDefault());
    QVERIFY(!button.isDefault());
}

namespace {

// A room scroll bar as the form has it.
struct RoomBar
{
    ScrollBar bar;
    QList<int> changes; // the value seen inside each Change

    RoomBar()
    {
        bar.setRange(0, 99);
        bar.setSingleStep(1);
        bar.setPageStep(10);
        bar.resize(65, 17);
        // Reads the bar inside the handler, so a Change sent before the value was updated would
        // record the old number.
        QObject::connect(&bar, &ScrollBar::Change, &bar, [this] { changes << bar.value(); });
    }

    // QScrollBar's own initStyleOption is protected, so the option is filled by hand. The style
    // places the thumb from the range, page step and position; leaving one out would give
    // rectangles that do not match the bar on screen. The orientation is fixed here, not read from
    // the bar.
    QStyleOptionSlider option() const
    {
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = Qt::Horizontal;
        opt.state |= QStyle::State_Horizontal;
        opt.minimum = bar.minimum();
        opt.maximum = bar.maximum();
        opt.sliderPosition = bar.sliderPosition();
        opt.sliderValue = bar.value();
        opt.singleStep = bar.singleStep();
        opt.pageStep = bar.pageStep();
        return opt;
    }

    // Gives the rectangle in the bar's own coordinates, ready for mouse events. It depends on the
    // current size and value, so ask for it after resize and setScrollValue, not before.
    QRect part(QStyle::SubControl control) const
    {
        const QStyleOptionSlider opt = option();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, control, &bar);
    }
};

} // namespace

void ControlsTest::scrollChangeFiresOnceInsideSetter()
{
    RoomBar room;
    QVERIFY(room.bar.setScrollValue(5));
    QCOMPARE(room.changes, QList<int>{5}); // already there: no event loop ran in between
    QVERIFY(room.bar.setScrollValue(99));
    // The whole list is compared, so a second Change for the same step would fail as surely as a
    // missing one.
    QCOMPARE(room.changes, (QList<int>{5, 99}));
}

void ControlsTest::scrollEqualValueFiresNothing()
{
    RoomBar room;
    // A fresh bar already stands at 0. The setter still returns true, as the value is in range,
    // but no Change follows: the result tells acceptance, not movement.
    QVERIFY(room.bar.setScrollValue(0));
    room.bar.setScrollValue(7);
    room.bar.setScrollValue(7);
    QCOMPARE(room.changes, QList<int>{7});
}

void ControlsTest::scrollRefusesValueOutsideRange_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("minus one") << -1;
    QTest::newRow("hundred") << 100;
    QTest::newRow("hundred and fifty") << 150;
}

void ControlsTest::scrollRefusesValueOutsideRange()
{
    QFETCH(int, value);
    RoomBar room;
    room.bar.setScrollValue(40);
    // Moving to 40 recorded a Change of its own, which has to go before the refused call is
    // judged.
    room.changes.clear();
    // QScrollBar's setValue would cut 150 to 99 and -1 to 0; this setter has to return false and
    // leave 40 in place.
    QVERIFY(!room.bar.setScrollValue(value));
    QCOMPARE(room.bar.value(), 40);
    QVERIFY(room.changes.isEmpty());
}

void ControlsTest::scrollDragFiresOnlyOnRelease()
{
    RoomBar room;
    // With the slider held down, setSliderPosition moves the position but leaves the value at 0,
    // which needs Qt's tracking to be off. Letting go takes over the last position, so 3, 9 and 14
    // give one Change, with 14.
    room.bar.setSliderDown(true);
    for (int position : {3, 9, 14}) {
        room.bar.setSliderPosition(position);
    }
    QVERIFY(room.changes.isEmpty());
    QCOMPARE(room.bar.value(), 0);
    room.bar.setSliderDown(false);
    QCOMPARE(room.changes, QList<int>{14});
}

void ControlsTest::scrollRealMouseDragFiresOnlyOnRelease()
{
    RoomBar room;
    room.bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room.bar));
    const QRect thumb = room.part(QStyle::SC_ScrollBarSlider);
    const QRect groove = room.part(QStyle::SC_ScrollBarGroove);
    QVERIFY(thumb.isValid());
    // The press has to land on the thumb; on the track beside it, it would be a page step and no
    // drag would begin.
    const QPoint start = thumb.center();
    QTest::mousePress(&room.bar, Qt::LeftButton, {}, start);
    QVERIFY(room.bar.isSliderDown());
    for (int x = start.x() + 2; x <= groove.right(); x += 2) {
        // Sent by hand so that the event says the left button is still held and no button has just
        // changed. QScrollBar ignores moves without a held button.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, start.y()),
                         room.bar.mapToGlobal(QPointF(x, start.y())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&room.bar, &move);
    }
    QVERIFY(room.bar.sliderPosition() > 0);
    QVERIFY(room.changes.isEmpty());
    QTest::mouseRelease(&room.bar, Qt::LeftButton, {}, QPoint(groove.right(), start.y()));
    // Where the thumb ends depends on the style's geometry, so the test asks for one Change that
    // matches the bar and a value above 0, not for an exact number.
    QCOMPARE(room.changes.size(), 1);
    QCOMPARE(room.changes.first(), room.bar.value());
    QVERIFY(room.bar.value() > 0);
}

// The parts are carried as int and cast back in the test. The last two rows run into the ends: 0
// minus a step stays 0, and 95 plus a page of 10 stops at 99.
void ControlsTest::scrollClicksStep_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << 20 << 21;
    QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << 20 << 19;
    QTest::newRow("track right of thumb") << int(QStyle::SC_ScrollBarAddPage) << 20 << 30;
    QTest::newRow("track left of thumb") << int(QStyle::SC_ScrollBarSubPage) << 20 << 10;
    QTest::newRow("left arrow at the start") << int(QStyle::SC_ScrollBarSubLine) << 0 << 0;
    QTest::newRow("track near the end") << int(QStyle::SC_ScrollBarAddPage) << 95 << 99;
}

void ControlsTest::scrollClicksStep()
{
    QFETCH(int, part);
    QFETCH(int, from);
    QFETCH(int, to);
    RoomBar room;
    room.bar.resize(300, 17); // room enough for a track on both sides of the thumb
    room.bar.setScrollValue(from);
    room.changes.clear();
    // Asked for after the value is set, because the thumb's place decides where the track on
    // either side begins and ends.
    const QRect area = room.part(QStyle::SubControl(part));
    QVERIFY(area.isValid());
    // Press and release follow at once, before the bar's auto-repeat could add a second step.
    QTest::mouseClick(&room.bar, Qt::LeftButton, {}, area.center());
    QCOMPARE(room.bar.value(), to);
    // At the start the left arrow moves nothing, so no Change is expected there; a shortened step
    // such as 95 to 99 still gives one.
    QCOMPARE(room.changes, from == to ? QList<int>{} : QList<int>{to});
}

// Down goes the same way as Right and Up the same way as Left, and Page Down raises the value.
// Home and End jump to the ends of the range in one Change.
void ControlsTest::scrollKeysStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("right") << int(Qt::Key_Right) << 20 << 21;
    QTest::newRow("down") << int(Qt::Key_Down) << 20 << 21;
    QTest::newRow("left") << int(Qt::Key_Left) << 20 << 19;
    QTest::newRow("up") << int(Qt::Key_Up) << 20 << 19;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 20 << 30;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 20 << 10;
    QTest::newRow("home") << int(Qt::Key_Home) << 20 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 20 << 99;
    QTest::newRow("right at the end") << int(Qt::Key_Right) << 99 << 99;
}

void ControlsTest::scrollKeysStep()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    RoomBar room;
    room.bar.setScrollValue(from);
    room.changes.clear();
    QTest::keyClick(&room.bar, Qt::Key(key));
    QCOMPARE(room.bar.value(), to);
    QCOMPARE(room.changes, from == to ? QList<int>{} : QList<int>{to});
}

void ControlsTest::scrollNestedChangeFromHandler()
{
    // A handler that sets the value again (as walking through an exit does) sees its own change
    // run completely inside its setter.
    ScrollBar bar;
    bar.setRange(0, 99);
    QStringList trace;
    QObject::connect(&bar, &ScrollBar::Change, &bar, [&] {
        trace << QStringLiteral("change %1").arg(bar.value());
        // Limits the nesting to one level: the inner call of the handler sees 12 and does not set
        // the value again.
        if (bar.value() == 5) {
            bar.setScrollValue(12);
            trace << QStringLiteral("after set");
        }
    });
    bar.setScrollValue(5);
    // The order is the point. Were Change queued instead of sent inside the setter, "after set"
    // would come before "change 12".
    QCOMPARE(trace, (QStringList{"change 5", "change 12", "after set"}));
}

namespace {

// Both signals go into one list, so a test can check their order as well as their number.
struct ClickRecorder
{
    Image image;
    QStringList events;

    ClickRecorder()
    {
        image.resize(24, 24);
        QObject::connect(&image, &Image::Click, &image, [this] { events << "Click"; });
        QObject::connect(&image, &Image::DblClick, &image, [this] { events << "DblClick"; });
    }
};

} // namespace

void ControlsTest::imageClickGivesOneClick()
{
    ClickRecorder pad;
    QTest::mouseClick(&pad.image, Qt::LeftButton);
    QCOMPARE(pad.events, QStringList{"Click"});
}

void ControlsTest::imageDoubleClickGivesClickThenDblClick()
{
    // The widget events of a double click: a click, then the double-click press, then a release.
    ClickRecorder pad;
    QTest::mouseClick(&pad.image, Qt::LeftButton);
    QTest::mouseDClick(&pad.image, Qt::LeftButton);
    QTest::mouseRelease(&pad.image, Qt::LeftButton);
    // The last release must not count as another click, or the list would end in a second Click.
    QCOMPARE(pad.events, (QStringList{"Click", "DblClick"}));
}

void ControlsTest::imagePlatformDoubleClickGivesClickThenDblClick()
{
    // Through the window system: two quick presses, from which Qt makes its own event sequence.
    QWidget window;
    window.resize(100, 100);
    auto *image = new Image(&window);
    image->setGeometry(30, 30, 24, 24);
    QStringList events;
    QObject::connect(image, &Image::Click, image, [&] { events << "Click"; });
    QObject::connect(image, &Image::DblClick, image, [&] { events << "DblClick"; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Given to the window, not the widget, so the point is in window coordinates: 30 + 12 is the
    // middle of the 24 pixel image. The handle exists because the window has been shown.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(42, 42));
    QCOMPARE(events, (QStringList{"Click", "DblClick"}));
}

void ControlsTest::imageRightButtonGivesNothing()
{
    ClickRecorder pad;
    QTest::mouseClick(&pad.image, Qt::RightButton);
    QVERIFY(pad.events.isEmpty());
}

void ControlsTest::imageStretchesPicture()
{
    Image image;
    QPixmap picture(32, 32);
    picture.fill(Qt::gray);
    image.setPicture(picture);
    QVERIFY(image.hasScaledContents());
    // The stored picture keeps its own 32 by 32 pixels. Stretching is left to painting, through
    // scaledContents, so a later resize starts from the full picture again.
    QCOMPARE(image.pixmap().size(), QSize(32, 32));
    QCOMPARE(image.focusPolicy(), Qt::NoFocus);
}

// Makes the application object that widgets need before the tests run. The include after it has to
// follow the class, since the generated code for Q_OBJECT uses the class as declared above.
QTEST_MAIN(ControlsTest)
#include "window_controls_test.moc"
