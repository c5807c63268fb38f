/*
 * Shows rooms as the flat rows of a tree under a filter line, and reports by signal the room the
 * user chooses or moves to. New rows go from showRows into rows_, from which refill and fill build
 * the tree; a palette or style change takes the same path with the rows it has. The filter hides
 * rows instead of removing them, so item n of the tree stays paired with rows_[n], which
 * applyFilter counts on: sorting the tree would break that.
 */
#include "room_list.h"

#include "findings_list.h"
#include "map_style.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace area_map {

namespace {

enum Column { Number, Title, Exits, Mark };

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

int roomOf(const QTreeWidgetItem *item)
{
    return item->data(Number, Qt::UserRole).toInt();
}

} // namespace

RoomList::RoomList(QWidget *parent)
    : QWidget(parent)
    , filter_(new QLineEdit)
    , view_(new QTreeWidget)
{
    filter_->setObjectName(QStringLiteral("roomFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter: part of a title, or a room number"));
    filter_->setClearButtonEnabled(true);
    filter_->setAccessibleName(QStringLiteral("Filter the rooms"));
    view_->setObjectName(QStringLiteral("roomList"));
    view_->setAccessibleName(QStringLiteral("Rooms"));
    view_->setRootIsDecorated(false);
    view_->setHeaderLabels({QStringLiteral("Room"), QStringLiteral("Title"),
                            QStringLiteral("Exits"), QStringLiteral("Check")});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(filter_);
    column->addWidget(view_);
    setFocusProxy(view_);
    connect(filter_, &QLineEdit::textChanged, this, &RoomList::applyFilter);
    connect(filter_, &QLineEdit::returnPressed, this, &RoomList::chooseFirstShown);
    connect(view_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { emit roomChosen(roomOf(item)); });
    // With no row current the item is null, and roomOf would read through it.
    connect(view_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item != nullptr)
            emit roomPointedAt(roomOf(item));
    });
}

void RoomList::showRows(const std::vector<Module::RoomListRow> &rows)
{
    if (rows == rows_)
        return;
    rows_ = rows;
    refill();
}

// Remembers the current room by its number, because fill deletes the items and a pointer to the
// old one with them. -1 stands for no current row; when the room is no longer among the rows, none
// is made current here.
void RoomList::refill()
{
    const QTreeWidgetItem *current = view_->currentItem();
    const int currentRoom = current != nullptr ? roomOf(current) : -1;
    const QSignalBlocker quiet(view_); // the same room is not a new choice
    fill();
    for (int row = 0; row < view_->topLevelItemCount(); ++row) {
        if (roomOf(view_->topLevelItem(row)) == currentRoom)
            view_->setCurrentItem(view_->topLevelItem(row));
    }
}

void RoomList::fill()
{
    view_->clear();
    QList<QTreeWidgetItem *> items;
    for (const Module::RoomListRow &row : rows_) {
        auto *item = new QTreeWidgetItem(
            {QString::number(row.room), text(row.title), text(row.exits), QString()});
        item->setData(Number, Qt::UserRole, row.room);
        item->setTextAlignment(Number, Qt::AlignRight | Qt::AlignVCenter);
        if (row.mark) {
            item->setIcon(Mark, style()->standardIcon(SeverityIcon(*row.mark)));
            item->setText(Mark, SeverityWord(*row.mark));
            item->setForeground(Mark, TroubleColour(palette(), TroubleOf(*row.mark)));
        }
        items << item;
    }
    view_->addTopLevelItems(items);
    for (const int column : {Number, Title, Mark})
        view_->resizeColumnToContents(column);
    // New items start out visible, and an item can be hidden only once it is in a view, so this
    // comes after they are added.
    applyFilter();
}

void RoomList::setFilter(const QString &filter)
{
    filter_->setText(filter);
    // setText signals a change only when the text differs; this call applies the filter for an
    // unchanged text as well.
    applyFilter();
    // Making another row current emits roomPointedAt; when the filter hides all rows, the current
    // one stays.
    for (int row = 0; row < view_->topLevelItemCount(); ++row) {
        if (!view_->topLevelItem(row)->isHidden()) {
            view_->setCurrentItem(view_->topLevelItem(row));
            return;
        }
    }
}

void RoomList::applyFilter()
{
    const std::string filter = filter_->text().toStdString();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        QTreeWidgetItem *item = view_->topLevelItem(static_cast<int>(row));
        item->setHidden(!Module::ShowsUnder(rows_[row], filter));
    }
}

std::vector<int> RoomList::shownRooms() const
{
    std::vector<int> rooms;
    for (int row = 0; row < view_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = view_->topLevelItem(row);
        if (!item->isHidden())
            rooms.push_back(roomOf(item));
    }
    return rooms;
}

void RoomList::chooseFirstShown()
{
    // The first row shown counts here, not the current one; with all rows hidden, Enter emits
    // nothing.
    const std::vector<int> rooms = shownRooms();
    if (!rooms.empty())
        emit roomChosen(rooms.front());
}

void RoomList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Every row takes its colours and icons as it is made: it is made again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refill();
}

} // namespace area_map
