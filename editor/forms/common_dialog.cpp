#include "common_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <utility>

namespace forms {

namespace {

// Two gaps of Qt's dialog are closed here. It accepts a typed name in a folder that does not
// exist: with "path must exist" set that is refused, with a message, and the dialog stays open.
// And it drops the default extension when the typed name begins an existing one ("world" beside
// "world.loc"), which would save a file without its extension and skip the overwrite question.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget *parent, bool pathMustExist)
        : QFileDialog(parent)
        , pathMustExist_(pathMustExist)
    {}

    void accept() override
    {
        addDefaultSuffixToTypedName();
        const QStringList files = selectedFiles();
        if (pathMustExist_ && !files.isEmpty() && !folderExists(files.first())) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nPath does not exist.\nCheck the path and try again.")
                                     .arg(QDir::toNativeSeparators(files.first())));
            return;
        }
        QFileDialog::accept();
    }

private:
    static bool folderExists(const QString &path)
    {
        const QFileInfo info(path);
        return info.isDir() || info.absoluteDir().exists();
    }

    // A name typed without an extension gets the default one, unless it names a folder (Qt's own
    // rule; a file without an extension is still picked from the list under "All files").
    void addDefaultSuffixToTypedName()
    {
        auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr || defaultSuffix().isEmpty()) {
            return;
        }
        const QString typed = edit->text().trimmed();
        if (typed.isEmpty() || typed.contains(QLatin1Char('"')) ||
            QFileInfo(typed).fileName().contains(QLatin1Char('.'))) {
            return;
        }
        if (QFileInfo(directory().absoluteFilePath(typed)).isDir()) {
            return;
        }
        edit->setText(typed + QLatin1Char('.') + defaultSuffix());
    }

    bool pathMustExist_;
};

QString filterPatterns(const QString &patterns)
{
    QStringList mapped;
    for (const QString &pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        mapped << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return mapped.join(QLatin1Char(' '));
}

// "All files (*.*)" -> "All files": the patterns Qt shows and matches are the mapped ones.
QString filterDescription(const QString &description)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString text = description;
    text.remove(trailingPatterns);
    return text.trimmed();
}

// The filter the dialog shows, 1 for the first.
int filterIndexOf(const QFileDialog &dialog)
{
    return static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
}

QWidget *ownerWindow(const QObject *dialog)
{
    auto *widget = qobject_cast<QWidget *>(dialog->parent());
    return widget != nullptr ? widget->window() : nullptr;
}

} // namespace

CommonDialog::CommonDialog(QWidget *parent)
    : QObject(parent)
{}

QString CommonDialog::ShowOpen()
{
    return show(Mode::Open);
}

QString CommonDialog::ShowSave()
{
    return show(Mode::Save);
}

QStringList CommonDialog::nameFiltersFrom(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << QStringLiteral("%1 (%2)").arg(filterDescription(parts[i]),
                                                 filterPatterns(parts[i + 1]));
    }
    return filters;
}

QString CommonDialog::defaultSuffix() const
{
    QString suffix = DefaultExt.trimmed();
    while (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    return suffix;
}

QString CommonDialog::suffixUnder(int index) const
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    const qsizetype patterns = 2 * qsizetype{index} - 1;
    if (index < 1 || patterns >= parts.size()) {
        return defaultSuffix();
    }
    static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([^*?.;\\s]+)$"));
    const QRegularExpressionMatch match = oneExtension.match(parts[patterns].trimmed());
    return match.hasMatch() ? match.captured(1) : defaultSuffix();
}

QString CommonDialog::startFolder() const
{
    if (!FileName.isEmpty() && QFileInfo(FileName).isAbsolute()) {
        const QFileInfo file(FileName);
        if (file.absoluteDir().exists()) {
            return file.absolutePath();
        }
    }
    if (!InitDir.isEmpty() && QFileInfo(InitDir).isDir()) {
        return QFileInfo(InitDir).absoluteFilePath();
    }
    return QDir::homePath();
}

void CommonDialog::configure(QFileDialog &dialog, Mode mode) const
{
    const bool save = mode == Mode::Save;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(DialogTitle);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool mustExist = !save && (Flags & FileMustExist) != 0;
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save || (Flags & OverwritePrompt) == 0);
    const QStringList filters = nameFiltersFrom(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const bool known = FilterIndex >= 1 && FilterIndex <= filters.size();
        dialog.selectNameFilter(filters[known ? FilterIndex - 1 : 0]);
    }
    dialog.setDefaultSuffix(suffixUnder(filterIndexOf(dialog)));
    // Qt's dialog turns the typed name's extension to that of the filter picked; a name typed
    // without one follows it too.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [this, &dialog] {
        dialog.setDefaultSuffix(suffixUnder(filterIndexOf(dialog)));
    });
    dialog.setDirectory(startFolder());
    if (!FileName.isEmpty()) {
        dialog.selectFile(QFileInfo(FileName).fileName());
    }
}

QString CommonDialog::show(Mode mode)
{
    QString path;
    FileDialog dialog(ownerWindow(this), (Flags & PathMustExist) != 0);
    configure(dialog, mode);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        path = dialog.selectedFiles().constFirst();
        FilterIndex = filterIndexOf(dialog);
    }
    if (!path.isEmpty()) {
        FileName = path;
    }
    return path;
}

} // namespace forms
