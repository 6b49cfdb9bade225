/*
 * Builds and runs the reads behind the payment-request window. Each read is a pair: a const method
 * returns the SQL with its bound values, and its partner passes that to ReadRows with the session
 * and a short label. The values are positional, so their order must follow the question marks in
 * the text. The team is taken from the session when the statement is built, so a statement kept
 * across a change of team would still ask for the old one.
 */
#include "purchasing/payments/pay_request_store.h"

#include "core/data/document_tables.h"
#include "core/data/row_reader.h"
#include "core/values/session_state.h"
#include "purchasing/po_store.h"
#include "purchasing/store_calls.h"

namespace quorvane::purchasing
{

using core::Recordset;
using core::SqlStatement;

// The condition on d.Obsolete turns the LEFT JOIN into an inner one in effect: an order without a
// current line has NULL there and is dropped.
SqlStatement PayRequestStore::listStatement(const QString& typed) const
{
    QString sql = QStringLiteral(
        "SELECT t.Transaction_Number, t.Trx_Date, t.ContactName FROM Transactions t LEFT JOIN "
        "TrxDetail d ON quor_key(d.NoOrganisme) = quor_key(t.NoOrganisme) AND "
        "quor_key(d.Transaction_Number) = quor_key(t.Transaction_Number) WHERE "
        "quor_key(t.NoOrganisme) = quor_key(?) AND quor_key(t.RecordType) = quor_key('PO') AND "
        "d.Obsolete = 0");
    // The team's question mark comes first in the text; each branch below appends its values after
    // it, in the order of its own conditions.
    QList<core::FieldValue> params{session_.CurrentTeam};
    const QString number = typed.trimmed();
    if (number.isEmpty()) {
        // Text compares without regard to case: this finds the stored "Engagé".
        sql += QStringLiteral(" AND quor_key(t.Status) = quor_key(?) AND d.Qty_ToBe_Invoiced > 0");
        // Decoded as UTF-8 because é takes two bytes there; read as Latin-1 it would become two
        // characters and match no status.
        params.append(QString::fromUtf8("engagé"));
    } else {
        sql +=
            QStringLiteral(" AND quor_key(t.Transaction_Number) = quor_key(?) AND t.Status <> ?");
        // The number fills the first new question mark and the excluded status the second. An
        // order whose status is NULL is left out too, since a comparison with NULL is not true.
        params += {number, po_status::kStored};
    }
    // The ID settles the order of lines that share a number.
    sql += QStringLiteral(" ORDER BY t.Transaction_Number, d.Line_Number, d.ID");
    return SqlStatement(sql, params);
}

std::optional<Recordset> PayRequestStore::list(const QString& typed)
{
    return ReadRows(session_, QStringLiteral("CmdChercher"), listStatement(typed));
}

SqlStatement PayRequestStore::paymentTermsStatement() const
{
    // Only NULL terms are excluded; an empty text would come back as one of the terms.
    return SqlStatement(QStringLiteral("SELECT DISTINCT PaymentTerms FROM Contacts WHERE "
                                       "NoOrganisme = ? AND PaymentTerms IS NOT NULL ORDER BY "
                                       "PaymentTerms"),
                        {session_.CurrentTeam});
}

std::optional<Recordset> PayRequestStore::paymentTerms()
{
    return ReadRows(session_, QStringLiteral("Form_Activate"), paymentTermsStatement());
}

SqlStatement PayRequestStore::contactStatement(const QString& contactNumber) const
{
    // Here the contact number is bound before the team, following the WHERE clause.
    return SqlStatement(
        QStringLiteral("SELECT ContactName, AddressA, AddressB, AddressC, State, Postal_Code, "
                       "Country, Langue, ContactName1, AddressA1, AddressB1, AddressC1, State1, "
                       "Postal_Code1, Country1, Langue1, TPSnumber, TVPnumber FROM Contacts "
                       "WHERE ContactNumber = ? AND NoOrganisme = ?"),
        {contactNumber.trimmed(), session_.CurrentTeam});
}

std::optional<Recordset> PayRequestStore::contact(const QString& contactNumber)
{
    return ReadRows(session_, QStringLiteral("CmdShowDetails Contact"),
                    contactStatement(contactNumber));
}

SqlStatement PayRequestStore::glAccountStatement(const QString& account) const
{
    return SqlStatement(QStringLiteral("SELECT COUNT(*) AS Accounts FROM Location_GL WHERE "
                                       "compte_gl = ?"),
                        {account.trimmed()});
}

std::optional<bool> PayRequestStore::glAccountExists(const QString& account)
{
    const auto rs =
        ReadRows(session_, QStringLiteral("txtGLaccount_LostFocus"), glAccountStatement(account));
    // COUNT(*) returns one row even when no account matches, so a result without rows counts as a
    // failed read. Callers must keep nullopt apart from false, which means the account was looked
    // for and not found.
    if (!rs || rs->rowCount() == 0)
        return std::nullopt;
    return core::RowReader(*rs, 0).integer(QStringLiteral("Accounts")) > 0;
}

SqlStatement PayRequestStore::chequesStatement(const QString& orderNumber) const
{
    // The inserted condition has to supply two question marks, the team's and then the order
    // number's. The ID makes the order of cheques of the same date definite.
    return SqlStatement(QStringLiteral("SELECT * FROM Transactions WHERE RecordType = 'AP' AND "
                                       "%1 ORDER BY Trx_Date DESC, ID DESC")
                            .arg(core::DocumentHeaderCondition()),
                        {session_.CurrentTeam, orderNumber.trimmed()});
}

std::optional<Recordset> PayRequestStore::cheques(const QString& orderNumber)
{
    return ReadRows(session_, QStringLiteral("DisplayChecks"), chequesStatement(orderNumber));
}

} // namespace quorvane::purchasing
