#pragma once

#include "dialogs.h"
#include "document.h"
#include "forms/common_dialog.h"
#include "forms/controls.h"
#include "transfer.h"

#include <QWidget>

#include <string>
#include <string_view>

class AreaFiles;
class AreaSearch;
class RecoveryKeeper;
class QAction;
class QMenu;
namespace area_map {
class AreaMapWindow;
}

// The editor's one window: it builds the form, keeps the handlers of its controls (short forwards
// to the area document, the transfer and the file commands) and shows. Every control carries its
// form name, both as the member the code uses and as its Qt object name. Handlers are named
// control_event and connected explicitly.
class frmEditor : public QWidget
{
    Q_OBJECT
public:
    explicit frmEditor(QWidget *parent = nullptr);
    ~frmEditor() override;

    // The button row.
    forms::CommandButton *cmdNew = nullptr;
    forms::CommandButton *cmdLoad = nullptr;
    forms::CommandButton *cmdSave = nullptr;
    forms::CommandButton *cmdClear = nullptr;
    forms::CommandButton *cmdUpdate = nullptr;
    forms::CommandButton *cmdSet = nullptr;
    forms::Label *Label12 = nullptr; // "Room:"
    forms::Label *lblRoom = nullptr;
    forms::ScrollBar *scrRoom = nullptr;

    // The Description frame.
    forms::Frame *Frame1 = nullptr;
    forms::Label *Label1 = nullptr;
    forms::TextBox *txtTitle = nullptr;
    forms::Label *Label2 = nullptr;
    forms::MultiLineTextBox *txtDesc = nullptr;
    forms::Label *Label3 = nullptr;
    forms::TextBox *txtExits = nullptr;
    forms::CommonDialog *CommonDialog = nullptr;

    // The Options frame.
    forms::Frame *Frame2 = nullptr;
    forms::CheckBox *chkDark = nullptr;
    forms::CheckBox *chkFightable = nullptr;
    forms::CheckBox *chkCastable = nullptr;
    forms::CheckBox *chkTechable = nullptr;
    forms::Label *Label4 = nullptr;
    forms::ComboList *cmbGod = nullptr;
    forms::Label *Label5 = nullptr;
    forms::TextBox *txtBeforeExec = nullptr;
    forms::Label *Label6 = nullptr;
    forms::TextBox *txtAfterExec = nullptr;

    // The exit panel and the disabled area-name pair.
    forms::Label *Label7 = nullptr;
    forms::TextBox *txtLoc = nullptr;
    forms::Label *Label8 = nullptr;
    forms::TextBox *txtArea = nullptr;
    forms::Label *Label9 = nullptr;
    forms::TextBox *txtMessage = nullptr;
    forms::Label *Label10 = nullptr;
    forms::TextBox *txtLook = nullptr;
    forms::Label *Label11 = nullptr;
    forms::TextBox *Text2 = nullptr;

    // The direction pad.
    forms::CommandButton *cmdGo = nullptr;
    forms::Image *imgNorth = nullptr;
    forms::Image *imgSouth = nullptr;
    forms::Image *imgWest = nullptr;
    forms::Image *imgEast = nullptr;
    forms::Image *imgUp = nullptr;
    forms::Image *imgDown = nullptr;

    // The context menu of the window's background (a right click outside the text boxes, the Menu
    // key, Shift+F10). Each works by its key anywhere in the window; Undo and Redo are disabled
    // while there is nothing to take back, the others say why when they cannot run.
    QAction *mnuUndo = nullptr;         // Ctrl+Z: "Undo Set", "Undo Load castle.loc"
    QAction *mnuRedo = nullptr;         // Ctrl+Shift+Z, Ctrl+Y
    QAction *mnuSaveAs = nullptr;       // Ctrl+Shift+S
    QAction *mnuGoToRoom = nullptr;     // Ctrl+G
    QAction *mnuLinkBothWays = nullptr; // Ctrl+L
    QAction *mnuNewRoom = nullptr;      // Ctrl+Shift+N: New room through this exit
    QAction *mnuRemoveExit = nullptr;   // no key
    QAction *mnuMoveRoom = nullptr;     // Ctrl+Shift+R: "Move room to..."
    QAction *mnuCopyRoom = nullptr;     // Ctrl+Shift+C: "Copy room to..."
    QAction *mnuDeleteRoom = nullptr;   // Ctrl+Shift+Delete: three keys at once
    QAction *mnuFind = nullptr;         // Ctrl+F: "Find in area"
    QAction *mnuFindNext = nullptr;     // F3
    QAction *mnuFindPrevious = nullptr; // Shift+F3
    QAction *mnuReplace = nullptr;      // Ctrl+H: "Replace in area"
    QAction *mnuAreaMap = nullptr;      // Ctrl+M
    QMenu *mnuRecentFiles = nullptr;    // the files loaded or saved last, to load again

    // The area this window shows and edits.
    Document &document() { return *document_; }
    const Module::AreaDocument &area() const { return document_->area(); }
    // The transfer of the current room between this window and the tables.
    RoomTransfer &transfer() { return *transfer_; }
    // The messages, questions and file dialogs of this window and of the area map; the screen's
    // until a test puts its own in place.
    messages::Dialogs &dialogs() { return *dialogs_; }
    void setDialogs(messages::Dialogs &dialogs);
    // The recovery copy of the unsaved work and the note of the file open here.
    RecoveryKeeper &recovery() { return *recovery_; }

    // The area map beside this window; hidden until the user opens it, and made on first use.
    area_map::AreaMapWindow *AreaMap();

    // Loads `path` as Load does once a path is chosen; a file that does not exist yet, or holds no
    // room yet, becomes the file the first Save writes. For a file named on the command line.
    void OpenFile(const std::string &path);

    // For the windows beside this one (the area map), which move the editor as its own controls do.

    // Makes room `room` current exactly as the room scroll bar does: the window is stored into the
    // room it shows, then `room` is shown. False, and nothing happens, for no room of the area.
    bool GoToRoom(int room);
    // Goes to room `room` as GoToRoom does, selects its exit of direction `word` ("north" ...
    // "down") as a click on that direction's picture does, and puts the focus in the loc box with
    // its text selected, ready to be mended. False, and nothing happens, for no room of the area or
    // a word that names no direction.
    bool GoToExit(int room, std::string_view word);
    // Shows the area map with its room list filtered by `filter`: where Go to room finds several
    // rooms.
    void ShowRoomList(const QString &filter);
    // Puts `action` on the window's context menu after the editor's own, its shortcut working
    // anywhere in the window. The caller keeps `action` (give it a parent) and its enabled state.
    void AddMenuAction(QAction *action);

    // Whether work would be lost if the area went now: the document's rooms differ from what the
    // world file held, or the window shows typing that would make them differ once stored.
    bool IsUnsaved() const;

public slots:
    void Form_Load();

    // The commands.
    void cmdNew_Click();
    void cmdLoad_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdUpdate_Click();
    void cmdSet_Click();

    // The navigation.
    void scrRoom_Change();
    void cmdGo_Click();
    void imgNorth_Click();
    void imgSouth_Click();
    void imgWest_Click();
    void imgEast_Click();
    void imgUp_Click();
    void imgDown_Click();
    void imgNorth_DblClick();
    void imgSouth_DblClick();
    void imgWest_DblClick();
    void imgEast_DblClick();
    void imgUp_DblClick();
    void imgDown_DblClick();

    // The context menu, each with its key.
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuSaveAs_Click();
    void mnuGoToRoom_Click();
    void mnuLinkBothWays_Click();
    void mnuNewRoom_Click();
    void mnuRemoveExit_Click();
    void mnuMoveRoom_Click();
    void mnuCopyRoom_Click();
    void mnuDeleteRoom_Click();
    void mnuFind_Click();
    void mnuFindNext_Click();
    void mnuFindPrevious_Click();
    void mnuReplace_Click();
    void mnuAreaMap_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void bindControls();
    void setUpSpecialControls();
    void connectHandlers();
    void setUpShortcuts();
    void setUpMenu();
    void setUpRecentFiles();
    void fillRecentFiles();
    void setUpAreaMap();
    void connectAreaLists();
    void watchEdits();
    void updateMenu();

    Document *document_;
    RoomTransfer *transfer_ = nullptr;
    messages::Dialogs *dialogs_;
    AreaFiles *files_ = nullptr;
    AreaSearch *search_ = nullptr;
    RecoveryKeeper *recovery_ = nullptr;
    QMenu *menu_ = nullptr;
    area_map::AreaMapWindow *areaMap_ = nullptr;
};
