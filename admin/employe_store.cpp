/*
 * Reads and writes the Employes rows of the session's team: user search, user records, time-sheet
 * rights, passwords and delegations. A method builds its SQL with bound parameters, or with the
 * Insert and Update builders, runs it through a ServerCallRetry and looks at call.ok() or the
 * status before it uses a result. A failed read is kept apart from an empty one by nullopt or -1,
 * except in currentPasswordMatches, where both give false. Inserts and full updates share
 * setCommon and setAccess through two small writers, so those columns are handled alike.
 */
#include "admin/employe_store.h"

#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/request_envelope.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/sql_statement.h"
#include "core/data/update.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

namespace quorvane::admin
{

using namespace core;

namespace
{
// An invalid date becomes an empty string, which is how a missing day is written.
QString day(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// slotColumn(1) gives Delege1 and slotColumn(1, "Start") gives Delege1Start. The slots count from
// 0 to 2.
QString slotColumn(int n, const char* suffix = "")
{
    return QStringLiteral("Delege%1%2").arg(n).arg(QLatin1String(suffix));
}

QString displayName(const RowReader& r)
{
    return r.text(QStringLiteral("eFirstName")) + QLatin1Char(' ') +
           r.text(QStringLiteral("eContactName"));
}

DelegationSlot slotOf(const RowReader& r, int n)
{
    DelegationSlot s;
    s.delegate = r.trimmed(slotColumn(n));
    s.first = r.date(slotColumn(n, "Start"));
    s.last = r.date(slotColumn(n, "End"));
    return s;
}
} // namespace

QString EmployeStore::listColumns()
{
    QStringList c = {"ID",
                     "UserID",
                     "eContactNumber",
                     "eFirstName",
                     "eContactName",
                     "eEmail",
                     "eSexe",
                     "EmployeeNumber",
                     "Actif",
                     "ActiveUntilDate",
                     "Permissions",
                     "Groups",
                     "ActivityCategories",
                     "TimeSheetViewers",
                     "Succursale",
                     "AccessToAll"};
    // These columns count from 1 to 6 and the delegation columns below from 0 to 2. With the 16
    // fixed names this makes 16 + 24 + 9 = 49 columns.
    for (int s = 1; s <= 6; ++s)
        c << QStringLiteral("AccessTo%1").arg(s) << QStringLiteral("MachineID%1").arg(s)
          << QStringLiteral("LoginDate%1").arg(s) << QStringLiteral("WindowsID%1").arg(s);
    for (int d = 0; d <= 2; ++d)
        c << slotColumn(d) << slotColumn(d, "Start") << slotColumn(d, "End");
    return c.join(QStringLiteral(", "));
}

QString EmployeStore::stamp() const
{
    return ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A column name cannot be a bound parameter, so listUsers puts a sort column into its SQL only if
// this list contains it, and otherwise sorts by UserID.
const QStringList& UserSearch::sortColumns()
{
    static const QStringList columns = {
        QStringLiteral("UserID"),     QStringLiteral("Actif"),        QStringLiteral("eSexe"),
        QStringLiteral("eFirstName"), QStringLiteral("eContactName"), QStringLiteral("Groups"),
        QStringLiteral("eEmail")};
    return columns;
}

namespace
{
// The words of a keyword text: runs of blanks separate like one.
QStringList keywordWords(const QString& keywords)
{
    return keywords.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

// Builds the WHERE clause piece by piece. Each added ? needs its parameter appended at the same
// step, as they are matched by position. For active users, a name and two keywords there are 1 + 1
// + 2 + 2 = 6 of them. nullopt means the call failed; a search without matches is not a failure.
std::optional<Recordset> EmployeStore::listUsers(const UserSearch& search, const QDate& today)
{
    QString sql = QStringLiteral("SELECT ") + listColumns() +
                  QStringLiteral(", quor_now() AS ServerConnectTime FROM Employes WHERE "
                                 "NoOrganisme = ?");
    QList<FieldValue> params{session_.CurrentTeam};
    if (!search.includeInactive) {
        sql += QStringLiteral(" AND Actif <> 0 AND ActiveUntilDate >= ?");
        params << day(today);
    }
    // A text of blanks still applies the name condition, with an empty part.
    if (!search.name.isEmpty()) {
        const QString pattern =
            QLatin1Char('%') + SqlText(FieldValue(search.name), 50) + QLatin1Char('%');
        // The parentheses hold the OR together; without them AND would bind tighter and rows of
        // other teams could match on the first name alone.
        sql += QStringLiteral(" AND (eContactName LIKE ? OR eFirstName LIKE ?)");
        params << pattern << pattern;
    }
    const QString keywords = SqlText(FieldValue(search.keywords), 50);
    if (!keywords.isEmpty()) {
        // The keywords "a b" give two tests, joined by AND if both are required and by OR if one
        // is enough.
        const QStringList words = keywordWords(keywords);
        QStringList tests;
        for (const QString& w : words) {
            tests << QStringLiteral("Groups LIKE ?");
            params << QLatin1Char('%') + w + QLatin1Char('%');
        }
        sql += QStringLiteral(" AND (") +
               tests.join(search.allKeywords ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
               QLatin1Char(')');
    }
    const QString column = UserSearch::sortColumns().contains(search.sortColumn)
                               ? search.sortColumn
                               : QStringLiteral("UserID");
    // The row key breaks ties, so that both engines give equal rows in one order.
    sql += QStringLiteral(" ORDER BY ") + column +
           (search.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
           QStringLiteral(", ID ASC");
    ServerCallRetry call(session_, QStringLiteral("ChercherUsagers"));
    auto rs = call.ReturnRs(SqlStatement(sql, params));
    if (!call.ok())
        return std::nullopt;
    return rs;
}

UserWrite UserWriteOf(const ServerCallRetry& call)
{
    // The unknown outcome is tested first, so a write that may have reached the server is not
    // reported as a plain failure.
    if (call.status().outcomeUnknown)
        return UserWrite::Unknown;
    return call.ok() ? UserWrite::Stored : UserWrite::Failed;
}

int EmployeStore::countUserID(const QString& userID)
{
    ServerCallRetry call(session_, QStringLiteral("CountUserID"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Employes WHERE NoOrganisme = ? AND UserID = ?"),
        {session_.CurrentTeam, userID}));
    // -1 keeps a failed call apart from 0, a user ID not in use. COUNT(*) yields one row even
    // without a match, so value(0, 0) can be read directly.
    if (!call.ok() || !rs)
        return -1;
    return int(rs->value(0, 0).toInteger());
}

namespace
{
// Writes the optional fields that insert and update share. An absent field is left out of the
// statement, so an update keeps the stored value; a field present but empty is written.
template <class Statement> void setCommon(Statement& s, const UserRecord& u)
{
    auto put = [&s](const char* column, const std::optional<QString>& v) {
        if (v)
            s.put(QString::fromLatin1(column), *v);
    };
    put("eSexe", u.title);
    put("eFirstName", u.firstName);
    put("eContactName", u.familyName);
    put("eEmail", u.email);
    put("Groups", u.keywords);
    put("EmployeeNumber", u.employeeNumber);
}

// One interface over Insert::value and Update::set.
struct InsertWriter {
    Insert& i;
    void put(const QString& c, const FieldValue& v) { i.value(c, v); }
    // For text whose outer blanks count, such as Permissions.
    void putAsTyped(const QString& c, const FieldValue& v) { i.valueAsTyped(c, v); }
};
struct UpdateWriter {
    Update& u;
    void put(const QString& c, const FieldValue& v) { u.set(c, v); }
    void putAsTyped(const QString& c, const FieldValue& v) { u.setAsTyped(c, v); }
};

// Only the branch is optional here. The flags are written at each save as 1 or 0, with accessTo[0]
// going to AccessTo1 and accessTo[5] to AccessTo6.
template <class Writer> void setAccess(Writer& w, const UserRecord& u)
{
    if (u.branch)
        w.put(QStringLiteral("Succursale"), *u.branch);
    w.put(QStringLiteral("AccessToAll"), u.accessToAll ? 1 : 0);
    for (int n = 1; n <= 6; ++n)
        w.put(QStringLiteral("AccessTo%1").arg(n), u.accessTo[n - 1] ? 1 : 0);
}
} // namespace

bool EmployeStore::insertUser(const UserRecord& u)
{
    core::PendingSave once;
    // Unknown also becomes false here, so false does not prove that no row was written. The
    // overload with pending tells the two apart.
    return insertUser(u, once) == UserWrite::Stored;
}

UserWrite EmployeStore::insertUser(const UserRecord& u, core::PendingSave& pending)
{
    const QString team = session_.CurrentTeam;
    Insert ins(QStringLiteral("Employes"), team);
    InsertWriter w{ins};
    w.put(QStringLiteral("Actif"), u.active ? 1 : 0);
    w.put(QStringLiteral("UserID"), u.userID);
    // With team T1 and user ab this gives "T1 QuorMember ab". updateUser does not touch it;
    // session_.UserContactNumber is matched against this column when a user changes his own
    // password or delegations.
    w.put(QStringLiteral("eContactNumber"), team + QStringLiteral(" QuorMember ") + u.userID);
    w.put(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID);
    w.put(QStringLiteral("LastUpdatedDate"), stamp());
    w.put(QStringLiteral("ActiveUntilDate"), u.activeUntil);
    // Whole, its 150 positions with their blanks, as every reader of the string counts them.
    w.putAsTyped(QStringLiteral("Permissions"), PadPermissions(u.permissions));
    setCommon(w, u);
    if (u.password)
        w.put(QStringLiteral("EncryptedPCode"), EncryptPCode(*u.password, team));
    setAccess(w, u);
    ServerCallRetry call(session_, QStringLiteral("CmdSaveContacts, INSERT/UPDATE Employes"));
    call.ExecuteSQL({ins.statement()}, pending);
    return UserWriteOf(call);
}

bool EmployeStore::updateUser(int rowID, const UserRecord& u)
{
    core::PendingSave once;
    return updateUser(rowID, u, once) == UserWrite::Stored;
}

UserWrite EmployeStore::updateUser(int rowID, const UserRecord& u, core::PendingSave& pending)
{
    const QString team = session_.CurrentTeam;
    Update up(QStringLiteral("Employes"), team);
    UpdateWriter w{up};
    w.put(QStringLiteral("Actif"), u.active ? 1 : 0);
    w.put(QStringLiteral("MachineID"), session_.SessionMachineID);
    w.put(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID);
    w.put(QStringLiteral("LastUpdatedDate"), stamp());
    w.put(QStringLiteral("ActiveUntilDate"), u.activeUntil);
    // Whole, its 150 positions with their blanks, as every reader of the string counts them.
    w.putAsTyped(QStringLiteral("Permissions"), PadPermissions(u.permissions));
    setCommon(w, u);
    // No password given leaves the stored one as it is.
    if (u.password)
        w.put(QStringLiteral("EncryptedPCode"), EncryptPCode(*u.password, team));
    // A marked slot loses its machine, login date and Windows ID together; an unmarked one is not
    // in the statement. clearSlot counts from 0 and the columns from 1, so clearSlot[2] empties
    // MachineID3, LoginDate3 and WindowsID3.
    for (int n = 1; n <= 6; ++n) {
        if (!u.clearSlot[n - 1])
            continue;
        w.put(QStringLiteral("MachineID%1").arg(n), QString());
        w.put(QStringLiteral("LoginDate%1").arg(n), FieldValue());
        w.put(QStringLiteral("WindowsID%1").arg(n), QString());
    }
    setAccess(w, u);
    up.where(QStringLiteral("ID"), rowID);
    ServerCallRetry call(session_, QStringLiteral("CmdSaveContacts, INSERT/UPDATE Employes"));
    call.ExecuteSQL({up.statement()}, pending);
    return UserWriteOf(call);
}

// Three results are possible: the row's ID, 0 when the team has no such user, and nullopt when the
// call failed.
std::optional<int> EmployeStore::userRowID(const QString& userID)
{
    ServerCallRetry call(session_, QStringLiteral("CountUserID"));
    auto rs = call.ReturnRs(
        SqlStatement(QStringLiteral("SELECT ID FROM Employes WHERE NoOrganisme = ? AND UserID = ?"),
                     {session_.CurrentTeam, userID}));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs->rowCount() ? int(rs->value(0, 0).toInteger()) : 0;
}

bool EmployeStore::updateTimeRights(int rowID, const TimeRightsUpdate& t)
{
    // Written by hand: the two lists keep their leading and trailing blanks, which the
    // statement builders would trim.
    QStringList sets = {QStringLiteral("MachineID = ?"), QStringLiteral("LastUpdatedBy = ?"),
                        QStringLiteral("LastUpdatedDate = ?")};
    // Parameters follow the order of sets, and the two of the WHERE clause come last. With only
    // permissions given there are 3 + 1 + 2 = 6.
    QList<FieldValue> params = {session_.SessionMachineID, session_.CurrentUserID, stamp()};
    const auto put = [&](const char* column, const FieldValue& v) {
        sets << QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << v;
    };
    // An absent text becomes a default FieldValue, while a present one is passed on with its
    // blanks, even if empty.
    const auto list = [](const std::optional<QString>& v) {
        return v ? FieldValue(*v) : FieldValue();
    };
    if (t.permissions)
        put("Permissions", *t.permissions);
    if (t.activityCategories)
        put("ActivityCategories", list(*t.activityCategories));
    if (t.timeSheetViewers)
        put("TimeSheetViewers", list(*t.timeSheetViewers));
    params << rowID << session_.CurrentTeam;
    ServerCallRetry call(session_, QStringLiteral("CmdSaveRights"));
    call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE Employes SET ") +
                                     sets.join(QStringLiteral(", ")) +
                                     QStringLiteral(" WHERE ID = ? AND NoOrganisme = ?"),
                                 params));
    return call.ok();
}

// The stored password is encrypted, so the typed one is encrypted with the same team value and the
// two results are compared in the query. An inactive or expired user does not match either.
bool EmployeStore::currentPasswordMatches(const QString& typed, const QDate& today)
{
    ServerCallRetry call(session_, QStringLiteral("ValidatePassword"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Employes WHERE NoOrganisme = ? AND "
                       "eContactNumber = ? AND Actif <> 0 AND ActiveUntilDate >= ? AND "
                       "EncryptedPCode = ?"),
        {session_.CurrentTeam, session_.UserContactNumber, day(today),
         EncryptPCode(typed, session_.CurrentTeam)}));
    return call.ok() && rs && rs->value(0, 0).toInteger() > 0;
}

bool EmployeStore::changeOwnPassword(const QString& newPassword)
{
    ServerCallRetry call(session_, QStringLiteral("UpdatePassword"));
    call.ExecuteSQL(
        Update(QStringLiteral("Employes"), session_.CurrentTeam)
            .set(QStringLiteral("EncryptedPCode"), EncryptPCode(newPassword, session_.CurrentTeam))
            .where(QStringLiteral("eContactNumber"), session_.UserContactNumber)
            .statement());
    return call.ok();
}

std::optional<std::array<DelegationSlot, 3>> EmployeStore::ownDelegations()
{
    ServerCallRetry call(session_, QStringLiteral("CmdRefresh"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT Delege0, Delege0Start, Delege0End, Delege1, Delege1Start, "
                       "Delege1End, Delege2, Delege2Start, Delege2End FROM Employes "
                       "WHERE NoOrganisme = ? AND UserID = ?"),
        {session_.CurrentTeam, session_.CurrentUserID}));
    if (!call.ok() || !rs)
        return std::nullopt;
    // Without a row for the user these three empty slots are the result, which is not a failure.
    std::array<DelegationSlot, 3> delegations;
    if (rs->rowCount() > 0) {
        const RowReader r(*rs, 0);
        for (int n = 0; n < 3; ++n)
            delegations[n] = slotOf(r, n);
    }
    return delegations;
}

// Reads the whole team, the signed-in user included, because FormDelegerLogic::load takes both the
// candidates and his own slots from one result. The order by eContactName becomes the order of the
// candidates. The right is not tested in the SQL; load tests it on the padded string.
std::optional<Recordset> EmployeStore::delegationRows()
{
    ServerCallRetry call(session_, QStringLiteral("CmdRefresh"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT UserID, eFirstName, eContactName, Permissions, Delege0, "
                       "Delege0Start, Delege0End, Delege1, Delege1Start, Delege1End, Delege2, "
                       "Delege2Start, Delege2End FROM Employes WHERE NoOrganisme = ? ORDER BY "
                       "eContactName ASC"),
        {session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

// Writes all nine delegation columns at each save, so a slot without a delegate wipes what was
// stored there, its days included, even if the caller left days in it.
bool EmployeStore::saveOwnDelegations(const std::array<DelegationSlot, 3>& delegations)
{
    Update up(QStringLiteral("Employes"), session_.CurrentTeam);
    for (int n = 0; n < 3; ++n) {
        const DelegationSlot& s = delegations[n];
        const bool empty = s.isEmpty();
        up.set(slotColumn(n), empty ? QString() : s.delegate.trimmed());
        up.set(slotColumn(n, "Start"), empty ? QString() : day(s.first));
        up.set(slotColumn(n, "End"), empty ? QString() : day(s.last));
    }
    up.set(QStringLiteral("MachineID"), session_.SessionMachineID)
        .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .set(QStringLiteral("LastUpdatedDate"), stamp())
        .where(QStringLiteral("eContactNumber"), session_.UserContactNumber);
    ServerCallRetry call(session_, QStringLiteral("CmdSave Role"));
    call.ExecuteSQL(up.statement());
    return call.ok();
}

// The SQL finds the rows that name the user in some slot, and inForceFor then tests the days in
// code. If slot 0 ran out yesterday and slot 1 covers today, the delegator is listed with the days
// of slot 1.
std::optional<QList<Delegator>> EmployeStore::delegatorsInForce(const QDate& today)
{
    const QString me = session_.CurrentUserID;
    ServerCallRetry call(session_, QStringLiteral("CmdRefresh"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT UserID, eFirstName, eContactName, Delege0, Delege0Start, "
                       "Delege0End, Delege1, Delege1Start, Delege1End, Delege2, Delege2Start, "
                       "Delege2End FROM Employes WHERE NoOrganisme = ? AND "
                       "(Delege0 = ? OR Delege1 = ? OR Delege2 = ?) ORDER BY eContactName"),
        {session_.CurrentTeam, me, me, me}));
    if (!call.ok() || !rs)
        return std::nullopt;
    QList<Delegator> out;
    for (int row = 0; row < rs->rowCount(); ++row) {
        const RowReader r(*rs, row);
        for (int n = 0; n < 3; ++n) {
            const DelegationSlot s = slotOf(r, n);
            if (s.inForceFor(me, today)) {
                out.append({r.trimmed(QStringLiteral("UserID")), displayName(r), s.first, s.last});
                // One entry per delegator: a second slot in force for the same user would
                // otherwise list him twice.
                break;
            }
        }
    }
    return out;
}

} // namespace quorvane::admin
