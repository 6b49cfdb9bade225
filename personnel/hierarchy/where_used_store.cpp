#include "personnel/hierarchy/where_used_store.h"

#include "core/data/contact_type_table.h"
#include "core/data/insert.h"
#include "core/data/kept_plan.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

namespace quorvane::personnel
{

using core::FieldValue;
using core::Recordset;
using core::SqlStatement;

namespace
{
const QString kTable = QStringLiteral("Inventory_WhereUsed");
} // namespace

QStringList VisibleLinkTypes(const core::SessionState& session)
{
    QStringList types;
    for (int slot = core::kFirstContactTypeSlot; slot <= 150; ++slot) {
        if (session.ContactTypeNames[slot].isEmpty())
            continue;
        if (core::PermissionAt(session.UserPermissions, slot).unicode() <= 32)
            continue;
        types.append(session.ContactTypeNamesFr[slot]);
    }
    return types;
}

QString WhereUsedStore::stamp() const
{
    return core::ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

SqlStatement WhereUsedStore::contactLinksQuery(const QString& contactNumber, bool parents) const
{
    // The parents are found by the child's number and joined by the link's parent; the
    // children the other way round. Both ends and the team are compared by their keys, which
    // the links' and the contacts' indexes hold, so that each link finds its contact there
    // (with what the list shows) in the order the list takes.
    const QString own = parents ? QStringLiteral("Item_Number") : QStringLiteral("Item_WhereUsed");
    const QString other =
        parents ? QStringLiteral("Item_WhereUsed") : QStringLiteral("Item_Number");
    // The parents' grid shows the whole link. The tree needs only the link and its relation,
    // which the parent's index holds in the tree's order: the children are read from that index
    // alone, without a sort.
    const QString linkColumns =
        parents ? QStringLiteral("Inventory_WhereUsed.*")
                : QStringLiteral("Inventory_WhereUsed.ID, Inventory_WhereUsed.Item_Number, "
                                 "Inventory_WhereUsed.Item_WhereUsed, "
                                 "Inventory_WhereUsed.Item_WhereUsedType");
    // A parent's key is a value worked out once: the planner then counts its children as any
    // contact's (a few) rather than this one's, and looks each child's contact up in the
    // contacts' index however many children there are. Counting a node's thousands of
    // children, PostgreSQL would read and hash the whole contact table instead, a hundred times
    // slower. A contact's parents are few. The contact's team key is worked out once too, not
    // at each contact looked up.
    const QString ownKey =
        parents ? QStringLiteral("quor_key(?)") : QStringLiteral("(SELECT quor_key(?))");
    SqlStatement st;
    st.text =
        QStringLiteral("SELECT %3, Contacts.ContactName, "
                       "Contacts.FirstName, Contacts.ContactType, Contacts.Numero, "
                       "Contacts.ContactNumber FROM Inventory_WhereUsed "
                       "INNER JOIN Contacts ON quor_key(Contacts.ContactNumber) = "
                       "quor_key(Inventory_WhereUsed.%1) AND quor_key(Contacts.NoOrganisme) "
                       "= (SELECT quor_key(?)) WHERE quor_key(Inventory_WhereUsed.NoOrganisme) = "
                       "quor_key(?) AND quor_key(Inventory_WhereUsed.%2) = %4 AND "
                       "Inventory_WhereUsed.Deleted = 0 AND Inventory_WhereUsed.IsAContact "
                       "<> 0 AND ")
            .arg(other, own, linkColumns, ownKey);
    st.params << FieldValue(session_.CurrentTeam) << FieldValue(session_.CurrentTeam)
              << FieldValue(contactNumber);
    // A contact whose type the user may not see, or a missing one, is left out; no type at all
    // leaves every row out. The types' keys are a set worked out once that each contact's key
    // is looked up in: a plan kept without its values would otherwise work out every type's
    // key again for every contact read, a hundred and forty of them for a user who sees every
    // type. The contact's type key is set apart from the index that holds it (joined to an
    // empty text), so that SQLite tests it on the one contact found by its number rather than
    // looking the number up again for every type. The test is asked whether it holds (IS TRUE)
    // rather than joined: PostgreSQL then hashes the set once and tests each contact as the
    // contacts' index gives it, with the type's key the index holds, where a join of the set
    // would work the contact's and the types' keys out again for every pair.
    const QStringList types = VisibleLinkTypes(session_);
    if (types.isEmpty()) {
        st.text += QStringLiteral("1 = 0");
    } else {
        QStringList rows;
        for (const QString& t : types) {
            rows << QStringLiteral("(?)");
            st.params << FieldValue(t);
        }
        st.text +=
            QStringLiteral("((quor_key(Contacts.ContactType) || '' IN (SELECT quor_key(column1) "
                           "FROM (VALUES ") +
            rows.join(QStringLiteral(", ")) + QStringLiteral(") AS VisibleTypes)) IS TRUE)");
    }
    // By the number's case-insensitive key, then the link's ID: one order on both engines.
    st.text += QStringLiteral(
        " ORDER BY quor_key(Inventory_WhereUsed.Item_Number) COLLATE quor_bytes ASC, "
        "Inventory_WhereUsed.ID ASC");
    // Both reads take one plan whatever the team and the contact: each link is found by its
    // team's and contact's keys, and each of its contacts looked up by its own, for a team of a
    // few rows as for one holding every row. Planned once for the connection, they are not
    // planned again at each node opened.
    return core::KeptPlan(st);
}

SqlStatement WhereUsedStore::parentLinksQuery(const QString& contactNumber) const
{
    return contactLinksQuery(contactNumber, true);
}

SqlStatement WhereUsedStore::childLinksQuery(const QString& contactNumber) const
{
    return contactLinksQuery(contactNumber, false);
}

std::optional<Recordset> WhereUsedStore::ReadParentLinks(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("SELECT Parents"));
    auto rs = call.ReturnRs(parentLinksQuery(contactNumber));
    return call.ok() ? rs : std::nullopt;
}

std::optional<Recordset> WhereUsedStore::ReadChildLinks(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("SELECT Children"));
    auto rs = call.ReturnRs(childLinksQuery(contactNumber));
    return call.ok() ? rs : std::nullopt;
}

SqlStatement WhereUsedStore::addParentLinkStatement(const QString& child, const QString& parent,
                                                    const QString& relation) const
{
    return core::Insert(kTable, session_.CurrentTeam)
        .value(QStringLiteral("IsAContact"), 1)
        .value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("LastUpdatedDate"), stamp())
        .value(QStringLiteral("Item_Number"), child)
        .value(QStringLiteral("Item_WhereUsed"), parent)
        .value(QStringLiteral("Item_WhereUsedType"), relation)
        .statement();
}

bool WhereUsedStore::AddParentLink(const QString& child, const QString& parent,
                                   const QString& relation)
{
    core::ServerCallRetry call(session_, QStringLiteral("cmdResetWhereUsed"));
    call.ExecuteSQL(addParentLinkStatement(child, parent, relation));
    return call.ok();
}

SqlStatement WhereUsedStore::changeRelationStatement(qint64 id, const QString& relation) const
{
    SqlStatement st = core::Update(kTable, session_.CurrentTeam)
                          .set(QStringLiteral("Item_WhereUsedType"), relation)
                          .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
                          .set(QStringLiteral("MachineID"), session_.SessionMachineID)
                          .set(QStringLiteral("LastUpdatedDate"), stamp())
                          .where(QStringLiteral("ID"), id)
                          .statement();
    // Live contact links only: an item link of the same team, or a link retired meanwhile, is
    // never changed from here.
    st.text += QStringLiteral(" AND IsAContact <> 0 AND COALESCE(Deleted, 0) = 0");
    return st;
}

std::optional<Recordset> WhereUsedStore::ChangeLinkRelation(qint64 id, const QString& relation,
                                                            const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("Modifier relation, cmdResetWhereUsed"));
    auto rs = call.ExecSQLReturnRs(changeRelationStatement(id, relation),
                                   parentLinksQuery(contactNumber));
    if (!call.ok() || !rs)
        return std::nullopt;
    // The link changed is one of the contact's live parent links, so it is listed; when it is
    // not, the change met no row.
    for (int r = 0; r < rs->rowCount(); ++r)
        if (rs->value(r, QStringLiteral("ID")).toInteger() == id)
            return rs;
    return std::nullopt;
}

SqlStatement WhereUsedStore::retireStatement(qint64 id) const
{
    SqlStatement st = core::Update(kTable, session_.CurrentTeam)
                          .set(QStringLiteral("Deleted"), 1)
                          .set(QStringLiteral("MachineID"), session_.SessionMachineID)
                          .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
                          .set(QStringLiteral("LastUpdatedDate"), stamp())
                          .where(QStringLiteral("ID"), id)
                          .statement();
    st.text += QStringLiteral(" AND IsAContact <> 0 AND COALESCE(Deleted, 0) = 0");
    return st;
}

bool WhereUsedStore::RetireLink(qint64 id)
{
    core::ServerCallRetry call(session_, QStringLiteral("cmdEraseWhereUsed"));
    const int rows = call.ExecuteSQL(retireStatement(id));
    return call.ok() && rows == 1;
}

SqlStatement WhereUsedStore::componentsQuery(const QString& assemblyItem) const
{
    return SqlStatement(
        QStringLiteral("SELECT Inventory_WhereUsed.*, Inventory.Description, Inventory.Category "
                       "FROM Inventory_WhereUsed INNER JOIN Inventory ON Inventory.Item_Number = "
                       "Inventory_WhereUsed.Item_Number AND Inventory.NoOrganisme = "
                       "Inventory_WhereUsed.NoOrganisme WHERE Inventory_WhereUsed.Item_WhereUsed "
                       "= ? AND Inventory_WhereUsed.NoOrganisme = ? ORDER BY "
                       "quor_key(Inventory_WhereUsed.Item_Number) COLLATE quor_bytes ASC, "
                       "Inventory_WhereUsed.ID ASC"),
        {FieldValue(assemblyItem), FieldValue(session_.CurrentTeam)});
}

std::optional<Recordset> WhereUsedStore::ReadComponents(const QString& assemblyItem)
{
    core::ServerCallRetry call(session_, QStringLiteral("SELECT Components"));
    auto rs = call.ReturnRs(componentsQuery(assemblyItem));
    return call.ok() ? rs : std::nullopt;
}

SqlStatement WhereUsedStore::whereUsedQuery(const QString& item) const
{
    return SqlStatement(
        QStringLiteral("SELECT Inventory_WhereUsed.*, Inventory.Description FROM "
                       "Inventory_WhereUsed LEFT JOIN Inventory ON Inventory.Item_Number = "
                       "Inventory_WhereUsed.Item_Number AND Inventory.NoOrganisme = "
                       "Inventory_WhereUsed.NoOrganisme WHERE Inventory_WhereUsed.Item_Number = ? "
                       "AND Inventory_WhereUsed.NoOrganisme = ? ORDER BY "
                       "quor_key(Inventory_WhereUsed.Item_Number) COLLATE quor_bytes ASC, "
                       "Inventory_WhereUsed.ID ASC"),
        {FieldValue(item), FieldValue(session_.CurrentTeam)});
}

std::optional<Recordset> WhereUsedStore::ReadWhereUsed(const QString& item)
{
    core::ServerCallRetry call(session_, QStringLiteral("SELECT Where used"));
    auto rs = call.ReturnRs(whereUsedQuery(item));
    return call.ok() ? rs : std::nullopt;
}

} // namespace quorvane::personnel
