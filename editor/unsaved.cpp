// What is unsaved, and the question before it goes: closing the window, the desktop session ending,
// New and Load ask while anything is unsaved. Whether it is, is a comparison of contents, not a
// flag set by events: typing a text and typing it back changes nothing.

#include "box_undo.h"
#include "frmEditor.h"
#include "messages.h"
#include "reports.h"
#include "transfer.h"
#include "world/editor_state.h"
#include "world/room.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QSessionManager>

#include <utility>

bool frmEditor::IsUnsaved() const
{
    const Module::Area &held = heldByWorldFile();
    if (!hasWindowEdits())
        return Module::DiffersWhenSaved(Module::Tables(), held);
    // The room shown counts as the window would store it: typed back to what the file holds, or
    // typed into a room without a title, which a save leaves out, it is no change.
    const Module::Room stored = Module::WindowRoom(*this, Module::RoomAt(Module::CurrentRoom));
    return !Module::SameWhenSaved(stored, held[static_cast<std::size_t>(Module::CurrentRoom)]) ||
           Module::DiffersWhenSaved(Module::Tables(), held, Module::CurrentRoom);
}

// What the world file held at its last Load or Save; with no file, the empty area of the start
// and of New.
const Module::Area &frmEditor::heldByWorldFile() const
{
    static const Module::Area emptyArea{};
    const auto noted = notedFiles_.find(Module::WorldFile);
    return Module::WorldFile.empty() || noted == notedFiles_.end() ? emptyArea : noted->second.held;
}

// New and Clear leave the window showing what it showed: that is no edit of the window's. What
// counts is what the window would store now against what it last showed or stored.
bool frmEditor::hasWindowEdits() const
{
    return Module::WindowRoom(*this, shownRoom_) != shownRoom_;
}

// After ShowRoom and ShowExit: the window shows the room as the tables hold it.
void frmEditor::windowShown()
{
    shownRoom_ = Module::RoomAt(Module::CurrentRoom);
    updateMenu();
}

// After StoreRoom: the window shows what the room now holds, and the store is a step of its own
// when it changed the room. What the boxes could undo by themselves is stored now, and is undone
// as that step.
void frmEditor::roomStored(Module::Room before)
{
    shownRoom_ = Module::RoomAt(Module::CurrentRoom);
    for (QWidget *box : typingBoxes())
        boxundo::ForgetTyping(box);
    record(Module::RoomStep(Module::CurrentRoom, std::move(before)));
    updateMenu();
}

void frmEditor::record(Module::Step step)
{
    if (history_.record(std::move(step)))
        tablesChanged();
}

void frmEditor::tablesChanged()
{
    ++tablesVersion_;
    updateMenu();
    emit TablesChanged();
}

void frmEditor::setWorldFile(const std::string &path)
{
    if (path == Module::WorldFile)
        return;
    Module::WorldFile = path;
    emit WorldFileChanged();
}

// Asks before unsaved work goes: true to go on (nothing is unsaved, it was saved now, or the user
// lets it go), false to stop (Cancel, or a save that was cancelled or failed).
bool frmEditor::maybeSave()
{
    if (!IsUnsaved())
        return true;
    const QString name = Module::WorldFile.empty()
                             ? QString()
                             : QFileInfo(reports::PathText(Module::WorldFile)).fileName();
    switch (messages::AskSaveChanges(this, messages::SaveChangesQuestion(name))) {
    case messages::SaveChangesAnswer::Save:
        return saveArea(false);
    case messages::SaveChangesAnswer::DontSave:
        return true;
    case messages::SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

void frmEditor::closeEvent(QCloseEvent *event)
{
    if (closingAgreed() || maybeSave())
        event->accept();
    else
        event->ignore();
}

bool frmEditor::closingAgreed() const
{
    return letGo_ && letGo_->tablesVersion == tablesVersion_ &&
           letGo_->window == Module::WindowRoom(*this, shownRoom_);
}

// The desktop session is ending: asked as a close is, and Cancel keeps the session going. Where
// the session allows no question, nothing can be asked and nothing is done.
void frmEditor::commitData(QSessionManager &manager)
{
    if (!manager.allowsInteraction())
        return;
    if (maybeSave())
        letGo_ = LetGo{tablesVersion_, Module::WindowRoom(*this, shownRoom_)};
    else
        manager.cancel();
    manager.release();
}

std::array<QWidget *, 9> frmEditor::typingBoxes() const
{
    return {txtTitle, txtDesc, txtExits,   txtBeforeExec, txtAfterExec,
            txtLoc,   txtArea, txtMessage, txtLook};
}

// The menu's Undo and Redo follow every edit of the window as it is made.
void frmEditor::watchEdits()
{
    for (QWidget *box : typingBoxes()) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            connect(line, &QLineEdit::textChanged, this, &frmEditor::updateMenu);
    }
    connect(txtDesc, &QPlainTextEdit::textChanged, this, &frmEditor::updateMenu);
    for (forms::CheckBox *box : {chkDark, chkFightable, chkCastable, chkTechable})
        connect(box, &QCheckBox::stateChanged, this, &frmEditor::updateMenu);
    connect(cmbGod, &QComboBox::currentIndexChanged, this, &frmEditor::updateMenu);
}
