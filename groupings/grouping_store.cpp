#include "groupings/grouping_store.h"

#include "core/data/contact_type_table.h"
#include "core/data/insert.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/sql_statement.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/money.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/grouping_fields.h"

#include <QSet>

namespace quorvane::groupings
{

using core::FieldValue;
using core::Recordset;
using core::ServerCallRetry;
using core::SqlStatement;

namespace
{
const QString kType = QString::fromLatin1(kGroupingType);

// The member list's fields: the grid's 25 member columns, then what the commands read.
const char* const kMemberFields =
    "Contacts.ContactType, Contacts.Numero, GroupMembers.StatusCode, GroupMembers.Quantity, "
    "Contacts.Sexe, Contacts.FirstName, Contacts.ContactName, Contacts.AddressA, "
    "Contacts.AddressB, Contacts.AddressC, Contacts.State, Contacts.Postal_Code, "
    "Contacts.Country, Contacts.Phone, Contacts.Fax, Contacts.ContactPerson, "
    "Contacts.ContactReferenceNo, Contacts.Email, Contacts.Groupe, Contacts.Langue, "
    "Contacts.Date1, Contacts.Date2, Contacts.YesNo1, Contacts.Dollar1, Contacts.Dollar2, "
    "GroupMembers.ContactNumber, GroupMembers.LastUpdatedBy, GroupMembers.MachineID, "
    "GroupMembers.LastUpdatedDate, GroupMembers.Deleted, GroupMembers.GroupNumber, "
    "GroupMembers.GroupType, GroupMembers.NoOrganisme";

QString number50(const QString& n)
{
    return core::SqlText(FieldValue(n), 50);
}
} // namespace

WriteOutcome GroupingStore::insertUnlessTaken(const SqlStatement& st, const QString& step)
{
    // A statement that inserted nothing found the row taken by its own NOT EXISTS; a unique
    // key refused means another user took it at the same moment. Neither is worth a retry.
    ServerCallRetry call(session_, step);
    call.endTriesOn(core::IsUniqueKeyViolation);
    const int changed = call.ExecuteSQL(st);
    if (core::IsUniqueKeyViolation(call.status().debugInfo))
        return WriteOutcome::Duplicate;
    if (!call.ok())
        return WriteOutcome::Failed;
    return changed > 0 ? WriteOutcome::Written : WriteOutcome::Duplicate;
}

QString GroupingStore::stamp() const
{
    return core::ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<Recordset> GroupingStore::list()
{
    ServerCallRetry call(session_);
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT Groups.*, quor_now() AS ServerConnectTime FROM Groups WHERE "
                       "NoOrganisme = ? AND Obsolete = 0 AND IsGrouping <> 0 "
                       "ORDER BY EndDate, GroupNumber"),
        {session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    if (rs->rowCount() > 0)
        core::SyncServerClock(session_, *rs);
    return rs;
}

std::optional<bool> GroupingStore::numberInUse(const QString& number)
{
    ServerCallRetry call(session_);
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Groups WHERE NoOrganisme = ? AND GroupNumber = ?"),
        {session_.CurrentTeam, number50(number)}));
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return std::nullopt;
    return rs->value(0, 0).toInteger() > 0;
}

WriteOutcome GroupingStore::insert(const GroupingRecord& r)
{
    // A quantity that is not a number held is never written as its leading digits.
    if (!core::Money::fromTyped(r.quantity))
        return WriteOutcome::Failed;
    const QString now = stamp();
    const QString number = number50(r.number);
    // The number is looked up again inside the insert: another user may have taken it since
    // the dialog's check, and an activity or a retired row with it would hand its members on.
    const SqlStatement st(
        QStringLiteral(
            "INSERT INTO Groups (NoOrganisme, MachineID, LastUpdatedBy, LastUpdatedDate, "
            "CreatedBy, GroupNumber, GroupName, Comment, Montant, CreatedDate, EndDate, "
            "IsGrouping) SELECT ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC), ?, ?, 1 WHERE NOT "
            "EXISTS (SELECT 1 FROM Groups WHERE NoOrganisme = ? AND GroupNumber = ?)"),
        {session_.CurrentTeam, session_.SessionMachineID, session_.CurrentUserID, now,
         core::SqlText(FieldValue(session_.UserNameLastFirst), 100), number,
         core::SqlText(FieldValue(r.name), 100), core::SqlText(FieldValue(r.comment), 250),
         StoredQuantity(r.quantity), now, StoredEndDate(r.endDate), session_.CurrentTeam, number});
    return insertUnlessTaken(st, QStringLiteral("Add/Update Group in cmdSave"));
}

WriteOutcome GroupingStore::update(qint64 recordID, const GroupingRecord& r)
{
    if (!core::Money::fromTyped(r.quantity))
        return WriteOutcome::Failed;
    core::Update up(QStringLiteral("Groups"), session_.CurrentTeam);
    up.set(QStringLiteral("MachineID"), session_.SessionMachineID)
        .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .set(QStringLiteral("LastUpdatedDate"), stamp())
        .set(QStringLiteral("GroupNumber"), r.number)
        .set(QStringLiteral("GroupName"), r.name)
        .set(QStringLiteral("Comment"), r.comment)
        .set(QStringLiteral("Montant"), core::ParseNumber(FieldValue(StoredQuantity(r.quantity))))
        .set(QStringLiteral("EndDate"), StoredEndDate(r.endDate))
        .set(QStringLiteral("IsGrouping"), 1)
        .where(QStringLiteral("RecordID"), recordID);
    SqlStatement st = up.statement();
    // Only a grouping row is addressed, never an activity.
    st.text += QStringLiteral(" AND IsGrouping <> 0");
    ServerCallRetry call(session_, QStringLiteral("Add/Update Group in cmdSave"));
    call.endTriesOn(core::IsUniqueKeyViolation);
    const int changed = call.ExecuteSQL(st);
    if (core::IsUniqueKeyViolation(call.status().debugInfo))
        return WriteOutcome::Duplicate;
    return call.ok() && changed > 0 ? WriteOutcome::Written : WriteOutcome::Failed;
}

QStringList GroupingStore::listableTypes(int threshold) const
{
    QStringList types;
    for (int slot = core::kFirstContactTypeSlot; slot < core::kContactTypeSlotCount; ++slot) {
        if (session_.ContactTypeNames[slot].isEmpty())
            continue;
        const int mask = core::ReadRightsChar(core::PermissionAt(session_.UserPermissions, slot),
                                              core::RightsField::ContactType);
        if (mask >= threshold && (mask & core::kContactView))
            types.append(session_.ContactTypeNamesFr[slot]);
    }
    return types;
}

QString GroupingStore::typeCondition(const QStringList& types, QList<FieldValue>& params) const
{
    if (types.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList marks;
    for (const QString& t : types) {
        marks.append(QStringLiteral("quor_key(?)"));
        params.append(t);
    }
    return QStringLiteral("quor_key(Contacts.ContactType) IN (") + marks.join(", ") + ")";
}

// The member lists compare and sort by the texts' case-insensitive keys (quor_key), which both
// engines index, and sort the keys by their bytes: PostgreSQL's case-insensitive columns fold
// both sides of every comparison, which made it join every contact of the team and sort the
// members slowly. The order is the same on both engines, names left empty first.
const char* const kByName =
    " ORDER BY quor_key(Contacts.ContactName) COLLATE quor_bytes NULLS FIRST, "
    "quor_key(Contacts.FirstName) COLLATE quor_bytes NULLS FIRST";

SqlStatement GroupingStore::membersStatement(const QString& number) const
{
    QList<FieldValue> params{session_.CurrentTeam, session_.CurrentTeam, number50(number), kType};
    const QString typeCondition = this->typeCondition(listableTypes(), params);
    return SqlStatement(QStringLiteral("SELECT ") + QLatin1String(kMemberFields) +
                            QStringLiteral(" FROM Contacts INNER JOIN GroupMembers ON "
                                           "quor_key(GroupMembers.ContactNumber) = "
                                           "quor_key(Contacts.ContactNumber) WHERE "
                                           "quor_key(Contacts.NoOrganisme) = quor_key(?) AND "
                                           "quor_key(GroupMembers.NoOrganisme) = quor_key(?) AND "
                                           "quor_key(GroupMembers.GroupNumber) = quor_key(?) AND "
                                           "quor_key(GroupMembers.GroupType) = quor_key(?) AND "
                                           "GroupMembers.Deleted = 0 AND ") +
                            typeCondition + QLatin1String(kByName),
                        params);
}

std::optional<Recordset> GroupingStore::members(const QString& number)
{
    ServerCallRetry call(session_, QStringLiteral("RefreshMembres"));
    auto rs = call.ReturnRs(membersStatement(number));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

WriteOutcome GroupingStore::addMember(const QString& contactNumber, const QString& number)
{
    const QString n = number50(number);
    const QString contact = core::SqlText(FieldValue(contactNumber), 160);
    // Membership is tested in the database, where the grid's hidden types are seen too; the
    // unique index settles two users adding at the same moment.
    // A contact another user removed meanwhile is not added.
    const SqlStatement st(
        QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, MachineID, LastUpdatedBy, "
                       "LastUpdatedDate, ContactNumber, GroupNumber, GroupType) SELECT ?, ?, ?, "
                       "?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM GroupMembers WHERE "
                       "NoOrganisme = ? AND ContactNumber = ? AND GroupNumber = ? AND "
                       "GroupType = ? AND Deleted = 0) AND EXISTS (SELECT 1 FROM Contacts WHERE "
                       "NoOrganisme = ? AND ContactNumber = ?)"),
        {session_.CurrentTeam, session_.SessionMachineID, session_.CurrentUserID, stamp(), contact,
         n, kType, session_.CurrentTeam, contact, n, kType, session_.CurrentTeam, contact});
    const WriteOutcome out = insertUnlessTaken(st, QStringLiteral("Add Members in cmdCreateGroup"));
    if (out != WriteOutcome::Duplicate)
        return out;
    // Nothing inserted: either a member already or no such contact any more.
    ServerCallRetry call(session_);
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE NoOrganisme = ? AND ContactNumber = ?"),
        {session_.CurrentTeam, contact}));
    if (!call.ok() || !rs || rs->rowCount() == 0 || rs->value(0, 0).toInteger() == 0)
        return WriteOutcome::Failed;
    return WriteOutcome::Duplicate;
}

SqlStatement GroupingStore::selectionStatement(const QStringList& numbers, bool all) const
{
    // The member rows are gathered by contact first, so that only the contacts that pass are
    // joined with their cards: one card per contact, whose type decides whether it is listed.
    QList<FieldValue> params{session_.CurrentTeam, kType};
    QStringList marks;
    QSet<QString> distinct;
    for (const QString& n : numbers) {
        marks.append(QStringLiteral("quor_key(?)"));
        params.append(number50(n));
        distinct.insert(number50(n).toUpper());
    }
    // Rows are gathered by contact and grouping, then by contact: both steps group on keys
    // (no count of distinct values, which PostgreSQL can only make by sorting every row).
    QString members =
        QStringLiteral("SELECT quor_key(GroupMembers.ContactNumber) AS ContactKey, COUNT(*) "
                       "AS Hits FROM GroupMembers WHERE quor_key(GroupMembers.NoOrganisme) = "
                       "quor_key(?) AND quor_key(GroupMembers.GroupType) = quor_key(?) AND "
                       "GroupMembers.Deleted = 0 AND quor_key(GroupMembers.GroupNumber) IN (") +
        marks.join(QStringLiteral(", ")) +
        QStringLiteral(") GROUP BY quor_key(GroupMembers.ContactNumber), "
                       "quor_key(GroupMembers.GroupNumber)");
    QString chosen = QStringLiteral("SELECT ContactKey, SUM(Hits) AS HitCount FROM (") + members +
                     QStringLiteral(") AS ByGrouping GROUP BY ContactKey");
    if (all) {
        // Each chosen grouping counts once: two rows of one contact in one grouping do not
        // stand for a second grouping. Numbers compare without regard to case, as the column
        // does.
        chosen += QStringLiteral(" HAVING COUNT(*) = ?");
        params.append(qint64(distinct.size()));
    }
    params.append(session_.CurrentTeam);
    const QString types = typeCondition(listableTypes(1), params);
    QString sql =
        QStringLiteral("SELECT Contacts.FirstName, Contacts.ContactName, Contacts.Numero, ");
    if (all)
        sql += QStringLiteral("Chosen.HitCount, ");
    sql += QStringLiteral("Contacts.ContactType FROM Contacts INNER JOIN (") + chosen +
           QStringLiteral(") AS Chosen ON quor_key(Contacts.ContactNumber) = Chosen.ContactKey "
                          "WHERE quor_key(Contacts.NoOrganisme) = quor_key(?) AND ") +
           types + QLatin1String(kByName);
    return SqlStatement(sql, params);
}

std::optional<Recordset> GroupingStore::selection(const QStringList& numbers, bool all)
{
    if (numbers.isEmpty())
        return Recordset();
    ServerCallRetry call(session_);
    auto rs = call.ReturnRs(selectionStatement(numbers, all));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

WriteOutcome GroupingStore::createWithMembers(const QString& number, const QString& name,
                                              const QStringList& contactNumbers)
{
    const QString now = stamp();
    const QString n = number50(number);
    core::SqlBatch batch;
    batch.append(SqlStatement(
        QStringLiteral("INSERT INTO Groups (NoOrganisme, MachineID, LastUpdatedBy, "
                       "LastUpdatedDate, CreatedBy, GroupNumber, GroupName, CreatedDate, EndDate, "
                       "IsGrouping) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
        {session_.CurrentTeam, session_.SessionMachineID, session_.CurrentUserID, now,
         core::SqlText(FieldValue(session_.UserNameLastFirst), 100), n,
         core::SqlText(FieldValue(name), 100), now, QString::fromLatin1(kNoEndDate)}));
    for (const QString& c : contactNumbers)
        batch.append(SqlStatement(
            QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, MachineID, LastUpdatedBy, "
                           "LastUpdatedDate, ContactNumber, GroupNumber, GroupType) VALUES (?, ?, "
                           "?, ?, ?, ?, ?)"),
            {session_.CurrentTeam, session_.SessionMachineID, session_.CurrentUserID, now,
             core::SqlText(FieldValue(c), 160), n, kType}));
    ServerCallRetry call(session_, QStringLiteral("Add Members in cmdCreateGroup"));
    call.endTriesOn(core::IsUniqueKeyViolation);
    call.ExecuteSQL(batch);
    if (core::IsUniqueKeyViolation(call.status().debugInfo))
        return WriteOutcome::Duplicate;
    return call.ok() ? WriteOutcome::Written : WriteOutcome::Failed;
}

bool GroupingStore::removeMembers(const QStringList& contactNumbers, const QString& number)
{
    if (contactNumbers.isEmpty())
        return true;
    QStringList marks;
    QList<FieldValue> params{session_.CurrentUserID, session_.SessionMachineID, stamp(),
                             session_.CurrentTeam,   number50(number),          kType};
    for (const QString& c : contactNumbers) {
        marks.append(QStringLiteral("?"));
        params.append(c);
    }
    ServerCallRetry call(session_, QStringLiteral("CmdEraseContact"));
    call.ExecuteSQL(SqlStatement(
        QStringLiteral("UPDATE GroupMembers SET Deleted = 1, LastUpdatedBy = ?, MachineID = ?, "
                       "LastUpdatedDate = ? WHERE Deleted = 0 AND NoOrganisme = ? AND "
                       "GroupNumber = ? AND GroupType = ? AND ContactNumber IN (") +
            marks.join(", ") + QLatin1Char(')'),
        params));
    return call.ok();
}

} // namespace quorvane::groupings
