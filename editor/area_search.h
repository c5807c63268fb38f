#pragma once

// Find and replace as the window carries them out: the text last looked for and the match the
// editor went to last, from which Find next and Find previous go on; the area map lists the
// matches of the latest find.

#include "dialogs.h"

#include "world/find_in_area.h"

#include <QObject>

#include <optional>
#include <string>

class frmEditor;

class AreaSearch : public QObject
{
    Q_OBJECT
public:
    explicit AreaSearch(frmEditor &form);

    // Find in area: asks the text, then goes to its next match from the room shown on.
    void find();
    // F3 and Shift+F3: the match after, or before, the one gone to last (or, elsewhere, the first
    // from the room shown on, or the last before it), round the area. Asks the text when none was
    // asked yet.
    void findNext();
    void findPrevious();
    // Replace in area: asks the two texts, then replaces every match as one step and says how
    // often, naming each text that a save would not read back whole.
    void replace();
    // Goes to `match`: its room, its exit where it is in one, the match selected in its box.
    void goTo(const Module::Match &match);
    // The latest find, for a list of its matches made after it: empty text before any.
    const messages::FindRequest &latestFind() const { return find_; }

signals:
    // A find asked for `text` with `options`: the area map lists its matches.
    void searched(const std::string &text, Module::FindOptions options);

private:
    void walk(bool backward);
    // "12 matches in 5 rooms", for the dialog as the user types.
    QString counted(const messages::FindRequest &request) const;

    frmEditor &form_;
    messages::FindRequest find_;
    messages::ReplaceRequest replace_;
    // Where the editor went last, in the room it showed then.
    std::optional<Module::TextPosition> cursor_;
};
