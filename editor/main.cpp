#include "command_line.h"
#include "forms/pictures.h"
#include "frmEditor.h"
#include "signal_end.h"

#include "app_info.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtMessages = nullptr;

// While Qt starts its window system. A display that is named but cannot be reached, or a platform
// that cannot start, ends in Qt's fatal message, an abort with the advice to reinstall. Qt's own
// warnings above it say what failed; this says what it means, with the status of a start refused.
void refuseFailedStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtMessages(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "cannot open a window: no window system could be reached (check DISPLAY, or use "
                 "--check)\n");
    std::_Exit(2);
}

} // namespace

int main(int argc, char *argv[])
{
    // Read before Qt starts: the help, the version and the check need no display.
    const startup::Request request = startup::ReadCommandLine(argc, argv);
    switch (request.what) {
    case startup::Request::What::Help:
        return startup::PrintText(startup::HelpText(), stdout, stderr);
    case startup::Request::What::Version:
        return startup::PrintText(startup::VersionText(), stdout, stderr);
    case startup::Request::What::Usage:
        std::fprintf(stderr, "%s\n", startup::Usage);
        return 2;
    case startup::Request::What::Check:
        return startup::CheckFiles(request.files, stdout, stderr);
    case startup::Request::What::Edit:
        break;
    }
    if (startup::LacksDisplay(request, startup::ReadDisplayEnvironment())) {
        std::fprintf(stderr, "%s\n", startup::NoDisplay);
        return 2;
    }
    qtMessages = qInstallMessageHandler(refuseFailedStart);
    QApplication app(argc, argv); // takes its own options out of argv
    qInstallMessageHandler(qtMessages);
    QApplication::setApplicationName(QString::fromUtf8(app_info::Name));
    QApplication::setApplicationVersion(QString::fromUtf8(app_info::Version));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vordale-world-editor"));
    QApplication::setWindowIcon(QIcon(forms::Picture("program.xpm")));
    frmEditor form;
    signalend::KeepWorkOnSignals(form);
    form.show();
    if (!request.files.empty())
        form.OpenFile(request.files.front());
    return app.exec();
}
