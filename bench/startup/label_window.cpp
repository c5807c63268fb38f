// What any window that shows text pays on top of the bare window: the same window with one label
// in a set font, so that Qt sets up its font system (fontconfig, the font database, one font file)
// and the accessibility bridge before the window shows. It starts, shows its window and runs until
// it is closed.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt window with one label"));
    window.setFixedSize(536, 318);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7.5);
    window.setFont(font);
    auto *label = new QLabel(QStringLiteral("Title:"), &window);
    label->move(8, 8);
    window.show();
    return app.exec();
}
