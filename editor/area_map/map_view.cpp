#include "map_view.h"

#include "map_accessible.h"
#include "map_scene.h"
#include "room_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace area_map {

namespace {

constexpr double ZoomStep = 1.25;
// Space kept around a box scrolled into view, in view pixels.
constexpr int ViewMargin = 40;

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
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    if (zoom() > 1 || zoom() < MinZoom) {
        const double wanted = std::clamp(zoom(), MinZoom, 1.0);
        setTransform(QTransform::fromScale(wanted, wanted));
        centerOn(sceneRect().center());
    }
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

void MapView::mousePressEvent(QMouseEvent *event)
{
    pressedRoom_.reset();
    const RoomBox *box =
        event->button() == Qt::LeftButton ? boxAt(event->position().toPoint()) : nullptr;
    if (box == nullptr) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    pressedRoom_ = box->room();
    // Not scrolled into view: the release must land on the box the press did.
    markSelected(box->room());
    event->accept();
}

// A click is a press and a release on the same box.
void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    const auto pressed = std::exchange(pressedRoom_, std::nullopt);
    const RoomBox *box =
        event->button() == Qt::LeftButton ? boxAt(event->position().toPoint()) : nullptr;
    if (!pressed || box == nullptr || box->room() != *pressed) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    emit roomChosen(*pressed);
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

} // namespace area_map
