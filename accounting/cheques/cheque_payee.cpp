/*
 * Searches the contacts a cheque can be written to, either as one complete recordset or page by
 * page into a grid model. ChequePayeeSearch::find and findInto both refuse a contact type that the
 * session does not allow for cheques, and both take their conditions from PayeeRows, so they
 * select the same contacts. They differ in ordering: PayeeSearchStatement writes ORDER BY into the
 * SQL, while PayeeSearchQuery hands the order over as separate fields of the paged query.
 */
#include "accounting/cheques/cheque_payee.h"

#include "accounting/registers/register_shell.h"
#include "core/data/server_call.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <stdexcept>

namespace quorvane::accounting
{

namespace
{

// '!' escapes LIKE's wildcards and itself.
QString Literal(const QString& typed)
{
    QString out;
    // Twice the length is the most that escaping can need: "a_b" grows to "a!_b".
    out.reserve(typed.size() * 2);
    for (QChar c : typed) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

} // namespace

namespace
{

// The search's rows, without their order.
core::SqlStatement PayeeRows(const QString& team, const QString& frenchType,
                             const QString& namePart, const QString& numberPart)
{
    // The question marks are filled by position, so text and params must grow in step: team, type,
    // name pattern twice, number pattern.
    core::SqlStatement st(
        QStringLiteral("SELECT Obsolete, Inactive, NoOrganisme, ContactNumber, ContactType, "
                       "Numero, FirstName, ContactName FROM Contacts WHERE Obsolete = 0 AND "
                       "NoOrganisme = ? AND Inactive = 0 AND ContactType = ?"),
        {team, frenchType.trimmed()});
    const QString name = namePart.trimmed();
    if (!name.isEmpty()) {
        // The wildcards are added after escaping, so these two stay active while a typed % is
        // matched as a character.
        const QString pattern = QLatin1Char('%') + Literal(name) + QLatin1Char('%');
        st.text += QStringLiteral(" AND (ContactName LIKE ? ESCAPE '!' OR FirstName LIKE ? "
                                  "ESCAPE '!')");
        st.params << pattern << pattern;
    }
    const QString number = numberPart.trimmed();
    // A blank number adds no condition. With name and number both blank, all the team's active
    // contacts of the type are selected.
    if (!number.isEmpty()) {
        st.text += QStringLiteral(" AND Numero LIKE ? ESCAPE '!'");
        st.params << Literal(number) + QLatin1Char('%');
    }
    return st;
}

const QString kPayeeOrder = QStringLiteral("ContactNumber");

} // namespace

core::SqlStatement PayeeSearchStatement(const QString& team, const QString& frenchType,
                                        const QString& namePart, const QString& numberPart)
{
    core::SqlStatement st = PayeeRows(team, frenchType, namePart, numberPart);
    // Appended last, because the optional AND conditions of PayeeRows must come before ORDER BY.
    st.text += QStringLiteral(" ORDER BY ContactNumber ASC");
    return st;
}

core::PagedQuery PayeeSearchQuery(const QString& team, const QString& frenchType,
                                  const QString& namePart, const QString& numberPart, int pageRows)
{
    core::PagedQuery q;
    // The statement goes in without an ORDER BY, as the order travels in tieBreak and in the sort
    // given to setQuery.
    q.statement = PayeeRows(team, frenchType, namePart, numberPart);
    q.tieBreak = {kPayeeOrder};
    q.pageSize = pageRows;
    // Keyset paging continues after the last key read instead of counting rows to skip, which
    // works only while the ordering column is unique.
    q.keyset = true;
    q.step = QStringLiteral("CmdFindBeneficiaire");
    return q;
}

bool ChequePayeeSearch::allowed(const QString& frenchType) const
{
    // The list is asked for again at each search, so a change in the session's rights or type list
    // takes effect without a new search object.
    for (const AllowedType& t : AllowedContactTypes(session_, RegisterKind::Cheques))
        if (t.french == frenchType.trimmed())
            return true;
    return false;
}

std::optional<core::Recordset> ChequePayeeSearch::find(const QString& frenchType,
                                                       const QString& namePart,
                                                       const QString& numberPart)
{
    if (!allowed(frenchType))
        return std::nullopt;
    core::ServerCallRetry call(session_, QStringLiteral("CmdFindBeneficiaire"));
    return call.ReturnRs(
        PayeeSearchStatement(session_.CurrentTeam, frenchType, namePart, numberPart));
}

bool ChequePayeeSearch::findInto(core::RecordsetModel& grid, const QString& frenchType,
                                 const QString& namePart, const QString& numberPart, int pageRows)
{
    // A grid set up without this column is a programming mistake, so it throws instead of
    // returning false, which callers read as a refused type or failed call. The test comes first
    // and so shows up whatever type is chosen.
    if (!grid.sortWhitelist().contains(kPayeeOrder, Qt::CaseInsensitive))
        throw std::logic_error("the payee grid pages in ContactNumber order");
    if (!allowed(frenchType))
        return false;
    // The sort names the same column as tieBreak; the two must change together to keep the pages
    // in one order.
    return grid.setQuery(
        PayeeSearchQuery(session_.CurrentTeam, frenchType, namePart, numberPart, pageRows),
        core::GridSort({{kPayeeOrder, false}}));
}

} // namespace quorvane::accounting
