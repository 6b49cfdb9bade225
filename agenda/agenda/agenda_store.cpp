/*
 * Builds the agenda's SQL and runs the searches and writes on TimeByDay. The methods that return a
 * statement only compose it, with values bound as parameters, while search, persons, insert,
 * update and erase send theirs through a ServerCallRetry. Insert and update share one column
 * writer, so that derived columns such as the week start and the duration cannot drift apart. The
 * caller supplies the written-at text, and insert depends on it to find the key of the new record.
 * Rows read back become AgendaRow values whose end is computed from the stored minutes.
 */
#include "agenda/agenda/agenda_store.h"

#include "activities/activity_fields.h"
#include "agenda/agenda/agenda_list.h"
#include "agenda/agenda_rules.h"
#include "core/data/insert.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "time/time_rules.h"

#include <cmath>

namespace quorvane::agenda
{

using core::FieldValue;
using core::SqlStatement;

namespace
{
const QString kTable = QStringLiteral("TimeByDay");

// Rounds to the nearest hundredth: 50 minutes are 0.8333 hours and are stored as 0.83.
FieldValue twoDecimals(double v)
{
    return FieldValue(std::round(v * 100.0) / 100.0);
}

// The stored form has one blank and seconds, unlike the list's text with two blanks and no
// seconds; the two must not be compared with each other.
QString stamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// 100 seconds give 1.67 minutes. The result is not clamped, so an end before the start would turn
// negative; CheckSave refuses such entries beforehand.
double minutesOf(const EntryToWrite& e)
{
    return std::round(double(e.start.secsTo(e.end)) / 60.0 * 100.0) / 100.0;
}

// Time that is not overtime is stored with rate 1, whatever rate the editor held.
double rateOf(const EntryToWrite& e)
{
    return e.overtime ? e.overtimeRate : 1.0;
}

// The columns an insert and an update both write, computed the same way.
template <typename Put> void entryColumns(const EntryToWrite& e, const QString& writtenAt, Put put)
{
    // Day, weekday and week all come from the start, so an entry that runs past midnight belongs
    // wholly to the day it begins.
    const QDate d = e.start.date();
    const double minutes = minutesOf(e);
    put(QStringLiteral("LastUpdatedDate"), FieldValue(writtenAt));
    put(QStringLiteral("ActivityDateTime"), FieldValue(stamp(e.start)));
    put(QStringLiteral("ActivityDate"), FieldValue(day(d)));
    // recordIDQuery searches by this same week start; if one of the two changes, the other must
    // change with it, or the new key is not found.
    put(QStringLiteral("PeriodStart"), FieldValue(day(timesheets::WeekSunday(d))));
    put(QStringLiteral("ClientNumber"), FieldValue(e.aboutNumber.left(50)));
    put(QStringLiteral("Description"), FieldValue(e.description.trimmed().left(250)));
    put(QStringLiteral("ActivityWeekDay"), FieldValue(timesheets::Weekday(d)));
    put(QStringLiteral("ActivityMinutes"), twoDecimals(minutes));
    // Hours, taken from the rounded minutes: 90 minutes give 1.5.
    put(QStringLiteral("ActivityDuration"), twoDecimals(minutes / 60.0));
    put(QStringLiteral("Overtime"), FieldValue(e.overtime ? 1 : 0));
    put(QStringLiteral("OvertimeRate"), twoDecimals(rateOf(e)));
}
} // namespace

// The left join keeps entries that name no contact or an unknown one. AgendaList::build takes the
// rows in the order they arrive and compares neighbours, so the sort by start is essential; with
// the same start the shorter entry comes first, and with the same length the agenda item.
SqlStatement AgendaStore::searchQuery(const QString& contactNumber) const
{
    return SqlStatement(
        QStringLiteral(
            "SELECT TimeByDay.*, Contacts.FirstName AS AboutFirstName, Contacts.ContactName AS "
            "AboutContactName FROM TimeByDay LEFT JOIN Contacts ON Contacts.ContactNumber = "
            "TimeByDay.ClientNumber AND Contacts.NoOrganisme = TimeByDay.NoOrganisme WHERE "
            "TimeByDay.NoOrganisme = ? AND TimeByDay.Deleted = 0 AND (TimeByDay.AgendaItem <> 0 "
            "OR TimeByDay.ScheduledTime <> 0) AND TimeByDay.ContactNumber = ? ORDER BY "
            "TimeByDay.ActivityDateTime ASC, TimeByDay.ActivityMinutes ASC, TimeByDay.AgendaItem "
            "DESC"),
        {FieldValue(session_.CurrentTeam), FieldValue(contactNumber)});
}

// A person whose ActiveUntilDate is today is still included.
SqlStatement AgendaStore::personQuery(const QDate& today) const
{
    // The viewer lists are read here and matched as whole words by the caller.
    return SqlStatement(
        QStringLiteral("SELECT UserID, eContactNumber, eFirstName, eContactName, "
                       "ActivityCategories, YellowSticker, TimeSheetViewers FROM Employes WHERE "
                       "NoOrganisme = ? AND Actif <> 0 AND ActiveUntilDate >= ? ORDER BY "
                       "eFirstName ASC, eContactName ASC, eContactNumber ASC"),
        {FieldValue(session_.CurrentTeam), FieldValue(day(today))});
}

// Sets the columns fixed at creation, then the activity, then the shared ones. ScheduledTime and
// AgendaItem are exact opposites, and an update writes neither, so an entry keeps its kind and its
// person for life.
SqlStatement AgendaStore::insertStatement(const EntryToWrite& e, const QString& writtenAt) const
{
    core::Insert insert(kTable, session_.CurrentTeam);
    insert.value(QStringLiteral("Deleted"), FieldValue(0))
        .value(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
        .value(QStringLiteral("LastUpdatedBy"), FieldValue(session_.CurrentUserID))
        .value(QStringLiteral("ScheduledTime"), FieldValue(e.schedule ? 1 : 0))
        .value(QStringLiteral("AgendaItem"), FieldValue(e.schedule ? 0 : 1))
        .value(QStringLiteral("ContactNumber"), FieldValue(e.contactNumber));
    // A schedule entry without a pick gets blank activity columns rather than failing.
    const EntryActivity a = e.schedule ? e.activity.value_or(EntryActivity{}) : EntryActivity{};
    insert.value(QStringLiteral("ActivityType"), FieldValue(a.type))
        .value(QStringLiteral("ActivityNumber"), FieldValue(a.number))
        .value(QStringLiteral("ActivityName"), FieldValue(a.name));
    entryColumns(e, writtenAt, [&](const QString& c, const FieldValue& v) { insert.value(c, v); });
    return insert;
}

// Finds a record just inserted by what was written into it: team, week, time of writing, person
// and machine. Several additions may match when they share all of these, so the highest RecordID
// comes first and insert reads row 0.
SqlStatement AgendaStore::recordIDQuery(const EntryToWrite& e, const QString& writtenAt) const
{
    return SqlStatement(
        QStringLiteral("SELECT RecordID FROM TimeByDay WHERE NoOrganisme = ? AND PeriodStart = ? "
                       "AND LastUpdatedDate = ? AND ContactNumber = ? AND MachineID = ? ORDER BY "
                       "RecordID DESC"),
        {FieldValue(session_.CurrentTeam), FieldValue(day(timesheets::WeekSunday(e.start.date()))),
         FieldValue(writtenAt), FieldValue(e.contactNumber),
         FieldValue(session_.SessionMachineID)});
}

SqlStatement AgendaStore::updateStatement(qint64 recordID, const EntryToWrite& e,
                                          const QString& writtenAt) const
{
    core::Update update(kTable, session_.CurrentTeam);
    update.set(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
        .set(QStringLiteral("LastUpdatedBy"), FieldValue(session_.CurrentUserID));
    // There are three cases: an agenda entry has its activity blanked, a schedule entry with a new
    // pick gets that activity, and one without a pick keeps its columns because they are not
    // mentioned.
    if (!e.schedule) {
        update.set(QStringLiteral("ActivityType"), FieldValue(QString()))
            .set(QStringLiteral("ActivityNumber"), FieldValue(QString()))
            .set(QStringLiteral("ActivityName"), FieldValue(QString()));
    } else if (e.activity) {
        update.set(QStringLiteral("ActivityType"), FieldValue(e.activity->type))
            .set(QStringLiteral("ActivityNumber"), FieldValue(e.activity->number))
            .set(QStringLiteral("ActivityName"), FieldValue(e.activity->name));
    }
    entryColumns(e, writtenAt, [&](const QString& c, const FieldValue& v) { update.set(c, v); });
    update.where(QStringLiteral("RecordID"), FieldValue(recordID));
    return update;
}

// The record stays in the table with Deleted set to 1; searchQuery leaves it out from then on.
SqlStatement AgendaStore::eraseStatement(qint64 recordID, const QString& writtenAt) const
{
    return core::Update(kTable, session_.CurrentTeam)
        .set(QStringLiteral("Deleted"), FieldValue(1))
        .set(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
        .set(QStringLiteral("LastUpdatedBy"), FieldValue(session_.CurrentUserID))
        .set(QStringLiteral("LastUpdatedDate"), FieldValue(writtenAt))
        .where(QStringLiteral("RecordID"), FieldValue(recordID));
}

// Lists the activities the person is a member of, with the client's names for display. Groupings
// are left out twice, by the membership's type and by the group's own flag.
SqlStatement AgendaStore::activitiesQuery(const QString& contactNumber,
                                          const QString& categories) const
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT Groups.*, Contacts.FirstName, Contacts.ContactName FROM GroupMembers "
        "INNER JOIN Groups ON Groups.GroupNumber = GroupMembers.GroupNumber AND "
        "Groups.NoOrganisme = GroupMembers.NoOrganisme LEFT JOIN Contacts ON "
        "Contacts.ContactNumber = Groups.ClientNumber AND Contacts.NoOrganisme = "
        "Groups.NoOrganisme WHERE GroupMembers.NoOrganisme = ? AND GroupMembers.ContactNumber = ? "
        "AND GroupMembers.Deleted = 0 AND GroupMembers.GroupType <> '_Grouping_' AND "
        "Groups.IsGrouping = 0");
    QList<FieldValue> params{FieldValue(session_.CurrentTeam), FieldValue(contactNumber)};
    // Empty parts are skipped because persons ends the categories with a blank. When no word is
    // left, the type filter is omitted altogether, since an empty IN list is not valid SQL.
    const QStringList words = categories.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        QStringList marks;
        // One mark and one parameter are added per word, so "A B" gives IN (?, ?). The words
        // follow team and person in the list, matching the order of the marks in the text.
        for (const QString& w : words) {
            marks << QStringLiteral("?");
            params << FieldValue(w);
        }
        sql += QStringLiteral(" AND Groups.GroupType IN (") + marks.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY Groups.GroupNumber ASC");
    return SqlStatement(sql, params);
}

// Writes to the session user's own employee record. The text is trimmed before it is cut to 500
// characters, so outer blanks do not use up the length.
SqlStatement AgendaStore::stickyNoteStatement(const QString& text) const
{
    return core::Update(QStringLiteral("Employes"), session_.CurrentTeam)
        .set(QStringLiteral("YellowSticker"), FieldValue(text.trimmed().left(500)))
        .set(QStringLiteral("MachineID"), FieldValue(session_.SessionMachineID))
        .set(QStringLiteral("LastUpdatedBy"), FieldValue(session_.CurrentUserID))
        .set(QStringLiteral("LastUpdatedDate"), FieldValue(stamp(core::ServerNow(session_))))
        .where(QStringLiteral("ID"), FieldValue(session_.UserEmployeeID));
}

// Turns one record into the form the list works with. AgendaSaveFlow fills the same fields by hand
// after a write, so a change to how a field is derived here has to be repeated there.
AgendaRow AgendaStore::rowFrom(const core::Recordset& rs, int row, bool english)
{
    const core::RowReader r(rs, row);
    AgendaRow a;
    a.start = r.dateTime(QStringLiteral("ActivityDateTime"));
    // A record without a readable start gets a fixed early date, so that its end and its texts can
    // still be computed.
    if (!a.start.isValid())
        a.start = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    a.minutes = core::ParseNumber(r.value(QStringLiteral("ActivityMinutes")));
    // Rounding to whole seconds undoes the two-decimal storage: 1.67 minutes are 100.2 seconds and
    // become 100 again.
    a.end = a.start.addSecs(qint64(std::llround(a.minutes * 60.0)));
    a.recordID = r.integer(QStringLiteral("RecordID"));
    a.lastUpdatedDate = r.text(QStringLiteral("LastUpdatedDate"));
    a.lastUpdatedBy = r.text(QStringLiteral("LastUpdatedBy"));
    a.activityType = r.trimmed(QStringLiteral("ActivityType"));
    a.activityNumber = r.text(QStringLiteral("ActivityNumber"));
    a.activityName = r.trimmed(QStringLiteral("ActivityName"));
    if (english && activities::IsStandardActivity(a.activityNumber))
        a.activityName =
            activities::StandardActivityName(a.activityNumber, QStringLiteral("ENGLISH"));
    const EntryTexts t =
        MakeEntryTexts(a.activityType, a.activityName, r.text(QStringLiteral("Description")));
    a.listText = t.listText;
    a.description = t.description;
    // The stored rate counts only under the overtime flag; otherwise the row holds 0, its sign for
    // normal time.
    a.overtimeRate = r.flag(QStringLiteral("Overtime"))
                         ? core::ParseNumber(r.value(QStringLiteral("OvertimeRate")))
                         : 0.0;
    a.aboutNumber = r.text(QStringLiteral("ClientNumber"));
    const QString first = r.trimmed(QStringLiteral("AboutFirstName"));
    const QString name = r.trimmed(QStringLiteral("AboutContactName"));
    // First name before last name, unlike the activity picker, which shows the last name first
    // with a comma.
    a.aboutName = first.isEmpty() ? name : (first + QLatin1Char(' ') + name).trimmed();
    a.agendaItem = r.flag(QStringLiteral("AgendaItem"));
    return a;
}

// No value means the read failed, while an empty list means the person has no entries; callers
// need to keep the two apart.
std::optional<QList<AgendaRow>> AgendaStore::search(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("CmdChercher"));
    const std::optional<core::Recordset> rs = call.ReturnRs(searchQuery(contactNumber));
    if (!rs)
        return std::nullopt;
    const bool english = session_.UiLanguage == QLatin1String("ENGLISH");
    QList<AgendaRow> rows;
    rows.reserve(rs->rowCount());
    for (int i = 0; i < rs->rowCount(); ++i)
        rows.append(rowFrom(*rs, i, english));
    return rows;
}

// The query returns the team's active employees, and the loop narrows them to the session user and
// those whose viewer list names that user.
std::optional<QList<AgendaPerson>> AgendaStore::persons(const QDate& today)
{
    core::ServerCallRetry call(session_, QStringLiteral("FormActivate"));
    const std::optional<core::Recordset> rs = call.ReturnRs(personQuery(today));
    if (!rs)
        return std::nullopt;
    QList<AgendaPerson> out;
    const QString me = session_.CurrentUserID.trimmed().toUpper();
    for (int i = 0; i < rs->rowCount(); ++i) {
        const core::RowReader r(*rs, i);
        const QString id = r.text(QStringLiteral("UserID"));
        // Both sides are trimmed and in upper case, so the user's own record matches however the
        // ID was typed; the viewer list is consulted only for other people.
        if (id.trimmed().toUpper() != me &&
            !ViewerListNames(r.value(QStringLiteral("TimeSheetViewers")), me))
            continue;
        AgendaPerson p;
        p.userID = id;
        p.contactNumber = r.text(QStringLiteral("eContactNumber")).toUpper();
        p.firstName = r.text(QStringLiteral("eFirstName"));
        p.contactName = r.text(QStringLiteral("eContactName"));
        // The blank is added even when there are no categories, so this text is never empty and
        // needs splitting or trimming before a test for content.
        p.activityCategories = r.trimmed(QStringLiteral("ActivityCategories")) + QLatin1Char(' ');
        p.yellowSticker = r.text(QStringLiteral("YellowSticker"));
        out.append(p);
    }
    return out;
}

// Writes the entry and reads its key back in one call. No value is returned both when the insert
// fails and when the key cannot be found.
std::optional<qint64> AgendaStore::insert(const EntryToWrite& e, const QString& writtenAt)
{
    core::ServerCallRetry call(session_, QStringLiteral("ADD in UpdateAgenda"));
    std::optional<core::Recordset> rs =
        call.ExecSQLReturnRs(insertStatement(e, writtenAt), recordIDQuery(e, writtenAt));
    if (!call.ok())
        return std::nullopt;
    // The insert went through but brought no key, so only the query is sent again; repeating the
    // insert would create a second entry.
    if (!rs || rs->isEmpty()) {
        core::ServerCallRetry retry(session_,
                                    QStringLiteral("ADD in UpdateAgenda Retry Get RecordID"));
        rs = retry.ReturnRs(recordIDQuery(e, writtenAt));
        if (!rs || rs->isEmpty())
            return std::nullopt;
    }
    return core::RowReader(*rs, 0).integer(QStringLiteral("RecordID"));
}

// Success needs at least one changed record, so a recordID that matches nothing counts as a
// failure and the caller leaves its list alone.
bool AgendaStore::update(qint64 recordID, const EntryToWrite& e, const QString& writtenAt)
{
    core::ServerCallRetry call(session_, QStringLiteral("Update in UpdateAgenda"));
    return call.ExecuteSQL(updateStatement(recordID, e, writtenAt)) > 0 && call.ok();
}

// Unlike update, it does not look at the number of records changed: a call that ran without error
// is a success even if no record matched.
bool AgendaStore::erase(qint64 recordID, const QString& writtenAt)
{
    core::ServerCallRetry call(session_, QStringLiteral("CmdErase"));
    call.ExecuteSQL(eraseStatement(recordID, writtenAt));
    return call.ok();
}

} // namespace quorvane::agenda
