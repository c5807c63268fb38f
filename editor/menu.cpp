// The window's context menu: the commands beyond the form's buttons, each with its key. The form
// keeps its controls and has no menu bar; this menu opens on the window's background, with a right
// click outside the text boxes, the Menu key or Shift+F10.

#include "box_undo.h"
#include "frmEditor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

namespace {

QAction *menuAction(frmEditor *form, const char *name, const QString &text,
                    const QList<QKeySequence> &keys, void (frmEditor::*handler)())
{
    auto *action = new QAction(text, form);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, form, handler);
    return action;
}

// What the platform does with the Menu key: a context menu for the control that has the focus. A
// text box shows its own; every other control leaves it to the window.
void openMenuOfFocus(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != window)
        focus = window;
    const QPoint at = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &event);
}

} // namespace

void frmEditor::setUpMenu()
{
    mnuUndo = menuAction(this, "mnuUndo", QStringLiteral("&Undo"), {Qt::CTRL | Qt::Key_Z},
                         &frmEditor::mnuUndo_Click);
    mnuRedo = menuAction(this, "mnuRedo", QStringLiteral("&Redo"),
                         {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
                         &frmEditor::mnuRedo_Click);
    mnuSaveAs = menuAction(this, "mnuSaveAs", QStringLiteral("Save &as..."),
                           {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, &frmEditor::mnuSaveAs_Click);
    mnuGoToRoom = menuAction(this, "mnuGoToRoom", QStringLiteral("&Go to room..."),
                             {Qt::CTRL | Qt::Key_G}, &frmEditor::mnuGoToRoom_Click);
    mnuLinkBothWays = menuAction(this, "mnuLinkBothWays", QStringLiteral("&Link both ways"),
                                 {Qt::CTRL | Qt::Key_L}, &frmEditor::mnuLinkBothWays_Click);
    mnuNewRoom = menuAction(this, "mnuNewRoom", QStringLiteral("&New room through this exit..."),
                            {Qt::CTRL | Qt::SHIFT | Qt::Key_N}, &frmEditor::mnuNewRoom_Click);
    mnuRemoveExit = menuAction(this, "mnuRemoveExit", QStringLiteral("Re&move exit"), {},
                               &frmEditor::mnuRemoveExit_Click);
    mnuMoveRoom = menuAction(this, "mnuMoveRoom", QStringLiteral("M&ove room to..."),
                             {Qt::CTRL | Qt::SHIFT | Qt::Key_R}, &frmEditor::mnuMoveRoom_Click);
    mnuCopyRoom = menuAction(this, "mnuCopyRoom", QStringLiteral("&Copy room to..."),
                             {Qt::CTRL | Qt::SHIFT | Qt::Key_C}, &frmEditor::mnuCopyRoom_Click);
    mnuDeleteRoom =
        menuAction(this, "mnuDeleteRoom", QStringLiteral("&Delete room"),
                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Delete}, &frmEditor::mnuDeleteRoom_Click);
    mnuFind = menuAction(this, "mnuFind", QStringLiteral("&Find in area"), {Qt::CTRL | Qt::Key_F},
                         &frmEditor::mnuFind_Click);
    mnuFindNext = menuAction(this, "mnuFindNext", QStringLiteral("Find ne&xt"), {Qt::Key_F3},
                             &frmEditor::mnuFindNext_Click);
    mnuFindPrevious = menuAction(this, "mnuFindPrevious", QStringLiteral("Find pre&vious"),
                                 {Qt::SHIFT | Qt::Key_F3}, &frmEditor::mnuFindPrevious_Click);
    mnuReplace = menuAction(this, "mnuReplace", QStringLiteral("R&eplace in area"),
                            {Qt::CTRL | Qt::Key_H}, &frmEditor::mnuReplace_Click);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuContext"));
    menu_->addActions({mnuUndo, mnuRedo});
    menu_->addSeparator();
    menu_->addActions({mnuLinkBothWays, mnuNewRoom, mnuRemoveExit});
    menu_->addSeparator();
    menu_->addActions({mnuMoveRoom, mnuCopyRoom, mnuDeleteRoom});
    menu_->addSeparator();
    menu_->addActions({mnuFind, mnuFindNext, mnuFindPrevious, mnuReplace});
    menu_->addSeparator();
    setUpRecentFiles();
    menu_->addAction(mnuSaveAs);
    menu_->addMenu(mnuRecentFiles);
    menu_->addAction(mnuGoToRoom);
    menu_->addSeparator(); // before the actions of others; hidden while there are none
    // The keys work anywhere in the window, not only while the menu is open.
    addActions({mnuUndo, mnuRedo, mnuLinkBothWays, mnuNewRoom, mnuRemoveExit, mnuMoveRoom,
                mnuCopyRoom, mnuDeleteRoom, mnuFind, mnuFindNext, mnuFindPrevious, mnuReplace,
                mnuSaveAs, mnuGoToRoom});
    auto *boxFirst = new boxundo::BoxFirst(mnuUndo, mnuRedo, this);
    for (QWidget *box : transfer_->typingBoxes())
        boxFirst->watch(box);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { openMenuOfFocus(this); });
    updateMenu();
}

void frmEditor::AddMenuAction(QAction *action)
{
    menu_->addAction(action);
    addAction(action);
}

// Reaches the window from its background and from every control that has no menu of its own.
void frmEditor::contextMenuEvent(QContextMenuEvent *event)
{
    updateMenu();
    fillRecentFiles();
    menu_->exec(event->globalPos());
}

// The menu's Undo and Redo follow every edit of the window as it is made, and every change of the
// area.
void frmEditor::watchEdits()
{
    for (QWidget *box : transfer_->typingBoxes()) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            connect(line, &QLineEdit::textChanged, this, &frmEditor::updateMenu);
    }
    connect(txtDesc, &QPlainTextEdit::textChanged, this, &frmEditor::updateMenu);
    for (forms::CheckBox *box : {chkDark, chkFightable, chkCastable, chkTechable})
        connect(box, &QCheckBox::stateChanged, this, &frmEditor::updateMenu);
    connect(cmbGod, &QComboBox::currentIndexChanged, this, &frmEditor::updateMenu);
    connect(document_, &Document::changed, this, &frmEditor::updateMenu);
    connect(transfer_, &RoomTransfer::roomShown, this, &frmEditor::updateMenu);
    connect(transfer_, &RoomTransfer::exitShown, this, &frmEditor::updateMenu);
}
