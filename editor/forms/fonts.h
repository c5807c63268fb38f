#pragma once

#include <QFont>

namespace forms {

// A font as the form names it: a Windows family, a size in points, bold or not.
struct FontSpec
{
    const char *family = nullptr; // nullptr: the window's default font
    double points = 0;
    bool bold = false;
};

// The form's fonts are Windows fonts. Each is used where installed; otherwise the first installed
// stand-in of similar shape is used, at the size that makes it about as wide, so captions keep
// fitting their boxes. This is the one place that chooses them.
QFont formFont(const FontSpec &spec);

// The window's own font, for every control that names none: MS Sans Serif 8 or its stand-in.
QFont defaultFormFont();

// The family formFont picks for a Windows family (the family itself when installed).
QString installedFamilyFor(const QString &windowsFamily);

} // namespace forms
