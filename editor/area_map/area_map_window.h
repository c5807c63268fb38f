#pragma once

// The area map: a window beside the editor with the map of the area document and the area check's
// findings, and below them the room list and the matches of the latest find. It follows the
// document's signals (a change of the rooms, of the world file, of what is unsaved, a move,
// another area loaded) and asks the editor, through its own signals, for the room, the exit or the
// match the user chose, and the exits to make (drawn, or Link back).

#include "world/area_check.h"
#include "world/find_in_area.h"

#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

class Document;
class QAction;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace messages {
class Dialogs;
}

namespace area_map {

class FindingsList;
class MapScene;
class MapView;
class MatchList;
class RoomList;

class AreaMapWindow : public QWidget
{
    Q_OBJECT
public:
    // A window of its own, never modal, showing `document`; `editor` owns it, so it closes with
    // the editor.
    AreaMapWindow(const Document &document, QWidget *editor);

    // The messages and the file dialog of Save picture.
    void setDialogs(messages::Dialogs &dialogs) { dialogs_ = &dialogs; }

    // Shows the window and brings it to the front; the first time at `place` (as saveGeometry
    // gave it) where one is given, else beside the editor, to its right where the screen has
    // room, else to its left.
    void showBeside(const QByteArray &place = {});
    // Whether it was ever shown: its geometry is then the user's to keep.
    bool wasShown() const { return placed_; }

    MapView *view() const { return view_; }
    MapScene *scene() const { return scene_; }
    FindingsList *findings() const { return findings_; }
    QWidget *findingsPane() const { return findingsPane_; }
    QPushButton *savePictureButton() const { return savePictureButton_; }
    QToolButton *linkBackButton() const { return linkBackButton_; }
    // Below the findings, the room list and the matches of the latest find, each a tab.
    QTabWidget *lists() const { return lists_; }
    RoomList *roomList() const { return roomList_; }
    MatchList *matchList() const { return matchList_; }

public slots:
    // Asks for the map and the findings to be drawn afresh from the tables once the event loop
    // next turns, however many changes ask before it does; the redraw keeps the selected box, the
    // zoom, the scroll position and every box whose place still holds. While the window is hidden
    // it waits until it is shown.
    void refresh();
    // Lays the area out from scratch at the next redraw, as if the map were opened anew: after
    // another area was loaded, or to tidy a map that many changes have left with stubs.
    void layOutAfresh();
    // Names the world file in the title, after the document's world file changed.
    void showTitle();
    // Marks the title with "*" while the area has changes not saved.
    void showUnsaved(bool unsaved);
    // Highlights the editor's current room, selects it and scrolls it into view.
    void showCurrentRoom(int room);
    // Asks for a file and writes the map to it as PNG or SVG.
    void savePicture();
    // Shows the window with the room list filtered by `filter`, the first room it shows selected.
    void showRoomList(const QString &filter);
    // Lists the matches of a find of `text` in the area, from now on as the area changes.
    void showMatches(const std::string &text, Module::FindOptions options);

signals:
    // The user chose a room on the map, or a finding about a room.
    void roomChosen(int room);
    // The user chose a finding about an exit: its room, with the exit selected.
    void exitChosen(int room, std::size_t direction);
    // The user drew an exit on the map, from the side `direction` (north, south, west or east) of
    // the box of `room` to the box of `target`: the two exits, there and back, are to be made.
    void exitDrawn(int room, std::size_t direction, int target);
    // The user asked for a one-way exit, `direction` of `room`, to be linked back: the room it
    // leads to is to get the opposite exit back.
    void linkBackChosen(int room, std::size_t direction);
    // The user chose a match of the latest find.
    void matchChosen(const Module::Match &match);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void makeActions();
    void layOut();
    void connectParts();
    void redrawWhenDue();
    void redraw();
    void placeBesideEditor();
    QString suggestedPicturePath() const;
    void addLists();
    void refreshLists(const std::vector<Module::Finding> &findings);
    void countMatches();

    const Document &document_;
    messages::Dialogs *dialogs_ = nullptr;
    MapScene *scene_;
    MapView *view_;
    FindingsList *findings_;
    QLabel *findingsLabel_;
    QWidget *findingsPane_;
    QToolButton *linkBackButton_;
    QSplitter *splitter_;
    QPushButton *savePictureButton_;
    QTabWidget *lists_ = nullptr;
    RoomList *roomList_ = nullptr;
    MatchList *matchList_ = nullptr;
    QAction *zoomInAction_ = nullptr;
    QAction *zoomOutAction_ = nullptr;
    QAction *fitAction_ = nullptr;
    QAction *layOutAction_ = nullptr;
    QAction *savePictureAction_ = nullptr;
    bool stale_ = true;
    bool redrawDue_ = false;
    bool afresh_ = false;
    bool unsaved_ = false;
    bool placed_ = false;
};

// "Area map - castle.loc", the name of `worldFile`; "Area map - the new area" for none.
QString AreaMapTitle(const std::string &worldFile);

} // namespace area_map
