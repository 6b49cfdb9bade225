/*
 * Records the receipt of a quantity on an order line by versioning the row: the line as read is
 * copied with new quantities, the copy becomes current and the old row stays as superseded. The
 * conditions are bound from the ReceiptLine the caller read, so a line changed in between is left
 * alone instead of overwritten. receive() sends the four statements as one batch, then reads the
 * order's status to learn whether the order is complete or why nothing changed. The free functions
 * do the quantity arithmetic and the checks that come before sending.
 */
#include "purchasing/receiving/receiving_store.h"

#include "core/data/document_tables.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/values/session_state.h"
#include "core/values/write_refusal.h"
#include "purchasing/po_store.h"
#include "purchasing/store_calls.h"

#include <QHash>

namespace quorvane::purchasing
{

using core::FieldValue;
using core::Recordset;
using core::SqlBatch;
using core::SqlStatement;

namespace
{

// Quantities are stored as doubles: a bound value is cast so that both engines take it as one.
const QString kQuantity = QStringLiteral("CAST(? AS DOUBLE PRECISION)");

// The value bound has to agree with COALESCE(column, 0) in the copy's condition: a null bound as
// it is would never compare equal, and the receipt would be taken for a changed line.
FieldValue zeroIfNull(const FieldValue& v)
{
    return v.isNull() || v.isEmpty() ? FieldValue(qint64(0)) : v;
}

FieldValue quantity(const ItemDecimal& d)
{
    return FieldValue(d.toDouble());
}

// The columns a receipt version copies from the version it supersedes: every one but the key.
QStringList copiedColumns()
{
    // Built once from the declared table, so a column added to the declaration is carried over by
    // receipts without a change here. The identity column is left out because the database numbers
    // the new version itself.
    static const QStringList columns = [] {
        QStringList names;
        for (const core::ColumnDecl& c : core::TrxDetailTable().columns)
            if (c.type != core::ColumnType::Identity)
                names.append(c.name);
        return names;
    }();
    return columns;
}

} // namespace

// Ordered 10 and received 4 gives 6; ordered 10 and received 12 gives 0. The stored
// Qty_ToBe_Received is not held at 0 this way: receiptBatch writes the plain difference, -2 in the
// second case.
ItemDecimal ExpectedQuantity(const FieldValue& ordered, const FieldValue& received)
{
    const ItemDecimal e = ItemDecimal::fromStored(ordered).minus(ItemDecimal::fromStored(received));
    return e.isNegative() ? ItemDecimal() : e;
}

QString ReceivingQuantityText(const ItemDecimal& quantity)
{
    const ItemDecimal whole = quantity.rounded(0);
    // Only a whole number shows without decimals; anything else to the cent.
    if (whole.compare(quantity) == 0)
        return whole.general();
    return quantity.fixed(2);
}

ItemDecimal ReceivedOnTheDay(const FieldValue& receivedToday, const FieldValue& lastUpdated,
                             const QDate& today)
{
    // The first ten characters hold the day of a stamp written as yyyy-MM-dd hh:mm:ss; the time is
    // dropped.
    const QString stamp = lastUpdated.isNull() ? QString() : lastUpdated.toText().trimmed();
    const QDate day = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    // A stamp that is null or cannot be read gives an invalid day, which keeps the stored
    // quantity. With 3 stored, a last write on an earlier day gives 0 and one today gives 3, so
    // receiving 2 more makes the day's total 2 or 5.
    if (day.isValid() && day != today)
        return ItemDecimal();
    return ItemDecimal::fromStored(receivedToday);
}

ReceiptRefusal CheckReceipt(const ItemDecimal& typed, const ItemDecimal& shownExpected,
                            const FieldValue& received)
{
    // Compared with the figure the person saw, not with the table; a line that has changed since
    // is caught by the conditions of the batch.
    if (typed.compare(shownExpected) > 0)
        return ReceiptRefusal::AboveExpected;
    // A negative quantity takes back earlier receipts: with 4 received, -4 leaves 0 and passes,
    // while -5 would leave -1 and is refused.
    if (typed.isNegative() && ItemDecimal::fromStored(received).plus(typed).isNegative())
        return ReceiptRefusal::CorrectionTooLarge;
    return ReceiptRefusal::None;
}

// The quantities and the stamp are kept as read, nulls included, because receiptBatch binds them
// again to prove that the row has not changed.
ReceiptLine ReceiptLine::fromRow(const core::RowReader& row)
{
    ReceiptLine line;
    line.id = row.value(QStringLiteral("ID"));
    line.orderNumber = row.text(QStringLiteral("Transaction_Number"));
    line.lineNumber = row.value(QStringLiteral("Line_Number"));
    line.ordered = row.value(QStringLiteral("Qty_Ordered"));
    line.received = row.value(QStringLiteral("Qty_Received"));
    line.receivedToday = row.value(QStringLiteral("Qty_Received_Today"));
    line.invoiced = row.value(QStringLiteral("Qty_Invoiced"));
    line.lastUpdated = row.value(QStringLiteral("LastUpdatedDate"));
    return line;
}

// The header must still be issued, so an order completed by a receipt leaves the list at the next
// read even though it was received today. The day is bound as yyyy-MM-dd, the form receiptBatch
// writes to Date_Reception, since the two are compared for equality.
SqlStatement ReceivingStore::listStatement(const QDate& today) const
{
    // One row per order: the order is kept at its first current line with something to
    // receive or received today, without reading its other lines.
    return SqlStatement(
        QStringLiteral(
            "SELECT t.Transaction_Number, t.Trx_Date, t.ContactName FROM Transactions t WHERE "
            "quor_key(t.RecordType) = quor_key('PO') AND quor_key(t.NoOrganisme) = quor_key(?) AND "
            "quor_key(t.Status) = quor_key(?) AND EXISTS (SELECT 1 "
            "FROM TrxDetail d WHERE quor_key(d.NoOrganisme) = quor_key(t.NoOrganisme) AND "
            "quor_key(d.Transaction_Number) = quor_key(t.Transaction_Number) AND d.Obsolete = 0 "
            "AND (d.Qty_ToBe_Received > 0 OR "
            "d.Date_Reception = ?)) ORDER BY t.Transaction_Number DESC"),
        {session_.CurrentTeam, po_status::kIssued, today.toString(QStringLiteral("yyyy-MM-dd"))});
}

std::optional<Recordset> ReceivingStore::list(const QDate& today)
{
    return ReadRows(session_, QStringLiteral("CmdChercher"), listStatement(today));
}

SqlBatch ReceivingStore::receiptBatch(const ReceiptLine& line, const ItemDecimal& q,
                                      const QDate& today) const
{
    const QString team = session_.CurrentTeam;
    // One stamp serves the new version, the superseded one and the header, so all three show the
    // same moment.
    const QString stamp = core::ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const ItemDecimal r = ItemDecimal::fromStored(line.received);
    const ItemDecimal o = ItemDecimal::fromStored(line.ordered);
    const ItemDecimal i = ItemDecimal::fromStored(line.invoiced);
    const ItemDecimal t = ReceivedOnTheDay(line.receivedToday, line.lastUpdated, today);
    // With 10 ordered, 4 received, 1 of them today, and 2 invoiced, a receipt of 3 writes 7
    // received, 4 received today, 3 to be received and 5 to be invoiced.
    const ItemDecimal receivedNow = r.plus(q);

    // What the receipt version sets; every other column is copied as stored.
    QList<QPair<QString, FieldValue>> set = {
        {QStringLiteral("Obsolete"), FieldValue(qint64(1))},
        {QStringLiteral("LastUpdatedDate"), stamp},
        {QStringLiteral("LastUpdatedBy"), session_.CurrentUserID},
        {QStringLiteral("MachineID"), session_.SessionMachineID},
        {QStringLiteral("Date_Reception"), today.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("Qty_Received"), quantity(receivedNow)},
        {QStringLiteral("Qty_Received_Today"), quantity(t.plus(q))},
        {QStringLiteral("Qty_ToBe_Received"), quantity(o.minus(receivedNow))},
        {QStringLiteral("Qty_ToBe_Invoiced"), quantity(receivedNow.minus(i))},
        {QStringLiteral("RecordType"), QStringLiteral("SH")},
    };
    // Maps each set column to its place in the list. Names are matched in lower case, so a
    // difference in case from the table's declaration cannot turn a set value into a copied one.
    QHash<QString, int> setAt;
    for (int k = 0; k < set.size(); ++k)
        setAt.insert(set.at(k).first.toLower(), k);

    QStringList targets, sources;
    QList<FieldValue> params;
    // Targets and sources grow together, so the nth source fills the nth target. A set column
    // takes a placeholder and adds one parameter; any other is selected by its own name, which
    // carries the old row's value over, and adds none.
    for (const QString& column : copiedColumns()) {
        targets.append(column);
        const auto at = setAt.constFind(column.toLower());
        if (at == setAt.constEnd()) {
            sources.append(column);
            continue;
        }
        const FieldValue& v = set.at(*at).second;
        sources.append(v.kind() == FieldValue::Kind::Real ? kQuantity : QStringLiteral("?"));
        params.append(v);
    }
    // These come after the set values because the WHERE follows the SELECT list, and their order
    // must match the placeholders in the text of copy. The team and the order number are bound
    // twice, first for the line and then for its header.
    params += {line.id,
               team,
               line.orderNumber,
               zeroIfNull(line.ordered),
               zeroIfNull(line.received),
               zeroIfNull(line.receivedToday),
               zeroIfNull(line.invoiced),
               line.lastUpdated.isNull() ? FieldValue(QString()) : line.lastUpdated,
               team,
               line.orderNumber,
               po_status::kIssued,
               po_status::kComplete};
    // The SELECT yields no row once a quantity, the stamp or the order's status no longer matches.
    // Nothing is then inserted, and the later statements, which look for a version marked 1, find
    // nothing to change.
    const SqlStatement copy(
        QStringLiteral("INSERT INTO TrxDetail (%1) SELECT %2 FROM TrxDetail WHERE ID = ? AND "
                       "NoOrganisme = ? AND Transaction_Number = ? AND Obsolete = 0 AND "
                       "COALESCE(Qty_Ordered, 0) = %3 AND COALESCE(Qty_Received, 0) = %3 AND "
                       "COALESCE(Qty_Received_Today, 0) = %3 AND COALESCE(Qty_Invoiced, 0) = %3 "
                       "AND COALESCE(LastUpdatedDate, '') = ? AND EXISTS (SELECT 1 FROM "
                       "Transactions h WHERE %4 AND h.RecordType = 'PO' AND h.Status IN (?, ?))")
            .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")), kQuantity,
                 core::DocumentHeaderCondition(QStringLiteral("h"))),
        params);

    // The receipt version being written, found again by the statements after the copy.
    const QString marked =
        QStringLiteral("EXISTS (SELECT 1 FROM TrxDetail n WHERE %1 AND n.Line_Number = ? AND "
                       "n.Obsolete = 1)")
            .arg(core::DocumentLinesCondition(QStringLiteral("n")));
    // In the order that marked reads them. makeCurrent takes the same list because its condition
    // has the same three placeholders.
    const QList<FieldValue> markedParams{team, line.orderNumber, line.lineNumber};

    // Retires the read row before the copy becomes current, since the unique key refuses two
    // current versions of a line. It requires the marked copy, so when no copy was made the line
    // stays current.
    const SqlStatement supersede(
        QStringLiteral("UPDATE TrxDetail SET Obsolete = -1, LastUpdatedDate = ?, LastUpdatedBy = "
                       "?, MachineID = ? WHERE ID = ? AND NoOrganisme = ? AND Obsolete = 0 AND ") +
            marked,
        QList<FieldValue>{stamp, session_.CurrentUserID, session_.SessionMachineID, line.id, team} +
            markedParams);

    // Complete once every current line, the receipt included, has received what it ordered.
    const SqlStatement complete(
        QStringLiteral("UPDATE Transactions SET Status = ?, LastUpdatedDate = ?, LastUpdatedBy = "
                       "?, MachineID = ? WHERE %1 AND RecordType = 'PO' AND ")
                .arg(core::DocumentHeaderCondition()) +
            marked +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TrxDetail l WHERE %1 AND "
                           "l.Obsolete IN (0, 1) AND COALESCE(l.Qty_Received, 0) <> "
                           "COALESCE(l.Qty_Ordered, 0))")
                .arg(core::DocumentLinesCondition(QStringLiteral("l"))),
        QList<FieldValue>{po_status::kComplete, stamp, session_.CurrentUserID,
                          session_.SessionMachineID, team, line.orderNumber} +
            markedParams + QList<FieldValue>{team, line.orderNumber});

    // Last, so that the batch's count tells whether the receipt was recorded.
    const SqlStatement makeCurrent(
        QStringLiteral("UPDATE TrxDetail SET Obsolete = 0 WHERE %1 AND Line_Number = ? AND "
                       "Obsolete = 1")
            .arg(core::DocumentLinesCondition()),
        markedParams);
    // The order matters. When complete runs, the read row is already -1 and its copy is 1, so the
    // line counts once, with its new quantity; run earlier, the old quantity would still hold the
    // order open. Received must equal ordered exactly, so 12 on 10 keeps an order from completing
    // just as 8 does. A correction on a complete order leaves its status alone, as no statement
    // here sets it back.
    return {copy, supersede, complete, makeCurrent};
}

// The pending save ends with this call, so a lost answer is still reported as Unknown but cannot
// be settled later through it.
ReceiptResult ReceivingStore::receive(const ReceiptLine& line, const ItemDecimal& q,
                                      const QDate& today)
{
    core::PendingSave once;
    return receive(line, q, today, once);
}

ReceiptResult ReceivingStore::receive(const ReceiptLine& line, const ItemDecimal& q,
                                      const QDate& today, core::PendingSave& pending)
{
    ReceiptResult result;
    if (core::IsReadOnlyUser(session_)) {
        result.outcome = ReceiptOutcome::ReadOnly;
        return result;
    }
    core::ServerCallRetry call(session_, QStringLiteral("cmdSave"));
    // A second current version refused by the unique key: another session received first.
    call.endTriesOn(core::IsUniqueKeyViolation);
    // The count is 1 when the receipt was recorded and 0 when the copy found no matching row.
    const int changed = call.ExecuteSQL(receiptBatch(line, q, today), pending);
    // Tested before ok(), because a call without an answer is not known to have failed. Reporting
    // it as Failed would invite a second receipt of the same quantity.
    if (call.status().outcomeUnknown) {
        result.outcome = ReceiptOutcome::Unknown;
        return result;
    }
    if (!call.ok()) {
        result.outcome = core::IsUniqueKeyViolation(call.status().debugInfo)
                             ? ReceiptOutcome::LineChanged
                             : ReceiptOutcome::Failed;
        return result;
    }
    // Read whether or not a row changed: a recorded receipt needs it to tell if the order is
    // complete, and an unrecorded one to tell a changed line from an order closed to receipts.
    const auto header =
        ReadRows(session_, QStringLiteral("cmdSave Status"),
                 SqlStatement(QStringLiteral("SELECT Status FROM Transactions WHERE %1 AND "
                                             "RecordType = 'PO'")
                                  .arg(core::DocumentHeaderCondition()),
                              {session_.CurrentTeam, line.orderNumber}));
    const QString status = header && header->rowCount()
                               ? core::RowReader(*header, 0).trimmed(QStringLiteral("Status"))
                               : QString();
    const bool receivable = status.compare(po_status::kIssued, Qt::CaseInsensitive) == 0 ||
                            status.compare(po_status::kComplete, Qt::CaseInsensitive) == 0;
    // The count decides first: a recorded receipt stays Recorded even when the status could not be
    // read, with orderComplete left false.
    if (changed == 1) {
        result.outcome = ReceiptOutcome::Recorded;
        result.orderComplete = status.compare(po_status::kComplete, Qt::CaseInsensitive) == 0;
    } else if (!header) {
        result.outcome = ReceiptOutcome::Failed;
    } else {
        // When the status still allows receipts, it was the line that stopped the copy. A header
        // that is no longer found counts as not receivable.
        result.outcome =
            receivable ? ReceiptOutcome::LineChanged : ReceiptOutcome::OrderNotReceivable;
    }
    return result;
}

} // namespace quorvane::purchasing
