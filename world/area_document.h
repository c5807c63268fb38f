#pragma once

// The area being edited as one object: the only code that changes the room tables, the editor
// state (WorldFile, CurrentRoom, CurrentExit) and the history. The tables and the state stay where
// they always were (room.h, editor_state.h), as the store this object changes; everything else
// reads them, and asks this object for every change.
//
// Every change is one call that takes its own "before", applies, records one named step where it
// changed the area, and then tells the listener once what changed. The document also owns what is
// unsaved: for each world file, what it held at the last Load or Save and the state its bytes
// were in then.

#include "edit.h"
#include "editor_state.h"
#include "file_state.h"
#include "history.h"
#include "room.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module {

// What one change did, told once the change is complete.
struct Announcement
{
    std::vector<std::int16_t> rooms; // the rooms whose contents changed, ascending
    bool worldFile = false;          // WorldFile names another file (or none)
    bool currentRoom = false;        // CurrentRoom is another room
    bool currentExit = false;        // CurrentExit is another direction
    bool history = false;            // what Undo and Redo would do is another step
    bool anotherArea = false;        // New or Load: the area as a whole is another one

    bool any() const
    {
        return !rooms.empty() || worldFile || currentRoom || currentExit || history || anotherArea;
    }
};

class AreaDocument
{
public:
    using Listener = std::function<void(const Announcement &)>;

    // A fresh document is the editor at its start: see start().
    AreaDocument();
    AreaDocument(const AreaDocument &) = delete;
    AreaDocument &operator=(const AreaDocument &) = delete;

    // The one listener, told after every change; the editor's signals, in a window.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // --- What it holds ---

    const Area &rooms() const { return Tables(); }
    const Room &room(int n) const { return RoomAt(n); }
    std::int16_t currentRoom() const { return CurrentRoom; }
    const std::string &currentExit() const { return CurrentExit; }
    const std::string &worldFile() const { return WorldFile; }

    // The steps Undo and Redo would take, or nullptr.
    const Step *nextUndo() const { return history_.nextUndo(); }
    const Step *nextRedo() const { return history_.nextRedo(); }
    std::size_t steps() const { return history_.size(); }
    // Grows with every change of the rooms, and only then.
    std::uint64_t version() const { return version_; }

    // Whether work would be lost if the area went now: the rooms differ, as a save sees them, from
    // what the world file held at its last Load or Save (the empty area before the first one, or
    // with no world file). `typed` is the current room as the window would store it, where the
    // window holds typing not stored yet.
    bool isUnsaved(const std::optional<Room> &typed = std::nullopt) const;
    // The state the bytes of `path` were in at its last Load or Save here, if any.
    std::optional<FileState> noted(const std::string &path) const;
    // What the world file held at its last Load or Save; the empty area before the first one, or
    // with no world file.
    const Area &heldByWorldFile() const;

    // --- Every change the editor can make ---

    // The editor's start: every room reset, CurrentRoom 0, CurrentExit "north", no world file, no
    // history and nothing noted of any file.
    void start();

    // The window's store into the current room ("Set"); false when it changed nothing.
    bool store(const Room &room);
    // Clear: the current room reset ("Clear").
    void clearRoom();
    // Update lets go of the window's typing, `typed`: an undo brings it back. The typing is kept
    // as a store of its own ("Set"), then the step of Update takes it away ("Update").
    void letGoOfTyping(const Room &typed);
    // New: every room reset and no world file ("New"). `typed`, where the user let typing go at
    // the question before, comes back with the undo, kept as a store of its own before it.
    void newArea(const std::optional<Room> &typed);
    // Load's merge of what was read from `path` ("Load castle.loc"): each room of `read` with a
    // title replaces the room here, the others stay; `path` becomes the world file, and `read` and
    // `state` are noted as what it holds. `typed` as for New.
    void merge(const std::string &path, const Area &read, const FileState &state,
               const std::optional<Room> &typed);
    // A file named to be edited that holds no room yet, or does not exist: the world file, noted
    // as holding nothing. No step.
    void adopt(const std::string &path, const FileState &state);
    // A save of the rooms as they stand to `path` is done, leaving the file in `state`: `path` is
    // the world file and holds the area now. No step.
    void saved(const std::string &path, const FileState &state);
    // A save to `path` failed: when it was the world file, the next Save asks where. What was
    // noted of it stays. No step. With `written`, the file was replaced all the same but the
    // change may not last (its folder could not be flushed): `path` is the world file, its new
    // state is noted, so that the next save sees no other program's change in it, and the area
    // stays unsaved until a save is done whole.
    void saveFailed(const std::string &path,
                    const std::optional<FileState> &written = std::nullopt);

    // A move: the room the window shows, a room number 0 to 99; and the exit it shows, a word of
    // the Direction table. No step.
    void goTo(std::int16_t room);
    void selectExit(std::string_view word);

    // An edit of rooms (edit.h: Link both ways, New room through this exit, Remove exit in
    // exit_pairs.h; Move room, Swap rooms, Copy room, Delete room in room_operations.h; Replace
    // in find_in_area.h; Restore unsaved work from a recovery copy in restore.h), as one step
    // under the edit's name; CurrentRoom goes where the edit says. False when it changed nothing.
    bool apply(const Edit &edit);

    // Takes the latest step back, or does the one undone last again: the rooms, WorldFile where
    // the step changed it and it still names the file the step left (a Save under another name
    // since stands), and CurrentRoom the room the step shows. False when there was none.
    bool undo();
    bool redo();

private:
    struct Noted
    {
        FileState state;
        Area held;
    };

    void record(Step step, Announcement &told);
    void recordTyping(const std::optional<Room> &typed, Announcement &told);
    void setRoom(std::int16_t n, const Room &room, Announcement &told);
    void setWorldFile(const std::string &path, Announcement &told);
    void setCurrentRoom(std::int16_t room, Announcement &told);
    Announcement replaceArea(const Area &after, const std::string &file, std::string name,
                             const std::optional<Room> &typed);
    void walk(const Step &step, bool back);
    void tell(const Announcement &told);

    History history_;
    std::map<std::string, Noted> noted_;
    std::uint64_t version_ = 0;
    Listener listener_;
};

} // namespace Module
