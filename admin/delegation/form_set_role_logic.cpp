/*
 * Fills the four parallel lists of the role window and runs the take-over in a fixed order. Checks
 * come first, then the session's role changes, and only then does the screen act, so a refusal
 * leaves windows and menus untouched.
 */
#include "admin/delegation/form_set_role_logic.h"

#include "admin/delegation/form_set_role_texts.h"
#include "admin/delegation/role_take_over.h"
#include "admin/employe_store.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"

namespace quorvane::admin
{

using namespace core;

namespace
{
QString day(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

void FormSetRoleLogic::load(const QDate& today)
{
    names_ = {set_role::kPrompt.text()};
    // A blank ID keeps entry 0 aligned with the prompt. Two delegators give four lists of 3
    // entries, with 1 and 2 as usable indexes.
    userIDs_ = {QStringLiteral(" ")};
    starts_ = {QStringLiteral(" ")};
    ends_ = {QStringLiteral(" ")};
    const auto delegators = store_.delegatorsInForce(today);
    if (delegators) {
        for (const Delegator& d : *delegators) {
            names_.append(d.displayName);
            userIDs_.append(d.userID);
            starts_.append(day(d.first));
            ends_.append(day(d.last));
        }
    }
    // A failed read and an empty result both end here.
    if (userIDs_.size() == 1)
        names_ = {set_role::kNobody.text()};
}

void FormSetRoleLogic::takeOver(int index, const QDate& today)
{
    if (!canTakeOver(index))
        return;
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    if (screen_.scheduleChartOpen()) {
        ShowMessage(set_role::kCloseSchedule.text(), MsgIcon::Warning);
        return;
    }
    if (!TakeOverRole(session_, store_, userIDs_[index], today)) {
        ShowMessage(set_role::kNoLongerInForce.text(), MsgIcon::Critical);
        return;
    }
    screen_.closeModuleWindows();
    screen_.showRoleMenus();
    if (!screen_.openTimeSheets())
        return;
    screen_.markCaption(set_role::kCaptionBefore.text() + names_[index] +
                        set_role::kCaptionAfter.text());
    // Last, because this object is a member of the window being closed.
    screen_.closeSelf();
}

} // namespace quorvane::admin
