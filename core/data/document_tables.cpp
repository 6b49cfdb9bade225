#include "core/data/document_tables.h"

#include "core/data/sql_dialect.h"
#include "core/data/team_table.h"
#include "core/data/upgrade_context.h"

#include <functional>
#include <utility>

namespace quorvane::core
{

namespace
{

// At most as many digits as the trailing number of a cheque number has significant ones: the
// significant digits of a number of digits alone, the length of any other.
constexpr char kChequeNumberWidth[] =
    "(CASE WHEN LTRIM(Trx_Number, '0123456789') = '' THEN LENGTH(LTRIM(Trx_Number, '0')) ELSE "
    "LENGTH(Trx_Number) END)";

// The customer invoices not received in full and still owed (see UnpaidInvoiceCondition):
// amounts compared to the cent, as SQLite keeps them as binary fractions; the statuses left out
// are the program's own words, compared by their keys, which are made once where the condition
// is read rather than on each row.
constexpr char kUnpaidInvoice[] =
    "RecordType = 'AR' AND (ROUND(Invoice_Total * 100) <> ROUND(Trx_Amount * 100) OR "
    "Trx_Amount IS NULL) AND quor_key(Status) NOT IN (quor_key('À Émettre'), "
    "quor_key('Annulé'), quor_key('Deleted'))";

// The rows whose number is their own: every row but the spoiled cheques, which all carry the
// placeholder "C", and the cheques that carry the number of the document they pay (an order's
// cheques, told apart by their invoice number); cheques of the series are numbered "C…".
constexpr char kOwnNumber[] =
    "Transaction_Number <> 'C' AND (RecordType IS NULL OR RecordType <> 'AP' OR "
    "SUBSTR(Transaction_Number, 1, 1) = 'C')";
// The lines the document-line key holds: an invoice's own lines (not its payments), the lines
// of a cheque under its own number (not those of the cheques that carry an order's number, told
// apart by their invoice), and a journal entry's lines and their reversals. Each kind is told by
// its key, as the key holds it: every line written folds its kind once there, where comparing
// the case-insensitive text folded it and each kind named, on PostgreSQL, at every comparison.
constexpr char kKeyedLineKinds[] =
    "Line_Number > 0 AND ((quor_key(RecordType) = quor_key('AR') AND Revision = 0) OR "
    "(quor_key(RecordType) = quor_key('AP') AND SUBSTR(Transaction_Number, 1, 1) = 'C') OR "
    "quor_key(RecordType) IN (quor_key('GL'), quor_key('GL reversed')))";

// An index of the rows that meet `condition`, which every read of it names in the same words.
IndexDecl Holding(IndexDecl index, QString condition)
{
    index.where = std::move(condition);
    return index;
}

// An index of the rows whose `column` holds a value: a row without one (a journal line names
// no tax account, item or contact) is written without a step into it. Every read of it names
// the column's value as well, "column IS NOT NULL", so that each engine finds it serves the read.
IndexDecl HoldingValues(IndexDecl index, const char* column)
{
    return Holding(std::move(index), QString::fromLatin1(column) + QStringLiteral(" IS NOT NULL"));
}

// An index of the rows whose `column` holds a value, for reads that find them by the column's
// key: "quor_key(column) IS NOT NULL", which each engine finds a read's "quor_key(column) =
// ..." to imply, so that the reads name nothing more. A row without one is written without a
// step into it.
IndexDecl HoldingKeys(IndexDecl index, const char* column)
{
    return Holding(std::move(index),
                   QStringLiteral("quor_key(%1) IS NOT NULL").arg(QLatin1String(column)));
}

// An index of the lines that name an account on one side: a journal line names one side's
// account alone and is written without a step into the other side's index. Every read of it
// names the side's account as well (AccountNamedCondition).
IndexDecl NamingAccount(IndexDecl index, const char* column)
{
    return Holding(std::move(index), AccountNamedCondition(QLatin1String(column)));
}

// A text column without a width of its own, as wide as the headers' texts.
ColumnDecl Text(const char* name)
{
    return Txt(QString::fromLatin1(name), 255);
}

ColumnDecl Text50(const char* name)
{
    return Txt(QString::fromLatin1(name), 50);
}

ColumnDecl Amount(const char* name)
{
    return core::Amount(QString::fromLatin1(name));
}

ColumnDecl DateCol(const char* name)
{
    return core::DateCol(QString::fromLatin1(name));
}

// Tax account columns are null on a line whose tax does not apply.
ColumnDecl OptionalText(const char* name)
{
    return Txt(QString::fromLatin1(name), 50);
}

} // namespace

// One header row per document: invoices, cheques, purchase orders, number reservations and
// spoiled cheque numbers.
TableDecl TransactionsTable()
{
    // Its texts are wider than the other team tables'.
    TeamTable trx(QStringLiteral("Transactions"));
    trx.textWidths(255, 255);
    trx.columns({Text50("Transaction_Number"),
                 Text("RecordType"),
                 Text50("Status"),
                 Flag(QStringLiteral("Obsolete")),
                 Int(QStringLiteral("Revision")),
                 Text("Trx_Number"),
                 DateCol("Trx_Date"),
                 Amount("Trx_Amount"),
                 Text("Trx_Type"),
                 DateCol("Trx_Printed_Date"),
                 DateCol("Trx_Cashed_Date"),
                 Text("Invoice_Number"),
                 Amount("Invoice_Total"),
                 Amount("Invoice_Amount"),
                 Amount("Invoice_TPS"),
                 Amount("Invoice_TVP"),
                 DateCol("Invoice_Date"),
                 Stamp(QStringLiteral("Invoice_Entry_Date")),
                 Text("BankAccountGL"),
                 Text50("PaymentTerms"),
                 Txt(QStringLiteral("Reason"), 100),
                 Text("Succursale"),
                 Txt(QStringLiteral("YellowSticker"), 500),
                 Text("ContactNumber"),
                 Text("ContactType"),
                 Text("ContactName"),
                 Text("ContactPerson"),
                 Text("AddressA"),
                 Text("AddressB"),
                 Text("AddressC"),
                 Text("State"),
                 Text("Postal_Code"),
                 Text("Country"),
                 Text("Phone"),
                 Text("Langue"),
                 Text("FederalTaxID"),
                 Text("TPSnumber"),
                 Text("TVPnumber"),
                 Text("PaymentMode"),
                 Text("NoTransit"),
                 Text("NoFolio"),
                 Text50("Requisition_Number"),
                 Text50("Requisition_By"),
                 Text50("Requisition_Date"),
                 Text("Ordered_By"),
                 Text50("Shipped_Via"),
                 Text50("FAB"),
                 Text("Currency"),
                 Num(QStringLiteral("ExchangeRate")),
                 Text("Sequence_Number"),
                 Text("Sequence_Total"),
                 Text("Sequence_SerialNo"),
                 Text("DataOwner")});
    trx.indexes({
        // One row of a team's number, whatever the case of the team or the number: held on
        // their keys, which a header written compares as plain texts. Reads by number use the
        // header's index below.
        Unique(QStringLiteral("UX_Transactions_Number"),
               {QStringLiteral("quor_key(NoOrganisme)"),
                QStringLiteral("quor_key(Transaction_Number)")},
               QLatin1String(kOwnNumber)),
        // The header of each line of the card's line history, found by the team's, the
        // contact's, the kind's and the number's keys, with what the list shows of it; a
        // contact's documents of one kind, newest number first (the card's history), in the
        // order of the number's key as bytes, then ID. Each header written compares plain keys
        // down to its ID, never a case-insensitive text. On PostgreSQL the shown columns are
        // held beside the keys, outside the tree's order; the texts the keys are made of close
        // them, as an index answers alone only with those. SQLite keeps them all in the index.
        // Every read of it names the contact: a header of no contact (a journal entry, a batch
        // of rows written by a program) stands outside it.
        HoldingKeys(Covering(QStringLiteral("IX_Transactions_ContactKeyHeader"),
                             {QStringLiteral("quor_key(NoOrganisme)"),
                              QStringLiteral("quor_key(ContactNumber)"),
                              QStringLiteral("quor_key(RecordType)"),
                              QStringLiteral("quor_key(Transaction_Number) COLLATE quor_bytes"),
                              QStringLiteral("ID")},
                             {QStringLiteral("Status"), QStringLiteral("Trx_Number"),
                              QStringLiteral("Trx_Date"), QStringLiteral("Trx_Cashed_Date"),
                              QStringLiteral("Succursale"), QStringLiteral("ContactName"),
                              QStringLiteral("NoOrganisme"), QStringLiteral("ContactNumber"),
                              QStringLiteral("RecordType"), QStringLiteral("Transaction_Number"),
                              QStringLiteral("Invoice_Total"), QStringLiteral("Trx_Amount")}),
                    "ContactNumber"),
        // A customer's unpaid invoices in the receipt window's order (the number's key as
        // bytes, then ID), with what that list shows: read from this index alone, in its order,
        // where the index above leaves a sort of every one of them. It holds the unpaid invoices
        // alone, and of those only the ones the list shows (the statuses the receipt window
        // leaves out are left out of it), so that a read naming the same condition tests no row
        // again: PostgreSQL compared each entry's status key to the three left out. The team, the
        // contact and the texts the list shows are held beside the keys; SQLite, which answers
        // from an index only with every column a read names, holds the kind and the status too.
        Holding(Covering(QStringLiteral("IX_Transactions_ContactKeyNumberKey"),
                         {QStringLiteral("quor_key(NoOrganisme)"),
                          QStringLiteral("quor_key(ContactNumber)"),
                          QStringLiteral("quor_key(Transaction_Number) COLLATE quor_bytes"),
                          QStringLiteral("ID")},
                         {QStringLiteral("Trx_Number"), QStringLiteral("Transaction_Number"),
                          QStringLiteral("Succursale"), QStringLiteral("Trx_Date"),
                          QStringLiteral("Invoice_Total"), QStringLiteral("Trx_Amount"),
                          QStringLiteral("NoOrganisme"), QStringLiteral("ContactNumber"),
                          QStringLiteral("Status"), QStringLiteral("RecordType")}),
                UnpaidInvoiceCondition()),
        // The team's documents by day (the control ledger's headers), the team found by its key,
        // which each header written compares as a plain text.
        Index(QStringLiteral("IX_Transactions_Date"),
              {QStringLiteral("quor_key(NoOrganisme)"), QStringLiteral("Trx_Date")}),
        // An invoice or a cheque found by its number, the team and the number by their keys. It
        // holds every header: PostgreSQL's financial statements read a team's headers from it.
        Index(QStringLiteral("IX_Transactions_TeamTrxNumberKey"),
              {QStringLiteral("quor_key(NoOrganisme)"), QStringLiteral("quor_key(Trx_Number)")}),
        // The next cheque number seeks the widest numbers of the team's cheque rows (the
        // expression is the one that statement orders and bounds on).
        {QStringLiteral("IX_Transactions_ChequeDigits"),
         {QStringLiteral("NoOrganisme"), QLatin1String(kChequeNumberWidth),
          QStringLiteral("BankAccountGL"), QStringLiteral("Trx_Number")},
         false,
         QStringLiteral("SUBSTR(Transaction_Number, 1, 1) = 'C' AND Trx_Number <> ''")},
        // The invoice register's unpaid and paid lists: one status of the team's invoices in
        // their numbers' order, the team, kind and status found by their keys and the numbers
        // ordered by their keys' bytes, so that PostgreSQL neither folds each entry's texts to
        // compare them nor sorts case-insensitive texts, and each header written compares plain
        // keys. On PostgreSQL the index also holds what the lists show and test, so that they
        // are read from it alone; SQLite, which reads each row from its table cheaply, keeps
        // the keys only. Any other read of the team's documents of a kind, or of a kind and
        // status, finds them here by the same keys: the cheque register's lists, the bank
        // ledger's cheques, the orders to receive or to pay. The contact type's key closes it,
        // after the row's own ID, so that the lists' test of the types allowed reads it from
        // each entry rather than folding each entry's type and the type asked for.
        [] {
            IndexDecl i = Covering(
                QStringLiteral("IX_Transactions_TeamStatusKeyNumberKey"),
                {QStringLiteral("quor_key(NoOrganisme)"), QStringLiteral("quor_key(RecordType)"),
                 QStringLiteral("quor_key(Status)"),
                 QStringLiteral("quor_key(Trx_Number) COLLATE quor_bytes"),
                 QStringLiteral("quor_key(Transaction_Number) COLLATE quor_bytes"),
                 QStringLiteral("ID"), QStringLiteral("quor_key(ContactType)")},
                {QStringLiteral("NoOrganisme"), QStringLiteral("RecordType"),
                 QStringLiteral("Obsolete"), QStringLiteral("ContactType"),
                 QStringLiteral("Transaction_Number"), QStringLiteral("Trx_Number"),
                 QStringLiteral("Status"), QStringLiteral("Trx_Date"),
                 QStringLiteral("Invoice_Total"), QStringLiteral("Trx_Amount"),
                 QStringLiteral("Trx_Cashed_Date"), QStringLiteral("ContactNumber"),
                 QStringLiteral("Succursale"), QStringLiteral("ContactName")});
            i.includedOnSqlite = false;
            return i;
        }(),
        // A line's header found and tested from this index alone: the financial statements' and
        // the ledgers' joins; and any document found by its team and number. The team and the
        // number are found by their keys (see DocumentHeaderCondition, HeaderOfLinesCondition),
        // which each header written compares as plain texts, then the invoice number that tells
        // an order's cheques apart (the cheque ledgers' joins seek it); what the joins test is
        // held beside them, on PostgreSQL outside the tree's order.
        Covering(QStringLiteral("IX_Transactions_TeamNumberHeader"),
                 {QStringLiteral("quor_key(NoOrganisme)"),
                  QStringLiteral("quor_key(Transaction_Number)"), QStringLiteral("Invoice_Number")},
                 {QStringLiteral("NoOrganisme"), QStringLiteral("Transaction_Number"),
                  QStringLiteral("Status"), QStringLiteral("Trx_Date"),
                  QStringLiteral("Trx_Cashed_Date"), QStringLiteral("BankAccountGL"),
                  QStringLiteral("RecordType")}),
        // The purchase-order find list reads the team's documents of one kind in the order it
        // shows them (number's key, then ID): SQLite hands them over in it, and where
        // PostgreSQL sorts them instead, it sorts plain keys rather than case-insensitive texts.
        // The team and the kind are found by their keys, compared as plain texts on each entry.
        Index(QStringLiteral("IX_Transactions_TeamKindKey"),
              {QStringLiteral("quor_key(NoOrganisme)"), QStringLiteral("quor_key(RecordType)"),
               QStringLiteral("quor_key(Transaction_Number) COLLATE quor_bytes"),
               QStringLiteral("ID")}),
        // An invoice number once typed names one non-obsolete invoice of the team.
        Unique(QStringLiteral("UX_Transactions_InvoiceNumber"),
               {QStringLiteral("NoOrganisme"), QStringLiteral("Trx_Number")},
               QStringLiteral("RecordType = 'AR' AND Obsolete = 0 AND Trx_Number <> ''")),
    });
    return trx;
}

// The documents' lines: invoice and cheque lines, payments, journal lines and their
// reversals, and every version of a purchase-order line with its receipts.
TableDecl TrxDetailTable()
{
    TeamTable t("TrxDetail");
    t.textWidths(255, 255);
    t.columns({
        Text50("Transaction_Number"),
        Text("RecordType"),
        Int("Line_Number"),
        Int("Revision"),
        Int("PORevNo"),
        Text("InvoiceNumber"),
        Amount("DebitAmount"),
        Amount("CreditAmount"),
        Amount("Tax1Amount"),
        Amount("Tax2Amount"),
        Amount("Tax3Amount"),
        Text50("DebitGLAccount"),
        Text50("CreditGLAccount"),
        Text50("GLaccountName"),
        OptionalText("Tax1GLaccount"),
        OptionalText("Tax2GLaccount"),
        OptionalText("Tax3GLaccount"),
        Flag("TAX1applies"),
        Flag("TAX2applies"),
        Flag("TAX3applies"),
        // Journal lines write a time stamp here, the other lines a date.
        Stamp("EffectiveDate"),
        DateCol("ReversedDate"),
        Text50("Reference"),
        Txt("Description1", 250),
        Txt("Comment", 250),
        Text50("AssetNumber"),
        Num("Qty_Paid"),
        // A price to four decimals ("#0.0000" on purchase orders), not an amount to the cent.
        core::RateCol(QStringLiteral("UnitPrice")),
        Text50("Item_Number"),
        Text50("Vendor_Item_Number"),
        Text50("Measure"),
        Text50("WorkOrderNo"),
        DateCol("Date_Requise"),
        DateCol("Date_Promise"),
        DateCol("Date_Reception"),
        Num("Qty_Ordered"),
        Num("Qty_Received"),
        Num("Qty_Received_Today"),
        Num("Qty_ToBe_Received"),
        Num("Qty_Invoiced"),
        Num("Qty_Invoiced_Today"),
        Num("Qty_ToBe_Invoiced"),
        Num("Qty_Accepted"),
        Num("Qty_Accepted_Today"),
        Num("Qty_Rejected"),
        Num("Qty_Rejected_Today"),
        Text("Currency"),
        Num("ExchangeRate"),
        Text("Succursale"),
        Text("ContactNumber"),
        Text("ContactType"),
        // 0 current, -1 a superseded purchase-order line version.
        Int("Obsolete"),
        Flag("Deleted"),
        // 0 for a line; for a second copy of an invoice, cheque or journal line that an older
        // build stored, the ID of the line it copies: kept as it was, outside the lines' key.
        Int("CopyOfLine"),
    });
    t.indexes({
        // A document's lines, read in their number order; and the key of the lines stored once
        // each, an invoice's, a cheque's or a journal entry's, so that a batch inserting them a
        // second time is refused: every other row is told apart by its ID. One index for both,
        // so that a line written costs no more than before. The team, the number and the kind
        // are held by their keys, which a line written compares as plain texts (a line number
        // is still refused twice whatever the case of the team, the number or the kind); the
        // reads find a document's lines by the same keys (DocumentLinesCondition).
        Unique("UX_TrxDetail_NumberLine",
               {"quor_key(NoOrganisme)", "quor_key(Transaction_Number)", "quor_key(RecordType)",
                "Line_Number",
                QStringLiteral("(CASE WHEN CopyOfLine = 0 AND %1 THEN 0 ELSE ID END)")
                    .arg(QLatin1String(kKeyedLineKinds))}),
        // The team's lines up to a day, the team found by its key.
        Index("IX_TrxDetail_TeamDate", {"quor_key(NoOrganisme)", "EffectiveDate"}),
        // The tax accounts' ledgers look for the account in the lines' tax columns up to a day:
        // with the day beside the account, no engine prefers the team's lines by day instead.
        // The team and the account are found by their keys; the lines without the tax account
        // are left out.
        HoldingValues(Index("IX_TrxDetail_TeamTax1",
                            {"quor_key(NoOrganisme)", "quor_key(Tax1GLaccount)", "EffectiveDate"}),
                      "Tax1GLaccount"),
        HoldingValues(Index("IX_TrxDetail_TeamTax2",
                            {"quor_key(NoOrganisme)", "quor_key(Tax2GLaccount)", "EffectiveDate"}),
                      "Tax2GLaccount"),
        HoldingValues(Index("IX_TrxDetail_TeamTax3",
                            {"quor_key(NoOrganisme)", "quor_key(Tax3GLaccount)", "EffectiveDate"}),
                      "Tax3GLaccount"),
        // An account's ledger reads the lines posted to it up to a day, on either side, the team
        // and the account found by their keys; the lines that name no account on that side are
        // left out.
        NamingAccount(Index("IX_TrxDetail_TeamDebitDate",
                            {"quor_key(NoOrganisme)", "quor_key(DebitGLAccount)", "EffectiveDate"}),
                      "DebitGLAccount"),
        NamingAccount(
            Index("IX_TrxDetail_TeamCreditDate",
                  {"quor_key(NoOrganisme)", "quor_key(CreditGLAccount)", "EffectiveDate"}),
            "CreditGLAccount"),
        HoldingValues(Index("IX_TrxDetail_Contact", {"ContactNumber"}), "ContactNumber"),
        // A contact's lines over a period, newest first, with what the card's line history shows
        // of them: that list is read from this index alone, in its order. The team and the
        // contact are found by their keys; the texts themselves close the index so that it
        // holds every column the list names.
        HoldingValues(Covering("IX_TrxDetail_ContactLineKeys",
                               {"quor_key(NoOrganisme)", "quor_key(ContactNumber)",
                                "EffectiveDate COLLATE quor_bytes"},
                               {"RecordType", "Deleted", "Obsolete", "Transaction_Number",
                                "Line_Number", "Revision", "DebitGLAccount", "CreditGLAccount",
                                "DebitAmount", "CreditAmount", "GLaccountName", "Reference", "ID",
                                "NoOrganisme", "ContactNumber"}),
                      "ContactNumber"),
        // The inventory lists an item's order lines by item and its invoice lines by reference,
        // the team and the item found by their keys.
        HoldingValues(
            Index("IX_TrxDetail_TeamItem", {"quor_key(NoOrganisme)", "quor_key(Item_Number)"}),
            "Item_Number"),
        Index("IX_TrxDetail_TeamReference", {"quor_key(NoOrganisme)", "quor_key(Reference)"}),
        // A numbered purchase-order line has one current version: a stale supersede cannot add a
        // second. The kind is told by its key, which every other line written folds once rather
        // than at each kind named.
        Unique("UX_TrxDetail_CurrentOrderLine",
               {"NoOrganisme", "Transaction_Number", "Line_Number"},
               "Obsolete = 0 AND quor_key(RecordType) IN (quor_key('PO'), quor_key('SH')) AND "
               "Line_Number > 0"),
        // The journal's lines up to a day, for the sums by pair of accounts: PostgreSQL learns
        // from this index how many lines are the journal's and reads them alone. The kind itself
        // stands beside its prefix so that the index alone answers. The team is found by its key,
        // so that a line written compares plain texts here rather than case-insensitive ones; the
        // team itself closes the index too.
        Covering("IX_TrxDetail_TeamJournalDate",
                 {"quor_key(NoOrganisme)", "SUBSTR(RecordType, 1, 2)", "EffectiveDate"},
                 {"RecordType", "DebitGLAccount", "CreditGLAccount", "DebitAmount", "CreditAmount",
                  "Succursale", "NoOrganisme"}),
        // The lines of one kind up to a day, the team and the kind found by their keys. The team
        // and the kind themselves close the index, as PostgreSQL answers from an index alone only
        // with the texts its keys are made of.
        Covering("IX_TrxDetail_TeamKindDate",
                 {"quor_key(NoOrganisme)", "quor_key(RecordType)", "EffectiveDate"},
                 {"DebitGLAccount", "CreditGLAccount", "Revision", "DebitAmount", "CreditAmount",
                  "Tax1Amount", "Tax2Amount", "Transaction_Number", "InvoiceNumber", "Succursale",
                  "ContactType", "NoOrganisme", "RecordType"}),
    });
    return t;
}

namespace
{

// Drops the indexes of the given names that an older database holds and builds them again in
// their declared form (those steps run after the declared indexes are made, which leaves an
// older index of the same name as it stands).
bool RebuildDeclaredIndexes(UpgradeContext& c, const TableDecl& table,
                            const std::function<bool(const QString&)>& rebuilt)
{
    for (const IndexDecl& i : table.indexes) {
        if (!rebuilt(i.name))
            continue;
        if (!c.exec(SqlStatement(QStringLiteral("DROP INDEX IF EXISTS ") + i.name)) ||
            !c.exec(SqlStatement(sql_dialect::createIndexSql(c.engine(), table, i))))
            return false;
    }
    return true;
}

bool MarkCopiedLines(UpgradeContext& c)
{
    const QString lines = QLatin1String(kKeyedLineKinds);
    const std::optional<Recordset> copies = c.query(SqlStatement(
        QStringLiteral(
            "SELECT d.ID, f.FirstID, d.NoOrganisme, d.Transaction_Number, d.RecordType, "
            "d.Line_Number FROM (SELECT ID, NoOrganisme, Transaction_Number, RecordType, "
            "Line_Number FROM TrxDetail WHERE %1) d JOIN (SELECT NoOrganisme, Transaction_Number, "
            "RecordType, Line_Number, MIN(ID) AS FirstID FROM TrxDetail WHERE %1 GROUP BY "
            "NoOrganisme, Transaction_Number, RecordType, Line_Number HAVING COUNT(*) > 1) f ON "
            "f.NoOrganisme = d.NoOrganisme AND f.Transaction_Number = d.Transaction_Number AND "
            "f.RecordType = d.RecordType AND f.Line_Number = d.Line_Number WHERE d.ID > "
            "f.FirstID ORDER BY d.ID")
            .arg(lines)));
    if (!copies)
        return false;
    QStringList found;
    for (int r = 0; r < copies->rowCount(); ++r) {
        const FieldValue id = copies->value(r, 0);
        if (!c.exec(SqlStatement(QStringLiteral("UPDATE TrxDetail SET CopyOfLine = ? WHERE ID = ?"),
                                 {copies->value(r, 1), id})))
            return false;
        // The first ones by name, the rest counted: the record stays a line of text.
        if (found.size() < 50)
            found << QStringLiteral("%1 %2 %3 line %4 (ID %5)")
                         .arg(copies->value(r, 2).toText(), copies->value(r, 3).toText(),
                              copies->value(r, 4).toText(), copies->value(r, 5).toText(),
                              id.toText());
    }
    if (!found.isEmpty())
        c.report(QStringLiteral("%1 copies of lines kept and marked: %2%3")
                     .arg(copies->rowCount())
                     .arg(found.join(QStringLiteral(", ")),
                          copies->rowCount() > found.size() ? QStringLiteral(", …") : QString()));
    return true;
}

} // namespace

void RegisterDocumentTables(Schema& schema)
{
    schema.add(TransactionsTable());
    schema.add(TrxDetailTable());
    // Databases made before unit prices kept four decimals held them to the cent on
    // PostgreSQL; SQLite's numbers never had a scale.
    schema.addStep({1,
                    QStringLiteral("Unit prices of document lines keep four decimals"),
                    {},
                    [](UpgradeContext& c) {
                        return c.engine() != Engine::Postgres ||
                               c.exec(SqlStatement(QStringLiteral(
                                   "ALTER TABLE TrxDetail ALTER COLUMN UnitPrice TYPE "
                                   "NUMERIC(19,4)")));
                    }});
    // The key of older databases also held the cheques that carry an order's number.
    schema.addStep(
        {10,
         QStringLiteral("Several cheques may carry the number of the order they pay"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS UX_Transactions_Number"))},
         [](UpgradeContext& c) {
             // In the form a new database lays it out.
             const QString nulls =
                 c.engine() == Engine::Postgres ? QStringLiteral(" NULLS FIRST") : QString();
             return c.exec(SqlStatement(
                 QStringLiteral("CREATE UNIQUE INDEX UX_Transactions_Number ON Transactions "
                                "(NoOrganisme%1, Transaction_Number%1) WHERE %2")
                     .arg(nulls, QLatin1String(kOwnNumber))));
         }});
    // The find list's index of older databases ordered the number itself: the key's index
    // takes its place.
    schema.addStep(
        {41,
         QStringLiteral("The purchase-order find list's index holds the number's key"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamTypeNumber"))},
         {}});
    // It now finds the team's documents of one kind by their keys as well.
    schema.addStep(
        {43,
         QStringLiteral("The purchase-order find list's index holds the team's and kind's keys"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamTypeKey"))},
         {}});
    // The tax columns' indexes of older databases held no day: they are built again in the
    // declared form.
    schema.addStep({30,
                    QStringLiteral("The tax columns' indexes of document lines hold the day"),
                    {},
                    [](UpgradeContext& c) {
                        return RebuildDeclaredIndexes(c, TrxDetailTable(), [](const QString& name) {
                            return name.startsWith(QLatin1String("IX_TrxDetail_TeamTax"));
                        });
                    }});
    // The card's line history finds its lines and their headers by the team's and the contact's
    // keys: the covering indexes on the texts give way to those on the keys, the headers' one
    // narrowed to what the card's document lists order by.
    schema.addStep(
        {44,
         QStringLiteral("The line history finds its lines by the team's and the contact's keys"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TrxDetail_TeamContactLines"))},
         [](UpgradeContext& c) {
             return RebuildDeclaredIndexes(c, TransactionsTable(), [](const QString& name) {
                 return name == QLatin1String("IX_Transactions_TeamContactHeader");
             });
         }});
    schema.addStep({46,
                    QStringLiteral("The headers' index on the contact's key holds the amounts"),
                    {},
                    [](UpgradeContext& c) {
                        return RebuildDeclaredIndexes(
                            c, TransactionsTable(), [](const QString& name) {
                                return name == QLatin1String("IX_Transactions_ContactKeyHeader");
                            });
                    }});
    // Older builds could store a document's lines twice. Every copy after the first of a line
    // (by its ID) is marked with the line it copies, so that the key holds; nothing is
    // deleted, and the copies are reported with the step.
    schema.addStep(
        {50,
         QStringLiteral("Invoice, cheque and journal lines are stored once"),
         // The key's index reads the lines in number order in place of the former one.
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TrxDetail_TeamNumberLine"))},
         {},
         MarkCopiedLines});
    // The headers' index on the team and kind only repeated the first columns of the register's
    // one: each header written paid for it, and every read it served is served by the longer one.
    schema.addStep({59,
                    QStringLiteral("Document headers keep no index on the team and kind alone"),
                    {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamType"))},
                    {}});
    // On PostgreSQL the lines' covering indexes hold their last columns outside the tree's
    // order, so that a line written no longer compares them with its neighbours' as
    // case-insensitive texts; SQLite's indexes keep the form they had.
    schema.addStep(
        {60,
         QStringLiteral("The document lines' covering indexes hold their last columns apart"),
         {},
         [](UpgradeContext& c) {
             return c.engine() != Engine::Postgres ||
                    RebuildDeclaredIndexes(c, TrxDetailTable(), [](const QString& name) {
                        return name == QLatin1String("IX_TrxDetail_ContactLineKeys") ||
                               name == QLatin1String("IX_TrxDetail_TeamAccountsKind") ||
                               name == QLatin1String("IX_TrxDetail_TeamJournalDate") ||
                               name == QLatin1String("IX_TrxDetail_TeamKindDate");
                    });
         }});
    // The card's document lists read the headers by the team's and the contact's keys: the
    // index on their texts went with every header written.
    schema.addStep(
        {61,
         QStringLiteral("Document headers keep no index on the contact's text"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamContactHeader"))},
         {}});
    // The tax ledgers and the inventory's lists find the lines by the team's and the account's
    // or the item's keys: each line written compares plain keys in those indexes rather than
    // case-insensitive texts.
    schema.addStep({62,
                    QStringLiteral("The tax ledgers' and the inventory's line indexes hold keys"),
                    {},
                    [](UpgradeContext& c) {
                        return RebuildDeclaredIndexes(c, TrxDetailTable(), [](const QString& name) {
                            return name.startsWith(QLatin1String("IX_TrxDetail_TeamTax")) ||
                                   name == QLatin1String("IX_TrxDetail_TeamItem") ||
                                   name == QLatin1String("IX_TrxDetail_TeamReference");
                        });
                    }});
    // Indexes a newer build declares on the headers, made in an older database.
    const auto headersIndexStep = [&schema](int number, const QString& description,
                                            const QString& index) {
        schema.addStep({number, description, {}, [index](UpgradeContext& c) {
                            return RebuildDeclaredIndexes(
                                c, TransactionsTable(),
                                [&index](const QString& name) { return name == index; });
                        }});
    };
    headersIndexStep(
        67, QStringLiteral("A customer's unpaid invoices are read in their order from an index"),
        QStringLiteral("IX_Transactions_ContactKeyNumberKey"));
    headersIndexStep(
        68, QStringLiteral("The invoice register's lists are read in their order from an index"),
        QStringLiteral("IX_Transactions_TeamStatusKeyNumberKey"));
    // A document found by its team and number is read from the index of its header's columns,
    // which leads with the same two: each header written no longer pays for a second one.
    schema.addStep(
        {73,
         QStringLiteral("Document headers keep no index on the team and number alone"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamNumber"))},
         {}});
    headersIndexStep(74, QStringLiteral("The headers' key holds the team's and the number's keys"),
                     QStringLiteral("UX_Transactions_Number"));
    // Invoices and cheques are found by their numbers' and the team's keys.
    schema.addStep(
        {75,
         QStringLiteral("Invoices and cheques are found by their numbers' keys"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TrxNumber"))},
         {}});
    // Indexes a newer build declares on the lines, built again in an older database.
    const auto linesIndexStep = [&schema](int number, const QString& description,
                                          const QStringList& indexes) {
        schema.addStep({number, description, {}, [indexes](UpgradeContext& c) {
                            return RebuildDeclaredIndexes(
                                c, TrxDetailTable(),
                                [&indexes](const QString& name) { return indexes.contains(name); });
                        }});
    };
    // A document's lines are found by the team's, the number's and the kind's keys, which each
    // line written compares as plain texts in the lines' key.
    linesIndexStep(
        76, QStringLiteral("The lines' key holds the team's, the number's and the kind's keys"),
        {QStringLiteral("UX_TrxDetail_NumberLine")});
    // The indexes on the team and one side's account alone only repeated the first columns of
    // the ledgers' ones, which serve every read they served: each line written paid for both.
    schema.addStep({77,
                    QStringLiteral("Document lines keep no index on the team and account alone"),
                    {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TrxDetail_TeamAccount")),
                     SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TrxDetail_TeamCredit"))},
                    {}});
    // The financial statements find the journal's lines and the lines of a kind by the team's
    // and the kind's keys.
    linesIndexStep(78, QStringLiteral("The lines' kind and journal indexes hold keys"),
                   {QStringLiteral("IX_TrxDetail_TeamJournalDate"),
                    QStringLiteral("IX_TrxDetail_TeamKindDate")});
    // The account ledgers find the lines posted to an account by the team's and the account's
    // keys.
    linesIndexStep(79,
                   QStringLiteral("The ledgers' line indexes hold the team's and account's keys"),
                   {QStringLiteral("IX_TrxDetail_TeamDebitDate"),
                    QStringLiteral("IX_TrxDetail_TeamCreditDate")});
    // The financial statements sum the lines of a kind from the index on the team's and the
    // kind's keys: the one on the team, the accounts and the kind served no other read.
    schema.addStep(
        {80,
         QStringLiteral("Document lines keep no index on the team, the accounts and the kind"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TrxDetail_TeamAccountsKind"))},
         {}});
    // A line that names no tax account, item or contact (every journal line) is written without
    // a step into those columns' indexes.
    linesIndexStep(
        82,
        QStringLiteral("The lines' tax, item and contact indexes hold the lines that "
                       "name one"),
        {QStringLiteral("IX_TrxDetail_TeamTax1"), QStringLiteral("IX_TrxDetail_TeamTax2"),
         QStringLiteral("IX_TrxDetail_TeamTax3"), QStringLiteral("IX_TrxDetail_Contact"),
         QStringLiteral("IX_TrxDetail_ContactLineKeys"), QStringLiteral("IX_TrxDetail_TeamItem")});
    // The control ledger and the accounting export read the team's lines by day from the index
    // on the team's key.
    linesIndexStep(83, QStringLiteral("The lines' index on the team and day holds the team's key"),
                   {QStringLiteral("IX_TrxDetail_TeamDate")});
    // The headers' index on the team, kind, status and numbers served what the one on the team,
    // kind, status and bank account serves (no read orders by the invoice or cheque number's
    // text any more): each header written paid for both.
    schema.addStep(
        {85,
         QStringLiteral("Document headers keep no index on the team, kind, status and numbers"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamStatusNumber"))},
         {}});
    // The reads of the team's documents of a kind and status compare the kind's and the
    // status's keys, which the register's index holds after the team: the index on the team,
    // kind, status and bank account's texts served no other read.
    schema.addStep(
        {86,
         QStringLiteral("Document headers keep no index on the team, kind, status and bank"),
         {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_TeamBank"))},
         {}});
    // The register's index finds the team by its key, which each header written compares as a
    // plain text, and on PostgreSQL holds what the invoice register's lists show and test.
    headersIndexStep(87,
                     QStringLiteral("The invoice register's lists are read from their index alone"),
                     QStringLiteral("IX_Transactions_TeamStatusKeyNumberKey"));
    // The header's index finds the team and the number by their keys, which each header written
    // compares as plain texts.
    headersIndexStep(88,
                     QStringLiteral("A document's header is found by its team's and number's keys"),
                     QStringLiteral("IX_Transactions_TeamNumberHeader"));
    // The control ledger finds the team's headers by day from the index on the team's key,
    // which each header written compares as a plain text.
    headersIndexStep(90, QStringLiteral("The headers' index by day holds the team's key"),
                     QStringLiteral("IX_Transactions_Date"));
    // Every read of a contact's documents finds them by the team's and the contact's keys, in
    // the index that leads with both: the one on the contact's text alone served none of them.
    schema.addStep({91,
                    QStringLiteral("Document headers keep no index on the contact's number alone"),
                    {SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_Transactions_Contact"))},
                    {}});
    // The register's index holds the contact type's key, which the lists' test of the types
    // allowed reads from it.
    headersIndexStep(
        96, QStringLiteral("The invoice register's lists find the contact types in their index"),
        QStringLiteral("IX_Transactions_TeamStatusKeyNumberKey"));
    // The lines' key and the current order lines' one tell a line's kind by its key.
    linesIndexStep(97, QStringLiteral("The lines' keys tell a line's kind by its key"),
                   {QStringLiteral("UX_TrxDetail_NumberLine"),
                    QStringLiteral("UX_TrxDetail_CurrentOrderLine")});
    // The card's documents and the line history's headers are found and ordered by the kind's
    // and the number's keys after the team's and the contact's.
    headersIndexStep(101,
                     QStringLiteral("The headers' index on the contact's key holds the kind's and "
                                    "the number's keys"),
                     QStringLiteral("IX_Transactions_ContactKeyHeader"));
    // A line that names no account on one side (a journal line names one side alone) is written
    // without a step into that side's ledger index.
    linesIndexStep(105,
                   QStringLiteral("The ledgers' line indexes hold the lines that name the side's "
                                  "account"),
                   {QStringLiteral("IX_TrxDetail_TeamDebitDate"),
                    QStringLiteral("IX_TrxDetail_TeamCreditDate")});
    // A customer's unpaid invoices come from an index that holds only those the receipt window
    // lists, with their status left out of its keys.
    headersIndexStep(108,
                     QStringLiteral("A customer's unpaid invoices are read from an index of those "
                                    "the list shows alone"),
                     QStringLiteral("IX_Transactions_ContactKeyNumberKey"));
    // A header that names no contact is written without a step into the index that finds a
    // contact's headers.
    headersIndexStep(112,
                     QStringLiteral("The headers' index on the contact's key holds the "
                                    "headers that name a contact"),
                     QStringLiteral("IX_Transactions_ContactKeyHeader"));
}

QString AccountNamedCondition(const QString& column)
{
    return QStringLiteral("quor_key(%1) <> ''").arg(column);
}

QString OwnNumberCondition()
{
    return QLatin1String(kOwnNumber);
}

QString UnpaidInvoiceCondition()
{
    return QString::fromUtf8(kUnpaidInvoice);
}

namespace
{
// Each column of the table (unqualified when the table is empty) compared by its key to a value
// bound in turn.
// The value's key is worked out in the statement's own subquery when `once` is set: a plan made
// without the values (a kept one) otherwise works it out again at every row it tests.
QString BoundKeysCondition(const QString& table, std::initializer_list<const char*> columns,
                           bool once = false)
{
    const QString t = table.isEmpty() ? QString() : table + QLatin1Char('.');
    const QString value =
        once ? QStringLiteral("(SELECT quor_key(?))") : QStringLiteral("quor_key(?)");
    QStringList terms;
    for (const char* column : columns)
        terms << QStringLiteral("quor_key(%1%2) = %3").arg(t, QLatin1String(column), value);
    return terms.join(QStringLiteral(" AND "));
}
} // namespace

QString DocumentLinesCondition(const QString& table)
{
    return BoundKeysCondition(table, {"NoOrganisme", "Transaction_Number"});
}

QString DocumentHeaderCondition(const QString& table)
{
    // The same keys as the lines' own: the header's index leads with them.
    return DocumentLinesCondition(table);
}

QString HeaderOfLinesCondition(const QString& header, const QString& lines, LinesTeam team)
{
    const QString teamKey = team == LinesTeam::Bound
                                ? QStringLiteral("quor_key(?)")
                                : QStringLiteral("quor_key(%1.NoOrganisme)").arg(lines);
    return QStringLiteral("quor_key(%1.NoOrganisme) = %2 AND quor_key(%1.Transaction_Number) = "
                          "quor_key(%3.Transaction_Number)")
        .arg(header, teamKey, lines);
}

QString LineKindCondition(const QString& table)
{
    return BoundKeysCondition(table, {"RecordType"});
}

QString DocumentLinesOfKindCondition(const QString& table)
{
    return BoundKeysCondition(table, {"NoOrganisme", "Transaction_Number", "RecordType"}, true);
}

QString ContactDocumentsCondition(const QString& table)
{
    return BoundKeysCondition(table, {"NoOrganisme", "ContactNumber"});
}

QString ContactDocumentKindCondition(const QString& table)
{
    // The kind's key as a document's lines name it.
    return LineKindCondition(table);
}

SqlStatement RefuseDocumentBatchIf(const QString& team, const QString& condition,
                                   QList<FieldValue> params)
{
    params.prepend(team);
    // Two copies, which the key refuses between themselves whether or not the row copied is one
    // the key holds (an order's cheque is not).
    return SqlStatement(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number) SELECT "
                       "r.NoOrganisme, r.Transaction_Number FROM (SELECT NoOrganisme, "
                       "Transaction_Number FROM Transactions WHERE quor_key(NoOrganisme) = "
                       "quor_key(?) AND Transaction_Number <> 'C' AND (%1) LIMIT 1) r CROSS "
                       "JOIN (SELECT 1 AS n "
                       "UNION ALL SELECT 2) twice")
            .arg(condition),
        std::move(params));
}

SqlStatement RefuseDocumentBatchUnless(const QString& team, const QString& number,
                                       const QString& condition, QList<FieldValue> params)
{
    QList<FieldValue> all{team, number, team, number};
    all.append(std::move(params));
    return SqlStatement(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number) SELECT ?, ? "
                       "FROM (SELECT 1 AS n UNION ALL SELECT 2) twice WHERE NOT EXISTS (SELECT 1 "
                       "FROM Transactions WHERE %1 AND (%2))")
            .arg(DocumentHeaderCondition(), condition),
        std::move(all));
}

} // namespace quorvane::core
