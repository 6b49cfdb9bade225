/*
 * Builds the statements that write and read the entries of a topic. A topic is identified by team,
 * key and contact together, and the newest of its entries carries LastFollowUp = 1, the flag by
 * which FollowUpListQuery finds it. AddEntry hands that flag from the old entry to the new one,
 * ReadTopic fetches the whole history, and SeenMark touches a single row. Nothing is executed
 * here: the caller runs what is returned.
 */
#include "followups/followup_store.h"

#include "core/data/insert.h"
#include "core/data/update.h"
#include "followups/followup_list_query.h"
#include "followups/followup_rules.h"

namespace quorvane::followups
{

core::SqlBatch FollowUpStore::AddEntry(const QString& team, const QString& machineId,
                                       const QString& author, const QString& writtenAt,
                                       const NewEntry& e)
{
    const QString table = QStringLiteral("FollowUps");
    // The mark moves within the topic only: its key and its contact (another topic may carry
    // the same key about another contact, or about none).
    core::Update clear(table, team);
    clear.set(QStringLiteral("LastFollowUp"), 0)
        .where(QStringLiteral("FollowUpSubject"), e.key)
        .where(QStringLiteral("LastFollowUp"), 1);
    // In SQL an equality test does not match NULL, so a topic about no contact needs its own
    // condition.
    if (e.contactNumber.trimmed().isEmpty())
        clear.whereNull(QStringLiteral("ContactNumber"));
    else
        clear.where(QStringLiteral("ContactNumber"), e.contactNumber);

    core::Insert add(table, team);
    add.value(QStringLiteral("MachineID"), machineId)
        .value(QStringLiteral("LastUpdatedBy"), author)
        .value(QStringLiteral("LastUpdatedDate"), writtenAt)
        .value(QStringLiteral("ReferredToName"), e.referral)
        .value(QStringLiteral("FollowUpSubject"), e.key)
        .value(QStringLiteral("FollowUpText"), e.text)
        .value(QStringLiteral("FollowUpDate"), e.dueDate)
        .value(QStringLiteral("Status"), e.status);
    if (!e.contactNumber.trimmed().isEmpty()) {
        add.value(QStringLiteral("ContactNumber"), e.contactNumber)
            .value(QStringLiteral("ContactType"), e.contactType);
    } else {
        // ContactNumber is left out of the insert and so stays NULL, which the clearing above and
        // ReadTopic both look for. The type marker lets the row pass the list's IN condition.
        add.value(QStringLiteral("ContactType"), QString::fromLatin1(rules::kNoContactType));
    }
    add.value(QStringLiteral("LastFollowUp"), 1);
    // The order matters: the clearing matches the new entry's key and contact as well, so run
    // second it would unmark the row just added and the topic would leave the list.
    return {clear.statement(), add.statement()};
}

core::SqlStatement FollowUpStore::ReadTopic(const QString& team, const QString& key,
                                            const QString& contactNumber)
{
    core::SqlStatement s;
    s.text = QStringLiteral("SELECT ") + FollowUpListQuery::Columns().join(QStringLiteral(", ")) +
             QStringLiteral(", quor_now() AS ServerConnectTime FROM FollowUps WHERE "
                            "NoOrganisme = ? AND FollowUpSubject = ?");
    s.params << team << key;
    if (contactNumber.trimmed().isEmpty()) {
        s.text += QStringLiteral(" AND ContactNumber IS NULL");
    } else {
        s.text += QStringLiteral(" AND ContactNumber = ?");
        s.params << contactNumber;
    }
    // RecordID settles the order of entries written within the same second.
    s.text += QStringLiteral(" ORDER BY LastUpdatedDate DESC, RecordID DESC");
    return s;
}

core::SqlStatement FollowUpStore::SeenMark(const QString& team, qint64 recordId)
{
    return core::Update(QStringLiteral("FollowUps"), team)
        .set(QStringLiteral("SeenByReferredTo"), 1)
        .where(QStringLiteral("RecordID"), recordId)
        .statement();
}

} // namespace quorvane::followups
