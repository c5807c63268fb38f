#pragma once

// A room on the map: a box with its number and its title, wrapped onto two lines, and marks for
// its up and down exits.

#include "map_model.h"

#include <QFont>
#include <QGraphicsItem>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace area_map {

class RoomBox : public QGraphicsItem
{
public:
    // Sized for its title in `font`, the scene's.
    RoomBox(const MapRoom &room, const QFont &font);

    int room() const { return room_.room; }
    const MapRoom &mapRoom() const { return room_; }
    QString name() const;        // "Room 5: The Hall"
    QString description() const; // "north to room 6, east to room 7 (one way)"
    // The title as the box shows it: one or two lines, the second cut short with "…" only when
    // the widest box cannot hold it all.
    const QStringList &titleLines() const { return titleLines_; }
    // The box itself, around its position; its bounding rectangle adds the selection's frame.
    QRectF boxRect() const;

    // The editor's current room is filled in the highlight colour.
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

    // Where an exit of `direction` leaves the box, in scene coordinates: the middle of the side it
    // faces; up and down leave from the top and bottom as north and south do.
    QPointF port(std::size_t direction) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintMarks(QPainter &painter, const QRectF &box) const;

    MapRoom room_;
    QFont font_;
    QStringList titleLines_;
    QSizeF size_;
    bool current_ = false;
};

} // namespace area_map
