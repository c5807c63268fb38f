/*
 * Turns a line of session steps into clicks and key presses on the editor's window. run splits the
 * script, takes the first word of a step as its verb and the rest as its text, and hands both to
 * the matching helper. load and save also queue the path the file dialog is to give before they
 * click. The window and the Module tables carry the state, so later steps build on earlier ones.
 */
#include "script.h"

#include "world/editor_state.h"

#include <QFile>
#include <QTest>

namespace behaviour {

const QByteArray gateArea = "[1]\r\nTitle=Gate\r\nNorth=2\r\n[2]\r\nTitle=Yard\r\nSouth=1\r\n";

namespace {

void load(Editor &editor, const QString &name)
{
    const QString path = editor.path(name.isEmpty() ? QStringLiteral("gate.loc") : name);
    // An existing file is kept, so loading a file saved earlier in the script reads what was
    // saved.
    if (!QFile::exists(path))
        writeFile(path, gateArea);
    editor.answerDialog(path);
    click(editor->cmdLoad);
}

void save(Editor &editor)
{
    // Queued only while no file is named: an answer left over would go to a later dialog.
    if (Module::WorldFile.empty())
        editor.answerDialog(editor.path(QStringLiteral("area.loc")));
    click(editor->cmdSave);
}

} // namespace

void pressOutsideBoxes(frmEditor &form, QKeyCombination keys)
{
    form.scrRoom->setFocus();
    QTest::keyClick(form.scrRoom, keys.key(), keys.keyboardModifiers());
}

void run(Editor &editor, const QString &script)
{
    frmEditor &form = editor.form();
    for (const QString &step : script.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        // All after the first space, so "type Long Hall" types "Long Hall".
        const QString text = step.section(QLatin1Char(' '), 1);
        if (verb == "type")
            type(form.txtTitle, text);
        else if (verb == "erase")
            type(form.txtTitle, {});
        else if (verb == "desc")
            typeLines(form.txtDesc, {text});
        else if (verb == "set")
            click(form.cmdSet);
        else if (verb == "clear")
            click(form.cmdClear);
        else if (verb == "update")
            click(form.cmdUpdate);
        else if (verb == "new")
            click(form.cmdNew);
        else if (verb == "move")
            scrollTo(form, text.toInt());
        else if (verb == "load")
            load(editor, text);
        else if (verb == "save")
            save(editor);
        else if (verb == "undo")
            pressOutsideBoxes(form, Qt::CTRL | Qt::Key_Z);
        else if (verb == "redo")
            pressOutsideBoxes(form, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        else
            qFatal("unknown step \"%s\"", qPrintable(step));
    }
}

} // namespace behaviour
