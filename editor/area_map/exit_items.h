#pragma once

// The exits on the map: a line between two boxes (with an arrow head when it is one way), and a
// stub out of a box for an exit that leads to no other box, labelled with where it leads.

#include "map_model.h"

#include <QFont>
#include <QGraphicsItem>
#include <QLineF>
#include <QString>

namespace area_map {

class ExitLine : public QGraphicsItem
{
public:
    // From the port of the line's first exit to the port at the room it leads to.
    ExitLine(const MapLine &line, QPointF from, QPointF to);

    const MapLine &mapLine() const { return line_; }
    QLineF segment() const { return {from_, to_}; } // in scene coordinates

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPolygonF arrowHead() const;

    MapLine line_;
    QPointF from_;
    QPointF to_;
};

class ExitStub : public QGraphicsItem
{
public:
    // Out of `port` the way `exit` faces, ending in a label in `font`; stub and label reach at
    // most `reach` from the port, the label cut short with "…" where it must be. Its tooltip
    // says all.
    ExitStub(int room, const MapExit &exit, QPointF port, double reach, const QFont &font);

    int room() const { return room_; }
    const MapExit &mapExit() const { return exit_; }
    QString label() const { return label_; }
    QSizeF labelSize() const;
    // The stub and its label, in scene coordinates.
    QLineF segment() const;
    QRectF labelSceneRect() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF labelRect() const;

    int room_;
    MapExit exit_;
    QFont font_;
    QString label_;
    QPointF end_; // where the stub meets its label, relative to the port
};

} // namespace area_map
