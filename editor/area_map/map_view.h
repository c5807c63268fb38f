#pragma once

// The map on screen: zoom (Ctrl+wheel, and the window's zoom actions), a selected box that the
// arrow keys move along the exits, and a click or Enter that chooses a room.

#include <QGraphicsView>

#include <optional>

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
    double zoom() const;
    void zoomIn();
    void zoomOut();
    // The whole area in view, at most at its natural size.
    void fitArea();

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

signals:
    void roomChosen(int room);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void zoomBy(double factor);
    bool markSelected(int room);
    void follow(std::size_t direction);
    void tellSelection() const;

    MapScene *scene_;
    std::optional<int> pressedRoom_;
};

} // namespace area_map
