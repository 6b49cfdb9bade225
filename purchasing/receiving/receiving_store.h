#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "purchasing/item_decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
class RowReader;
} // namespace quorvane::core

namespace quorvane::purchasing
{

// The expected quantity of a line: ordered less received, never below 0.
ItemDecimal ExpectedQuantity(const core::FieldValue& ordered, const core::FieldValue& received);
// A quantity as the receiving window shows it: "#0.00" with a fractional part, else a plain
// whole number ("3", "2.50", "-2").
QString ReceivingQuantityText(const ItemDecimal& quantity);
// The quantity a line received on the day of its last write, or 0 when that write was on
// another day than today (a line never written keeps what it holds).
ItemDecimal ReceivedOnTheDay(const core::FieldValue& receivedToday,
                             const core::FieldValue& lastUpdated, const QDate& today);

// Why a typed quantity is refused before anything is written.
enum class ReceiptRefusal {
    None,
    AboveExpected,      // more than the expected quantity shown
    CorrectionTooLarge, // a negative quantity larger than what was received
};
ReceiptRefusal CheckReceipt(const ItemDecimal& typed, const ItemDecimal& shownExpected,
                            const core::FieldValue& received);

// A line's current version as the window read it: the receipt is recorded against it only
// while it is stored as read.
struct ReceiptLine {
    core::FieldValue id;
    QString orderNumber;
    core::FieldValue lineNumber;
    core::FieldValue ordered;
    core::FieldValue received;
    core::FieldValue receivedToday;
    core::FieldValue invoiced;
    core::FieldValue lastUpdated;

    static ReceiptLine fromRow(const core::RowReader& row);
};

enum class ReceiptOutcome {
    Recorded,
    // The read-only user, whoever calls: nothing was written.
    ReadOnly,
    // The order is no longer issued or complete: nothing was written.
    OrderNotReceivable,
    // Another session superseded or changed the line since it was read: nothing was written.
    LineChanged,
    // The batch or the check after it did not answer: nothing was written.
    Failed,
    // Sent, and no answer said what became of it: the receipt is pending (the person was told).
    Unknown,
};

struct ReceiptResult {
    ReceiptOutcome outcome = ReceiptOutcome::Failed;
    // The order turned (or stayed) "Complet" with this receipt.
    bool orderComplete = false;
};

// The receiving window's statements: the issued orders with something to receive, and the
// receipt of one line, each bound and on the session's team.
class ReceivingStore
{
public:
    explicit ReceivingStore(core::SessionState& session) : session_(session) {}

    // The team's issued orders with a current line left to receive or received today, one row
    // per order, newest number first.
    core::SqlStatement listStatement(const QDate& today) const;
    std::optional<core::Recordset> list(const QDate& today);

    // One batch: the receipt version copied from the line as read (temporarily marked 1, so
    // that it is found again within the batch), the read version superseded, the header made
    // "Complet" when every current line is then received, and the receipt made current. The
    // copy is made only from the version as it was read and only on an order "Engagé" or
    // "Complet"; the last statement changes one row exactly when the receipt was recorded.
    core::SqlBatch receiptBatch(const ReceiptLine& line, const ItemDecimal& quantity,
                                const QDate& today) const;
    ReceiptResult receive(const ReceiptLine& line, const ItemDecimal& quantity, const QDate& today);
    // The same through the window's pending save, which keeps a receipt whose answer was lost
    // to be settled before the next one.
    ReceiptResult receive(const ReceiptLine& line, const ItemDecimal& quantity, const QDate& today,
                          core::PendingSave& pending);

private:
    core::SessionState& session_;
};

} // namespace quorvane::purchasing
