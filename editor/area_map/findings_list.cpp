#include "findings_list.h"

#include "map_style.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>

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
{
    setSelectionMode(SingleSelection);
    setWordWrap(true);
    setUniformItemSizes(false);
    setTextElideMode(Qt::ElideNone);
    setAccessibleName(QStringLiteral("Findings"));
    connect(this, &QListWidget::itemActivated, this, &FindingsList::choose);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(findings_.size()))
            emit roomPointedAt(findings_[static_cast<std::size_t>(row)].room);
    });
}

void FindingsList::showFindings(const std::vector<Module::Finding> &findings)
{
    if (findings == findings_)
        return;
    const int row = currentRow();
    std::optional<Module::Finding> current;
    if (row >= 0)
        current = findings_[static_cast<std::size_t>(row)];
    findings_ = findings;
    const QSignalBlocker quiet(this); // the same finding, or its neighbour, is not a new choice
    fill();
    if (!current)
        return;
    const auto found = std::ranges::find(findings_, *current);
    const int kept = found != findings_.end()
                         ? static_cast<int>(found - findings_.begin())
                         : std::min(row, static_cast<int>(findings_.size()) - 1);
    setCurrentRow(kept);
}

void FindingsList::fill()
{
    clear();
    for (const Module::Finding &finding : findings_) {
        const QString sentence = QString::fromStdString(finding.text);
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
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const int row = currentRow();
        const QSignalBlocker quiet(this);
        fill();
        setCurrentRow(row);
    }
}

} // namespace area_map
