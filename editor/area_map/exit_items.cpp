#include "exit_items.h"

#include "map_style.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>

#include <array>
#include <cmath>

namespace area_map {

namespace {

constexpr double ArrowLength = 11;
constexpr double ArrowWidth = 8;
constexpr double LabelPadding = 3;

QFont fontOf(const QGraphicsItem &item)
{
    return item.scene() != nullptr ? item.scene()->font() : QFont();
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
                   .arg(line.arrow ? QStringLiteral(" (one way)") : QString()));
}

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
    const double margin = ArrowWidth;
    return QRectF(from_, to_).normalized().adjusted(-margin, -margin, margin, margin);
}

void ExitLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPalette palette = PaletteOf(*this);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(ExitPen(palette, line_.trouble));
    painter->drawLine(from_, to_);
    if (!line_.arrow)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(TroubleColour(palette, line_.trouble));
    painter->drawPolygon(arrowHead());
}

ExitStub::ExitStub(int room, const MapExit &exit, QPointF port)
    : room_(room)
    , exit_(exit)
    , label_(QString::fromStdString(exit.stub))
    , end_(Outwards[exit.direction] * StubLength)
{
    setPos(port);
    setToolTip(QStringLiteral("Room %1: %2").arg(room).arg(QString::fromStdString(exit.words)));
}

// The label continues the stub: above it for north, to its right for east, and so on.
QRectF ExitStub::labelRect() const
{
    const QFontMetricsF metrics(fontOf(*this));
    const QSizeF size(metrics.horizontalAdvance(label_) + 2 * LabelPadding,
                      metrics.height() + LabelPadding);
    const QPointF way = Outwards[exit_.direction];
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
    painter->setFont(fontOf(*this));
    painter->setPen(TroubleColour(palette, exit_.trouble));
    painter->drawText(label, Qt::AlignCenter, label_);
}

} // namespace area_map
