#pragma once

// The map as a graphics scene: one box per room with a title where the layout puts it, one line
// per exit or pair of exits between boxes side by side, a stub for every other compass exit.

#include "map_model.h"

#include <QGraphicsScene>

#include <optional>
#include <vector>

namespace area_map {

class RoomBox;
class ExitLine;
class ExitStub;

class MapScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MapScene(QObject *parent = nullptr);

    // Replaces everything with what `picture` shows, the current room highlighted.
    void draw(const AreaPicture &picture);
    const AreaPicture &picture() const { return picture_; }

    const std::vector<RoomBox *> &boxes() const { return boxes_; } // in room order
    const std::vector<ExitLine *> &lines() const { return lines_; }
    const std::vector<ExitStub *> &stubs() const { return stubs_; }
    RoomBox *box(int room) const; // nullptr for a room not on the map
    RoomBox *boxAt(Module::MapCell cell) const;

    // The box the exit of `room` in `direction` leads to, if it leads to another box.
    std::optional<int> neighbour(int room, std::size_t direction) const;

    // Highlights the box of `room` (none when it has no box), and keeps it so across a draw.
    void setCurrentRoom(int room);
    int currentRoom() const { return currentRoom_; }

signals:
    // Everything was replaced by a draw.
    void drawn();

private:
    void clearMap();
    void addBoxes();
    void addExits();
    struct Next
    {
        const RoomBox *box;
        bool facing;
    };
    Next nextTo(const RoomBox &box, std::size_t direction) const;
    double reach(const RoomBox &box, std::size_t direction) const;
    QPointF besideFacingStub(const RoomBox &box, std::size_t direction, QSizeF label) const;

    AreaPicture picture_;
    std::vector<RoomBox *> boxes_;
    std::vector<ExitLine *> lines_;
    std::vector<ExitStub *> stubs_;
    int currentRoom_ = 0;
};

} // namespace area_map
