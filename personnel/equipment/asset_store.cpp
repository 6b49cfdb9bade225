/*
 * Reads and writes the items of one person through retried server calls. Each write sends its
 * statement together with the list query, so the caller gets the refreshed list with the outcome.
 * Success is judged from that list: an insert looks for the row with its own save key, an update
 * for the row with its ID. The statement builders only compose SQL, and the session supplies the
 * team, user and machine.
 */
#include "personnel/equipment/asset_store.h"

#include "core/data/data_server_identity.h"
#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "personnel/sections/hr_record_store.h"

namespace quorvane::personnel
{

using core::FieldValue;
using core::Recordset;
using core::SqlStatement;

namespace
{
const QString kTable = QStringLiteral("Assets");
// Inserts and updates report under the same step name.
const QString kSaveStep = QStringLiteral("ADD/Update CmdSaveAsset");

} // namespace

SqlStatement AssetStore::listQuery(const QString& contactNumber) const
{
    // An empty date sorts below every date, so descending puts undated items last on both
    // engines; the key keeps items of one date and name in one order.
    return SqlStatement(QStringLiteral("SELECT * FROM Assets WHERE NoOrganisme = ? AND "
                                       "ContactNumber = ? ORDER BY WarrantyEndDate DESC, "
                                       "quor_key(AssetName) COLLATE quor_bytes ASC, ID ASC"),
                        {FieldValue(session_.CurrentTeam), FieldValue(contactNumber)});
}

// Rows are handed on only when the call succeeded, so an empty recordset means the person has no
// items, while nullopt means the read failed.
std::optional<Recordset> AssetStore::list(const QString& contactNumber, const QString& step)
{
    core::ServerCallRetry call(session_, step);
    auto rs = call.ReturnRs(listQuery(contactNumber));
    return call.ok() ? rs : std::nullopt;
}

// No ID is given: the database assigns it, and SaveKey is what leads back to the new row.
SqlStatement AssetStore::insertStatement(const QString& contactNumber, const QString& contactType,
                                         const AssetValues& v, const QString& stamp,
                                         const QString& saveKey) const
{
    return core::Insert(kTable, session_.CurrentTeam)
        .value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("LastUpdatedDate"), stamp)
        .value(QStringLiteral("ContactNumber"), contactNumber)
        .value(QStringLiteral("ContactType"), contactType)
        .value(QStringLiteral("WarrantyEndDate"), v.warrantyEndDate)
        .value(QStringLiteral("AssetName"), v.name)
        .value(QStringLiteral("AssetSerialNumber"), v.serialNumber)
        .value(QStringLiteral("AssetNumber"), v.assetNumber)
        .value(QStringLiteral("AssetStatus"), QString())
        .value(QStringLiteral("AssetURL"), v.url)
        .value(QStringLiteral("AssetDescription"), v.description)
        .value(QStringLiteral("SaveKey"), saveKey)
        .statement();
}

// ContactType and SaveKey are not set, so an item keeps the key of its insert. The ContactNumber
// condition prevents an ID that belongs to another person from being rewritten.
SqlStatement AssetStore::updateStatement(qint64 id, const QString& contactNumber,
                                         const AssetValues& v, const QString& stamp) const
{
    return core::Update(kTable, session_.CurrentTeam)
        .set(QStringLiteral("MachineID"), session_.SessionMachineID)
        .set(QStringLiteral("LastUpdatedDate"), stamp)
        .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .set(QStringLiteral("WarrantyEndDate"), v.warrantyEndDate)
        .set(QStringLiteral("AssetName"), v.name)
        .set(QStringLiteral("AssetSerialNumber"), v.serialNumber)
        .set(QStringLiteral("AssetNumber"), v.assetNumber)
        .set(QStringLiteral("AssetStatus"), QString())
        .set(QStringLiteral("AssetURL"), v.url)
        .set(QStringLiteral("AssetDescription"), v.description)
        .where(QStringLiteral("ID"), id)
        .where(QStringLiteral("ContactNumber"), contactNumber)
        .statement();
}

// The pending save lives only as long as this call. A caller that must settle a lost answer later
// passes its own to the other overload.
AssetWrite AssetStore::insert(const QString& contactNumber, const QString& contactType,
                              const AssetValues& values, const QString& stamp)
{
    core::PendingSave once;
    return insert(contactNumber, contactType, values, stamp, once);
}

// The key is stored in the result before anything is sent, so the caller has it even when the call
// fails or its outcome is unknown.
AssetWrite AssetStore::insert(const QString& contactNumber, const QString& contactType,
                              const AssetValues& values, const QString& stamp,
                              core::PendingSave& pending)
{
    AssetWrite out;
    // A key of this save's own, which every sending of it carries.
    out.saveKey = core::BatchIdentity::generate().text();
    core::ServerCallRetry call(session_, kSaveStep);
    auto rows = call.ExecSQLReturnRs(
        insertStatement(contactNumber, contactType, values, stamp, out.saveKey),
        listQuery(contactNumber), pending);
    // Copied before the early return, so that a failed result still tells a lost answer from a
    // plain failure.
    out.outcomeUnknown = call.status().outcomeUnknown;
    if (!call.ok() || !rows)
        return out;
    // Must run before the move below, which leaves *rows without its content.
    out.id = IdOfSaveKey(*rows, out.saveKey);
    out.rows = std::move(*rows);
    // An ID of 0 or less counts as not found: the call went through, but the list holds no row
    // with this key.
    out.ok = out.id > 0;
    return out;
}

// No save key is made here, so saveKey stays empty in the result; the ID already identifies the
// item.
AssetWrite AssetStore::update(qint64 id, const QString& contactNumber, const AssetValues& values,
                              const QString& stamp, core::PendingSave& pending)
{
    AssetWrite out;
    core::ServerCallRetry call(session_, kSaveStep);
    auto rows = call.ExecSQLReturnRs(updateStatement(id, contactNumber, values, stamp),
                                     listQuery(contactNumber), pending);
    out.outcomeUnknown = call.status().outcomeUnknown;
    if (!call.ok() || !rows)
        return out;
    out.id = id;
    out.rows = std::move(*rows);
    // An UPDATE that matches no row is not an SQL error, so the item is looked up in the list read
    // back. RowOfID gives a row index, and 0 is a valid first row.
    out.ok = RowOfID(out.rows, id) >= 0;
    return out;
}

} // namespace quorvane::personnel
