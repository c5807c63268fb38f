/*
 * Presents the map to assistive technology as a list with one child for each room box. Qt calls
 * the installed factory for a MapView and gets a MapAccessible, which makes a RoomAccessible when
 * a room is first asked for and finds it again through ids_. Both read the scene's boxes afresh on
 * each call instead of storing pointers to them. TellSelected and TellRedrawn send events about
 * the same interfaces. InstallMapAccessible has to run before Qt first looks up a view's
 * interface, because Qt caches what it finds.
 */
#include "map_accessible.h"

#include "map_scene.h"
#include "map_view.h"
#include "room_box.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <map>

namespace area_map {

namespace {

// One box. It names its room rather than holding the item, so it outlives the redraws that replace
// the items: while the room has a box, it is that box.
class RoomAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RoomAccessible(MapView *view, int room)
        : view_(view)
        , room_(room)
    {}

    int room() const { return room_; }

    // An interface that a client still holds turns invalid when its room loses its box or the view
    // is destroyed, and valid again if the room gets a new box.
    bool isValid() const override { return box() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const RoomBox *shown = box();
        if (shown == nullptr)
            return {};
        if (t == QAccessible::Name)
            return shown->name();
        if (t == QAccessible::Description)
            return shown->description();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const RoomBox *shown = box();
        if (shown == nullptr)
            return {};
        const QRect inView = view_->mapFromScene(shown->sceneBoundingRect()).boundingRect();
        // The box goes from scene to viewport coordinates and then to the screen; only the corner
        // needs the last step, as the size stays the same.
        return {view_->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const RoomBox *shown = box();
        if (shown == nullptr) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = shown->isSelected();
        // Focus belongs to the view, not to a box, so the selected box counts as focused while the
        // view has it. MapAccessible::focusChild applies the same rule.
        state.focused = shown->isSelected() && view_->hasFocus();
        const QRect inView = view_->mapFromScene(shown->sceneBoundingRect()).boundingRect();
        state.offscreen = !view_->viewport()->rect().intersects(inView);
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller gets a void pointer, so the cast must come first: with two base classes, the
        // action part need not have the same address as this.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &action) override
    {
        // This also covers a destroyed view, so view_ is not null in the branches below.
        if (!isValid())
            return;
        if (action == pressAction()) {
            view_->choose(room_);
        } else if (action == setFocusAction()) {
            // Both calls are needed, since state() reports focus only for a selected box in a view
            // that has focus.
            view_->setFocus();
            view_->selectRoom(room_);
        }
    }

private:
    // Looked up each time, because MapScene::draw deletes the boxes and makes new ones; a stored
    // pointer would dangle after a redraw.
    RoomBox *box() const { return view_ != nullptr ? view_->mapScene()->box(room_) : nullptr; }

    QPointer<MapView> view_;
    int room_;
};

class MapAccessible : public QAccessibleWidget
{
public:
    explicit MapAccessible(MapView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {}

    ~MapAccessible() override
    {
        // These interfaces have no QObject whose end would make Qt drop them, so they are removed
        // here by id.
        for (const auto &[room, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(boxes().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The index is a place in the scene's boxes, not a room number. With rooms 2, 5 and 9,
        // child 1 is room 5; once room 3 has a box, child 1 is room 3.
        return roomInterface(boxes()[static_cast<std::size_t>(index)]->room());
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *room = dynamic_cast<const RoomAccessible *>(child);
        if (room == nullptr)
            return -1;
        // Matched by room number, so an interface made before a redraw still finds its place; a
        // room without a box gives -1.
        const auto found = std::ranges::find(boxes(), room->room(), &RoomBox::room);
        return found == boxes().end() ? -1 : static_cast<int>(found - boxes().begin());
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const RoomBox *box = view()->boxAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return box != nullptr ? roomInterface(box->room()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const auto selected = view()->selectedRoom();
        return selected && view()->hasFocus() ? roomInterface(*selected) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && boxes().empty())
            return QStringLiteral("No room has a title yet.");
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface *roomInterface(int room) const
    {
        auto found = ids_.find(room);
        if (found == ids_.end()) {
            auto *created = new RoomAccessible(view(), room);
            // Registering hands the interface to Qt's cache and gives the id kept here, so asking
            // for room 7 twice gives the same object. The room is not checked: one without a box
            // gets an interface that reports itself invalid.
            found = ids_.emplace(room, QAccessible::registerAccessibleInterface(created)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

private:
    MapView *view() const { return static_cast<MapView *>(widget()); }
    const std::vector<RoomBox *> &boxes() const { return view()->mapScene()->boxes(); }

    // One interface per room ever shown, kept for the view's life: a screen reader may hold on to
    // an item across a redraw.
    mutable std::map<int, QAccessible::Id> ids_;
};

QAccessibleInterface *mapAccessible(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<MapView *>(object))
        return new MapAccessible(view);
    return nullptr;
}

} // namespace

void InstallMapAccessible()
{
    // A local static is initialised once, so later calls do not install the factory again; the
    // comma expression only supplies its value.
    static const bool installed = (QAccessible::installFactory(mapAccessible), true);
    Q_UNUSED(installed);
}

void TellSelected(const MapView &view, int room)
{
    // Without a listening client no interfaces are made, and a view without focus must not draw
    // the reader's focus to itself.
    if (!QAccessible::isActive() || !view.hasFocus())
        return;
    auto *map = dynamic_cast<MapAccessible *>(
        QAccessible::queryAccessibleInterface(const_cast<MapView *>(&view)));
    // Null when the view's interface is not a MapAccessible, as when the factory was not
    // installed.
    if (map == nullptr)
        return;
    QAccessibleInterface *item = map->roomInterface(room);
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(item, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

void TellRedrawn(MapView &view)
{
    if (!QAccessible::isActive())
        return;
    // Sent for the view, as the list of children is what changed; the room interfaces stay
    // registered and find the new boxes by number.
    QAccessibleEvent reorder(&view, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

} // namespace area_map
