/*
 * Builds the SQL that adds, changes, erases and lists rows of TimeByDay, and runs the writing part
 * of it; the query methods just return statements for a caller to run. An entry's column values
 * are worked out in one template that both the add and the change go through, so the two cannot
 * drift apart. Adds, changes and erases carry the signed-week check inside the statement itself,
 * so no signature can slip in between a separate check and the write. A write that touches no row
 * is therefore the sign of a refusal. A save fixes one time stamp for its statement and for the
 * details by which the row can be looked up later.
 */
#include "time/sheets/time_entry_store.h"

#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/money.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "time/sheets/guarded_statement.h"
#include "time/time_rules.h"

#include <cmath>

namespace quorvane::timesheets
{

using core::FieldValue;
using core::Insert;
using core::SqlStatement;
using core::Update;

namespace
{

const QString kTable = QStringLiteral("TimeByDay");

// The two-decimal number form of every amount and count of an entry.
FieldValue twoDecimals(double v)
{
    // Rounds to the nearest hundredth, so 50 minutes as hours, 0.8333, becomes 0.83.
    return FieldValue(std::round(v * 100.0) / 100.0);
}

// A null becomes 0 before parsing, so a missing price or budget is stored as 0 and not as null.
FieldValue amountOf(const FieldValue& v)
{
    return twoDecimals(core::ParseNumber(core::NullToZero(v)));
}

// 0 when the value equals false, 1 otherwise (a null too).
FieldValue bit(const FieldValue& v)
{
    // Null and empty are settled first because they count as true here, while the tests below
    // would have to read a value out of them. For text, 0 and False in any case give 0 and other
    // words give 1.
    if (v.isNull() || v.isEmpty())
        return FieldValue(1);
    if (v.isText()) {
        const QString t = v.text().trimmed();
        const bool isFalse =
            t == QLatin1String("0") || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
        return FieldValue(isFalse ? 0 : 1);
    }
    return FieldValue(v.boolean() ? 1 : 0);
}

// Dates are bound as yyyy-MM-dd text, the form in which PeriodStart and ActivityDate are written
// and compared throughout, so the writes and the conditions must both use this.
QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Columns 3 to 44 of an entry, in the order the add writes them (the change writes the
// same). Tax accounts: the add names only those that apply, the change sets the others null.
template <typename Builder, typename Put>
void entryColumns(const core::SessionState& s, const PersonValues& person,
                  const ActivityValues& activity, const EntryValues& entry,
                  const QString& tax1Account, const QString& tax2Account, bool change,
                  const QString& stamp, Put put)
{
    const QDate day = entry.day;
    // An entry without a start time is placed at midnight, so the stored value is the same as for
    // one that really starts at 00:00.
    const QDateTime at(day, entry.start.value_or(QTime(0, 0)));
    put(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID));
    put(QStringLiteral("LastUpdatedDate"), FieldValue(stamp));
    put(QStringLiteral("LastUpdatedBy"), FieldValue(s.CurrentUserID));
    put(QStringLiteral("ActivityType"), FieldValue(activity.type));
    put(QStringLiteral("ActivityNumber"), FieldValue(activity.number));
    put(QStringLiteral("ActivityName"), FieldValue(activity.name));
    put(QStringLiteral("ContactNumber"), FieldValue(person.contactNumber));
    put(QStringLiteral("Description"), FieldValue(entry.description));
    // The week is derived from the entry's day and is not taken from the caller. The signed-week
    // conditions compare this column with the sheet's PeriodStart, so both must come from the same
    // rule: Wednesday 17 June 2026 gives 2026-06-14.
    put(QStringLiteral("PeriodStart"), FieldValue(dateText(WeekSunday(day))));
    put(QStringLiteral("ActivityDate"), FieldValue(dateText(day)));
    put(QStringLiteral("ActivityDateTime"),
        FieldValue(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    put(QStringLiteral("ClientNumber"), FieldValue(activity.client));
    // Without a branch type the column is not named at all. An add then leaves it to the table,
    // and a change keeps what the row already has.
    if (!s.BranchContactType.isEmpty())
        put(QStringLiteral("Succursale"), FieldValue(s.SessionBranch));
    if (entry.tax1)
        put(QStringLiteral("Tax1GLaccount"), FieldValue(tax1Account));
    else if (change)
        put(QStringLiteral("Tax1GLaccount"), FieldValue::null());
    if (entry.tax2)
        put(QStringLiteral("Tax2GLaccount"), FieldValue(tax2Account));
    else if (change)
        put(QStringLiteral("Tax2GLaccount"), FieldValue::null());
    put(QStringLiteral("TaskGLaccountBuy"), FieldValue(activity.glBuy));
    put(QStringLiteral("TaskGLaccountInternal"), FieldValue(activity.glInternal));
    put(QStringLiteral("TaskGLaccountSell"), FieldValue(activity.glSell));
    put(QStringLiteral("TaskGLAccountExpense"), FieldValue(activity.glExpense));
    // The typed text is parsed again here. The save has already turned away text that is not a
    // number, so this step does not have to report a failure.
    put(QStringLiteral("Amount"), amountOf(FieldValue(entry.amount)));
    put(QStringLiteral("ActivityWeekDay"), FieldValue(Weekday(day)));
    // Hours are rounded while the minutes next to them are not turned into another unit: 50
    // minutes gives 0.83 hours, which would be 49.8 minutes if converted back. Use ActivityMinutes
    // where the exact time matters.
    put(QStringLiteral("ActivityDuration"), twoDecimals(entry.minutes / 60.0));
    put(QStringLiteral("ActivityMinutes"), twoDecimals(entry.minutes));
    put(QStringLiteral("OvertimeRate"), twoDecimals(entry.overtimeRate));
    put(QStringLiteral("Overtime"), FieldValue(entry.overtime ? 1 : 0));
    // The arrays count from 0 and the column names from 1, so dollars[0] goes to ContactDollar1.
    // These are copies of the person's values at the time of the save.
    for (int i = 0; i < 6; ++i)
        put(core::SqlName("ContactDollar", i + 1), amountOf(person.dollars[size_t(i)]));
    for (int i = 0; i < 3; ++i)
        put(core::SqlName("ContactYesNo", i + 1), bit(person.yesNo[size_t(i)]));
    put(QStringLiteral("TaskBillable"), bit(activity.billable));
    // The activity's timeAccounting is stored under this name; it is not a price in spite of the
    // column's name.
    put(QStringLiteral("TaskFixedPrice"), amountOf(activity.timeAccounting));
    put(QStringLiteral("TaskPriceBuy"), amountOf(activity.priceBuy));
    put(QStringLiteral("TaskPriceInternal"), amountOf(activity.priceInternal));
    put(QStringLiteral("TaskPriceSell"), amountOf(activity.priceSell));
    put(QStringLiteral("TaskBudgetBuy"), amountOf(activity.budgetBuy));
    put(QStringLiteral("TaskBudgetInternal"), amountOf(activity.budgetInternal));
    put(QStringLiteral("TaskBudgetSell"), amountOf(activity.budgetSell));
}

// Begins with AND and holds no parameter. It can therefore be added to any query that already has
// a WHERE, ahead of the ORDER BY, without disturbing the order of the bound values.
const char* const kViewFilter = " AND Deleted = 0 AND AgendaItem = 0";

} // namespace

// Text is trimmed, while flags and amounts are kept as read, nulls included. What a null means is
// decided when the entry is written: 0 for an amount and 1 for a flag.
ActivityValues ActivityValues::fromRow(const core::Recordset& rows, int row)
{
    const core::RowReader r(rows, row);
    const auto text = [&](const char* c) { return r.trimmed(QString::fromLatin1(c)); };
    const auto value = [&](const char* c) { return r.value(QString::fromLatin1(c)); };
    ActivityValues a;
    a.type = text("GroupType");
    a.number = text("GroupNumber");
    a.name = text("GroupName");
    a.client = text("ClientNumber");
    a.glBuy = text("GLaccountBuy");
    a.glInternal = text("GLaccountInternal");
    a.glSell = text("GLaccountSell");
    a.glExpense = text("GLAccountExpense");
    a.timeAccounting = value("TimeAccounting");
    a.billable = value("Billable");
    a.priceBuy = value("PriceBuy");
    a.priceInternal = value("PriceInternal");
    a.priceSell = value("PriceSell");
    a.budgetBuy = value("BudgetBuy");
    a.budgetInternal = value("BudgetInternal");
    a.budgetSell = value("BudgetSell");
    return a;
}

// The person's number is read from eContactNumber, so the recordset must come from a query that
// gives the column this name. Dollar1 to Dollar6 and YesNo1 to YesNo3 fill the arrays from index
// 0.
PersonValues PersonValues::fromRow(const core::Recordset& rows, int row)
{
    const core::RowReader r(rows, row);
    PersonValues p;
    p.contactNumber = r.trimmed(QStringLiteral("eContactNumber"));
    for (int i = 0; i < 6; ++i)
        p.dollars[size_t(i)] = r.value(core::SqlName("Dollar", i + 1));
    for (int i = 0; i < 3; ++i)
        p.yesNo[size_t(i)] = r.value(core::SqlName("YesNo", i + 1));
    return p;
}

// Takes three values in this order: team, contact number and the Sunday of the week the entry is
// going to. The last comparison reads the week stored in the row being changed, so the condition
// fits a statement on TimeByDay. Moving an entry from the week of 14 June to that of 21 June is
// thus refused if either week is signed.
QString TimeEntryStore::notSignedCondition()
{
    return QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM TimeSheets WHERE TimeSheets.NoOrganisme = ? AND "
        "TimeSheets.ContactNumber = ? AND TimeSheets.Adjustment = 0 AND TimeSheets.Signed = 1 "
        "AND (TimeSheets.PeriodStart = ? OR TimeSheets.PeriodStart = TimeByDay.PeriodStart))");
}

// The condition travels with the insert, so in a signed week the statement runs without error and
// adds no row, which the save reports as Refused.
SqlStatement TimeEntryStore::addStatement(const PersonValues& person,
                                          const ActivityValues& activity, const EntryValues& entry,
                                          const QString& tax1Account,
                                          const QString& tax2Account) const
{
    Insert insert(kTable, session_.CurrentTeam);
    insert.value(QStringLiteral("ScheduledTime"), FieldValue(0));
    entryColumns<Insert>(session_, person, activity, entry, tax1Account, tax2Account, false,
                         stamp(),
                         [&](const QString& c, const FieldValue& v) { insert.value(c, v); });
    // The new row's week is the only one to look at: an add has no row of its own yet.
    return GuardedStatement::insertWhere(
        insert,
        QStringLiteral("NOT EXISTS (SELECT 1 FROM TimeSheets WHERE TimeSheets.NoOrganisme = ? "
                       "AND TimeSheets.ContactNumber = ? AND TimeSheets.Adjustment = 0 AND "
                       "TimeSheets.Signed = 1 AND TimeSheets.PeriodStart = ?)"),
        {FieldValue(session_.CurrentTeam), FieldValue(person.contactNumber),
         FieldValue(dateText(WeekSunday(entry.day)))});
}

SqlStatement TimeEntryStore::changeStatement(qint64 recordID, const PersonValues& person,
                                             const ActivityValues& activity,
                                             const EntryValues& entry, const QString& tax1Account,
                                             const QString& tax2Account) const
{
    Update update(kTable, session_.CurrentTeam);
    update.set(QStringLiteral("ScheduledTime"), FieldValue(0));
    entryColumns<Update>(session_, person, activity, entry, tax1Account, tax2Account, true, stamp(),
                         [&](const QString& c, const FieldValue& v) { update.set(c, v); });
    update.where(QStringLiteral("RecordID"), FieldValue(recordID));
    // The id alone would find the row, but the contact number must match too, so an id paired with
    // the wrong person changes nothing.
    update.where(QStringLiteral("ContactNumber"), FieldValue(person.contactNumber));
    // The values follow the question marks of the condition, and the date is that of the new day.
    // The old week needs no value because the condition reads it from the row.
    return GuardedStatement::andWhere(update, notSignedCondition(),
                                      {FieldValue(session_.CurrentTeam),
                                       FieldValue(person.contactNumber),
                                       FieldValue(dateText(WeekSunday(entry.day)))});
}

// Writes to the person's card and not to the entry. It carries no signed-week condition, as the
// layout is not part of the time that was signed.
SqlStatement TimeEntryStore::layoutStatement(const QString& contactNumber,
                                             const QString& layout) const
{
    return Update(QStringLiteral("Contacts"), session_.CurrentTeam)
        .set(QStringLiteral("FAB"), FieldValue(layout))
        .where(QStringLiteral("ContactNumber"), FieldValue(contactNumber));
}

// Tells a call that failed from one that ran and matched nothing. Refused covers a signed week as
// well as a wrong id, person or team, since in each case the row count is 0 and nothing more is
// known.
WriteResult TimeEntryStore::run(const core::SqlBatch& batch, const QString& step)
{
    core::ServerCallRetry call(session_, step);
    const int rows = call.ExecuteSQL(batch);
    if (!call.ok())
        return WriteResult::Failed;
    return rows > 0 ? WriteResult::Stored : WriteResult::Refused;
}

// Returns the stamp held for the save in progress, or else asks for the server's time. The
// server's clock is used so that stamps from different machines can be compared.
QString TimeEntryStore::stamp() const
{
    if (!stamp_.isEmpty())
        return stamp_;
    return core::FormatDateTimeSql(FieldValue(core::ServerNow(session_)));
}

// For callers that do not follow up a lost answer: the pending save and the entry details live
// just for this call. A caller that wants to look for the row after Unknown needs the longer form.
WriteResult TimeEntryStore::save(std::optional<qint64> recordID, const PersonValues& person,
                                 const ActivityValues& activity, const EntryValues& entry,
                                 const QString& tax1Account, const QString& tax2Account,
                                 const std::optional<QString>& layout)
{
    core::PendingSave once;
    PendingEntry added;
    return save(recordID, person, activity, entry, tax1Account, tax2Account, layout, once, added);
}

WriteResult TimeEntryStore::save(std::optional<qint64> recordID, const PersonValues& person,
                                 const ActivityValues& activity, const EntryValues& entry,
                                 const QString& tax1Account, const QString& tax2Account,
                                 const std::optional<QString>& layout, core::PendingSave& pending,
                                 PendingEntry& added)
{
    // An amount that is not a number the entry holds is never written as its leading digits.
    if (!core::Money::fromTyped(entry.amount))
        return WriteResult::Refused;
    // Held while the statements are built, so that the row's LastUpdatedDate and the stamp kept in
    // added are the same text. Asking for the time twice could give two different seconds, and
    // storedEntry would then miss the row.
    stamp_ = stamp();
    // Filled before the call is made, so the caller has what storedEntry needs even when no answer
    // comes back.
    added = {person.contactNumber, entry.day, stamp_};
    core::SqlBatch batch;
    // The layout goes first so that the count the batch answers is the entry's own.
    if (layout)
        batch.append(layoutStatement(person.contactNumber, *layout));
    // What counts is whether an id was given, not its value. An id of 0 builds a change, which
    // finds no such row, and not an add.
    batch.append(recordID
                     ? changeStatement(*recordID, person, activity, entry, tax1Account, tax2Account)
                     : addStatement(person, activity, entry, tax1Account, tax2Account));
    // Cleared once the statements are built, or the next save from this store would carry the old
    // time.
    stamp_.clear();
    core::ServerCallRetry call(session_, QStringLiteral("CmdSaveTimeByDay"));
    const int rows = call.ExecuteSQL(batch, pending);
    // Tested before the plain failure. After a lost answer the entry may be in the table, and
    // reporting Failed would invite a second add of the same time.
    if (call.status().outcomeUnknown)
        return WriteResult::Unknown;
    if (!call.ok())
        return WriteResult::Failed;
    return rows > 0 ? WriteResult::Stored : WriteResult::Refused;
}

// Looks for the entry of a save whose answer was lost. No id is known at that point, so the row is
// recognised by its team, person, day, stamp, machine and user together. Should several match, the
// one with the highest id is taken.
std::optional<qint64> TimeEntryStore::storedEntry(const PendingEntry& added)
{
    core::ServerCallRetry call(session_, QStringLiteral("CmdSaveTimeByDay"));
    const auto rows = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT RecordID FROM TimeByDay WHERE NoOrganisme = ? AND ContactNumber = ? "
                       "AND ActivityDate = ? AND LastUpdatedDate = ? AND MachineID = ? AND "
                       "LastUpdatedBy = ? AND Deleted = 0 ORDER BY RecordID DESC"),
        {FieldValue(session_.CurrentTeam), FieldValue(added.contactNumber),
         FieldValue(dateText(added.day)), FieldValue(added.stamp),
         FieldValue(session_.SessionMachineID), FieldValue(session_.CurrentUserID)}));
    if (!call.ok() || !rows)
        return std::nullopt;
    // There are three answers to keep apart: no value when the lookup itself failed, 0 when it ran
    // and found nothing, and the id when the entry is there. A caller must not treat the first as
    // proof that nothing was stored.
    return rows->rowCount() ? rows->value(0, 0).toInteger() : 0;
}

// The row is kept and marked Deleted, which takes it out of the day, week and month lists, and the
// stamps then show who did it.
WriteResult TimeEntryStore::erase(const QString& contactNumber, qint64 recordID)
{
    const QString now = core::FormatDateTimeSql(FieldValue(core::ServerNow(session_)));
    Update update(kTable, session_.CurrentTeam);
    update.set(QStringLiteral("Deleted"), FieldValue(1))
        .set(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
        .set(QStringLiteral("LastUpdatedBy"), FieldValue(session_.CurrentUserID))
        .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
        .where(QStringLiteral("RecordID"), FieldValue(recordID))
        .where(QStringLiteral("ContactNumber"), FieldValue(contactNumber));
    // An erase brings no new date, so the row's own PeriodStart is the one week to check and two
    // values are enough.
    const SqlStatement s = GuardedStatement::andWhere(
        update,
        QStringLiteral("NOT EXISTS (SELECT 1 FROM TimeSheets WHERE TimeSheets.NoOrganisme = ? AND "
                       "TimeSheets.ContactNumber = ? AND TimeSheets.Adjustment = 0 AND "
                       "TimeSheets.Signed = 1 AND TimeSheets.PeriodStart = TimeByDay.PeriodStart)"),
        {FieldValue(session_.CurrentTeam), FieldValue(contactNumber)});
    return run({s}, QStringLiteral("CmdDeleteTime"));
}

// Has no signed-week condition, unlike the other changes to an entry, so a reference can still be
// added after signing. It must go on leaving the time and the amounts alone for that to hold.
WriteResult TimeEntryStore::saveReference(const QString& contactNumber, qint64 recordID,
                                          const QString& reference)
{
    const QString now = core::FormatDateTimeSql(FieldValue(core::ServerNow(session_)));
    const SqlStatement s =
        Update(kTable, session_.CurrentTeam)
            .set(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
            .set(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .set(QStringLiteral("LastUpdatedBy"), FieldValue(session_.CurrentUserID))
            .set(QStringLiteral("BillReference"), FieldValue(reference))
            .where(QStringLiteral("RecordID"), FieldValue(recordID))
            .where(QStringLiteral("ContactNumber"), FieldValue(contactNumber));
    return run({s}, QStringLiteral("cmdSaveReference"));
}

// Both the week and the day are asked for, so a row is listed when its PeriodStart agrees with its
// date. Scheduled rows are left out unless withSchedule is set.
SqlStatement TimeEntryStore::dayQuery(const QString& contactNumber, const QDate& day,
                                      bool withSchedule) const
{
    QString sql =
        QStringLiteral("SELECT * FROM TimeByDay WHERE NoOrganisme = ? AND ContactNumber = ? "
                       "AND PeriodStart = ? AND ActivityDate = ?");
    if (!withSchedule)
        sql += QStringLiteral(" AND ScheduledTime = 0");
    // The filter has to come before the ORDER BY. Rows with a ScheduledTime above 0 come first,
    // then regular time before overtime, and RecordID settles ties so that the order is the same
    // on each load.
    sql += QString::fromLatin1(kViewFilter) +
           QStringLiteral(" ORDER BY ScheduledTime DESC, Overtime ASC, RecordID ASC");
    return SqlStatement(sql, {FieldValue(session_.CurrentTeam), FieldValue(contactNumber),
                              FieldValue(dateText(WeekSunday(day))), FieldValue(dateText(day))});
}

// The unique key on team, person, week and Adjustment means that this gives one row at most. No
// row means that the week has not been signed yet.
SqlStatement TimeEntryStore::daySheetQuery(const QString& contactNumber, const QDate& day) const
{
    return SqlStatement(
        QStringLiteral("SELECT Signed, Date_Signed FROM TimeSheets WHERE NoOrganisme = ? AND "
                       "ContactNumber = ? AND PeriodStart = ? AND Adjustment = 0"),
        {FieldValue(session_.CurrentTeam), FieldValue(contactNumber),
         FieldValue(dateText(WeekSunday(day)))});
}

// The week is the one that holds the given day, so any of its seven days gives the same rows.
SqlStatement TimeEntryStore::weekQuery(const QString& contactNumber, const QDate& day,
                                       bool withSchedule) const
{
    QString sql =
        QStringLiteral("SELECT * FROM TimeByDay WHERE NoOrganisme = ? AND ContactNumber = ? "
                       "AND PeriodStart = ?");
    sql += QString::fromLatin1(kViewFilter);
    if (!withSchedule)
        sql += QStringLiteral(" AND ScheduledTime = 0");
    sql += QStringLiteral(" ORDER BY ActivityDate ASC, ScheduledTime DESC, Overtime ASC, "
                          "ContactNumber ASC, RecordID ASC");
    return SqlStatement(sql, {FieldValue(session_.CurrentTeam), FieldValue(contactNumber),
                              FieldValue(dateText(WeekSunday(day)))});
}

// Brings the review state along with RecordID and CheckTransaction_Number. The id is what a later
// signing or review has to pass, and the number shows that the week already has its cheque.
SqlStatement TimeEntryStore::weekSheetQuery(const QString& contactNumber, const QDate& day) const
{
    return SqlStatement(
        QStringLiteral(
            "SELECT Signed, Rejected, Approved, Date_Signed, Date_Reviewed, ReviewedBy, "
            "Refused, Authorized, Date_Authorized, AuthorizedBy, YellowSticker, RecordID, "
            "CheckTransaction_Number FROM TimeSheets WHERE NoOrganisme = ? AND "
            "ContactNumber = ? AND PeriodStart = ? AND Adjustment = 0"),
        {FieldValue(session_.CurrentTeam), FieldValue(contactNumber),
         FieldValue(dateText(WeekSunday(day)))});
}

SqlStatement TimeEntryStore::monthQuery(const QString& contactNumber, const QDate& day,
                                        bool withSchedule) const
{
    // Starting from the 1st keeps addMonths exact, as there is no 31st to be shortened, and
    // December runs on into January of the next year.
    const QDate first(day.year(), day.month(), 1);
    const QDate next = first.addMonths(1);
    // Weeks overlap the ends of a month, so the week range is wider than the month and the day
    // range trims it. For June 2026 the weeks run from 31 May to 28 June and the days from 1 June
    // up to, but not including, 1 July.
    QString sql =
        QStringLiteral("SELECT * FROM TimeByDay WHERE NoOrganisme = ? AND ContactNumber = ? "
                       "AND PeriodStart >= ? AND PeriodStart <= ? AND ActivityDate >= ? "
                       "AND ActivityDate < ?");
    sql += QString::fromLatin1(kViewFilter);
    if (!withSchedule)
        sql += QStringLiteral(" AND ScheduledTime = 0");
    sql += QStringLiteral(" ORDER BY ActivityDate ASC, ScheduledTime DESC, Overtime ASC, "
                          "ContactNumber ASC, RecordID ASC");
    // The values must stay in the order of the question marks: the two Sundays first, then the
    // first day of the month and the first day of the next.
    return SqlStatement(sql, {FieldValue(session_.CurrentTeam), FieldValue(contactNumber),
                              FieldValue(dateText(WeekSunday(first))),
                              FieldValue(dateText(WeekSunday(next))), FieldValue(dateText(first)),
                              FieldValue(dateText(next))});
}

} // namespace quorvane::timesheets
