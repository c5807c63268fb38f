#pragma once

// The area map: a window beside the editor with the map of the area document and the area check's
// findings. It follows the document's signals (a change of the rooms, of the world file, a move)
// and asks the editor, through its own signals, for the room or the exit the user chose.

#include <QWidget>

#include <cstddef>
#include <string>

class Document;
class QAction;
class QLabel;
class QPushButton;
class QSplitter;

namespace messages {
class Dialogs;
}

namespace area_map {

class FindingsList;
class MapScene;
class MapView;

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
    QPushButton *savePictureButton() const { return savePictureButton_; }

public slots:
    // Draws the map and the findings afresh from the tables, keeping the selected box, the zoom
    // and the scroll position. While the window is hidden it waits until it is shown.
    void refresh();
    // Names the world file in the title, after the document's world file changed.
    void showTitle();
    // Highlights the editor's current room, selects it and scrolls it into view.
    void showCurrentRoom(int room);
    // Asks for a file and writes the map to it as PNG or SVG.
    void savePicture();

signals:
    // The user chose a room on the map, or a finding about a room.
    void roomChosen(int room);
    // The user chose a finding about an exit: its room, with the exit selected.
    void exitChosen(int room, std::size_t direction);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void makeActions();
    void layOut();
    void connectParts();
    void redraw();
    void placeBesideEditor();
    QString suggestedPicturePath() const;

    const Document &document_;
    messages::Dialogs *dialogs_ = nullptr;
    MapScene *scene_;
    MapView *view_;
    FindingsList *findings_;
    QLabel *findingsLabel_;
    QSplitter *splitter_;
    QPushButton *savePictureButton_;
    QAction *zoomInAction_ = nullptr;
    QAction *zoomOutAction_ = nullptr;
    QAction *fitAction_ = nullptr;
    QAction *savePictureAction_ = nullptr;
    bool stale_ = true;
    bool placed_ = false;
};

// "Area map - castle.loc", the name of `worldFile`; "Area map - the new area" for none.
QString AreaMapTitle(const std::string &worldFile);

} // namespace area_map
