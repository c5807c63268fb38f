#include "room_box.h"

#include "map_style.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionGraphicsItem>

namespace area_map {

namespace {

constexpr double Padding = 6;
// The dashed frame of the selected box stands this far outside it.
constexpr double SelectionGap = 4;
constexpr std::size_t Up = 4;
constexpr std::size_t Down = 5;

QString shown(const std::string &text)
{
    return QString::fromStdString(text);
}

QRectF boxRect()
{
    return {QPointF(-BoxSize.width() / 2, -BoxSize.height() / 2), BoxSize};
}

// A small triangle pointing up or down, `size` wide and high, its lower edge on `baseLine`.
QPolygonF triangle(double left, double baseLine, double size, bool up)
{
    const double top = baseLine - size;
    if (up)
        return QPolygonF{{{left, baseLine}, {left + size, baseLine}, {left + size / 2, top}}};
    return QPolygonF{{{left, top}, {left + size, top}, {left + size / 2, baseLine}}};
}

} // namespace

RoomBox::RoomBox(const MapRoom &room)
    : room_(room)
{
    setFlag(ItemIsSelectable);
    setPos(room.cell.x * CellWidth, room.cell.y * CellHeight);
    setToolTip(name() + QLatin1Char('\n') + description());
    setZValue(1); // above the lines that end at its sides
}

QString RoomBox::name() const
{
    return shown(RoomName(room_));
}

QString RoomBox::description() const
{
    return shown(ExitsDescription(room_));
}

void RoomBox::setCurrent(bool current)
{
    if (current == current_)
        return;
    current_ = current;
    update();
}

QPointF RoomBox::port(std::size_t direction) const
{
    const QRectF box = boxRect();
    QPointF point;
    switch (direction) {
    case 0:
    case Up:
        point = {0, box.top()};
        break;
    case 1:
    case Down:
        point = {0, box.bottom()};
        break;
    case 2:
        point = {box.left(), 0};
        break;
    default:
        point = {box.right(), 0};
        break;
    }
    return mapToScene(point);
}

QRectF RoomBox::boundingRect() const
{
    const double margin = SelectionGap + 2;
    return boxRect().adjusted(-margin, -margin, margin, margin);
}

void RoomBox::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPalette palette = PaletteOf(*this);
    const QRectF box = boxRect();
    const QColor text = palette.color(current_ ? QPalette::HighlightedText : QPalette::Text);
    painter->setPen(
        QPen(palette.color(current_ ? QPalette::Highlight : QPalette::Text), current_ ? 3 : 1.2));
    painter->setBrush(palette.color(current_ ? QPalette::Highlight : QPalette::Base));
    painter->drawRoundedRect(box, 4, 4);
    if (isSelected()) {
        QPen frame(palette.color(QPalette::Text), 1.5, Qt::DashLine);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(
            box.adjusted(-SelectionGap, -SelectionGap, SelectionGap, SelectionGap), 6, 6);
    }
    const QRectF inside = box.adjusted(Padding, Padding / 2, -Padding, -Padding / 2);
    QFont bold = painter->font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(text);
    painter->drawText(inside, Qt::AlignLeft | Qt::AlignTop, QString::number(room_.room));
    QFont plain = bold;
    plain.setBold(false);
    painter->setFont(plain);
    const QString title =
        QFontMetricsF(plain).elidedText(shown(room_.title), Qt::ElideRight, inside.width());
    painter->drawText(inside, Qt::AlignLeft | Qt::AlignBottom, title);
    paintMarks(*painter, inside);
}

// The up and down exits, top right: a triangle and the room it leads to ("150!" for an error,
// "4?" for a warning, as a loc of "4.5" gives), in the colour of its trouble.
void RoomBox::paintMarks(QPainter &painter, const QRectF &inside) const
{
    const QPalette palette = PaletteOf(*this);
    QFont small = painter.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    double right = inside.right();
    for (std::size_t direction : {Down, Up}) {
        const MapExit *exit = ExitOf(room_, direction);
        if (exit == nullptr)
            continue;
        QString label = exit->room ? QString::number(*exit->room) : shown(exit->stub);
        if (exit->trouble == Trouble::Error)
            label += QLatin1Char('!');
        else if (exit->trouble == Trouble::Warning)
            label += QLatin1Char('?');
        label = metrics.elidedText(label, Qt::ElideRight, inside.width() / 3);
        // On the highlight, the trouble colours read poorly: the current box's marks take its
        // text colour, and the "!" or "?" says the trouble.
        const QColor colour = current_ ? palette.color(QPalette::HighlightedText)
                                       : TroubleColour(palette, exit->trouble);
        const double labelWidth = metrics.horizontalAdvance(label);
        const double mark = metrics.ascent() * 0.7;
        const double left = right - labelWidth - mark - 2;
        const double baseLine = inside.top() + metrics.ascent();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(triangle(left, baseLine, mark, direction == Up));
        painter.setPen(colour);
        painter.drawText(QPointF(left + mark + 2, baseLine), label);
        right = left - Padding;
    }
}

} // namespace area_map
