#pragma once

// The area document's undo and redo: each change of the area leaves one named step holding only
// the rooms it changed, before and after, so that the area can be taken back and brought forward
// again. Beside it, the comparison that tells whether the area differs from what its world file
// holds.

#include "room.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Module {

// One room as a step found it and as it left it.
struct RoomChange
{
    std::int16_t room = 0;
    Room before;
    Room after;
};

// WorldFile as New or Load found it and as it left it.
struct FileChange
{
    std::string before;
    std::string after;
};

// What one change of the area did, under the name Undo and Redo give it ("Set", "Load
// castle.loc"): the rooms it changed, WorldFile where New or Load changed it, and the room the
// editor shows once the step is undone, and once it is done again.
struct Step
{
    std::string name;
    std::vector<RoomChange> rooms;
    std::optional<FileChange> file;
    std::int16_t roomBefore = 0;
    std::int16_t roomAfter = 0;

    bool changesNothing() const { return rooms.empty() && !file; }
};

// The steps in order, the latest last. Nothing but the end of the program clears it: a Save does
// not, so undoing past a Save takes the area back to what was not saved. It only keeps the steps;
// the document applies them.
class History
{
public:
    // The oldest steps go beyond this many.
    static constexpr std::size_t Limit = 1000;

    // Keeps `step` as the latest; the steps undone before it can no longer be redone. A step that
    // changes nothing is not kept: false.
    bool record(Step step);

    // The latest step still done, now counted as undone; nullptr when there is none. Its befores
    // are what the area is to become.
    const Step *undo();
    // The step undone last, now counted as done again; nullptr when there is none.
    const Step *redo();

    // What undo() and redo() would take, without taking it.
    const Step *nextUndo() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
    const Step *nextRedo() const { return done_ < steps_.size() ? &steps_[done_] : nullptr; }

    std::size_t size() const { return steps_.size(); }

private:
    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) are done; the rest were undone and can be redone
};

// Whether two rooms are alike to a save, as they would load back: a room without a title is not
// saved, so any two rooms without one are alike, whatever else they hold; and a description's
// empty last lines come back however many there were.
bool SameWhenSaved(const Room &a, const Room &b);

// Whether `area` differs from `saved` as a save sees them, leaving out room `except`.
bool DiffersWhenSaved(const Area &area, const Area &saved,
                      std::optional<std::int16_t> except = std::nullopt);

} // namespace Module
