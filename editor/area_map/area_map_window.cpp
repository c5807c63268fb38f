#include "area_map_window.h"

#include "dialogs.h"
#include "document.h"
#include "findings_list.h"
#include "forms/common_dialog.h"
#include "map_model.h"
#include "map_scene.h"
#include "map_view.h"
#include "picture_file.h"
#include "reports.h"
#include "room_box.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace area_map {

namespace {

constexpr QSize StartSize{760, 540};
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
    , splitter_(new QSplitter(Qt::Horizontal))
    , savePictureButton_(new QPushButton(QStringLiteral("Save picture...")))
{
    setObjectName(QStringLiteral("AreaMap"));
    setWindowTitle(AreaMapTitle(document_.area().worldFile()));
    makeActions();
    layOut();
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
    savePictureAction_ = new QAction(QStringLiteral("Save picture..."), this);
    // The map's context menu offers them all; their keys work anywhere in this window (Ctrl+S
    // stays the editor's Save, so saving the picture has no key of its own).
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    view_->addActions({zoomInAction_, zoomOutAction_, fitAction_, separator, savePictureAction_});
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *action : {zoomInAction_, zoomOutAction_, fitAction_})
        action->setShortcutContext(Qt::WindowShortcut);
}

void AreaMapWindow::layOut()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(toolButton(zoomOutAction_));
    buttons->addWidget(toolButton(zoomInAction_));
    buttons->addWidget(toolButton(fitAction_));
    buttons->addStretch();
    buttons->addWidget(savePictureButton_);

    auto *findingsPane = new QWidget;
    auto *findingsColumn = new QVBoxLayout(findingsPane);
    findingsColumn->setContentsMargins(0, 0, 0, 0);
    findingsColumn->addWidget(findingsLabel_);
    findingsColumn->addWidget(findings_);
    findingsLabel_->setBuddy(findings_);

    splitter_->addWidget(view_);
    splitter_->addWidget(findingsPane);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 1);
    // The map takes most of the width; the findings wrap in what is left.
    splitter_->setSizes({StartSize.width() * 2 / 3, StartSize.width() / 3});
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
    connect(savePictureAction_, &QAction::triggered, this, &AreaMapWindow::savePicture);
    connect(savePictureButton_, &QPushButton::clicked, this, &AreaMapWindow::savePicture);
    connect(view_, &MapView::roomChosen, this, &AreaMapWindow::roomChosen);
    connect(findings_, &FindingsList::roomChosen, this, &AreaMapWindow::roomChosen);
    connect(findings_, &FindingsList::exitChosen, this, &AreaMapWindow::exitChosen);
    // Walking the findings shows where each is on the map, without moving the editor.
    connect(findings_, &FindingsList::roomPointedAt, view_, &MapView::selectRoom);
    connect(&document_, &Document::roomsChanged, this, &AreaMapWindow::refresh);
    connect(&document_, &Document::worldFileChanged, this, &AreaMapWindow::showTitle);
    connect(&document_, &Document::currentRoomChanged, this, &AreaMapWindow::showCurrentRoom);
}

void AreaMapWindow::showBeside(const QByteArray &place)
{
    if (!placed_ && (place.isEmpty() || !restoreGeometry(place)))
        placeBesideEditor();
    show();
    raise();
    activateWindow();
    if (!placed_)
        view_->setFocus(); // the keys walk the map from the first press on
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
    const int width = std::min(StartSize.width(), std::max(rightRoom, leftRoom));
    if (width < MinWidthBeside)
        return; // the window manager places it, as it places any new window
    resize(width, std::min(StartSize.height(), screen.height() - decoration.height()));
    if (rightRoom >= width)
        move(frame.right() + 1 + GapToEditor, frame.top());
    else
        move(frame.left() - GapToEditor - decoration.width() - width, frame.top());
}

void AreaMapWindow::refresh()
{
    if (!isVisible() || isMinimized()) {
        stale_ = true;
        return;
    }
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
    scene_->setPalette(palette());
    scene_->setFont(font());
    scene_->draw(PictureArea(document_.area().rooms()));
    if (selected) {
        if (RoomBox *box = scene_->box(*selected))
            box->setSelected(true);
    }
    view_->horizontalScrollBar()->setValue(across);
    view_->verticalScrollBar()->setValue(down);
    // A change can move the boxes, a load bring another area, a title give the current room its
    // box: it comes into view, unless the user had scrolled away from its box.
    if (!scrolledAway)
        view_->keepInView(current);
    const auto &findings = scene_->picture().findings;
    findings_->showFindings(findings);
    findingsLabel_->setText(findings.empty()
                                ? QStringLiteral("&Findings: none")
                                : QStringLiteral("&Findings (%1):").arg(findings.size()));
    showTitle();
}

void AreaMapWindow::showTitle()
{
    setWindowTitle(AreaMapTitle(document_.area().worldFile()));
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

QString AreaMapWindow::suggestedPicturePath() const
{
    const std::string &worldFile = document_.area().worldFile();
    if (worldFile.empty())
        return QDir::home().filePath(QStringLiteral("area-map.png"));
    const QFileInfo world(reports::PathText(worldFile));
    return world.dir().filePath(world.completeBaseName() + QStringLiteral(".png"));
}

void AreaMapWindow::savePicture()
{
    forms::CommonDialog dialog(this);
    SetUpPictureDialog(dialog, suggestedPicturePath());
    const QString path = dialogs_->chooseFile(dialog, forms::CommonDialog::Mode::Save);
    if (path.isEmpty())
        return;
    const QString failure = WritePicture(*scene_, path, ChosenFormat(path, dialog), windowTitle());
    if (failure.isEmpty())
        return;
    dialogs_->tell(this, {messages::Kind::Warning,
                          QStringLiteral("The picture could not be saved to %1:\n%2")
                              .arg(QDir::toNativeSeparators(path), failure),
                          {}});
}

} // namespace area_map
