/*
 * Runs a text search over an area and shows each match as a row of a tree. A search stores its
 * text and options, and showArea repeats them whenever the area changes, so matches and rows are
 * rebuilt together. Row n of the tree stands for element n of matches_, and both signals rely on
 * that to turn an item back into its match.
 */
#include "match_list.h"

#include "world/room_texts.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace area_map {

namespace {

// Characters shown on either side of a match.
constexpr qsizetype Around = 24;

QString shown(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The description's line breaks as a mark, so that a match keeps to one row.
QString oneLine(QString text)
{
    // The pair goes first: replacing the bare line feed before it would leave a stray carriage
    // return in the row.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" \u00B6 "));
    text.replace(QLatin1Char('\n'), QStringLiteral(" \u00B6 "));
    return text;
}

} // namespace

QString TextAround(const Module::Area &area, const Module::Match &match)
{
    const std::string &text = Module::FieldText(area[static_cast<std::size_t>(match.at.room)],
                                                Module::TextFields()[match.at.field]);
    // Offset and length count bytes of the UTF-8 text, so it is cut before the conversion; an
    // index into a QString would drift after the first non-ASCII character.
    const std::string_view whole = text;
    const QString before = shown(whole.substr(0, match.at.offset));
    const QString found = shown(whole.substr(match.at.offset, match.length));
    const QString after = shown(whole.substr(match.at.offset + match.length));
    const QString ellipsis = QStringLiteral("\u2026");
    // With 30 characters before the match, the last 24 follow an ellipsis; with exactly 24 they
    // stay whole and unmarked. The cut comes before oneLine widens the line breaks, so a row can
    // run somewhat longer.
    const QString start = before.size() > Around ? ellipsis + before.right(Around) : before;
    const QString end = after.size() > Around ? after.left(Around) + ellipsis : after;
    return oneLine(start + QStringLiteral("\u00AB") + found + QStringLiteral("\u00BB") + end);
}

MatchList::MatchList(QWidget *parent)
    : QWidget(parent)
    , heading_(new QLabel(QStringLiteral("Find in area (Ctrl+F) lists its matches here.")))
    , view_(new QTreeWidget)
{
    heading_->setObjectName(QStringLiteral("matchCount"));
    heading_->setWordWrap(true);
    heading_->setBuddy(view_);
    view_->setObjectName(QStringLiteral("matchList"));
    view_->setAccessibleName(QStringLiteral("Matches"));
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    view_->setHeaderLabels(
        {QStringLiteral("Room"), QStringLiteral("Field"), QStringLiteral("Text")});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading_);
    column->addWidget(view_);
    setFocusProxy(view_);
    connect(view_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const int row = view_->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(matches_.size()))
            emit matchChosen(matches_[static_cast<std::size_t>(row)]);
    });
    // Clearing the list can report a null item, whose index is -1, so the range check keeps it
    // from reaching matches_.
    connect(view_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        const int row = view_->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(matches_.size()))
            emit roomPointedAt(matches_[static_cast<std::size_t>(row)].at.room);
    });
}

void MatchList::search(const std::string &text, Module::FindOptions options,
                       const Module::Area &area)
{
    text_ = text;
    options_ = options;
    searched_ = true;
    view_->clear(); // a new search starts at its first match
    showArea(area);
}

// The texts around the matches change with the rooms, even where the matches stay.
void MatchList::showArea(const Module::Area &area)
{
    if (!searched_)
        return;
    matches_ = Module::FindInArea(area, text_, options_);
    // Read before fill, which clears the tree and the current row with it. The row is kept by
    // number: row 5 stays current while at least six matches remain, else no row is selected here.
    const int row = view_->currentIndex().row();
    const QSignalBlocker quiet(view_); // the same row is not a new choice
    fill(area);
    if (row >= 0 && row < view_->topLevelItemCount())
        view_->setCurrentItem(view_->topLevelItem(row));
    // Both values go into one arg call, so a search for "%2" is shown as typed and not taken for a
    // placeholder.
    heading_->setText(QStringLiteral("\"%1\": %2")
                          .arg(QString::fromStdString(text_),
                               QString::fromStdString(Module::MatchesCounted(matches_))));
}

void MatchList::fill(const Module::Area &area)
{
    view_->clear();
    QList<QTreeWidgetItem *> items;
    for (const Module::Match &match : matches_) {
        const QString around = TextAround(area, match);
        auto *item = new QTreeWidgetItem(
            {QString::number(match.at.room),
             QString::fromStdString(Module::TextFields()[match.at.field].caption), around});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(2, around);
        items << item;
    }
    // The tree takes ownership of the items here, in the order of matches_.
    view_->addTopLevelItems(items);
    view_->resizeColumnToContents(0);
    view_->resizeColumnToContents(1);
}

} // namespace area_map
