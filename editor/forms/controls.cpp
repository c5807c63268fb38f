#include "controls.h"

// Placeholder bodies: the window layer is being built.
namespace forms {
CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}
Label::Label(const QString &caption, QWidget *parent) : QLabel(caption, parent) {}
void Label::setSingleBorder(bool) {}
void Label::setCentred(bool) {}
TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {}
MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent) {}
QString MultiLineTextBox::text() const { return toPlainText(); }
void MultiLineTextBox::setText(const QString &text) { setPlainText(text); }
CheckBox::CheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent) {}
int CheckBox::value() const { return checkState(); }
bool CheckBox::setValue(int) { return true; }
ComboList::ComboList(QWidget *parent) : QComboBox(parent) {}
bool ComboList::setListIndex(int) { return true; }
ScrollBar::ScrollBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {}
bool ScrollBar::setScrollValue(int) { return true; }
Image::Image(QWidget *parent) : QLabel(parent) {}
void Image::setPicture(const QPixmap &) {}
void Image::mousePressEvent(QMouseEvent *) {}
void Image::mouseDoubleClickEvent(QMouseEvent *) {}
Frame::Frame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}
} // namespace forms
