#include "box_undo.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace boxundo {

namespace {

bool ownUndo(const QObject *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->isUndoAvailable();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->document()->isUndoAvailable();
    return false;
}

bool ownRedo(const QObject *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->isRedoAvailable();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->document()->isRedoAvailable();
    return false;
}

} // namespace

BoxFirst::BoxFirst(QAction *undo, QAction *redo, QObject *parent)
    : QObject(parent)
    , undo_(undo)
    , redo_(redo)
{}

void BoxFirst::watch(QWidget *box)
{
    box->installEventFilter(this);
}

// Before a key becomes a shortcut, the focus widget is asked whether it wants the key itself: a
// box that says no lets the action have it.
bool BoxFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const QKeySequence keys(static_cast<QKeyEvent *>(event)->keyCombination());
    const bool undo = undo_->shortcuts().contains(keys);
    const bool redo = redo_->shortcuts().contains(keys);
    if ((!undo && !redo) || (undo && ownUndo(watched)) || (redo && ownRedo(watched)))
        return false; // the box's own key, or its own typing to undo or redo
    event->ignore();
    return true;
}

void ForgetTyping(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        // Setting a line's text clears its undo; the same text changes nothing else.
        const int cursor = line->cursorPosition();
        line->setText(line->text());
        line->setCursorPosition(cursor);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(box)) {
        text->document()->clearUndoRedoStacks();
    }
}

} // namespace boxundo
