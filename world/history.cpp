#include "history.h"

#include "editor_state.h"

#include <utility>

namespace Module {

Area TablesNow()
{
    Area area;
    for (int n = 0; n < RoomCount; ++n)
        area[static_cast<std::size_t>(n)] = RoomAt(n);
    return area;
}

Step RoomStep(std::int16_t room, Room before)
{
    Step step;
    step.shownRoom = room;
    if (before != RoomAt(room))
        step.rooms.push_back({room, std::move(before), RoomAt(room)});
    return step;
}

Step AreaStep(const Area &before, const std::string &fileBefore, std::int16_t shownRoom)
{
    Step step;
    step.shownRoom = shownRoom;
    for (std::int16_t n = 0; n < RoomCount; ++n) {
        const Room &was = before[static_cast<std::size_t>(n)];
        if (was != RoomAt(n))
            step.rooms.push_back({n, was, RoomAt(n)});
    }
    if (fileBefore != WorldFile)
        step.file = FileChange{fileBefore, WorldFile};
    return step;
}

bool History::record(Step step)
{
    if (step.changesNothing())
        return false;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > Limit)
        steps_.pop_front();
    done_ = steps_.size();
    return true;
}

std::optional<std::int16_t> History::undo()
{
    if (!canUndo())
        return std::nullopt;
    const Step &step = steps_[--done_];
    for (const RoomChange &change : step.rooms)
        RoomAt(change.room) = change.before;
    if (step.file)
        WorldFile = step.file->before;
    return step.shownRoom;
}

std::optional<std::int16_t> History::redo()
{
    if (!canRedo())
        return std::nullopt;
    const Step &step = steps_[done_++];
    for (const RoomChange &change : step.rooms)
        RoomAt(change.room) = change.after;
    if (step.file)
        WorldFile = step.file->after;
    return step.shownRoom;
}

bool SameWhenSaved(const Room &a, const Room &b)
{
    if (a.Title.empty() || b.Title.empty())
        return a.Title.empty() && b.Title.empty();
    return a == b;
}

bool DiffersWhenSaved(const Area &saved)
{
    for (int n = 0; n < RoomCount; ++n) {
        if (!SameWhenSaved(RoomAt(n), saved[static_cast<std::size_t>(n)]))
            return true;
    }
    return false;
}

} // namespace Module
