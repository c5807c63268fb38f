/*
 * Sorts an edit plan by its kind: it is told and dropped, put to the user first, or applied at
 * once.
 */
#include "edit_plans.h"

#include "frmEditor.h"
#include "navigation.h"

namespace editplans {

void CarryOut(frmEditor &form, const Module::EditPlan &plan, const QString &action)
{
    const messages::Message said{
        messages::Kind::Information, QString::fromStdString(plan.message), {}};
    switch (plan.kind) {
    case Module::EditPlan::Kind::Refuse:
    case Module::EditPlan::Kind::Nothing:
        form.dialogs().tell(&form, said);
        return;
    case Module::EditPlan::Kind::Ask:
        if (!form.dialogs().confirm(&form, said, action))
            return;
        break;
    case Module::EditPlan::Kind::Make:
        break;
    }
    // Only Make or a confirmed Ask gets here; the edit goes in before ShowArrival.
    form.document().area().apply(plan.edit);
    navigation::ShowArrival(form);
}

} // namespace editplans
