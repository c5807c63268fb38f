#pragma once

// What the editor remembers from one run to the next, in the platform's settings (QSettings in its
// native format under the program's name: ~/.config/vordale-world-editor.conf here): the files
// used last, the folder the file dialogs were last in, and the place of the area map.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace remembered {

// At most this many recent files are kept.
inline constexpr qsizetype RecentFileCount = 10;

// The files loaded or saved last, the latest first, each by its absolute path.
QStringList RecentFiles();
// `path` to the front of the list, once; the oldest beyond RecentFileCount go.
void AddRecentFile(const QString &path);
void RemoveRecentFile(const QString &path);

// The folder of the file last chosen in a file dialog; empty when none was yet.
QString LastFolder();
void SetLastFolder(const QString &folder);

// The area map window's place and size as QWidget::saveGeometry gives them; empty when it was
// never placed.
QByteArray AreaMapPlace();
void SetAreaMapPlace(const QByteArray &place);

} // namespace remembered
