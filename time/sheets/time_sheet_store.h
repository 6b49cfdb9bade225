#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "time/sheets/expense_cheque.h"
#include "time/sheets/period_totals.h"
#include "time/sheets/time_entry_store.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
} // namespace quorvane::core

namespace quorvane::timesheets
{

// The review state of a week's sheet row as the week view reads it.
struct SheetState {
    qint64 recordID = 0;
    bool isSigned = false;
    bool rejected = false;
    bool approved = false;
    bool refused = false;
    bool authorized = false;
    QString chequeNumber;
    QString note;
    QString dateSigned;
    QString dateReviewed;
    QString dateAuthorized;

    // The first row of the week's sheet query; the unsigned state when there is none.
    static SheetState fromRows(const core::Recordset& rows);
};

enum class ReviewAction { Approve, SendBack, Authorize, Refuse };

// The refund cheque a review makes: the week's lines and the payee.
struct ChequeOrder {
    ChequePlan plan;
    Payee payee;
    // Empty when the chart of accounts has no bank account.
    QString bankAccount;
    bool userFrench = true;
};

struct SignOutcome {
    WriteResult result = WriteResult::Failed;
    // The sheet row after the signing (its RecordID), when it was stored.
    qint64 recordID = 0;
};

struct ReviewOutcome {
    WriteResult result = WriteResult::Failed;
    // The cheque stored with the review, empty when none was.
    QString chequeNumber;
};

// The statements on a person's TimeSheets rows. Each names the team, the owner and the row
// (adjustment 0 for a week's sheet), and re-reads the state it changes in its own condition:
// a week is signed only while unsigned or sent back, approved only once, and a cheque is made
// only while the sheet records none, in the same batch as the review that makes it.
class TimeSheetStore
{
public:
    explicit TimeSheetStore(core::SessionState& session) : session_(session) {}

    SignOutcome sign(const QString& contactNumber, const QDate& day, qint64 sheetID,
                     const SheetTotals& totals);
    // The same through the window's pending save, which keeps a signing whose answer was lost
    // (Unknown) to be settled before the week's next write.
    SignOutcome sign(const QString& contactNumber, const QDate& day, qint64 sheetID,
                     const SheetTotals& totals, core::PendingSave& pending);
    // The cheque, when given, is reserved and stored with the review in one batch. A batch
    // action passes its moment: every stamp of the review is then that moment, and the review
    // date keeps its time of day.
    ReviewOutcome review(ReviewAction action, qint64 sheetID, const QString& contactNumber,
                         const std::optional<ChequeOrder>& cheque,
                         const std::optional<QDateTime>& moment = std::nullopt);
    WriteResult saveNote(qint64 sheetID, const QString& contactNumber, const QString& note);

    // The review's batch for a reserved cheque number (empty for none); its last statement
    // changes one row exactly when the whole review was stored.
    core::SqlBatch reviewBatch(ReviewAction action, qint64 sheetID, const QString& contactNumber,
                               const std::optional<ChequeOrder>& cheque,
                               const QString& chequeNumber,
                               const std::optional<QDateTime>& moment = std::nullopt) const;

private:
    core::SessionState& session_;
};

} // namespace quorvane::timesheets
