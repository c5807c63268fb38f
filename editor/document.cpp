/*
 * Passes what the area announces on to the views as Qt signals, one for each part marked as
 * changed, with changed() closing the round.
 */
#include "document.h"

Document::Document(QObject *parent)
    : QObject(parent)
{
    area_.setListener([this](const Module::Announcement &told) { announce(told); });
}

void Document::announce(const Module::Announcement &told)
{
    if (!told.rooms.empty())
        emit roomsChanged();
    if (told.worldFile)
        emit worldFileChanged();
    // The number is read from the area when emitting.
    if (told.currentRoom)
        emit currentRoomChanged(area_.currentRoom());
    if (told.currentExit)
        emit currentExitChanged();
    if (told.history)
        emit historyChanged();
    if (told.anotherArea)
        emit anotherArea();
    emit changed();
}
