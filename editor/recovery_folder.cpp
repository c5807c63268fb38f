#include "recovery_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>

#include <signal.h>
#include <unistd.h>

namespace recovery {

namespace {

const QString CopySuffix = QStringLiteral(".copy");
const QString NoteSuffix = QStringLiteral(".note");

// FNV-1a, 64 bits: the same path gives the same name in every run, as Qt's seeded hash would not.
std::uint64_t PathHash(const QByteArray &path)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : path)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return hash;
}

// The file's name as it can stand in another file's name: letters, digits, '.', '-' and '_',
// anything else as '_', and not so long that the name would pass the system's limit.
QString NamePart(const QString &fileName)
{
    QString part = fileName.left(64);
    for (QChar &c : part) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    }
    return part;
}

// The same file under every name it is given: its canonical path where it exists, else its
// absolute one.
QString FullPath(const std::string &worldFile)
{
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(worldFile)));
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

QByteArray FirstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine(256).trimmed();
}

// The process's start in clock ticks since the boot: the 22nd field of its stat, counted after
// the name, which may hold blanks and parentheses of its own.
std::optional<std::uint64_t> StartTicks(std::int64_t process)
{
    const QByteArray stat = FirstLineOf(QStringLiteral("/proc/%1/stat").arg(process));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    constexpr qsizetype StartField = 22 - 3; // the fields after the name begin with the 3rd
    bool ok = false;
    const std::uint64_t ticks =
        fields.size() > StartField ? fields[StartField].toULongLong(&ok) : 0;
    return ok ? std::optional(ticks) : std::nullopt;
}

// The system's boot time ("btime" of /proc/stat) and the ticks since.
QDateTime StartedAt(std::uint64_t ticks)
{
    QFile stat(QStringLiteral("/proc/stat"));
    qint64 boot = 0;
    if (stat.open(QIODevice::ReadOnly)) {
        for (QByteArray line = stat.readLine(); !line.isEmpty(); line = stat.readLine()) {
            if (line.startsWith("btime "))
                boot = line.mid(6).trimmed().toLongLong();
        }
    }
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    return QDateTime::fromSecsSinceEpoch(boot + static_cast<qint64>(ticks) /
                                                    (perSecond > 0 ? perSecond : 100));
}

QByteArray BootId()
{
    return FirstLineOf(QStringLiteral("/proc/sys/kernel/random/boot_id"));
}

bool ProcessExists(std::int64_t process)
{
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

} // namespace

QString Folder()
{
    QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/vordale-world-editor/recovery");
}

QString StemOf(const std::string &worldFile)
{
    if (worldFile.empty())
        return QStringLiteral("new-area");
    const QString path = FullPath(worldFile);
    return NamePart(QFileInfo(path).fileName()) + u'-' +
           QStringLiteral("%1").arg(PathHash(QFile::encodeName(path)), 16, 16, QChar(u'0'));
}

Module::EditorNote ThisEditor(const std::string &worldFile)
{
    return EditorOfProcess(QCoreApplication::applicationPid(), worldFile);
}

Module::EditorNote EditorOfProcess(std::int64_t process, const std::string &worldFile)
{
    const std::optional<std::uint64_t> ticks = StartTicks(process);
    return {process,
            QSysInfo::machineHostName().toStdString(),
            ticks ? StartedAt(*ticks).toString(Qt::ISODate).toStdString() : std::string(),
            BootId().toStdString(),
            ticks.value_or(0),
            worldFile};
}

QString TokenOf(const Module::EditorNote &editor)
{
    return QStringLiteral("%1-%2").arg(editor.process).arg(editor.startTicks);
}

bool StillRunning(const Module::EditorNote &editor)
{
    if (editor.host != QSysInfo::machineHostName().toStdString())
        return true;
    const std::string boot = BootId().toStdString();
    if (boot.empty() || editor.startTicks == 0)
        return ProcessExists(editor.process); // no start to tell it by
    return editor.boot == boot && StartTicks(editor.process) == editor.startTicks;
}

std::vector<Kept> KeptFor(const QString &stem)
{
    const QDir folder(Folder());
    const QString prefix = stem + u'.';
    std::map<QString, Kept> byToken;
    for (const QFileInfo &file : folder.entryInfoList({prefix + u'*'}, QDir::Files)) {
        const QString name = file.fileName();
        const bool copy = name.endsWith(CopySuffix);
        if (!copy && !name.endsWith(NoteSuffix))
            continue;
        const QString token = name.mid(prefix.size(), name.size() - prefix.size() - 5);
        Kept &kept = byToken[token];
        kept.token = token;
        if (copy) {
            kept.copy = file.filePath();
            kept.written = file.lastModified();
        } else {
            kept.note = file.filePath();
            kept.editor = Module::ReadEditorNote(CorePath(kept.note));
        }
    }
    std::vector<Kept> kept;
    for (auto &[token, files] : byToken)
        kept.push_back(std::move(files));
    std::ranges::sort(kept, [](const Kept &a, const Kept &b) { return a.written > b.written; });
    return kept;
}

QString CopyPath(const QString &stem, const QString &token)
{
    return Folder() + u'/' + stem + u'.' + token + CopySuffix;
}

QString NotePath(const QString &stem, const QString &token)
{
    return Folder() + u'/' + stem + u'.' + token + NoteSuffix;
}

std::string CorePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace recovery
