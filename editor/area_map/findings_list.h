#pragma once

// The area check's findings beside the map: one item per finding, its sentence as its text, its
// severity as an icon and a colour (and a word for a screen reader). Activating an item (Enter, or
// a double click; a single click where the desktop's style says so) chooses it. A note that an
// exit is one way offers "Link back" (its context menu, and the action's button) as its fix.

#include "map_model.h"

#include "world/area_check.h"

#include <QListWidget>
#include <QStyle>

#include <cstddef>
#include <optional>
#include <vector>

class QAction;

namespace area_map {

class FindingsList : public QListWidget
{
    Q_OBJECT
public:
    explicit FindingsList(QWidget *parent = nullptr);

    // Replaces the items with the picture's findings, keeping the one that was current where it
    // is still found.
    void showFindings(const AreaPicture &picture);
    const std::vector<Module::Finding> &findings() const { return findings_; }
    // "Link back", enabled while the current finding offers it.
    QAction *linkBackAction() const { return linkBackAction_; }

signals:
    // A finding about an exit, and one about a room itself.
    void exitChosen(int room, std::size_t direction);
    void roomChosen(int room);
    // The current item moved to a finding of `room`.
    void roomPointedAt(int room);
    // "Link back" on the note that the exit `direction` of `room` is one way.
    void linkBackChosen(int room, std::size_t direction);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fill();
    void choose(QListWidgetItem *item);
    void offerFix(int row);
    void linkBack();

    std::vector<Module::Finding> findings_;
    std::vector<bool> linkBacks_; // per finding: whether it offers "Link back"
    QAction *linkBackAction_;
};

// "Error", "Warning", "Note".
QString SeverityWord(Module::Severity severity);
// The message box's icon of the same weight.
QStyle::StandardPixmap SeverityIcon(Module::Severity severity);

} // namespace area_map
