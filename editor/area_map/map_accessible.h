#pragma once

// The map to a screen reader: the view is a list whose items are the room boxes, each named
// "Room 5: The Hall" and described by its exits. Graphics items have no accessible interface of
// their own, so the view's interface gives one to each box.

namespace area_map {

class MapView;

// Makes every MapView get the map's interface. Safe to call again.
void InstallMapAccessible();

// Tells a screen reader that the box of `room` is the one selected now (when the view has focus).
void TellSelected(const MapView &view, int room);

// Tells a screen reader that the map's boxes were replaced, so that it reads them afresh.
void TellRedrawn(MapView &view);

} // namespace area_map
