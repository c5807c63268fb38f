/*
 * Stands in for the user when the editor tells, asks or wants a file. The question methods take
 * the oldest queued answer through next, or a fixed fallback once the queue is empty, so a test
 * queues its answers before the action that asks. Most calls are first put on record for the test
 * to check afterwards. With realBoxes or realFileDialog set, the call goes on to
 * messages::ScreenDialogs instead and the box's queued answers stay where they are.
 */
#include "scripted_dialogs.h"

namespace testdialogs {

namespace {

// The first answer left, taken; `otherwise` when none is left.
template <typename Answer>
Answer next(std::deque<Answer> &answers, const Answer &otherwise)
{
    // Copied, not held by reference: pop_front destroys the front element, and a reference to it
    // would dangle by the return.
    const Answer answer = answers.empty() ? otherwise : answers.front();
    if (!answers.empty())
        answers.pop_front();
    return answer;
}

} // namespace

void ScriptedDialogs::tell(QWidget *parent, const messages::Message &message)
{
    told.push_back(message);
    if (realBoxes)
        messages::ScreenDialogs().tell(parent, message);
}

bool ScriptedDialogs::confirm(QWidget *parent, const messages::Message &question,
                              const QString &action)
{
    // Recorded before the real box opens, so the question can be read while that box still waits
    // for its answer.
    asked.push_back(question);
    if (realBoxes)
        return messages::ScreenDialogs().confirm(parent, question, action);
    return next(confirmations, false);
}

messages::SaveChangesAnswer ScriptedDialogs::askSaveChanges(QWidget *parent,
                                                            const messages::Message &question)
{
    askedChanges.push_back(question);
    if (realBoxes)
        return messages::ScreenDialogs().askSaveChanges(parent, question);
    return next(saveChanges, messages::SaveChangesAnswer::DontSave);
}

messages::RestoreAnswer ScriptedDialogs::askRestore(QWidget *parent,
                                                    const messages::Message &question)
{
    askedRestore.push_back(question);
    if (realBoxes)
        return messages::ScreenDialogs().askRestore(parent, question);
    return next(restores, messages::RestoreAnswer::Later);
}

messages::YesNoCancel ScriptedDialogs::askYesNoCancel(QWidget *parent,
                                                      const messages::Message &question)
{
    askedYesNo.push_back(question);
    if (realBoxes)
        return messages::ScreenDialogs().askYesNoCancel(parent, question);
    return next(yesNoCancel, messages::YesNoCancel::Yes);
}

std::optional<QString> ScriptedDialogs::askGoTo(QWidget *parent, int current)
{
    if (realBoxes)
        return messages::ScreenDialogs().askGoTo(parent, current);
    // The fallback is spelled as a full optional because next deduces Answer from both arguments;
    // std::nullopt has another type and would not compile.
    return next(goTos, std::optional<QString>());
}

std::optional<int> ScriptedDialogs::askRoomNumber(QWidget *parent,
                                                  const messages::RoomNumberQuestion &question)
{
    roomQuestions.push_back(question);
    if (realBoxes)
        return messages::ScreenDialogs().askRoomNumber(parent, question);
    return next(rooms, std::optional<int>());
}

messages::ExitsAnswer ScriptedDialogs::askClearExits(QWidget *parent,
                                                     const messages::Message &question,
                                                     std::size_t exits)
{
    askedExits.push_back(question);
    if (realBoxes)
        return messages::ScreenDialogs().askClearExits(parent, question, exits);
    return next(exitsAnswers, messages::ExitsAnswer::Clear);
}

std::optional<messages::FindRequest>
ScriptedDialogs::askFind(QWidget *parent, const messages::FindRequest &last,
                         const std::function<QString(const messages::FindRequest &)> &count)
{
    if (realBoxes)
        return messages::ScreenDialogs().askFind(parent, last, count);
    const auto answer = next(finds, std::optional<messages::FindRequest>());
    // A cancelled search has no request to count. For a real one the editor's own count function
    // runs here, and its text is kept for the test.
    if (answer)
        findCounts.push_back(count(*answer));
    return answer;
}

std::optional<messages::ReplaceRequest>
ScriptedDialogs::askReplace(QWidget *parent, const messages::ReplaceRequest &last)
{
    if (realBoxes)
        return messages::ScreenDialogs().askReplace(parent, last);
    return next(replaces, std::optional<messages::ReplaceRequest>());
}

std::optional<messages::NewRoom> ScriptedDialogs::askNewRoom(QWidget *parent, int suggested)
{
    suggestedRooms.push_back(suggested);
    if (realBoxes)
        return messages::ScreenDialogs().askNewRoom(parent, suggested);
    return next(newRooms, std::optional<messages::NewRoom>());
}

QString ScriptedDialogs::chooseFile(forms::CommonDialog &dialog, forms::CommonDialog::Mode mode)
{
    // The settings are copied before the lines below change FilterIndex and FileName, so the
    // record holds what the editor asked for and not what the user chose.
    dialogs.push_back({mode, dialog.Flags, dialog.DialogTitle, dialog.Filter, dialog.DefaultExt,
                       dialog.FileName, dialog.startFolder(), dialog.FilterIndex});
    // With no filter queued the dialog keeps its own index. This also runs ahead of the real
    // dialog, so a queued filter is already set when that is shown.
    dialog.FilterIndex = next(filters, dialog.FilterIndex);
    if (realFileDialog)
        return messages::ScreenDialogs().chooseFile(dialog, mode);
    // An empty answer means cancelled and leaves FileName as the editor set it.
    const QString answer = next(files, QString());
    if (!answer.isEmpty())
        dialog.FileName = answer; // as the dialog keeps the path chosen
    return answer;
}

} // namespace testdialogs
