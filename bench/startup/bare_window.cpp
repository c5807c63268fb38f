// The floor for the editor's start-up: a Qt window with nothing in it, of the editor's size, built
// with the same compiler, flags and Qt. It starts, shows its window and runs until it is closed.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(536, 318);
    window.show();
    return app.exec();
}
