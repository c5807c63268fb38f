#pragma once

#include <QObject>
#include <QString>

#include <QStringList>

class QFileDialog;
class QWidget;

namespace forms {

// The file open / save dialog of the form, on QFileDialog. Its settings are those of the classic
// common dialog: flags, title, a filter of "description|pattern" pairs, a default extension, an
// initial folder; showing it returns the chosen path, or "" when the user cancels.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    // The published file-dialog flag values.
    static constexpr int OverwritePrompt = 2;
    static constexpr int PathMustExist = 2048;
    static constexpr int FileMustExist = 4096;

    enum class Mode { Open, Save };

    explicit CommonDialog(QWidget *parent = nullptr);

    int Flags = 0;
    QString DialogTitle;
    QString Filter;
    // The filter shown first, 1 for the first pair of Filter; after a choice, the one chosen.
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitDir;
    QString FileName; // the path last chosen

    QString ShowOpen();
    QString ShowSave();

    // How the settings read on Qt's dialog; the real dialog is set up with these, and tests read
    // them. Filter "World (*.loc)|*.loc|All files (*.*)|*.*" gives "World (*.loc)", "All files
    // (*)": on Linux *.* would hide every name without a dot.
    static QStringList nameFiltersFrom(const QString &filter);
    QString defaultSuffix() const; // DefaultExt without its dot
    // The extension a name typed without one gets under the filter `index` (1 for the first): the
    // filter's own where it names exactly one ("*.svg"), else the default one.
    QString suffixUnder(int index) const;
    // The folder the dialog opens in: that of FileName when it names one that exists, else InitDir
    // when it exists, else the user's home folder (the form's "C:\Vordale\World" is a Windows
    // folder; the home folder is where a user here keeps files).
    QString startFolder() const;
    void configure(QFileDialog &dialog, Mode mode) const;

private:
    QString show(Mode mode);
};

} // namespace forms
