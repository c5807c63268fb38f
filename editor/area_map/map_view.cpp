#include "map_view.h"

#include "map_accessible.h"
#include "map_scene.h"
#include "room_box.h"

#include "world/directions.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace area_map {

namespace {

constexpr double ZoomStep = 1.25;
// Space kept around a box scrolled into view, in view pixels.
constexpr int ViewMargin = 40;
// How near to a box's side, in view pixels, a press starts drawing an exit.
constexpr double EdgeBand = 7;

QString directionWord(std::size_t direction)
{
    const auto word = Module::Directions[direction].Word;
    return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
}

// "Link back: room 84's up exit to room 49", for the one-way down exit of room 49 into 84.
QString linkBackText(int room, const MapExit &exit)
{
    return QStringLiteral("Link back: room %1's %2 exit to room %3")
        .arg(*exit.room)
        .arg(directionWord(Opposite(exit.direction)))
        .arg(room);
}

// The keys that walk the map, each along the exit of one direction (an index into Directions):
// the arrows for the compass, Page Up and Page Down for up and down, as the editor's Alt keys do.
std::optional<std::size_t> directionOfKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return 0;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
        return 2;
    case Qt::Key_Right:
        return 3;
    case Qt::Key_PageUp:
        return 4;
    case Qt::Key_PageDown:
        return 5;
    default:
        return std::nullopt;
    }
}

} // namespace

MapView::MapView(MapScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
    , scene_(scene)
{
    InstallMapAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setBackgroundRole(QPalette::Window);
    setDragMode(NoDrag);
    setAccessibleName(QStringLiteral("Map"));
    viewport()->setMouseTracking(true); // the pointer shows where a drag draws an exit
    connect(scene_, &MapScene::drawn, this, [this] { TellRedrawn(*this); });
}

double MapView::zoom() const
{
    return transform().m11();
}

void MapView::zoomBy(double factor)
{
    const double wanted = std::clamp(zoom() * factor, MinZoom, MaxZoom);
    const double step = wanted / zoom();
    scale(step, step);
}

void MapView::zoomIn()
{
    setTransformationAnchor(AnchorViewCenter);
    zoomBy(ZoomStep);
}

void MapView::zoomOut()
{
    setTransformationAnchor(AnchorViewCenter);
    zoomBy(1 / ZoomStep);
}

void MapView::fitArea()
{
    fitWithin(MinZoom);
}

void MapView::fitReadably()
{
    fitWithin(ReadableZoom);
    keepInView(scene_->currentRoom());
}

void MapView::fitWithin(double least)
{
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    const double wanted = std::clamp(zoom(), least, 1.0);
    setTransform(QTransform::fromScale(wanted, wanted));
    centerOn(sceneRect().center());
}

std::optional<int> MapView::selectedRoom() const
{
    for (const RoomBox *box : scene_->boxes()) {
        if (box->isSelected())
            return box->room();
    }
    return std::nullopt;
}

void MapView::selectRoom(int room)
{
    if (markSelected(room))
        keepInView(room);
}

// Selects the box of `room` where the view stands, and tells a screen reader when the selection
// moved; false for a room without a box.
bool MapView::markSelected(int room)
{
    RoomBox *box = scene_->box(room);
    const bool moved = selectedRoom() != std::optional<int>(room);
    if (moved)
        scene_->clearSelection();
    if (box == nullptr)
        return false;
    box->setSelected(true);
    if (moved)
        tellSelection();
    return true;
}

void MapView::keepInView(int room)
{
    if (const RoomBox *box = scene_->box(room))
        ensureVisible(box, ViewMargin, ViewMargin);
}

bool MapView::showsRoom(int room) const
{
    const RoomBox *box = scene_->box(room);
    return box != nullptr &&
           viewport()->rect().contains(mapFromScene(box->sceneBoundingRect()).boundingRect());
}

void MapView::choose(int room)
{
    selectRoom(room);
    emit roomChosen(room);
}

void MapView::follow(std::size_t direction)
{
    const auto selected = selectedRoom();
    if (!selected) {
        // The first key only shows where the keys start: at the editor's room if it has a box.
        if (scene_->box(scene_->currentRoom()) != nullptr)
            selectRoom(scene_->currentRoom());
        else if (!scene_->boxes().empty())
            selectRoom(scene_->boxes().front()->room());
        return;
    }
    if (const auto next = scene_->neighbour(*selected, direction))
        selectRoom(*next);
}

void MapView::tellSelection() const
{
    if (const auto selected = selectedRoom())
        TellSelected(*this, *selected);
}

void MapView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    setTransformationAnchor(AnchorUnderMouse);
    zoomBy(std::pow(ZoomStep, event->angleDelta().y() / 120.0));
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (const auto direction = directionOfKey(event->key())) {
        follow(*direction);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const auto selected = selectedRoom())
            choose(*selected);
    } else if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
               !scene_->boxes().empty()) {
        const RoomBox *box =
            event->key() == Qt::Key_Home ? scene_->boxes().front() : scene_->boxes().back();
        selectRoom(box->room());
    } else {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    event->accept();
}

RoomBox *MapView::boxAt(QPoint point) const
{
    const QPointF scenePoint = mapToScene(point);
    for (RoomBox *box : scene_->boxes()) {
        if (box->sceneBoundingRect().contains(scenePoint))
            return box;
    }
    return nullptr;
}

std::optional<std::size_t> MapView::edgeAt(QPoint point) const
{
    const RoomBox *box = boxAt(point);
    if (box == nullptr)
        return std::nullopt;
    const QRectF sides = mapFromScene(box->mapToScene(box->boxRect())).boundingRect();
    const QPointF at = point;
    // North, south, west, east: the index of each side in Directions.
    const std::array<double, 4> distances{
        std::abs(at.y() - sides.top()), std::abs(at.y() - sides.bottom()),
        std::abs(at.x() - sides.left()), std::abs(at.x() - sides.right())};
    const auto nearest = std::ranges::min_element(distances);
    if (*nearest > EdgeBand)
        return std::nullopt;
    return static_cast<std::size_t>(nearest - distances.begin());
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    pressedRoom_.reset();
    drawingFrom_.reset();
    const QPoint at = event->position().toPoint();
    const RoomBox *box = event->button() == Qt::LeftButton ? boxAt(at) : nullptr;
    if (box == nullptr) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    pressedRoom_ = box->room();
    drawingFrom_ = edgeAt(at);
    drawingTo_ = mapToScene(at);
    // Not scrolled into view: the release must land on the box the press did.
    markSelected(box->room());
    event->accept();
}

// A click is a press and a release on the same box; from a box's edge to another box, a drawn
// exit.
void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    const auto pressed = std::exchange(pressedRoom_, std::nullopt);
    const auto drawnFrom = std::exchange(drawingFrom_, std::nullopt);
    if (drawnFrom)
        viewport()->update();
    const RoomBox *box =
        event->button() == Qt::LeftButton ? boxAt(event->position().toPoint()) : nullptr;
    if (!pressed || box == nullptr) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (box->room() == *pressed)
        emit roomChosen(*pressed);
    else if (drawnFrom)
        emit exitDrawn(*pressed, *drawnFrom, box->room());
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (drawingFrom_) {
        drawingTo_ = mapToScene(at);
        viewport()->update();
        event->accept();
        return;
    }
    if (!pressedRoom_ && edgeAt(at))
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
    QGraphicsView::mouseMoveEvent(event);
}

// The first click of a double click has chosen the room already; the second one adds nothing.
void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    pressedRoom_.reset();
    event->accept();
}

void MapView::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    tellSelection();
}

std::vector<MapView::LinkBack> MapView::linkBacksOf(int room) const
{
    std::vector<LinkBack> offers;
    for (const RoomBox *box : scene_->boxes()) {
        for (const MapExit &exit : box->mapRoom().exits) {
            if (OffersLinkBack(exit) && (box->room() == room || *exit.room == room))
                offers.push_back({box->room(), exit.direction, linkBackText(box->room(), exit)});
        }
    }
    return offers;
}

// The map's commands, after a "Link back" for each one-way exit of the box under the pointer (or
// the selected box, from the keyboard) or into it.
void MapView::contextMenuEvent(QContextMenuEvent *event)
{
    const RoomBox *box = event->reason() == QContextMenuEvent::Mouse
                             ? boxAt(event->pos())
                             : (selectedRoom() ? scene_->box(*selectedRoom()) : nullptr);
    QPoint at = event->globalPos();
    if (box != nullptr && event->reason() != QContextMenuEvent::Mouse)
        at = viewport()->mapToGlobal(mapFromScene(box->sceneBoundingRect().center()));
    QMenu menu(this);
    if (box != nullptr) {
        for (const LinkBack &offer : linkBacksOf(box->room())) {
            connect(menu.addAction(offer.text), &QAction::triggered, this,
                    [this, offer] { emit linkBackChosen(offer.room, offer.direction); });
        }
    }
    if (!menu.isEmpty())
        menu.addSeparator();
    menu.addActions(actions());
    menu.exec(at);
    event->accept();
}

void MapView::drawForeground(QPainter *painter, const QRectF &)
{
    if (drawingFrom_)
        paintDrawing(*painter);
    if (scene_->boxes().empty())
        paintEmptyNote(*painter);
}

// The exit being drawn: from the side it starts at to the pointer.
void MapView::paintDrawing(QPainter &painter) const
{
    const RoomBox *from = pressedRoom_ ? scene_->box(*pressedRoom_) : nullptr;
    if (from == nullptr)
        return;
    QPen pen(palette().color(QPalette::Highlight), 2 / zoom(), Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(from->port(*drawingFrom_), drawingTo_);
}

// In the view's own size, so that it reads at any zoom.
void MapView::paintEmptyNote(QPainter &painter) const
{
    painter.save();
    painter.resetTransform();
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("No room has a title yet."));
    painter.restore();
}

} // namespace area_map
