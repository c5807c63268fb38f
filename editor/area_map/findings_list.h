#pragma once

// The area check's findings beside the map: one item per finding, its sentence as its text, its
// severity as an icon and a colour (and a word for a screen reader). Activating an item (Enter, or
// a double click; a single click where the desktop's style says so) chooses it.

#include "world/area_check.h"

#include <QListWidget>
#include <QStyle>

#include <cstddef>
#include <optional>
#include <vector>

namespace area_map {

class FindingsList : public QListWidget
{
    Q_OBJECT
public:
    explicit FindingsList(QWidget *parent = nullptr);

    // Replaces the items, keeping the one that was current where it is still found.
    void showFindings(const std::vector<Module::Finding> &findings);
    const std::vector<Module::Finding> &findings() const { return findings_; }

signals:
    // A finding about an exit, and one about a room itself.
    void exitChosen(int room, std::size_t direction);
    void roomChosen(int room);
    // The current item moved to a finding of `room`.
    void roomPointedAt(int room);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fill();
    void choose(QListWidgetItem *item);

    std::vector<Module::Finding> findings_;
};

// "Error", "Warning", "Note".
QString SeverityWord(Module::Severity severity);
// The message box's icon of the same weight.
QStyle::StandardPixmap SeverityIcon(Module::Severity severity);

} // namespace area_map
