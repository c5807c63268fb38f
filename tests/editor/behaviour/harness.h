#pragma once

// What every behaviour test needs: a freshly started editor in its own folder, the user's hands
// (typing, clicking, the scroll bar's parts), and a script in place of the message boxes, the
// questions and the file dialog.

#include "area_map/area_map_window.h"
#include "frmEditor.h"
#include "scripted_dialogs.h"
#include "small_area.h"

#include <QApplication>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace behaviour {

using testdialogs::DialogShown;
using testdialogs::ScriptedDialogs;

// One test's editor: a new window shown (offscreen), with a fresh area document of its own, its own
// temporary folder, and in it its own folders for the recovery copies and the settings. Messages
// are recorded, not shown; the file dialog and the questions answer from a script.
class Editor
{
public:
    // What a test sets up before the editor starts (a recovery copy to be offered, a recent file),
    // with the editor's folders already in place; the editor itself is not made yet.
    using BeforeStart = std::function<void(Editor &)>;

    explicit Editor(const BeforeStart &beforeStart = {});
    ~Editor();
    Editor(const Editor &) = delete;
    Editor &operator=(const Editor &) = delete;

    frmEditor &form() { return *form_; }
    frmEditor *operator->() { return form_.get(); }
    Module::AreaDocument &area() { return form_->document().area(); }

    // From BeforeStart: the editor starts as `vordale-world-editor PATH` does, the file opened as
    // the window shows, before the events of its start are handled.
    void openAtStart(const QString &path) { openAtStart_ = path; }

    // A path inside the test's folder.
    QString path(const QString &name) const;
    // The folder of the recovery copies: XDG_STATE_HOME's, as this editor sees it.
    QString recoveryFolder() const;

    // The next path the file dialog "chooses"; "" cancels. With no answer left it cancels.
    void answerDialog(const QString &path) { dialogs_.files.push_back(path); }
    // Puts the real QFileDialog back for the rest of this test.
    void useRealDialog() { dialogs_.realFileDialog = true; }
    // Shows messages in real message boxes for the rest of this test.
    void useRealMessageBox() { dialogs_.realBoxes = true; }

    // The next answer to a question with an action and Cancel (whether to save over another
    // program's changes, whether to relink an exit): true for the action. With no answer left it
    // cancels, as the question's default button does.
    void answerQuestion(bool yes) { dialogs_.confirmations.push_back(yes); }
    // The next answer to the question before unsaved work goes (closing, New, Load). With no
    // answer left it answers Don't Save, so that a test of something else goes on as it did
    // before the question was asked.
    void answerChanges(messages::SaveChangesAnswer answer)
    {
        dialogs_.saveChanges.push_back(answer);
    }
    void answerYesNoCancel(messages::YesNoCancel answer) { dialogs_.yesNoCancel.push_back(answer); }
    // The next answer to the offer of unsaved work left behind. With no answer left: Later.
    void answerRestore(messages::RestoreAnswer answer) { dialogs_.restores.push_back(answer); }
    // The next text "typed" into Go to room (a number or the start of a title); empty cancels.
    // With none left it cancels.
    void answerGoTo(std::optional<QString> typed) { dialogs_.goTos.push_back(typed); }
    // The next room number "typed" where Move room or Copy room asks; empty cancels. With none
    // left it cancels.
    void answerRoom(std::optional<int> room) { dialogs_.rooms.push_back(room); }
    // The next answer to Delete room's question about the exits that lead there. With none left
    // it answers Clear them, the default.
    void answerExits(messages::ExitsAnswer answer) { dialogs_.exitsAnswers.push_back(answer); }
    // The next text to find, and to replace, with their options; empty cancels. With none left
    // each cancels.
    void answerFind(std::optional<messages::FindRequest> find) { dialogs_.finds.push_back(find); }
    void answerReplace(std::optional<messages::ReplaceRequest> replace)
    {
        dialogs_.replaces.push_back(replace);
    }
    // The next room "made" in the dialog of New room through this exit; empty cancels.
    void answerNewRoom(std::optional<messages::NewRoom> room) { dialogs_.newRooms.push_back(room); }

    const std::vector<DialogShown> &dialogsShown() const { return dialogs_.dialogs; }
    const std::vector<messages::Message> &told() const { return dialogs_.told; }
    const std::vector<messages::Message> &asked() const { return dialogs_.asked; }
    const std::vector<messages::Message> &askedChanges() const { return dialogs_.askedChanges; }
    const std::vector<messages::Message> &askedYesNo() const { return dialogs_.askedYesNo; }
    const std::vector<messages::Message> &askedRestore() const { return dialogs_.askedRestore; }
    const std::vector<int> &suggestedRooms() const { return dialogs_.suggestedRooms; }
    const std::vector<messages::RoomNumberQuestion> &roomQuestions() const
    {
        return dialogs_.roomQuestions;
    }
    const std::vector<messages::Message> &askedExits() const { return dialogs_.askedExits; }
    const QStringList &findCounts() const { return dialogs_.findCounts; }

    // Changes room `n` as an edit of the area document, as if the user had made it earlier; the
    // window shows it only once it shows the room again. An undo step of its own.
    void changeRoom(int n, const std::function<void(Module::Room &)> &change);
    // The world file named, as a file the first Save writes.
    void nameWorldFile(const std::string &path);

private:
    QTemporaryDir folder_;
    QString openAtStart_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<frmEditor> form_;
};

// Opens the area map with Ctrl+M, as the user does, and waits until it shows.
area_map::AreaMapWindow &openAreaMap(frmEditor &form);

// Replaces a box's text by typing, as a user does: select all, then type.
void type(QWidget *box, const QString &text);
// Types lines into the description box, pressing Enter between them.
void typeLines(QWidget *box, const QStringList &lines);
void click(QWidget *widget);
void doubleClick(QWidget *widget);
// Clicks a part of the scroll bar: its arrows (SC_ScrollBarSubLine, SC_ScrollBarAddLine) or its
// track on either side of the thumb (SC_ScrollBarSubPage, SC_ScrollBarAddPage).
void clickScrollBar(forms::ScrollBar *bar, QStyle::SubControl part);
// Goes to room `room` with the scroll bar's track and arrows, the way a user would.
void scrollTo(frmEditor &form, int room);
// Chooses a level in the list with the keyboard.
void chooseLevel(forms::ComboList *list, int index);

// Runs `act` on the modal dialog of type T as soon as one shows: the statement that opens it
// blocks until the dialog is closed, so the hands must be set up first.
template <typename T>
void whenModalShows(std::function<void(T *)> act)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

// Runs `act` on the popup of type T (a menu) as soon as one shows, as whenModalShows does.
template <typename T>
void whenPopupShows(std::function<void(T *)> act)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto *popup = qobject_cast<T *>(QApplication::activePopupWidget())) {
            poll->stop();
            poll->deleteLater();
            act(popup);
        }
    });
    poll->start(10);
}

void writeFile(const QString &path, const QByteArray &bytes);

// Makes a file read-only for as long as it lives. Root writes through permission bits, so for root
// the file is also marked immutable, where the file system allows it; `held()` says whether the
// file really is read-only now.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;
    bool held() const { return held_; }

private:
    QString path_;
    bool immutable_ = false;
    bool held_ = false;
};
QByteArray readFile(const QString &path);

// Puts the rooms into the area as one edit of their own, as if the user had made them earlier;
// every other room is reset.
void setRooms(Editor &editor, const std::vector<AreaRoom> &rooms);
// Each room of the area with a title, in room order, as "5 South room | N 0, W 7".
QStringList describedRooms(const Module::Area &area);

// The four texts of room `room`'s exit in direction `word`, set as Editor::changeRoom sets them.
struct ExitTexts
{
    std::string loc, area, msg, look;
};
void setExit(Editor &editor, int room, std::string_view word, const ExitTexts &texts);

} // namespace behaviour
