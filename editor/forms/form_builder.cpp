/*
 * Turns a table of rows into child widgets in one pass: a row's container is found first, the
 * widget is made by kind, then its name, font, place and enabled state are applied. Later rows
 * find a frame by the object name set here, so the table must list a frame before its contents. No
 * pointer is handed back; callers fetch controls by name afterwards.
 */
#include "form_builder.h"

#include "controls.h"
#include "pictures.h"
#include "twips.h"

namespace forms {

namespace {

QWidget *createControl(const ControlRow &row, QWidget *parent)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::CommandButton:
        return new CommandButton(text, parent);
    case Kind::Label:
        return new Label(text, parent);
    case Kind::TextBox: {
        auto *box = new TextBox(parent);
        box->setText(text);
        return box;
    }
    case Kind::MultiLineTextBox: {
        auto *box = new MultiLineTextBox(parent);
        box->setText(text);
        return box;
    }
    case Kind::CheckBox: {
        auto *box = new CheckBox(text, parent);
        box->setValue(row.value);
        return box;
    }
    case Kind::ComboList:
        return new ComboList(parent);
    case Kind::ScrollBar:
        return new ScrollBar(parent);
    case Kind::Image: {
        auto *image = new Image(parent);
        image->setPicture(Picture(row.text));
        return image;
    }
    case Kind::Frame:
        return new Frame(text, parent);
    }
    return nullptr;
}

QWidget *containerOf(const ControlRow &row, QWidget *window)
{
    if (row.container[0] == '\0') {
        return window;
    }
    // The search sees only widgets already built, so a row naming a frame further down the table
    // stops the program here.
    QWidget *frame = window->findChild<Frame *>(QLatin1String(row.container));
    if (frame == nullptr) {
        qFatal("form control %s: its frame %s is not above it", row.name, row.container);
    }
    return frame;
}

} // namespace

void buildControls(QWidget *window, std::span<const ControlRow> rows)
{
    QWidget *previous = nullptr;
    for (const ControlRow &row : rows) {
        QWidget *control = createControl(row, containerOf(row, window));
        control->setObjectName(QLatin1String(row.name));
        // Every control gets its font set, so a frame's bold caption font stays on the caption.
        control->setFont(formFont(row.font));
        placeInTwips(control, row.left, row.top, row.width, row.height);
        control->setEnabled(row.enabled);
        // A control without tab focus leaves previous alone, so the next one that takes it is
        // linked to the last that did.
        if ((control->focusPolicy() & Qt::TabFocus) != 0) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, control);
            }
            previous = control;
        }
    }
}

void setUpFixedWindow(QWidget *window, int clientWidth, int clientHeight)
{
    // Changing the flags hides a window already on screen, so this belongs before the first show.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(pixelsFromTwips(clientWidth), pixelsFromTwips(clientHeight));
}

} // namespace forms
