#include "frmEditor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frmEditor form;
    form.show();
    return app.exec();
}
