/*
 * Turns the results of loads, saves, replacements and refused walks into message values; nothing
 * is shown here, the caller hands the message to a dialog. Functions that return an optional give
 * nothing when there is nothing to tell. Lists of field values go through problemList(), whose
 * rows make the dialog side choose its list box over the plain one. Paths pass through PathText()
 * and the core's other texts through text(), because the two are decoded differently.
 */
#include "reports.h"

#include <QFile>
#include <QStringList>

namespace reports {

namespace {

// Takes the bytes as UTF-8. A string_view need not end in a zero byte, so its length is passed
// along.
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The system's reason, with the path in front unless the reason already names it.
QString pathAndReason(const std::string &path, const std::string &error)
{
    // Without this case the message would end in a bare colon after the path.
    if (error.empty())
        return PathText(path) + QStringLiteral(": the system gave no reason");
    // The whole reason is decoded as a file name, so the path inside it reads as PathText() would
    // show it. For "a.wld", the reason "a.wld: denied" stays as it is, while "denied" becomes
    // "a.wld: denied".
    if (error.find(path) != std::string::npos)
        return QFile::decodeName(QByteArray::fromStdString(error));
    return PathText(path) + QStringLiteral(": ") + text(error);
}

// The summary in the text, then one row a value: a list of any length scrolls inside the box, so
// the box never grows taller than the screen.
messages::Message problemList(const QString &summary,
                              const std::vector<Module::FieldProblem> &problems)
{
    messages::Message message{messages::Kind::Warning, summary, {}};
    message.list.columns = {QStringLiteral("Room"), QStringLiteral("Field"),
                            QStringLiteral("Reason")};
    // Each row's texts match the three columns above by position, so a change to one needs the
    // same change to the other.
    for (const Module::FieldProblem &problem : problems)
        message.list.rows << QStringList{QString::number(problem.room), text(problem.field),
                                         text(problem.reason)};
    return message;
}

// "1 value", "2 values", ...
QString values(std::size_t count)
{
    // Zero would read "0 values", but the callers here return before this when their list is
    // empty.
    return count == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(count);
}

} // namespace

std::optional<messages::Message> LoadFailure(const std::string &path,
                                             const Module::LoadResult &result)
{
    // Only `readable` counts here. A file that was read but holds differing values is left to
    // NotHeldExactly(), so one result never gets both messages.
    if (result.readable)
        return std::nullopt;
    return messages::Message{messages::Kind::Warning,
                             QStringLiteral("The area could not be loaded.\n") +
                                 pathAndReason(path, result.error) +
                                 QStringLiteral("\nNothing was changed."),
                             {}};
}

messages::Message NoRoomLoaded(const std::string &path)
{
    return {messages::Kind::Information,
            PathText(path) + QStringLiteral(" holds no room with a title; nothing was loaded"),
            {}};
}

std::optional<messages::Message> NotHeldExactly(const std::string &path,
                                                const Module::LoadResult &result)
{
    if (!result.readable || result.notHeldExactly.empty())
        return std::nullopt;
    // One count picks both noun and verb: "1 value differs", "3 values differ".
    const std::size_t count = result.notHeldExactly.size();
    // The three texts are filled in by one arg() call, so a path that itself contains "%2" is not
    // taken for a placeholder.
    return problemList(QStringLiteral("Loaded %1, but %2 %3 from the file:")
                           .arg(PathText(path), values(count),
                                count == 1 ? QStringLiteral("differs") : QStringLiteral("differ")),
                       result.notHeldExactly);
}

std::optional<messages::Message> SaveOutcome(const std::string &path,
                                             const Module::SaveResult &result)
{
    // This test comes before the plain failure because it is the narrower case of it; the other
    // way round it would never be reached.
    if (!result.ok && result.file.exists)
        return messages::Message{messages::Kind::Warning,
                                 QStringLiteral("The area was written, but may not be kept.\n") +
                                     pathAndReason(path, result.error) +
                                     QStringLiteral("\nIt counts as unsaved until a save is done "
                                                    "whole."),
                                 {}};
    if (!result.ok)
        return messages::Message{messages::Kind::Warning,
                                 QStringLiteral("The area was not saved.\n") +
                                     pathAndReason(path, result.error) +
                                     QStringLiteral("\nThe next Save asks where to save it."),
                                 {}};
    // Only a save that succeeded gets here, so values that will not read back are listed just for
    // those.
    if (result.notReadBackWhole.empty())
        return std::nullopt;
    return problemList(QStringLiteral("Saved to %1, but %2 will not load back whole:")
                           .arg(PathText(path), values(result.notReadBackWhole.size())),
                       result.notReadBackWhole);
}

messages::Message Replaced(const std::string &summary,
                           const std::vector<Module::FieldProblem> &problems)
{
    if (problems.empty())
        return {messages::Kind::Information, text(summary), {}};
    // The summary becomes the start of a warning: "Replaced 7 times in 5 rooms, but 2 values will
    // not load back whole:".
    return problemList(QStringLiteral("%1, but %2 will not load back whole:")
                           .arg(text(summary), values(problems.size())),
                       problems);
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
    // For reading only: bytes that cannot be decoded are not kept, so the result need not lead
    // back to the same file.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

messages::Message RefusedExit(std::string_view direction, int room, const std::string &loc,
                              std::optional<std::int16_t> target)
{
    // A target of 250 reads "room 250". A loc of "70000" does not fit 16 bits, so there is no
    // target and the loc is quoted as it was written.
    const QString where =
        target ? QStringLiteral("room %1").arg(*target)
               : QStringLiteral("\"%1\", a number too large for a room").arg(text(loc));
    // The arg() that fills several places at once takes only strings, hence QString::number(); it
    // also leaves a "%3" inside the quoted loc alone.
    return messages::Message{
        messages::Kind::Information,
        QStringLiteral("The %1 exit leads to %2, but the area's rooms are 0 to 99.\n"
                       "You stay in room %3.")
            .arg(text(direction), where, QString::number(room)),
        {}};
}

} // namespace reports
