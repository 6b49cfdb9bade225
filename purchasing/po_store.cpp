/*
 * Builds the SQL that numbers, lists, opens and saves purchase orders, and runs part of it. Most
 * methods only return statements with their parameters, limited to the session's team; find,
 * header and currentLines read at once, and reserveNumber and write send batches. A new order
 * begins as an "XX" row that holds its number, and reservations left without lines are marked
 * reclaimed when a later number is reserved. For a save, saveBatch puts the line statements and
 * the header update behind a row lock and guards, and write turns a batch's result into an
 * outcome.
 */
#include "purchasing/po_store.h"

#include "core/data/document_tables.h"
#include "core/data/in_index_order.h"
#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "core/values/write_refusal.h"
#include "purchasing/store_calls.h"

#include <algorithm>

namespace quorvane::purchasing
{

using core::FieldValue;
using core::Recordset;
using core::ServerCallRetry;
using core::SqlStatement;

namespace
{

// Whether the text after the prefix is digits only, in SQL both engines run.
QString digitsOnly(const QString& expr)
{
    // Wraps the expression in ten REPLACE calls, one for each digit, and compares what is left
    // with the empty text: "12a" leaves "a" and fails. An empty text passes as well, so the caller
    // has to demand at least one character. The expression goes into the SQL as it stands and must
    // hold no % marker, which the second arg would fill.
    QString stripped = expr;
    for (char d = '0'; d <= '9'; ++d)
        stripped = QStringLiteral("REPLACE(%1, '%2', '')").arg(stripped).arg(QChar::fromLatin1(d));
    return stripped + QStringLiteral(" = ''");
}

} // namespace

// Pads to six digits, so 42 becomes the prefix and 000042. From 1000000 on the number grows longer
// and texts no longer sort as numbers do, which is why the highest one is sought as an integer.
QString FormatPONumber(qint64 value)
{
    return QString::fromLatin1(kPOPrefix) +
           QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0'));
}

SqlStatement POStore::highestNumberStatement() const
{
    // Up to 18 digits, so that the value fits a 64-bit integer on both engines.
    const QString suffix = QStringLiteral("SUBSTR(Transaction_Number, 4)");
    // SUBSTR counts from 1, so 4 is the first character after a prefix of three. The lengths 4 to
    // 21 stand for that prefix and 1 to 18 digits. When no row matches, MAX still gives one row,
    // holding null.
    return SqlStatement(
        QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) AS Highest FROM Transactions WHERE "
                       "quor_key(NoOrganisme) = quor_key(?) AND (%3) AND "
                       "SUBSTR(Transaction_Number, 1, 3) = ? AND "
                       "LENGTH(Transaction_Number) BETWEEN 4 AND 21 AND %2")
            .arg(suffix, digitsOnly(suffix), core::OwnNumberCondition()),
        {session_.CurrentTeam, QString::fromLatin1(kPOPrefix)});
}

// Makes the row that holds a number before the order has any content. Its type "XX" keeps it out
// of the find list and of headerStatement, which read 'PO' rows, while headerSaveStatement and the
// guards accept both types.
SqlStatement POStore::reserveStatement(const QString& number, const NewPOHeader& header) const
{
    // Server time in the same text form that reclaimStatement compares with, so a reservation's
    // age does not depend on the clock of the workstation.
    const QString stamp = core::ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return core::Insert(QStringLiteral("Transactions"), session_.CurrentTeam)
        .value(QStringLiteral("Transaction_Number"), number)
        .value(QStringLiteral("Trx_Number"), number)
        .value(QStringLiteral("RecordType"), QStringLiteral("XX"))
        .value(QStringLiteral("ContactNumber"), header.supplier)
        .value(QStringLiteral("Invoice_Number"), QStringLiteral("N/A"))
        .value(QStringLiteral("Ordered_By"), session_.UserFullName)
        .value(QStringLiteral("Status"), header.status)
        .value(QStringLiteral("Revision"), qint64(0))
        .value(QStringLiteral("Obsolete"), qint64(0))
        .value(QStringLiteral("LastUpdatedDate"), stamp)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .statement();
}

// Touches a reservation only if it is older than the limit and no line of any version carries its
// number. Rows already reclaimed are left out, or each later run would overwrite who reclaimed
// them and when. COALESCE lets a row with a null status through, since null <> ? would never hold.
SqlStatement POStore::reclaimStatement() const
{
    // Read once for both texts, so that the stamp and the age limit are counted from the same
    // moment.
    const QDateTime now = core::ServerNow(session_);
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString before =
        now.addSecs(-kAbandonedReservationSecs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Retired as an erased document is, never removed: the row keeps its number out of the
    // series and tells who reclaimed it when.
    return SqlStatement(
        QStringLiteral(
            "UPDATE Transactions SET Status = ?, LastUpdatedDate = ?, LastUpdatedBy = "
            "?, MachineID = ? WHERE quor_key(NoOrganisme) = quor_key(?) AND "
            "quor_key(RecordType) = quor_key('XX') AND "
            "SUBSTR(Transaction_Number, 1, 3) = ? AND LastUpdatedDate < ? AND "
            "COALESCE(Status, '') <> ? AND NOT EXISTS (SELECT 1 FROM TrxDetail d "
            "WHERE quor_key(d.NoOrganisme) = quor_key(Transactions.NoOrganisme) AND "
            "quor_key(d.Transaction_Number) = quor_key(Transactions.Transaction_Number))"),
        {po_status::kReclaimed, stamp, session_.CurrentUserID, session_.SessionMachineID,
         session_.CurrentTeam, QString::fromLatin1(kPOPrefix), before, po_status::kReclaimed});
}

// Gives the number reserved, or an empty text for a read-only user, a failed read, a failed write
// or when the tries run out. The caller cannot tell these apart from the result.
QString POStore::reserveNumber(const NewPOHeader& header)
{
    if (core::IsReadOnlyUser(session_))
        return QString();
    for (int attempt = 0; attempt < kReserveTries; ++attempt) {
        // Read outside the batch that inserts, so two sessions may see the same highest number.
        // Both see 41 and try 42; the unique key lets one through, and the other reads again, sees
        // 42 and tries 43. Reading inside the loop is what makes another attempt useful.
        const auto highest =
            ReadRows(session_, QStringLiteral("GetPONumber"), highestNumberStatement());
        if (!highest)
            return QString();
        // A team without a number yet gives null, which counts as 0, so its first number is 1.
        const FieldValue top = highest->rowCount() ? highest->value(0, 0) : FieldValue();
        const QString number = FormatPONumber((top.isNull() ? 0 : top.toInteger()) + 1);
        ServerCallRetry call(session_, QStringLiteral("AddPOHeader"));
        // The number is fixed within this batch, so sending it again after a key violation would
        // fail the same way. The loop takes over with a fresh number instead.
        call.endTriesOn(core::IsUniqueKeyViolation);
        // The reclaim and the new reservation commit together, and the number was read above
        // every reservation reclaimed: the series never falls back on a number it gave.
        const int added =
            call.ExecuteSQL(core::SqlBatch{reclaimStatement(), reserveStatement(number, header)});
        if (call.ok() && added == 1)
            return number;
        // Only a number taken meanwhile is worth another try.
        if (!core::IsUniqueKeyViolation(call.status().debugInfo))
            return QString();
    }
    // Reached when each attempt lost its number to another reservation.
    return QString();
}

// Sends a batch, usually one from saveBatch, and tells apart a change made by someone else
// (Stale), an error (Failed) and an answer that never came (Unknown).
POWriteOutcome POStore::write(const core::SqlBatch& batch, bool countMustBeOne,
                              core::PendingSave& pending)
{
    if (core::IsReadOnlyUser(session_))
        return POWriteOutcome::ReadOnly;
    ServerCallRetry call(session_, QStringLiteral("UpdatePO"));
    // The guards refuse a batch by provoking a key violation. Trying again would meet the same
    // refusal.
    call.endTriesOn(core::IsUniqueKeyViolation);
    const int count = call.ExecuteSQL(batch, pending);
    // Has to be asked before ok(): when the outcome is unknown the batch may have been committed,
    // and reporting it as Failed would invite the user to save twice.
    if (call.status().outcomeUnknown)
        return POWriteOutcome::Unknown;
    // A key violation is how a guard says that the order or one of its lines is no longer as
    // shown, hence Stale and not Failed.
    if (!call.ok())
        return core::IsUniqueKeyViolation(call.status().debugInfo) ? POWriteOutcome::Stale
                                                                   : POWriteOutcome::Failed;
    // An update whose conditions match no row is no error to the engine, so the count alone
    // reveals that the row has changed.
    if (countMustBeOne && count != 1)
        return POWriteOutcome::Stale;
    return POWriteOutcome::Written;
}

SqlStatement POStore::findStatement(const POFindFilters& f) const
{
    // The team and the kind are matched by their keys, as the find list's index holds them, and
    // the status by its key: one text folded a row, where comparing the texts folds both.
    QString sql = QStringLiteral(
        "SELECT Transaction_Number, Trx_Number, Status, ContactType, Requisition_Number, "
        "Requisition_By, NoOrganisme, DataOwner, LastUpdatedDate, LastUpdatedBy, ContactNumber, "
        "RecordType, MachineID, PaymentTerms, Trx_Type, Trx_Date, Trx_Printed_Date, Trx_Amount, "
        "Trx_Cashed_Date, ContactName, PaymentMode, AddressA, AddressB, AddressC, State, "
        "Postal_Code, Country, Reason, ContactPerson, Phone, Langue, Succursale, Revision FROM "
        "Transactions WHERE quor_key(RecordType) = 'po' AND quor_key(NoOrganisme) = quor_key(?)");
    // Values are bound by position. Each condition added below must append its value in the same
    // step, or those after it would shift to the wrong marker.
    QList<FieldValue> params{session_.CurrentTeam};
    if (!f.showClosed) {
        sql += QStringLiteral(" AND quor_key(Status) <> quor_key(?)");
        params.append(po_status::kClosed);
    }
    // Adds a condition only for a filter that is not blank. The column name becomes part of the
    // SQL and must come from the code, while the typed text is bound: " 0012 " becomes 0012%. A %
    // or _ inside the typed text works as a wildcard too.
    const auto beginsWith = [&](const QString& column, const QString& typed) {
        if (typed.trimmed().isEmpty())
            return;
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ?");
        params.append(typed.trimmed() + QLatin1Char('%'));
    };
    beginsWith(QStringLiteral("Requisition_Number"), f.requisitionNumber);
    beginsWith(QStringLiteral("Transaction_Number"), f.poNumber);
    // Requester and branch are compared whole after trimming, unlike the two numbers, which match
    // by their beginning.
    if (!f.requester.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Requisition_By = ?");
        params.append(f.requester.trimmed());
    }
    if (!f.branch.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Succursale = ?");
        params.append(f.branch.trimmed());
    }
    // By the number's key, which orders as the number does without regard to case: both
    // engines read it from the team's index in that order. A team's orders lie apart among the
    // other teams' rows, which, left to itself, PostgreSQL costs as pages read from disk.
    sql += QStringLiteral(" ORDER BY quor_key(Transaction_Number) COLLATE quor_bytes, ID");
    return core::InIndexOrder(SqlStatement(sql, params));
}

std::optional<Recordset> POStore::find(const POFindFilters& filters)
{
    return ReadRows(session_, QStringLiteral("CmdChercher"), findStatement(filters));
}

SqlStatement POStore::headerStatement(const QString& number) const
{
    // The server's time comes with the header in the same read. A number still reserved gives no
    // row here, because its type is "XX" and not 'PO'. Team and number fill the header condition
    // in that order.
    return SqlStatement(QStringLiteral("SELECT Transactions.*, quor_now() AS ServerConnectTime "
                                       "FROM Transactions WHERE RecordType = 'PO' AND %1")
                            .arg(core::DocumentHeaderCondition()),
                        {session_.CurrentTeam, number.trimmed()});
}

std::optional<Recordset> POStore::header(const QString& number)
{
    return ReadRows(session_, QStringLiteral("CmdShowDetails"), headerStatement(number));
}

SqlStatement POStore::currentLinesStatement(const QString& number) const
{
    // Revising a line keeps its old version with Obsolete at -1, so without this condition the
    // order would show each revised line several times.
    return SqlStatement(QStringLiteral("SELECT * FROM TrxDetail WHERE Obsolete = 0 AND %1 "
                                       "ORDER BY Line_Number, ID")
                            .arg(core::DocumentLinesCondition()),
                        {session_.CurrentTeam, number.trimmed()});
}

std::optional<Recordset> POStore::currentLines(const QString& number)
{
    return ReadRows(session_, QStringLiteral("CmdShowDetails Lines"),
                    currentLinesStatement(number));
}

// The status the user was shown is part of the condition. If another session has changed it since,
// no row matches and nothing is overwritten; write reports that as Stale when it is told that the
// count must be one.
SqlStatement POStore::headerSaveStatement(const QString& number, const QString& shownStatus,
                                          const POColumns& columns) const
{
    core::Update u(QStringLiteral("Transactions"), session_.CurrentTeam);
    for (const auto& c : columns)
        u.set(c.first, c.second);
    u.whereKey(QStringLiteral("Transaction_Number"), number)
        .where(QStringLiteral("Status"), shownStatus)
        .teamByKey();
    // Text can be added here because the update ends with its conditions. The addition holds no
    // marker, so the parameters keep their places.
    SqlStatement st = u.statement();
    // The number reserved for a new order holds an "XX" header until its first line.
    st.text += QStringLiteral(" AND RecordType IN ('PO', 'XX')");
    return st;
}

namespace
{

// Copies the header's own key into a new row when the condition holds: the unique key on team
// and number refuses it, and with it the whole batch.
SqlStatement refuseBatchIf(const QString& team, const QString& number, const QString& condition,
                           QList<FieldValue> params)
{
    // Goes to the front because its marker stands before those of the caller's condition. The
    // brackets around that condition keep an OR inside it from reaching the number and type tests.
    params.prepend(number.trimmed());
    return core::RefuseDocumentBatchIf(
        team,
        QStringLiteral("quor_key(Transaction_Number) = quor_key(?) AND RecordType IN ('PO', "
                       "'XX') AND (%1)")
            .arg(condition),
        std::move(params));
}

} // namespace

// The order of the batch matters: lock, guards, lines, header. If the window shows one status and
// another session has stored a different one, the last guard's condition holds, its insert breaks
// the unique key and none of the batch is kept. COALESCE makes a null status count as an empty
// one, so it can be compared at all.
core::SqlBatch POStore::saveBatch(const QString& number, const QString& shownStatus,
                                  const core::SqlBatch& lineStatements,
                                  const SqlStatement& headerSave) const
{
    // The no-op update takes the header's row lock first, so that no other session changes its
    // status between the check and the save; every save of the order takes it in this order.
    core::SqlBatch batch{
        SqlStatement(QStringLiteral("UPDATE Transactions SET Status = Status WHERE %1 AND "
                                    "RecordType IN ('PO', 'XX')")
                         .arg(core::DocumentHeaderCondition()),
                     {session_.CurrentTeam, number.trimmed()}),
        // A header gone, or a reservation reclaimed, takes no line.
        core::RefuseDocumentBatchUnless(
            session_.CurrentTeam, number.trimmed(),
            QStringLiteral("RecordType IN ('PO', 'XX') AND COALESCE(Status, '') <> ?"),
            {po_status::kReclaimed}),
        refuseBatchIf(session_.CurrentTeam, number, QStringLiteral("COALESCE(Status, '') <> ?"),
                      {shownStatus})};
    // The lines come after the guards, so they are written once the header is known to exist, not
    // to be reclaimed and to have the status shown.
    batch.append(lineStatements);
    // Has to come last: it may change the status, and a guard running after it would compare the
    // new status with the one shown and refuse the order's own save.
    batch.append(headerSave);
    return batch;
}

// Refuses the batch if the line has been superseded or is gone. It belongs ahead of the statements
// that change the same line: after reviseStatements the old ID is obsolete, and the guard would
// refuse its own batch.
SqlStatement POStore::lineStillCurrentGuard(const QString& number, qint64 id) const
{
    return refuseBatchIf(session_.CurrentTeam, number,
                         QStringLiteral("NOT EXISTS (SELECT 1 FROM TrxDetail WHERE ID = ? AND "
                                        "NoOrganisme = ? AND Obsolete = 0)"),
                         {id, session_.CurrentTeam});
}

SqlStatement POStore::newLineStatement(const QString& number, const QString& supplier,
                                       int lineNumber, const POColumns& columns) const
{
    core::Insert ins(QStringLiteral("TrxDetail"), session_.CurrentTeam);
    // A new line starts as revision 0 and current. Later versions come from reviseStatements,
    // which copies the row under a higher revision given by the caller.
    ins.value(QStringLiteral("Transaction_Number"), number)
        .value(QStringLiteral("ContactNumber"), supplier)
        .value(QStringLiteral("Line_Number"), qint64(lineNumber))
        .value(QStringLiteral("Revision"), qint64(0))
        .value(QStringLiteral("RecordType"), QStringLiteral("PO"))
        .value(QStringLiteral("InvoiceNumber"), QStringLiteral("N/A"))
        .value(QStringLiteral("Obsolete"), qint64(0));
    for (const auto& c : columns)
        ins.value(c.first, c.second);
    return ins.statement();
}

SqlStatement POStore::lineUpdateStatement(qint64 id, const POColumns& columns) const
{
    core::Update u(QStringLiteral("TrxDetail"), session_.CurrentTeam);
    for (const auto& c : columns)
        u.set(c.first, c.second);
    // Changes the line in place without a new version. If the line was superseded meanwhile this
    // matches no row and raises no error, so lineStillCurrentGuard is needed to make that visible.
    return u.where(QStringLiteral("ID"), id).where(QStringLiteral("Obsolete"), qint64(0));
}

core::SqlBatch POStore::reviseStatements(qint64 id, const QString& stamp, int newRevision,
                                         const POColumns& columns) const
{
    // Stamps the old row with who replaced it and when. The copy's EffectiveDate takes the same
    // stamp, so the end of one version is the start of the next.
    const SqlStatement supersede = core::Update(QStringLiteral("TrxDetail"), session_.CurrentTeam)
                                       .set(QStringLiteral("LastUpdatedDate"), stamp)
                                       .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
                                       .set(QStringLiteral("MachineID"), session_.SessionMachineID)
                                       .set(QStringLiteral("Obsolete"), qint64(-1))
                                       .where(QStringLiteral("ID"), id)
                                       .where(QStringLiteral("Obsolete"), qint64(0));

    // These three are appended after the caller's columns, and the search below stops at the first
    // match, so a column of the same name in columns would win over them.
    POColumns overrides = columns;
    overrides.append({QStringLiteral("Obsolete"), qint64(0)});
    overrides.append({QStringLiteral("Revision"), qint64(newRevision)});
    overrides.append({QStringLiteral("EffectiveDate"), stamp});
    // The column list comes from the declared schema and not from a fixed text, so a column added
    // to the table later is carried into new versions without a change here.
    const core::TableDecl& table = core::Schema::instance().require(QStringLiteral("TrxDetail"));
    QStringList names;
    QStringList sources;
    QList<FieldValue> params;
    for (const core::ColumnDecl& c : table.columns) {
        // The engine assigns the copy's identity value. Copying the old one would give two
        // versions the same ID, by which the guard and the updates tell them apart.
        if (c.type == core::ColumnType::Identity)
            continue;
        names.append(c.name);
        const auto given = std::find_if(overrides.cbegin(), overrides.cend(), [&](const auto& o) {
            return o.first.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        // Without a new value the column selects itself and keeps what the old row holds. With one
        // it becomes a marker: Obsolete reads from ?, an unchanged Item_Number from Item_Number.
        // Parameters are added in the table's column order, which is the order of the markers.
        if (given == overrides.cend()) {
            sources.append(c.name);
        } else {
            sources.append(QStringLiteral("?"));
            params.append(c.fit(given->second));
        }
    }
    // The loop above goes through the table's columns and would silently drop a value whose name
    // matches none of them. This check brings a misspelt name to light.
    for (const auto& o : overrides)
        table.requireColumn(o.first);
    // Last, because their markers stand in the WHERE clause after the whole select list.
    params.append(id);
    params.append(session_.CurrentTeam);
    const SqlStatement copy(
        QStringLiteral("INSERT INTO TrxDetail (%1) SELECT %2 FROM TrxDetail "
                       "WHERE ID = ? AND NoOrganisme = ?")
            .arg(names.join(QStringLiteral(", ")), sources.join(QStringLiteral(", "))),
        params);
    // The copy finds its source by ID and team and does not look at Obsolete, since the first
    // statement has just set it. If the line was already superseded, the first changes nothing
    // while the copy would still add a current row; lineStillCurrentGuard ahead of the pair
    // prevents that.
    return {supersede, copy};
}

SqlStatement POStore::lineVersionsStatement(const QString& number, int lineNumber,
                                            const QString& recordType) const
{
    // Receipts get a short list of columns ordered by reception date, other kinds all columns in
    // order of ID. Obsolete is not tested, so superseded versions are included.
    const bool receipts = recordType == QLatin1String("SH");
    // The % markers are numbered by argument and not by place, but the bound values follow the
    // order of the question marks: team, number, kind, then line.
    return SqlStatement(
        QStringLiteral("SELECT %1 FROM TrxDetail WHERE %3 AND %4 AND Line_Number = ? ORDER BY %2")
            .arg(receipts ? QStringLiteral("ID, Line_Number, Revision, Qty_Received_Today, "
                                           "Qty_Received, EffectiveDate, Date_Reception, "
                                           "Date_Promise, LastUpdatedBy")
                          : QStringLiteral("*"),
                 receipts ? QStringLiteral("Date_Reception, ID") : QStringLiteral("ID"),
                 core::DocumentLinesCondition(), core::LineKindCondition()),
        {session_.CurrentTeam, number.trimmed(), recordType, qint64(lineNumber)});
}

SqlStatement POStore::supplierItemsStatement(const QString& supplier) const
{
    // DISTINCT covers all five columns together, so an item bought at two prices gives two rows.
    // Superseded lines are read as well, so earlier prices remain in the result.
    return SqlStatement(
        QStringLiteral("SELECT DISTINCT Item_Number, Measure, UnitPrice, DebitGLAccount, "
                       "Vendor_Item_Number FROM TrxDetail WHERE ContactNumber = ? AND "
                       "ContactNumber IS NOT NULL AND NoOrganisme = ? AND RecordType = 'PO' "
                       "ORDER BY Item_Number, "
                       "Vendor_Item_Number, Measure, UnitPrice, DebitGLAccount"),
        {supplier.trimmed(), session_.CurrentTeam});
}

SqlStatement POStore::branchesStatement(const QString& branchType) const
{
    // The caller supplies the contact type that stands for a branch. ID settles the order of equal
    // numbers.
    return SqlStatement(QStringLiteral("SELECT Numero, ContactNumber FROM Contacts WHERE "
                                       "ContactType = ? AND NoOrganisme = ? ORDER BY Numero, ID"),
                        {branchType, session_.CurrentTeam});
}

SqlStatement POStore::requestersStatement() const
{
    // Lists each requester once in the spelling stored, which suits findStatement, where the
    // requester is compared as a whole.
    return SqlStatement(QStringLiteral("SELECT DISTINCT Requisition_By FROM Transactions WHERE "
                                       "quor_key(NoOrganisme) = quor_key(?) AND "
                                       "quor_key(RecordType) = quor_key('PO') "
                                       "AND Requisition_By IS NOT NULL ORDER BY Requisition_By"),
                        {session_.CurrentTeam});
}

SqlStatement POStore::paymentTermsStatement() const
{
    // Read from the team's contacts of all types, so a term appears as soon as one contact uses
    // it; there is no separate table of terms here.
    return SqlStatement(QStringLiteral("SELECT DISTINCT PaymentTerms FROM Contacts WHERE "
                                       "NoOrganisme = ? AND PaymentTerms IS NOT NULL ORDER BY "
                                       "PaymentTerms"),
                        {session_.CurrentTeam});
}

SqlStatement POStore::carriersStatement() const
{
    // Built like the payment terms, from the shipping text of the team's contacts; contacts
    // without one add no row.
    return SqlStatement(QStringLiteral("SELECT DISTINCT ShippedVia FROM Contacts WHERE "
                                       "NoOrganisme = ? AND ShippedVia IS NOT NULL ORDER BY "
                                       "ShippedVia"),
                        {session_.CurrentTeam});
}

SqlStatement POStore::chartStatement() const
{
    // Leaves out obsolete accounts. ID keeps the order stable should two rows carry the same
    // account number.
    return SqlStatement(QStringLiteral("SELECT * FROM PostesGL WHERE NoOrganisme = ? AND "
                                       "Obsolete = 0 ORDER BY PosteGL, ID"),
                        {session_.CurrentTeam});
}

} // namespace quorvane::purchasing
