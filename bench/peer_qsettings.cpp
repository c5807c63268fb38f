/*
 * Loads and saves a world's texts through QSettings in its INI format, converting between
 * std::string and QString on the way. Load and Save convert the key names once, then open each
 * section as a group and go through its keys. The benchmarks reach both through QSettingsPeer.
 */
#include "peers.h"

#include <QSettings>
#include <QString>
#include <QStringList>

namespace {

QStringList QtNames(const std::vector<std::string> &names)
{
    QStringList qtNames;
    for (const std::string &name : names)
        qtNames.append(QString::fromStdString(name));
    return qtNames;
}

bool Load(const std::string &path, WorldText &world)
{
    QSettings file(QString::fromStdString(path), QSettings::IniFormat);
    const QStringList keys = QtNames(world.keys);
    for (std::size_t group = 0; group < world.groups.size(); ++group) {
        file.beginGroup(QString::fromStdString(world.groups[group]));
        // A missing key comes back as an empty text and replaces what the caller had there.
        for (std::size_t key = 0; key < world.keys.size(); ++key)
            world.at(group, key) = file.value(keys[key]).toString().toStdString();
        file.endGroup();
    }
    return file.status() == QSettings::NoError;
}

// QSettings reads the file when it exists, so what else it holds is kept; sync() writes it
// through QSaveFile, under a lock file.
bool Save(const std::string &path, const WorldText &world)
{
    QSettings file(QString::fromStdString(path), QSettings::IniFormat);
    const QStringList keys = QtNames(world.keys);
    for (std::size_t group = 0; group < world.groups.size(); ++group) {
        file.beginGroup(QString::fromStdString(world.groups[group]));
        for (std::size_t key = 0; key < world.keys.size(); ++key)
            file.setValue(keys[key], QString::fromStdString(world.at(group, key)));
        file.endGroup();
    }
    // setValue changes only memory; a failed write shows in the status after this call.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace

const Peer QSettingsPeer{Load, Save};
