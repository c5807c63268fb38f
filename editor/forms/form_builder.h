#pragma once

// Builds a form from a table of its controls, the way the form is described: one row per control,
// in tab order, with its name, kind, container, twip position and size, text, font and state.

#include "fonts.h"

#include <QWidget>

#include <span>

namespace forms {

enum class Kind {
    CommandButton,
    Label,
    TextBox,
    MultiLineTextBox,
    CheckBox,
    ComboList,
    ScrollBar,
    Image,
    Frame,
};

struct ControlRow
{
    const char *name; // object name, and the name the code uses
    Kind kind;
    const char *container;        // "" for the window, else a frame earlier in the table
    int left, top, width, height; // twips, relative to the container
    const char *text;             // caption, initial text, or an image's picture (see pictures.h)
    FontSpec font;                // {} for the window's default font
    bool enabled;
    int value; // a check box's value; 0 for other kinds
};

// Creates the controls on `window` in table order and chains the tab order in that same order
// (controls that take no focus, or are disabled, drop out by themselves).
void buildControls(QWidget *window, std::span<const ControlRow> rows);

// Points `member` at the control called `name`; a missing control or one of another kind is a
// programming error caught at start-up.
template <class Control>
void bindControl(QWidget *window, Control *&member, const char *name)
{
    member = window->findChild<Control *>(QLatin1String(name));
    if (member == nullptr) {
        qFatal("form control %s is missing or of another kind", name);
    }
}

// A window with a fixed client area of the given twips, no maximize button, placed by the desktop.
void setUpFixedWindow(QWidget *window, int clientWidth, int clientHeight);

} // namespace forms
