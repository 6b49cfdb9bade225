#include "purchasing/inventory_store.h"

#include "core/data/insert.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "purchasing/item_rows.h"
#include "purchasing/store_calls.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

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
    // Numbers sort without regard to case as both engines compare them, read in the order of the
    // team's unique key on them (no two numbers differ by case alone); the supplier is looked for
    // in the team's own contacts only, by the keys their index holds.
    return SqlStatement(
        QStringLiteral("SELECT ") + itemColumnList() +
            QStringLiteral(", Contacts.ContactName, Contacts.FirstName FROM Inventory LEFT "
                           "JOIN Contacts ON quor_key(Contacts.ContactNumber) = "
                           "quor_key(Inventory.SupplierNumber) AND quor_key(Contacts.NoOrganisme) "
                           "= quor_key(Inventory.NoOrganisme) WHERE Inventory.NoOrganisme = ? "
                           "ORDER BY Inventory.NoOrganisme, Inventory.Item_Number"),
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

SaveOutcome InventoryStore::save(const ItemSave& save)
{
    ServerCallRetry call(session_, QStringLiteral("cmdSave"));
    call.endTriesOn(KeyViolation);
    const int changed = call.ExecuteSQL(saveBatch(save));
    if (KeyViolation(call.status().debugInfo))
        return SaveOutcome::NumberTaken;
    if (!call.ok() || changed < 1)
        return SaveOutcome::Failed;
    return SaveOutcome::Written;
}

SqlStatement InventoryStore::stockStatement(const QString& itemNumber) const
{
    // In the order of the item's index (stamp, then the order the rows were saved in); the rows
    // of one stamp are put in place order afterwards, by their bytes, which is cheaper than
    // an engine's sort through a collation.
    return SqlStatement(
        QStringLiteral("SELECT ID, LastUpdatedDate, LastUpdatedBy, Location, Bin, OnHandQty, "
                       "AdjustmentQty, ReservedQty, OnOrderQty, BackOrderQty, ReorderPoint, "
                       "ReorderQty, Remark FROM Inventory_OnHand WHERE NoOrganisme = ? AND "
                       "Item_Number = ? ORDER BY LastUpdatedDate, ID"),
        {session_.CurrentTeam, ItemNumberKey(itemNumber)});
}

namespace
{

// Stock rows read by stamp and ID, put by stamp, location, bin (each by its bytes, null first)
// and ID, ascending.
void putInPlaceOrder(Recordset& rs)
{
    const int stamp = rs.columnIndex(QStringLiteral("LastUpdatedDate"));
    const int location = rs.columnIndex(QStringLiteral("Location"));
    const int bin = rs.columnIndex(QStringLiteral("Bin"));
    // A text's bytes; null (no text) before every text, the empty one included.
    struct Key {
        const char* bytes = nullptr;
        size_t size = 0;
        bool text = false;
    };
    const auto keyOf = [&rs](int row, int column) {
        Key k;
        k.text = rs.textBytesAt(row, column, k.bytes, k.size);
        return k;
    };
    const auto compare = [](const Key& a, const Key& b) {
        if (a.text != b.text)
            return a.text ? 1 : -1;
        const int c = std::memcmp(a.bytes, b.bytes, std::min(a.size, b.size));
        return c != 0 ? c : (a.size < b.size ? -1 : (a.size > b.size ? 1 : 0));
    };
    const int rows = rs.rowCount();
    struct Place {
        Key stamp, location, bin;
    };
    std::vector<Place> places;
    places.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        places.push_back({keyOf(r, stamp), keyOf(r, location), keyOf(r, bin)});
    const auto before = [&](int a, int b) {
        const Place& x = places[size_t(a)];
        const Place& y = places[size_t(b)];
        const int c = compare(x.location, y.location);
        return c != 0 ? c < 0 : compare(x.bin, y.bin) < 0;
    };
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    bool moved = false;
    // Each run of one stamp, as the engine ordered the stamps, by location and bin; rows of one
    // place keep the order they were saved in.
    for (int first = 0; first < rows;) {
        int end = first + 1;
        while (end < rows && compare(places[size_t(end)].stamp, places[size_t(first)].stamp) == 0)
            ++end;
        if (!std::is_sorted(order.begin() + first, order.begin() + end, before)) {
            std::stable_sort(order.begin() + first, order.begin() + end, before);
            moved = true;
        }
        first = end;
    }
    if (!moved)
        return;
    Recordset out(rs.columns());
    out.reserve(rs.valueCount(), rs.textBytes());
    for (int r : order)
        out.appendRowsFrom(rs, r, 1);
    rs = std::move(out);
}

} // namespace

std::optional<Recordset> InventoryStore::stockRows(const QString& itemNumber)
{
    auto rows = ReadRows(session_, QStringLiteral("cmdShowInventory"), stockStatement(itemNumber));
    if (rows)
        putInPlaceOrder(*rows);
    return rows;
}

SqlStatement InventoryStore::orderLinesStatement(const QString& itemNumber, bool openOnly) const
{
    QString text = QStringLiteral(
        "SELECT TrxDetail.Item_Number, TrxDetail.Obsolete, Transactions.Trx_Date, "
        "Transactions.Transaction_Number, Transactions.ContactNumber, Transactions.ContactName, "
        "TrxDetail.Date_Promise, TrxDetail.Date_Reception, TrxDetail.Qty_Ordered, "
        "TrxDetail.Qty_Received, TrxDetail.UnitPrice FROM TrxDetail INNER JOIN Transactions ON "
        "Transactions.Transaction_Number = TrxDetail.Transaction_Number AND "
        "Transactions.NoOrganisme = TrxDetail.NoOrganisme WHERE TrxDetail.NoOrganisme = ? AND "
        "TrxDetail.Item_Number = ? AND Transactions.NoOrganisme = ? AND "
        "Transactions.RecordType = 'PO' AND TrxDetail.Obsolete = 0");
    QList<FieldValue> params{session_.CurrentTeam, ItemNumberKey(itemNumber), session_.CurrentTeam};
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
            "TrxDetail.Tax1Amount FROM TrxDetail INNER JOIN Transactions ON "
            "Transactions.Transaction_Number = TrxDetail.Transaction_Number AND "
            "Transactions.NoOrganisme = TrxDetail.NoOrganisme WHERE TrxDetail.NoOrganisme = ? "
            "AND TrxDetail.Reference = ? AND Transactions.NoOrganisme = ? AND "
            "Transactions.RecordType = 'AR' AND COALESCE(TrxDetail.Obsolete, 0) = 0 AND "
            "COALESCE(TrxDetail.Deleted, 0) = 0 AND COALESCE(Transactions.Status, '') <> ? "
            "ORDER BY Transactions.Trx_Date, TrxDetail.ID"),
        {session_.CurrentTeam, ItemNumberKey(itemNumber), session_.CurrentTeam,
         QStringLiteral("Annulé")});
}

std::optional<Recordset> InventoryStore::salesLines(const QString& itemNumber)
{
    return ReadRows(session_, QStringLiteral("cmdVentes"), salesLinesStatement(itemNumber));
}

} // namespace quorvane::purchasing
