/*
 * Puts a team and a user into the test database and fills a SessionState from them, as a login
 * would. The setters only store values; logIn() does the work in a fixed order: schema, team row,
 * user row, journal row, then the session's fields, many of them read back from the stored rows. A
 * step that fails leaves through fail(), which keeps the reason in error_. All the steps that can
 * fail come before the session is filled.
 */
#include "core/testing/session_builder.h"

#include "admin/admin_tables.h"
#include "core/data/contact_type_table.h"
#include "core/data/database_probe.h"
#include "core/data/logins_journal.h"
#include "core/data/schema.h"
#include "core/testing/test_database.h"
#include "core/values/machine_identification.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"
#include "core/values/session_events.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"
#include "core/values/value_routines.h"

#include <QDateTime>

namespace quorvane::testing
{

using core::FieldValue;

namespace
{

// Limit, in characters, for the team code, the user ID and the password.
constexpr int kInputWidth = 50;
constexpr int kServerNameWidth = 20;
// Used to read the text of quor_now() as well as to write the audit stamps, so it must fit what
// that function returns.
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

using Values = QList<QPair<QString, FieldValue>>;

// A text cut to its column's declared width, as the login's statements cut it.
FieldValue cut(const QString& table, const QString& column, const FieldValue& value)
{
    // A width of 10 cuts a 12-character text to its first 10. Values that are not text, and
    // columns without a positive width, pass unchanged.
    const int width = core::Schema::instance().width(table, column);
    if (!value.isText() || width <= 0)
        return value;
    return FieldValue(value.text().left(width));
}

// Whether every column is declared; the first one that is not otherwise.
QString unknownColumn(const QString& table, const Values& values)
{
    // An undeclared table leaves t null, so its first column is reported, in the form
    // "Table.Column". An empty result means that all are known.
    const core::TableDecl* t = core::Schema::instance().table(table);
    for (const auto& [column, value] : values) {
        if (!t || !t->column(column))
            return table + QLatin1Char('.') + column;
    }
    return {};
}

// Columns A and B give "INSERT INTO T (A, B) VALUES (?, ?)". The three lists grow together, which
// keeps each bound value in its column's position. Column names go into the text itself; only the
// values are bound.
bool insertRow(core::DatabaseProbe& probe, const QString& table, const Values& values)
{
    QStringList columns;
    QStringList marks;
    QList<FieldValue> bound;
    for (const auto& [column, value] : values) {
        columns.append(column);
        marks.append(QStringLiteral("?"));
        bound.append(cut(table, column, value));
    }
    return probe.exec(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        bound);
}

bool updateRow(core::DatabaseProbe& probe, const QString& table, const Values& values,
               const QString& where, const QList<FieldValue>& whereValues)
{
    // Without values the SET list would be empty and the statement invalid, so nothing to change
    // counts as success. This is the case for an existing team when no teamValue() was given.
    if (values.isEmpty())
        return true;
    QStringList sets;
    QList<FieldValue> bound;
    for (const auto& [column, value] : values) {
        sets.append(column + QStringLiteral(" = ?"));
        bound.append(cut(table, column, value));
    }
    // Values are bound by position, so those of the WHERE clause must follow those of the SET
    // list.
    bound.append(whereValues);
    return probe.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(table, sets.join(QStringLiteral(", ")), where),
                      bound);
}

QString trimmed(const FieldValue& v)
{
    return core::NullToEmptyTrim(v);
}

} // namespace

// Without a call to rights(), the user gets the rights of a new team administrator.
SessionBuilder::SessionBuilder(TestDatabase& db)
    : db_(db), rights_(core::NewTeamAdministratorRights())
{
}

// Kept as given, like the other setters' values; trimming, cutting and upper-casing wait until
// logIn().
SessionBuilder& SessionBuilder::team(const QString& code)
{
    team_ = code;
    return *this;
}
SessionBuilder& SessionBuilder::user(const QString& userId)
{
    user_ = userId;
    return *this;
}
// logIn() cuts this to 50 characters and upper-cases it before it encrypts it with the team code.
SessionBuilder& SessionBuilder::password(const QString& password)
{
    password_ = password;
    return *this;
}
SessionBuilder& SessionBuilder::rights(const QString& permissions)
{
    rights_ = permissions;
    return *this;
}
SessionBuilder& SessionBuilder::name(const QString& firstName, const QString& lastName)
{
    firstName_ = firstName;
    lastName_ = lastName;
    return *this;
}
SessionBuilder& SessionBuilder::branch(const QString& branch)
{
    branch_ = branch;
    return *this;
}
SessionBuilder& SessionBuilder::activityCategories(const QString& categories)
{
    categories_ = categories;
    return *this;
}
SessionBuilder& SessionBuilder::french(bool french)
{
    french_ = french;
    return *this;
}
SessionBuilder& SessionBuilder::computer(const QString& computerName)
{
    computer_ = computerName;
    return *this;
}
// Calls add up. The column name is checked in logIn(), where a wrong one "X" ends in "no column
// QuorParameters.X".
SessionBuilder& SessionBuilder::teamValue(const QString& column, const FieldValue& value)
{
    teamValues_.append({column, value});
    return *this;
}
SessionBuilder& SessionBuilder::userValue(const QString& column, const FieldValue& value)
{
    userValues_.append({column, value});
    return *this;
}

// Returns false in every case, so that a caller can report and leave in one statement. The
// database's own message, when there is one, follows after a colon.
bool SessionBuilder::fail(const QString& what)
{
    error_ = what;
    const QString detail = db_.probe().lastError();
    if (!detail.isEmpty())
        error_ += QStringLiteral(": ") + detail;
    return false;
}

bool SessionBuilder::logIn()
{
    return logIn(core::Session());
}

bool SessionBuilder::logIn(core::SessionState& s)
{
    error_.clear();
    core::Schema& schema = core::Schema::instance();
    // The tables every session stands on.
    admin::RegisterAdminTables(schema);
    // Both registrations must precede the column checks below, since unknownColumn() rejects the
    // columns of a table that is not declared.
    core::RegisterLoginsTable(schema);
    core::DatabaseProbe& probe = db_.probe();
    if (!probe.isOpen())
        return fail(QStringLiteral("the test database does not open"));
    if (!probe.ensureSchema())
        return fail(QStringLiteral("the schema could not be laid out"));
    // Both column checks run before a row is written, so a misspelled name leaves the team and
    // user rows as they were.
    if (const QString c = unknownColumn(QStringLiteral("QuorParameters"), teamValues_);
        !c.isEmpty())
        return fail(QStringLiteral("no column ") + c);
    if (const QString c = unknownColumn(QStringLiteral("Employes"), userValues_); !c.isEmpty())
        return fail(QStringLiteral("no column ") + c);

    // The values as the login takes them from its boxes.
    const QString team = team_.trimmed().left(kInputWidth).toUpper();
    // The user ID keeps its case, unlike the team code: team " abc " and user "Jo" give the
    // contact number "ABC QuorMember Jo". Trimming before cutting keeps outer blanks from using up
    // the 50 characters.
    const QString userId = user_.trimmed().left(kInputWidth);
    const QString contactNumber = team + QStringLiteral(" QuorMember ") + userId;
    const QString permissions = core::PadPermissions(rights_);
    const core::MachineDescription machine = core::DescribeMachine(computer_);

    // The time comes from the database, not from the test's machine, and this one value serves the
    // audit columns, the journal row and the session alike.
    const QDateTime now =
        QDateTime::fromString(probe.value(QStringLiteral("SELECT quor_now()")).toText(), kStamp);
    if (!now.isValid())
        return fail(QStringLiteral("the server's clock does not answer"));
    const QString stamp = now.toString(kStamp);
    const Values audit{{QStringLiteral("MachineID"), FieldValue(machine.SessionMachineID)},
                       {QStringLiteral("LastUpdatedBy"), FieldValue(userId)},
                       {QStringLiteral("LastUpdatedDate"), FieldValue(stamp)}};

    // The team's row: kept when the team has one, as a login keeps it.
    const QString teamWhere = QStringLiteral("NoOrganisme = ?");
    const qint64 teams = probe.count(QStringLiteral("QuorParameters"), teamWhere, {team});
    // A negative count means that the query failed; it must not be taken for "no row yet", which
    // would lead to an insert.
    if (teams < 0)
        return fail(QStringLiteral("the team's row cannot be read"));
    if (teams == 0) {
        // Only a new team row gets the audit values. An existing one is updated with teamValues_
        // alone and keeps its other columns.
        Values row{{QStringLiteral("NoOrganisme"), FieldValue(team)}};
        row += audit;
        row += teamValues_;
        if (!insertRow(probe, QStringLiteral("QuorParameters"), row))
            return fail(QStringLiteral("the team's row could not be added"));
    } else if (!updateRow(probe, QStringLiteral("QuorParameters"), teamValues_, teamWhere,
                          {team})) {
        return fail(QStringLiteral("the team's row could not be changed"));
    }

    // The user's row, active and open on every computer.
    Values user{{QStringLiteral("eContactNumber"), FieldValue(contactNumber)},
                {QStringLiteral("eFirstName"), FieldValue(firstName_)},
                {QStringLiteral("eContactName"), FieldValue(lastName_)},
                {QStringLiteral("EncryptedPCode"),
                 FieldValue(core::EncryptPCode(password_.left(kInputWidth).toUpper(), team))},
                {QStringLiteral("Actif"), FieldValue(1)},
                {QStringLiteral("ActiveUntilDate"), FieldValue(QStringLiteral("2099-01-01"))},
                {QStringLiteral("Permissions"), FieldValue(permissions)},
                {QStringLiteral("Succursale"), FieldValue(branch_)},
                {QStringLiteral("ActivityCategories"), FieldValue(categories_)},
                {QStringLiteral("AccessToAll"), FieldValue(1)}};
    // Unlike the team's, these values are written on both paths: a user who already exists gets
    // this builder's password, rights, names and audit stamp, not the earlier ones.
    user += audit;
    user += userValues_;
    const QString userWhere = QStringLiteral("NoOrganisme = ? AND UserID = ?");
    const qint64 users = probe.count(QStringLiteral("Employes"), userWhere, {team, userId});
    if (users < 0)
        return fail(QStringLiteral("the user's row cannot be read"));
    // The two key columns are added for the insert only; the update finds its row by them.
    if (users == 0) {
        Values row{{QStringLiteral("NoOrganisme"), FieldValue(team)},
                   {QStringLiteral("UserID"), FieldValue(userId)}};
        row += user;
        if (!insertRow(probe, QStringLiteral("Employes"), row))
            return fail(QStringLiteral("the user's row could not be added"));
    } else if (!updateRow(probe, QStringLiteral("Employes"), user, userWhere, {team, userId})) {
        return fail(QStringLiteral("the user's row could not be changed"));
    }

    // Reading back gives the session what is really stored: the row IDs, texts cut to their
    // columns' widths and, for an existing team, values written before this call. The whole team
    // row is fetched because ApplyTeamContactNames() is handed it below.
    const core::Recordset teamRow =
        probe.rows(QStringLiteral("SELECT * FROM QuorParameters WHERE NoOrganisme = ?"), {team});
    const core::Recordset userRow = probe.rows(
        QStringLiteral("SELECT ID, eFirstName, eContactName, Succursale, ActivityCategories "
                       "FROM Employes WHERE NoOrganisme = ? AND UserID = ?"),
        {team, userId});
    if (teamRow.isEmpty() || userRow.isEmpty())
        return fail(QStringLiteral("the team's and the user's rows do not read back"));
    QString dbServerName =
        trimmed(probe.value(QStringLiteral("SELECT quor_server_name()"))).left(kServerNameWidth);
    // Cutting to 20 characters can leave a blank at the end, hence the second trim here and where
    // the name is stored. A blank name is replaced, so the session never has an empty one.
    if (dbServerName.trimmed().isEmpty())
        dbServerName = QStringLiteral("XYZ");

    // The session's row of the journal, as the login leaves it.
    core::LoginRow journal;
    journal.loginDateTime = now;
    journal.machineID = machine.SessionMachineID;
    journal.buildLabel = QStringLiteral("test");
    journal.machineLabel = machine.LoginMachineLabel;
    journal.userType = QStringLiteral("LAN-ALL");
    journal.userLabel = team + QStringLiteral(" - ") + userId;
    const core::SqlStatement insertJournal = core::NewLoginStatement(journal);
    // The last step that can fail. This method writes to s only after it, so a false result comes
    // before any of the assignments below.
    if (!probe.exec(insertJournal.text, insertJournal.params))
        return fail(QStringLiteral("the session's journal row could not be added"));

    // The connection, the computer and the server's clock.
    db_.prepareSession(s);
    s.DatabaseName = QStringLiteral("QuorvaneDB");
    s.DbServerName = dbServerName.trimmed();
    s.ComputerName = computer_;
    s.MachineNumber = machine.MachineNumber;
    s.SessionMachineID = machine.SessionMachineID;
    s.ServerClockBase = now;
    s.ServerClockTick = core::TickCount();
    s.LoginDateTime = now;

    // A fresh start for every team value, then the team's own names over the built-in ones.
    core::NotifySessionModules(s, core::SessionMoment::NewSession);
    // A session used for an earlier login could still hold these, and nothing further down sets
    // them.
    s.DocDatabaseName.clear();
    s.DocFtpRootURL.clear();
    s.DocFtpUserID.clear();
    s.DocFtpPassword.clear();
    core::BuildContactTypeTable(s);
    // Has to come before ApplyTeamContactNames() below; in the other order the built-in names
    // would replace the team's.
    core::SetContactTypeNames(s, french_);

    // The identity.
    const auto u = [&](const char* c) { return userRow.value(0, QString::fromLatin1(c)); };
    const QString first = trimmed(u("eFirstName"));
    const QString last = trimmed(u("eContactName"));
    s.CurrentTeam = team;
    s.CurrentUserID = userId;
    s.RoleUserID = userId;
    s.UserContactNumber = contactNumber;
    s.UserEContactNumber = contactNumber;
    s.UserEmployeeID = int(u("ID").toInteger());
    s.UserPermissions = permissions;
    // The branch is stored without trimming, unlike the names and the activity categories.
    s.SessionBranch = core::NullToEmpty(u("Succursale")).toText();
    s.UserActivityCategories = trimmed(u("ActivityCategories"));
    // "Ann" and "Roy" give "Ann Roy" here and "Roy, Ann" in the next field.
    s.UserFullName = core::TrimBlanks(first + QLatin1Char(' ') + last);
    s.UserNameLastFirst = core::TrimBlanks(last + QStringLiteral(", ") + first);

    // The team's values.
    const auto p = [&](const QString& c) { return teamRow.value(0, c); };
    s.TeamParametersID = int(p(QStringLiteral("ID")).toInteger());
    s.BranchContactType = trimmed(p(QStringLiteral("SuccursalesContactType")));
    s.TeamEmployerNumber = core::NullToEmpty(p(QStringLiteral("EmployerNumber"))).toText();
    s.TeamAccountingPeriodEnd = core::FormatDateSql(p(QStringLiteral("AccountingPeriodEnd")));
    // The column's number is also the index: WebRoot1 goes to element 1, and element 0 is not
    // written here.
    for (int i = 1; i <= 3; ++i)
        s.TeamWebRoots[size_t(i)] = trimmed(p(QStringLiteral("WebRoot") + QString::number(i)));
    core::ApplyTeamContactNames(s, teamRow, 0);

    // The rights flags, as the main window sets them from the rights.
    const core::DecodedRights r =
        core::DecodeRights(s.UserPermissions, s.UserActivityCategories, s.BranchContactType);
    // The decoding reads the permissions, the activity categories and the branch contact type from
    // s, so it has to stay below the blocks that set them.
    s.HasTimeManagementRight = r.hasTimeManagementRight;
    s.HasAccountingRight = r.hasAccountingRight;
    s.HasProcurementRight = r.hasProcurementRight;
    s.PayExpensesWhenAuthorized = r.payExpensesWhenAuthorized;
    s.PayExpensesWhenApproved = r.payExpensesWhenApproved;
    s.CanViewAllBranches = r.canViewAllBranches;
    s.CanBillTime = r.canBillTime;

    // These two flags change last, once the other fields are filled, so LoggedIn does not stand
    // for a half-built session.
    s.LoginPending = false;
    s.LoggedIn = true;
    return true;
}

} // namespace quorvane::testing
