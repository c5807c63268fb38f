#include "frmEditor.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vordale World Editor"));
    QApplication::setApplicationVersion(QStringLiteral("0.5"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vordale-world-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/program.xpm")));
    frmEditor form;
    form.show();
    return app.exec();
}
