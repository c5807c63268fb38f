/*
 * Turns a request for a change of the area into one pass: a fresh Announcement goes through the
 * private setters, which write the tables or the editor state and mark what really changed, and
 * tell hands it to the listener last. Edits of rooms run through apply, New and Load through
 * replaceArea; both build a Step of before and after values, which undo and redo play back through
 * walk. Beside that, noted_ keeps for a path the state and rooms last noted, and isUnsaved
 * compares the tables with the entry of WorldFile. start stands apart: it resets all this without
 * telling the listener.
 */
#include "area_document.h"

#include "editor_state.h"

#include <algorithm>
#include <utility>

namespace Module {

namespace {

// "castle.loc" of "/home/a/castle.loc": what a step of Load is named by.
std::string_view FileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Keeps the list ascending and free of duplicates: 5 added to {2, 7} gives {2, 5, 7}, and a second
// 5 changes nothing.
void AddRoom(Announcement &told, std::int16_t room)
{
    auto &rooms = told.rooms;
    const auto at = std::ranges::lower_bound(rooms, room);
    if (at == rooms.end() || *at != room)
        rooms.insert(at, room);
}

} // namespace

AreaDocument::AreaDocument()
{
    start();
}

// version_ moves on instead of returning to 0, so a number remembered from before cannot match the
// fresh tables.
void AreaDocument::start()
{
    store::CurrentExit = "north";
    store::CurrentRoom = 0;
    ClearWorld();
    store::WorldFile.clear();
    history_ = History{};
    noted_.clear();
    ++version_;
}

// The result refers into noted_ or to a static empty area, so it must not be kept across start,
// which clears the map, nor across a Save, which overwrites the entry.
const Area &AreaDocument::heldByWorldFile() const
{
    static const Area emptyArea{};
    const auto noted = noted_.find(WorldFile);
    return WorldFile.empty() || noted == noted_.end() ? emptyArea : noted->second.held;
}

bool AreaDocument::isUnsaved(const std::optional<Room> &typed) const
{
    const Area &held = heldByWorldFile();
    if (!typed)
        return DiffersWhenSaved(rooms(), held);
    // Typed back to what the file holds, or typed into a room without a title, which a save
    // leaves out, the room shown is no change.
    return !SameWhenSaved(*typed, held[static_cast<std::size_t>(CurrentRoom)]) ||
           DiffersWhenSaved(rooms(), held, CurrentRoom);
}

std::optional<FileState> AreaDocument::noted(const std::string &path) const
{
    const auto noted = noted_.find(path);
    if (noted == noted_.end())
        return std::nullopt;
    return noted->second.state;
}

// Calling an empty std::function throws, hence the test of listener_; a change that altered
// nothing stays silent.
void AreaDocument::tell(const Announcement &told)
{
    if (told.any() && listener_)
        listener_(told);
}

void AreaDocument::record(Step step, Announcement &told)
{
    if (history_.record(std::move(step)))
        told.history = true;
}

// An equal room returns early, so neither version_ nor the announcement reports a change that did
// not happen.
void AreaDocument::setRoom(std::int16_t n, const Room &room, Announcement &told)
{
    Room &stored = store::RoomAt(n);
    if (stored == room)
        return;
    stored = room;
    AddRoom(told, n);
    ++version_;
}

void AreaDocument::setWorldFile(const std::string &path, Announcement &told)
{
    if (path == WorldFile)
        return;
    store::WorldFile = path;
    told.worldFile = true;
}

void AreaDocument::setCurrentRoom(std::int16_t room, Announcement &told)
{
    if (room == CurrentRoom)
        return;
    (void)RoomAt(room); // a number outside 0 to 99 throws before anything changes
    store::CurrentRoom = room;
    told.currentRoom = true;
}

bool AreaDocument::store(const Room &room)
{
    return apply(Edit{"Set", {{CurrentRoom, room}}, std::nullopt});
}

void AreaDocument::clearRoom()
{
    apply(Edit{"Clear", {{CurrentRoom, Room{}}}, std::nullopt});
}

// The typing as a store of its own, made in the history only: the tables never held it. The step
// let go of it follows, from the typing back to what the tables hold.
void AreaDocument::recordTyping(const std::optional<Room> &typed, Announcement &told)
{
    const Room &stored = RoomAt(CurrentRoom);
    if (typed && *typed != stored)
        record(Step{"Set", {{CurrentRoom, stored, *typed}}, std::nullopt, CurrentRoom, CurrentRoom},
               told);
}

// With A stored and B typed, the history gets "Set" A to B, then "Update" B to A. The tables hold
// A throughout, so one undo writes B into them and a second returns to A.
void AreaDocument::letGoOfTyping(const Room &typed)
{
    Announcement told;
    recordTyping(typed, told);
    const Room &stored = RoomAt(CurrentRoom);
    if (typed != stored)
        record(
            Step{"Update", {{CurrentRoom, typed, stored}}, std::nullopt, CurrentRoom, CurrentRoom},
            told);
    tell(told);
}

// New and Load: the step holds each room that differs from before, with the typing let go at the
// question in place of the current room's before, and WorldFile when it becomes `file`.
Announcement AreaDocument::replaceArea(const Area &after, const std::string &file, std::string name,
                                       const std::optional<Room> &typed)
{
    Announcement told;
    told.anotherArea = true;
    // Has to come before the step of New or Load is recorded, so that undo meets that step first
    // and the typing's own "Set" after it.
    recordTyping(typed, told);
    Step step{std::move(name), {}, std::nullopt, CurrentRoom, CurrentRoom};
    for (std::int16_t n = 0; n < RoomCount; ++n) {
        const Room &now = after[static_cast<std::size_t>(n)];
        const Room &before = n == CurrentRoom && typed ? *typed : RoomAt(n);
        if (before != now)
            step.rooms.push_back({n, before, now});
    }
    for (const RoomChange &change : step.rooms)
        setRoom(change.room, change.after, told);
    // The old name has to be taken here, before setWorldFile overwrites it.
    if (file != WorldFile)
        step.file = FileChange{WorldFile, file};
    setWorldFile(file, told);
    record(std::move(step), told);
    return told;
}

void AreaDocument::newArea(const std::optional<Room> &typed)
{
    tell(replaceArea(Area{}, {}, "New", typed));
}

void AreaDocument::merge(const std::string &path, const Area &read, const FileState &state,
                         const std::optional<Room> &typed)
{
    Area after = rooms();
    for (std::size_t n = 0; n < after.size(); ++n) {
        if (!read[n].Title.empty())
            after[n] = read[n];
    }
    const Announcement told =
        replaceArea(after, path, "Load " + std::string(FileName(path)), typed);
    // Noted before tell, because a listener that asks isUnsaved must already compare with the file
    // just read. Titled rooms kept from before the Load are not in `read`, so they count as
    // unsaved.
    noted_[path] = Noted{state, read};
    tell(told);
}

void AreaDocument::adopt(const std::string &path, const FileState &state)
{
    Announcement told;
    setWorldFile(path, told);
    noted_[path] = Noted{state, Area{}};
    tell(told);
}

void AreaDocument::saved(const std::string &path, const FileState &state)
{
    Announcement told;
    setWorldFile(path, told);
    // Copies the stored tables; typing the window has not stored is not part of it and still
    // counts as unsaved.
    noted_[path] = Noted{state, rooms()};
    tell(told);
}

void AreaDocument::saveFailed(const std::string &path, const std::optional<FileState> &written)
{
    Announcement told;
    // A path not noted before gets an entry with an empty area here, so titled rooms still count
    // as unsaved.
    if (written) {
        setWorldFile(path, told);
        noted_[path].state = *written; // what it holds counts as it did
    } else if (path == WorldFile) {
        setWorldFile({}, told);
    }
    tell(told);
}

void AreaDocument::goTo(std::int16_t room)
{
    Announcement told;
    setCurrentRoom(room, told);
    tell(told);
}

void AreaDocument::selectExit(std::string_view word)
{
    Announcement told;
    if (word != CurrentExit) {
        store::CurrentExit = word;
        told.currentExit = true;
    }
    tell(told);
}

bool AreaDocument::apply(const Edit &edit)
{
    Announcement told;
    Step step{edit.name, {}, std::nullopt, CurrentRoom, edit.goTo.value_or(CurrentRoom)};
    // Collects the before values while the tables are untouched; a room number outside 0 to 99
    // throws here, before any room is written.
    for (const auto &[n, room] : edit.rooms) {
        if (RoomAt(n) != room)
            step.rooms.push_back({n, RoomAt(n), room});
    }
    for (const RoomChange &change : step.rooms)
        setRoom(change.room, change.after, told);
    // Read before the step is moved from. It counts rooms only, so an edit that merely moves to
    // another room returns false.
    const bool changed = !step.rooms.empty();
    if (edit.goTo)
        setCurrentRoom(*edit.goTo, told);
    record(std::move(step), told);
    tell(told);
    return changed;
}

void AreaDocument::walk(const Step &step, bool back)
{
    Announcement told;
    told.history = true;
    for (const RoomChange &change : step.rooms)
        setRoom(change.room, back ? change.before : change.after, told);
    if (step.file) {
        const std::string &from = back ? step.file->after : step.file->before;
        const std::string &to = back ? step.file->before : step.file->after;
        // After New on a.loc the step left no name, so undo restores a.loc only while WorldFile is
        // still empty; if the area was saved as b.loc since, b.loc stays.
        if (WorldFile == from)
            setWorldFile(to, told);
    }
    // Moves are not steps, so the user may be in another room by now; this shows the one the step
    // belongs to.
    setCurrentRoom(back ? step.roomBefore : step.roomAfter, told);
    tell(told);
}

bool AreaDocument::undo()
{
    const Step *step = history_.undo();
    if (step)
        walk(*step, true);
    return step != nullptr;
}

bool AreaDocument::redo()
{
    const Step *step = history_.redo();
    if (step)
        walk(*step, false);
    return step != nullptr;
}

} // namespace Module
