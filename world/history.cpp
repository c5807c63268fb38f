#include "history.h"

#include <string_view>
#include <utility>

namespace Module {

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

const Step *History::undo()
{
    const Step *step = nextUndo();
    if (step)
        --done_;
    return step;
}

const Step *History::redo()
{
    const Step *step = nextRedo();
    if (step)
        ++done_;
    return step;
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
