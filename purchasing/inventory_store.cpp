#include "purchasing/inventory_store.h"

#include "core/data/document_tables.h"
#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "purchasing/item_rows.h"
#include "purchasing/store_calls.h"

#include <QStringList>

namespace quorvane::purchasing
{

using core::FieldValue;
using core::Recordset;
using core::ServerCallRetry;
using core::SqlStatement;

namespace
{

QString itemColumnList()
{
    QStringList columns;
    for (int e = 1; e < element::kCount; ++e) {
        const QString c = ItemColumn(e);
        if (!c.isEmpty())
            columns.append(QStringLiteral("Inventory.") + c);
    }
    return columns.join(QStringLiteral(", "));
}

// Texts the stock row keeps as typed: a trailing blank makes another place.
bool keptAsTyped(const QString& column)
{
    return column == QLatin1String("Location") || column == QLatin1String("Bin") ||
           column == QLatin1String("Remark");
}

} // namespace

SqlStatement InventoryStore::itemTableStatement() const
{
    // Numbers sort by their case-insensitive keys compared as bytes, read in the order of the
    // team's index on those keys (no two numbers differ by case alone, so no two keys tie). The
    // supplier is looked for in the team's own contacts only, its number compared without
    // regard to case as the columns compare: joined on the columns themselves, the team the
    // items are read for bounds the contacts as well, so only the team's contacts are joined.
    return SqlStatement(
        QStringLiteral("SELECT ") + itemColumnList() +
            QStringLiteral(
                ", Contacts.ContactName, Contacts.FirstName FROM Inventory LEFT "
                "JOIN Contacts ON Contacts.ContactNumber = Inventory.SupplierNumber AND "
                "Contacts.NoOrganisme = Inventory.NoOrganisme WHERE Inventory.NoOrganisme = ? "
                "ORDER BY Inventory.NoOrganisme, quor_key(Inventory.Item_Number) COLLATE "
                "quor_bytes"),
        {session_.CurrentTeam});
}

std::optional<Recordset> InventoryStore::itemTableRows()
{
    return ReadRows(session_, QStringLiteral("cmdRefreshItems"), itemTableStatement());
}

std::optional<Recordset> InventoryStore::lookup(const QString& itemNumber)
{
    return ReadRows(session_, QStringLiteral("cmdSave"),
                    SqlStatement(QStringLiteral("SELECT ID, ") + itemColumnList() +
                                     QStringLiteral(" FROM Inventory WHERE NoOrganisme = ? AND "
                                                    "Item_Number = ?"),
                                 {session_.CurrentTeam, ItemNumberKey(itemNumber)}));
}

core::SqlBatch InventoryStore::saveBatch(const ItemSave& save) const
{
    core::SqlBatch batch;
    if (save.newItem) {
        core::Insert in(QStringLiteral("Inventory"), session_.CurrentTeam);
        in.value(QStringLiteral("Item_Number"), save.itemNumber);
        for (const ColumnValue& c : save.itemColumns)
            in.value(c.first, c.second);
        batch.append(in.statement());
    } else {
        core::Update up(QStringLiteral("Inventory"), session_.CurrentTeam);
        for (const ColumnValue& c : save.itemColumns)
            up.set(c.first, c.second);
        up.where(QStringLiteral("ID"), save.itemId);
        batch.append(up.statement());
    }
    if (save.stockRow) {
        core::Insert in(QStringLiteral("Inventory_OnHand"), session_.CurrentTeam);
        for (const ColumnValue& c : *save.stockRow) {
            if (keptAsTyped(c.first))
                in.valueAsTyped(c.first, c.second);
            else
                in.value(c.first, c.second);
        }
        batch.append(in.statement());
    }
    return batch;
}

SaveOutcome InventoryStore::save(const ItemSave& save, core::PendingSave& pending)
{
    ServerCallRetry call(session_, QStringLiteral("cmdSave"));
    call.endTriesOn(core::IsUniqueKeyViolation);
    const int changed = call.ExecuteSQL(saveBatch(save), pending);
    if (core::IsUniqueKeyViolation(call.status().debugInfo))
        return SaveOutcome::NumberTaken;
    if (call.status().outcomeUnknown)
        return SaveOutcome::Unknown;
    if (!call.ok() || changed < 1)
        return SaveOutcome::Failed;
    return SaveOutcome::Written;
}

SqlStatement InventoryStore::stockStatement(const QString& itemNumber) const
{
    // In the order of the item's covering index (stamp, then the order the rows were saved in),
    // which holds every column read: the stock view puts only its current rows in place order.
    // The team and the item are matched by their keys, as that index holds them.
    return SqlStatement(
        QStringLiteral("SELECT ID, LastUpdatedDate, LastUpdatedBy, Location, Bin, OnHandQty, "
                       "AdjustmentQty, ReservedQty, OnOrderQty, BackOrderQty, ReorderPoint, "
                       "ReorderQty, Remark FROM Inventory_OnHand WHERE quor_key(NoOrganisme) = "
                       "quor_key(?) AND quor_key(Item_Number) = quor_key(?) ORDER BY "
                       "LastUpdatedDate, ID"),
        {session_.CurrentTeam, ItemNumberKey(itemNumber)});
}

std::optional<Recordset> InventoryStore::stockRows(const QString& itemNumber)
{
    return ReadRows(session_, QStringLiteral("cmdShowInventory"), stockStatement(itemNumber));
}

SqlStatement InventoryStore::orderLinesStatement(const QString& itemNumber, bool openOnly) const
{
    QString text =
        QStringLiteral(
            "SELECT TrxDetail.Item_Number, TrxDetail.Obsolete, Transactions.Trx_Date, "
            "Transactions.Transaction_Number, Transactions.ContactNumber, "
            "Transactions.ContactName, "
            "TrxDetail.Date_Promise, TrxDetail.Date_Reception, TrxDetail.Qty_Ordered, "
            "TrxDetail.Qty_Received, TrxDetail.UnitPrice FROM TrxDetail INNER JOIN Transactions ON "
            "%1 WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?) AND "
            "quor_key(TrxDetail.Item_Number) = quor_key(?) AND TrxDetail.Item_Number IS NOT NULL "
            "AND "
            "Transactions.RecordType = 'PO' AND TrxDetail.Obsolete = 0")
            .arg(core::HeaderOfLinesCondition(QStringLiteral("Transactions"),
                                              QStringLiteral("TrxDetail")));
    QList<FieldValue> params{session_.CurrentTeam, session_.CurrentTeam, ItemNumberKey(itemNumber)};
    if (openOnly) {
        text += QStringLiteral(" AND Transactions.Status = ?");
        params.append(QStringLiteral("Engagé"));
    }
    text += QStringLiteral(" ORDER BY Transactions.Trx_Date, TrxDetail.ID");
    return SqlStatement(text, params);
}

std::optional<Recordset> InventoryStore::orderLines(const QString& itemNumber, bool openOnly)
{
    return ReadRows(session_, QStringLiteral("cmdShowPO"),
                    orderLinesStatement(itemNumber, openOnly));
}

SqlStatement InventoryStore::salesLinesStatement(const QString& itemNumber) const
{
    // Invoice lines carry their quantity in Qty_Paid and their amount in CreditAmount, and
    // leave Obsolete unset; deleted lines and cancelled invoices sold nothing.
    return SqlStatement(
        QStringLiteral(
            "SELECT TrxDetail.Reference, TrxDetail.Obsolete, Transactions.Trx_Date, "
            "Transactions.Trx_Number, Transactions.ContactNumber, Transactions.ContactName, "
            "TrxDetail.Qty_Paid, TrxDetail.CreditAmount, TrxDetail.Tax2Amount, "
            "TrxDetail.Tax1Amount FROM TrxDetail INNER JOIN Transactions ON %1 WHERE "
            "quor_key(TrxDetail.NoOrganisme) = quor_key(?) AND quor_key(TrxDetail.Reference) = "
            "quor_key(?) AND Transactions.RecordType = 'AR' AND "
            "COALESCE(TrxDetail.Obsolete, 0) = 0 AND COALESCE(TrxDetail.Deleted, 0) = 0 AND "
            "COALESCE(Transactions.Status, '') <> ? ORDER BY Transactions.Trx_Date, TrxDetail.ID")
            .arg(core::HeaderOfLinesCondition(QStringLiteral("Transactions"),
                                              QStringLiteral("TrxDetail"))),
        {session_.CurrentTeam, session_.CurrentTeam, ItemNumberKey(itemNumber),
         QStringLiteral("Annulé")});
}

std::optional<Recordset> InventoryStore::salesLines(const QString& itemNumber)
{
    return ReadRows(session_, QStringLiteral("cmdVentes"), salesLinesStatement(itemNumber));
}

} // namespace quorvane::purchasing
