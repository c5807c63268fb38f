#pragma once

// How the map looks: its sizes in scene units and its colours, all taken from the palette (and the
// form's error and warning colours), so the map stands out on a light theme as on a dark one.

#include "map_model.h"

#include <QColor>
#include <QPen>
#include <QSizeF>

class QGraphicsItem;
class QPalette;

namespace area_map {

// A box is as wide as its title needs to fit on two lines, within these bounds, and as high as
// its lines need. From one grid cell to the next: the gaps leave room for stubs and their labels.
// A cell is about 2.2 times as wide as high, as the layout's frame takes it.
inline constexpr double MinBoxWidth = 128;
inline constexpr double MaxBoxWidth = 152;
inline constexpr double CellWidth = 196;
inline constexpr double CellHeight = 88;
// A stub's length out of its box, before its label, where nothing stands in its way.
inline constexpr double StubLength = 18;

// The palette of the scene an item is drawn in; the application's before it is in one.
QPalette PaletteOf(const QGraphicsItem &item);
// The colour of an exit's line or mark: the text colour, or the warning or the error colour.
QColor TroubleColour(const QPalette &palette, Trouble trouble);
// Red is never the only mark: an error is dashed, a warning dotted, as well as coloured.
QPen ExitPen(const QPalette &palette, Trouble trouble);

} // namespace area_map
