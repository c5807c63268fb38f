// The context menu's Recent files: the files loaded or saved last, in this editor or another, the
// latest first; choosing one loads it as Load does.

#include "area_files.h"
#include "frmEditor.h"
#include "settings.h"

#include <QAction>
#include <QDir>
#include <QMenu>

void frmEditor::setUpRecentFiles()
{
    mnuRecentFiles = new QMenu(QStringLiteral("Recent &files"), this);
    mnuRecentFiles->setObjectName(QStringLiteral("mnuRecentFiles"));
    mnuRecentFiles->setEnabled(false);
}

// Read as the menu opens: another editor may have used a file since.
void frmEditor::fillRecentFiles()
{
    mnuRecentFiles->clear();
    const QStringList files = remembered::RecentFiles();
    for (qsizetype n = 0; n < files.size(); ++n) {
        const QString &path = files[n];
        QString shown = QDir::toNativeSeparators(path);
        const QString number = n < 9 ? QStringLiteral("&%1").arg(n + 1) : QStringLiteral("1&0");
        QAction *action =
            mnuRecentFiles->addAction(number + u' ' + shown.replace(u'&', QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, path] { files_->openRecent(path); });
    }
    mnuRecentFiles->setEnabled(!files.isEmpty());
}
