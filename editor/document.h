#pragma once

// The area document as the window's views see it: the one object that changes the area, and the
// signals its announcements become. Views read it and listen; they change the area only by asking
// the document.

#include "world/area_document.h"

#include <QObject>

class Document : public QObject
{
    Q_OBJECT
public:
    // A fresh document: the area as the editor starts (every room reset, no world file).
    explicit Document(QObject *parent = nullptr);

    Module::AreaDocument &area() { return area_; }
    const Module::AreaDocument &area() const { return area_; }

    // What is unsaved as the rooms stand, the window's typing apart; the window adds its own.
    bool unsaved() const { return area_.isUnsaved(); }

signals:
    // After every change of the rooms: a store, Clear, New, Load, undo, redo and the edits. Once a
    // change, however many rooms it changed.
    void roomsChanged();
    // After WorldFile changed: New, Load, Save (as), a failed save, undo and redo.
    void worldFileChanged();
    // After CurrentRoom changed, to `room`.
    void currentRoomChanged(int room);
    void currentExitChanged();
    // After what Undo and Redo would do changed.
    void historyChanged();
    // After New or Load brought another area as a whole.
    void anotherArea();
    // After every change at all, once, after the signals above.
    void changed();

private:
    void announce(const Module::Announcement &told);

    Module::AreaDocument area_;
};
