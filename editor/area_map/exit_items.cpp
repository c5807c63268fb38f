/*
 * Draws the exits of the map as graphics items, a plain line between two boxes or a short stub
 * ending in a label. Both take their geometry at construction, and painting only adds the colours,
 * from the palette and the exit's trouble. A line keeps scene coordinates and is never moved here,
 * while a stub sits at its port and measures from there. Bounding rectangles, painting and the
 * scene queries share the same helpers, so they agree on where things lie.
 */
#include "exit_items.h"

#include "map_style.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>

namespace area_map {

namespace {

constexpr double ArrowLength = 11;
constexpr double ArrowWidth = 8;
constexpr double LabelPadding = 3;
// Short as a stub gets where a box stands close in its way.
constexpr double MinStubLength = 6;

// West is 2 and east is 3, the same order as the table of outward ways below.
bool isAcross(std::size_t direction)
{
    return direction == 2 || direction == 3;
}

QSizeF labelSizeOf(const QFontMetricsF &metrics, const QString &label)
{
    return {metrics.horizontalAdvance(label) + 2 * LabelPadding, metrics.height() + LabelPadding};
}

// The way each direction points on the map, north up; up and down go as north and south do.
constexpr std::array<QPointF, 6> Outwards{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

} // namespace

ExitLine::ExitLine(const MapLine &line, QPointF from, QPointF to)
    : line_(line)
    , from_(from)
    , to_(to)
{
    setToolTip(QStringLiteral("Room %1 to room %2%3")
                   .arg(line.from)
                   .arg(line.to)
                   .arg(line.oneWay ? QStringLiteral(" (one way)") : QString()));
}

// From (0, 0) to (100, 0) the base centre is (89, 0) and the corners lie at (89, -4) and (89, 4).
// A line without length has no direction to divide out, so it gets no head.
QPolygonF ExitLine::arrowHead() const
{
    const QLineF back(to_, from_);
    if (back.length() <= 0)
        return {};
    const QPointF along = (from_ - to_) / back.length();
    const QPointF across(-along.y(), along.x());
    const QPointF base = to_ + along * ArrowLength;
    return {{to_, base + across * (ArrowWidth / 2), base - across * (ArrowWidth / 2)}};
}

QRectF ExitLine::boundingRect() const
{
    // The full arrow width exceeds the half width the head needs, and gives a level or upright
    // line a rectangle with some area.
    const double margin = ArrowWidth;
    return QRectF(from_, to_).normalized().adjusted(-margin, -margin, margin, margin);
}

void ExitLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPalette palette = PaletteOf(*this);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(ExitPen(palette, line_.trouble));
    painter->drawLine(from_, to_);
    if (!line_.arrow())
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(TroubleColour(palette, line_.trouble));
    painter->drawPolygon(arrowHead());
}

ExitStub::ExitStub(int room, const MapExit &exit, QPointF port, double reach, const QFont &font)
    : room_(room)
    , exit_(exit)
    , font_(font)
{
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(exit.stub);
    // Across, the label shares the reach with the stub; up or down, it stays within a box's
    // width, so that it covers no box of the next column.
    const double labelRoom = isAcross(exit.direction) ? reach - MinStubLength : MaxBoxWidth;
    // The padding is taken off first, so the padded label still fits: a reach of 60 across leaves
    // 54 for the label and 48 for its text.
    label_ = metrics.elidedText(text, Qt::ElideRight, labelRoom - 2 * LabelPadding);
    const QSizeF label = labelSizeOf(metrics, label_);
    const double labelLength = isAcross(exit.direction) ? label.width() : label.height();
    // With that label at its full 54, the stub gets the remaining 6; a shorter label lets it grow
    // up to StubLength.
    const double length = std::clamp(reach - labelLength, MinStubLength, StubLength);
    // The direction is used as an index unchecked, so it must be 0 to 5.
    end_ = Outwards[exit.direction] * length;
    setPos(port);
    setToolTip(QStringLiteral("Room %1: %2").arg(room).arg(QString::fromStdString(exit.words)));
}

QSizeF ExitStub::labelSize() const
{
    return labelSizeOf(QFontMetricsF(font_), label_);
}

QLineF ExitStub::segment() const
{
    return {mapToScene(QPointF(0, 0)), mapToScene(end_)};
}

QRectF ExitStub::labelSceneRect() const
{
    return mapRectToScene(labelRect());
}

// The label continues the stub: above it for north, to its right for east, and so on.
QRectF ExitStub::labelRect() const
{
    const QSizeF size = labelSize();
    const QPointF way = Outwards[exit_.direction];
    // Half the label's size along the way puts its near edge on the stub's end: for a 40 wide
    // label east of (20, 0), the centre is (40, 0).
    const QPointF centre = end_ + QPointF(way.x() * size.width() / 2, way.y() * size.height() / 2);
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

QRectF ExitStub::boundingRect() const
{
    return labelRect().united(QRectF(QPointF(0, 0), end_).normalized()).adjusted(-2, -2, 2, 2);
}

void ExitStub::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPalette palette = PaletteOf(*this);
    painter->setRenderHint(QPainter::Antialiasing);
    const QPen pen = ExitPen(palette, exit_.trouble);
    painter->setPen(pen);
    painter->drawLine(QPointF(0, 0), end_);
    const QRectF label = labelRect();
    QPen frame = pen;
    frame.setWidthF(1);
    painter->setPen(frame);
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawRoundedRect(label, 3, 3);
    // The label was measured and cut in this font, so it must be drawn in it to fit.
    painter->setFont(font_);
    painter->setPen(TroubleColour(palette, exit_.trouble));
    painter->drawText(label, Qt::AlignCenter, label_);
}

} // namespace area_map
