/*
 * Reads a contact's groupings and writes the code and quantity of one membership back. Each
 * operation has a method that builds the statement and one that runs it through ServerCallRetry,
 * so the SQL can be had without a server call. Both statements are limited to the same membership
 * type and to rows not marked deleted.
 */
#include "personnel/groupings/membership_store.h"

#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/money.h"
#include "core/values/session_state.h"
#include "personnel/groupings/membership_quantity.h"

namespace quorvane::personnel
{

using core::FieldValue;

namespace
{
// Shared by the read and the save, so that a save aims at the kind of membership the list shows.
const QString kGroupingType = QStringLiteral("_Grouping_");
}

core::SqlStatement MembershipStore::sectionQuery(const QString& contactNumber) const
{
    // The conditions on Groups in the WHERE drop memberships whose grouping is not found, so the
    // LEFT JOIN yields the rows an inner join would. The values follow the order of the question
    // marks: contact, type, then the team twice, once for each table.
    return core::SqlStatement(
        QStringLiteral(
            "SELECT Groups.*, GroupMembers.StatusCode AS MemberStatusCode, GroupMembers.Quantity "
            "FROM GroupMembers LEFT JOIN Groups ON Groups.GroupNumber = GroupMembers.GroupNumber "
            "WHERE GroupMembers.ContactNumber = ? AND GroupMembers.Deleted = 0 AND "
            "GroupMembers.GroupType = ? AND GroupMembers.NoOrganisme = ? AND Groups.NoOrganisme "
            "= ? AND Groups.Obsolete = 0 AND Groups.IsGrouping <> 0 ORDER BY "
            "quor_key(Groups.GroupNumber) COLLATE quor_bytes ASC, Groups.RecordID ASC"),
        {FieldValue(contactNumber), FieldValue(kGroupingType), FieldValue(session_.CurrentTeam),
         FieldValue(session_.CurrentTeam)});
}

std::optional<core::Recordset> MembershipStore::load(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("SELECT Groups"));
    auto rs = call.ReturnRs(sectionQuery(contactNumber));
    // An empty optional means that the read failed; a contact without groupings gives a recordset
    // with no rows.
    return call.ok() ? rs : std::nullopt;
}

core::SqlStatement MembershipStore::saveStatement(const QString& contactNumber,
                                                  const QString& groupNumber,
                                                  const QString& statusCode,
                                                  const QString& quantity) const
{
    // The quantity goes as its decimal text, so that no binary fraction comes between the
    // typed digits and the stored cents.
    return core::Update(QStringLiteral("GroupMembers"), session_.CurrentTeam)
        .set(QStringLiteral("Quantity"), QuantityTwoDecimals(quantity))
        .set(QStringLiteral("StatusCode"), statusCode)
        .where(QStringLiteral("Deleted"), 0)
        .where(QStringLiteral("ContactNumber"), contactNumber)
        .where(QStringLiteral("GroupNumber"), groupNumber)
        .where(QStringLiteral("GroupType"), kGroupingType)
        .statement();
}

// The quantity is tested before any server call because QuantityTwoDecimals turns a text it cannot
// read into "0.00", which would replace the stored quantity. False therefore means either a
// refused quantity or a failed write.
bool MembershipStore::save(const QString& contactNumber, const QString& groupNumber,
                           const QString& statusCode, const QString& quantity)
{
    // A quantity that is not a number held is never written as zero.
    if (!core::Money::fromTyped(quantity))
        return false;
    core::ServerCallRetry call(session_, QStringLiteral("SaveGroupings"));
    call.ExecuteSQL(saveStatement(contactNumber, groupNumber, statusCode, quantity));
    return call.ok();
}

} // namespace quorvane::personnel
