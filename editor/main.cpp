#include "app_info.h"
#include "command_line.h"
#include "frmEditor.h"
#include "signal_end.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read before Qt starts: the help and the check need no display.
    const startup::Request request = startup::ReadCommandLine(argc, argv);
    switch (request.what) {
    case startup::Request::What::Help:
        std::printf("%s\n", startup::Usage);
        return 0;
    case startup::Request::What::Usage:
        std::fprintf(stderr, "%s\n", startup::Usage);
        return 2;
    case startup::Request::What::Check:
        return startup::CheckFiles(request.files, stdout, stderr);
    case startup::Request::What::Edit:
        break;
    }
    QApplication app(argc, argv); // takes its own options out of argv
    QApplication::setApplicationName(QString::fromUtf8(app_info::Name));
    QApplication::setApplicationVersion(QString::fromUtf8(app_info::Version));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vordale-world-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/program.xpm")));
    frmEditor form;
    signalend::KeepWorkOnSignals(form);
    form.show();
    if (!request.files.empty())
        form.OpenFile(request.files.front());
    return app.exec();
}
