/*
 * Decides what the summary lists, what its footers and captions say and how a batch approval or
 * authorisation runs. load() sets the dates and resets the choices, start() reads the employees
 * and lists, and showTimeSummary() fills rows_ and totals_ from choice_ and role_. approve() works
 * on the held rows by index, so a row number is good only until the next listing. Sheets that get
 * a cheque are written one by one, the others in a single batch afterwards, and the list is then
 * read again.
 */
#include "time/summary/form_time_sheet_summary_logic.h"

#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/acting_role.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "time/summary/form_time_sheet_summary_texts.h"

namespace quorvane::timesheets
{

using core::FieldValue;
using core::Money;
using core::RowReader;
using core::SqlStatement;
using T = SummaryText;

namespace
{

QString text(T id)
{
    return SummaryTextOf(id);
}

} // namespace

// Keeps references to the session and the screen, so both must outlive this object. role_ is a
// first value that load() and start() replace with the acting role.
FormTimeSheetSummaryLogic::FormTimeSheetSummaryLogic(core::SessionState& session,
                                                     SummaryScreen& screen)
    : session_(session), screen_(screen), role_(session.RoleUserID)
{
}

void FormTimeSheetSummaryLogic::load(const QDate& today)
{
    // role_ is kept rather than asked for at each query, so that roleStands() can later tell
    // whether the role has changed since.
    role_ = core::ActingRoleUserID(session_);
    startDates_ = SummaryStartDates(today);
    // The default start is found by its ISO text, so the offered dates must be in the same
    // yyyy-MM-dd form. When it is not among them the index is -1 and the start date stays empty,
    // which showTimeSummary() answers with an empty period list.
    defaultStart_ =
        int(startDates_.indexOf(DefaultSummaryStart(today).toString(QStringLiteral("yyyy-MM-dd"))));
    choice_ = SummaryChoice();
    choice_.startDate = defaultStart_ >= 0 ? startDates_.at(defaultStart_) : QString();
    // Drops the cached accounts, so the next action with cheques reads them afresh.
    chart_.reset();
}

QString FormTimeSheetSummaryLogic::windowCaption() const
{
    return text(T::Caption) + role_ + QLatin1Char('\'');
}

// An entry's position here becomes choice_.listType in chooseList(), so the five fixed texts must
// stay in the order of the list type values, with the employees last.
QStringList FormTimeSheetSummaryLogic::listTypeEntries() const
{
    QStringList entries{text(T::ListToApprove), text(T::ListToAuthorize), text(T::ListSigned),
                        text(T::ListApproved), text(T::ListAuthorized)};
    return entries + employeeEntries_;
}

// Stores the raw index, which listType() folds into FirstEmployeeEntry for every employee. Index
// FirstEmployeeEntry + 1 picks employeeIDs_[1]; a negative index, as from a combo box with nothing
// chosen, falls back to list 0, and one past the employees leaves the user empty.
void FormTimeSheetSummaryLogic::chooseList(int index)
{
    choice_.listType = qMax(0, index);
    choice_.userID = index >= FirstEmployeeEntry && index - FirstEmployeeEntry < employeeIDs_.size()
                         ? employeeIDs_.at(index - FirstEmployeeEntry)
                         : QString();
}

bool FormTimeSheetSummaryLogic::start()
{
    role_ = core::ActingRoleUserID(session_);
    core::ServerCallRetry call(session_, QStringLiteral("CmdStart"));
    const auto people =
        call.ReturnRs(TimeSheetSummaryQuery(session_.CurrentTeam, role_).employees());
    // Leaves before the lists are cleared, so a failed call keeps the employees read earlier.
    if (!call.ok() || !people)
        return false;
    // A second press lists the people once, not twice.
    employeeIDs_.clear();
    employeeEntries_.clear();
    const QString prefix = text(T::EmployeePrefix);
    for (int i = 0; i < people->rowCount(); ++i) {
        const RowReader r(*people, i);
        const QString id = r.trimmed(QStringLiteral("UserID"));
        // The two lists grow together: chooseList() uses the position of an entry to find its ID.
        employeeIDs_ << id;
        employeeEntries_ << prefix + id + QStringLiteral(" - ") +
                                r.text(QStringLiteral("eFirstName")) + QLatin1Char(' ') +
                                r.text(QStringLiteral("eContactName"));
    }
    return showTimeSummary();
}

// Takes one of three ways: an empty list without a call, a whole answer counted here, or a first
// page with totals from the server. rows_ and totals_ are replaced only once the call has
// answered.
bool FormTimeSheetSummaryLogic::showTimeSummary()
{
    more_ = false;
    // Without a start date a period list has no weeks to show.
    if (isPeriodList() && choice_.startDate.isEmpty()) {
        rows_ = core::Recordset(TimeSheetSummaryQuery::answerFields());
        totals_ = CountSummary(rows_, listType());
        return true;
    }
    const TimeSheetSummaryQuery query(session_.CurrentTeam, role_);
    core::ServerCallRetry call(session_, QStringLiteral("ShowTimeSummary"));
    if (!query.isPaged(choice_)) {
        const auto answer = call.ReturnRs(query.summary(choice_));
        if (!call.ok() || !answer)
            return false;
        rows_ = *answer;
        totals_ = CountSummary(rows_, listType());
        return true;
    }
    // A first screen of rows and the footers of the whole list, in one call.
    std::optional<core::Recordset> page;
    std::optional<core::Recordset> sums;
    // The totals need their own query because a page of 200 rows cannot give the sums of a longer
    // list.
    call.ReturnTwoRs(query.firstRows(choice_, kFirstRows), query.totals(choice_), page, sums);
    if (!call.ok() || !page || !sums)
        return false;
    rows_ = std::move(*page);
    totals_ = TotalsOf(*sums);
    // The user may change choice_ before the rest is read; readRemainingRows() must go on with the
    // choices of this page, or it would append rows of another list.
    shownChoice_ = choice_;
    // A full page is taken as a sign of more. With 199 rows the list is known to be whole; with
    // exactly 200 the next read may simply bring none.
    more_ = rows_.rowCount() == kFirstRows;
    return true;
}

// Continues after the last row held, which exists because more_ is set only on a full page. A
// failed call leaves more_ true, so the read can be tried again.
std::optional<core::Recordset> FormTimeSheetSummaryLogic::readRemainingRows()
{
    // An empty recordset with the same columns means nothing to add, which the caller can tell
    // from nullopt, a failed call.
    if (!more_)
        return core::Recordset(rows_.columns());
    core::ServerCallRetry call(session_, QStringLiteral("ShowTimeSummary"));
    const auto rest =
        call.ReturnRs(TimeSheetSummaryQuery(session_.CurrentTeam, role_)
                          .rowsAfter(shownChoice_, RowReader(rows_, rows_.rowCount() - 1)));
    if (!call.ok() || !rest)
        return std::nullopt;
    rows_.appendRowsFrom(*rest, 0, rest->rowCount());
    more_ = false;
    return rest;
}

QString FormTimeSheetSummaryLogic::footer(int column) const
{
    if (column == 3)
        return QString::number(totals_.rows) + text(T::Line) +
               (totals_.rows > 1 ? QStringLiteral("s") : QString());
    // These are the columns the grid formats as hours; their totals are held in minutes, so 90
    // stands for an hour and a half.
    if (column >= 16 && column <= 39)
        return core::MinutesToHours(FieldValue(totals_.columns[size_t(column)]));
    return {};
}

QString FormTimeSheetSummaryLogic::approveCaption(bool multipleSelection) const
{
    return text(choice_.listType == ToAuthorize ? T::AuthorizeWord : T::ApproveWord) +
           text(multipleSelection ? T::TailSelections : T::TailAll);
}

qint64 FormTimeSheetSummaryLogic::recordID(int row) const
{
    return RowReader(rows_, row).integer(QStringLiteral("RecordID"));
}

Money FormTimeSheetSummaryLogic::refundOf(int row) const
{
    // A week is paid once: a sheet that records a cheque gets no other.
    if (!RowReader(rows_, row).trimmed(QStringLiteral("CheckTransaction_Number")).isEmpty())
        return {};
    return RefundOf(rows_, row, listType());
}

// Counts the rows with a refund and adds them up: refunds of 50.00, nothing and 30.00 give 2
// cheques and a total of 80.00. With no refund the question stays at the bare action.
QString FormTimeSheetSummaryLogic::question(const QList<int>& rows, bool multipleSelection) const
{
    Money total;
    int count = 0;
    for (const int row : rows) {
        const Money refund = refundOf(row);
        if (refund.cents() != 0)
            ++count;
        total += refund;
    }
    QString q = text(T::QuestionStart) + approveCaption(multipleSelection).toLower();
    // Every cheque the action writes is named, also when refunds cancel out.
    if (count > 0) {
        q += text(T::QuestionCheques) + QString::number(count) + text(T::QuestionCheque) +
             (count > 1 ? text(T::QuestionChequesPlural) : QString()) + text(T::QuestionTotal) +
             total.toText() + text(T::QuestionEnd);
    }
    return q;
}

// Shows the notice itself, so a caller that gets true has only to stop.
bool FormTimeSheetSummaryLogic::readOnly() const
{
    if (session_.CurrentUserID.compare(QLatin1String("READONLY"), Qt::CaseInsensitive) != 0)
        return false;
    core::ShowReadOnlyNotice();
    return true;
}

// Compares the role the user acts in now with the one the list was read under, so that nobody
// signs under a role that has since ended.
bool FormTimeSheetSummaryLogic::roleStands()
{
    if (core::ActingRoleUserID(session_).compare(role_, Qt::CaseInsensitive) == 0)
        return true;
    core::ShowMessage(text(T::RoleEnded), core::MsgIcon::Warning);
    return false;
}

bool FormTimeSheetSummaryLogic::readChart()
{
    // The accounts are read once and kept until load(). A failed read leaves chart_ empty, so the
    // next action tries again.
    if (chart_)
        return true;
    core::ServerCallRetry call(session_, QStringLiteral("ReadGLaccounts"));
    const auto accounts = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT PosteGL, Description, Code, GL_CAP FROM PostesGL WHERE NoOrganisme "
                       "= ? AND Obsolete = 0 ORDER BY PosteGL ASC"),
        {FieldValue(session_.CurrentTeam)}));
    if (!call.ok() || !accounts)
        return false;
    chart_ = RefundChart::fromRows(*accounts);
    return true;
}

QString FormTimeSheetSummaryLogic::ownerName(int row) const
{
    const RowReader r(rows_, row);
    const QString first = r.trimmed(QStringLiteral("eFirstName"));
    const QString last = r.trimmed(QStringLiteral("eContactName"));
    return first.isEmpty() ? last : first + QLatin1Char(' ') + last;
}

QString FormTimeSheetSummaryLogic::progressText(int row, Money refund) const
{
    const RowReader r(rows_, row);
    QString t = text(T::PleaseWait) + QStringLiteral("\r\n") +
                text(choice_.listType == ToAuthorize ? T::Authorization : T::Approval) +
                text(T::InProgressOf) + ownerName(row) + text(T::ForTheWeekOf) +
                r.dateText(QStringLiteral("PeriodStart"));
    if (refund.cents() != 0)
        t += text(T::AndCheque) + refund.toText() + text(T::AndChequeEnd);
    return t;
}

// Builds the cheque from the entries as they stand now, not from the listed amount. readChart()
// must have succeeded first, since chart_ is used unchecked; approve() sees to that whenever a row
// has a refund. On false the order may be half filled and must be dropped.
bool FormTimeSheetSummaryLogic::planCheque(int row, ChequeOrder& order)
{
    const RowReader r(rows_, row);
    const QString owner = r.trimmed(QStringLiteral("ContactNumber"));
    const QString week = r.dateText(QStringLiteral("PeriodStart"));
    // The entries the signed sheet counted: no schedule or agenda rows.
    core::ServerCallRetry call(session_, QStringLiteral("GenerateCheck/SELECT TimeByDay"));
    // The LEFT JOIN keeps entries whose contact has no row, so the address data cannot shrink the
    // total.
    const auto entries = call.ReturnRs(SqlStatement(
        QStringLiteral(
            "SELECT TimeByDay.*, Contacts.AddressA, Contacts.AddressB, Contacts.AddressC, "
            "Contacts.State, Contacts.Postal_Code, Contacts.Country, Contacts.Phone, "
            "Contacts.Langue, Contacts.NoTransit, Contacts.NoFolio FROM TimeByDay LEFT JOIN "
            "Contacts ON Contacts.ContactNumber = TimeByDay.ContactNumber AND "
            "Contacts.NoOrganisme = TimeByDay.NoOrganisme WHERE TimeByDay.NoOrganisme = ? AND "
            "TimeByDay.ContactNumber = ? AND TimeByDay.PeriodStart = ? AND TimeByDay.Amount <> 0 "
            "AND TimeByDay.Deleted = 0 AND TimeByDay.AgendaItem = 0 AND "
            "TimeByDay.ScheduledTime = 0 ORDER BY TimeByDay.ActivityDateTime ASC"),
        {FieldValue(session_.CurrentTeam), FieldValue(owner), FieldValue(week)}));
    if (!call.ok() || !entries)
        return false;
    order.plan =
        PlanCheque(*entries, chart_->tax1, chart_->tax2, chart_->accountNames, NegativeLines::Keep);
    // The cheque pays exactly what the question named, to accounts that are still in use.
    if (order.plan.total.cents() <= 0 || order.plan.total != refundOf(row))
        return false;
    // The chart was read without obsolete accounts, so a single line on a retired one refuses the
    // whole cheque.
    for (const ChequeLine& line : order.plan.lines)
        if (!chart_->accountNames.contains(line.expenseAccount))
            return false;
    order.plan.periodStart = week;
    order.bankAccount = chart_->bankAccount;
    order.userFrench = session_.UiLanguage == QLatin1String("FRENCH");
    Payee& p = order.payee;
    p.contactNumber = owner;
    p.firstName = r.trimmed(QStringLiteral("eFirstName"));
    p.familyName = r.trimmed(QStringLiteral("eContactName"));
    p.branch = r.trimmed(QStringLiteral("Succursale"));
    // The join repeats the contact's address on each entry, so the first row is enough; the
    // positive total checked above means there is one.
    const RowReader e(*entries, 0);
    const auto t = [&](const char* c) { return e.trimmed(QString::fromLatin1(c)); };
    p.addressA = t("AddressA");
    p.addressB = t("AddressB");
    p.addressC = t("AddressC");
    p.state = t("State");
    p.postalCode = t("Postal_Code");
    p.country = t("Country");
    p.phone = t("Phone");
    p.langue = t("Langue");
    p.transit = t("NoTransit");
    p.folio = t("NoFolio");
    return true;
}

// Checks the user, list and role, settles the rows, asks, then writes. The outcome tells a refusal
// before the question (asked false) from a No (confirmed false) and from a failed call (failed
// true).
ApprovalOutcome FormTimeSheetSummaryLogic::approve(QList<int> rows, bool multipleSelection)
{
    ApprovalOutcome out;
    if (readOnly() || listType() > ToAuthorize)
        return out;
    if (!roleStands()) {
        showTimeSummary();
        return out;
    }
    // Outside multiple mode the rows passed in are ignored and every held row is taken.
    if (!multipleSelection) {
        rows.clear();
        for (int i = 0; i < rows_.rowCount(); ++i)
            rows << i;
    }
    bool chequesDue = false;
    for (const int row : rows)
        chequesDue = chequesDue || refundOf(row).cents() != 0;
    // The accounts are read before the question, so a missing bank account stops the action before
    // the user has agreed to anything. A batch without refunds needs no accounts.
    if (chequesDue) {
        if (!readChart()) {
            out.failed = true;
            return out;
        }
        if (chart_->bankAccount.isEmpty()) {
            core::ShowMessage(text(T::NoBankAccount), core::MsgIcon::Critical);
            return out;
        }
    }
    out.asked = true;
    if (core::ShowMessage(question(rows, multipleSelection), core::MsgIcon::Information,
                          core::MsgButtons::YesNo) != core::MsgAnswer::Yes)
        return out;
    out.confirmed = true;

    const ReviewAction action =
        choice_.listType == ToAuthorize ? ReviewAction::Authorize : ReviewAction::Approve;
    TimeSheetStore store(session_);
    // One moment for the whole action: its review dates are full time stamps.
    const QDateTime moment = core::ServerNow(session_);
    core::SqlBatch statusBatch;
    int statusCount = 0;
    for (const int row : rows) {
        const RowReader r(rows_, row);
        // An authorised sheet keeps its state, also in the list to be approved.
        if (r.integer(QStringLiteral("Authorized")) != 0)
            continue;
        const Money refund = refundOf(row);
        screen_.showProgress(progressText(row, refund));
        const qint64 id = recordID(row);
        const QString owner = r.trimmed(QStringLiteral("ContactNumber"));
        // A sheet without a refund needs only its status changed, so it is queued for the single
        // call after the loop.
        if (refund.cents() == 0) {
            statusBatch += store.reviewBatch(action, id, owner, std::nullopt, QString(), moment);
            ++statusCount;
            continue;
        }
        ChequeOrder order;
        // A cheque that cannot be planned does not stop the batch: the sheet keeps its state, is
        // named in the warning at the end, and the next row follows.
        if (!planCheque(row, order)) {
            out.notWritten << ownerName(row) + QStringLiteral(" - ") +
                                  r.dateText(QStringLiteral("PeriodStart"));
            continue;
        }
        const ReviewOutcome done = store.review(action, id, owner, order, moment);
        // A failed write ends the loop and also holds back the queued status changes, since the
        // batch below runs only when nothing has failed.
        if (done.result == WriteResult::Failed) {
            out.failed = true;
            break;
        }
        if (done.result == WriteResult::Stored) {
            ++out.sheetsDone;
            out.chequeNumbers << done.chequeNumber;
        }
    }
    if (!out.failed && statusCount > 0) {
        // Each sheet's update re-reads its listed state, so one sent back meanwhile stays.
        core::ServerCallRetry call(session_, QStringLiteral("CmdApprove"));
        call.ExecuteSQL(statusBatch);
        // The queued sheets are counted only after the call has gone through, so the failure
        // message does not include them.
        if (call.ok())
            out.sheetsDone += statusCount;
        else
            out.failed = true;
    }
    // Hides the progress box before any closing message appears.
    screen_.showProgress(QString());
    if (!out.notWritten.isEmpty())
        core::ShowMessage(text(T::ChequesNotWritten) + QStringLiteral("\n") +
                              out.notWritten.join(QLatin1Char('\n')),
                          core::MsgIcon::Warning);
    if (out.failed)
        core::ShowMessage(text(T::ActionFailed) + QString::number(out.sheetsDone),
                          core::MsgIcon::Critical);
    // Lists again after a failure too, because some sheets may already have changed.
    showTimeSummary();
    return out;
}

} // namespace quorvane::timesheets
