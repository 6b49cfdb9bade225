/*
 * Carries the invoice window's state and its traffic with the database: register searches, loading
 * one invoice, and saving, cancelling, erasing or annotating it. show fills header, customer,
 * lines, payments and storedRow together; later headerChanged compares the screen values with
 * storedRow, and save sends the batch PlanSave builds from the differences. A save whose answer
 * was lost stays in pendingSave_, with the numbers of its new lines in sentNewLines_, and
 * settlePending resolves it before the next batch is planned. In the searches an empty optional
 * means the call failed, while an empty result is a real answer.
 */
#include "accounting/invoices/form_factures_logic.h"

#include "core/data/document_tables.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::Recordset;

namespace
{

// A null column and an empty one both come out as an empty string, so callers cannot tell them
// apart.
QString Text(const Recordset& rs, int row, const char* column)
{
    return core::NullToEmpty(rs.value(row, QString::fromLatin1(column))).toText();
}

// A null counts as 0, the value erase reads in invoiceRowID as no row known.
qint64 Whole(const Recordset& rs, int row, const char* column)
{
    return qint64(core::ParseNumber(core::NullToZero(rs.value(row, QString::fromLatin1(column)))));
}

// Keeps the ten-character day part and drops any time behind it; text that is no real calendar day
// gives an empty string.
QString DateText(const FieldValue& v)
{
    const QString d = core::FormatDateSql(v);
    return QDate::fromString(d.left(10), QStringLiteral("yyyy-MM-dd")).isValid() ? d.left(10)
                                                                                 : QString();
}

} // namespace

// Each test looks for the entry inside a string that holds the wordings of both languages, so one
// call serves the French and the English list.
std::optional<ListType> ListTypeOf(const QString& entry)
{
    // Settled first: an empty entry names no list and must not reach the containment tests.
    if (entry.isEmpty())
        return std::nullopt;
    if (Within(entry, QStringLiteral(" À Émettre ToBeIssued")))
        return ListType::ToBeIssued;
    // The leading space of an entry matters: " Paid" is not inside "UnPaid" and falls through to
    // the Paid test, whereas a bare "Paid" would stop here as UnPaid.
    if (Within(entry, QStringLiteral(" À Recevoir UnPaid")))
        return ListType::UnPaid;
    if (Within(entry, QStringLiteral(" Encaissé Paid")))
        return ListType::Paid;
    if (Within(entry, QStringLiteral(" Annulés Cancelled")))
        return ListType::Cancelled;
    return std::nullopt;
}

FormFacturesLogic::FormFacturesLogic(core::SessionState& session) : session_(session) {}

QStringList FormFacturesLogic::allowedFrench() const
{
    QStringList out;
    for (const AllowedType& t : allowed_)
        out << t.french;
    return out;
}

void FormFacturesLogic::readAccounts()
{
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    const std::optional<Recordset> rs = call.ReturnRs(invoice_sql::Accounts(session_.CurrentTeam));
    // Cleared before the result is looked at, so the accounts and taxes of an earlier read cannot
    // outlive a failed one.
    accounts_.clear();
    taxes_ = {};
    tax1Name_.clear();
    tax2Name_.clear();
    // A failed read leaves the lists empty and both taxes not applying.
    if (!rs)
        return;
    core::SyncServerClock(session_, *rs);
    ChartLists chart = ReadChartLists(*rs);
    accounts_ = std::move(chart.accounts);
    taxes_ = chart.taxes;
    tax1Name_ = chart.tax1Name;
    tax2Name_ = chart.tax2Name;
}

// Has to run before any search or opening: allowed_ limits the contact types in those queries, and
// branches_ turns the window's branch index into a condition.
void FormFacturesLogic::firstActivation()
{
    readAccounts();
    allowed_ = AllowedContactTypes(session_, RegisterKind::Invoices);
    branches_ = ReadBranchList(session_);
}

// Gives a branch only when the session has both a branch contact type and a branch and may not
// view all branches. With CanViewAllBranches set the result is empty even if SessionBranch is
// filled.
QString FormFacturesLogic::heldBranch() const
{
    if (!session_.BranchContactType.isEmpty() && !session_.SessionBranch.isEmpty() &&
        !session_.CanViewAllBranches)
        return session_.SessionBranch;
    return QString();
}

// Reads the rows first. For UnPaid the total and count come from ageing those rows, so one call is
// enough; the other lists ask the server for their sums in a second call. If either call fails
// nothing is returned, so a view never has rows without its totals.
std::optional<RegisterView> FormFacturesLogic::search(const QString& listEntry,
                                                      const QString& periodEntry, int branchIndex,
                                                      const QDate& today)
{
    RegisterView view;
    // An entry that matches no list is searched as UnPaid; CmdChercher_Click uses the same
    // fallback to lay out the window, so the two must stay alike.
    view.type = ListTypeOf(listEntry).value_or(ListType::UnPaid);
    invoice_sql::ListParams p;
    p.team = session_.CurrentTeam;
    p.allowedFrench = allowedFrench();
    p.branch = BranchCondition(branches_, branchIndex, session_.SessionBranch);
    // Indexed by ListType, so the order must follow the enum: Cancelled is 3 and gives "Annulé".
    // The words are the French ones of the Status column whatever the interface language.
    static const char* const words[] = {"À Émettre", "À Recevoir", "Encaissé", "Annulé"};
    p.status = QString::fromUtf8(words[int(view.type)]);
    // The month restricts the Paid list alone; for the other types the period entry is ignored.
    if (view.type == ListType::Paid) {
        const auto [start, end] = PaidMonth(periodEntry);
        p.paidStart = start;
        p.paidEnd = end;
    }
    // True for the UnPaid and Paid wordings in both languages, the two lists the window also sorts
    // by Trx_Number.
    p.byTrxNumber = Within(listEntry, QStringLiteral(" À Recevoir Encaissé UnPaid Paid"));
    {
        core::ServerCallRetry call(session_, QStringLiteral("Select Invoices"));
        std::optional<Recordset> rs = call.ReturnRs(invoice_sql::List(p));
        if (!rs)
            return std::nullopt;
        view.rows = std::move(*rs);
    }
    if (view.type == ListType::UnPaid) {
        view.ageing = AgeUnpaid(view.rows, today);
        view.total = view.ageing->total;
        view.count = view.ageing->count;
        return view;
    }
    // The sums get the same parameters as the list, so a filter set in p reaches both queries.
    core::ServerCallRetry call(session_, QStringLiteral("Compute Totals"));
    const std::optional<Recordset> sums = call.ReturnRs(invoice_sql::Totals(p));
    if (!sums)
        return std::nullopt;
    view.total = Money::fromValue(sums->value(0, QStringLiteral("SumInvoice_Total")));
    view.count = int(Whole(*sums, 0, "Trx_Count"));
    return view;
}

// No value means the call failed and an empty string means no such invoice. If several rows match,
// the first one is taken.
std::optional<QString> FormFacturesLogic::findInDatabase(const QString& number)
{
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    const auto rs = call.ReturnRs(
        invoice_sql::Find(session_.CurrentTeam, allowedFrench(), heldBranch(), number));
    if (!rs)
        return std::nullopt;
    return rs->isEmpty() ? QString() : Text(*rs, 0, "Transaction_Number");
}

// Also forgets the pending save, so a caller has to settle a lost one first or its outcome can no
// longer be looked up. With storedRow empty and the row ID at 0, saveNote refuses and erase
// searches by transaction number.
void FormFacturesLogic::startNew(const QDate& today)
{
    header = InvoiceHeader{};
    header.date = today.toString(QStringLiteral("yyyy-MM-dd"));
    header.total = QStringLiteral("0.00");
    header.statusLabel = QStringLiteral(" Invisible");
    header.branch = session_.SessionBranch;
    customer = CustomerSnapshot{};
    lines = DetailLines{};
    payments.clear();
    storedRow = Recordset{};
    invoiceRowID = 0;
    isLocked = false;
    note.clear();
    printedDate.clear();
    cashedDate.clear();
    neverStored_ = true;
    pendingSave_.forget();
    sentNewLines_.clear();
}

// When a header row is held and reusingRow is set, the number passed in is not used: the held row
// is shown again and only the lines are read. Otherwise nothing held changes until header and
// lines have both arrived, so Failed or NotFound leaves the previous invoice intact.
Outcome FormFacturesLogic::show(const QString& transactionNumber, bool reusingRow)
{
    // The header with the server time and every line of the invoice, in one round trip. The
    // lines are those of the number asked for, which the header found: the numbers compare
    // alike whatever their case on both engines, so they are the header's own lines.
    std::optional<Recordset> lineRows;
    if (!reusingRow || storedRow.isEmpty()) {
        std::optional<Recordset> rs;
        core::ServerCallRetry call(session_, QStringLiteral("Get last Check number"));
        call.ReturnTwoRs(invoice_sql::Header(session_.CurrentTeam, allowedFrench(), heldBranch(),
                                             transactionNumber),
                         invoice_sql::Lines(session_.CurrentTeam, transactionNumber), rs, lineRows);
        if (!call.ok() || !rs || !lineRows)
            return Outcome::Failed;
        if (rs->isEmpty())
            return Outcome::NotFound;
        core::SyncServerClock(session_, *rs);
        storedRow = std::move(*rs);
    }
    const Recordset& row = storedRow;
    lines = DetailLines{};
    payments.clear();
    invoiceRowID = Whole(row, 0, "ID");
    // Locked by default: a status StatusLabel does not recognise keeps the invoice locked and the
    // earlier label in place.
    isLocked = true;
    if (const auto shown = StatusLabel(Text(row, 0, "Status"), session_.UiLanguage)) {
        header.statusLabel = shown->label;
        isLocked = !shown->unlocked;
    }
    header.transactionNumber = Text(row, 0, "Transaction_Number");
    header.trxNumber = Text(row, 0, "Trx_Number");
    header.date = DateText(row.value(0, QStringLiteral("Trx_Date")));
    header.contactNumber = Text(row, 0, "ContactNumber");
    header.reason = Text(row, 0, "Reason");
    header.branch = Text(row, 0, "Succursale");
    const QString printed = DateText(row.value(0, QStringLiteral("Trx_Printed_Date")));
    printedDate = printed;
    cashedDate = DateText(row.value(0, QStringLiteral("Trx_Cashed_Date")));
    note = Text(row, 0, "YellowSticker");
    neverStored_ = false;
    // Line numbers left from another invoice's save could match lines of this one, and
    // settlePending would then mark them as stored.
    pendingSave_.forget();
    sentNewLines_.clear();
    // Kept aside because loadCustomer blanks the number and the customer when the contact is not
    // found; both are then put back as a pair.
    const CustomerSnapshot stored = CustomerSnapshot::fromRow(row, 0);
    customer = stored;
    // Past these statuses the customer stays as copied into the invoice row, so a later change to
    // the contact card does not alter it.
    if (Within(header.statusLabel, QStringLiteral(" Incomplete À Émettre ToBeIssued"))) {
        // Not issued yet: the customer's present card; the stored copy when the card is gone.
        if (loadCustomer(header.contactNumber) != Outcome::Done) {
            header.contactNumber = Text(row, 0, "ContactNumber");
            customer = stored;
        }
    }

    // Reached without lines only when the held header row was reused, since the two-part call
    // above brings both.
    if (!lineRows) {
        core::ServerCallRetry call(session_);
        lineRows =
            call.ReturnRs(invoice_sql::Lines(session_.CurrentTeam, header.transactionNumber));
        if (!lineRows)
            return Outcome::Failed;
    }
    const StoredLines read(*lineRows);
    QList<DetailLine> loaded;
    Money paid;
    for (int r = 0; r < read.rowCount(); ++r) {
        if (!read.isShown(r))
            continue;
        if (read.isPayment(r)) {
            const Payment p = read.payment(r);
            paid += p.amount;
            payments.append(p);
            continue;
        }
        loaded.append(read.line(r, int(loaded.size()) + 1));
    }
    lines.setLoaded(loaded);
    // Asked of the stored rows, not counted from loaded, which lacks the payments and hidden rows
    // skipped above.
    lines.setHighestStoredNumber(read.highestLineNumber());
    // The total is worked out again from the lines, so a freshly shown invoice starts in balance
    // with them.
    header.total = lines.totals().withTax.toText();
    header.paid = paid.toText();
    return Outcome::Done;
}

// A failed call leaves the number and customer as they were; a contact that is missing or not of
// an allowed type clears both.
Outcome FormFacturesLogic::loadCustomer(const QString& contactNumber)
{
    if (contactNumber.isEmpty())
        return Outcome::NotFound;
    core::ServerCallRetry call(session_, QStringLiteral("RefreshContacts"));
    const std::optional<Recordset> rs =
        call.ReturnRs(invoice_sql::Customer(session_.CurrentTeam, allowedFrench(), contactNumber));
    if (!rs)
        return Outcome::Failed;
    if (rs->isEmpty()) {
        // Never one contact's number with another's name.
        header.contactNumber.clear();
        customer = CustomerSnapshot{};
        return Outcome::NotFound;
    }
    core::SyncServerClock(session_, *rs);
    // Taken from the row, not the argument, so the number is held as the contact table spells it.
    header.contactNumber = Text(*rs, 0, "ContactNumber");
    customer = CustomerSnapshot::fromContact(*rs, 0);
    return Outcome::Done;
}

std::optional<Recordset> FormFacturesLogic::searchCustomers(int typeIndex, const QString& namePart,
                                                            const QString& numberPart)
{
    // An index outside the list, such as -1 for no selection, gives an empty result and not a
    // missing one, so the caller sees no matches instead of a failure.
    if (typeIndex < 0 || typeIndex >= allowed_.size())
        return Recordset{};
    core::ServerCallRetry call(session_, QStringLiteral("CmdFindBeneficiaire"));
    return call.ReturnRs(invoice_sql::CustomerSearch(session_.CurrentTeam,
                                                     allowed_[typeIndex].french.trimmed(),
                                                     namePart.trimmed(), numberPart.trimmed()));
}

// A blank number is never a duplicate, so an invoice can be saved before it has one. The invoice's
// own transaction number goes along so that it does not count itself.
std::optional<bool> FormFacturesLogic::numberIsDuplicate(const QString& number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return false;
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    const auto rs =
        call.ReturnRs(invoice_sql::Duplicate(session_.CurrentTeam, n, header.transactionNumber));
    if (!rs)
        return std::nullopt;
    return Whole(*rs, 0, "Duplicates") > 0;
}

// The date and time follow the server clock kept by SyncServerClock, while the last field is this
// machine's own day. The values are positional and must keep the order of WriteStamp's fields.
WriteStamp FormFacturesLogic::stamp() const
{
    return {session_.CurrentTeam, session_.CurrentUserID, session_.SessionMachineID,
            core::FormatDateTimeSql(FieldValue(core::ServerNow(session_))),
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
}

// Brings the held state in line with what the server did with a lost save. StillUnknown leaves
// sentNewLines_ untouched, so the same settling can be tried again.
Outcome FormFacturesLogic::settlePending()
{
    switch (pendingSave_.settleFirst(session_, QStringLiteral("SaveInvoice"))) {
    case core::PendingSave::Settled::StillUnknown:
        return Outcome::Unknown;
    case core::PendingSave::Settled::Stored:
        // The header row was written and the lines it added are stored under their numbers:
        // what follows goes as an update of them.
        for (int row = 1; row <= lines.count(); ++row)
            if (lines.rows()[row - 1].LineState == 2 &&
                sentNewLines_.contains(lines.rows()[row - 1].Line_Number))
                lines.setState(row, 1);
        neverStored_ = false;
        // Emptied before the read, so that a failed read cannot leave the row from before the save
        // as the base for headerChanged.
        storedRow = core::Recordset{};
        // The header as stored, for what is to be written of it; unread, it is written whole.
        {
            core::ServerCallRetry call(session_, QStringLiteral("Refresh Transaction Data"));
            if (auto rs = call.ReturnRs(invoice_sql::Header(
                    session_.CurrentTeam, allowedFrench(), heldBranch(), header.transactionNumber));
                rs && !rs->isEmpty()) {
                storedRow = std::move(*rs);
                invoiceRowID = Whole(storedRow, 0, "ID");
            }
        }
        break;
    // Line states stay as they are, so lines in state 2 go out as additions in the next batch.
    case core::PendingSave::Settled::NotStored:
        break;
    }
    sentNewLines_.clear();
    return Outcome::Done;
}

// The order of steps matters: the transaction number comes first because both the settling and the
// duplicate check use it, and the batch is planned last, from the state they leave.
Outcome FormFacturesLogic::save(bool issuing)
{
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return Outcome::ReadOnly;
    }
    // Checked before a number is reserved, so an invoice with figures that cannot be held uses
    // none up.
    if (!lines.held() || !core::Money::fromTyped(header.total) ||
        !core::Money::fromTyped(header.paid))
        return Outcome::NotHeld;
    if (header.transactionNumber.isEmpty()) {
        core::ServerCallRetry call(session_, QStringLiteral("GetNext InvoiceTransactionNumber"));
        const QString number =
            call.GetNextTransactionNumber(QStringLiteral("F"), session_.CurrentTeam);
        if (!call.ok() || number.isEmpty())
            return Outcome::Failed;
        // Kept for a retry: a reserved number is never reserved again.
        header.transactionNumber = number;
    }
    // Settling can turn additions into updates and clear neverStored_, and PlanSave depends on
    // both.
    if (const Outcome settled = settlePending(); settled != Outcome::Done)
        return settled;
    // Catches the usual duplicate before anything is sent. A number taken by someone else between
    // this read and the batch is caught by the unique key below, with the same Outcome.
    const std::optional<bool> duplicate = numberIsDuplicate(header.trxNumber);
    if (!duplicate)
        return Outcome::Failed;
    if (*duplicate)
        return Outcome::Duplicate;
    // An invoice never stored needs its header in any case; only a stored one is compared with
    // storedRow.
    const bool headerDue = neverStored_ || headerChanged();
    const SavePlan plan = PlanSave(header, customer, lines, taxes_, headerDue, issuing, stamp());
    // An empty batch means nothing differs from what is stored; no call is made and the save still
    // ends as Done.
    if (!plan.batch.isEmpty()) {
        // The lines this batch adds: stored with it, should its answer be lost and found later.
        QList<int> adding;
        for (const DetailLine& l : lines.rows())
            if (l.LineState == 2)
                adding.append(l.Line_Number);
        core::ServerCallRetry call(session_, QStringLiteral("SaveInvoice"));
        // Sending the same batch again would hit the same key, so this error ends the retries.
        call.endTriesOn([](const QString& debug) { return core::IsUniqueKeyViolation(debug); });
        // pendingSave_ goes along so that settlePending can find out later what became of a batch
        // whose answer was lost.
        call.ExecuteSQL(plan.batch, pendingSave_);
        if (!call.ok()) {
            if (call.status().outcomeUnknown) {
                sentNewLines_ = adding;
                return Outcome::Unknown;
            }
            return core::IsUniqueKeyViolation(call.status().debugInfo) ? Outcome::Duplicate
                                                                       : Outcome::Failed;
        }
    }
    // A zero quantity is held as 1 once saved. The state is set last, so each line ends at 0,
    // nothing left to send, whatever setQuantity does to it.
    for (int row = 1; row <= lines.count(); ++row) {
        if (lines.rows()[row - 1].Qty_Paid.isZero())
            lines.setQuantity(row, LineDecimal::fromInt(1));
        lines.setState(row, 0);
    }
    neverStored_ = false;
    // The written row becomes the new base for headerChanged and supplies the ID of a first save.
    // The invoice is already stored here, so a failed read does not change the result.
    if (plan.headerWritten) {
        core::ServerCallRetry call(session_, QStringLiteral("Refresh Transaction Data"));
        if (auto rs = call.ReturnRs(invoice_sql::Header(session_.CurrentTeam, allowedFrench(),
                                                        heldBranch(), header.transactionNumber));
            rs && !rs->isEmpty()) {
            storedRow = std::move(*rs);
            invoiceRowID = Whole(storedRow, 0, "ID");
        }
    }
    return Outcome::Done;
}

// Success with no row touched is reported as ChangedMeanwhile. The held header and lock are not
// updated; the window sets the status and moves on to a new invoice.
Outcome FormFacturesLogic::cancel()
{
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return Outcome::ReadOnly;
    }
    if (!storedRow.isEmpty())
        invoiceRowID = Whole(storedRow, 0, "ID");
    core::ServerCallRetry call(session_, QStringLiteral("CmdEraseContact"));
    const int rows = call.ExecuteSQL(invoice_sql::Cancel(stamp(), invoiceRowID));
    if (!call.ok())
        return Outcome::Failed;
    return rows > 0 ? Outcome::Done : Outcome::ChangedMeanwhile;
}

Outcome FormFacturesLogic::erase()
{
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return Outcome::ReadOnly;
    }
    // Without a transaction number nothing was reserved or stored, so there is nothing to erase on
    // the server.
    if (header.transactionNumber.isEmpty())
        return Outcome::Done;
    if (!storedRow.isEmpty())
        invoiceRowID = Whole(storedRow, 0, "ID");
    if (invoiceRowID == 0) {
        // Reserved but never stored: the reservation row is found by its number.
        core::ServerCallRetry find(session_);
        const auto rs =
            find.ReturnRs(core::SqlStatement(QStringLiteral("SELECT ID FROM Transactions WHERE %1")
                                                 .arg(core::DocumentHeaderCondition()),
                                             {session_.CurrentTeam, header.transactionNumber}));
        if (!rs)
            return Outcome::Failed;
        // No row under that number leaves nothing to erase, which counts as done.
        if (rs->isEmpty())
            return Outcome::Done;
        invoiceRowID = Whole(*rs, 0, "ID");
    }
    core::ServerCallRetry call(session_, QStringLiteral("CmdEraseContact"));
    const int rows = call.ExecuteSQL(invoice_sql::Erase(stamp(), invoiceRowID));
    if (!call.ok())
        return Outcome::Failed;
    return rows > 0 ? Outcome::Done : Outcome::ChangedMeanwhile;
}

Outcome FormFacturesLogic::saveNote(const QString& text)
{
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return Outcome::ReadOnly;
    }
    // A note belongs to a stored row, so an invoice not yet stored is turned down without a call.
    if (storedRow.isEmpty())
        return Outcome::Failed;
    invoiceRowID = Whole(storedRow, 0, "ID");
    core::ServerCallRetry call(session_);
    const int rows = call.ExecuteSQL(
        invoice_sql::Note(stamp(), invoiceRowID, Text(storedRow, 0, "Transaction_Number"), text));
    if (!call.ok() || rows <= 0)
        return Outcome::Failed;
    // The held copy changes only after the write succeeded, trimmed and cut: a note of 512
    // characters keeps its first 500.
    note = text.trimmed().left(500);
    return Outcome::Done;
}

} // namespace quorvane::accounting
