/*
 * Loads the users who may receive a delegation together with the signed-in user's own three slots,
 * and checks and saves the edited slots. load has to succeed before save is useful, because a list
 * index is turned into a user ID through candidates_. Both directions use the same offset: entry 0
 * is the prompt and entry i is candidates_[i - 1]. Days travel as text and are brought to one form
 * by storedDay before they are tested or written.
 */
#include "admin/delegation/form_deleger_logic.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/delegation/form_deleger_texts.h"
#include "admin/employe_store.h"
#include "core/data/row_reader.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::admin
{

using namespace core;

QString FormDelegerLogic::storedDay(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QString();
    const QString normal = NormalizeDate(FieldValue(t));
    // Ten characters are not enough: 2023-02-30 has the right shape but names no real day, so it
    // gives an empty string.
    if (normal.size() != 10 || !QDate::fromString(normal, QStringLiteral("yyyy-MM-dd")).isValid())
        return QString();
    return normal;
}

bool FormDelegerLogic::load()
{
    candidates_.clear();
    stored_ = {};
    storedDelegates_ = {};
    const auto rs = store_.delegationRows();
    if (!rs)
        return false;
    for (int row = 0; row < rs->rowCount(); ++row) {
        const RowReader r(*rs, row);
        // Padded first, so that a short stored string can still be read at the position tested.
        const QString p = PadPermissions(r.text(QStringLiteral("Permissions")));
        if (PermissionAt(p, kTimeSheetViewingPosition) != QLatin1Char('1'))
            continue;
        const QString id = r.text(QStringLiteral("UserID"));
        if (id == session_.CurrentUserID) {
            // The user's own delegations, read only while he holds the right himself.
            for (int k = 0; k < 3; ++k) {
                const QString n = QString::number(k);
                storedDelegates_[k] = r.text(QStringLiteral("Delege") + n);
                stored_[k].start = r.dateText(QStringLiteral("Delege%1Start").arg(k));
                stored_[k].end = r.dateText(QStringLiteral("Delege%1End").arg(k));
            }
            continue;
        }
        candidates_.append({id, r.text(QStringLiteral("eFirstName")) + QLatin1Char(' ') +
                                    r.text(QStringLiteral("eContactName"))});
    }
    // Done after the loop, since the user's own row can come before the rows of his delegates and
    // entryOf needs the full candidate list.
    for (int k = 0; k < 3; ++k)
        stored_[k].index = entryOf(storedDelegates_[k]);
    return true;
}

int FormDelegerLogic::entryOf(const QString& userID) const
{
    if (userID.isEmpty())
        return 0;
    for (int i = 0; i < candidates_.size(); ++i) {
        if (candidates_[i].userID == userID)
            return i + 1;
    }
    return 0;
}

DelegationSave FormDelegerLogic::save(std::array<DelegationEntry, 3>& entries)
{
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    // Runs before the date check, so a slot at the prompt needs no days. With 3 candidates, index
    // 4 also falls back to 0. The caller's entries are changed here even if the save is then
    // refused.
    for (DelegationEntry& e : entries) {
        if (e.index < 1 || e.index > candidates_.size()) {
            e.index = 0;
            e.start.clear();
            e.end.clear();
        }
    }
    for (const DelegationEntry& e : entries) {
        if (e.index >= 1 && (storedDay(e.start).isEmpty() || storedDay(e.end).isEmpty())) {
            ShowMessage(delegation::kMsgDatesBefore.text() + candidates_[e.index - 1].displayName +
                            delegation::kMsgDatesAfter.text(),
                        MsgIcon::Critical);
            return DelegationSave::Refused;
        }
    }
    // Slots left at their default have no delegate, and saveOwnDelegations blanks their columns.
    std::array<DelegationSlot, 3> delegations;
    for (int k = 0; k < 3; ++k) {
        const DelegationEntry& e = entries[k];
        if (e.index < 1)
            continue;
        delegations[k].delegate = candidates_[e.index - 1].userID.trimmed();
        delegations[k].first = QDate::fromString(storedDay(e.start), QStringLiteral("yyyy-MM-dd"));
        delegations[k].last = QDate::fromString(storedDay(e.end), QStringLiteral("yyyy-MM-dd"));
    }
    if (!store_.saveOwnDelegations(delegations)) {
        // The edits stay on screen, still marked, and the user is told.
        ShowMessage(AdminUsagerText(AdminText::MsgSaveFailed), MsgIcon::Critical);
        return DelegationSave::Failed;
    }
    // Reached only after a successful write, so a failed one leaves the typed days as they were.
    for (int k = 0; k < 3; ++k) {
        entries[k].start = storedDay(entries[k].start);
        entries[k].end = storedDay(entries[k].end);
        stored_[k].start = entries[k].start;
        stored_[k].end = entries[k].end;
    }
    return DelegationSave::Saved;
}

} // namespace quorvane::admin
