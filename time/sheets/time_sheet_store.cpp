/*
 * Builds and runs the statements that sign a weekly time sheet, move it through review, pay it by
 * cheque and save its note. Each change carries its own precondition in the SQL, so the row count
 * tells a stored change from one the sheet's current state did not allow. Signing either updates a
 * known row or inserts the week's row. A review with a cheque first reserves a number, then sends
 * the sheet, the cheque lines and the cheque header as one batch whose order matters. The session
 * supplies the team, user and machine written to the rows, and the team limits each statement to
 * its own data.
 */
#include "time/sheets/time_sheet_store.h"

#include "core/data/document_tables.h"
#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "time/sheets/guarded_statement.h"
#include "time/time_rules.h"

namespace quorvane::timesheets
{

using core::FieldValue;
using core::Insert;
using core::SqlBatch;
using core::SqlStatement;
using core::Update;

namespace
{

const QString kSheets = QStringLiteral("TimeSheets");

// Both name tables are indexed from 0 while the totals count from 1, hence the "- 1" at each use.
// The order is part of the data mapping: moving a name would store one day's or kind's minutes
// under another column.
const char* const kDayColumns[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
const char* const kKindColumns[] = {"Minutes_Admin",       "Minutes_Training", "Minutes_Holidays",
                                    "Minutes_Vacation",    "Minutes_SickTime", "Minutes_AbsentPaid",
                                    "Minutes_AbsentUnPaid"};

// Hands each total to `put` as a column name and a value, so the update and the insert of a
// signing share one list and cannot drift apart. The caller's lambda decides whether the pair
// becomes a SET or an inserted value.
template <typename Put> void totalColumns(const SheetTotals& t, Put put)
{
    // Kinds 1 to 7 map to the table above: k = 5 reads adminKind[5] and writes Minutes_SickTime,
    // the entry at index 4.
    for (int k = 1; k <= 7; ++k)
        put(QString::fromLatin1(kKindColumns[k - 1]), FieldValue(t.adminKind[size_t(k)]));
    // Slot 0 of adminKind lies outside the loop because it has a column of its own, not one of the
    // Minutes_ kinds.
    put(QStringLiteral("OverTime_Repris"), FieldValue(t.adminKind[0]));
    put(QStringLiteral("Minutes_RegTime"), FieldValue(t.regular));
    put(QStringLiteral("Minutes_OverTime"), FieldValue(t.overtime));
    // Day 1 is Sunday and day 7 Saturday, so d = 4 fills Minutes_Wednesday here and
    // OverTime_Wednesday in the next loop.
    for (int d = 1; d <= 7; ++d)
        put(QStringLiteral("Minutes_") + QString::fromLatin1(kDayColumns[d - 1]),
            FieldValue(t.dayRegular[size_t(d)]));
    for (int d = 1; d <= 7; ++d)
        put(QStringLiteral("OverTime_") + QString::fromLatin1(kDayColumns[d - 1]),
            FieldValue(t.dayOvertime[size_t(d)]));
    put(QStringLiteral("Total_Amount"), t.amount.toFieldValue());
}

QString stampOf(const QDateTime& now)
{
    return core::FormatDateTimeSql(FieldValue(now));
}

QString dayOf(const QDateTime& now)
{
    return now.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The sheet row records this cheque: the condition of every statement of the cheque.
QString recordsCheque()
{
    // Its three placeholders are bound in the order sheet RecordID, team, cheque number; the
    // `guard` list in reviewBatch must keep that order.
    return QStringLiteral("EXISTS (SELECT 1 FROM TimeSheets WHERE TimeSheets.RecordID = ? AND "
                          "TimeSheets.NoOrganisme = ? AND TimeSheets.CheckTransaction_Number = ?)");
}

// The reserved cheque row is still unwritten: a batch repeated after its reply was lost finds
// the header written already and adds no second set of lines.
QString chequeStillReserved()
{
    // Adds three more placeholders after those of recordsCheque(): the two of the header
    // condition, bound as team and number, then the status. A reserved row is recognised by the
    // status "Deleted", which the header update replaces.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Transactions WHERE %1 AND Transactions.Status = ?)")
        .arg(core::DocumentHeaderCondition(QStringLiteral("Transactions")));
}

} // namespace

// Reads the first row only, and serves queries of different widths: a column the query did not
// select leaves its field at the default. Signed and Date_Signed are read without that test, so a
// query whose rows come here has to select both.
SheetState SheetState::fromRows(const core::Recordset& rows)
{
    SheetState s;
    // No row means no sheet exists for the week yet; the default state stands for that.
    if (rows.isEmpty())
        return s;
    const core::RowReader r(rows, 0);
    // Null counts as 0 and any other number than 0 as true, so a flag stored as 1 or as -1 reads
    // the same.
    const auto flag = [&](const char* c) {
        return core::ParseNumber(core::NullToZero(r.value(QString::fromLatin1(c)))) != 0;
    };
    // The day view reads only the signature.
    if (rows.hasColumn(QStringLiteral("RecordID")))
        s.recordID = r.integer(QStringLiteral("RecordID"));
    s.isSigned = flag("Signed");
    s.rejected = rows.hasColumn(QStringLiteral("Rejected")) && flag("Rejected");
    s.approved = rows.hasColumn(QStringLiteral("Approved")) && flag("Approved");
    s.refused = rows.hasColumn(QStringLiteral("Refused")) && flag("Refused");
    s.authorized = rows.hasColumn(QStringLiteral("Authorized")) && flag("Authorized");
    if (rows.hasColumn(QStringLiteral("CheckTransaction_Number")))
        s.chequeNumber = r.trimmed(QStringLiteral("CheckTransaction_Number"));
    if (rows.hasColumn(QStringLiteral("YellowSticker")))
        s.note = r.text(QStringLiteral("YellowSticker"));
    s.dateSigned = core::FormatDateTimeSql(r.value(QStringLiteral("Date_Signed")));
    if (rows.hasColumn(QStringLiteral("Date_Reviewed")))
        s.dateReviewed = core::FormatDateSql(r.value(QStringLiteral("Date_Reviewed")));
    if (rows.hasColumn(QStringLiteral("Date_Authorized")))
        s.dateAuthorized = core::FormatDateSql(r.value(QStringLiteral("Date_Authorized")));
    return s;
}

// Signs with a pending save that lives only for this call. An Unknown result can still come back,
// but nothing is kept to settle it later; a caller that needs that uses the overload taking its
// own PendingSave.
SignOutcome TimeSheetStore::sign(const QString& contactNumber, const QDate& day, qint64 sheetID,
                                 const SheetTotals& totals)
{
    core::PendingSave once;
    return sign(contactNumber, day, sheetID, totals, once);
}

// Signs the week. A sheetID other than 0 updates that row, and 0 inserts the week's row if there
// is none. In both cases the totals are written by the same statement as the signature, so a
// signed row never shows the signature without its totals.
SignOutcome TimeSheetStore::sign(const QString& contactNumber, const QDate& day, qint64 sheetID,
                                 const SheetTotals& totals, core::PendingSave& pending)
{
    const core::SessionState& s = session_;
    // Taken once, so that LastUpdatedDate and Date_Signed hold the same instant.
    const QString now = stampOf(core::ServerNow(s));
    // The same text is written to PeriodStart and compared in the NOT EXISTS below; the two must
    // stay identical, or the check would miss an existing row of the week.
    const QString week = WeekSunday(day).toString(QStringLiteral("yyyy-MM-dd"));
    SignOutcome out;
    if (sheetID != 0) {
        Update update(kSheets, s.CurrentTeam);
        // Clears the marks of an earlier review along with setting Signed, so a sheet that was
        // sent back or refused starts its next review afresh.
        update.set(QStringLiteral("Signed"), FieldValue(1))
            .set(QStringLiteral("Rejected"), FieldValue(0))
            .set(QStringLiteral("Approved"), FieldValue(0))
            .set(QStringLiteral("Refused"), FieldValue(0))
            .set(QStringLiteral("Adjustment"), FieldValue(0))
            .set(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .set(QStringLiteral("ReviewedBy"), FieldValue(QString::fromUtf8("signé seulement")))
            .set(QStringLiteral("Date_Signed"), FieldValue(now));
        totalColumns(totals, [&](const QString& c, const FieldValue& v) { update.set(c, v); });
        // The person is matched as well as the RecordID, so an id belonging to someone else
        // changes nothing and comes out as Refused. Rows with another Adjustment value are left
        // alone.
        update.where(QStringLiteral("RecordID"), FieldValue(sheetID))
            .where(QStringLiteral("ContactNumber"), FieldValue(contactNumber))
            .where(QStringLiteral("Adjustment"), FieldValue(0));
        // A signature that stands is not signed over: only an unsigned or sent-back week.
        const SqlStatement st =
            GuardedStatement::andWhere(update, QStringLiteral("(Signed = 0 OR Rejected = 1)"), {});
        core::ServerCallRetry call(session_, QStringLiteral("ReSign TimeSheet"));
        const int rows = call.ExecuteSQL({st}, pending);
        // The unknown outcome is tested first: reporting it as Failed would tell the person that
        // nothing was written when the signature may have been stored.
        out.result = call.status().outcomeUnknown ? WriteResult::Unknown
                     : !call.ok()                 ? WriteResult::Failed
                                  : (rows > 0 ? WriteResult::Stored : WriteResult::Refused);
        out.recordID = sheetID;
        return out;
    }
    Insert insert(kSheets, s.CurrentTeam);
    insert.value(QStringLiteral("Signed"), FieldValue(1))
        .value(QStringLiteral("Rejected"), FieldValue(0))
        .value(QStringLiteral("Approved"), FieldValue(0))
        .value(QStringLiteral("Adjustment"), FieldValue(0))
        .value(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
        .value(QStringLiteral("ReviewedBy"), FieldValue(QString::fromUtf8("signé seulement")))
        .value(QStringLiteral("LastUpdatedDate"), FieldValue(now))
        .value(QStringLiteral("ContactNumber"), FieldValue(contactNumber))
        .value(QStringLiteral("PeriodStart"), FieldValue(week))
        .value(QStringLiteral("Date_Signed"), FieldValue(now));
    // Has to come before the guarded statement is built, since that statement is made from the
    // columns the insert holds at that point.
    totalColumns(totals, [&](const QString& c, const FieldValue& v) { insert.value(c, v); });
    // The week's row may have been made since the week view read it (the unique key holds
    // against two inserts at the same moment).
    const SqlStatement st = GuardedStatement::insertWhere(
        insert,
        QStringLiteral("NOT EXISTS (SELECT 1 FROM TimeSheets WHERE NoOrganisme = ? AND "
                       "ContactNumber = ? AND PeriodStart = ? AND Adjustment = 0)"),
        {FieldValue(s.CurrentTeam), FieldValue(contactNumber), FieldValue(week)});
    // The count of the insert tells whether this signing made the row; the row is then read
    // back for its RecordID.
    core::ServerCallRetry call(session_, QStringLiteral("ReSign TimeSheet"));
    // One row means this call created the sheet. Zero means the NOT EXISTS found a row already
    // there, which is left untouched.
    const int inserted = call.ExecuteSQL({st}, pending);
    if (!call.ok()) {
        out.result = call.status().outcomeUnknown ? WriteResult::Unknown : WriteResult::Failed;
        return out;
    }
    core::ServerCallRetry read(session_);
    const auto rows = read.ReturnRs(TimeEntryStore(session_).weekSheetQuery(contactNumber, day));
    // With no row inserted and no read to show the existing one, the call cannot report a sheet,
    // so it answers Failed and not Refused.
    if (!read.ok() || !rows) {
        // Stored, but the row could not be read back: the next week view reads it.
        out.result = inserted > 0 ? WriteResult::Stored : WriteResult::Failed;
        return out;
    }
    // Filled in for a refusal too: the caller then gets the RecordID of the row that was already
    // there, even though this signing did not write it.
    out.recordID = SheetState::fromRows(*rows).recordID;
    out.result = inserted > 0 ? WriteResult::Stored : WriteResult::Refused;
    return out;
}

// Only builds the statements; review() runs them. Without a cheque the batch is the single sheet
// update. With one it holds the sheet update, one insert per cheque line and the header update, so
// a plan of 3 lines gives 1 + 3 + 1 = 5 statements.
SqlBatch TimeSheetStore::reviewBatch(ReviewAction action, qint64 sheetID,
                                     const QString& contactNumber,
                                     const std::optional<ChequeOrder>& cheque,
                                     const QString& chequeNumber,
                                     const std::optional<QDateTime>& moment) const
{
    const core::SessionState& s = session_;
    // A given moment replaces the server's clock for all the dates taken from it below, the
    // cheque's included, so sheets reviewed with the same moment carry the same stamp.
    const QDateTime nowTime = moment ? *moment : core::ServerNow(s);
    const QString now = stampOf(nowTime);
    const QString today = dayOf(nowTime);
    // The week window dates a review by its day; a batch action keeps the moment itself.
    const QString reviewDate = moment ? now : today;
    const FieldValue reviewer(s.UserFullName);
    // Both parts are needed: an order without a reserved number has no header row to fill, and a
    // number without an order has no lines or payee.
    const bool withCheque = cheque.has_value() && !chequeNumber.isEmpty();
    Update update(kSheets, s.CurrentTeam);
    QString state;
    // Each action pairs the columns it writes with the state it may start from. A sheet with
    // Signed 1, Rejected 0, Approved 0 can be approved; it then has Approved 1, so a second
    // Approve matches no row, while Authorize and Refuse now can.
    switch (action) {
    case ReviewAction::Approve:
        update.set(QStringLiteral("Rejected"), FieldValue(0))
            .set(QStringLiteral("Approved"), FieldValue(1))
            .set(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .set(QStringLiteral("ReviewedBy"), reviewer)
            .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .set(QStringLiteral("Date_Reviewed"), FieldValue(reviewDate));
        state = QStringLiteral("Signed = 1 AND Rejected = 0 AND Approved = 0");
        break;
    case ReviewAction::Authorize:
        update.set(QStringLiteral("Refused"), FieldValue(0))
            .set(QStringLiteral("Authorized"), FieldValue(1))
            .set(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .set(QStringLiteral("AuthorizedBy"), reviewer)
            .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .set(QStringLiteral("Date_Authorized"), FieldValue(reviewDate));
        state = QStringLiteral("Approved = 1 AND Refused = 0 AND Authorized = 0");
        break;
    case ReviewAction::Refuse:
        // Signed stays 1 here, unlike in SendBack. Rejected = 1 is what lets the person sign
        // again, since sign() accepts a row that is unsigned or rejected.
        update.set(QStringLiteral("Rejected"), FieldValue(1))
            .set(QStringLiteral("Approved"), FieldValue(0))
            .set(QStringLiteral("Refused"), FieldValue(1))
            .set(QStringLiteral("Authorized"), FieldValue(0))
            .set(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .set(QStringLiteral("ReviewedBy"), reviewer)
            .set(QStringLiteral("AuthorizedBy"), reviewer)
            .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .set(QStringLiteral("Date_Authorized"), FieldValue(reviewDate))
            .set(QStringLiteral("Date_Reviewed"), FieldValue(reviewDate));
        state = QStringLiteral("Approved = 1 AND Refused = 0 AND Authorized = 0");
        break;
    case ReviewAction::SendBack:
        // Undoes the signature itself and marks the week as rejected. It starts from the same
        // state as Approve, so once a sheet is approved only Refuse can turn it back.
        update.set(QStringLiteral("Signed"), FieldValue(0))
            .set(QStringLiteral("Rejected"), FieldValue(1))
            .set(QStringLiteral("Approved"), FieldValue(0))
            .set(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .set(QStringLiteral("ReviewedBy"), reviewer)
            .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .set(QStringLiteral("Date_Reviewed"), FieldValue(reviewDate));
        state = QStringLiteral("Signed = 1 AND Rejected = 0 AND Approved = 0");
        break;
    }
    // The number is written by the same update as the new state, so a sheet never records a cheque
    // for a review that did not take effect. Null and the empty text both count as no cheque yet.
    if (withCheque) {
        update.set(QStringLiteral("CheckTransaction_Number"), FieldValue(chequeNumber));
        // Never a second cheque for one week.
        state += QStringLiteral(" AND COALESCE(CheckTransaction_Number, '') = ''");
    }
    update.where(QStringLiteral("RecordID"), FieldValue(sheetID))
        .where(QStringLiteral("ContactNumber"), FieldValue(contactNumber))
        .where(QStringLiteral("Adjustment"), FieldValue(0));
    // Goes first because the later statements test the link it writes: if the sheet is not in the
    // required state, recordsCheque() is false for them and no line or header is written. The
    // state conditions hold literals only, hence the empty value list.
    SqlBatch batch{GuardedStatement::andWhere(update, state, {})};
    if (!withCheque)
        return batch;

    const ChequeOrder& c = *cheque;
    const QList<FieldValue> guard{FieldValue(sheetID), FieldValue(s.CurrentTeam),
                                  FieldValue(chequeNumber)};
    // Follows the placeholders of the joined condition: three for recordsCheque(), then team,
    // number and status for chequeStillReserved(). Changing the order of the two conditions means
    // changing this list as well.
    const QList<FieldValue> lineGuard =
        guard + QList<FieldValue>{FieldValue(s.CurrentTeam), FieldValue(chequeNumber),
                                  FieldValue("Deleted")};
    // Raised before use, so the lines are numbered 1, 2, 3 in the order of the plan.
    int lineNumber = 0;
    for (const ChequeLine& line : c.plan.lines) {
        Insert insert(QStringLiteral("TrxDetail"), s.CurrentTeam);
        insert.value(QStringLiteral("Revision"), FieldValue(0))
            .value(QStringLiteral("Qty_Paid"), FieldValue(1))
            .value(QStringLiteral("RecordType"), FieldValue("AP"))
            .value(QStringLiteral("InvoiceNumber"), FieldValue("N/A"))
            .value(QStringLiteral("Transaction_Number"), FieldValue(chequeNumber))
            .value(QStringLiteral("Line_Number"), FieldValue(++lineNumber))
            .value(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .value(QStringLiteral("LastUpdatedBy"), FieldValue(s.CurrentUserID))
            .value(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .value(QStringLiteral("Succursale"), FieldValue(c.payee.branch))
            .value(QStringLiteral("DebitAmount"), line.debit.toFieldValue())
            .value(QStringLiteral("Tax1Amount"), line.tax1.toFieldValue())
            .value(QStringLiteral("Tax2Amount"), line.tax2.toFieldValue())
            .value(QStringLiteral("ContactNumber"), FieldValue(c.payee.contactNumber))
            .value(QStringLiteral("ContactType"), FieldValue("QuorMember"))
            .value(QStringLiteral("EffectiveDate"), FieldValue(today))
            .value(QStringLiteral("DebitGLAccount"), FieldValue(line.expenseAccount))
            .value(QStringLiteral("GLaccountName"), FieldValue(line.accountName))
            .value(QStringLiteral("Reference"), FieldValue(line.client));
        // The tax account columns are named only when the tax applies; otherwise the insert leaves
        // them out and the database's default stands. The TAX1applies and TAX2applies flags are
        // written either way, as 1 or 0.
        if (line.tax1Applies)
            insert.value(QStringLiteral("Tax1GLaccount"), FieldValue(line.tax1Account));
        if (line.tax2Applies)
            insert.value(QStringLiteral("Tax2GLaccount"), FieldValue(line.tax2Account));
        insert.value(QStringLiteral("Item_Number"), FieldValue(line.activityNumber))
            .value(QStringLiteral("Description1"), FieldValue(line.activityName))
            .value(QStringLiteral("Comment"), FieldValue(line.description))
            .value(QStringLiteral("TAX1applies"), FieldValue(line.tax1Applies ? 1 : 0))
            .value(QStringLiteral("TAX2applies"), FieldValue(line.tax2Applies ? 1 : 0));
        batch.append(GuardedStatement::insertWhere(
            insert, recordsCheque() + QStringLiteral(" AND ") + chequeStillReserved(), lineGuard));
    }
    // Must stay last: it changes Status from "Deleted" to "À Émettre", after which
    // chequeStillReserved() is false and any line insert behind it would add nothing. On a
    // repeated batch the sheet already has its number, the lines find the header written and this
    // update finds no "Deleted" row, so all the statements change nothing.
    Update header(QStringLiteral("Transactions"), s.CurrentTeam);
    header.set(QStringLiteral("RecordType"), FieldValue("AP"))
        .set(QStringLiteral("Invoice_Number"), FieldValue("N/A"))
        .set(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
        .set(QStringLiteral("LastUpdatedBy"), FieldValue(s.CurrentUserID))
        .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
        .set(QStringLiteral("BankAccountGL"), FieldValue(c.bankAccount))
        .set(QStringLiteral("Status"), FieldValue(QString::fromUtf8("À Émettre")))
        .set(QStringLiteral("ContactNumber"), FieldValue(c.payee.contactNumber))
        .set(QStringLiteral("Invoice_Total"), c.plan.total.toFieldValue())
        .set(QStringLiteral("Invoice_Date"), FieldValue(c.plan.periodStart))
        .set(QStringLiteral("Reason"),
             FieldValue(ChequeReason(c.payee.langue, c.userFrench, c.plan.periodStart)))
        .set(QStringLiteral("Succursale"), FieldValue(c.payee.branch))
        .set(QStringLiteral("ContactType"), FieldValue("QuorMember"))
        .set(QStringLiteral("ContactName"), FieldValue(c.payee.displayName()))
        .set(QStringLiteral("AddressA"), FieldValue(c.payee.addressA))
        .set(QStringLiteral("AddressB"), FieldValue(c.payee.addressB))
        .set(QStringLiteral("AddressC"), FieldValue(c.payee.addressC))
        .set(QStringLiteral("State"), FieldValue(c.payee.state))
        .set(QStringLiteral("Postal_Code"), FieldValue(c.payee.postalCode))
        .set(QStringLiteral("Country"), FieldValue(c.payee.country))
        .set(QStringLiteral("Phone"), FieldValue(c.payee.phone))
        .set(QStringLiteral("Langue"), FieldValue(c.payee.langue))
        .set(QStringLiteral("NoTransit"), FieldValue(c.payee.transit))
        .set(QStringLiteral("NoFolio"), FieldValue(c.payee.folio))
        .whereKey(QStringLiteral("Transaction_Number"), FieldValue(chequeNumber))
        .where(QStringLiteral("Status"), FieldValue("Deleted"))
        .teamByKey();
    // Takes the shorter list, because its own WHERE already tests the number and the reserved
    // status; only the sheet's link remains to be checked.
    batch.append(GuardedStatement::andWhere(header, recordsCheque(), guard));
    return batch;
}

// Runs a review from start to end: reserves a cheque number if there is something to pay, sends
// the batch, then decides from the row count whether it was stored.
ReviewOutcome TimeSheetStore::review(ReviewAction action, qint64 sheetID,
                                     const QString& contactNumber,
                                     const std::optional<ChequeOrder>& cheque,
                                     const std::optional<QDateTime>& moment)
{
    ReviewOutcome out;
    QString number;
    // A plan without lines reserves no number, and the review goes on as one without a cheque.
    if (cheque && !cheque->plan.isEmpty()) {
        core::ServerCallRetry reserve(session_, QStringLiteral("GetNext CheckTransactionNumber"));
        number = reserve.GetNextTransactionNumber(QStringLiteral("C"), session_.CurrentTeam);
        // Without a number the review is not stored either: it would record no cheque.
        if (!reserve.ok() || number.isEmpty())
            return out;
    }
    // Drops the order when no number was taken, so an order with an empty plan reaches reviewBatch
    // as no order at all.
    const std::optional<ChequeOrder> order =
        number.isEmpty() ? std::optional<ChequeOrder>() : cheque;
    const QString step = action == ReviewAction::SendBack ? QStringLiteral("CmdReject")
                         : number.isEmpty()               ? QString()
                                                          : QStringLiteral("Generate Check");
    core::ServerCallRetry call(session_, step);
    // Number and order travel together into the batch. The number is fixed before the call, so a
    // resend carries the same one and the guards can recognise their own earlier run.
    const int rows =
        call.ExecuteSQL(reviewBatch(action, sheetID, contactNumber, order, number, moment));
    if (!call.ok())
        return out;
    out.result = rows > 0 ? WriteResult::Stored : WriteResult::Refused;
    // A batch repeated after its reply was lost touches nothing the second time: the sheet
    // recording this very number says the first run was stored.
    if (out.result == WriteResult::Refused && !number.isEmpty()) {
        // The number was reserved for this call, so finding it on this sheet points to this batch
        // and not to another person's review. A sheet that was really in the wrong state does not
        // carry it, and the result stays Refused.
        core::ServerCallRetry check(session_);
        const auto link = check.ReturnRs(SqlStatement(
            QStringLiteral("SELECT COUNT(*) AS Linked FROM TimeSheets WHERE "
                           "NoOrganisme = ? AND RecordID = ? AND "
                           "CheckTransaction_Number = ?"),
            {FieldValue(session_.CurrentTeam), FieldValue(sheetID), FieldValue(number)}));
        // If the check itself fails, neither Stored nor Refused can be claimed, so the result is
        // Failed.
        if (!check.ok() || !link)
            out.result = WriteResult::Failed;
        else if (link->rowCount() > 0 && link->value(0, 0).toInteger() > 0)
            out.result = WriteResult::Stored;
    }
    // The number is passed on only for a stored review; it is empty when the review had no cheque.
    if (out.result == WriteResult::Stored)
        out.chequeNumber = number;
    return out;
}

// Sets the note whatever the state of the sheet: there is no test on the signature or the review,
// so a signed or approved week can still be annotated. Refused here means that no row of this team
// has that id and person.
WriteResult TimeSheetStore::saveNote(qint64 sheetID, const QString& contactNumber,
                                     const QString& note)
{
    const SqlStatement st =
        Update(kSheets, session_.CurrentTeam)
            .set(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
            .set(QStringLiteral("YellowSticker"), FieldValue(note))
            .where(QStringLiteral("RecordID"), FieldValue(sheetID))
            .where(QStringLiteral("ContactNumber"), FieldValue(contactNumber));
    core::ServerCallRetry call(session_);
    const int rows = call.ExecuteSQL(st);
    if (!call.ok())
        return WriteResult::Failed;
    return rows > 0 ? WriteResult::Stored : WriteResult::Refused;
}

} // namespace quorvane::timesheets
