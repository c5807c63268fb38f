#pragma once

// The form controls the editor is built from, as thin layers over Qt widgets. Each adds only what
// the editor relies on and Qt does not give as is: numeric check values, a list index of -1 for
// "nothing selected", descriptions with CR LF line breaks, a scroll bar that reports settled
// values only, pictures that report clicks and double clicks.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace forms {

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);
};

// Captions are plain text: whatever the user typed (a loc shown as the room number) is shown as
// typed, never interpreted as markup.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &caption, QWidget *parent = nullptr);
    void setCaption(const QString &caption) { setText(caption); }
    QString caption() const { return text(); }
    void setSingleBorder(bool on);
    void setCentred(bool on);
};

// How a text box marks its text: as usual, as questionable, as wrong.
enum class TextMark { None, Warning, Error };

// A single-line text box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    // Shows the text in the warning or the error colour, or in the usual one again.
    void showAs(TextMark mark);
    TextMark shownAs() const { return mark_; }

private:
    TextMark mark_ = TextMark::None;
};

// A colour for text that is wrong: red, dark on a light box and light on a dark one.
QColor ErrorColour(const QPalette &palette);
// A colour for text that is questionable: amber, dark on a light box and light on a dark one.
QColor WarningColour(const QPalette &palette);

// A multi-line text box with both scroll bars. Its text holds CR LF between lines, as the room
// tables do, whatever line breaks the widget uses inside.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
};

// Three states: 0 clear, 1 checked, 2 grayed.
class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(const QString &caption, QWidget *parent = nullptr);
    int value() const;
    // Refuses (returns false, changes nothing) a value outside 0 to 2.
    bool setValue(int value);

protected:
    void nextCheckState() override;
};

// A drop-down list without free typing. A screen reader hears its name, then its item.
class ComboList : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboList(QWidget *parent = nullptr);
    int listIndex() const { return currentIndex(); } // -1 when nothing is selected
    // Refuses (returns false, changes nothing) an index outside -1 to count - 1.
    bool setListIndex(int index);
};

// A horizontal scroll bar whose Change signal fires once the value has changed, by the user or by
// code, inside the statement that set it; never for an equal value, never while the thumb is being
// dragged (only when it is released).
class ScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit ScrollBar(QWidget *parent = nullptr);
    // Refuses (returns false, changes nothing, fires nothing) a value outside minimum to maximum.
    bool setScrollValue(int value);
    // Shows `value` without firing Change: for code that has already made the move the value
    // stands for. Refuses a value outside minimum to maximum, as setScrollValue does.
    bool showValue(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
signals:
    void Change();
};

// A picture stretched to the control's size. A double click delivers Click and then DblClick:
// exactly one Click per double click. A screen reader sees a button whose press is a Click.
class Image : public QLabel
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    // A selected picture has a frame in the highlight colour drawn over its edge.
    void setSelected(bool on);
    bool isSelected() const { return selected_; }
signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_ = false;
    bool pressed_ = false;       // the left button went down on the picture
    bool inDoubleClick_ = false; // the press under way is the second one of a double click
};

class Frame : public QGroupBox
{
    Q_OBJECT
public:
    explicit Frame(const QString &caption, QWidget *parent = nullptr);
};

} // namespace forms
