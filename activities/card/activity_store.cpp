/*
 * Builds and runs the SQL that lists, saves and retires the team's activities and reads or changes
 * their participants. A save takes two steps: insertStatement or updateStatement turns the card
 * and its changed columns into a statement, both by way of cardColumns and withPaddedCode, and a
 * save method then sends it. Each method that reaches the server makes its own ServerCallRetry on
 * the shared session. Reads report a failed call by a value of its own (nullopt, -1 or Unknown),
 * so that it cannot pass for an empty answer. Removal sets flags on a row and deletes none.
 */
#include "activities/card/activity_store.h"

#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"

#include <QStringList>
#include <functional>

namespace quorvane::activities
{

using core::FieldValue;
using core::Insert;
using core::Recordset;
using core::ServerCallRetry;
using core::SqlStatement;
using core::Update;

namespace
{
// The participant statements exclude this type with <>, which in SQL is not true for a null
// GroupType either, so such a row does not count as a participant.
const QString kGroupingType = QStringLiteral("_Grouping_");

// The columns the save writes only when their field is red, in the order the statements
// name them; ClientNumber and StartDate stand between the texts and EndDate.
const QStringList kChangedTexts = {"GroupName",     "GroupLeader",     "Comment",
                                   "Code",          "GLaccountBuy",    "GLaccountInternal",
                                   "GLaccountSell", "GLAccountExpense"};
const QStringList kChangedNumbers = {"Montant",   "Obsolete",       "TimeAccounting", "Billable",
                                     "PourCent",  "PriceBuy",       "PriceInternal",  "PriceSell",
                                     "BudgetBuy", "BudgetInternal", "BudgetSell"};

// Expects a name from kChangedTexts. The last line takes whatever the tests leave, which is
// GLAccountExpense; a name added to the list without its own test would silently get that account.
FieldValue textValue(const ActivityCard& c, const QString& column)
{
    // Trimming comes before the cut, so blanks in front do not use up the 50 characters: three
    // blanks and a 50-character name keep the whole name.
    if (column == QLatin1String("GroupName"))
        return c.name.trimmed().left(50);
    if (column == QLatin1String("GroupLeader"))
        return c.leader;
    if (column == QLatin1String("Comment"))
        return c.comment;
    if (column == QLatin1String("Code"))
        return StoredKeywords(c.code);
    if (column == QLatin1String("GLaccountBuy"))
        return c.accounts[0];
    if (column == QLatin1String("GLaccountInternal"))
        return c.accounts[1];
    if (column == QLatin1String("GLaccountSell"))
        return c.accounts[2];
    return c.accounts[3];
}

FieldValue numberValue(const ActivityCard& c, const QString& column)
{
    if (column == QLatin1String("Obsolete"))
        return c.obsolete ? 1 : 0;
    if (column == QLatin1String("TimeAccounting"))
        return c.fixedPrice ? 1 : 0;
    if (column == QLatin1String("Billable"))
        return c.billable ? 1 : 0;
    if (column == QLatin1String("Montant"))
        return StoredAmount(c.montant);
    if (column == QLatin1String("PourCent"))
        return StoredAmount(c.pourCent);
    const int rate = QStringList{"PriceBuy", "PriceInternal", "PriceSell"}.indexOf(column);
    if (rate >= 0)
        return StoredAmount(c.rates[rate]);
    // Only the budget names may get this far, since indexOf gives -1 for a name outside the list
    // and the result is used as an index at once. BudgetSell is no price, gives 2 here and so
    // reads budgets[2].
    const int budget = QStringList{"BudgetBuy", "BudgetInternal", "BudgetSell"}.indexOf(column);
    return StoredAmount(c.budgets[budget]);
}

// The card's columns after the always-written head, in statement order. The builders trim
// every text, which would take the blanks off the keywords' padded form; the position of Code
// among the values is handed back so that the padded text is bound as it is.
void cardColumns(const ActivityCard& c, const ChangedColumns& changed,
                 const std::function<void(const QString&, const FieldValue&)>& put,
                 int& codePosition, int position)
{
    for (const QString& column : kChangedTexts) {
        if (!changed.contains(column))
            continue;
        // position is the zero-based index the next value will have, so it is noted before it is
        // raised. In an insert, which starts at 9, with GroupName and Comment changed as well,
        // Code gets 11.
        if (column == QLatin1String("Code"))
            codePosition = position;
        put(column, textValue(c, column));
        ++position;
    }
    // The client is compared with its saved number and not looked up in changed; blanks around
    // either number do not make a difference.
    if (c.clientNumber.trimmed() != c.savedClientNumber.trimmed()) {
        put(QStringLiteral("ClientNumber"), c.clientNumber.trimmed());
        ++position;
    }
    if (changed.contains(QStringLiteral("StartDate"))) {
        put(QStringLiteral("StartDate"), c.startDate.trimmed());
        ++position;
    }
    // Written in every save, changed or not. Nothing from here on is counted, because Code stands
    // among the texts and its index is already known.
    put(QStringLiteral("EndDate"), StoredEndDate(c.endDate));
    for (const QString& column : kChangedNumbers)
        if (changed.contains(column))
            put(column, numberValue(c, column));
}

// Puts the padded keywords in place of the trimmed ones once the builder is done. The index is
// right only while the builders bind values in the order given; -1 means that this save does not
// write Code.
SqlStatement withPaddedCode(SqlStatement s, int codePosition, const ActivityCard& c)
{
    if (codePosition >= 0)
        s.params[codePosition] = StoredKeywords(c.code).left(50);
    return s;
}
} // namespace

QString ActivityStore::stamp(const QDateTime& now) const
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<Recordset> ActivityStore::list(std::optional<Recordset>* accounts)
{
    // The left join keeps an activity without a client in the list. The user's Employes row brings
    // the categories to every line, and since WHERE asks for its number, a user without such a row
    // in the team gets an empty list, not an error.
    const SqlStatement activities(
        QStringLiteral("SELECT Groups.*, Contacts.FirstName, Contacts.ContactName, "
                       "Employes.ActivityCategories, quor_now() AS ServerConnectTime FROM Groups "
                       "LEFT JOIN Contacts ON Contacts.ContactNumber = Groups.ClientNumber AND "
                       "Contacts.NoOrganisme = Groups.NoOrganisme "
                       "LEFT JOIN Employes ON Employes.NoOrganisme = Groups.NoOrganisme "
                       "WHERE Groups.NoOrganisme = ? AND Groups.IsGrouping = 0 AND "
                       "Employes.eContactNumber = ? "
                       "ORDER BY Groups.EndDate, Groups.GroupType, Groups.GroupNumber"),
        {session_.CurrentTeam, session_.UserContactNumber});
    ServerCallRetry call(session_);
    std::optional<Recordset> rs;
    // Before the chart of accounts is part of the program, no account is listed.
    if (accounts && core::Schema::instance().table(QStringLiteral("PostesGL"))) {
        // Received in a local first, so the caller's accounts stay untouched when the call fails.
        // Results come in statement order: accounts into gl, activities into rs.
        std::optional<Recordset> gl;
        call.ReturnTwoRs(SqlStatement(QStringLiteral("SELECT PosteGL, Description, Type, Code "
                                                     "FROM PostesGL WHERE NoOrganisme = ? AND "
                                                     "Obsolete = 0 ORDER BY PosteGL"),
                                      {session_.CurrentTeam}),
                         activities, gl, rs);
        if (call.ok())
            *accounts = std::move(gl);
    } else {
        rs = call.ReturnRs(activities);
    }
    if (!call.ok() || !rs)
        return std::nullopt;
    core::SyncServerClock(session_, *rs);
    return rs;
}

SqlStatement ActivityStore::insertStatement(const ActivityCard& c, const ChangedColumns& changed,
                                            const QDateTime& now) const
{
    Insert ins(QStringLiteral("Groups"), session_.CurrentTeam);
    ins.value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("LastUpdatedDate"), stamp(now))
        .value(QStringLiteral("CreatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("CreatedDate"), stamp(now))
        .value(QStringLiteral("GroupNumber"), c.number)
        .value(QStringLiteral("GroupColor"), c.colour)
        .value(QStringLiteral("GroupType"), c.type);
    // Index 0 is the team and 1 to 8 are the values above, so cardColumns starts at 9. Adding or
    // removing a fixed column must change that number, or the padded keywords would overwrite a
    // neighbouring value.
    int codePosition = -1;
    // The team code is the first value, then the nine above.
    cardColumns(
        c, changed, [&ins](const QString& col, const FieldValue& v) { ins.value(col, v); },
        codePosition, 9);
    return withPaddedCode(ins.statement(), codePosition, c);
}

SqlStatement ActivityStore::updateStatement(qint64 recordID, const ActivityCard& c,
                                            const ChangedColumns& changed,
                                            const QDateTime& now) const
{
    Update up(QStringLiteral("Groups"), session_.CurrentTeam);
    up.set(QStringLiteral("GroupColor"), c.colour)
        .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .set(QStringLiteral("MachineID"), session_.SessionMachineID)
        .set(QStringLiteral("LastUpdatedDate"), stamp(now));
    // The values set above take 0 to 3. With GroupType, GroupName and Code changed, the type takes
    // 4, the name 5 and Code 6.
    int position = 4;
    if (changed.contains(QStringLiteral("GroupType"))) {
        up.set(QStringLiteral("GroupType"), c.type);
        ++position;
    }
    int codePosition = -1;
    cardColumns(
        c, changed, [&up](const QString& col, const FieldValue& v) { up.set(col, v); },
        codePosition, position);
    // The conditions come after the set values, so they do not shift Code's index. IsGrouping = 0
    // keeps a retired row out of reach: the update then matches nothing and the save does not
    // count as stored.
    up.where(QStringLiteral("RecordID"), recordID).where(QStringLiteral("IsGrouping"), 0);
    return withPaddedCode(up.statement(), codePosition, c);
}

bool ActivityStore::save(const SqlStatement& statement)
{
    ServerCallRetry call(session_);
    const int changed = call.ExecuteSQL(statement);
    return call.ok() && changed > 0;
}

ActivityStore::Saved ActivityStore::save(const SqlStatement& statement, core::PendingSave& pending)
{
    ServerCallRetry call(session_);
    const int changed = call.ExecuteSQL({statement}, pending);
    // Must come before the test of ok(): a lost answer reported as Failed would invite the person
    // to save again what may already be stored.
    if (call.status().outcomeUnknown)
        return Saved::Unknown;
    return call.ok() && changed > 0 ? Saved::Stored : Saved::Failed;
}

// The type stays on the row, which lets numberUse recognise a former activity later. A second call
// finds IsGrouping already 1, changes nothing and returns false. Charged time is not looked at
// here; timeEntryCount answers that separately.
bool ActivityStore::retire(qint64 recordID)
{
    ServerCallRetry call(session_);
    const int changed = call.ExecuteSQL(Update(QStringLiteral("Groups"), session_.CurrentTeam)
                                            .set(QStringLiteral("Obsolete"), 1)
                                            .set(QStringLiteral("IsGrouping"), 1)
                                            .where(QStringLiteral("RecordID"), recordID)
                                            .where(QStringLiteral("IsGrouping"), 0)
                                            .statement());
    return call.ok() && changed > 0;
}

int ActivityStore::timeEntryCount(const QString& number)
{
    const core::TableDecl* time = core::Schema::instance().table(QStringLiteral("TimeByDay"));
    if (!time || !time->column(QStringLiteral("ActivityNumber")))
        return 0;
    ServerCallRetry call(session_);
    auto rs = call.ReturnRs(
        SqlStatement(QStringLiteral("SELECT COUNT(*) FROM TimeByDay WHERE "
                                    "NoOrganisme = ? AND ActivityNumber = ? AND Deleted = 0"),
                     {session_.CurrentTeam, number}));
    // COUNT(*) gives one row even when nothing matches, so no row means no answer. Callers have to
    // test for the negative value: a check for > 0 alone would take a failed count for an activity
    // without time.
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return -1;
    return int(rs->value(0, 0).toInteger());
}

NumberUse ActivityStore::numberUse(const QString& number)
{
    // Participant rows are counted whatever their Deleted flag, so a number stays taken after its
    // last participant was removed: CurrentRows 0 and FormerRows 1 give Former.
    const QString team = session_.CurrentTeam;
    ServerCallRetry call(session_);
    // A retired activity is a row taken out with IsGrouping and Obsolete set; it keeps its
    // type, which a grouping has not.
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Groups WHERE NoOrganisme = ? AND GroupNumber = ? "
            "AND IsGrouping = 0) AS CurrentRows, "
            "(SELECT COUNT(*) FROM Groups WHERE NoOrganisme = ? AND GroupNumber = ? AND "
            "IsGrouping <> 0 AND Obsolete <> 0 AND COALESCE(GroupType, '') <> '') "
            "+ (SELECT COUNT(*) FROM GroupMembers WHERE NoOrganisme = ? AND GroupNumber = ? "
            "AND GroupType <> ?) AS FormerRows"),
        {team, number, team, number, team, number, kGroupingType}));
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return NumberUse::Unknown;
    // Tested first because a current activity with participants has both counts above zero; the
    // other order would call it Former.
    if (rs->value(0, QStringLiteral("CurrentRows")).toInteger() > 0)
        return NumberUse::Current;
    if (rs->value(0, QStringLiteral("FormerRows")).toInteger() > 0)
        return NumberUse::Former;
    return NumberUse::Free;
}

std::optional<Recordset> ActivityStore::participants(const QString& number, const QString& type,
                                                     const QDate& today)
{
    const QString team = session_.CurrentTeam;
    QString order =
        QStringLiteral("Employes.eFirstName, Employes.eContactName, Employes.eContactNumber");
    // The first matching prefix ends the search; without the break a second match would put
    // Employes.Groups in front twice. The prefixes are only compared and never become part of the
    // SQL text.
    for (const QString& prefix :
         core::DeploymentSettings::instance().list(QStringLiteral("GroupSortTeamPrefixes")))
        if (team.startsWith(prefix, Qt::CaseInsensitive)) {
            order = QStringLiteral("Employes.Groups, ") + order;
            break;
        }
    // Only this activity's rows are joined: rows of other activities would only repeat the
    // user's line.
    ServerCallRetry call(session_);
    // The tests on GroupMembers stand in the join and not in WHERE, so a user without a row still
    // appears, with nulls in those columns. The type is matched as part of the category text: AB
    // also finds a user whose categories hold ABC. The values follow the question marks, so those
    // of the join come before the team.
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral(
            "SELECT Employes.eFirstName, Employes.eContactName, Employes.eContactNumber, "
            "Employes.ActivityCategories, GroupMembers.GroupType, GroupMembers.GroupNumber, "
            "GroupMembers.Deleted, Employes.UserID FROM Employes LEFT JOIN GroupMembers ON "
            "GroupMembers.ContactNumber = Employes.eContactNumber AND "
            "GroupMembers.NoOrganisme = Employes.NoOrganisme AND GroupMembers.GroupType <> ? "
            "AND GroupMembers.GroupNumber = ? AND GroupMembers.Deleted = 0 "
            "WHERE Employes.NoOrganisme = ? AND Employes.Actif <> 0 AND "
            "Employes.ActiveUntilDate >= ? AND (Employes.ActivityCategories LIKE ? OR "
            "Employes.ActivityCategories IS NULL OR Employes.ActivityCategories = '') "
            "ORDER BY ") +
            order,
        {kGroupingType, number, team, today.toString(QStringLiteral("yyyy-MM-dd")),
         QLatin1Char('%') + type.trimmed().left(50) + QLatin1Char('%')}));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

bool ActivityStore::addParticipant(const QString& contactNumber, const QString& number,
                                   const QString& type)
{
    ServerCallRetry call(session_);
    call.ExecuteSQL(Insert(QStringLiteral("GroupMembers"), session_.CurrentTeam)
                        .value(QStringLiteral("MachineID"), session_.SessionMachineID)
                        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
                        .value(QStringLiteral("LastUpdatedDate"), stamp(core::ServerNow(session_)))
                        .value(QStringLiteral("ContactNumber"), contactNumber)
                        .value(QStringLiteral("GroupNumber"), number)
                        .value(QStringLiteral("GroupType"), type)
                        .statement());
    return call.ok();
}

// Marks every current participant row of this contact and number, whatever type it was added with.
// Unlike retire, it ignores the count, so removing someone who is not a participant also returns
// true. Rows already marked keep their earlier stamp.
bool ActivityStore::removeParticipant(const QString& contactNumber, const QString& number)
{
    ServerCallRetry call(session_);
    call.ExecuteSQL(SqlStatement(
        QStringLiteral("UPDATE GroupMembers SET Deleted = 1, LastUpdatedBy = ?, MachineID = ?, "
                       "LastUpdatedDate = ? WHERE NoOrganisme = ? AND ContactNumber = ? AND "
                       "GroupNumber = ? AND Deleted = 0 AND GroupType <> ?"),
        {session_.CurrentUserID, session_.SessionMachineID, stamp(core::ServerNow(session_)),
         session_.CurrentTeam, contactNumber, number, kGroupingType}));
    return call.ok();
}

// Callers must tell nullopt from a held false: testing the optional itself is true for both
// answers, and only its value says whether the user takes part.
std::optional<bool> ActivityStore::isParticipant(const QString& contactNumber,
                                                 const QString& number)
{
    ServerCallRetry call(session_);
    auto rs = call.ReturnRs(
        SqlStatement(QStringLiteral("SELECT COUNT(*) FROM GroupMembers WHERE NoOrganisme = ? AND "
                                    "ContactNumber = ? AND GroupNumber = ? AND Deleted = 0 AND "
                                    "GroupType <> ?"),
                     {session_.CurrentTeam, contactNumber, number, kGroupingType}));
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return std::nullopt;
    return rs->value(0, 0).toInteger() > 0;
}

} // namespace quorvane::activities
