#include "area_map_window.h"

#include "dialogs.h"
#include "document.h"
#include "findings_list.h"
#include "forms/common_dialog.h"
#include "map_model.h"
#include "map_scene.h"
#include "map_view.h"
#include "match_list.h"
#include "picture_file.h"
#include "reports.h"
#include "room_box.h"
#include "room_list.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace area_map {

namespace {

// The first size where nothing else decides it, and the most the window takes beside the editor.
constexpr QSize StartSize{760, 540};
constexpr QSize MaxSizeBeside{1200, 1000};
constexpr int GapToEditor = 8;
// Narrower than this, the map is no use beside the editor.
constexpr int MinWidthBeside = 400;

QToolButton *toolButton(QAction *action)
{
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    return button;
}

} // namespace

QString AreaMapTitle(const std::string &worldFile)
{
    const QString name = worldFile.empty() ? QStringLiteral("the new area")
                                           : QFileInfo(reports::PathText(worldFile)).fileName();
    return QStringLiteral("Area map - ") + name;
}

AreaMapWindow::AreaMapWindow(const Document &document, QWidget *editor)
    : QWidget(editor, Qt::Window)
    , document_(document)
    , scene_(new MapScene(this))
    , view_(new MapView(scene_))
    , findings_(new FindingsList)
    , findingsLabel_(new QLabel)
    , findingsPane_(new QWidget)
    , linkBackButton_(new QToolButton)
    , splitter_(new QSplitter(Qt::Horizontal))
    , savePictureButton_(new QPushButton(QStringLiteral("Save picture...")))
{
    setObjectName(QStringLiteral("AreaMap"));
    unsaved_ = document_.unsaved();
    showTitle();
    makeActions();
    layOut();
    addLists();
    connectParts();
    resize(StartSize);
}

void AreaMapWindow::makeActions()
{
    zoomInAction_ = new QAction(QStringLiteral("Zoom in"), this);
    zoomInAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOutAction_ = new QAction(QStringLiteral("Zoom out"), this);
    zoomOutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    fitAction_ = new QAction(QStringLiteral("Fit the area"), this);
    fitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    layOutAction_ = new QAction(QStringLiteral("Lay out afresh"), this);
    savePictureAction_ = new QAction(QStringLiteral("Save picture..."), this);
    // The map's context menu offers them all; their keys work anywhere in this window (Ctrl+S
    // stays the editor's Save, so saving the picture has no key of its own).
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    view_->addActions(
        {zoomInAction_, zoomOutAction_, fitAction_, layOutAction_, separator, savePictureAction_});
    for (QAction *action : {zoomInAction_, zoomOutAction_, fitAction_})
        action->setShortcutContext(Qt::WindowShortcut);
    linkBackButton_->setDefaultAction(findings_->linkBackAction());
}

void AreaMapWindow::layOut()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(toolButton(zoomOutAction_));
    buttons->addWidget(toolButton(zoomInAction_));
    buttons->addWidget(toolButton(fitAction_));
    buttons->addStretch();
    buttons->addWidget(savePictureButton_);

    auto *findingsColumn = new QVBoxLayout(findingsPane_);
    findingsColumn->setContentsMargins(0, 0, 0, 0);
    findingsColumn->addWidget(findingsLabel_);
    findingsColumn->addWidget(findings_);
    auto *fixes = new QHBoxLayout;
    fixes->addWidget(linkBackButton_);
    fixes->addStretch();
    findingsColumn->addLayout(fixes);
    findingsLabel_->setBuddy(findings_);

    // Each part of the window is a pane of the splitter: the map first, beside it the findings,
    // which fold away while there are none.
    splitter_->addWidget(view_);
    splitter_->addWidget(findingsPane_);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 1);
    // The map takes most of the width; the findings wrap in what is left.
    splitter_->setSizes({StartSize.width() * 3 / 4, StartSize.width() / 4});
    splitter_->setChildrenCollapsible(false);

    auto *column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(splitter_, 1);
    setTabOrder(view_, findings_);
}

void AreaMapWindow::connectParts()
{
    connect(zoomInAction_, &QAction::triggered, view_, &MapView::zoomIn);
    connect(zoomOutAction_, &QAction::triggered, view_, &MapView::zoomOut);
    connect(fitAction_, &QAction::triggered, view_, &MapView::fitArea);
    connect(layOutAction_, &QAction::triggered, this, &AreaMapWindow::layOutAfresh);
    connect(savePictureAction_, &QAction::triggered, this, &AreaMapWindow::savePicture);
    connect(savePictureButton_, &QPushButton::clicked, this, &AreaMapWindow::savePicture);
    connect(view_, &MapView::roomChosen, this, &AreaMapWindow::roomChosen);
    connect(view_, &MapView::exitDrawn, this, &AreaMapWindow::exitDrawn);
    connect(view_, &MapView::linkBackChosen, this, &AreaMapWindow::linkBackChosen);
    connect(findings_, &FindingsList::roomChosen, this, &AreaMapWindow::roomChosen);
    connect(findings_, &FindingsList::exitChosen, this, &AreaMapWindow::exitChosen);
    connect(findings_, &FindingsList::linkBackChosen, this, &AreaMapWindow::linkBackChosen);
    // Walking the findings shows where each is on the map, without moving the editor.
    connect(findings_, &FindingsList::roomPointedAt, view_, &MapView::selectRoom);
    connect(&document_, &Document::roomsChanged, this, &AreaMapWindow::refresh);
    connect(&document_, &Document::worldFileChanged, this, &AreaMapWindow::showTitle);
    connect(&document_, &Document::currentRoomChanged, this, &AreaMapWindow::showCurrentRoom);
    connect(&document_, &Document::anotherArea, this, &AreaMapWindow::layOutAfresh);
    connect(&document_, &Document::changed, this, [this] { showUnsaved(document_.unsaved()); });
}

void AreaMapWindow::showBeside(const QByteArray &place)
{
    if (!placed_ && (place.isEmpty() || !restoreGeometry(place)))
        placeBesideEditor();
    show();
    raise();
    activateWindow();
    if (!placed_) {
        view_->setFocus(); // the keys walk the map from the first press on
        view_->fitReadably();
    }
    placed_ = true;
}

// The side with room for the whole window, the right one first; else the wider side, the window
// narrowed to fit it. Its frame is taken to be as thick as the editor's.
void AreaMapWindow::placeBesideEditor()
{
    const QWidget *editor = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (editor == nullptr || editor->screen() == nullptr)
        return;
    const QRect screen = editor->screen()->availableGeometry();
    const QRect frame = editor->frameGeometry();
    const QSize decoration = frame.size() - editor->size();
    const int rightRoom = screen.right() - frame.right() - GapToEditor - decoration.width();
    const int leftRoom = frame.left() - screen.left() - GapToEditor - decoration.width();
    const int width = std::min(MaxSizeBeside.width(), std::max(rightRoom, leftRoom));
    if (width < MinWidthBeside)
        return; // the window manager places it, as it places any new window
    const int height = screen.bottom() + 1 - frame.top() - decoration.height();
    resize(width, std::clamp(height, StartSize.height(), MaxSizeBeside.height()));
    if (rightRoom >= width)
        move(frame.right() + 1 + GapToEditor, frame.top());
    else
        move(frame.left() - GapToEditor - decoration.width() - width, frame.top());
}

// Never at once: a change can come from inside the map's own handlers (a click on a box chooses
// its room, and the editor stores the room it leaves), which must not find their boxes gone.
void AreaMapWindow::refresh()
{
    stale_ = true;
    if (redrawDue_)
        return;
    redrawDue_ = true;
    QMetaObject::invokeMethod(this, &AreaMapWindow::redrawWhenDue, Qt::QueuedConnection);
}

void AreaMapWindow::layOutAfresh()
{
    afresh_ = true;
    refresh();
}

void AreaMapWindow::redrawWhenDue()
{
    redrawDue_ = false;
    if (stale_ && isVisible() && !isMinimized())
        redraw();
}

void AreaMapWindow::redraw()
{
    stale_ = false;
    const auto selected = view_->selectedRoom();
    const int across = view_->horizontalScrollBar()->value();
    const int down = view_->verticalScrollBar()->value();
    const int current = scene_->currentRoom();
    const bool scrolledAway = scene_->box(current) != nullptr && !view_->showsRoom(current);
    const Module::MapLayout before = scene_->picture().layout;
    const bool afresh = std::exchange(afresh_, false) || before.places.empty();
    scene_->setPalette(palette());
    scene_->setFont(font());
    // The one place the map reads the area.
    scene_->draw(PictureArea(document_.area().rooms(), afresh ? nullptr : &before));
    if (selected) {
        if (RoomBox *box = scene_->box(*selected))
            box->setSelected(true);
    }
    // The scroll bars count in the scene's units: the boxes that kept their places stay where
    // they stood on screen, though the map grew above them or to their left.
    view_->horizontalScrollBar()->setValue(across);
    view_->verticalScrollBar()->setValue(down);
    // A change can move the boxes, a load bring another area, a title give the current room its
    // box: it comes into view, unless the user had scrolled away from its box.
    if (!scrolledAway)
        view_->keepInView(current);
    const auto &findings = scene_->picture().findings;
    findings_->showFindings(scene_->picture());
    refreshLists(findings);
    findingsLabel_->setText(QStringLiteral("&Findings (%1):").arg(findings.size()));
    findingsPane_->setVisible(!findings.empty());
    showTitle();
}

void AreaMapWindow::showTitle()
{
    setWindowTitle(AreaMapTitle(document_.area().worldFile()) +
                   (unsaved_ ? QStringLiteral("*") : QString()));
}

void AreaMapWindow::showUnsaved(bool unsaved)
{
    unsaved_ = unsaved;
    showTitle();
}

void AreaMapWindow::showCurrentRoom(int room)
{
    scene_->setCurrentRoom(room);
    if (scene_->box(room) != nullptr)
        view_->selectRoom(room);
}

void AreaMapWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (stale_) {
        redraw();
        view_->keepInView(scene_->currentRoom());
    }
}

void AreaMapWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Every item takes its colours and sizes as it is made: it is made again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        refresh();
}

// Beside the world file, under its name; a world file named by a relative path is in the current
// folder, where Load and Save find it (the dialog would start a relative name in the home folder).
QString AreaMapWindow::suggestedPicturePath() const
{
    const std::string &worldFile = document_.area().worldFile();
    if (worldFile.empty())
        return QDir::home().filePath(QStringLiteral("area-map.png"));
    const QFileInfo world(reports::PathText(worldFile));
    return world.absoluteDir().filePath(world.completeBaseName() + QStringLiteral(".png"));
}

void AreaMapWindow::savePicture()
{
    forms::CommonDialog dialog(this);
    SetUpPictureDialog(dialog, suggestedPicturePath());
    const QString path = dialogs_->chooseFile(dialog, forms::CommonDialog::Mode::Save);
    if (path.isEmpty())
        return;
    const QString failure = WritePicture(*scene_, path, ChosenFormat(path, dialog),
                                         AreaMapTitle(document_.area().worldFile()));
    if (failure.isEmpty())
        return;
    dialogs_->tell(this, {messages::Kind::Warning,
                          QStringLiteral("The picture could not be saved to %1:\n%2")
                              .arg(QDir::toNativeSeparators(path), failure),
                          {}});
}

// The room list and the matches of a find, one tab each, below the findings: the map keeps its
// width, and the two share the column beside it.
void AreaMapWindow::addLists()
{
    lists_ = new QTabWidget;
    lists_->setObjectName(QStringLiteral("lists"));
    roomList_ = new RoomList;
    matchList_ = new MatchList;
    lists_->addTab(roomList_, QStringLiteral("&Rooms"));
    lists_->addTab(matchList_, QStringLiteral("M&atches"));
    auto *column = new QSplitter(Qt::Vertical);
    column->setObjectName(QStringLiteral("findingsAndLists"));
    QWidget *findingsPane =
        splitter_->replaceWidget(splitter_->indexOf(findings_->parentWidget()), column);
    column->addWidget(findingsPane);
    column->addWidget(lists_);
    column->setStretchFactor(1, 2);
    column->setChildrenCollapsible(false);
    setTabOrder(findings_, roomList_->filterBox());
    connect(roomList_, &RoomList::roomChosen, this, &AreaMapWindow::roomChosen);
    connect(matchList_, &MatchList::matchChosen, this, &AreaMapWindow::matchChosen);
    // Walking either list shows where each row is on the map, without moving the editor.
    connect(roomList_, &RoomList::roomPointedAt, view_, &MapView::selectRoom);
    connect(matchList_, &MatchList::roomPointedAt, view_, &MapView::selectRoom);
}

void AreaMapWindow::refreshLists(const std::vector<Module::Finding> &findings)
{
    const Module::Area &area = document_.area().rooms();
    roomList_->showRows(Module::RoomListRows(area, findings));
    matchList_->showArea(area);
    countMatches();
}

void AreaMapWindow::countMatches()
{
    const auto matches = static_cast<qsizetype>(matchList_->matches().size());
    lists_->setTabText(lists_->indexOf(matchList_),
                       matchList_->searched() ? QStringLiteral("M&atches (%1)").arg(matches)
                                              : QStringLiteral("M&atches"));
}

void AreaMapWindow::showRoomList(const QString &filter)
{
    showBeside();
    lists_->setCurrentWidget(roomList_);
    roomList_->setFilter(filter);
    roomList_->view()->setFocus();
}

void AreaMapWindow::showMatches(const std::string &text, Module::FindOptions options)
{
    matchList_->search(text, options, document_.area().rooms());
    countMatches();
    lists_->setCurrentWidget(matchList_);
}

} // namespace area_map
