#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
} // namespace quorvane::core

namespace quorvane::purchasing
{

// A column and the value a save writes into it.
using ColumnValue = QPair<QString, core::FieldValue>;

// What one save of the card writes: the item row (inserted for a new item, else updated in
// exactly these columns) and, when a stock box changed, one appended stock row.
struct ItemSave {
    QString itemNumber; // trimmed and cut to 50
    bool newItem = false;
    qint64 itemId = 0; // the stored row of an existing item
    QList<ColumnValue> itemColumns;
    std::optional<QList<ColumnValue>> stockRow;
};

// Unknown: sent, and no answer said what became of it (the person was told it may have been
// stored).
enum class SaveOutcome { Written, NumberTaken, Failed, Unknown };

// The statements on the team's items and their stock rows, and the reads of their order and
// invoice lines. Every value is bound and every statement filters on the session's team.
class InventoryStore
{
public:
    explicit InventoryStore(core::SessionState& session) : session_(session) {}

    // The item table's read: every item column and the supplier's names, in item-number order.
    core::SqlStatement itemTableStatement() const;
    std::optional<core::Recordset> itemTableRows();

    // The team's stored row of that number, letter case ignored (at most one: the key is
    // unique without regard to case). nullopt when the read failed.
    std::optional<core::Recordset> lookup(const QString& itemNumber);

    // The save's statements, in one transaction.
    core::SqlBatch saveBatch(const ItemSave& save) const;
    // NumberTaken when the insert met another row of that number (another session's, a case
    // variant): nothing is written then.
    // Through the card's pending save, which keeps a sending whose answer was lost to be settled
    // before the item's next write.
    SaveOutcome save(const ItemSave& save, core::PendingSave& pending);

    // The item's stock rows by stamp, then in the order they were saved (ID).
    core::SqlStatement stockStatement(const QString& itemNumber) const;
    std::optional<core::Recordset> stockRows(const QString& itemNumber);

    // The current purchase-order lines of the item with their order's date, number and
    // supplier, by order date; only issued orders when openOnly.
    core::SqlStatement orderLinesStatement(const QString& itemNumber, bool openOnly) const;
    std::optional<core::Recordset> orderLines(const QString& itemNumber, bool openOnly);
    // The invoice lines naming the item as the invoice window stores them, by invoice date.
    core::SqlStatement salesLinesStatement(const QString& itemNumber) const;
    std::optional<core::Recordset> salesLines(const QString& itemNumber);

private:
    core::SessionState& session_;
};

} // namespace quorvane::purchasing
