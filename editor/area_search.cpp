/*
 * Finds and replaces text across the rooms of the area and takes the editor to the matches. The
 * commands first store the room shown, because the search reads the area's rooms and not the boxes
 * being typed in. A find is kept in find_, walk picks a match relative to cursor_, and goTo shows
 * it and moves cursor_ there. Replace keeps a request of its own and leaves find_ and cursor_
 * alone.
 */
#include "area_search.h"

#include "edit_plans.h"
#include "frmEditor.h"
#include "navigation.h"
#include "reports.h"

#include "world/room_texts.h"
#include "worldfile/world_file.h"

#include <vector>

namespace {

std::string textOf(const QString &text)
{
    return text.toStdString();
}

messages::Message note(const std::string &text)
{
    return {messages::Kind::Information, QString::fromStdString(text), {}};
}

// What a save would not read back whole of the texts `replacement` changed, as the area stands
// now, and each title it emptied: such a room is no longer saved.
std::vector<Module::FieldProblem> notReadBackWhole(const Module::Area &area,
                                                   const Module::Replacement &replacement)
{
    std::vector<Module::FieldProblem> problems;
    // The area must already hold the replacement: before the edit is applied, a title about to be
    // emptied still has its old text and would not be named.
    for (const Module::TextPosition &changed : replacement.changed) {
        if (changed.field == Module::TitleField &&
            area[static_cast<std::size_t>(changed.room)].Title.empty())
            problems.push_back(
                {changed.room, "Title", "empty now: a room without a title is not saved"});
    }
    for (Module::FieldProblem &problem : Module::NotReadBackWhole(area, replacement.changed))
        problems.push_back(std::move(problem));
    return problems;
}

} // namespace

AreaSearch::AreaSearch(frmEditor &form)
    : QObject(&form)
    , form_(form)
{}

QString AreaSearch::counted(const messages::FindRequest &request) const
{
    if (request.text.isEmpty())
        return {};
    return QString::fromStdString(Module::MatchesCounted(
        Module::FindInArea(form_.area().rooms(), textOf(request.text), request.options)));
}

void AreaSearch::find()
{
    form_.transfer().StoreRoom();
    const auto request = form_.dialogs().askFind(
        &form_, find_, [this](const messages::FindRequest &typed) { return counted(typed); });
    // A cancelled dialog or an empty text keeps the earlier find, so Find next still goes on with
    // it.
    if (!request || request->text.isEmpty())
        return;
    find_ = *request;
    emit searched(textOf(find_.text), find_.options);
    walk(false);
}

void AreaSearch::findNext()
{
    walk(false);
}

void AreaSearch::findPrevious()
{
    walk(true);
}

void AreaSearch::walk(bool backward)
{
    // find() calls walk itself once it has a text, so this call ends here. A first Find previous
    // thus goes forward.
    if (find_.text.isEmpty()) {
        find();
        return;
    }
    form_.transfer().StoreRoom();
    // The matches are looked up anew at each step, since edits made in between can shift or remove
    // them.
    const auto matches =
        Module::FindInArea(form_.area().rooms(), textOf(find_.text), find_.options);
    if (matches.empty()) {
        form_.dialogs().tell(&form_, note(Module::NothingMatches(textOf(find_.text))));
        return;
    }
    const int room = form_.area().currentRoom();
    // cursor_ counts only while its room is the one shown. With it in room 5 and room 5 shown,
    // Find next goes on from that match; with room 9 shown, the walk starts at {9, 0, 0}, and
    // FromHere stands in for Next.
    const bool here = cursor_ && cursor_->room == room;
    const Module::TextPosition from = here ? *cursor_ : Module::TextPosition{room, 0, 0};
    const Module::Walk way = backward ? Module::Walk::Previous
                             : here   ? Module::Walk::Next
                                      : Module::Walk::FromHere;
    goTo(*Module::MatchFrom(matches, from, way));
}

void AreaSearch::goTo(const Module::Match &match)
{
    form_.transfer().StoreRoom(); // the match is in the texts as the tables hold them
    const Module::TextField &field = Module::TextFields().at(match.at.field);
    const bool moved =
        field.text != nullptr
            ? form_.GoToRoom(match.at.room)
            : form_.GoToExit(match.at.room, Module::Directions[field.direction].Word);
    // When the editor does not move, cursor_ keeps its old place and nothing is selected.
    if (!moved)
        return;
    form_.transfer().SelectText(match.at.field, match.at.offset, match.length);
    cursor_ = match.at;
}

void AreaSearch::replace()
{
    form_.transfer().StoreRoom();
    const auto request = form_.dialogs().askReplace(&form_, replace_);
    if (!request || request->find.text.isEmpty())
        return;
    replace_ = *request;
    const Module::Replacement replacement =
        Module::ReplaceInArea(form_.area().rooms(), textOf(replace_.find.text),
                              textOf(replace_.with), replace_.find.options);
    if (replacement.plan.kind != Module::EditPlan::Kind::Make) {
        editplans::CarryOut(form_, replacement.plan);
        return;
    }
    // ReplaceInArea only planned the edit; this carries it out. The report below reads the rooms
    // afterwards, so it judges the new texts.
    form_.document().area().apply(replacement.plan.edit);
    navigation::ShowArrival(form_);
    form_.dialogs().tell(&form_,
                         reports::Replaced(replacement.plan.message,
                                           notReadBackWhole(form_.area().rooms(), replacement)));
}
