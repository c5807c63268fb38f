#include "controls.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>

#include <limits>

namespace forms {

namespace {

// A picture of the direction pad is a button to a screen reader: it says whether it is the one
// selected, and its press does what a click does.
class ImageAccessible : public QAccessibleWidget
{
public:
    explicit ImageAccessible(Image *image)
        : QAccessibleWidget(image, QAccessible::Button)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = image()->isSelected();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            emit image()->Click();
    }

private:
    Image *image() const { return static_cast<Image *>(widget()); }
};

// Qt names a drop-down list on Linux by its selected item, so a screen reader never says what the
// list is for. This one says its own name, its item as its value, and opens on a press.
class ComboListAccessible : public QAccessibleWidget
{
public:
    explicit ComboListAccessible(ComboList *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
    }

private:
    ComboList *list() const { return static_cast<ComboList *>(widget()); }
};

QAccessibleInterface *formAccessible(const QString &, QObject *object)
{
    if (auto *image = qobject_cast<Image *>(object))
        return new ImageAccessible(image);
    if (auto *list = qobject_cast<ComboList *>(object))
        return new ComboListAccessible(list);
    return nullptr;
}

void installAccessibleInterfaces()
{
    static const bool installed = (QAccessible::installFactory(formAccessible), true);
    Q_UNUSED(installed);
}

} // namespace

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

void TextBox::showAs(TextMark mark)
{
    if (mark == mark_)
        return;
    mark_ = mark;
    // A palette with no role of its own but the text's: the rest still comes from the window,
    // whatever it is now.
    QPalette shown;
    if (mark == TextMark::Error)
        shown.setColor(QPalette::Text, ErrorColour(palette()));
    else if (mark == TextMark::Warning)
        shown.setColor(QPalette::Text, WarningColour(palette()));
    setPalette(shown);
}

namespace {
bool darkBox(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}
} // namespace

QColor ErrorColour(const QPalette &palette)
{
    return darkBox(palette) ? QColor(255, 120, 120) : QColor(192, 0, 0);
}

QColor WarningColour(const QPalette &palette)
{
    return darkBox(palette) ? QColor(255, 200, 60) : QColor(150, 85, 0);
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
    installAccessibleInterfaces();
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

bool ScrollBar::showValue(int value)
{
    const QSignalBlocker quiet(this);
    return setScrollValue(value);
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
    installAccessibleInterfaces();
}

void Image::setPicture(const QPixmap &picture)
{
    setPixmap(picture);
}

void Image::setSelected(bool on)
{
    if (on == selected_)
        return;
    selected_ = on;
    update();
}

// The frame goes over the picture rather than around it, so the picture keeps its size.
void Image::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!selected_)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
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
