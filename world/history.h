#pragma once

// The editor's undo and redo: each command that changes the tables leaves one step holding only
// the rooms it changed, before and after, so that the area can be taken back and brought forward
// again. Beside it, the comparison that tells whether the area differs from what its world file
// holds.

#include "room.h"

#include <array>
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

// What one command changed: the rooms it changed, WorldFile where New or Load changed it, and the
// room the window shows once the step is undone or redone.
struct Step
{
    std::vector<RoomChange> rooms;
    std::optional<FileChange> file;
    std::int16_t shownRoom = 0;

    bool changesNothing() const { return rooms.empty() && !file; }
};

// The step of a store into room `room`, or of its Clear: the room was `before`, and is now as the
// tables hold it. Shows that room.
Step RoomStep(std::int16_t room, Room before);
// The same for a room that is to become `after`, whatever the tables hold now.
Step RoomStep(std::int16_t room, Room before, Room after);

// The step of New or Load: each room that now differs from `before`, and WorldFile when it is no
// longer `fileBefore`. Shows `shownRoom`, the room the window showed.
Step AreaStep(const Area &before, const std::string &fileBefore, std::int16_t shownRoom);

// The steps of the commands in order, the latest last. Nothing but the end of the program clears
// it: a Save does not, so undoing past a Save takes the area back to what was not saved.
class History
{
public:
    // The oldest steps go beyond this many.
    static constexpr std::size_t Limit = 1000;

    // Keeps `step` as the latest; the steps undone before it can no longer be redone. A step that
    // changes nothing is not kept: false.
    bool record(Step step);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }

    // Puts the rooms, and WorldFile where the step changed it and it still names the file the step
    // left, back as they were before the latest step still done; the room to show. Empty when
    // there is nothing to undo. (A Save under another name since then keeps its file.)
    std::optional<std::int16_t> undo();
    // Does the step undone last again, WorldFile as undo treats it; the room to show. Empty when
    // there is nothing to redo.
    std::optional<std::int16_t> redo();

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
