#include "contacts/documents/document_log.h"

#include "core/data/insert.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::contacts
{

namespace
{

const QString kTable = QStringLiteral("FollowUps");

QString subject()
{
    return QString::fromUtf8(kTransferLogSubject);
}

} // namespace

core::SqlStatement DocumentLog::newestQuery(const QString& contactNumber) const
{
    return {QStringLiteral("SELECT FollowUpText, FileSize, IncludedFileName FROM FollowUps "
                           "WHERE NoOrganisme = ? AND FollowUpSubject = ? AND ContactNumber = ? "
                           "AND LastFollowUp = 1 ORDER BY LastUpdatedDate DESC, RecordID DESC "
                           "LIMIT 1"),
            {s_.CurrentTeam, subject(), contactNumber}};
}

core::SqlStatement DocumentLog::rowsQuery(const QString& contactNumber) const
{
    return {QStringLiteral("SELECT * FROM FollowUps WHERE ContactNumber = ? AND NoOrganisme = ? "
                           "AND FollowUpSubject = ? ORDER BY LastUpdatedDate DESC, RecordID DESC"),
            {contactNumber, s_.CurrentTeam, subject()}};
}

core::SqlStatement DocumentLog::clearFlags(const QString& contactNumber) const
{
    return core::Update(kTable, s_.CurrentTeam)
        .set(QStringLiteral("LastFollowUp"), 0)
        .where(QStringLiteral("FollowUpSubject"), subject())
        .where(QStringLiteral("ContactNumber"), contactNumber)
        .where(QStringLiteral("LastFollowUp"), 1)
        .statement();
}

core::SqlStatement DocumentLog::insertRow(const QString& contactNumber, const QString& status,
                                          const DocumentVersion& v, bool flagged,
                                          const QString& when) const
{
    // The type is the ten characters after the team code and its blank.
    const QString type = contactNumber.mid(s_.CurrentTeam.size() + 1, 10);
    return core::Insert(kTable, s_.CurrentTeam)
        .value(QStringLiteral("MachineID"), s_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), s_.UserFullName)
        .value(QStringLiteral("LastUpdatedDate"), when)
        .value(QStringLiteral("ReferredToName"), s_.UserFullName)
        .value(QStringLiteral("FollowUpSubject"), subject())
        .value(QStringLiteral("FollowUpText"), v.storedName)
        .value(QStringLiteral("FollowUpDate"), when)
        .value(QStringLiteral("Status"), status)
        .value(QStringLiteral("ContactNumber"), contactNumber)
        .value(QStringLiteral("ContactType"), type)
        .value(QStringLiteral("IncludedFileName"), v.includedFileName)
        .value(QStringLiteral("FileSize"), v.size)
        .value(QStringLiteral("LastFollowUp"), flagged ? 1 : 0)
        .statement();
}

NewestVersion DocumentLog::newest(const QString& contactNumber)
{
    NewestVersion out;
    core::ServerCallRetry call(s_);
    const std::optional<core::Recordset> rs = call.ReturnRs(newestQuery(contactNumber));
    if (!call.ok() || !rs)
        return out;
    out.queried = true;
    if (rs->rowCount() == 0)
        return out;
    DocumentVersion v;
    v.storedName = rs->value(0, QStringLiteral("FollowUpText")).toText();
    v.size = rs->value(0, QStringLiteral("FileSize")).toInteger();
    v.includedFileName = rs->value(0, QStringLiteral("IncludedFileName")).toText();
    if (!v.storedName.isEmpty())
        out.version = v;
    return out;
}

bool DocumentLog::insert(const QString& contactNumber, const QString& status,
                         const DocumentVersion& v, bool flagged, bool clearFirst)
{
    const QString when = core::FormatDateTimeSql(core::ServerNow(s_));
    core::SqlBatch batch;
    if (clearFirst)
        batch << clearFlags(contactNumber);
    batch << insertRow(contactNumber, status, v, flagged, when);
    core::ServerCallRetry call(s_);
    call.ExecuteSQL(batch);
    return call.ok();
}

bool DocumentLog::logUpload(const QString& contactNumber, const DocumentVersion& sent)
{
    if (sent.storedName.isEmpty())
        return false;
    return insert(contactNumber, QStringLiteral("Upload"), sent, true, true);
}

bool DocumentLog::logDownload(const QString& contactNumber, const DocumentVersion& received)
{
    return insert(contactNumber, QStringLiteral("Download"), received, true, false);
}

bool DocumentLog::logFetch(const QString& contactNumber, const DocumentVersion& fetched)
{
    return insert(contactNumber, QStringLiteral("Download"), fetched, false, false);
}

std::optional<core::Recordset> DocumentLog::rows(const QString& contactNumber)
{
    core::ServerCallRetry call(s_);
    std::optional<core::Recordset> rs = call.ReturnRs(rowsQuery(contactNumber));
    if (!call.ok())
        return std::nullopt;
    return rs;
}

} // namespace quorvane::contacts
