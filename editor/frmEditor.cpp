// The editor's window: its controls as one table, the wiring of their events to the handlers, and
// start-up. The handlers themselves live in commands.cpp and navigation.cpp.

#include "frmEditor.h"

#include "app_info.h"
#include "area_files.h"
#include "area_map/area_map_window.h"
#include "area_search.h"
#include "guide.h"
#include "recovery_keeper.h"

#include "forms/form_builder.h"
#include "forms/pictures.h"
#include "world/room.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QSessionManager>
#include <QShortcut>

namespace {

using forms::Kind;

// The family stays null, which makes formFont return the default font at once; the zero points are
// never used as a size.
constexpr forms::FontSpec Standard{};
constexpr forms::FontSpec FrameCaption{"Arial", 8.25, true};
constexpr forms::FontSpec Fixedsys{"Fixedsys", 9, false};
constexpr forms::FontSpec Tahoma{"Tahoma", 8.25, false};
constexpr forms::FontSpec GoLetter{"Comic Sans MS", 9.75, true};
constexpr forms::FontSpec RoomNumber{"Verdana", 9.75, true};
constexpr bool On = true;
constexpr bool Off = false;

// The form, in tab order; the pictures of the direction pad take no focus and come last.
// Positions and sizes in twips, relative to the window or to the frame named.
// clang-format off
constexpr forms::ControlRow formControls[] = {
//   name             kind                    in        left  top   width height text                        font          enabled value
    {"cmdNew",        Kind::CommandButton,    "",       0,    0,    975,  255,  "New",                       Standard,     On,  0},
    {"cmdLoad",       Kind::CommandButton,    "",       960,  0,    975,  255,  "Load",                      Standard,     On,  0},
    {"cmdSave",       Kind::CommandButton,    "",       1920, 0,    975,  255,  "Save",                      Standard,     On,  0},
    {"Frame1",        Kind::Frame,            "",       120,  360,  7815, 2175, "Description",               FrameCaption, On,  0},
    {"Label1",        Kind::Label,            "Frame1", 120,  240,  735,  255,  "Title:",                    Standard,     On,  0},
    {"txtTitle",      Kind::TextBox,          "Frame1", 1080, 240,  4335, 285,  "",                          Fixedsys,     On,  0},
    {"Label2",        Kind::Label,            "Frame1", 120,  600,  855,  255,  "Desciption:",               Standard,     On,  0},
    {"txtDesc",       Kind::MultiLineTextBox, "Frame1", 1080, 600,  6615, 1455, "",                          Fixedsys,     On,  0},
    {"Label3",        Kind::Label,            "Frame1", 5520, 240,  495,  255,  "Exits:",                    Standard,     On,  0},
    {"txtExits",      Kind::TextBox,          "Frame1", 6120, 240,  1575, 285,  "<?>",                       Fixedsys,     On,  0},
    {"Frame2",        Kind::Frame,            "",       3840, 2640, 4095, 2055, "Options",                   FrameCaption, On,  0},
    {"chkDark",       Kind::CheckBox,         "Frame2", 120,  240,  1335, 255,  "Dark room",                 Standard,     On,  0},
    {"chkFightable",  Kind::CheckBox,         "Frame2", 120,  600,  1455, 255,  "Able to fight",             Standard,     On,  1},
    {"chkCastable",   Kind::CheckBox,         "Frame2", 1800, 240,  1935, 255,  "Able to cast a spell",      Standard,     On,  1},
    {"chkTechable",   Kind::CheckBox,         "Frame2", 1800, 600,  1935, 255,  "Able to use a tech",        Standard,     On,  1},
    {"Label4",        Kind::Label,            "Frame2", 120,  960,  1935, 255,  "Immortality level needed:", Standard,     On,  0},
    {"cmbGod",        Kind::ComboList,        "Frame2", 1920, 960,  2055, 315,  "",                          Standard,     On,  0},
    {"Label5",        Kind::Label,            "Frame2", 120,  1320, 1455, 255,  "TCL code on enter:",        Standard,     On,  0},
    {"txtBeforeExec", Kind::TextBox,          "Frame2", 1680, 1320, 2295, 285,  "",                          Tahoma,       On,  0},
    {"Label6",        Kind::Label,            "Frame2", 120,  1680, 1455, 255,  "TCL code on exit:",         Standard,     On,  0},
    {"txtAfterExec",  Kind::TextBox,          "Frame2", 1680, 1680, 2295, 285,  "",                          Tahoma,       On,  0},
    {"Label7",        Kind::Label,            "",       240,  3240, 975,  255,  "North loc:",                Standard,     On,  0},
    {"txtLoc",        Kind::TextBox,          "",       1560, 3240, 975,  285,  "",                          Standard,     On,  0},
    {"Label8",        Kind::Label,            "",       240,  3600, 975,  255,  "North area:",               Standard,     On,  0},
    {"txtArea",       Kind::TextBox,          "",       1560, 3600, 1335, 285,  "",                          Standard,     On,  0},
    {"Label9",        Kind::Label,            "",       240,  3960, 1215, 255,  "North message:",            Standard,     On,  0},
    {"txtMessage",    Kind::TextBox,          "",       1560, 3960, 2175, 285,  "",                          Standard,     On,  0},
    {"Label10",       Kind::Label,            "",       240,  4320, 1215, 255,  "North look:",               Standard,     On,  0},
    {"txtLook",       Kind::TextBox,          "",       1560, 4320, 2175, 285,  "",                          Standard,     On,  0},
    {"Label11",       Kind::Label,            "",       240,  2760, 855,  255,  "Area name:",                Standard,     Off, 0},
    {"cmdGo",         Kind::CommandButton,    "",       3000, 3000, 375,  375,  "N",                         GoLetter,     On,  0},
    {"Text2",         Kind::TextBox,          "",       1200, 2760, 1335, 285,  "",                          Standard,     Off, 0},
    {"cmdClear",      Kind::CommandButton,    "",       2880, 0,    975,  255,  "Clear",                     Standard,     On,  0},
    {"scrRoom",       Kind::ScrollBar,        "",       6960, 0,    975,  255,  "",                          Standard,     On,  0},
    {"lblRoom",       Kind::Label,            "",       6400, 0,    450,  300,  "0",                         RoomNumber,   On,  0},
    {"cmdUpdate",     Kind::CommandButton,    "",       3840, 0,    975,  255,  "Update",                    Standard,     On,  0},
    {"cmdSet",        Kind::CommandButton,    "",       4800, 0,    975,  255,  "Set",                       Standard,     On,  0},
    {"Label12",       Kind::Label,            "",       5850, 0,    495,  255,  "Room:",                     Standard,     On,  0},
    {"imgNorth",      Kind::Image,            "",       3000, 2640, 360,  360,  "north.xpm",                 Standard,     On,  0},
    {"imgSouth",      Kind::Image,            "",       3000, 3360, 360,  345,  "south.xpm",                 Standard,     On,  0},
    {"imgWest",       Kind::Image,            "",       2640, 3000, 360,  360,  "west.xpm",                  Standard,     On,  0},
    {"imgEast",       Kind::Image,            "",       3360, 3000, 360,  360,  "east.xpm",                  Standard,     On,  0},
    {"imgUp",         Kind::Image,            "",       3360, 2640, 360,  360,  "up.xpm",                    Standard,     On,  0},
    {"imgDown",       Kind::Image,            "",       3360, 3360, 360,  360,  "down.xpm",                  Standard,     On,  0},
};
// clang-format on

constexpr int ClientWidth = 8040; // twips
// With ClientWidth this makes a window of 536 by 318 pixels: (8040 + 7) / 15 and (4770 + 7) / 15,
// fractions dropped. Frame2 reaches lowest, to 2640 + 2055 = 4695 twips. The user cannot enlarge
// the window, so a control placed beyond these limits could not be reached by resizing.
constexpr int ClientHeight = 4770;

// The order matters: Form_Load adds the items as they stand here, so an item's list index equals
// the number it begins with, for example index 2 for "2 - True Immortality(none)". Inserting or
// sorting items would break that match.
const char *const levelItems[] = {
    "0 - Mortality(shard)",
    "1 - Immortality(teardrop)",
    "2 - True Immortality(none)",
    "3 - Omnipotency(none)",
};

} // namespace

// Each step uses what earlier ones made. Controls are built before they are bound, and bound
// before their settings or the level list are touched. The document is started before the transfer
// object receives its area, and that object exists before connectHandlers connects to its signal.
// Moving a step up can mean using a pointer that is not set yet.
frmEditor::frmEditor(QWidget *parent)
    : QWidget(parent)
    , document_(new Document(this))
    , dialogs_(&messages::ScreenDialogs())
{
    setWindowTitle(QString::fromUtf8(app_info::Caption));
    setWindowIcon(QIcon(forms::Picture("program.xpm")));
    forms::setUpFixedWindow(this, ClientWidth, ClientHeight);
    // Child widgets inherit this font, but buildControls sets one on each control of the table, so
    // this matters for widgets added to the window in other ways.
    setFont(forms::defaultFormFont());
    forms::buildControls(this, formControls);
    bindControls();
    setUpSpecialControls();
    Form_Load();
    // The design-time contents are room 0 as the fresh document holds it.
    transfer_ = new RoomTransfer(*this, document_->area());
    files_ = new AreaFiles(*this);
    search_ = new AreaSearch(*this);
    recovery_ = new RecoveryKeeper(*this);
    // Joined only now, so filling the level list and setting up the scroll bar above cannot run a
    // handler while the window is half built.
    connectHandlers();
    setUpShortcuts();
    setUpMenu();
    setUpAreaMap();
    guide::NameControls(*this);
    watchEdits();
    // Work an editor left unsaved on the new area, or on the file named on the command line, is
    // looked for once the window is up.
    recovery_->offerBackSoon();
}

// This body runs before QWidget's destructor deletes the child widgets, so the form's controls
// still exist while files_ is destroyed.
frmEditor::~frmEditor()
{
    delete files_;
}

// Only the address is kept, so the object passed in must live as long as the window may show a
// dialog, or until another is set. The area map is given the same object, so both windows ask
// through one set of dialogs; the map pointer may still be null.
void frmEditor::setDialogs(messages::Dialogs &dialogs)
{
    dialogs_ = &dialogs;
    if (areaMap_ != nullptr)
        areaMap_->setDialogs(dialogs);
}

// Fills the member pointers from the object names given in the form table. The search goes down
// into the frames, so txtTitle is found inside Frame1, and it compares whole names, so "Label1"
// does not match Label12. A renamed row needs the same change here, or start-up ends in qFatal; so
// does a member whose type differs from the row's kind.
void frmEditor::bindControls()
{
    forms::bindControl(this, cmdNew, "cmdNew");
    forms::bindControl(this, cmdLoad, "cmdLoad");
    forms::bindControl(this, cmdSave, "cmdSave");
    forms::bindControl(this, cmdClear, "cmdClear");
    forms::bindControl(this, cmdUpdate, "cmdUpdate");
    forms::bindControl(this, cmdSet, "cmdSet");
    forms::bindControl(this, Label12, "Label12");
    forms::bindControl(this, lblRoom, "lblRoom");
    forms::bindControl(this, scrRoom, "scrRoom");
    forms::bindControl(this, Frame1, "Frame1");
    forms::bindControl(this, Label1, "Label1");
    forms::bindControl(this, txtTitle, "txtTitle");
    forms::bindControl(this, Label2, "Label2");
    forms::bindControl(this, txtDesc, "txtDesc");
    forms::bindControl(this, Label3, "Label3");
    forms::bindControl(this, txtExits, "txtExits");
    forms::bindControl(this, Frame2, "Frame2");
    forms::bindControl(this, chkDark, "chkDark");
    forms::bindControl(this, chkFightable, "chkFightable");
    forms::bindControl(this, chkCastable, "chkCastable");
    forms::bindControl(this, chkTechable, "chkTechable");
    forms::bindControl(this, Label4, "Label4");
    forms::bindControl(this, cmbGod, "cmbGod");
    forms::bindControl(this, Label5, "Label5");
    forms::bindControl(this, txtBeforeExec, "txtBeforeExec");
    forms::bindControl(this, Label6, "Label6");
    forms::bindControl(this, txtAfterExec, "txtAfterExec");
    forms::bindControl(this, Label7, "Label7");
    forms::bindControl(this, txtLoc, "txtLoc");
    forms::bindControl(this, Label8, "Label8");
    forms::bindControl(this, txtArea, "txtArea");
    forms::bindControl(this, Label9, "Label9");
    forms::bindControl(this, txtMessage, "txtMessage");
    forms::bindControl(this, Label10, "Label10");
    forms::bindControl(this, txtLook, "txtLook");
    forms::bindControl(this, Label11, "Label11");
    forms::bindControl(this, Text2, "Text2");
    forms::bindControl(this, cmdGo, "cmdGo");
    forms::bindControl(this, imgNorth, "imgNorth");
    forms::bindControl(this, imgSouth, "imgSouth");
    forms::bindControl(this, imgWest, "imgWest");
    forms::bindControl(this, imgEast, "imgEast");
    forms::bindControl(this, imgUp, "imgUp");
    forms::bindControl(this, imgDown, "imgDown");
}

// The settings a table row has no column for.
void frmEditor::setUpSpecialControls()
{
    // Scroll values are room numbers counted from 0, so the highest is one less than the number of
    // rooms. setScrollValue and showValue refuse anything outside this range.
    scrRoom->setRange(0, Module::RoomCount - 1);
    scrRoom->setSingleStep(1);
    // A click beside the thumb or a Page key moves ten rooms, an arrow one.
    scrRoom->setPageStep(10);
    // Agrees with the "0" that lblRoom gets from the table and with room 0, where the document
    // starts. The three must change together.
    scrRoom->setValue(0);

    lblRoom->setSingleBorder(true);
    lblRoom->setCentred(true);

    // The pictures of the pad overlap the Go button's right and bottom edge by a pixel, and made
    // later they lay over it, hiding its frame and the focus shown on it. A button lies over the
    // pictures around it, as a windowed control does over image controls.
    cmdGo->raise();

    // Needs Frame1, so it cannot come before bindControls.
    CommonDialog = new forms::CommonDialog(Frame1);
    CommonDialog->setObjectName(QStringLiteral("CommonDialog"));
    CommonDialog->DefaultExt = QStringLiteral(".loc");
    // Labels and patterns alternate between the bars: "Vordale world file (*.loc)" is what the
    // user reads, the "*.loc" after it is what selects files. A further file type needs both
    // parts.
    CommonDialog->Filter = QStringLiteral("Vordale world file (*.loc)|*.loc|All files (*.*)|*.*");
    CommonDialog->InitDir = QStringLiteral("C:\\Vordale\\World");
}

// To be called once: Qt keeps duplicate connections, so a second call would run each handler twice
// for one click.
void frmEditor::connectHandlers()
{
    connect(cmdNew, &QPushButton::clicked, this, &frmEditor::cmdNew_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmEditor::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEditor::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmEditor::cmdClear_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEditor::cmdUpdate_Click);
    connect(cmdSet, &QPushButton::clicked, this, &frmEditor::cmdSet_Click);
    connect(cmdGo, &QPushButton::clicked, this, &frmEditor::cmdGo_Click);
    // Change is used instead of Qt's valueChanged, so dragging the thumb across many rooms calls
    // the handler once, on release. A value set through showValue does not reach it, which lets
    // code that has already changed rooms move the thumb without starting a second move.
    connect(scrRoom, &forms::ScrollBar::Change, this, &frmEditor::scrRoom_Change);
    connect(imgNorth, &forms::Image::Click, this, &frmEditor::imgNorth_Click);
    connect(imgSouth, &forms::Image::Click, this, &frmEditor::imgSouth_Click);
    connect(imgWest, &forms::Image::Click, this, &frmEditor::imgWest_Click);
    connect(imgEast, &forms::Image::Click, this, &frmEditor::imgEast_Click);
    connect(imgUp, &forms::Image::Click, this, &frmEditor::imgUp_Click);
    connect(imgDown, &forms::Image::Click, this, &frmEditor::imgDown_Click);
    // A double click sends Click first, so imgNorth_Click has already run when imgNorth_DblClick
    // starts. The double-click handlers must expect the state the single click leaves behind; the
    // same holds for the other five pictures.
    connect(imgNorth, &forms::Image::DblClick, this, &frmEditor::imgNorth_DblClick);
    connect(imgSouth, &forms::Image::DblClick, this, &frmEditor::imgSouth_DblClick);
    connect(imgWest, &forms::Image::DblClick, this, &frmEditor::imgWest_DblClick);
    connect(imgEast, &forms::Image::DblClick, this, &frmEditor::imgEast_DblClick);
    connect(imgUp, &forms::Image::DblClick, this, &frmEditor::imgUp_DblClick);
    connect(imgDown, &forms::Image::DblClick, this, &frmEditor::imgDown_DblClick);
    // Where the exit leads follows the loc and the area as they are typed, the title of a loop
    // back here, each exit shown and every change of the rooms it may lead to.
    const auto followExit = [this] { guide::FollowExit(*this); };
    // textChanged also fires when code sets the text, unlike textEdited, so loading a room counts
    // as well as typing. Code that sets loc and then area triggers this twice, the first time with
    // the new loc beside the old area.
    connect(txtLoc, &QLineEdit::textChanged, this, followExit);
    connect(txtArea, &QLineEdit::textChanged, this, followExit);
    connect(txtTitle, &QLineEdit::textChanged, this, followExit);
    // Setting a box to the text it already holds emits no textChanged. Going from one empty exit
    // to another would therefore go unnoticed without this signal.
    connect(transfer_, &RoomTransfer::exitShown, this, followExit);
    // Covers a change to the room at the far end, which leaves the boxes here untouched.
    connect(document_, &Document::roomsChanged, this, followExit);
    // The desktop session ending asks as closing the window does.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &manager) { files_->commitData(manager); });
}

// The direction pad, Save and Load from the keyboard, anywhere in the window; each does what its
// click does. No single key clears anything: a slip of the fingers loses no work (Delete room
// takes three keys at once, and is undone as any change is).
void frmEditor::setUpShortcuts()
{
    // The table holds the same handlers the clicks are connected to, so a key and its click cannot
    // drift apart. A handler listed here must be a member that takes no arguments and returns
    // nothing. The arrows stand for the compass directions, Page Up and Page Down for up and down.
    const std::pair<QKeyCombination, void (frmEditor::*)()> shortcuts[] = {
        {Qt::ALT | Qt::Key_Up, &frmEditor::imgNorth_Click},
        {Qt::ALT | Qt::Key_Down, &frmEditor::imgSouth_Click},
        {Qt::ALT | Qt::Key_Left, &frmEditor::imgWest_Click},
        {Qt::ALT | Qt::Key_Right, &frmEditor::imgEast_Click},
        {Qt::ALT | Qt::Key_PageUp, &frmEditor::imgUp_Click},
        {Qt::ALT | Qt::Key_PageDown, &frmEditor::imgDown_Click},
        {Qt::CTRL | Qt::Key_S, &frmEditor::cmdSave_Click},
        {Qt::CTRL | Qt::Key_O, &frmEditor::cmdLoad_Click},
    };
    // The window owns each shortcut as its parent, so no pointer needs keeping. Keys must be
    // unique within the window: when two shortcuts share a sequence, Qt reports it as ambiguous
    // and activated does not fire for either.
    for (const auto &[keys, handler] : shortcuts)
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, handler);
}

// Called directly by the constructor, once. A second call would append the four levels again and
// start the document's area afresh.
void frmEditor::Form_Load()
{
    for (const char *item : levelItems) {
        cmbGod->addItem(QString::fromUtf8(item));
    }
    // Must follow the loop: setListIndex accepts -1 to count - 1, so on the empty list it would
    // refuse 0, while with four items it takes 0 to 3.
    cmbGod->setListIndex(0);
    // CurrentExit "north", CurrentRoom 0, every room reset: the document's start.
    document_->area().start();
}
