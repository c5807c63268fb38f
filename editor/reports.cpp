#include "reports.h"

#include <QFile>
#include <QStringList>

#include <map>

namespace reports {

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The system's reason, with the path in front unless the reason already names it.
QString pathAndReason(const std::string &path, const std::string &error)
{
    if (error.empty())
        return PathText(path) + QStringLiteral(": the system gave no reason");
    if (error.find(path) != std::string::npos)
        return QFile::decodeName(QByteArray::fromStdString(error));
    return PathText(path) + QStringLiteral(": ") + text(error);
}

// One line a room: "Room 5: Title (longer than 254 characters), Desc (more than 20 lines)".
QStringList roomLines(const std::vector<Module::FieldProblem> &problems)
{
    std::map<int, QStringList> fields;
    for (const Module::FieldProblem &problem : problems)
        fields[problem.room] << text(problem.field) + QStringLiteral(" (") + text(problem.reason) +
                                    QStringLiteral(")");
    QStringList lines;
    for (const auto &[room, list] : fields)
        lines << QStringLiteral("Room %1: %2").arg(room).arg(list.join(QStringLiteral(", ")));
    return lines;
}

// A list short enough for the box is shown whole; a longer one starts in the box and goes on in
// its details, so the box never grows taller than the screen.
constexpr qsizetype ShownRooms = 10;

messages::Message problemList(messages::Kind kind, const QString &heading,
                              const std::vector<Module::FieldProblem> &problems)
{
    const QStringList lines = roomLines(problems);
    messages::Message message{kind, heading, {}};
    message.text += QStringLiteral("\n") + lines.mid(0, ShownRooms).join(QStringLiteral("\n"));
    if (lines.size() > ShownRooms) {
        message.text +=
            QStringLiteral("\nand %1 more rooms (see the details).").arg(lines.size() - ShownRooms);
        message.details = lines.join(QStringLiteral("\n"));
    }
    return message;
}

} // namespace

std::optional<messages::Message> LoadFailure(const std::string &path,
                                             const Module::LoadResult &result)
{
    if (result.readable)
        return std::nullopt;
    return messages::Message{messages::Kind::Warning,
                             QStringLiteral("The area could not be loaded.\n") +
                                 pathAndReason(path, result.error) +
                                 QStringLiteral("\nNothing was changed."),
                             {}};
}

std::optional<messages::Message> NotHeldExactly(const std::string &path,
                                                const Module::LoadResult &result)
{
    if (!result.readable || result.notHeldExactly.empty())
        return std::nullopt;
    return problemList(
        messages::Kind::Warning,
        QStringLiteral("Loaded %1, but these values differ from the file:").arg(PathText(path)),
        result.notHeldExactly);
}

std::optional<messages::Message> SaveOutcome(const std::string &path,
                                             const Module::SaveResult &result)
{
    if (!result.ok)
        return messages::Message{messages::Kind::Warning,
                                 QStringLiteral("The area was not saved.\n") +
                                     pathAndReason(path, result.error) +
                                     QStringLiteral("\nThe next Save asks where to save it."),
                                 {}};
    if (result.notReadBackWhole.empty())
        return std::nullopt;
    return problemList(messages::Kind::Warning,
                       QStringLiteral("Saved to %1, but these values will not load back whole:")
                           .arg(PathText(path)),
                       result.notReadBackWhole);
}

messages::Message ChangedElsewhere(const std::string &path)
{
    return messages::Message{
        messages::Kind::Warning,
        PathText(path) + QStringLiteral(" was changed by another program since it was loaded or "
                                        "saved here. Saving now replaces those changes in every "
                                        "room this editor holds."),
        {}};
}

QString PathText(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

messages::Message RefusedExit(std::string_view direction, int room, const std::string &loc,
                              std::optional<std::int16_t> target)
{
    const QString where =
        target ? QStringLiteral("room %1").arg(*target)
               : QStringLiteral("\"%1\", a number too large for a room").arg(text(loc));
    return messages::Message{
        messages::Kind::Information,
        QStringLiteral("The %1 exit leads to %2, but the area's rooms are 0 to 99.\n"
                       "You stay in room %3.")
            .arg(text(direction), where, QString::number(room)),
        {}};
}

} // namespace reports
