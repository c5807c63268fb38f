#pragma once

// The map on screen: zoom (Ctrl+wheel, and the window's zoom actions), a selected box that the
// arrow keys move along the exits, a click or Enter that chooses a room, a drag from a box's side
// to another box that draws an exit, and a context menu that offers to link back a one-way exit.

#include <QGraphicsView>

#include <cstddef>
#include <optional>
#include <vector>

namespace area_map {

class MapScene;
class RoomBox;

class MapView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MapView(MapScene *scene, QWidget *parent = nullptr);

    MapScene *mapScene() const { return scene_; }

    // Low enough for Fit to show a whole area of 100 rooms in a row in a window beside the editor.
    static constexpr double MinZoom = 0.02;
    static constexpr double MaxZoom = 4;
    // The least zoom at which a box's number still reads.
    static constexpr double ReadableZoom = 0.6;
    double zoom() const;
    void zoomIn();
    void zoomOut();
    // The whole area in view, at most at its natural size.
    void fitArea();
    // As much of the area in view as fits at a zoom where the numbers read, the editor's room kept
    // in view: how the map opens.
    void fitReadably();

    // The box the keys move and Enter chooses: the editor's room once the map shows it, then the
    // box last clicked or reached by the keys; none while that room has no box.
    std::optional<int> selectedRoom() const;
    // Selects the box of `room` and scrolls it into view; a room without a box selects nothing.
    void selectRoom(int room);
    // Scrolls so that the box of `room` is in view, if it has one.
    void keepInView(int room);
    // Whether the box of `room` is wholly in the visible part of the view.
    bool showsRoom(int room) const;

    // What a click on the box of `room` does: selects it and asks for it.
    void choose(int room);
    // The box under a point of the viewport, if any.
    RoomBox *boxAt(QPoint point) const;
    // The side of the box under a point of the viewport, when the point is on its edge: where a
    // drag draws an exit from (north, south, west or east, an index into Directions).
    std::optional<std::size_t> edgeAt(QPoint point) const;

    // "Link back" for each one-way exit of the box of `room` or into it, that the check notes
    // with nothing worse: the exit's room and direction, and the words the menu says.
    struct LinkBack
    {
        int room;
        std::size_t direction;
        QString text; // "Link back: room 84's up exit to room 49"
    };
    std::vector<LinkBack> linkBacksOf(int room) const;

signals:
    void roomChosen(int room);
    // The user drew from the side `direction` of the box of `room` to the box of `target`.
    void exitDrawn(int room, std::size_t direction, int target);
    // The user asked that the one-way exit `direction` of `room` be linked back.
    void linkBackChosen(int room, std::size_t direction);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void zoomBy(double factor);
    void fitWithin(double least);
    bool markSelected(int room);
    void follow(std::size_t direction);
    void tellSelection() const;
    void paintDrawing(QPainter &painter) const;
    void paintEmptyNote(QPainter &painter) const;

    MapScene *scene_;
    std::optional<int> pressedRoom_;
    // While an exit is being drawn: the side it starts from, and where the pointer is (scene).
    std::optional<std::size_t> drawingFrom_;
    QPointF drawingTo_;
};

} // namespace area_map
