/*
 * Reads the time listing and marks entries as billed, each through a retrying server call. A
 * marking is first turned into parameterised UPDATE statements by a static method that needs no
 * session, then the whole batch goes out in one call. Both paths take the team from the session
 * and bind it to their statements.
 */
#include "activities/time_tab/time_store.h"

#include "activities/time_tab/time_listing_query.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <algorithm>

namespace quorvane::activities
{

using core::FieldValue;

std::optional<core::Recordset> TimeStore::list(const TimeFilter& filter)
{
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    auto rs = call.ReturnRs(TimeListingQuery::statement(filter, session_.CurrentTeam));
    if (!call.ok() || !rs)
        return std::nullopt;
    TimeListingQuery::figureAmounts(*rs);
    return rs;
}

core::SqlBatch TimeStore::markBatch(const QList<qint64>& recordIds, const BillingMark& mark,
                                    const QString& team, const QString& userId,
                                    const QString& machineId, const QDateTime& now)
{
    // Placeholders are matched by position, so each column added to the text needs its value
    // appended at the same step.
    QString head = QStringLiteral("UPDATE TimeByDay SET Billed = 1, LastUpdatedBy = ?, "
                                  "MachineID = ?, LastUpdatedDate = ?");
    QList<FieldValue> values{userId, machineId, core::FormatDateTimeSql(FieldValue(now))};
    if (mark.writeInvoice) {
        head += QStringLiteral(", BillNumber = ?");
        // A ticked box with blank text still writes its column.
        values << mark.invoiceNumber.trimmed().left(50);
    }
    if (mark.writeReference) {
        head += QStringLiteral(", BillReference = ?");
        values << mark.reference.trimmed().left(50);
    }
    head += QStringLiteral(" WHERE NoOrganisme = ? AND RecordID IN (");
    values << team;
    core::SqlBatch batch;
    // 70,000 keys give three statements of 30,000, 30,000 and 10,000; no keys give an empty batch.
    // With both boxes ticked, six other values are bound, so a full statement holds 30,006.
    for (qsizetype start = 0; start < recordIds.size(); start += kKeysPerStatement) {
        const qsizetype n = std::min<qsizetype>(kKeysPerStatement, recordIds.size() - start);
        QString sql = head;
        QList<FieldValue> params = values;
        for (qsizetype i = 0; i < n; ++i) {
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            params << FieldValue(recordIds.at(start + i));
        }
        sql += QLatin1Char(')');
        batch << core::SqlStatement(sql, params);
    }
    return batch;
}

bool TimeStore::markBilled(const QList<qint64>& recordIds, const BillingMark& mark)
{
    // Nothing to mark counts as success, and the server is not called.
    if (recordIds.isEmpty())
        return true;
    // In key order, the engine visits each page of the table once.
    QList<qint64> keys = recordIds;
    std::sort(keys.begin(), keys.end());
    // std::unique drops only neighbouring duplicates, so it depends on the sort just before.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const core::SqlBatch batch = markBatch(keys, mark, session_.CurrentTeam, session_.CurrentUserID,
                                           session_.SessionMachineID, core::ServerNow(session_));
    core::ServerCallRetry call(session_, QStringLiteral("BillTime"));
    call.ExecuteSQL(batch);
    return call.ok();
}

} // namespace quorvane::activities
