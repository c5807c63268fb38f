/*
 * Chooses the palette and pens the map is drawn with; ExitPen takes its colour from TroubleColour.
 */
#include "map_style.h"

#include "forms/controls.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPalette>

namespace area_map {

QPalette PaletteOf(const QGraphicsItem &item)
{
    return item.scene() != nullptr ? item.scene()->palette() : QPalette();
}

QColor TroubleColour(const QPalette &palette, Trouble trouble)
{
    switch (trouble) {
    case Trouble::Error:
        return forms::ErrorColour(palette);
    case Trouble::Warning:
        return forms::WarningColour(palette);
    case Trouble::None:
        break;
    }
    // None ends up here, as would a value outside the enumeration.
    return palette.color(QPalette::Text);
}

QPen ExitPen(const QPalette &palette, Trouble trouble)
{
    QPen pen(TroubleColour(palette, trouble), trouble == Trouble::None ? 1.5 : 2);
    pen.setStyle(trouble == Trouble::Error     ? Qt::DashLine
                 : trouble == Trouble::Warning ? Qt::DotLine
                                               : Qt::SolidLine);
    // Qt's default square cap would lengthen each dot of a 2 wide pen by 1 at both ends, narrowing
    // the gaps that mark a warning.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace area_map
