/*
 * Builds and runs the modal find and replace dialogs, each on the stack of its own call. Both
 * start from the last request, take their shared inputs from FindFields and their button row from
 * buttons(), and read the widgets back into a request once accepted. The find dialog also recounts
 * on each change of its text or options.
 */
#include "find_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace messages {

namespace {

// The parts both dialogs share: the text to find and its two options.
struct FindFields
{
    // Created without a parent: addTo puts them in a layout already set on the dialog, which then
    // owns and deletes them.
    QLineEdit *text = new QLineEdit;
    QCheckBox *matchCase = new QCheckBox(QStringLiteral("Match &case"));
    QCheckBox *wholeWord = new QCheckBox(QStringLiteral("&Whole word"));

    explicit FindFields(const FindRequest &last)
    {
        text->setObjectName(QStringLiteral("findText"));
        text->setText(last.text);
        // Selected, so that typing replaces the last text at once.
        text->selectAll();
        matchCase->setObjectName(QStringLiteral("matchCase"));
        matchCase->setChecked(last.options.matchCase);
        wholeWord->setObjectName(QStringLiteral("wholeWord"));
        wholeWord->setChecked(last.options.wholeWord);
    }

    FindRequest request() const
    {
        // The options are filled by position: match case first, then whole word.
        return {text->text(), {matchCase->isChecked(), wholeWord->isChecked()}};
    }

    void addTo(QFormLayout &layout) const
    {
        layout.addRow(QStringLiteral("Fi&nd:"), text);
        layout.addRow(QString(), matchCase);
        layout.addRow(QString(), wholeWord);
    }
};

// OK renamed to `action` and the default; Cancel. OK is there only while there is a text.
QDialogButtonBox *buttons(QDialog &dialog, const QString &action, const QLineEdit &text)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = box->button(QDialogButtonBox::Ok);
    ok->setText(action);
    ok->setDefault(true);
    // Set by hand for the text offered at the start, since textChanged reports only later changes.
    ok->setEnabled(!text.text().isEmpty());
    QObject::connect(&text, &QLineEdit::textChanged, ok,
                     [ok](const QString &typed) { ok->setEnabled(!typed.isEmpty()); });
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

} // namespace

std::optional<FindRequest> AskFind(QWidget *parent, const FindRequest &last,
                                   const std::function<QString(const FindRequest &)> &count)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FindDialog"));
    dialog.setWindowTitle(QStringLiteral("Find in area"));
    FindFields fields(last);
    auto *counted = new QLabel;
    counted->setObjectName(QStringLiteral("matchCount"));
    const auto recount = [&] { counted->setText(count(fields.request())); };
    QObject::connect(fields.text, &QLineEdit::textChanged, counted, recount);
    QObject::connect(fields.matchCase, &QCheckBox::toggled, counted, recount);
    QObject::connect(fields.wholeWord, &QCheckBox::toggled, counted, recount);
    // The fields were filled before the connections were made, so the first count has to be asked
    // for here.
    recount();
    auto *layout = new QFormLayout(&dialog);
    fields.addTo(*layout);
    layout->addRow(QString(), counted);
    layout->addRow(buttons(dialog, QStringLiteral("&Find next"), *fields.text));
    fields.text->setFocus();
    // Cancel, Escape and an empty text all end as no request, so a caller given one has a text to
    // look for.
    if (dialog.exec() != QDialog::Accepted || fields.text->text().isEmpty())
        return std::nullopt;
    return fields.request();
}

std::optional<ReplaceRequest> AskReplace(QWidget *parent, const ReplaceRequest &last)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ReplaceDialog"));
    dialog.setWindowTitle(QStringLiteral("Replace in area"));
    FindFields fields(last.find);
    auto *with = new QLineEdit(last.with);
    with->setObjectName(QStringLiteral("replaceWith"));
    auto *layout = new QFormLayout(&dialog);
    fields.addTo(*layout);
    // Row 0 is the text to find, so row 1 puts the replacement right below it and moves the two
    // check boxes to rows 2 and 3.
    layout->insertRow(1, QStringLiteral("Replace wi&th:"), with);
    layout->addRow(buttons(dialog, QStringLiteral("Replace &all"), *fields.text));
    fields.text->setFocus();
    // Only the text to find must be there; an empty replacement is passed on as it is.
    if (dialog.exec() != QDialog::Accepted || fields.text->text().isEmpty())
        return std::nullopt;
    return ReplaceRequest{fields.request(), with->text()};
}

} // namespace messages
