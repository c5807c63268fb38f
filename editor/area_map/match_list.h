#pragma once

// The matches of the latest Find in area beside the map: one row a match, with its room, the text
// it is in and the words around it; the heading says how many. The list follows the area as it
// changes. Enter or a double click on a row chooses its match (a single click where the desktop's
// style says so).

#include "world/find_in_area.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QTreeWidget;

namespace area_map {

class MatchList : public QWidget
{
    Q_OBJECT
public:
    explicit MatchList(QWidget *parent = nullptr);

    // Lists the matches of `text` in `area`.
    void search(const std::string &text, Module::FindOptions options, const Module::Area &area);
    // The same search again, in `area` as it stands now.
    void showArea(const Module::Area &area);

    QLabel *heading() const { return heading_; }
    QTreeWidget *view() const { return view_; }
    const std::vector<Module::Match> &matches() const { return matches_; }
    // Whether a find has been listed yet.
    bool searched() const { return searched_; }

signals:
    void matchChosen(const Module::Match &match);
    // The current row moved to a match in `room`.
    void roomPointedAt(int room);

private:
    void fill(const Module::Area &area);

    std::string text_;
    Module::FindOptions options_;
    bool searched_ = false;
    std::vector<Module::Match> matches_;
    QLabel *heading_;
    QTreeWidget *view_;
};

// The words around `match` in its text, on one line, the match between « and »: "…the «gate» of…".
QString TextAround(const Module::Area &area, const Module::Match &match);

} // namespace area_map
