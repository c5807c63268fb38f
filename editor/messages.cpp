#include "messages.h"

#include <QMessageBox>

#include <utility>

namespace messages {

namespace {

Teller &teller()
{
    static Teller replacement;
    return replacement;
}

void showBox(QWidget *parent, const Message &message)
{
    const auto icon =
        message.kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    QMessageBox box(icon, QStringLiteral("Vordale World Editor"), message.text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText); // paths and room texts are shown as they are, never as markup
    box.setDetailedText(message.details);
    box.exec();
}

} // namespace

void Tell(QWidget *parent, const Message &message)
{
    if (teller()) {
        teller()(message);
        return;
    }
    showBox(parent, message);
}

void setTeller(Teller replacement)
{
    teller() = std::move(replacement);
}

} // namespace messages
