#include "map_scene.h"

#include "exit_items.h"
#include "map_style.h"
#include "room_box.h"

#include <QPalette>

#include <algorithm>

namespace area_map {

namespace {

// Room around the boxes and stubs, so that nothing touches the picture's edge.
constexpr double Margin = 16;
// Between a stub's label and a box in its way.
constexpr double Clearance = 4;

// The stubs' labels take the scene's font, a little smaller, as the up and down marks do.
QFont stubFont(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.9);
    return font;
}

// Whether a compass exit of `room` is drawn as a stub.
bool isStub(const MapExit &exit)
{
    return exit.direction < CompassCount && !exit.onLine;
}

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
    setSceneRect(itemsBoundingRect().adjusted(-Margin, -Margin, Margin, Margin));
    setCurrentRoom(currentRoom_);
    emit drawn();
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
        auto *box = new RoomBox(room, font());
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
    const QFont font = stubFont(this->font());
    for (const RoomBox *box : boxes_) {
        for (const MapExit &exit : box->mapRoom().exits) {
            if (!isStub(exit))
                continue;
            const QPointF port = box->port(exit.direction);
            auto *stub = new ExitStub(box->room(), exit, port, reach(*box, exit.direction), font);
            stub->setPos(port + besideFacingStub(*box, exit.direction, stub->labelSize()));
            addItem(stub);
            stubs_.push_back(stub);
        }
    }
}

// The box in the cell next to `box` that way, and whether it has a stub facing back.
MapScene::Next MapScene::nextTo(const RoomBox &box, std::size_t direction) const
{
    const auto step = Module::StepOf(direction);
    const Module::MapCell cell = box.mapRoom().cell;
    const RoomBox *next = boxAt({cell.x + step->x, cell.y + step->y});
    const MapExit *back = next != nullptr ? ExitOf(next->mapRoom(), Opposite(direction)) : nullptr;
    return {next, back != nullptr && isStub(*back)};
}

// Two stubs facing each other across a gap stand side by side, each off the middle of its side
// by half its label, the north or west one to the left or above: each has the whole gap.
QPointF MapScene::besideFacingStub(const RoomBox &box, std::size_t direction, QSizeF label) const
{
    if (!nextTo(box, direction).facing)
        return {};
    const bool first = direction == 1 || direction == 3; // south or east: the north or west box
    const double sign = first ? -1 : 1;
    if (direction < 2)
        return {sign * (label.width() / 2 + Clearance / 2), 0};
    return {0, sign * (label.height() / 2 + Clearance / 2)};
}

RoomBox *MapScene::boxAt(Module::MapCell cell) const
{
    const auto found =
        std::ranges::find(boxes_, cell, [](const RoomBox *box) { return box->mapRoom().cell; });
    return found != boxes_.end() ? *found : nullptr;
}

// How far a stub out of `box` may reach: to the middle of the next cell when it is empty, so that
// it never meets a stub from the cell beyond; else to the box there, or, when that box has a stub
// facing back, to the middle of the gap, so that each label stays beside its own box.
double MapScene::reach(const RoomBox &box, std::size_t direction) const
{
    const bool across = direction >= 2;
    const double cellLength = across ? CellWidth : CellHeight;
    const auto half = [across](const RoomBox &of) {
        return (across ? of.boxRect().width() : of.boxRect().height()) / 2;
    };
    const Next next = nextTo(box, direction);
    if (next.box == nullptr)
        return cellLength - half(box);
    const double gap = cellLength - half(box) - half(*next.box);
    return next.facing ? gap / 2 : gap - Clearance;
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
