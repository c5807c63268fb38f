/*
 * Starts an editor window in a temporary folder and drives it with simulated keys and mouse
 * clicks, so that tests reach it the way a user does. The Editor constructor redirects state and
 * settings first, lets the test prepare, then makes the window, hands it the scripted dialogs and
 * shows it. The input helpers act on the widgets, while the room helpers bypass them and apply
 * edits to the area document, which the window shows once it shows the room again. The file
 * helpers write, read and lock files for the tests.
 */
#include "harness.h"
#include "support/immutable_file.h"

#include "world/directions.h"
#include "world/editor_state.h"
#include "world/room.h"
#include "world/room_list.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStyleOptionSlider>
#include <QTest>

#include <unistd.h>

namespace behaviour {

namespace {

// Asks the style where the part lies at the bar's present value. The thumb moves with the value
// and the track on either side changes with it, so the point must be worked out anew for each
// click.
QPoint scrollBarPoint(forms::ScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// Key by key; a character beyond ASCII comes as the text of a key the keyboard has no name for,
// as an input method delivers it.
void typeKeys(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool setImmutable(const QString &path, bool on)
{
    return testsupport::SetImmutable(QFile::encodeName(path).toStdString(), on);
}

} // namespace

// The editor keeps its copies and its settings in this test's folder, never in the user's home,
// and never where another test's editor left something.
Editor::Editor(const BeforeStart &beforeStart)
{
    // Both paths apply to the whole process and must be set before the window is made, so that
    // what it reads at its start comes from this folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder_.filePath(QStringLiteral("state"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder_.filePath(QStringLiteral("config")));
    // No window exists yet, so the callback may use the paths, the scripted answers and
    // openAtStart, but not form() or area(), which go through form_.
    if (beforeStart)
        beforeStart(*this);
    form_ = std::make_unique<frmEditor>();
    // Comes before show and OpenFile, so a question raised by either is answered from the script
    // and does not block the test.
    form_->setDialogs(dialogs_);
    form_->show();
    if (!openAtStart_.isEmpty())
        form_->OpenFile(QFile::encodeName(openAtStart_).toStdString());
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Members go in reverse order of declaration: the window first, then the dialogs it was given, and
// the temporary folder last.
Editor::~Editor() = default;

QString Editor::path(const QString &name) const
{
    return folder_.filePath(name);
}

QString Editor::recoveryFolder() const
{
    // The "state" part must match the XDG_STATE_HOME set in the constructor.
    return folder_.filePath(QStringLiteral("state/vordale-world-editor/recovery"));
}

void Editor::changeRoom(int n, const std::function<void(Module::Room &)> &change)
{
    // Works on a copy and hands it back as an edit of one room, so the change passes through the
    // document's apply like other edits.
    Module::Room room = area().room(n);
    change(room);
    area().apply(Module::Edit{"Set", {{static_cast<std::int16_t>(n), room}}, std::nullopt});
}

void Editor::nameWorldFile(const std::string &path)
{
    area().adopt(path, {});
}

area_map::AreaMapWindow &openAreaMap(frmEditor &form)
{
    QTest::keyClick(form.txtDesc, Qt::Key_M, Qt::ControlModifier);
    area_map::AreaMapWindow &map = *form.AreaMap();
    if (!QTest::qWaitForWindowExposed(&map))
        qFatal("the area map did not show");
    return map;
}

void type(QWidget *box, const QString &text)
{
    // With an empty text the box is just cleared, which typeLines uses before its first line.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(box, text);
}

void typeLines(QWidget *box, const QStringList &lines)
{
    type(box, {});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Enter goes between lines only: three lines take two presses, and no empty line is left
        // at the end.
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        typeKeys(box, lines[i]);
    }
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Through the window system, as a real double click comes: two presses and releases in quick
// succession, from which Qt makes a click and a double click.
void doubleClick(QWidget *widget)
{
    QWidget *window = widget->window();
    // The press is sent to the top-level window, so the widget's centre has to be given in that
    // window's coordinates.
    const QPoint position = widget->mapTo(window, widget->rect().center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, position);
}

void clickScrollBar(forms::ScrollBar *bar, QStyle::SubControl part)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, scrollBarPoint(bar, part));
}

void scrollTo(frmEditor &form, int room)
{
    // Whole pages of 10 first, as long as they do not pass the room, then single steps. From 0 to
    // 37 takes three track clicks and seven arrow clicks; from 14 to 3, one of each. The room must
    // be within the bar's range, since the loops end only on reaching it.
    while (form.scrRoom->value() + 10 <= room)
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddPage);
    while (form.scrRoom->value() - 10 >= room)
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarSubPage);
    while (form.scrRoom->value() < room)
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarAddLine);
    while (form.scrRoom->value() > room)
        clickScrollBar(form.scrRoom, QStyle::SC_ScrollBarSubLine);
}

void chooseLevel(forms::ComboList *list, int index)
{
    list->setFocus();
    // Home makes the count start at the first entry whatever was chosen before, so index 0 needs
    // no further key.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check records the failure and leaves this function only; the calling test goes on.
    // Opening for writing empties a file that already exists.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

ReadOnlyFile::ReadOnlyFile(const QString &path)
    : path_(path)
{
    held_ = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // For root the permission bits prove nothing, so held_ then depends on whether the immutable
    // mark could be set.
    if (held_ && ::geteuid() == 0)
        held_ = immutable_ = setImmutable(path, true);
}

ReadOnlyFile::~ReadOnlyFile()
{
    // The mark must go before the permissions are restored, since an immutable file refuses that
    // change as well.
    if (immutable_)
        setImmutable(path_, false); // else the test folder could not be removed
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

void setRooms(Editor &editor, const std::vector<AreaRoom> &rooms)
{
    const Module::Area area = BuildArea(rooms);
    // All rooms go into one edit, so a single undo takes the whole set back.
    Module::Edit edit{"Set", {}, std::nullopt};
    for (std::int16_t n = 0; n < Module::RoomCount; ++n)
        edit.rooms.emplace_back(n, area[static_cast<std::size_t>(n)]);
    editor.area().apply(edit);
}

QStringList describedRooms(const Module::Area &area)
{
    QStringList rooms;
    // Title and exits are filled in by one arg call, so a title containing something like "%3" is
    // not taken for a placeholder.
    for (const Module::RoomListRow &row : Module::RoomListRows(area, {}))
        rooms << QStringLiteral("%1 %2 | %3")
                     .arg(row.room)
                     .arg(QString::fromStdString(row.title), QString::fromStdString(row.exits));
    return rooms;
}

void setExit(Editor &editor, int room, std::string_view word, const ExitTexts &texts)
{
    // The word must be a known direction, as the result of the search is used unchecked. All four
    // texts are replaced, so an empty one clears what the exit had.
    editor.changeRoom(room, [&](Module::Room &changed) {
        changed.Exits[*Module::FindDirection(word)] = {texts.loc, texts.area, texts.msg,
                                                       texts.look};
    });
}

} // namespace behaviour
