#pragma once

// The pictures the window shows: the direction pad's and the program's icon. Their XPM files in
// resources/ are C source, compiled in as they stand, so they stay editable by hand and become
// pixmaps without a file to open or an image plugin to look for.

#include <QPixmap>

#include <string_view>

namespace forms {

// The picture of the XPM file `name` in resources/ ("north.xpm", ..., "program.xpm"). A name
// that is none of them is a programming error caught at start-up.
QPixmap Picture(std::string_view name);

} // namespace forms
