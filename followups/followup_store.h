#pragma once

#include "core/data/sql_statement.h"

#include <QString>

namespace quorvane::followups
{

// One entry as the save writes it.
struct NewEntry {
    QString key;
    QString text;
    // "yyyy-mm-dd hh:nn:ss"
    QString dueDate;
    QString status;
    // Stored form ("Tous" for everybody).
    QString referral;
    // Empty for a topic about no contact.
    QString contactNumber;
    QString contactType;
};

// The statements on FollowUps, beside their table: every one names the team.
class FollowUpStore
{
public:
    // Moves the newest-entry flag of the key and inserts the entry: one batch, one transaction.
    static core::SqlBatch AddEntry(const QString& team, const QString& machineId,
                                   const QString& author, const QString& writtenAt,
                                   const NewEntry& entry);
    // Every entry of one topic (key, team and contact, or no contact), newest first, with the
    // server's time as ServerConnectTime.
    static core::SqlStatement ReadTopic(const QString& team, const QString& key,
                                        const QString& contactNumber);
    // The seen mark of one row, by its RecordID and the team; no audit column.
    static core::SqlStatement SeenMark(const QString& team, qint64 recordId);
};

} // namespace quorvane::followups
