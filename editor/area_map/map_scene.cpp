#include "map_scene.h"

#include "exit_items.h"
#include "map_style.h"
#include "room_box.h"

#include <QGraphicsSimpleTextItem>
#include <QPalette>

#include <algorithm>

namespace area_map {

namespace {

// Room around the area, so that stubs and their labels at its edge stay inside the picture.
constexpr double Margin = 60;

} // namespace

MapScene::MapScene(QObject *parent)
    : QGraphicsScene(parent)
{
    // Boxes and lines are replaced wholesale on every draw: an index would be rebuilt each time.
    setItemIndexMethod(NoIndex);
}

void MapScene::draw(const AreaPicture &picture)
{
    clearMap();
    picture_ = picture;
    addBoxes();
    addExits();
    if (boxes_.empty()) {
        auto *empty = addSimpleText(QStringLiteral("No room has a title yet."));
        empty->setBrush(palette().color(QPalette::Text));
    }
    setSceneRect(itemsBoundingRect().adjusted(-Margin, -Margin, Margin, Margin));
    setCurrentRoom(currentRoom_);
}

void MapScene::clearMap()
{
    clear();
    boxes_.clear();
    lines_.clear();
    stubs_.clear();
}

void MapScene::addBoxes()
{
    for (const MapRoom &room : picture_.rooms) {
        auto *box = new RoomBox(room);
        addItem(box);
        boxes_.push_back(box);
    }
}

void MapScene::addExits()
{
    for (const MapLine &line : picture_.lines) {
        const RoomBox *from = box(line.from);
        const RoomBox *to = box(line.to);
        const QPointF end = to->port(line.toDirection.value_or(Opposite(line.fromDirection)));
        auto *item = new ExitLine(line, from->port(line.fromDirection), end);
        addItem(item);
        lines_.push_back(item);
    }
    for (const RoomBox *box : boxes_) {
        for (const MapExit &exit : box->mapRoom().exits) {
            if (exit.direction >= CompassCount || exit.room)
                continue;
            auto *stub = new ExitStub(box->room(), exit, box->port(exit.direction));
            addItem(stub);
            stubs_.push_back(stub);
        }
    }
}

RoomBox *MapScene::box(int room) const
{
    const auto found = std::ranges::lower_bound(boxes_, room, {}, &RoomBox::room);
    return found != boxes_.end() && (*found)->room() == room ? *found : nullptr;
}

std::optional<int> MapScene::neighbour(int room, std::size_t direction) const
{
    const RoomBox *from = box(room);
    if (from == nullptr)
        return std::nullopt;
    const MapExit *exit = ExitOf(from->mapRoom(), direction);
    return exit != nullptr ? exit->room : std::nullopt;
}

void MapScene::setCurrentRoom(int room)
{
    currentRoom_ = room;
    for (RoomBox *box : boxes_)
        box->setCurrent(box->room() == room);
}

} // namespace area_map
