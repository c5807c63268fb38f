#include "controls.h"

#include <QKeyEvent>

#include <QMouseEvent>
#include <QTextDocument>

#include <limits>

namespace forms {

CommandButton::CommandButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Enter in a text box must stay in the text box: no button of the form is ever a default one.
    setAutoDefault(false);
    setDefault(false);
}

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    // Plain text before the first caption: "<?>" or a typed loc must never be read as markup.
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setCentred(false);
    setText(caption);
}

void Label::setSingleBorder(bool on)
{
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

void Label::setCentred(bool on)
{
    setAlignment((on ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    // A text box holds whatever the tables hold; Qt's default limit would cut long texts short.
    setMaxLength(std::numeric_limits<int>::max());
}

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab walks the form, as in every other box; a description holds no tabs typed by hand.
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const
{
    // The raw text keeps every character as typed (toPlainText would turn no-break spaces into
    // spaces); only the document's paragraph and line separators become CR LF.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void MultiLineTextBox::setText(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(lines);
}

CheckBox::CheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setTristate(true);
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

bool CheckBox::setValue(int value)
{
    static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (value < 0 || value > 2) {
        return false;
    }
    setCheckState(states[value]);
    return true;
}

void CheckBox::nextCheckState()
{
    // Grayed is a state code gives; a click only ticks or clears.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

ComboList::ComboList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

bool ComboList::setListIndex(int index)
{
    if (index < -1 || index >= count()) {
        return false;
    }
    setCurrentIndex(index);
    return true;
}

ScrollBar::ScrollBar(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    // Without tracking a drag changes the value once, on release; arrows, track clicks, keys and
    // code change it at once. valueChanged comes only for a new value, inside setValue.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::Change);
}

bool ScrollBar::setScrollValue(int value)
{
    if (value < minimum() || value > maximum()) {
        return false;
    }
    setValue(value);
    return true;
}

void ScrollBar::keyPressEvent(QKeyEvent *event)
{
    // Qt inverts the arrow keys of a horizontal scroll bar (so that its wheel feels natural);
    // a user expects Right and Down to go up the rooms and Left and Up to go down.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

Image::Image(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
    setFocusPolicy(Qt::NoFocus);
}

void Image::setPicture(const QPixmap &picture)
{
    setPixmap(picture);
}

void Image::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a press and a release on the picture. The release that ends a double click is not a
// second click: whether the platform sends the second press before the double-click event or not,
// a double click gives one Click (its first release) and one DblClick.
void Image::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && !inDoubleClick_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    inDoubleClick_ = false;
    event->accept();
    if (click) {
        emit Click();
    }
}

void Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = true;
    inDoubleClick_ = true;
    emit DblClick();
}

Frame::Frame(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

} // namespace forms
