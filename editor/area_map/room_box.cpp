#include "room_box.h"

#include "map_style.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionGraphicsItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace area_map {

namespace {

constexpr double Padding = 6;
// The height of a box whose title takes one line.
constexpr double MinBoxHeight = 48;
// The widths tried, narrowest first, for a title to fit on two lines.
constexpr double WidthStep = 8;
constexpr int TitleLineCount = 2;
// The dashed frame of the selected box stands this far outside it.
constexpr double SelectionGap = 4;
constexpr std::size_t Up = 4;
constexpr std::size_t Down = 5;

QString shown(const std::string &text)
{
    return QString::fromStdString(text);
}

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

// `title` broken at word boundaries into lines at most `width` wide, up to two; the second cut
// short with "…" when the rest does not fit. `whole` tells whether nothing was cut.
QStringList wrapped(const QString &title, const QFont &font, double width, bool &whole)
{
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int lastStart = 0;
    int end = 0;
    while (lines.size() < TitleLineCount) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lastStart = line.textStart();
        end = line.textStart() + line.textLength();
        lines << title.mid(lastStart, line.textLength()).trimmed();
    }
    layout.endLayout();
    whole = end >= title.size();
    if (!whole)
        lines.back() =
            QFontMetricsF(font).elidedText(title.mid(lastStart).trimmed(), Qt::ElideRight, width);
    return lines;
}

// The start of `title` that runs past `length` on one line, or none when all of it fits: a box of
// two lines shows no more, and laying out only that keeps a redraw of long titles within a frame.
std::optional<QString> startBeyond(const QString &title, const QFontMetricsF &metrics,
                                   double length)
{
    double advance = 0;
    for (qsizetype n = 0; n < title.size(); ++n) {
        advance += metrics.horizontalAdvance(title[n]);
        if (advance > length)
            return title.left(n + 1);
    }
    return std::nullopt;
}

// The box width for a title: the narrowest that shows it on one line, else on two, else the
// widest box.
double boxWidthFor(const QString &title, const QFont &font, QStringList &lines)
{
    const QFontMetricsF metrics(font);
    const auto start = startBeyond(title, metrics, (TitleLineCount + 1) * MaxBoxWidth);
    bool whole = false;
    if (start) { // far too long for two lines of the widest box
        lines = wrapped(*start, font, MaxBoxWidth - 2 * Padding, whole);
        return MaxBoxWidth;
    }
    const double oneLine = metrics.horizontalAdvance(title) + 2 * Padding;
    if (oneLine <= MaxBoxWidth) {
        lines = QStringList{title};
        return std::max(MinBoxWidth, std::ceil(oneLine));
    }
    for (double width = MinBoxWidth;; width = std::min(width + WidthStep, MaxBoxWidth)) {
        lines = wrapped(title, font, width - 2 * Padding, whole);
        if (whole || width >= MaxBoxWidth)
            return width;
    }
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

RoomBox::RoomBox(const MapRoom &room, const QFont &font)
    : room_(room)
    , font_(font)
{
    const double width = boxWidthFor(shown(room.title), font, titleLines_);
    const double height = Padding + QFontMetricsF(boldOf(font)).lineSpacing() +
                          titleLines_.size() * QFontMetricsF(font).lineSpacing();
    size_ = {width, std::max(MinBoxHeight, height)};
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

QRectF RoomBox::boxRect() const
{
    return {QPointF(-size_.width() / 2, -size_.height() / 2), size_};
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
    const QFont bold = boldOf(font_);
    painter->setFont(bold);
    painter->setPen(text);
    painter->drawText(inside, Qt::AlignLeft | Qt::AlignTop, QString::number(room_.room));
    painter->setFont(font_);
    const QFontMetricsF plain(font_);
    double top = inside.top() + QFontMetricsF(bold).lineSpacing();
    for (const QString &line : titleLines_) {
        painter->drawText(QPointF(inside.left(), top + plain.ascent()), line);
        top += plain.lineSpacing();
    }
    paintMarks(*painter, inside);
}

// The up and down exits, top right: a triangle and the room it leads to ("150!" for an error,
// "4?" for a warning, as a loc of "4.5" gives), in the colour of its trouble.
void RoomBox::paintMarks(QPainter &painter, const QRectF &inside) const
{
    const QPalette palette = PaletteOf(*this);
    QFont small = font_;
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
