// The area map beside the window: opened from the context menu or with Ctrl+M, it follows the
// area document, and a room or an exit chosen on it becomes the editor's current one, as the
// scroll bar and the direction pictures would make it.

#include "frmEditor.h"

#include "area_map/area_map_window.h"
#include "area_search.h"
#include "exit_commands.h"
#include "settings.h"
#include "world/directions.h"

#include <QAction>

void frmEditor::setUpAreaMap()
{
    mnuAreaMap = new QAction(QStringLiteral("Area &map"), this);
    mnuAreaMap->setObjectName(QStringLiteral("mnuAreaMap"));
    mnuAreaMap->setShortcut(Qt::CTRL | Qt::Key_M);
    AddMenuAction(mnuAreaMap);
    connect(mnuAreaMap, &QAction::triggered, this, &frmEditor::mnuAreaMap_Click);
}

// Made when first asked for, not at start, so that the editor's first paint does not wait for a
// window the user may never open. It starts from the document as it is then, and follows it from
// there.
area_map::AreaMapWindow *frmEditor::AreaMap()
{
    if (areaMap_ != nullptr)
        return areaMap_;
    areaMap_ = new area_map::AreaMapWindow(*document_, this);
    areaMap_->setDialogs(*dialogs_);
    // Walking the map, the user undoes, redoes and goes to a room by the same keys as here.
    areaMap_->addActions({mnuUndo, mnuRedo, mnuGoToRoom});
    connectAreaLists();

    connect(areaMap_, &area_map::AreaMapWindow::roomChosen, this, &frmEditor::GoToRoom);
    connect(areaMap_, &area_map::AreaMapWindow::exitChosen, this,
            [this](int room, std::size_t direction) {
                // The loc is there to be mended: the editor comes to the front to take the typing.
                if (direction < Module::DirectionCount &&
                    GoToExit(room, Module::Directions[direction].Word)) {
                    raise();
                    activateWindow();
                }
            });
    // The exits the map makes are the menu's Link both ways, one undo step each.
    connect(areaMap_, &area_map::AreaMapWindow::exitDrawn, this,
            [this](int room, std::size_t direction, int target) {
                exitpairs::Draw(*this, room, direction, target);
            });
    connect(
        areaMap_, &area_map::AreaMapWindow::linkBackChosen, this,
        [this](int room, std::size_t direction) { exitpairs::LinkBack(*this, room, direction); });
    return areaMap_;
}

void frmEditor::mnuAreaMap_Click()
{
    area_map::AreaMapWindow *map = AreaMap();
    map->showBeside(remembered::AreaMapPlace());
    map->showCurrentRoom(area().currentRoom());
}

// The room list and the matches of a find beside the map: a room or a match chosen there is where
// the editor goes, and comes to the front to take the typing; a find lists its matches there.
void frmEditor::connectAreaLists()
{
    areaMap_->addActions({mnuFind, mnuFindNext, mnuFindPrevious});
    connect(search_, &AreaSearch::searched, areaMap_, &area_map::AreaMapWindow::showMatches);
    // A find made before the map was first opened is listed there too.
    if (const messages::FindRequest &find = search_->latestFind(); !find.text.isEmpty())
        areaMap_->showMatches(find.text.toStdString(), find.options);
    connect(areaMap_, &area_map::AreaMapWindow::matchChosen, this,
            [this](const Module::Match &match) {
                search_->goTo(match);
                raise();
                activateWindow();
            });
}

void frmEditor::ShowRoomList(const QString &filter)
{
    AreaMap()->showRoomList(filter);
}
