/*
 * Finds the contacts a cheque can be written to. ChequePayeeSearch::find first checks the contact
 * type against those the session allows for cheques, then has PayeeSearchStatement build the SQL
 * and runs it through ServerCallRetry. Typed text travels as bound parameters, with LIKE's special
 * characters escaped on the way.
 */
#include "accounting/cheque_payee.h"

#include "accounting/register_shell.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::accounting
{

namespace
{

// '!' escapes LIKE's wildcards and itself.
QString Literal(const QString& typed)
{
    QString out;
    // Room for the worst case, where each character needs an escape. "5%_a" becomes "5!%!_a".
    out.reserve(typed.size() * 2);
    for (QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

} // namespace

core::SqlStatement PayeeSearchStatement(const QString& team, const QString& frenchType,
                                        const QString& namePart, const QString& numberPart)
{
    // Parameters are bound by position, so each condition added below must append its text and its
    // values together: team, type, the name twice, then the number.
    core::SqlStatement st(
        QStringLiteral("SELECT Obsolete, Inactive, NoOrganisme, ContactNumber, ContactType, "
                       "Numero, FirstName, ContactName FROM Contacts WHERE Obsolete = 0 AND "
                       "NoOrganisme = ? AND Inactive = 0 AND ContactType = ?"),
        {team, frenchType.trimmed()});
    const QString name = namePart.trimmed();
    // A name of spaces alone adds no condition; otherwise it would match any name containing a
    // space.
    if (!name.isEmpty()) {
        const QString pattern = QLatin1Char('%') + Literal(name) + QLatin1Char('%');
        st.text += QStringLiteral(" AND (ContactName LIKE ? ESCAPE '!' OR FirstName LIKE ? "
                                  "ESCAPE '!')");
        st.params << pattern << pattern;
    }
    const QString number = numberPart.trimmed();
    if (!number.isEmpty()) {
        st.text += QStringLiteral(" AND Numero LIKE ? ESCAPE '!'");
        // The wildcard stands only at the end: "12" finds 12 and 120 but not 312.
        st.params << Literal(number) + QLatin1Char('%');
    }
    st.text += QStringLiteral(" ORDER BY ContactNumber ASC");
    return st;
}

std::optional<core::Recordset> ChequePayeeSearch::find(const QString& frenchType,
                                                       const QString& namePart,
                                                       const QString& numberPart)
{
    bool allowed = false;
    // The type is trimmed here just as the statement trims it, so the value checked is the value
    // searched. The comparison is case-sensitive.
    for (const AllowedType& t : AllowedContactTypes(session_, RegisterKind::Cheques))
        allowed = allowed || t.french == frenchType.trimmed();
    if (!allowed)
        return std::nullopt;
    core::ServerCallRetry call(session_, QStringLiteral("CmdFindBeneficiaire"));
    return call.ReturnRs(
        PayeeSearchStatement(session_.CurrentTeam, frenchType, namePart, numberPart));
}

} // namespace quorvane::accounting
