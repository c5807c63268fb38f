#pragma once

#include "forms/common_dialog.h"
#include "forms/controls.h"
#include "worldfile/profile_file.h"

#include <QWidget>

#include <map>
#include <string>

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

    // Loads `path` as Load does once a path is chosen; a file that does not exist yet becomes the
    // file the first Save creates. For a file named on the command line.
    void OpenFile(const std::string &path);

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

private:
    void bindControls();
    void setUpSpecialControls();
    void connectHandlers();
    void setUpShortcuts();

    void loadWorldFile(const std::string &path);
    void noteFile(const profile::FileState &state);
    bool changedSinceNoted(const std::string &path) const;

    // Each world file as this window last loaded or saved it, by path, so that a save can tell
    // whether another program changed it in between. Module::WorldFile says which file is the
    // world file; an undone New or Load brings back the file, and so the note of it, it had.
    std::map<std::string, profile::FileState> notedFiles_;
};
