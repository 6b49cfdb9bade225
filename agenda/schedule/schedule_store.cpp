#include "agenda/schedule/schedule_store.h"

#include "core/data/server_call.h"
#include "core/values/session_state.h"

namespace quorvane::agenda
{

using core::FieldValue;

core::SqlStatement ScheduleStore::memberQuery() const
{
    // The user rows are joined on the team too, so that another team's row of the same
    // contact number never names a member.
    return core::SqlStatement(
        QStringLiteral(
            "SELECT GroupMembers.RecordID, GroupMembers.ContactNumber, GroupMembers.GroupNumber, "
            "GroupMembers.GroupType, Groups.GroupName, Groups.GroupColor, Employes.Groups, "
            "Employes.eFirstName, Employes.eContactName, Employes.TimeSheetViewers, "
            "Employes.Actif, Groups.Obsolete AS ActivityObsolete FROM GroupMembers LEFT JOIN "
            "Employes ON GroupMembers.ContactNumber = Employes.eContactNumber AND "
            "Employes.NoOrganisme = GroupMembers.NoOrganisme LEFT JOIN Groups ON "
            "Groups.GroupNumber = GroupMembers.GroupNumber AND Groups.NoOrganisme = "
            "GroupMembers.NoOrganisme WHERE GroupMembers.NoOrganisme = ? AND Groups.NoOrganisme = "
            "? AND Groups.IsGrouping = 0 AND GroupMembers.Deleted = 0 AND GroupMembers.GroupType "
            "<> '_Grouping_' ORDER BY GroupMembers.GroupType, GroupMembers.GroupNumber, "
            "GroupMembers.ContactNumber"),
        {FieldValue(session_.CurrentTeam), FieldValue(session_.CurrentTeam)});
}

core::SqlStatement ScheduleStore::timeQuery(const QDate& from) const
{
    // Only the columns the bars use: a year of a team's time is read at each refresh. No order
    // is asked of the engine: the chart arranges the rows itself (ScheduleChartModel), and
    // sorting a year of rows on three case-blind texts cost the engine as much as reading them.
    // Nor is the activity joined here: matching a year of rows to their activity on
    // case-blind numbers cost PostgreSQL a fifth of the read, and repeated the activity's colour
    // and type on every row; the chart matches them to the team's few activities itself
    // (activityQuery), keeping only the rows of an activity that exists and is no grouping.
    return core::SqlStatement(
        QStringLiteral(
            "SELECT TimeByDay.RecordID, TimeByDay.ContactNumber, TimeByDay.ActivityType, "
            "TimeByDay.ActivityNumber, TimeByDay.ActivityDate, TimeByDay.ActivityDateTime, "
            "TimeByDay.ActivityMinutes, TimeByDay.Amount, TimeByDay.Description, "
            "TimeByDay.Overtime, TimeByDay.OvertimeRate, TimeByDay.ScheduledTime FROM TimeByDay "
            "WHERE TimeByDay.Deleted = 0 AND TimeByDay.AgendaItem = 0 AND TimeByDay.NoOrganisme = "
            "? AND TimeByDay.PeriodStart >= ?"),
        {FieldValue(session_.CurrentTeam),
         FieldValue(from.toString(QStringLiteral("yyyy-MM-dd")))});
}

core::SqlStatement ScheduleStore::activityQuery() const
{
    return core::SqlStatement(
        QStringLiteral("SELECT Groups.GroupNumber, Groups.GroupColor, Groups.GroupType FROM Groups "
                       "WHERE Groups.NoOrganisme = ? AND Groups.IsGrouping = 0"),
        {FieldValue(session_.CurrentTeam)});
}

std::optional<core::Recordset> ScheduleStore::members()
{
    core::ServerCallRetry call(session_, QString());
    return call.ReturnRs(memberQuery());
}

std::optional<ScheduleStore::Times> ScheduleStore::times(const QDate& from)
{
    core::ServerCallRetry call(session_, QString());
    std::optional<core::Recordset> rows;
    std::optional<core::Recordset> activities;
    call.ReturnTwoRs(timeQuery(from), activityQuery(), rows, activities);
    if (!rows || !activities)
        return std::nullopt;
    return Times{std::move(*rows), std::move(*activities)};
}

} // namespace quorvane::agenda
