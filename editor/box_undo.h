#pragma once

// Ctrl+Z in a text box undoes the box's own typing first, as in any Qt form; once the box has none
// left, the key reaches the window's Undo. Qt's text boxes claim the undo and redo keys whenever
// they are editable, so without this the window's keys would never work while a box has focus.

#include <QObject>

class QAction;
class QWidget;

namespace boxundo {

class BoxFirst : public QObject
{
public:
    // The keys of `undo` and `redo` go to a watched box while it has typing of its own to undo or
    // redo, and to the actions otherwise.
    BoxFirst(QAction *undo, QAction *redo, QObject *parent);

    // Watches `box`, a QLineEdit or a QPlainTextEdit.
    void watch(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *undo_;
    QAction *redo_;
};

// Forgets the typing a box could undo or redo by itself: once stored, it is the editor's to undo.
// The text, the cursor and the focus stay as they are.
void ForgetTyping(QWidget *box);

} // namespace boxundo
