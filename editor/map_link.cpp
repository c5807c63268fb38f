// The area map beside the window: opened from the context menu or with Ctrl+M, it follows the
// area document, and a room or an exit chosen on it becomes the editor's current one, as the
// scroll bar and the direction pictures would make it.

#include "frmEditor.h"

#include "area_map/area_map_window.h"
#include "exit_commands.h"
#include "settings.h"
#include "world/directions.h"

#include <QAction>

void frmEditor::setUpAreaMap()
{
    areaMap_ = new area_map::AreaMapWindow(*document_, this);
    areaMap_->setDialogs(*dialogs_);
    mnuAreaMap = new QAction(QStringLiteral("Area &map"), this);
    mnuAreaMap->setObjectName(QStringLiteral("mnuAreaMap"));
    mnuAreaMap->setShortcut(Qt::CTRL | Qt::Key_M);
    AddMenuAction(mnuAreaMap);
    connect(mnuAreaMap, &QAction::triggered, this, &frmEditor::mnuAreaMap_Click);
    // Walking the map, the user undoes, redoes and goes to a room by the same keys as here.
    areaMap_->addActions({mnuUndo, mnuRedo, mnuGoToRoom});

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
}

void frmEditor::mnuAreaMap_Click()
{
    areaMap_->showBeside(remembered::AreaMapPlace());
    areaMap_->showCurrentRoom(area().currentRoom());
}
