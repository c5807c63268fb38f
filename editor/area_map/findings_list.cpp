/*
 * Lists the findings of an AreaPicture and turns activating one, or its "Link back" action, into a
 * signal naming the room and, where there is one, the direction. showFindings copies the findings
 * and works out which offer the fix, then fill rebuilds the items from that copy. An item's row is
 * also its index in findings_ and linkBacks_, so the three have to change together. Whatever
 * rebuilds the items blocks the list's signals and restores the current row itself.
 */
#include "findings_list.h"

#include "map_style.h"

#include <QAction>
#include <QEvent>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace area_map {

QStyle::StandardPixmap SeverityIcon(Module::Severity severity)
{
    switch (severity) {
    case Module::Severity::Error:
        return QStyle::SP_MessageBoxCritical;
    case Module::Severity::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Module::Severity::Note:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

namespace {

// Whether the finding is the note that its exit is one way, and nothing worse.
bool offersLinkBack(const AreaPicture &picture, const Module::Finding &finding)
{
    // The direction is optional, so it is tested before the dereference below. An exit that has a
    // warning besides its note gets no offer either, since OffersLinkBack asks for Trouble::None.
    if (finding.severity != Module::Severity::Note || !finding.direction)
        return false;
    const MapRoom *room = RoomOf(picture, finding.room);
    const MapExit *exit = room != nullptr ? ExitOf(*room, *finding.direction) : nullptr;
    return exit != nullptr && OffersLinkBack(*exit);
}

} // namespace

QString SeverityWord(Module::Severity severity)
{
    switch (severity) {
    case Module::Severity::Error:
        return QStringLiteral("Error");
    case Module::Severity::Warning:
        return QStringLiteral("Warning");
    case Module::Severity::Note:
        break;
    }
    return QStringLiteral("Note");
}

FindingsList::FindingsList(QWidget *parent)
    : QListWidget(parent)
    , linkBackAction_(new QAction(QStringLiteral("Link back"), this))
{
    setSelectionMode(SingleSelection);
    setWordWrap(true);
    setUniformItemSizes(false);
    setTextElideMode(Qt::ElideNone);
    setAccessibleName(QStringLiteral("Findings"));
    linkBackAction_->setToolTip(
        QStringLiteral("Give the room this exit leads to the opposite exit, back here"));
    linkBackAction_->setEnabled(false);
    addAction(linkBackAction_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(linkBackAction_, &QAction::triggered, this, &FindingsList::linkBack);
    connect(this, &QListWidget::itemActivated, this, &FindingsList::choose);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        offerFix(row);
        if (row >= 0 && row < static_cast<int>(findings_.size()))
            emit roomPointedAt(findings_[static_cast<std::size_t>(row)].room);
    });
}

void FindingsList::showFindings(const AreaPicture &picture)
{
    std::vector<bool> linkBacks;
    for (const Module::Finding &finding : picture.findings)
        linkBacks.push_back(offersLinkBack(picture, finding));
    // The offers are compared too, because they depend on the picture's exits and not just on the
    // findings. When both match, the items and the current row stay as they are.
    if (picture.findings == findings_ && linkBacks == linkBacks_)
        return;
    const int row = currentRow();
    std::optional<Module::Finding> current;
    if (row >= 0)
        current = findings_[static_cast<std::size_t>(row)];
    findings_ = picture.findings;
    linkBacks_ = std::move(linkBacks);
    const QSignalBlocker quiet(this); // the same finding, or its neighbour, is not a new choice
    fill();
    if (current) {
        const auto found = std::ranges::find(findings_, *current);
        // If the finding is gone, the row is kept or cut to the last one: row 4 with three
        // findings left becomes 2, and with none left min(4, -1) gives -1, no current item.
        setCurrentRow(found != findings_.end()
                          ? static_cast<int>(found - findings_.begin())
                          : std::min(row, static_cast<int>(findings_.size()) - 1));
    }
    // The blocker kept the constructor's currentRowChanged handler from running, so the action is
    // updated here.
    offerFix(currentRow());
}

void FindingsList::offerFix(int row)
{
    linkBackAction_->setEnabled(row >= 0 && row < static_cast<int>(linkBacks_.size()) &&
                                linkBacks_[static_cast<std::size_t>(row)]);
}

void FindingsList::linkBack()
{
    const int row = currentRow();
    if (row < 0 || row >= static_cast<int>(linkBacks_.size()) ||
        !linkBacks_[static_cast<std::size_t>(row)])
        return;
    const Module::Finding &finding = findings_[static_cast<std::size_t>(row)];
    // linkBacks_ is true only for a finding that has a direction, so there is a value to
    // dereference.
    emit linkBackChosen(finding.room, *finding.direction);
}

void FindingsList::fill()
{
    clear();
    for (const Module::Finding &finding : findings_) {
        const QString sentence = QString::fromStdString(finding.text);
        // Passing the list as parent appends the item, which keeps the rows in the order of
        // findings_; clear() deletes it.
        auto *item = new QListWidgetItem(style()->standardIcon(SeverityIcon(finding.severity)),
                                         sentence, this);
        item->setForeground(TroubleColour(palette(), TroubleOf(finding.severity)));
        item->setToolTip(SeverityWord(finding.severity));
        item->setData(Qt::AccessibleTextRole,
                      SeverityWord(finding.severity) + QStringLiteral(": ") + sentence);
    }
}

void FindingsList::choose(QListWidgetItem *item)
{
    const int row = this->row(item);
    if (row < 0 || row >= static_cast<int>(findings_.size()))
        return;
    const Module::Finding &finding = findings_[static_cast<std::size_t>(row)];
    if (finding.direction)
        emit exitChosen(finding.room, *finding.direction);
    else
        emit roomChosen(finding.room);
}

void FindingsList::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    // The items hold icons taken from the style and colours worked out from the palette, so a
    // change of either needs new items.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const int row = currentRow();
        // fill() loses the current row, but findings_ has not changed: the same row is put back
        // silently and the action's state still fits it.
        const QSignalBlocker quiet(this);
        fill();
        setCurrentRow(row);
    }
}

} // namespace area_map
