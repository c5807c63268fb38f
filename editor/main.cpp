#include "app_info.h"
#include "command_line.h"
#include "frmEditor.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv); // takes its own options out of argv
    const startup::Request request = startup::ReadCommandLine(argc, argv);
    if (request.what != startup::Request::What::Edit) {
        const bool help = request.what == startup::Request::What::Help;
        std::fprintf(help ? stdout : stderr, "%s\n", startup::Usage);
        return help ? 0 : 2;
    }
    QApplication::setApplicationName(QString::fromUtf8(app_info::Name));
    QApplication::setApplicationVersion(QString::fromUtf8(app_info::Version));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vordale-world-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/program.xpm")));
    frmEditor form;
    form.show();
    if (request.file)
        form.OpenFile(*request.file);
    return app.exec();
}
