#pragma once

// Small areas for the map's tests, written as tables, and the map window shown as a user sees it.

#include "document.h"
#include "scripted_dialogs.h"

#include "area_map/area_map_window.h"

#include "world/room.h"

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace map_test {

struct Exit
{
    const char *direction; // a word of the Direction table: "north", ...
    std::string loc;
    std::string area = {};
};

struct Place
{
    int n;
    std::string title;
    std::vector<Exit> exits = {};
};

// The area document the maps of a test program show, as the editor has one.
Document &TestDocument();

// Starts the document afresh, then fills in the rooms given. A direction that is no word of the
// table stops the test program: the table itself is wrong.
void BuildArea(const std::vector<Place> &rooms);
// Changes room `n` through the document, as the editor would.
void ChangeRoom(int n, const std::function<void(Module::Room &)> &change);
// The world file named, as if the area had just been saved there: nothing is unsaved, but with
// no file at all.
void NameWorldFile(const std::string &path);

// A full area: rooms 0 to 99 on a 10 by 10 grid, "Room N" each, neighbours joined both ways.
void BuildGrid();

// Resets every room and the editor state, then fills the rooms with `area`'s.
void FillArea(const Module::Area &area);
// Harrowmere, the documentation's sample area, read from the source tree into the tables; the
// test stops when the file is missing.
void LoadHarrowmere();

// The map window, shown offscreen, active, and drawn from the tables as they are now.
struct ShownMap
{
    ShownMap();
    // Save picture's file dialog and messages, from a script.
    testdialogs::ScriptedDialogs dialogs;
    area_map::AreaMapWindow window{TestDocument(), nullptr};
};

// Asks the map to follow the tables and lets the event loop turn, which draws it.
void Refresh(area_map::AreaMapWindow &map);

// What the map draws, one line of text per item in the scene's order: "0-1" for a line of two
// exits, "0->1" for a line of one, "0-1 warning" for a line of a questionable loc; "0 east: 5
// error" for a stub.
QStringList DrawnLines(const area_map::AreaMapWindow &map);
QStringList DrawnStubs(const area_map::AreaMapWindow &map);
// The rooms that have a box, in room order.
QList<int> Boxes(const area_map::AreaMapWindow &map);

// The middle of the box of `room` in the view; a point just inside its side `side` (an index into
// Directions: north, south, west or east).
QPoint CentreOf(const area_map::MapView &view, int room);
QPoint EdgeOf(const area_map::MapView &view, int room, int side);
// Drags with the left button from `from` to `to` in the view, as a hand does.
void Drag(area_map::MapView &view, QPoint from, QPoint to);

} // namespace map_test
