#include "personnel/sections/hr_record_store.h"

#include "core/data/data_server_identity.h"
#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"

#include <QStringList>

namespace quorvane::personnel
{

using core::FieldValue;
using core::Recordset;
using core::SqlStatement;

HrRecordStore::HrRecordStore(core::SessionState& session, HrSection section)
    : session_(session), spec_(SpecOf(section))
{
}

QString HrRecordStore::personCondition(const QString& contactNumber,
                                       QList<FieldValue>& params) const
{
    QString text = QStringLiteral("NoOrganisme = ? AND ContactNumber = ?");
    params << FieldValue(session_.CurrentTeam) << FieldValue(contactNumber);
    if (!spec_.recordType.isEmpty()) {
        text += QStringLiteral(" AND RecordType = ?");
        params << FieldValue(spec_.recordType);
    }
    return text;
}

SqlStatement HrRecordStore::sectionQuery(const QString& contactNumber) const
{
    SqlStatement st;
    st.text = QStringLiteral("SELECT * FROM ") + spec_.table + QStringLiteral(" WHERE ") +
              personCondition(contactNumber, st.params) + QStringLiteral(" ORDER BY ") +
              spec_.order;
    return st;
}

std::optional<Recordset> HrRecordStore::load(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, spec_.loadStep);
    auto rs = call.ReturnRs(sectionQuery(contactNumber));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

SqlStatement HrRecordStore::insertStatement(const QString& contactNumber,
                                            const QString& contactType, const RecordValues& values,
                                            const QString& stamp, const QString& saveKey) const
{
    // Each value as it is stored: trimmed and cut to its column.
    core::Insert ins(spec_.table, session_.CurrentTeam);
    ins.value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("LastUpdatedDate"), stamp)
        .value(QStringLiteral("ContactNumber"), contactNumber)
        .value(QStringLiteral("SaveKey"), saveKey)
        .value(QStringLiteral("ContactType"), contactType);
    if (!spec_.recordType.isEmpty())
        ins.value(QStringLiteral("RecordType"), spec_.recordType);
    for (const auto& [column, value] : values)
        ins.value(column, value);
    return ins.statement();
}

SqlStatement HrRecordStore::updateStatement(qint64 id, const QString& contactNumber,
                                            const RecordValues& values, const QString& stamp) const
{
    core::Update up(spec_.table, session_.CurrentTeam);
    up.set(QStringLiteral("MachineID"), session_.SessionMachineID)
        .set(QStringLiteral("LastUpdatedDate"), stamp)
        .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID);
    for (const auto& [column, value] : values)
        up.set(column, value);
    up.where(QStringLiteral("ID"), id).where(QStringLiteral("ContactNumber"), contactNumber);
    if (!spec_.recordType.isEmpty())
        up.where(QStringLiteral("RecordType"), spec_.recordType);
    return up.statement();
}

qint64 IdOfSaveKey(const Recordset& rs, const QString& saveKey)
{
    const int key = rs.columnIndex(QStringLiteral("SaveKey"));
    const int id = rs.columnIndex(QStringLiteral("ID"));
    for (int r = 0; key >= 0 && id >= 0 && r < rs.rowCount(); ++r)
        if (rs.value(r, key).toText() == saveKey)
            return rs.value(r, id).toInteger();
    return 0;
}

int RowOfID(const Recordset& rs, qint64 id)
{
    const int c = rs.columnIndex(QStringLiteral("ID"));
    for (int r = 0; c >= 0 && r < rs.rowCount(); ++r)
        if (rs.value(r, c).toInteger() == id)
            return r;
    return -1;
}

RecordWrite HrRecordStore::insert(const QString& contactNumber, const QString& contactType,
                                  const RecordValues& values, const QString& stamp)
{
    core::PendingSave once;
    return insert(contactNumber, contactType, values, stamp, once);
}

RecordWrite HrRecordStore::insert(const QString& contactNumber, const QString& contactType,
                                  const RecordValues& values, const QString& stamp,
                                  core::PendingSave& pending)
{
    RecordWrite out;
    // A key of this save's own, which every sending of it carries.
    out.saveKey = core::BatchIdentity::generate().text();
    core::ServerCallRetry call(session_, spec_.saveStep);
    auto rows = call.ExecSQLReturnRs(
        insertStatement(contactNumber, contactType, values, stamp, out.saveKey),
        sectionQuery(contactNumber), pending);
    out.outcomeUnknown = call.status().outcomeUnknown;
    if (!call.ok() || !rows)
        return out;
    out.id = IdOfSaveKey(*rows, out.saveKey);
    out.rows = std::move(*rows);
    out.ok = out.id > 0;
    return out;
}

RecordWrite HrRecordStore::update(qint64 id, const QString& contactNumber,
                                  const RecordValues& values, const QString& stamp)
{
    core::PendingSave once;
    return update(id, contactNumber, values, stamp, once);
}

RecordWrite HrRecordStore::update(qint64 id, const QString& contactNumber,
                                  const RecordValues& values, const QString& stamp,
                                  core::PendingSave& pending)
{
    RecordWrite out;
    core::ServerCallRetry call(session_, spec_.saveStep);
    auto rows = call.ExecSQLReturnRs(updateStatement(id, contactNumber, values, stamp),
                                     sectionQuery(contactNumber), pending);
    out.outcomeUnknown = call.status().outcomeUnknown;
    if (!call.ok() || !rows)
        return out;
    out.id = id;
    out.rows = std::move(*rows);
    // The update names the person and the kind as the section's query does: the row is among
    // the rows read only when the update found it.
    out.ok = RowOfID(out.rows, id) >= 0;
    return out;
}

} // namespace quorvane::personnel
