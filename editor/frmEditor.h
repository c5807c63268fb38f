#pragma once

#include "forms/common_dialog.h"
#include "forms/controls.h"
#include "transfer.h"
#include "world/history.h"
#include "worldfile/profile_file.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class QAction;
namespace area_map {
class AreaMapWindow;
}
class QMenu;
class QSessionManager;

// The editor's one window. Every control carries its form name, both as the member the code uses
// and as its Qt object name. Handlers are named control_event and connected explicitly.
class frmEditor : public QWidget
{
    Q_OBJECT
public:
    explicit frmEditor(QWidget *parent = nullptr);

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
    // key, Shift+F10). Each works by its key anywhere in the window, and is disabled when it
    // cannot run.
    QAction *mnuUndo = nullptr;     // Ctrl+Z
    QAction *mnuRedo = nullptr;     // Ctrl+Shift+Z, Ctrl+Y
    QAction *mnuSaveAs = nullptr;   // Ctrl+Shift+S
    QAction *mnuGoToRoom = nullptr; // Ctrl+G
    QAction *mnuAreaMap = nullptr;  // Ctrl+M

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
    // Puts `action` on the window's context menu after the editor's own, its shortcut working
    // anywhere in the window. The caller keeps `action` (give it a parent) and its enabled state.
    void AddMenuAction(QAction *action);

    // Whether work would be lost if the area went now: the tables differ from what the world file
    // held at the last Load or Save (the empty area at start or after New), as a save sees them,
    // or the window shows edits not stored yet. The one place that decides it.
    bool IsUnsaved() const;

signals:
    // After every change to the room tables: a store that changed a room (Set, a move, Go, the
    // store of Save), Clear, New, Load, undo and redo. Read the tables through Module::RoomAt.
    void TablesChanged();
    // After the window came to show another room, `room`, now Module::CurrentRoom: the scroll bar,
    // Go, GoToRoom, undo and redo.
    void CurrentRoomChanged(int room);
    // After Module::WorldFile changed: New, Load, Save (as), a failed save, undo and redo.
    void WorldFileChanged();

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

    // The context menu, each with its key: Undo, Redo, Save as, Go to room, Area map.
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuSaveAs_Click();
    void mnuGoToRoom_Click();
    void mnuAreaMap_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend void Module::ShowRoom(frmEditor &form);
    friend void Module::ShowExit(frmEditor &form);
    friend void Module::StoreRoom(frmEditor &form);

    void bindControls();
    void setUpSpecialControls();
    void connectHandlers();
    void setUpShortcuts();
    void setUpMenu();
    void setUpAreaMap();
    void watchEdits();

    // What the window shows and what it would store (unsaved.cpp).
    std::array<QWidget *, 9> typingBoxes() const;
    bool hasWindowEdits() const;
    const Module::Area &heldByWorldFile() const;
    void windowShown();
    void roomStored(Module::Room before);
    void record(Module::Step step);
    void tablesChanged();
    void setWorldFile(const std::string &path);
    bool maybeSave();
    bool closingAgreed() const;
    void commitData(QSessionManager &manager);

    // Undo and redo (undo.cpp).
    void showStep(std::optional<std::int16_t> room, const std::string &fileBefore);
    void updateMenu();

    enum class Loaded { Rooms, Unreadable, NoRoom };
    Loaded loadWorldFile(const std::string &path);
    void recordAreaStep(const Module::Area &before, const std::string &previousFile);
    bool saveArea(bool choosePath);
    void noteFile(const profile::FileState &state, const Module::Area &held);
    std::optional<profile::FileState> notedState(const std::string &path) const;

    Module::History history_;
    // The room as the window last showed or stored it: the window holds edits of its own when
    // what it would store differs from this.
    Module::Room shownRoom_;
    std::uint64_t tablesVersion_ = 0; // grows with every change to the tables
    // The work the user let go when the desktop session ended: the close that follows asks no more
    // while nothing changed since.
    struct LetGo
    {
        std::uint64_t tablesVersion;
        Module::Room window;
    };
    std::optional<LetGo> letGo_;

    QMenu *menu_ = nullptr;
    area_map::AreaMapWindow *areaMap_ = nullptr; // see AreaMap()

    // What this window last knew of each world file, by path: its state on disk, so that a save
    // can tell whether another program changed it in between, and what it held, as the tables
    // held it then, to tell what is unsaved. Module::WorldFile says which one is the world file;
    // an undone New or Load brings back the file it had, and so all that was noted of it.
    struct NotedFile
    {
        profile::FileState state;
        Module::Area held;
    };
    std::map<std::string, NotedFile> notedFiles_;
};
