/*
 * Reads, updates and inserts the current team's contact rows through bound SQL statements sent by
 * a retrying call object. Reads report a failed call apart from an empty answer where callers need
 * the difference, as an unset optional or -1. Writes take a list of ContactColumns, let the
 * builder fit the texts, then put the exact values back before sending. The caller's PendingSave
 * travels with a write so that a sending whose answer was lost can be settled later, and
 * outcomeUnknown_ tells whether the last write ended in doubt.
 */
#include "contacts/card/contact_store.h"

#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_statement.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/session_state.h"

#include <stdexcept>

namespace quorvane::contacts
{

using namespace core;

namespace
{
const QString kTable = QStringLiteral("Contacts");

// The builders trim every text; the padded keyword list keeps its blanks, so its bound value
// is put back as given once the statement is built. `first` is the place of the first column's
// value among the statement's values.
void keepExactValues(SqlStatement& st, const ContactColumns& columns, int first)
{
    // Column i must own the value at first + i, so the builder has to be fed the columns in list
    // order with one value apiece. For an insert, first is 1: the value of columns[2] is
    // params[3].
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].exact)
            st.params[first + i] = columns[i].value;
}

SqlStatement reRead(const QString& team, const QString& contactNumber)
{
    // The bound values follow the question marks, number before team, which is the reverse of this
    // function's parameters.
    return SqlStatement(
        QStringLiteral("SELECT * FROM Contacts WHERE ContactNumber = ? AND NoOrganisme = ?"),
        {contactNumber, team});
}
} // namespace

std::optional<Recordset> ContactStore::byNumber(const QString& contactNumber)
{
    ServerCallRetry call(session_);
    return call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT Contacts.*, quor_now() AS ServerConnectTime FROM Contacts "
                       "WHERE ContactNumber = ? AND NoOrganisme = ?"),
        {contactNumber, session_.CurrentTeam}));
}

bool ContactStore::update(int rowID, const ContactColumns& columns)
{
    // This record ends with the call, so a lost answer can't be settled later through it; the
    // card's own save passes a record that outlives the call.
    PendingSave once;
    return update(rowID, columns, once);
}

bool ContactStore::update(int rowID, const ContactColumns& columns, PendingSave& pending)
{
    Update up(kTable, session_.CurrentTeam);
    for (const ContactColumn& c : columns)
        up.set(c.column, c.value);
    // The row is named by its ID; the builder adds the team filter after it.
    up.where(QStringLiteral("ID"), rowID);
    SqlStatement st = up.statement();
    keepExactValues(st, columns, 0);
    ServerCallRetry call(session_);
    const int changed = call.ExecuteSQL(SqlBatch{st}, pending);
    // Overwritten at every update, so the flag speaks of the latest write only. Callers read it
    // right after a false result.
    outcomeUnknown_ = call.status().outcomeUnknown;
    return call.ok() && changed > 0;
}

namespace
{
FieldValue columnValue(const ContactColumns& columns, const char* name)
{
    for (const ContactColumn& c : columns)
        if (c.column == QLatin1String(name))
            return c.value;
    // ownRow relies on its three stamp columns being in the list, as a missing one would be bound
    // as an empty value. ContactsFormLogic::buildColumns appends them for inserts and updates
    // alike.
    return {};
}
} // namespace

std::optional<Recordset> ContactStore::ownRow(const QString& number, const ContactColumns& columns)
{
    ServerCallRetry call(session_, QStringLiteral("Retry Get Contact"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT * FROM Contacts WHERE ContactNumber = ? AND NoOrganisme = ? AND "
                       "LastUpdatedBy = ? AND MachineID = ? AND LastUpdatedDate = ?"),
        {number, session_.CurrentTeam, columnValue(columns, "LastUpdatedBy"),
         columnValue(columns, "MachineID"), columnValue(columns, "LastUpdatedDate")}));
    // No row and a failed read give the same answer here: neither proves that the insert was
    // stored.
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return std::nullopt;
    return rs;
}

QString ContactStore::storedNumber(const QString& contactNumber)
{
    return Schema::instance()
        .require(kTable)
        .requireColumn(QStringLiteral("ContactNumber"))
        .fit(FieldValue(contactNumber))
        .toText();
}

InsertOutcome ContactStore::insert(const QString& contactNumber, const ContactColumns& columns,
                                   Recordset& row, PendingSave& pending)
{
    // Cleared first, since the paths that return Inserted, Duplicate or Failed don't set it.
    outcomeUnknown_ = false;
    Insert ins(kTable, session_.CurrentTeam);
    for (const ContactColumn& c : columns)
        ins.value(c.column, c.value);
    SqlStatement st = ins.statement();
    // The team code is the builder's first value.
    keepExactValues(st, columns, 1);
    ServerCallRetry call(session_);
    call.endTriesOn(IsUniqueKeyViolation);
    // The re-read looks for the number as the insert stored it.
    const QString stored = storedNumber(contactNumber);
    auto rs = call.ExecSQLReturnRs(st, reRead(session_.CurrentTeam, stored), pending);
    if (!call.ok()) {
        if (!call.status().outcomeUnknown)
            return IsUniqueKeyViolation(call.status().debugInfo) ? InsertOutcome::Duplicate
                                                                 : InsertOutcome::Failed;
        // Every answer was lost, though the insert may have committed: a row of this number
        // that this very save wrote tells it did.
        if (auto own = ownRow(stored, columns)) {
            // The row found proves the insert was stored, so nothing is left for the next save to
            // settle.
            pending.forget();
            row = *own;
            return InsertOutcome::Inserted;
        }
        outcomeUnknown_ = true;
        return InsertOutcome::Unknown;
    }
    if (!rs || rs->rowCount() == 0) {
        ServerCallRetry again(session_, QStringLiteral("Retry Get Contact"));
        rs = again.ReturnRs(reRead(session_.CurrentTeam, stored));
        if (!again.ok() || !rs || rs->rowCount() == 0)
            return InsertOutcome::Failed;
    }
    row = *rs;
    return InsertOutcome::Inserted;
}

int ContactStore::countNumber(const QString& contactNumber)
{
    ServerCallRetry call(session_, QStringLiteral("cmdNewContact"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE ContactNumber = ? AND NoOrganisme = ?"),
        {contactNumber, session_.CurrentTeam}));
    // COUNT(*) without GROUP BY gives one row even when nothing matches, so an empty recordset is
    // treated as a failed call and 0 stays a real count.
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return -1;
    return int(rs->value(0, 0).toInteger());
}

std::optional<QStringList> ContactStore::highestNumbers(const QString& typeKey)
{
    ServerCallRetry call(session_, QStringLiteral("FindNextContacNumber"));
    auto rs = call.ReturnRs(
        // Every number of the type: the highest by value may be the shortest text (CT100
        // after CT0099), which no order of the texts finds.
        SqlStatement(QStringLiteral("SELECT Numero, quor_now() AS ServerConnectTime FROM Contacts "
                                    "WHERE ContactType = ? AND NoOrganisme = ?"),
                     {typeKey, session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    QStringList numbers;
    for (int r = 0; r < rs->rowCount(); ++r)
        numbers << RowReader(*rs, r).text(QStringLiteral("Numero"));
    return numbers;
}

std::optional<QStringList> ContactStore::distinctValues(const QString& column)
{
    // A column name can't be a bound value, so it is spliced into the text, and this list limits
    // what can get there. One arg() call fills both %1 places.
    static const QStringList allowed = {QStringLiteral("PaymentTerms"), QStringLiteral("Currency"),
                                        QStringLiteral("ShippedVia")};
    if (!allowed.contains(column))
        throw std::logic_error("not a pick-list column of Contacts");
    ServerCallRetry call(session_, QStringLiteral("Get Succursales"));
    auto rs = call.ReturnRs(
        SqlStatement(QStringLiteral("SELECT DISTINCT %1 FROM Contacts WHERE NoOrganisme = ? "
                                    "ORDER BY %1 ASC")
                         .arg(column),
                     {session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    QStringList values;
    for (int r = 0; r < rs->rowCount(); ++r) {
        RowReader row(*rs, r);
        // Nulls are skipped, but a stored empty text stays in the list.
        if (!row.isNull(column))
            values << row.text(column);
    }
    return values;
}

} // namespace quorvane::contacts
