#pragma once

// The transfer of one room between the window and the tables: the only code that touches both.
// ShowRoom and ShowExit copy the current room and its exit from the tables to the window;
// StoreRoom copies the window into the current room through the area document. Beside them it
// knows what the window last showed or stored, and so whether the window holds typing of its own.

#include "world/area_document.h"
#include "world/room.h"
#include "worldfile/profile_syntax.h"

#include <QObject>

#include <array>
#include <cstddef>
#include <optional>

class QWidget;
class frmEditor;

// The longest single-line value a world file reads back whole: the game reads each value into a
// buffer of profile::ReadLimit characters, the last of which holds the NUL that ends it. The boxes
// whose values are saved take no more than this by typing or pasting, so nothing typed is cut
// short unnoticed on the next load. A longer value already in the tables is still shown and stored
// whole.
inline constexpr int SavedTextLimit = static_cast<int>(profile::ReadLimit) - 1;

class RoomTransfer : public QObject
{
    Q_OBJECT
public:
    RoomTransfer(frmEditor &form, Module::AreaDocument &document);

    void ShowRoom();  // room CurrentRoom -> window (not the exit panel)
    void ShowExit();  // exit CurrentExit of room CurrentRoom -> exit panel, Go caption
    void StoreRoom(); // window -> room CurrentRoom and its exit CurrentExit

    // `room` as StoreRoom would leave it: the window's fields, and its exit CurrentExit, over it.
    Module::Room WindowRoom(Module::Room room) const;
    // Whether the window holds typing not stored: what it would store differs from what it last
    // showed or stored. New and Clear leave the window as it was, which is no typing of its own.
    bool hasEdits() const;
    // The current room as the window would store it, while it holds typing.
    std::optional<Module::Room> typed() const;
    // What the window shows now counts as shown: after New, whose window stays as it was, typing
    // and all, for the next store to write into the new area.
    void holdWindowAsShown();

    // Selects the bytes [offset, offset + length) of the current room's text `field` (an index
    // into Module::TextFields), as the tables hold it, in the box that shows it, and gives that
    // box the focus: where Find in area shows a match. False where no box shows that text (the
    // texts of an exit other than the one shown).
    bool SelectText(std::size_t field, std::size_t offset, std::size_t length);

    // The boxes the user types into, in tab order.
    std::array<QWidget *, 9> typingBoxes() const;

signals:
    void roomShown();
    void exitShown();
    void roomStored();

private:
    void limitSavedTextBoxes();

    frmEditor &form_;
    Module::AreaDocument &document_;
    // The room as the window last showed or stored it.
    Module::Room shownRoom_;
};
