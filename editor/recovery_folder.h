#pragma once

// Where the editor keeps its recovery copies and notes, and what their names say. Each running
// editor keeps at most one copy and one note, named by the world file they concern (its name and a
// hash of its full path, or "new-area") and by the editor's process, so that two editors never
// write over each other's copy, and the copy a crashed editor left stays whole until it is
// restored or discarded:
//
//   $XDG_STATE_HOME/vordale-world-editor/recovery/castle.loc-89ab01cd23ef4567.4321-981234.copy
//   $XDG_STATE_HOME/vordale-world-editor/recovery/castle.loc-89ab01cd23ef4567.4321-981234.note

#include "worldfile/editor_note.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace recovery {

// $XDG_STATE_HOME/vordale-world-editor/recovery, with ~/.local/state where XDG_STATE_HOME is unset,
// empty or not an absolute path. Read each time: a test gives each editor a folder of its own.
QString Folder();

// What the names of a world file's copies and notes start with; "new-area" for no world file.
QString StemOf(const std::string &worldFile);

// This process, as its note tells it, with `worldFile` as the file it has open.
Module::EditorNote ThisEditor(const std::string &worldFile);
// The running process `process` as its note would tell it (its start as the system tells it),
// with `worldFile` open.
Module::EditorNote EditorOfProcess(std::int64_t process, const std::string &worldFile);
// What tells one editor's files from another's: its process and its start.
QString TokenOf(const Module::EditorNote &editor);

// Whether the editor a note names is still running. A note of another machine counts as running:
// this machine cannot tell, and its work is not this editor's to take.
bool StillRunning(const Module::EditorNote &editor);

// One editor's files for a stem.
struct Kept
{
    QString token;
    QString copy;                             // the path of its copy; empty when it has none
    QString note;                             // the path of its note; empty when it has none
    std::optional<Module::EditorNote> editor; // its note as read
    QDateTime written;                        // when its copy was written
};

// Every editor's files for `stem`, the copies written last first.
std::vector<Kept> KeptFor(const QString &stem);

// The paths of an editor's copy and note for `stem`.
QString CopyPath(const QString &stem, const QString &token);
QString NotePath(const QString &stem, const QString &token);

// A path of the file layer, as the system's bytes.
std::string CorePath(const QString &path);

} // namespace recovery
