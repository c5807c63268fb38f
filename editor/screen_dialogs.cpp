/*
 * Shows the editor's messages and questions as modal Qt boxes and turns the user's click, Escape
 * or closing of the box into an answer value. Callers go through the Dialogs interface;
 * ScreenBoxes passes each call to a function that builds its box, waits in exec() and reads the
 * result. Nothing is kept between calls. A question left without choosing gives the answer that
 * does nothing: Cancel, Later, false or an empty optional.
 */
#include "dialogs.h"

#include "app_info.h"
#include "find_dialog.h"
#include "new_room_dialog.h"

#include "world/room.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace messages {

namespace {

// Every box is titled with the program's name, as the platform titles a program's message boxes.
QString boxTitle()
{
    return QString::fromUtf8(app_info::Name);
}

QMessageBox::StandardButton showBox(QWidget *parent, const Message &message,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    const auto icon =
        message.kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information;
    QMessageBox box(icon, boxTitle(), message.text, buttons, parent);
    box.setTextFormat(Qt::PlainText); // paths and room texts are shown as they are, never as markup
    // Empty details add no button for showing them, so such a message stays a plain box.
    box.setDetailedText(message.details);
    box.setDefaultButton(defaultButton);
    // exec() gives back a StandardButton value only for standard buttons; boxes with buttons of
    // their own compare clickedButton() instead.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Rows a list shows before it scrolls: with the text and the button above and below it, the box
// stays well within any screen however many values it lists.
constexpr int VisibleRows = 20;

// The view is made without a parent. The layout in showList() hands it to the dialog, which then
// deletes it.
QTreeWidget *listView(const List &list)
{
    auto *view = new QTreeWidget;
    view->setRootIsDecorated(false);
    // Besides being quicker for long lists, equal heights let fitToScreen() work out the list's
    // height from its first row alone.
    view->setUniformRowHeights(true);
    view->setHeaderLabels(list.columns);
    QList<QTreeWidgetItem *> items;
    for (const QStringList &row : list.rows)
        items << new QTreeWidgetItem(row);
    // The items are made without a parent and added in one go; from here the view owns them.
    view->addTopLevelItems(items);
    // Done once the rows are in, since the widths are measured from the contents; fitToScreen()
    // adds up these widths.
    for (int column = 0; column < view->columnCount(); ++column)
        view->resizeColumnToContents(column);
    return view;
}

// As wide as its columns and as tall as VisibleRows rows, each within part of the screen: what
// does not fit scrolls.
void fitToScreen(QTreeWidget *view, const QRect &screen)
{
    const int frame = 2 * view->frameWidth();
    // The scroll bar's width is counted even when it is not needed, so that its appearance does
    // not squeeze the columns and bring a horizontal one too.
    int width = frame + view->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < view->columnCount(); ++column)
        width += view->columnWidth(column);
    // A minimum, not a fixed width: the user can still widen the box. On a screen 1600 wide it is
    // at most 1200.
    view->setMinimumWidth(std::min(width, screen.width() * 3 / 4));
    // 5 values give 5 rows, 300 values give 20 and a scroll bar.
    const auto rows = static_cast<int>(std::min<qsizetype>(view->topLevelItemCount(), VisibleRows));
    // sizeHintForRow(0) is -1 for an empty list, so there must be at least one row; tell() sees to
    // that by calling showList() only with rows.
    const int height = frame + view->header()->sizeHint().height() + rows * view->sizeHintForRow(0);
    view->setFixedHeight(std::min(height, screen.height() / 2));
}

// A box like the message box, with the list below its text.
void showList(QWidget *parent, const Message &message)
{
    // The box lives on the stack. The widgets made below without a parent become its children
    // through the layout and go with it.
    QDialog box(parent);
    box.setWindowTitle(boxTitle());
    auto *icon = new QLabel;
    // The style's own measure for message boxes, so the icon is as large as in a real one.
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const auto picture = message.kind == Kind::Warning ? QStyle::SP_MessageBoxWarning
                                                       : QStyle::SP_MessageBoxInformation;
    icon->setPixmap(box.style()->standardIcon(picture, nullptr, &box).pixmap(iconSize));
    auto *text = new QLabel(message.text);
    text->setTextFormat(Qt::PlainText); // paths and room texts are shown as they are
    text->setWordWrap(true);
    QTreeWidget *view = listView(message.list);
    // Without a parent there is no window to take the screen from, so the primary one sets the
    // limits.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    fitToScreen(view, screen->availableGeometry());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // Only OK is connected. Escape closes the box through QDialog itself, and as exec()'s result
    // is not read, both ways come to the same.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto *layout = new QGridLayout(&box);
    // The icon spans the rows of the text and the list; the buttons span both columns below.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(view, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    // Focus would otherwise start in the list, the first widget that takes it; on the button,
    // Space closes the box as well as Enter.
    ok->setFocus();
    box.exec();
}

// Save, Don't Save (Alt+D) and Cancel (Escape), Save the default.
SaveChangesAnswer askSaveChangesBox(QWidget *parent, const Message &question)
{
    QMessageBox box(QMessageBox::Warning, boxTitle(), question.text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // The standard label of this button differs between platforms; a fixed text gives the same
    // words and the same Alt+D everywhere.
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Don't Save"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChangesAnswer::Save;
    case QMessageBox::Discard:
        return SaveChangesAnswer::DontSave;
    // Cancel, Escape and closing the window all end here.
    default:
        return SaveChangesAnswer::Cancel;
    }
}

RestoreAnswer askRestoreBox(QWidget *parent, const Message &question)
{
    // No standard buttons, since the three answers need labels of their own.
    QMessageBox box(QMessageBox::Question, boxTitle(), question.text, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    QPushButton *later = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Closing the box must not decide about the work: it counts as Later, neither restoring nor
    // discarding.
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return RestoreAnswer::Restore;
    return box.clickedButton() == discard ? RestoreAnswer::Discard : RestoreAnswer::Later;
}

bool confirmBox(QWidget *parent, const Message &question, const QString &action)
{
    // A question that is not a warning gets the question mark, where showBox() would show the
    // information icon.
    const auto icon = question.kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Question;
    QMessageBox box(icon, boxTitle(), question.text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(action, QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    // Cancel is the default, so an Enter pressed without reading does not carry out the action.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes;
}

YesNoCancel askYesNoCancelBox(QWidget *parent, const Message &question)
{
    QMessageBox box(QMessageBox::Question, boxTitle(), question.text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // Enter means Yes here, unlike in confirmBox(), while Escape still backs out.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    default:
        return YesNoCancel::Cancel;
    }
}

std::optional<QString> askGoToBox(QWidget *parent, int current)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(
        parent, QStringLiteral("Go to room"),
        QStringLiteral("Room number (0 to %1) or the start of a title:").arg(Module::RoomCount - 1),
        QLineEdit::Normal, QString::number(current), &ok);
    // `ok` tells an emptied field that was confirmed from a cancelled box: the first gives an
    // empty string, the second no value. The text comes back as typed; trimming it and telling a
    // number from a title are the caller's work.
    return ok ? std::optional<QString>(typed) : std::nullopt;
}

std::optional<int> askRoomNumberBox(QWidget *parent, const RoomNumberQuestion &question)
{
    bool ok = false;
    // The input field keeps the number within 0 to RoomCount - 1, and callers such as takeRoom()
    // use it without a range check of their own.
    const int room = QInputDialog::getInt(parent, question.title, question.label,
                                          question.suggested, 0, Module::RoomCount - 1, 1, &ok);
    return ok ? std::optional<int>(room) : std::nullopt;
}

// Clear them (the default, and Enter), Keep them and Cancel (Escape).
ExitsAnswer askClearExitsBox(QWidget *parent, const Message &question, std::size_t exits)
{
    // One exit reads "Clear it" and "Keep it", two or more "Clear them" and "Keep them".
    const bool one = exits == 1;
    QMessageBox box(QMessageBox::Question, boxTitle(), question.text, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *clear = box.addButton(
        one ? QStringLiteral("&Clear it") : QStringLiteral("&Clear them"), QMessageBox::AcceptRole);
    QPushButton *keep = box.addButton(
        one ? QStringLiteral("&Keep it") : QStringLiteral("&Keep them"), QMessageBox::RejectRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(clear);
    // Escape goes to Cancel and not to Keep: after Keep the room is still deleted, and only Cancel
    // makes mnuDeleteRoom_Click() stop.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == clear)
        return ExitsAnswer::Clear;
    return box.clickedButton() == keep ? ExitsAnswer::Keep : ExitsAnswer::Cancel;
}

// Holds no data, so one object can serve any parent window, and a box opened while another is up
// does not disturb it.
class ScreenBoxes : public Dialogs
{
public:
    void tell(QWidget *parent, const Message &message) override
    {
        // The rows alone decide: a message with any goes to the list box, which does not show
        // `details`.
        if (!message.list.rows.isEmpty())
            showList(parent, message);
        else
            showBox(parent, message, QMessageBox::Ok, QMessageBox::Ok);
    }
    bool confirm(QWidget *parent, const Message &question, const QString &action) override
    {
        return confirmBox(parent, question, action);
    }
    SaveChangesAnswer askSaveChanges(QWidget *parent, const Message &question) override
    {
        return askSaveChangesBox(parent, question);
    }
    RestoreAnswer askRestore(QWidget *parent, const Message &question) override
    {
        return askRestoreBox(parent, question);
    }
    YesNoCancel askYesNoCancel(QWidget *parent, const Message &question) override
    {
        return askYesNoCancelBox(parent, question);
    }
    std::optional<QString> askGoTo(QWidget *parent, int current) override
    {
        return askGoToBox(parent, current);
    }
    std::optional<int> askRoomNumber(QWidget *parent, const RoomNumberQuestion &question) override
    {
        return askRoomNumberBox(parent, question);
    }
    ExitsAnswer askClearExits(QWidget *parent, const Message &question, std::size_t exits) override
    {
        return askClearExitsBox(parent, question, exits);
    }
    std::optional<FindRequest>
    askFind(QWidget *parent, const FindRequest &last,
            const std::function<QString(const FindRequest &)> &count) override
    {
        return AskFind(parent, last, count);
    }
    std::optional<ReplaceRequest> askReplace(QWidget *parent, const ReplaceRequest &last) override
    {
        return AskReplace(parent, last);
    }
    std::optional<NewRoom> askNewRoom(QWidget *parent, int suggested) override
    {
        return AskNewRoom(parent, suggested);
    }
    QString chooseFile(forms::CommonDialog &dialog, forms::CommonDialog::Mode mode) override
    {
        // The dialog belongs to the caller and is used as it was set up; any mode other than Open
        // shows the save dialog.
        return mode == forms::CommonDialog::Mode::Open ? dialog.ShowOpen() : dialog.ShowSave();
    }
};

} // namespace

Dialogs &ScreenDialogs()
{
    // Made on the first call and kept until the program ends, so the reference may be held on to.
    static ScreenBoxes boxes;
    return boxes;
}

Message SaveChangesQuestion(const QString &fileName)
{
    // An area without a file has no name to show, and the question reads "Save the changes to the
    // new area?".
    const QString name = fileName.isEmpty() ? QStringLiteral("the new area") : fileName;
    return Message{Kind::Warning, QStringLiteral("Save the changes to %1?").arg(name), {}};
}

} // namespace messages
