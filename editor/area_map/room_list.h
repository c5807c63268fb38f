#pragma once

// The rooms of the area beside the map: one row a room with a title, with its number, title,
// exits and the check's mark, under a filter (a text of a title, or a room number). Enter or a
// double click on a row chooses its room (a single click where the desktop's style says so), and
// Enter in the filter the first room it shows.

#include "world/room_list.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace area_map {

class RoomList : public QWidget
{
    Q_OBJECT
public:
    explicit RoomList(QWidget *parent = nullptr);

    // Replaces the rows, keeping the filter and the room that was current.
    void showRows(const std::vector<Module::RoomListRow> &rows);
    // Shows the rows `filter` lets through, the first of them current.
    void setFilter(const QString &filter);

    QLineEdit *filterBox() const { return filter_; }
    QTreeWidget *view() const { return view_; }
    // The rooms the filter lets through, in the list's order.
    std::vector<int> shownRooms() const;

signals:
    void roomChosen(int room);
    // The current row moved to `room`.
    void roomPointedAt(int room);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refill();
    void fill();
    void applyFilter();
    void chooseFirstShown();

    std::vector<Module::RoomListRow> rows_;
    QLineEdit *filter_;
    QTreeWidget *view_;
};

} // namespace area_map
