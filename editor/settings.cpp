/*
 * Reads and writes the remembered values through a Settings object made anew for each call, so no
 * copy is held here and a read sees what was written before it. A value never stored reads as
 * empty.
 */
#include "settings.h"

#include <QFileInfo>
#include <QSettings>

namespace remembered {

namespace {

const QString RecentKey = QStringLiteral("files/recent");
const QString FolderKey = QStringLiteral("dialogs/folder");
const QString MapPlaceKey = QStringLiteral("areaMap/place");

// The settings under the program's own name, whatever the application object is called.
class Settings : public QSettings
{
public:
    Settings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("vordale-world-editor"))
    {}
};

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList RecentFiles()
{
    return Settings().value(RecentKey).toStringList();
}

void AddRecentFile(const QString &path)
{
    const QString file = absolute(path);
    QStringList files = RecentFiles();
    // Removed first, so a file used again moves to the front instead of being listed twice.
    files.removeAll(file);
    files.prepend(file);
    Settings().setValue(RecentKey, files.mid(0, RecentFileCount));
}

void RemoveRecentFile(const QString &path)
{
    QStringList files = RecentFiles();
    // Compared as given, not made absolute: pass the path as RecentFiles() returned it.
    files.removeAll(path);
    Settings().setValue(RecentKey, files);
}

QString LastFolder()
{
    return Settings().value(FolderKey).toString();
}

void SetLastFolder(const QString &folder)
{
    // Absolute, as the next run may start in another directory.
    Settings().setValue(FolderKey, absolute(folder));
}

QByteArray AreaMapPlace()
{
    return Settings().value(MapPlaceKey).toByteArray();
}

void SetAreaMapPlace(const QByteArray &place)
{
    Settings().setValue(MapPlaceKey, place);
}

} // namespace remembered
