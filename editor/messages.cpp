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

Asker &asker()
{
    static Asker replacement;
    return replacement;
}

QMessageBox::StandardButton showBox(QWidget *parent, const Message &message,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    const auto icon =
        message.kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    QMessageBox box(icon, QStringLiteral("Vordale World Editor"), message.text, buttons, parent);
    box.setTextFormat(Qt::PlainText); // paths and room texts are shown as they are, never as markup
    box.setDetailedText(message.details);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void Tell(QWidget *parent, const Message &message)
{
    if (teller()) {
        teller()(message);
        return;
    }
    showBox(parent, message, QMessageBox::Ok, QMessageBox::Ok);
}

void setTeller(Teller replacement)
{
    teller() = std::move(replacement);
}

bool AskSave(QWidget *parent, const Message &question)
{
    if (asker())
        return asker()(question);
    return showBox(parent, question, QMessageBox::Save | QMessageBox::Cancel,
                   QMessageBox::Cancel) == QMessageBox::Save;
}

void setAsker(Asker replacement)
{
    asker() = std::move(replacement);
}

} // namespace messages
