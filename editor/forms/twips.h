#pragma once

#include <QWidget>

namespace forms {

// Form positions and sizes are in twips: 1440 an inch, at Qt's logical 96 dots an inch 15 a pixel.
// Qt's own high-dpi scaling takes it from there. This is the one place that converts.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// Places `widget` at (left, top) with size (width x height), all in twips, relative to its parent.
inline void placeInTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                        pixelsFromTwips(height));
}

} // namespace forms
