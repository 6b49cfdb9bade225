/*
 * Builds the SQL for customer invoices, kept as 'AR' rows in Transactions with their lines and
 * payments in TrxDetail, and holds the rules that turn stored rows into what a window shows and
 * back. Nothing here runs a statement: the builders return an SqlStatement or a SavePlan for the
 * caller to execute. An invoice is read with Header and Lines, StoredLines sorts its rows into
 * detail lines and payments, and PlanSave turns the edited header and lines into one batch. Status
 * travels as a screen label in French or English but is stored as a French word, so the label
 * lists below serve both directions. The statements rely on the database supplying quor_key and
 * quor_now.
 */
#include "accounting/registers/invoice_document.h"

#include "accounting/amount_sums.h"
#include "accounting/registers/register_shell.h"
#include "core/data/document_tables.h"
#include "core/data/in_index_order.h"
#include "core/data/insert.h"
#include "core/data/kept_plan.h"
#include "core/data/row_reader.h"
#include "core/data/unknown_column.h"
#include "core/data/update.h"
#include "core/values/value_routines.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::SqlStatement;

namespace
{

// Each list holds the French and English labels of one status, to be searched with Within. The
// blank before each word matters: " Paid" is not found in " À Recevoir UnPaid", whereas "Paid"
// without its blank would be found there and make an unpaid invoice pass for a paid one.
const QString kToBeIssued = QStringLiteral(" À Émettre ToBeIssued");
const QString kUnpaid = QStringLiteral(" À Recevoir UnPaid");
const QString kPaid = QStringLiteral(" Encaissé Paid");
const QString kCancelled = QStringLiteral(" Annulé Cancelled");

// Only the exact text "FRENCH" selects French; any other value, an empty one or another case
// included, gives English texts.
bool IsFrench(const QString& lang)
{
    return lang == QLatin1String("FRENCH");
}

// Reads the first row only, and a null as empty text, so a null column compares equal to an empty
// field. The caller must have checked that there is a row.
QString Text(const core::Recordset& rs, const char* column)
{
    return core::NullToEmpty(rs.value(0, QString::fromLatin1(column))).toText();
}

// What the register's grid shows of each invoice (and the ageing reads), and its own number,
// which a row picked opens: the rows travel with these columns only.
const char* const kListColumns =
    "Transaction_Number, Trx_Number, Status, Trx_Date, Invoice_Total, "
    "Trx_Amount, Trx_Cashed_Date, ContactNumber, Succursale, ContactName";

// Shared by List and Totals, so that both cover the same invoices for the same parameters. The
// head must bring no placeholder of its own, because the team is the first value bound; each
// condition then appends its text and its values together, which keeps the values in the order of
// the question marks.
SqlStatement ListConditions(const QString& head, const invoice_sql::ListParams& p)
{
    // The team, the kind and the status are compared by their keys, which an index holds in
    // the lists' order: each entry's texts are not folded to be compared.
    SqlStatement st(head + QStringLiteral(" FROM Transactions WHERE quor_key(RecordType) = "
                                          "quor_key('AR') AND Obsolete = 0 AND "
                                          "quor_key(NoOrganisme) = quor_key(?)"),
                    {p.team});
    AddBranchCondition(st, p.branch);
    AddTypeCondition(st, p.allowedFrench);
    // The lists' statuses are the program's own words, written in the statement as its kind is,
    // so that a plan made without the values still knows which status it reads; any other word
    // is bound.
    static const QStringList statuses{QStringLiteral("À Émettre"), QStringLiteral("À Recevoir"),
                                      QStringLiteral("Encaissé"), QStringLiteral("Annulé")};
    if (statuses.contains(p.status)) {
        // Only one of the four fixed words above can be written into the text here, so none of
        // them needs quoting; the key function is applied to both sides as in the bound form.
        st.text += QStringLiteral(" AND quor_key(Status) = quor_key('%1')").arg(p.status);
    } else {
        st.text += QStringLiteral(" AND quor_key(Status) = quor_key(?)");
        st.params << FieldValue(p.status);
    }
    if (!p.paidStart.isEmpty()) {
        // The start is included and the end is not, which is the pair PaidMonth returns: March
        // 2024 is >= 2024-03-01 and < 2024-04-01, so a time of day on March 31 still counts. A
        // start given without an end would bind an empty end.
        st.text += QStringLiteral(" AND (Trx_Cashed_Date >= ? AND Trx_Cashed_Date < ?)");
        st.params << FieldValue(p.paidStart) << FieldValue(p.paidEnd);
    }
    return st;
}

} // namespace

bool Within(const QString& label, const QString& list)
{
    // The label is looked for inside the list, not the other way round, and case counts. An empty
    // label is found in every list, so callers that must tell it apart test for it first.
    return list.contains(label);
}

// Turns the stored French word into the label for the user's language, with the leading blank the
// label lists expect. The flag is true for À Émettre alone. Any other stored word, such as the
// 'Deleted' that Erase writes, gives nullopt.
std::optional<InvoiceStatusShown> StatusLabel(const QString& stored, const QString& uiLanguage)
{
    const bool fr = IsFrench(uiLanguage);
    if (stored == QStringLiteral("À Émettre"))
        return InvoiceStatusShown{fr ? QStringLiteral(" À Émettre") : QStringLiteral(" ToBeIssued"),
                                  true};
    if (stored == QStringLiteral("À Recevoir"))
        return InvoiceStatusShown{fr ? QStringLiteral(" À Recevoir") : QStringLiteral(" UnPaid"),
                                  false};
    if (stored == QStringLiteral("Encaissé"))
        return InvoiceStatusShown{fr ? QStringLiteral(" Encaissé") : QStringLiteral(" Paid"),
                                  false};
    if (stored == QStringLiteral("Annulé"))
        return InvoiceStatusShown{fr ? QStringLiteral(" Annulé") : QStringLiteral(" Cancelled"),
                                  false};
    return std::nullopt;
}

// The way back from StatusLabel: a label in either language gives the one French word that is
// stored, so " UnPaid" and " À Recevoir" both give "À Recevoir". A label in none of the lists
// gives an empty text.
QString StoredStatus(const QString& label)
{
    // Must come first, since an empty label would otherwise be found in the first list and be
    // stored as À Émettre.
    if (label.isEmpty())
        return QString();
    if (Within(label, kToBeIssued))
        return QStringLiteral("À Émettre");
    if (Within(label, kUnpaid))
        return QStringLiteral("À Recevoir");
    if (Within(label, kPaid))
        return QStringLiteral("Encaissé");
    // In balance with lines that sum to zero: saved as still to be issued, so that the
    // register lists it and it can be erased.
    if (Within(label, QStringLiteral(" Incomplete")))
        return QStringLiteral("À Émettre");
    return QString();
}

// The tests are independent rather than exclusive, and each sets only its own part of the answer.
// For " UnPaid" with 0.00 received, the print command becomes "Invoice Copy" and the cancel
// command is enabled as "Cancel this Invoice"; with 5.00 received the cancel command keeps its
// text but is disabled. An empty label leaves the reaction as constructed.
StatusReaction StatusReactions(const QString& label, Money paid, const QString& uiLanguage)
{
    const bool fr = IsFrench(uiLanguage);
    StatusReaction r;
    if (label.isEmpty())
        return r;
    if (Within(label, QStringLiteral(" Incomplete Annulé Cancelled"))) {
        r.print = CommandState{false, {}};
        r.cancel = CommandState{false, {}};
    }
    if (Within(label, kToBeIssued)) {
        r.print = CommandState{true, fr ? QStringLiteral("Émettre cette Facture")
                                        : QStringLiteral("Issue this Invoice")};
        r.cancel = CommandState{true, fr ? QStringLiteral("Effacer cette Facture")
                                         : QStringLiteral("Erase this Invoice")};
    }
    // An incomplete invoice is treated like one still to be issued as far as the dates go,
    // although its two commands were disabled above.
    if (Within(label, QStringLiteral(" Incomplete À Émettre ToBeIssued")))
        r.clearDates = true;
    if (Within(label, QStringLiteral(" À Recevoir Encaissé UnPaid Paid")))
        r.print = CommandState{true, fr ? QStringLiteral("Copie de la Facture")
                                        : QStringLiteral("Invoice Copy")};
    if (Within(label, kPaid))
        r.cancel = CommandState{false, {}};
    // An issued invoice can be cancelled only while nothing has been received on it; Cancel checks
    // the same condition again in the database.
    if (Within(label, kUnpaid))
        r.cancel = CommandState{paid.isZero(), fr ? QStringLiteral("Annuler cette Facture")
                                                  : QStringLiteral("Cancel this Invoice")};
    return r;
}

// Two kinds of empty must be told apart: a value holding an empty text means no date was typed,
// which is accepted, while nullopt means the date was refused.
std::optional<QString> CheckedInvoiceDate(const QString& typed, const QDate& today)
{
    if (typed.isEmpty())
        return QString();
    const QString normal = core::NormalizeDate(FieldValue(typed), today);
    const QDate d = QDate::fromString(normal, QStringLiteral("yyyy-MM-dd"));
    // Both bounds are themselves refused: 1950-01-02 and 2099-12-31 are the first and last dates
    // accepted. Comparing texts works because a valid yyyy-MM-dd has fixed width and sorts as its
    // date does.
    if (!d.isValid() || normal <= QStringLiteral("1950-01-01") ||
        normal >= QStringLiteral("2100-01-01"))
        return std::nullopt;
    return normal;
}

// Passing through Money gives the typed total the form in which amounts are written, the same
// reading PlanSave applies before storing it.
QString TotalShown(const QString& typed)
{
    return Money::fromText(typed).toText();
}

// Drops up to two leading words, one per pass: "A B 0012" becomes "B 0012", then "0012". A text
// with one blank loses one word and a text with none comes back unchanged. The cut to 99
// characters is made before trimming, so the blank found counts among them.
QString ContactOwnNumber(const QString& contactNumber)
{
    QString text = contactNumber;
    for (int i = 0; i < 2; ++i) {
        const int blank = text.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            text = text.mid(blank).left(99).trimmed();
    }
    return text;
}

// Nulls become empty texts. State is the one field trimmed here, so padding in the column does not
// show up as a difference when ChequeHasChanged compares it.
CustomerSnapshot CustomerSnapshot::fromRow(const core::Recordset& rs, int row)
{
    auto t = [&](const char* c) {
        return core::NullToEmpty(rs.value(row, QString::fromLatin1(c))).toText();
    };
    CustomerSnapshot s;
    s.ContactType = t("ContactType");
    s.ContactName = t("ContactName");
    s.ContactPerson = t("ContactPerson");
    s.AddressA = t("AddressA");
    s.AddressB = t("AddressB");
    s.AddressC = t("AddressC");
    s.State = t("State").trimmed();
    s.Postal_Code = t("Postal_Code");
    s.Country = t("Country");
    s.Phone = t("Phone");
    s.Langue = t("Langue");
    // Groupe is optional in the record set; where the column is missing the field keeps its
    // initial value instead of the read being attempted.
    if (rs.hasColumn(QStringLiteral("Groupe")))
        s.Groupe = t("Groupe");
    return s;
}

// For a row of Contacts, which keeps the first name in its own column: both names are joined into
// ContactName, the single name an invoice stores. Trimming removes the joining blank when either
// half is empty.
CustomerSnapshot CustomerSnapshot::fromContact(const core::Recordset& rs, int row)
{
    CustomerSnapshot s = fromRow(rs, row);
    const QString first = core::NullToEmpty(rs.value(row, QStringLiteral("FirstName"))).toText();
    s.ContactName = core::TrimBlanks(first + QLatin1Char(' ') + s.ContactName);
    return s;
}

namespace
{

// Accepts nothing but a real date written yyyy-MM-dd: "2024-02-30", or a date followed by a time,
// gives an empty text. ChequeHasChanged and PlanSave both use it, so the date compared is the date
// written.
QString DateOnScreen(const QString& date)
{
    const QDate d = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

bool ChequeHasChanged(const InvoiceHeader& h, const CustomerSnapshot& c,
                      const core::Recordset& stored)
{
    // A paid, cancelled or invisible invoice is never reported as changed, whatever its fields
    // hold. This comes before the test for a missing stored row, so it wins over it.
    if (Within(h.statusLabel, kPaid) ||
        Within(h.statusLabel, QStringLiteral(" Annulé Cancelled Invisible ")))
        return false;
    if (stored.isEmpty())
        return true;
    const QString date = DateOnScreen(h.date);
    // Left empty for a label in neither list, such as " Incomplete"; it then differs from any
    // stored status, and the invoice counts as changed.
    QString status;
    if (Within(h.statusLabel, kToBeIssued))
        status = QStringLiteral("À Émettre");
    else if (Within(h.statusLabel, kUnpaid))
        status = QStringLiteral("À Recevoir");
    auto amount = [&](const char* c) {
        return Money::fromValue(stored.value(0, QString::fromLatin1(c)));
    };
    auto storedDate = [&](const char* c) {
        return core::FormatDateSql(stored.value(0, QString::fromLatin1(c)));
    };
    // Amounts are compared as Money, not as text, so a total typed in another form of the same
    // amount is not a change.
    const Money total = Money::fromText(h.total);
    // The one date and the one total of the window are each compared with two columns, because
    // PlanSave writes them to both; a row where the two columns disagree therefore counts as
    // changed.
    return amount("Trx_Amount") != Money::fromText(h.paid) ||
           Text(stored, "Trx_Number") != h.trxNumber || Text(stored, "Status") != status ||
           Text(stored, "Transaction_Number") != h.transactionNumber ||
           Text(stored, "ContactNumber") != h.contactNumber ||
           Text(stored, "Reason") != h.reason.trimmed() || storedDate("Invoice_Date") != date ||
           storedDate("Trx_Date") != date || amount("Invoice_Amount") != total ||
           amount("Invoice_Total") != total || Text(stored, "ContactName") != c.ContactName ||
           Text(stored, "ContactPerson") != c.ContactPerson ||
           Text(stored, "AddressA") != c.AddressA || Text(stored, "AddressB") != c.AddressB ||
           Text(stored, "AddressC") != c.AddressC || Text(stored, "State") != c.State ||
           Text(stored, "Postal_Code") != c.Postal_Code || Text(stored, "Country") != c.Country ||
           Text(stored, "Phone") != c.Phone || Text(stored, "Langue") != c.Langue;
}

// Builds the batch in a fixed order: one statement for each changed line, in the order of the
// lines, then the header if it is due. With no changed line and no header due the batch is empty.
// The issuing flag has an effect only when the header is written.
SavePlan PlanSave(const InvoiceHeader& h, const CustomerSnapshot& c, const DetailLines& lines,
                  const SalesTaxes& taxes, bool headerDue, bool issuing, const WriteStamp& w)
{
    SavePlan plan;
    for (const DetailLine& l : lines.rows()) {
        // LineState decides what happens to a line: 0 is left alone, 2 is inserted, and any other
        // value updates the stored row.
        if (l.LineState == 0)
            continue;
        // A quantity of zero is stored as 1, the same rule StoredLines::line applies on reading,
        // since the unit price is the amount divided by the quantity.
        const LineDecimal qty = l.Qty_Paid.isZero() ? LineDecimal::fromInt(1) : l.Qty_Paid;
        const QString date = DateOnScreen(l.EffectiveDate);
        // The columns both statements write, in the stored order; a tax account only where
        // the tax applies, so that an update leaves the stored one otherwise.
        auto common = [&](auto&& put) {
            put("MachineID", w.machineId);
            put("LastUpdatedBy", w.userId);
            put("LastUpdatedDate", w.stamp);
            put("Succursale", h.branch);
            put("CreditAmount", l.CreditAmount.toFieldValue());
            put("Tax1Amount", l.Tax1Amount.toFieldValue());
            put("Tax2Amount", l.Tax2Amount.toFieldValue());
            put("ContactNumber", h.contactNumber);
            put("ContactType", c.ContactType);
            put("EffectiveDate", date);
            put("CreditGLAccount", l.CreditGLAccount);
            put("GLaccountName", l.GLaccountName);
            put("Reference", l.Reference);
            if (l.TAX1applies != 0)
                put("Tax1GLaccount", taxes.account1);
            if (l.TAX2applies != 0)
                put("Tax2GLaccount", taxes.account2);
            put("AssetNumber", l.AssetNumber);
            put("Description1", l.Description1);
            put("Comment", l.Comment);
            put("TAX1applies", qint64(l.TAX1applies));
            put("TAX2applies", qint64(l.TAX2applies));
            put("Qty_Paid", qty.toFieldValue());
        };
        // The insert sets the columns that identify the new row, then the shared ones. Revision 0
        // marks a detail line, as opposed to the -1 of a payment.
        if (l.LineState == 2) {
            core::Insert ins("TrxDetail", w.team);
            ins.value("Revision", qint64(0))
                .value("RecordType", QStringLiteral("AR"))
                .value("InvoiceNumber", QStringLiteral("N/A"))
                .value("Transaction_Number", h.transactionNumber)
                .value("Line_Number", qint64(l.Line_Number));
            common([&](const char* column, const FieldValue& v) { ins.value(column, v); });
            plan.batch.append(ins.statement());
        } else {
            // An erased line keeps its row and is only marked Deleted. Its number thus still
            // counts in StoredLines::highestLineNumber and is not handed out again.
            core::Update up("TrxDetail", w.team);
            up.set("Revision", qint64(0))
                .set("RecordType", QStringLiteral("AR"))
                .set("InvoiceNumber", QStringLiteral("N/A"))
                .set("Deleted", qint64(l.isErased() ? 1 : 0));
            common([&](const char* column, const FieldValue& v) { up.set(column, v); });
            // The line's own row: its ID, the invoice and the team. A line stored by this
            // window since it was shown has no ID here; its number names it alone, since no
            // number is given twice within an invoice.
            if (l.ID != 0)
                up.where("ID", l.ID);
            else
                up.where("Line_Number", qint64(l.Line_Number)).where("Revision", qint64(0));
            // The invoice's lines by the keys the lines' key holds.
            up.whereKey("Transaction_Number", h.transactionNumber).teamByKey();
            plan.batch.append(up.statement());
        }
    }
    if (headerDue) {
        const Money total = Money::fromText(h.total);
        const QString date = DateOnScreen(h.date);
        core::Update up("Transactions", w.team);
        // Invoice_Amount and Invoice_Total receive the same total, and Invoice_Date and Trx_Date
        // the same date; ChequeHasChanged counts on both pairs. The status goes through
        // StoredStatus, so an incomplete invoice is stored as À Émettre.
        up.set("RecordType", QStringLiteral("AR"))
            .set("Invoice_Number", QStringLiteral("N/A"))
            .set("MachineID", w.machineId)
            .set("LastUpdatedBy", w.userId)
            .set("LastUpdatedDate", w.stamp)
            .set("Status", StoredStatus(h.statusLabel))
            .set("Invoice_Amount", total.toFieldValue())
            .set("Invoice_Total", total.toFieldValue())
            .set("Trx_Number", h.trxNumber.trimmed())
            .set("Reason", h.reason)
            .set("Invoice_Date", date)
            .set("Trx_Date", date)
            .set("Invoice_Entry_Date", w.stamp);
        // Set only when the invoice is being issued, so that a later save leaves the stored
        // printing date as it was.
        if (issuing)
            up.set("Trx_Printed_Date", w.today);
        up.set("Succursale", h.branch)
            .set("ContactNumber", h.contactNumber)
            .set("ContactType", c.ContactType)
            .set("ContactName", c.ContactName)
            .set("ContactPerson", c.ContactPerson)
            .set("AddressA", c.AddressA)
            .set("AddressB", c.AddressB)
            .set("AddressC", c.AddressC)
            .set("State", c.State)
            .set("Postal_Code", c.Postal_Code)
            .set("Country", c.Country)
            .set("Phone", c.Phone)
            .set("Langue", c.Langue)
            .whereKey("Transaction_Number", h.transactionNumber)
            .teamByKey();
        plan.batch.append(up.statement());
        // Tells the caller that the last statement of the batch is the header's, which the lines'
        // statements alone would not show.
        plan.headerWritten = true;
    }
    return plan;
}

namespace invoice_sql
{

// Two orders are possible: by contact, returned as soon as it is built, or by invoice number,
// where the advice on index order may be added.
SqlStatement List(const ListParams& p)
{
    SqlStatement st = ListConditions(QStringLiteral("SELECT ") + QLatin1String(kListColumns), p);
    // The numbers are ordered by their keys' bytes, as both engines order them alike and as the
    // index hands them over; ID parts numbers that differ only in their case.
    if (!p.byTrxNumber) {
        st.text += QStringLiteral(" ORDER BY ContactNumber ASC, Transaction_Number ASC");
        return st;
    }
    st.text += QStringLiteral(" ORDER BY quor_key(Trx_Number) COLLATE quor_bytes ASC, "
                              "quor_key(Transaction_Number) COLLATE quor_bytes ASC, ID ASC");
    // Planned for its values: a plan made without the team counts one row for the status and
    // sorts the rows the index hands over in the list's order. The team's, kind's and status's
    // index holds the rows in the list's order; walked in that order, nothing is sorted, where
    // PostgreSQL otherwise weighs it against gathering the same rows from the team's index and
    // sorting them (a nearer price the fewer the columns), and takes one or the other. A month
    // of paid invoices is a few rows among all the team's paid ones, left to the planner.
    return p.paidStart.isEmpty() ? core::InIndexOrder(st) : st;
}

// Uses the same conditions as List, so the sum and count describe the rows listed. COUNT on the
// column passes over rows whose Invoice_Total is null.
SqlStatement Totals(const ListParams& p)
{
    return ListConditions(
        QStringLiteral("SELECT ") +
            AmountSum(QStringLiteral("Invoice_Total"), QStringLiteral("SumInvoice_Total")) +
            QStringLiteral(", COUNT(Invoice_Total) AS Trx_Count"),
        p);
}

// Looks up a typed invoice number within the branch and kinds the user may see. It can return
// several rows, in the order of their transaction numbers. The number is bound before the team, as
// their placeholders stand.
SqlStatement Find(const QString& team, const QStringList& allowedFrench, const QString& branch,
                  const QString& number)
{
    SqlStatement st(QStringLiteral("SELECT Transaction_Number FROM Transactions WHERE "
                                   "quor_key(Trx_Number) = quor_key(?) AND Obsolete = 0 AND "
                                   "RecordType = 'AR' AND quor_key(NoOrganisme) = quor_key(?)"),
                    {number, team});
    AddTypeCondition(st, allowedFrench);
    AddBranchCondition(st, branch);
    st.text += QStringLiteral(" ORDER BY Transaction_Number ASC");
    return st;
}

// The type and branch conditions apply here too, so an invoice outside them gives no row even when
// its number is known. The server's time comes with the same read.
SqlStatement Header(const QString& team, const QStringList& allowedFrench, const QString& branch,
                    const QString& transactionNumber)
{
    SqlStatement st(QStringLiteral("SELECT Transactions.*, quor_now() AS ServerConnectTime FROM "
                                   "Transactions WHERE RecordType = 'AR' AND %1")
                        .arg(core::DocumentHeaderCondition()),
                    {team, transactionNumber});
    AddTypeCondition(st, allowedFrench);
    AddBranchCondition(st, branch);
    // Found by its team and number, the key of a header, whatever the size of the team.
    return core::KeptPlan(st);
}

// The columns chosen are exactly those the StoredLines constructor looks up; dropping one here
// makes it throw. Sorting by Revision first puts payments, at -1, ahead of the lines at 0.
SqlStatement Lines(const QString& team, const QString& transactionNumber)
{
    // Every line and payment of the invoice, deleted ones too, with only the columns they are
    // made of: the highest line number comes from the same read (see StoredLines), which
    // spares the header's read a second statement to plan and run on the lines.
    // Found by the lines' key, the same plan serves every team.
    return core::KeptPlan(SqlStatement(
        QStringLiteral("SELECT ID, Revision, Line_Number, Deleted, Reference, EffectiveDate, "
                       "DebitGLAccount, CreditGLAccount, GLaccountName, DebitAmount, "
                       "CreditAmount, Tax1Amount, Tax2Amount, Tax3Amount, TAX1applies, "
                       "TAX2applies, TAX3applies, Qty_Paid, Description1, AssetNumber, Comment, "
                       "LastUpdatedBy FROM TrxDetail WHERE %1 "
                       "ORDER BY Revision ASC, Line_Number ASC, ID ASC")
            .arg(core::DocumentLinesOfKindCondition()),
        {team, transactionNumber, QStringLiteral("AR")}));
}

// Counts the team's other invoices bearing this number, leaving out the invoice itself. Unlike
// Find it ignores branch and kind, so a number used where the user cannot look still counts.
// Status is not tested either: an erased invoice whose Obsolete is 0 is counted.
SqlStatement Duplicate(const QString& team, const QString& number, const QString& transactionNumber)
{
    return SqlStatement(QStringLiteral("SELECT COUNT(*) AS Duplicates FROM Transactions WHERE "
                                       "quor_key(Trx_Number) = quor_key(?) AND Obsolete = 0 AND "
                                       "RecordType = 'AR' AND quor_key(NoOrganisme) = quor_key(?) "
                                       "AND Transaction_Number <> ?"),
                        {number, team, transactionNumber});
}

// Both filters are optional, and with neither every active contact of the type is returned. The
// name may match anywhere in the last or first name, the number only from its start: "12" finds
// 1204 but not 512.
SqlStatement CustomerSearch(const QString& team, const QString& type, const QString& namePart,
                            const QString& numberPart)
{
    SqlStatement st(QStringLiteral("SELECT Obsolete, Inactive, NoOrganisme, ContactNumber, "
                                   "ContactType, Numero, FirstName, ContactName FROM Contacts "
                                   "WHERE NoOrganisme = ? AND Inactive = 0 AND ContactType = ?"),
                    {team, type});
    if (!namePart.isEmpty()) {
        st.text += QStringLiteral(" AND (quor_key(ContactName) LIKE quor_key(?) OR "
                                  "quor_key(FirstName) LIKE quor_key(?))");
        const QString pattern = QLatin1Char('%') + namePart + QLatin1Char('%');
        // Bound twice because the pattern has two placeholders, one for each name column; it must
        // be added before the number's value.
        st.params << FieldValue(pattern) << FieldValue(pattern);
    }
    if (!numberPart.isEmpty()) {
        st.text += QStringLiteral(" AND quor_key(Numero) LIKE quor_key(?)");
        st.params << FieldValue(numberPart + QLatin1Char('%'));
    }
    st.text += QStringLiteral(" ORDER BY ContactNumber ASC");
    return st;
}

// The contact number is bound before the team, the reverse of the function's own arguments. A
// contact whose type is not allowed gives no row.
SqlStatement Customer(const QString& team, const QStringList& allowedFrench,
                      const QString& contactNumber)
{
    SqlStatement st(QStringLiteral("SELECT Contacts.*, quor_now() AS ServerConnectTime FROM "
                                   "Contacts WHERE ContactNumber = ? AND NoOrganisme = ?"),
                    {contactNumber, team});
    AddTypeCondition(st, allowedFrench);
    return st;
}

// The conditions are tested in the update itself, not only on screen: the invoice must still be À
// Recevoir, with no amount received (null counts as 0) and no undeleted payment line, Revision -1.
// If one of them no longer holds, no row is changed, and the number of rows affected is what tells
// the caller.
SqlStatement Cancel(const WriteStamp& w, qint64 id)
{
    return SqlStatement(
        QStringLiteral("UPDATE Transactions SET Status = 'Annulé', LastUpdatedBy = ?, "
                       "MachineID = ?, LastUpdatedDate = ? WHERE ID = ? AND NoOrganisme = ? AND "
                       "Status = 'À Recevoir' AND COALESCE(Trx_Amount, 0) = 0 AND NOT EXISTS "
                       "(SELECT 1 FROM TrxDetail d WHERE quor_key(d.NoOrganisme) = "
                       "quor_key(Transactions.NoOrganisme) AND quor_key(d.Transaction_Number) = "
                       "quor_key(Transactions.Transaction_Number) AND quor_key(d.RecordType) = "
                       "quor_key('AR') AND d.Revision = -1 AND d.Deleted = 0)"),
        {w.userId, w.machineId, w.stamp, id, w.team});
}

// Erasing only changes the status; the row and its lines stay. An issued invoice matches neither
// status and is left untouched, while one already 'Deleted' matches again, so repeating the call
// still affects its row.
SqlStatement Erase(const WriteStamp& w, qint64 id)
{
    return SqlStatement(
        QStringLiteral("UPDATE Transactions SET Status = 'Deleted', LastUpdatedBy = ?, "
                       "MachineID = ?, LastUpdatedDate = ? WHERE ID = ? AND NoOrganisme = ? AND "
                       "(Status = 'À Émettre' OR Status = 'Deleted')"),
        {w.userId, w.machineId, w.stamp, id, w.team});
}

// The number and the ID must both match. The note is trimmed before the cut, so outer blanks do
// not use up the 500 characters, and the invoice's status is not considered.
SqlStatement Note(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                  const QString& note)
{
    return core::Update("Transactions", w.team)
        .set("MachineID", w.machineId)
        .set("LastUpdatedBy", w.userId)
        .set("LastUpdatedDate", w.stamp)
        .set("YellowSticker", note.trimmed().left(500))
        .where("Transaction_Number", transactionNumber)
        .where("ID", id)
        .statement();
}

SqlStatement Accounts(const QString& team)
{
    return SqlStatement(QStringLiteral("SELECT PosteGL, Description, Type, Code, GL_CAP, "
                                       "quor_now() AS ServerConnectTime FROM PostesGL WHERE "
                                       "NoOrganisme = ? AND Obsolete = 0 ORDER BY PosteGL ASC"),
                        {team});
}

// Inactive contacts are not filtered out here, unlike in CustomerSearch, so a branch no longer
// active is still returned.
SqlStatement Branches(const QString& team, const QString& branchType)
{
    return SqlStatement(QStringLiteral("SELECT Numero, ContactNumber FROM Contacts WHERE "
                                       "ContactType = ? AND NoOrganisme = ? ORDER BY Numero ASC"),
                        {branchType, team});
}

} // namespace invoice_sql

namespace
{

// Throws for a missing column instead of passing on a negative index, which each later read of a
// row would otherwise use.
int ColumnOf(const core::Recordset& rows, const char* name)
{
    const QString n = QString::fromLatin1(name);
    const int c = rows.columnIndex(n);
    if (c < 0)
        throw core::UnknownColumn(n);
    return c;
}

} // namespace

// Finds all columns by name once, so that reading the rows goes by index alone. Construction
// throws at the first missing column, so an existing object has a valid index for every field.
StoredLines::StoredLines(const core::Recordset& rows)
    : rows_(rows), id_(ColumnOf(rows, "ID")), revision_(ColumnOf(rows, "Revision")),
      lineNumber_(ColumnOf(rows, "Line_Number")), deleted_(ColumnOf(rows, "Deleted")),
      reference_(ColumnOf(rows, "Reference")), effectiveDate_(ColumnOf(rows, "EffectiveDate")),
      debitAccount_(ColumnOf(rows, "DebitGLAccount")),
      creditAccount_(ColumnOf(rows, "CreditGLAccount")),
      accountName_(ColumnOf(rows, "GLaccountName")), debitAmount_(ColumnOf(rows, "DebitAmount")),
      creditAmount_(ColumnOf(rows, "CreditAmount")), tax1Amount_(ColumnOf(rows, "Tax1Amount")),
      tax2Amount_(ColumnOf(rows, "Tax2Amount")), tax3Amount_(ColumnOf(rows, "Tax3Amount")),
      tax1Applies_(ColumnOf(rows, "TAX1applies")), tax2Applies_(ColumnOf(rows, "TAX2applies")),
      tax3Applies_(ColumnOf(rows, "TAX3applies")), qtyPaid_(ColumnOf(rows, "Qty_Paid")),
      description_(ColumnOf(rows, "Description1")), asset_(ColumnOf(rows, "AssetNumber")),
      comment_(ColumnOf(rows, "Comment")), lastUpdatedBy_(ColumnOf(rows, "LastUpdatedBy"))
{
}

// A stored number, or nothing for a null (which no comparison holds for).
std::optional<double> StoredLines::number(int row, int column) const
{
    const FieldValue v = rows_.value(row, column);
    if (v.isNull())
        return std::nullopt;
    return core::ParseNumber(v);
}

// A null reads as 0 and a fraction is dropped. Use number instead where a null must not pass for
// zero.
qint64 StoredLines::whole(int row, int column) const
{
    return qint64(core::ParseNumber(core::NullToZero(rows_.value(row, column))));
}

QString StoredLines::text(int row, int column) const
{
    return core::NullToEmpty(rows_.value(row, column)).toText();
}

// Keeps only the first ten characters, so a time after the date is dropped rather than making the
// date invalid, as it would in DateOnScreen. Anything that is not a real date gives an empty text.
QString StoredLines::date(int row, int column) const
{
    const QString d = core::FormatDateSql(rows_.value(row, column));
    return QDate::fromString(d.left(10), QStringLiteral("yyyy-MM-dd")).isValid() ? d.left(10)
                                                                                 : QString();
}

Money StoredLines::money(int row, int column) const
{
    return core::StoredMoney(rows_, row, column);
}

// A null in Deleted hides the row, just as a non-zero value does. A payment is shown even at zero;
// a detail line needs a non-zero credit amount or a non-zero first or second tax, and a null
// amount does not count as one.
bool StoredLines::isShown(int row) const
{
    const auto deleted = number(row, deleted_);
    if (!deleted || *deleted != 0)
        return false;
    const auto nonZero = [&](int column) {
        const auto v = number(row, column);
        return v && *v != 0;
    };
    return isPayment(row) || nonZero(creditAmount_) || nonZero(tax1Amount_) || nonZero(tax2Amount_);
}

// Revision -1 marks a payment, the same mark Cancel looks for; a null Revision is not a payment.
bool StoredLines::isPayment(int row) const
{
    const auto revision = number(row, revision_);
    return revision && *revision == -1;
}

// A payment takes its account and amount from the debit columns, where line reads the credit ones.
Payment StoredLines::payment(int row) const
{
    return Payment{text(row, reference_), date(row, effectiveDate_), text(row, debitAccount_),
                   text(row, accountName_), money(row, debitAmount_)};
}

// The row number is the position the caller gives the line on screen and is unrelated to
// Line_Number, which is the stored one.
DetailLine StoredLines::line(int row, int rowNumber) const
{
    DetailLine l;
    l.ID = whole(row, id_);
    l.RowNumber = rowNumber;
    l.Line_Number = int(whole(row, lineNumber_));
    l.EffectiveDate = date(row, effectiveDate_);
    l.CreditGLAccount = text(row, creditAccount_);
    l.GLaccountName = text(row, accountName_);
    l.CreditAmount = money(row, creditAmount_);
    l.Reference = text(row, reference_);
    l.Description1 = text(row, description_).trimmed();
    l.AssetNumber = text(row, asset_);
    l.Comment = text(row, comment_).trimmed();
    l.Tax1Amount = money(row, tax1Amount_);
    l.Tax2Amount = money(row, tax2Amount_);
    l.TAX3amount = money(row, tax3Amount_);
    // The flags are made positive, so one stored as -1 is read as 1 and goes back as 1 when
    // PlanSave writes the line.
    l.TAX1applies = int(std::abs(whole(row, tax1Applies_)));
    l.TAX2applies = int(std::abs(whole(row, tax2Applies_)));
    l.TAX3applies = int(std::abs(whole(row, tax3Applies_)));
    l.Qty_Paid = LineDecimal::fromValue(rows_.value(row, qtyPaid_));
    // Must come before the unit price, which divides by this quantity; a null or zero quantity
    // would otherwise be the divisor.
    if (l.Qty_Paid.isZero())
        l.Qty_Paid = LineDecimal::fromInt(1);
    l.LastUpdatedBy = text(row, lastUpdatedBy_);
    l.UnitPrice = Divide(l.CreditAmount, l.Qty_Paid);
    // Summed from the stored amounts, not from unit price times quantity, so a rounded unit price
    // cannot shift it: 100.00 with taxes of 5.00 and 9.98 gives 114.98, even for a quantity of 3.
    l.LineTotal = l.CreditAmount + l.Tax1Amount + l.Tax2Amount + l.TAX3amount;
    return l;
}

int StoredLines::highestLineNumber() const
{
    int highest = 0;
    for (int r = 0; r < rowCount(); ++r) {
        const auto revision = number(r, revision_);
        const auto n = number(r, lineNumber_);
        if (revision && *revision != -1 && n)
            highest = std::max(highest, int(*n));
    }
    return highest;
}

// Returns the first day of the month and the first day of the next one, the end being excluded by
// ListConditions: "2024-12-15" gives 2024-12-01 and 2025-01-01. The entry must begin with a real
// yyyy-MM, otherwise the end comes back empty.
std::pair<QString, QString> PaidMonth(const QString& periodEntry)
{
    const QString start = periodEntry.left(7) + QStringLiteral("-01");
    const QDate d = QDate::fromString(start, QStringLiteral("yyyy-MM-dd"));
    return {start, d.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"))};
}

namespace
{

// A stored amount to the cent. Amounts are stored with two decimals, so a hundred times the
// stored number lies next to a whole number; anything else is read as FormatAmount reads it.
Money StoredAmount(const core::Recordset& rows, int row, int column)
{
    double v = 0;
    // A value that cannot be read directly as a number takes the general conversion from
    // FieldValue.
    if (!rows.numberAt(row, column, v))
        return Money::fromValue(rows.value(row, column));
    const double x = v * 100.0;
    if (std::fabs(x) < 1e13) {
        const double whole = std::round(x);
        // The tolerance absorbs the error of binary fractions: 19.99 times 100 lies within 1e-6 of
        // 1999 and becomes exactly 1999 cents. A value such as 12.345 gives 1234.5, too far from a
        // whole number, and is left to fromDouble.
        if (std::fabs(x - whole) < 1e-6)
            return Money::fromCents(qint64(whole));
    }
    return Money::fromDouble(v);
}

// The day number of a stored "yyyy-mm-dd" text; nullopt for anything that is not a date.
std::optional<qint64> StoredDay(const core::Recordset& rows, int row, int column)
{
    const char* p = nullptr;
    size_t n = 0;
    // The length is tested before the separators, which keeps the reads at positions 4 and 7
    // within the text. Bytes after the tenth are ignored, so a time may follow the date.
    if (!rows.textBytesAt(row, column, p, n) || n < 10 || p[4] != '-' || p[7] != '-')
        return std::nullopt;
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (p[i] < '0' || p[i] > '9')
                return -1;
            v = v * 10 + (p[i] - '0');
        }
        return v;
    };
    const QDate d(digits(0, 4), digits(5, 2), digits(8, 2));
    // 1900-01-01 is treated as no date at all, and so lands in the last box like a missing one.
    if (!d.isValid() || d == QDate(1900, 1, 1))
        return std::nullopt;
    return d.toJulianDay();
}

// Boxes 0 to 4 start at 0, 30, 60, 90 and 120 days, tested from the oldest down. An invoice of
// 2024-03-01 seen on 2024-04-30 is 60 days old and goes in box 2. A missing date counts as the
// oldest, and a date after today gives -1, meaning no box.
int Box(std::optional<qint64> day, qint64 today)
{
    if (!day)
        return 4;
    const qint64 days = today - *day;
    if (days < 0)
        return -1;
    if (days >= 120)
        return 4;
    if (days >= 90)
        return 3;
    if (days >= 60)
        return 2;
    if (days >= 30)
        return 1;
    return 0;
}

} // namespace

// Expects rows that are already the unpaid invoices, as List returns them, since no status is
// tested here. Invoices dated after today enter the total and count but no box, so the boxes can
// add up to less: 100.00 dated tomorrow and 50.00 from 40 days ago give a total of 150.00, a count
// of 2 and 50.00 in box 1.
Ageing AgeUnpaid(const core::Recordset& rows, const QDate& today)
{
    Ageing a;
    const int total = rows.columnIndex(QStringLiteral("Invoice_Total"));
    const int received = rows.columnIndex(QStringLiteral("Trx_Amount"));
    const int date = rows.columnIndex(QStringLiteral("Trx_Date"));
    const qint64 day = today.toJulianDay();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Money balance = StoredAmount(rows, r, total) - StoredAmount(rows, r, received);
        a.total += balance;
        ++a.count;
        const int box = Box(StoredDay(rows, r, date), day);
        if (box >= 0)
            a.boxes[box] += balance;
    }
    return a;
}

// Puts the single date in a one-row record set so that it is read and boxed by the same code as in
// AgeUnpaid, and the two cannot disagree on where an invoice belongs. The result is -1 for a date
// after today.
int AgeingBox(const QString& invoiceDate, const QDate& today)
{
    core::Recordset one({QStringLiteral("Trx_Date")});
    one.appendRow({FieldValue(invoiceDate)});
    return Box(StoredDay(one, 0, 0), today.toJulianDay());
}

} // namespace quorvane::accounting
