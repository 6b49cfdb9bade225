/*
 * Shows, checks and saves a single cheque: its header in Transactions, its lines in TrxDetail, and
 * the payee's details copied onto the header. ChequeStore::show reads both tables, and the
 * captions it builds later decide what may be edited or saved. DecideChequeSave judges what the
 * screen holds, PlanChequeSave turns it into one guarded batch, and ChequeStore::save runs that
 * batch. A save whose outcome stays unknown is remembered in the store and settled before the next
 * one writes. Line marks link these steps: 0 is unchanged, 2 is new, and other values update a
 * stored line.
 */
#include "accounting/registers/cheque_store.h"

#include "accounting/ledgers/account_ledger_rows.h"

#include "core/data/document_tables.h"
#include "core/data/insert.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "core/values/write_refusal.h"

#include <cmath>

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::Recordset;
using core::RowReader;
using core::SqlStatement;

namespace
{

// Each text holds the French and the English word of one status, so a word in either language is
// recognised. The blank before each word counts: " Cashed" with its blank is not part of "
// NotCashed", whereas "Cashed" alone is.
const QString kToIssue = QStringLiteral(" À Émettre ToBeIssued");
const QString kOutstanding = QStringLiteral(" En Circulation NotCashed");
const QString kCashed = QStringLiteral(" Encaissé Cashed");
const QString kCancelled = QStringLiteral(" Annulé Cancelled");

QString Lang(bool french, const char* fr, const char* en)
{
    return QString::fromUtf8(french ? fr : en);
}

} // namespace

// Turns the stored word into a caption in the user's language and the button that goes with it. A
// stored "En Circulation" shows as " NotCashed" in English and offers Cancel; a cheque to issue
// offers Erase instead. The captions keep their leading blank because they are looked up in the
// same lists later.
ChequeStatusShown ShowChequeStatus(const QString& stored, bool french)
{
    ChequeStatusShown s;
    // An empty word is contained in every list: it names none of them.
    if (stored.isEmpty()) {
        s.caption = stored;
    } else if (Within(stored, kToIssue)) {
        s = {Lang(french, " À Émettre", " ToBeIssued"), false, ChequeButton::Erase};
    } else if (Within(stored, kOutstanding)) {
        s = {Lang(french, " En Circulation", " NotCashed"), true, ChequeButton::Cancel};
    } else if (Within(stored, kCashed)) {
        s = {Lang(french, " Encaissé", " Cashed"), true, ChequeButton::Hidden};
    } else if (Within(stored, kCancelled)) {
        s = {Lang(french, " Annulé", " Cancelled"), true, ChequeButton::Hidden};
    } else if (stored == QLatin1String("Deleted")) {
        s.caption = Lang(french, " Effacé", " Erased");
    } else {
        // A word no list holds is shown as it is stored, never as the previous cheque's status.
        s.caption = QLatin1Char(' ') + stored;
    }
    return s;
}

// The way back from a caption in either language to the French word that is stored: " NotCashed"
// gives "En Circulation". The tests are not exclusive, so the last list that holds the caption
// wins. A caption found in no list gives an empty word, which the callers replace by "À Émettre".
QString ChequeStatusWord(const QString& caption)
{
    if (caption.trimmed().isEmpty())
        return {};
    QString word;
    if (Within(caption, kToIssue))
        word = QStringLiteral("À Émettre");
    if (Within(caption, kOutstanding))
        word = QStringLiteral("En Circulation");
    if (Within(caption, kCashed))
        word = QStringLiteral("Encaissé");
    if (Within(caption, kCancelled))
        word = QStringLiteral("Annulé");
    return word;
}

// An empty caption belongs to a cheque that has no status yet, which is open to editing like an
// incomplete one or one still to issue.
bool ChequeEditable(const QString& caption)
{
    return caption.isEmpty() || Within(caption, QStringLiteral(" Incomplete À Émettre ToBeIssued"));
}

bool HasChequeRight(const core::SessionState& session)
{
    return core::DecodeRights(session.UserPermissions, QString(), QString()).cheques;
}

QString InvoiceFilterText(const FieldValue& filter)
{
    // Null and empty both become "N/A", the value AddFilter reads as no filter at all. Two filters
    // can therefore be compared by their texts.
    if (filter.isNull() || filter.isEmpty())
        return QStringLiteral("N/A");
    return filter.toText();
}

// ---------------------------------------------------------------- payee

namespace
{

// The contact card keeps no federal tax number or payment mode: they stay empty there.
QString IfKept(const RowReader& r, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return r.hasColumn(name) ? r.text(name) : QString();
}

// Holds the columns that contacts and cheques name alike. Names and numbers are left to the
// callers, since the two tables keep them differently.
void FillCommon(PayeeSnapshot& p, const RowReader& r)
{
    p.ContactType = r.text("ContactType");
    p.ContactPerson = r.text("ContactPerson");
    p.AddressA = r.text("AddressA");
    p.AddressB = r.text("AddressB");
    p.AddressC = r.text("AddressC");
    p.State = r.text("State");
    p.Postal_Code = r.text("Postal_Code");
    p.Country = r.text("Country");
    p.Phone = r.text("Phone");
    p.FederalTaxID = IfKept(r, "FederalTaxID");
    p.TPSnumber = r.text("TPSnumber");
    p.TVPnumber = r.text("TVPnumber");
    p.Langue = r.text("Langue");
    p.PaymentMode = IfKept(r, "PaymentMode");
    p.NoTransit = r.text("NoTransit");
    p.NoFolio = r.text("NoFolio");
}

} // namespace

PayeeSnapshot PayeeSnapshot::fromContact(const Recordset& rs, int row)
{
    const RowReader r(rs, row);
    PayeeSnapshot p;
    FillCommon(p, r);
    p.Numero = r.text("Numero");
    const QString first = r.trimmed("FirstName");
    const QString name = r.trimmed("ContactName");
    // The outer trim covers a contact with a first name only: "A" and an empty name would
    // otherwise give "A" with a trailing blank. Without a first name the contact name stands
    // alone.
    p.ContactName = first.isEmpty() ? name : (first + QLatin1Char(' ') + name).trimmed();
    return p;
}

PayeeSnapshot PayeeSnapshot::fromCheque(const Recordset& rs, int row)
{
    const RowReader r(rs, row);
    PayeeSnapshot p;
    FillCommon(p, r);
    p.State = p.State.trimmed();
    p.ContactName = r.text("ContactName");
    // A cheque stores the full contact number, so the contact's own number has to be derived from
    // it here; a contact card has it in a column of its own.
    p.Numero = ContactOwnNumber(r.text("ContactNumber"));
    return p;
}

// The same pairs are compared in ChequeHeaderChanged and written in PlanChequeSave, so a column
// added here is both watched for changes and saved. Numero is absent: the header keeps the contact
// number, which is handled apart.
QList<std::pair<const char*, QString>> SnapshotColumns(const PayeeSnapshot& p)
{
    return {{"ContactType", p.ContactType},
            {"ContactName", p.ContactName},
            {"ContactPerson", p.ContactPerson},
            {"AddressA", p.AddressA},
            {"AddressB", p.AddressB},
            {"AddressC", p.AddressC},
            {"State", p.State},
            {"Postal_Code", p.Postal_Code},
            {"Country", p.Country},
            {"Phone", p.Phone},
            {"FederalTaxID", p.FederalTaxID},
            {"TPSnumber", p.TPSnumber},
            {"TVPnumber", p.TVPnumber},
            {"Langue", p.Langue},
            {"PaymentMode", p.PaymentMode},
            {"NoTransit", p.NoTransit},
            {"NoFolio", p.NoFolio}};
}

// ---------------------------------------------------------------- lines

namespace
{

// A stored quantity, whole ones without a text between.
LineDecimal StoredQuantity(const Recordset& rs, const ledger_rows::Cells& c, int row, int column)
{
    // A stored 3.0 becomes the integer 3 directly, while 2.5 goes through the cell's value. The
    // limit of 1e9 keeps the cast within the range of an int.
    double number = 0;
    if (rs.numberAt(row, column, number) && number == std::trunc(number) && std::fabs(number) < 1e9)
        return LineDecimal::fromInt(int(number));
    return LineDecimal::fromValue(c.value(row, column));
}

} // namespace

QList<ChequeLine> ChequeLinesFrom(const Recordset& rs)
{
    // Each column is found once, and dates and amounts read from their stored forms: a cheque
    // shows its lines on every pick of the register.
    const ledger_rows::Cells c(rs);
    const int cLine = c.column("Line_Number"), cRevision = c.column("Revision"),
              cDate = c.column("EffectiveDate"), cAccount = c.column("DebitGLAccount"),
              cAccountName = c.column("GLaccountName"), cDebit = c.column("DebitAmount"),
              cReference = c.column("Reference"), cDescription = c.column("Description1"),
              cAsset = c.column("AssetNumber"), cComment = c.column("Comment"),
              cTax1 = c.column("Tax1Amount"), cTax2 = c.column("Tax2Amount"),
              cTax3 = c.column("Tax3Amount"), cApplies1 = c.column("TAX1applies"),
              cApplies2 = c.column("TAX2applies"), cApplies3 = c.column("TAX3applies"),
              cQty = c.column("Qty_Paid"), cBy = c.column("LastUpdatedBy");
    QList<ChequeLine> out;
    out.reserve(c.rowCount());
    for (int row = 0; row < c.rowCount(); ++row) {
        ChequeLine l;
        l.Line_Number = int(c.integer(row, cLine));
        l.Revision = int(c.integer(row, cRevision));
        l.EffectiveDate = c.date(row, cDate);
        l.DebitGLAccount = c.text(row, cAccount);
        l.GLaccountName = c.text(row, cAccountName);
        l.DebitAmount = core::StoredMoney(rs, row, cDebit);
        l.Reference = c.text(row, cReference);
        l.Description1 = c.trimmed(row, cDescription);
        l.AssetNumber = c.text(row, cAsset);
        l.Comment = c.trimmed(row, cComment);
        l.Tax1Amount = core::StoredMoney(rs, row, cTax1);
        l.Tax2Amount = core::StoredMoney(rs, row, cTax2);
        l.TAX3amount = core::StoredMoney(rs, row, cTax3);
        // Any stored value other than zero counts as applying, so the flag is exactly 0 or 1
        // afterwards.
        l.TAX1applies = c.integer(row, cApplies1) != 0 ? 1 : 0;
        l.TAX2applies = c.integer(row, cApplies2) != 0 ? 1 : 0;
        l.TAX3applies = c.integer(row, cApplies3) != 0 ? 1 : 0;
        l.Qty_Paid = StoredQuantity(rs, c, row, cQty);
        // A quantity of zero is read as one, because the unit price below divides by it. A debit
        // of 100.00 with quantity 0 then shows a unit price of 100.00; with quantity 4 it shows
        // 25.00.
        if (l.Qty_Paid.isZero())
            l.Qty_Paid = LineDecimal::fromInt(1);
        // Lines come from the server unmarked. A save skips them until an edit gives them another
        // state, even though a zero quantity was just replaced.
        l.LineState = 0;
        l.LastUpdatedBy = c.text(row, cBy);
        l.UnitPrice = Divide(l.DebitAmount, l.Qty_Paid);
        // Only the first two taxes enter the total: a debit of 100.00 with taxes of 5.00 and 9.98
        // gives 114.98, whatever Tax3Amount holds.
        l.LineTotal = l.DebitAmount + l.Tax1Amount + l.Tax2Amount;
        out << l;
    }
    return out;
}

// ---------------------------------------------------------------- header

QString ChequeDateStored(const QString& typed)
{
    // Text that is not a complete date becomes empty. Comparing and writing both go through here,
    // so a half-typed date is treated the same way in each.
    const QString t = typed.trimmed();
    return core::IsSqlDate(t) ? t : QString();
}

// Tells whether the header on screen differs from the row last read. The caption is examined
// first, as some statuses settle the answer without looking at a column.
bool ChequeHeaderChanged(const ChequeHeader& h, const PayeeSnapshot& p, const Recordset& stored)
{
    const QString& c = h.statusCaption;
    // An outstanding cheque that is not manual is closed to header changes, as are cashed and
    // cancelled ones whether manual or not.
    if (Within(c, kOutstanding) && !h.manual)
        return false;
    if (Within(c, kCashed) || Within(c, QStringLiteral(" Annulé Cancelled Invisible ")))
        return false;
    // An incomplete cheque, or one with no stored row to compare with, is due for writing without
    // comparing any column.
    if (Within(c, QStringLiteral(" Incomplete")))
        return true;
    if (stored.isEmpty())
        return true;
    const RowReader r(stored, 0);
    // The same fallback as in PlanChequeSave. If the two differed, a header just saved would be
    // seen as changed again.
    QString status = ChequeStatusWord(c);
    if (status.isEmpty())
        status = QStringLiteral("À Émettre");
    // The typed values are brought to their stored form before comparing: the date through
    // ChequeDateStored, the total as Money, so that another way of writing the same amount is no
    // change. The reason counts for its first 100 characters after trimming.
    bool differs = r.text("Trx_Type") != (h.manual ? QStringLiteral("Manuel") : QString()) ||
                   r.text("Transaction_Number") != h.transactionNumber ||
                   r.text("Status") != status || r.text("ContactNumber") != h.contactNumber ||
                   r.text("Reason") != h.reason.trimmed().left(100) ||
                   r.dateText("Trx_Date") != ChequeDateStored(h.trxDate) ||
                   r.money("Invoice_Total") != Money::fromText(h.total);
    // Only a manual cheque has its number and paid amount typed on the screen, so only then do
    // those two columns count.
    if (h.manual)
        differs = differs || r.money("Trx_Amount") != Money::fromText(h.total) ||
                  r.text("Trx_Number") != h.trxNumber.trimmed();
    for (const auto& [column, value] : SnapshotColumns(p))
        differs = differs || r.text(QString::fromLatin1(column)) != value.trimmed();
    return differs;
}

// The order of the tests is the order in which the user hears of problems. Nothing is written
// here; each answer names the next step for the caller.
ChequeSaveStep DecideChequeSave(const ChequeSaveQuestion& q)
{
    if (q.readOnly)
        return ChequeSaveStep::ReadOnly;
    const ChequeHeader& h = q.header;
    const Money amount = Money::fromText(h.total);
    if (amount.isZero() && q.lineCount == 0)
        return ChequeSaveStep::StartNew;
    // Three things must hold together: at least one line, a status open to editing, and a marked
    // line or a changed header. If one is missing the screen moves on to a new cheque and no
    // warning about amounts is raised.
    const bool somethingToSave =
        q.lineCount > 0 && ChequeEditable(h.statusCaption) && (q.anyLineMarked || q.headerChanged);
    if (!somethingToSave)
        return ChequeSaveStep::StartNew;
    // A total of 100.00 against a grand total of 90.00 stops here. The zero test comes after it,
    // so ZeroAmount means that lines exist and both totals agree on nothing.
    if (Money::fromText(h.grandTotal) != amount)
        return ChequeSaveStep::NotBalanced;
    if (amount.isZero())
        return ChequeSaveStep::ZeroAmount;
    if (h.manual) {
        const bool noNumber = h.trxNumber.trimmed().isEmpty();
        const bool noDate = ChequeDateStored(h.trxDate).isEmpty();
        // The case where both are missing is tested first, so the user gets one message for the
        // two fields instead of two in turn.
        if (noNumber && noDate)
            return ChequeSaveStep::ManualBoth;
        if (noNumber)
            return ChequeSaveStep::ManualNumber;
        if (noDate)
            return ChequeSaveStep::ManualDate;
        // A manual cheque still to issue needs the user's confirmation, since saving it records a
        // number and a printed date at once.
        if (Within(h.statusCaption, kToIssue))
            return ChequeSaveStep::ConfirmManual;
    }
    return ChequeSaveStep::Save;
}

namespace
{

// A manual cheque's number that another cheque of the team carries (the team and the number
// found by their keys: its values are the team, the number and the cheque's own).
const char kNumberTaken[] = "quor_key(NoOrganisme) = quor_key(?) AND RecordType = 'AP' AND "
                            "quor_key(Trx_Number) = quor_key(?) AND Transaction_Number <> ? AND "
                            "Status <> 'Deleted'";
// The header may be written over a reservation or a cheque to issue only.
const char kNotSaveable[] =
    "quor_key(Transaction_Number) = quor_key(?) AND NOT (Status = 'À Émettre' OR "
    "(Status = 'Deleted' AND RecordType IS NULL))";

// A template so that inserts and updates write the same columns from one list. The builder needs
// only a chainable set(column, value); the line number, the transaction number and the Deleted
// flag are left to the caller, which handles them differently for each kind of statement.
template <typename Builder>
void LineValues(Builder& b, const ChequeHeader& h, const PayeeSnapshot& p, const ChequeLine& l,
                const QString& tax1, const QString& tax2, const ChequeStamp& w)
{
    b.set("Revision", 0)
        .set("RecordType", QStringLiteral("AP"))
        .set("InvoiceNumber", QStringLiteral("N/A"))
        .set("MachineID", w.machineId)
        .set("LastUpdatedBy", w.userId)
        .set("LastUpdatedDate", w.stamp)
        .set("Succursale", h.branch)
        .set("DebitAmount", l.DebitAmount.toFieldValue())
        .set("Tax1Amount", l.Tax1Amount.toFieldValue())
        .set("Tax2Amount", l.Tax2Amount.toFieldValue())
        .set("ContactNumber", h.contactNumber)
        .set("ContactType", p.ContactType)
        .set("EffectiveDate", ChequeDateStored(l.EffectiveDate))
        .set("DebitGLAccount", l.DebitGLAccount)
        .set("GLaccountName", l.GLaccountName)
        .set("Reference", l.Reference)
        .set("AssetNumber", l.AssetNumber)
        .set("Description1", l.Description1)
        .set("Comment", l.Comment)
        .set("TAX1applies", l.TAX1applies)
        .set("TAX2applies", l.TAX2applies)
        .set("Qty_Paid", l.Qty_Paid.toFieldValue());
    // A line whose tax does not apply carries no tax account.
    if (l.TAX1applies != 0)
        b.set("Tax1GLaccount", tax1);
    if (l.TAX2applies != 0)
        b.set("Tax2GLaccount", tax2);
}

// Insert takes the values as an Update takes its SETs.
struct InsertSetter {
    // Holds a reference, so the setter must not outlive the Insert it fills. The statement is
    // taken from the Insert itself once all values are set.
    core::Insert& insert;
    InsertSetter& set(const char* column, const FieldValue& v)
    {
        insert.value(QString::fromLatin1(column), v);
        return *this;
    }
};
struct UpdateSetter {
    core::Update& update;
    UpdateSetter& set(const char* column, const FieldValue& v)
    {
        update.set(QString::fromLatin1(column), v);
        return *this;
    }
};

} // namespace

// Builds the whole save as one ordered batch and sends nothing. The status guard comes first, then
// the marked lines, then for a manual cheque the number guard, and last the header. The lines are
// taken by reference because a zero quantity is corrected in them; pass a copy if the originals
// must survive a failed save.
ChequeSavePlan PlanChequeSave(const ChequeHeader& h, const PayeeSnapshot& p,
                              QList<ChequeLine>& lines, const QString& tax1Account,
                              const QString& tax2Account, bool headerDue, const ChequeStamp& w)
{
    ChequeSavePlan plan;
    const bool anyMarked =
        std::any_of(lines.begin(), lines.end(), [](const ChequeLine& l) { return l.LineState; });
    // An empty batch tells the caller that there is nothing to send, so not even the guard is
    // added.
    if (!anyMarked && !headerDue)
        return plan;
    // Another user may have printed, cancelled or erased the cheque since it was shown.
    plan.batch << core::RefuseDocumentBatchIf(w.team, QString::fromUtf8(kNotSaveable),
                                              {h.transactionNumber});
    for (ChequeLine& l : lines) {
        if (l.LineState == 0)
            continue;
        // The same rule as on reading, applied again because an edit can bring the quantity back
        // to zero.
        if (l.Qty_Paid.isZero())
            l.Qty_Paid = LineDecimal::fromInt(1);
        // State 2 marks a line the server does not have yet. Other marked lines are updated in
        // place by their line number, and an erased one stays in the table with Deleted set to 1,
        // where the reading of the lines passes over it.
        if (l.LineState == 2) {
            core::Insert ins(QStringLiteral("TrxDetail"), w.team);
            ins.value(QStringLiteral("Transaction_Number"), h.transactionNumber)
                .value(QStringLiteral("Line_Number"), l.Line_Number);
            InsertSetter s{ins};
            LineValues(s, h, p, l, tax1Account, tax2Account, w);
            plan.batch << ins.statement();
        } else {
            core::Update up(QStringLiteral("TrxDetail"), w.team);
            up.set(QStringLiteral("Deleted"), l.isErased() ? 1 : 0);
            UpdateSetter s{up};
            LineValues(s, h, p, l, tax1Account, tax2Account, w);
            // The cheque's line by the keys the lines' key holds.
            up.where(QStringLiteral("Line_Number"), l.Line_Number)
                .whereKey(QStringLiteral("Transaction_Number"), h.transactionNumber)
                .whereKey(QStringLiteral("RecordType"), QStringLiteral("AP"))
                .teamByKey();
            plan.batch << up.statement();
        }
    }
    // Marked lines can be saved without the header. headerWritten then stays false and the caller
    // does not read the row again.
    if (!headerDue)
        return plan;
    // Checked inside the batch because another user can take the number between an earlier look
    // and this write. The cheque's own transaction number is excluded, so saving it again does not
    // clash with itself.
    if (h.manual)
        plan.batch << core::RefuseDocumentBatchIf(
            w.team, QString::fromUtf8(kNumberTaken),
            {w.team, h.trxNumber.trimmed(), h.transactionNumber});
    QString status = ChequeStatusWord(h.statusCaption);
    // A balanced cheque that no caption names yet is one to print.
    if (status.isEmpty())
        status = QStringLiteral("À Émettre");
    const QString amount = Money::fromText(h.total).toText();
    core::Update up(QStringLiteral("Transactions"), w.team);
    up.set(QStringLiteral("RecordType"), QStringLiteral("AP"))
        .set(QStringLiteral("Invoice_Number"), QStringLiteral("N/A"))
        .set(QStringLiteral("MachineID"), w.machineId)
        .set(QStringLiteral("LastUpdatedBy"), w.userId)
        .set(QStringLiteral("LastUpdatedDate"), w.stamp)
        .set(QStringLiteral("BankAccountGL"), h.bankAccountGL);
    // A manual cheque was written by hand, so its amount, number and printed date are known at the
    // save, the printed date being the cheque's date. For other cheques these columns are left
    // untouched.
    if (h.manual)
        up.set(QStringLiteral("Trx_Amount"), Money::fromText(h.total).toFieldValue())
            .set(QStringLiteral("Trx_Number"), h.trxNumber.trimmed())
            .set(QStringLiteral("Trx_Type"), QStringLiteral("Manuel"))
            .set(QStringLiteral("Trx_Printed_Date"), ChequeDateStored(h.trxDate));
    up.set(QStringLiteral("Status"), status)
        .set(QStringLiteral("ContactNumber"), h.contactNumber)
        .set(QStringLiteral("Invoice_Total"), Money::fromText(amount).toFieldValue())
        .set(QStringLiteral("Trx_Date"), ChequeDateStored(h.trxDate))
        .set(QStringLiteral("Succursale"), h.branch);
    for (const auto& [column, value] : SnapshotColumns(p))
        up.set(QString::fromLatin1(column), value);
    up.set(QStringLiteral("Reason"), h.reason)
        .set(QStringLiteral("PaymentTerms"), QStringLiteral("NET"))
        .whereKey(QStringLiteral("Transaction_Number"), h.transactionNumber)
        .teamByKey();
    plan.batch << up.statement();
    // Tells the caller that its copy of the stored row is now out of date.
    plan.headerWritten = true;
    return plan;
}

namespace cheque_doc_sql
{

namespace
{
// The column name is placed in the text, so it must be a fixed name from the code; the filter
// itself is bound as a parameter. "N/A" adds no condition and no parameter.
void AddFilter(SqlStatement& st, const QString& column, const QString& filter)
{
    if (filter == QLatin1String("N/A"))
        return;
    st.text += QStringLiteral(" AND %1 = ?").arg(column);
    st.params << filter;
}
} // namespace

SqlStatement Show(const QString& team, const QString& transactionNumber,
                  const QString& invoiceFilter, qint64 id)
{
    SqlStatement st(QStringLiteral("SELECT Transactions.*, quor_now() AS ServerConnectTime FROM "
                                   "Transactions WHERE %1 AND RecordType = 'AP'")
                        .arg(core::DocumentHeaderCondition()),
                    {team, transactionNumber});
    AddFilter(st, QStringLiteral("Invoice_Number"), invoiceFilter);
    // An ID of 0 means a read by number alone. Where several rows share the number, the ID picks
    // the one wanted.
    if (id != 0) {
        st.text += QStringLiteral(" AND ID = ?");
        st.params << id;
    }
    // Several rows (the spoiled "C" rows share one number): the first stored is shown.
    st.text += QStringLiteral(" ORDER BY ID ASC");
    return st;
}

SqlStatement Lines(const QString& team, const QString& transactionNumber,
                   const QString& invoiceFilter, qint64 id)
{
    // Erased lines and lines whose debit and first two taxes are all zero are left out. The three
    // values are bound in the order of the conditions: team, number, record type.
    SqlStatement st(QStringLiteral("SELECT * FROM TrxDetail WHERE %1 AND %2 AND "
                                   "(DebitAmount <> 0 OR Tax1Amount <> 0 OR Tax2Amount <> 0) AND "
                                   "Deleted = 0")
                        .arg(core::DocumentLinesCondition(), core::LineKindCondition()),
                    {team, transactionNumber, QStringLiteral("AP")});
    AddFilter(st, QStringLiteral("InvoiceNumber"), invoiceFilter);
    // The cheques of an order share its number and are told apart by their invoices: a line
    // that another cheque of the number claims by its invoice is that cheque's. What the cheque
    // read claims itself stays its own, so an order's cheque reads the lines of its invoice.
    if (invoiceFilter == QLatin1String("N/A")) {
        // Suppose rows 10 and 11 share a number and carry invoices A-1 and A-2. Reading row 10,
        // the inner list holds the other invoices only, so A-2; lines of A-1, of "N/A" or without
        // an invoice are kept. NULL needs a test on both sides: a line without an invoice would
        // fail NOT IN, and one NULL in the list would make NOT IN reject every line.
        st.text +=
            QStringLiteral(" AND (InvoiceNumber IS NULL OR InvoiceNumber NOT IN (SELECT "
                           "c.Invoice_Number FROM Transactions c WHERE %1 AND c.RecordType = 'AP' "
                           "AND c.Invoice_Number IS NOT NULL AND c.Invoice_Number <> 'N/A' AND "
                           "c.Invoice_Number <> '' AND c.Invoice_Number <> COALESCE((SELECT "
                           "o.Invoice_Number FROM Transactions o WHERE %2 AND o.RecordType = "
                           "'AP' AND o.ID = ")
                .arg(core::DocumentHeaderCondition(QStringLiteral("c")),
                     core::DocumentHeaderCondition(QStringLiteral("o")));
        // One pair for the table alias c and one for o, in the order they appear. The ID, or a
        // third pair for m, must follow, since its question marks come last in the text.
        st.params << team << transactionNumber << team << transactionNumber;
        if (id != 0) {
            st.text += QStringLiteral("?");
            st.params << id;
        } else {
            // The row a read by number alone shows: the first stored.
            st.text += QStringLiteral("(SELECT MIN(m.ID) FROM Transactions m WHERE %1 AND "
                                      "m.RecordType = 'AP')")
                           .arg(core::DocumentHeaderCondition(QStringLiteral("m")));
            st.params << team << transactionNumber;
        }
        // The empty text stands in for a cheque that has no invoice of its own. Comparing with
        // NULL would match no row, leaving the inner list empty, and the lines of the other
        // cheques would then show under this one.
        st.text += QStringLiteral("), '')))");
    }
    st.text += QStringLiteral(" ORDER BY Line_Number ASC, ID ASC");
    return st;
}

namespace
{
// The old status is part of the condition, so of two users acting on the same cheque only the
// first changes a row. The second one changes none, which changeOne reports as ChangedMeanwhile.
SqlStatement StatusChange(const ChequeStamp& w, qint64 id, const QString& transactionNumber,
                          const char* from, const char* to)
{
    return core::Update(QStringLiteral("Transactions"), w.team)
        .set(QStringLiteral("Status"), QString::fromUtf8(to))
        .set(QStringLiteral("LastUpdatedBy"), w.userId)
        .set(QStringLiteral("MachineID"), w.machineId)
        .set(QStringLiteral("LastUpdatedDate"), w.stamp)
        .where(QStringLiteral("Transaction_Number"), transactionNumber)
        .where(QStringLiteral("ID"), id)
        .where(QStringLiteral("Status"), QString::fromUtf8(from))
        .statement();
}
} // namespace

SqlStatement Cancel(const ChequeStamp& w, qint64 id, const QString& transactionNumber)
{
    return StatusChange(w, id, transactionNumber, "En Circulation", "Annulé");
}

// Erasing changes the status and keeps the row. Only a cheque still to issue qualifies; one
// already in circulation has to be cancelled instead.
SqlStatement Erase(const ChequeStamp& w, qint64 id, const QString& transactionNumber)
{
    return StatusChange(w, id, transactionNumber, "À Émettre", "Deleted");
}

// Names no status, so a note can be saved on a cheque in whatever state it is.
SqlStatement Note(const ChequeStamp& w, qint64 id, const QString& transactionNumber,
                  const QString& note)
{
    return core::Update(QStringLiteral("Transactions"), w.team)
        .set(QStringLiteral("MachineID"), w.machineId)
        .set(QStringLiteral("LastUpdatedBy"), w.userId)
        .set(QStringLiteral("LastUpdatedDate"), w.stamp)
        .setAsTyped(QStringLiteral("YellowSticker"), note)
        .where(QStringLiteral("Transaction_Number"), transactionNumber)
        .where(QStringLiteral("ID"), id)
        .statement();
}

} // namespace cheque_doc_sql

// ---------------------------------------------------------------- line dates

std::optional<QString> LineDateOnEnter(const QString& typed, const QDate& today)
{
    const QString t = typed.trimmed();
    // Empty text is accepted as no date, while nullopt means that the entry is refused; callers
    // must tell the two apart.
    if (t.isEmpty())
        return QString();
    const QString n = core::NormalizeDate(FieldValue(t), today);
    // Both limits are excluded: 1950-01-02 and 2099-12-31 pass, 1950-01-01 and 2100-01-01 do not.
    // IsSqlDate is tested first, so that comparing the texts follows the order of the dates.
    if (!core::IsSqlDate(n) || n <= QLatin1String("1950-01-01") || n >= QLatin1String("2100-01-01"))
        return std::nullopt;
    return n;
}

std::optional<QString> LineDateOnLeave(const QString& typed, const QDate& today)
{
    return core::LeftDateField(typed.trimmed(), today);
}

// ---------------------------------------------------------------- store

ChequeStamp ChequeStore::stamp() const
{
    return {session_.CurrentTeam, session_.CurrentUserID, session_.SessionMachineID,
            core::FormatDateTimeSql(FieldValue(core::ServerNow(session_))),
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
}

// Fills `out` only when everything has been read, so after a failure the caller still holds the
// cheque shown before. A null or empty filter is changed to "N/A" at once, and on success the
// filter becomes the row's own invoice number.
ChequeOutcome ChequeStore::show(const QString& transactionNumber, FieldValue& filter,
                                ShownCheque& out, qint64 id)
{
    if (filter.isNull() || filter.isEmpty())
        filter = FieldValue(QStringLiteral("N/A"));
    const QString asked = InvoiceFilterText(filter);
    // The row with the server time and the lines of the same filter, in one round trip.
    std::optional<Recordset> rs, lineRows;
    core::ServerCallRetry call(session_, QStringLiteral("Get last Check number"));
    call.ReturnTwoRs(cheque_doc_sql::Show(session_.CurrentTeam, transactionNumber, asked, id),
                     cheque_doc_sql::Lines(session_.CurrentTeam, transactionNumber, asked, id), rs,
                     lineRows);
    if (!call.ok() || !rs || !lineRows)
        return ChequeOutcome::Failed;
    if (rs->isEmpty())
        return ChequeOutcome::NotFound;
    core::SyncServerClock(session_, *rs);
    const RowReader r(*rs, 0);
    // A destroyed form has no cheque to show, so it gets its own answer and its lines are not
    // built.
    if (r.text("Status") == QLatin1String("Destroyed"))
        return ChequeOutcome::Destroyed;
    ShownCheque shown;
    shown.id = r.integer("ID");
    shown.status = ShowChequeStatus(r.text("Status"), session_.isFrench());
    shown.invoiceNumber = r.value("Invoice_Number");
    // Moved last, because the reader above still refers to this recordset while the ID, the status
    // and the invoice number are taken from it.
    shown.row = std::move(*rs);
    // The lines are those of the row's own Invoice_Number: read again only where it names one
    // that the caller's filter did not.
    if (InvoiceFilterText(shown.invoiceNumber) == asked) {
        shown.lines = ChequeLinesFrom(*lineRows);
    } else {
        // A cheque of invoice "F-12" opened with "N/A" comes through here, and its lines are read
        // again for "F-12". The copy is needed because readLines may rewrite the filter it is
        // given, while the shown invoice number must stay as stored.
        FieldValue ownFilter = shown.invoiceNumber;
        auto lines = readLines(transactionNumber, ownFilter, shown.id);
        if (!lines)
            return ChequeOutcome::Failed;
        shown.lines = std::move(*lines);
    }
    // The lines arrive in Line_Number order, so the last one has the highest number among those
    // shown.
    shown.lastLineNumber = shown.lines.isEmpty() ? 0 : shown.lines.last().Line_Number;
    filter = shown.invoiceNumber;
    out = std::move(shown);
    return ChequeOutcome::Done;
}

std::optional<QList<ChequeLine>> ChequeStore::readLines(const QString& transactionNumber,
                                                        FieldValue& filter, qint64 id)
{
    if (filter.isNull() || filter.isEmpty())
        filter = FieldValue(QStringLiteral("N/A"));
    core::ServerCallRetry call(session_);
    const auto rs = call.ReturnRs(cheque_doc_sql::Lines(session_.CurrentTeam, transactionNumber,
                                                        InvoiceFilterText(filter), id));
    if (!rs)
        return std::nullopt;
    return ChequeLinesFrom(*rs);
}

std::optional<PayeeSnapshot> ChequeStore::payee(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("RefreshContacts"));
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT Contacts.*, quor_now() AS ServerConnectTime FROM Contacts WHERE "
                       "NoOrganisme = ? AND ContactNumber = ? ORDER BY ContactNumber ASC"),
        {session_.CurrentTeam, contactNumber}));
    // A contact that does not exist and a call that failed give the same answer, so callers cannot
    // tell them apart.
    if (!rs || rs->isEmpty())
        return std::nullopt;
    core::SyncServerClock(session_, *rs);
    return PayeeSnapshot::fromContact(*rs, 0);
}

std::optional<bool> ChequeStore::numberTaken(const QString& trxNumber,
                                             const QString& transactionNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral(
            "SELECT COUNT(*) AS N FROM Transactions WHERE quor_key(NoOrganisme) = "
            "quor_key(?) AND RecordType = 'AP' AND Obsolete = 0 AND quor_key(Trx_Number) "
            "= quor_key(?) AND Transaction_Number <> ?"),
        {session_.CurrentTeam, trxNumber, transactionNumber}));
    // nullopt means that the question could not be answered, which is not the same as a free
    // number.
    if (!rs || rs->isEmpty())
        return std::nullopt;
    return RowReader(*rs, 0).integer("N") > 0;
}

// Done stands for permission here, not for finished work; the methods that write compare with it
// before going on.
ChequeOutcome ChequeStore::writeAllowed() const
{
    switch (core::WriteRefusalFor(session_, HasChequeRight(session_))) {
    case core::WriteRefusal::ReadOnly:
        return ChequeOutcome::ReadOnly;
    case core::WriteRefusal::NoRight:
        return ChequeOutcome::NoRight;
    case core::WriteRefusal::None:
        break;
    }
    return ChequeOutcome::Done;
}

bool ChequeHeld(const ChequeHeader& h, const QList<ChequeLine>& lines)
{
    // Both totals must be readable as amounts, and then each line's figures must be held. The
    // column sums are tested as well, since lines that pass one by one can still add up to a sum
    // that does not.
    if (!Money::fromTyped(h.total) || !Money::fromTyped(h.grandTotal))
        return false;
    Money debit, tax1, tax2, total;
    for (const ChequeLine& l : lines) {
        if (!l.DebitAmount.isHeld() || !l.Tax1Amount.isHeld() || !l.Tax2Amount.isHeld() ||
            !l.TAX3amount.isHeld() || !l.LineTotal.isHeld() || !l.Qty_Paid.isHeld() ||
            !l.UnitPrice.isHeld())
            return false;
        debit += l.DebitAmount;
        tax1 += l.Tax1Amount;
        tax2 += l.Tax2Amount;
        total += l.LineTotal;
    }
    return debit.isHeld() && tax1.isHeld() && tax2.isHeld() && total.isHeld();
}

// Finds out what became of an earlier save whose answer never came. While that is unknown, nothing
// else may be written. If it was stored, the new lines it carried change from insert to update, as
// inserting them again would repeat their line numbers.
ChequeOutcome ChequeStore::settlePending(QList<ChequeLine>& lines, Recordset& stored)
{
    switch (pending_.settleFirst(session_, QStringLiteral("SaveCheck"))) {
    case core::PendingSave::Settled::StillUnknown:
        return ChequeOutcome::Unknown;
    case core::PendingSave::Settled::Stored:
        // Its header and the lines it added are stored: what follows updates them.
        for (ChequeLine& l : lines)
            if (l.LineState == 2 && sentNewLines_.contains(l.Line_Number))
                l.LineState = 1;
        // Emptied because the row the caller holds predates that save. ChequeHeaderChanged takes
        // an empty record as a change, once the caption allows one.
        stored = Recordset{};
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    // The earlier save is settled either way, so its line numbers must not affect a later one.
    sentNewLines_.clear();
    return ChequeOutcome::Done;
}

// The order matters: permission and amounts are checked before a number is drawn, and a pending
// save is settled before the header is compared, because settling can change both the line marks
// and the stored row. On a failure the caller's line marks still say what remains to be saved.
ChequeOutcome ChequeStore::save(ChequeHeader& h, const PayeeSnapshot& p, QList<ChequeLine>& lines,
                                const QString& tax1Account, const QString& tax2Account,
                                Recordset& stored)
{
    if (const ChequeOutcome allowed = writeAllowed(); allowed != ChequeOutcome::Done)
        return allowed;
    if (!ChequeHeld(h, lines))
        return ChequeOutcome::NotHeld;
    const bool adding = h.transactionNumber.isEmpty();
    if (adding) {
        core::ServerCallRetry call(session_, QStringLiteral("GetNext CheckTransactionNumber"));
        const QString number =
            call.GetNextTransactionNumber(QStringLiteral("C"), session_.CurrentTeam);
        if (!call.ok() || number.isEmpty())
            return ChequeOutcome::Failed;
        // Written into the caller's header at once, so a new attempt after a failure uses the same
        // number instead of drawing another.
        h.transactionNumber = number;
    }
    if (const ChequeOutcome settled = settlePending(lines, stored); settled != ChequeOutcome::Done)
        return settled;
    const bool headerDue = adding || ChequeHeaderChanged(h, p, stored);
    const ChequeStamp at = stamp();
    // The plan works on a copy. The caller's lines are replaced only after the batch went through,
    // so a failed save loses neither marks nor quantities.
    QList<ChequeLine> written = lines;
    const ChequeSavePlan plan =
        PlanChequeSave(h, p, written, tax1Account, tax2Account, headerDue, at);
    if (!plan.batch.isEmpty()) {
        core::ServerCallRetry call(session_, QStringLiteral("SaveCheck"));
        // A guard's refusal arrives as a unique key error. Trying again would give the same
        // answer, so the retries end there.
        call.endTriesOn(core::IsUniqueKeyViolation);
        call.ExecuteSQL(plan.batch, pending_);
        // The batch may or may not have been stored. The numbers of the lines it inserted are
        // kept, so that settlePending can tell which of them already exist, and the lines stay
        // marked for the next save.
        if (call.status().outcomeUnknown) {
            sentNewLines_.clear();
            pendingNumber_ = h.transactionNumber;
            for (const ChequeLine& l : written)
                if (l.LineState == 2)
                    sentNewLines_.append(l.Line_Number);
            return ChequeOutcome::Unknown;
        }
        if (!call.ok()) {
            if (!core::IsUniqueKeyViolation(call.status().debugInfo))
                return ChequeOutcome::Failed;
            // The number guard is only in the batch of a manual cheque, so here the cheque itself
            // must have changed.
            if (!h.manual)
                return ChequeOutcome::ChangedMeanwhile;
            // Which guard refused the batch: the number, or the cheque's own status.
            core::ServerCallRetry check(session_);
            const auto rs = check.ReturnRs(SqlStatement(
                QStringLiteral("SELECT COUNT(*) AS N FROM Transactions WHERE NoOrganisme = ? AND "
                               "Transaction_Number <> 'C' AND (%1)")
                    .arg(QString::fromUtf8(kNumberTaken)),
                {session_.CurrentTeam, session_.CurrentTeam, h.trxNumber.trimmed(),
                 h.transactionNumber}));
            // If this check fails or finds nothing, the answer falls back to ChangedMeanwhile,
            // which has the user look at the cheque again.
            if (rs && !rs->isEmpty() && RowReader(*rs, 0).integer("N") > 0)
                return ChequeOutcome::DuplicateNumber;
            return ChequeOutcome::ChangedMeanwhile;
        }
    }
    for (ChequeLine& l : written)
        l.LineState = 0;
    lines = std::move(written);
    // Reads the row back so that the next comparison is made with what the server holds. The
    // cheque is saved by now, so a failed read still ends in Done and leaves `stored` as it was.
    if (plan.headerWritten) {
        core::ServerCallRetry call(session_, QStringLiteral("Refresh Transaction Data"));
        if (auto rs = call.ReturnRs(cheque_doc_sql::Show(session_.CurrentTeam, h.transactionNumber,
                                                         QStringLiteral("N/A")));
            rs && !rs->isEmpty())
            stored = std::move(*rs);
    }
    return ChequeOutcome::Done;
}

ChequeOutcome ChequeStore::changeOne(const SqlStatement& st, const QString& step)
{
    if (const ChequeOutcome allowed = writeAllowed(); allowed != ChequeOutcome::Done)
        return allowed;
    core::ServerCallRetry call(session_, step);
    const int rows = call.ExecuteSQL(st);
    if (!call.ok())
        return ChequeOutcome::Failed;
    // The statements name one row by its ID, so a single changed row is the only success. Zero
    // means that the cheque no longer matched the conditions.
    return rows == 1 ? ChequeOutcome::Done : ChequeOutcome::ChangedMeanwhile;
}

ChequeOutcome ChequeStore::cancel(qint64 id, const QString& transactionNumber)
{
    // The statement is built before changeOne asks for permission; building it writes nothing, and
    // a refused user's statement is dropped.
    return changeOne(cheque_doc_sql::Cancel(stamp(), id, transactionNumber),
                     QStringLiteral("CmdCancelCheck"));
}

ChequeOutcome ChequeStore::erase(qint64 id, const QString& transactionNumber)
{
    // A cheque never saved has nothing to erase.
    if (transactionNumber.isEmpty())
        return writeAllowed();
    return changeOne(cheque_doc_sql::Erase(stamp(), id, transactionNumber),
                     QStringLiteral("CmdCancelCheck"));
}

ChequeOutcome ChequeStore::saveNote(qint64 id, const QString& transactionNumber,
                                    const QString& note)
{
    return changeOne(cheque_doc_sql::Note(stamp(), id, transactionNumber, note),
                     QStringLiteral("YellowSticker"));
}

} // namespace quorvane::accounting
