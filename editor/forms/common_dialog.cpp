#include "common_dialog.h"

#include <QWidget>

// Placeholder bodies: the dialog is being built.
namespace forms {
CommonDialog::CommonDialog(QWidget *parent) : QObject(parent) {}
QString CommonDialog::ShowOpen() { return {}; }
QString CommonDialog::ShowSave() { return {}; }
void CommonDialog::setChooser(Chooser) {}
} // namespace forms
