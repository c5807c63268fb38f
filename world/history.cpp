#include "history.h"

#include "editor_state.h"

#include <string_view>
#include <utility>

namespace Module {

Step RoomStep(std::int16_t room, Room before)
{
    return RoomStep(room, std::move(before), RoomAt(room));
}

Step RoomStep(std::int16_t room, Room before, Room after)
{
    Step step;
    step.shownRoom = room;
    if (before != after)
        step.rooms.push_back({room, std::move(before), std::move(after)});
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
    // A Save that named another file since then stands: the area goes back, its file stays.
    if (step.file && WorldFile == step.file->after)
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
    if (step.file && WorldFile == step.file->before)
        WorldFile = step.file->after;
    return step.shownRoom;
}

namespace {

// A description as a load gives it back: its lines up to the last one with text, since a load
// fills in every line the file lacks as an empty one.
std::string_view WithoutEmptyLastLines(std::string_view desc)
{
    while (desc.ends_with("\r\n"))
        desc.remove_suffix(2);
    return desc;
}

} // namespace

bool SameWhenSaved(const Room &a, const Room &b)
{
    if (a.Title.empty() || b.Title.empty())
        return a.Title.empty() && b.Title.empty();
    if (WithoutEmptyLastLines(a.Desc) != WithoutEmptyLastLines(b.Desc))
        return false;
    Room withDesc = a;
    withDesc.Desc = b.Desc;
    return withDesc == b;
}

bool DiffersWhenSaved(const Area &area, const Area &saved, std::optional<std::int16_t> except)
{
    for (std::int16_t n = 0; n < RoomCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (n != except && !SameWhenSaved(area[i], saved[i]))
            return true;
    }
    return false;
}

} // namespace Module
