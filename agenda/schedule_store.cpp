#include "agenda/schedule_store.h"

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
    return core::SqlStatement(
        QStringLiteral(
            "SELECT TimeByDay.RecordID, TimeByDay.ContactNumber, TimeByDay.ActivityType, "
            "TimeByDay.ActivityNumber, TimeByDay.ActivityDate, TimeByDay.ActivityDateTime, "
            "TimeByDay.ActivityMinutes, TimeByDay.Amount, TimeByDay.Description, "
            "TimeByDay.Overtime, TimeByDay.OvertimeRate, TimeByDay.ScheduledTime, "
            "Groups.GroupColor, Groups.GroupType FROM TimeByDay LEFT JOIN Groups ON "
            "Groups.GroupNumber = TimeByDay.ActivityNumber AND Groups.NoOrganisme = "
            "TimeByDay.NoOrganisme WHERE TimeByDay.Deleted = 0 AND TimeByDay.AgendaItem = 0 AND "
            "Groups.IsGrouping = 0 AND TimeByDay.NoOrganisme = ? AND TimeByDay.PeriodStart >= ?"),
        {FieldValue(session_.CurrentTeam),
         FieldValue(from.toString(QStringLiteral("yyyy-MM-dd")))});
}

std::optional<core::Recordset> ScheduleStore::members()
{
    core::ServerCallRetry call(session_, QString());
    return call.ReturnRs(memberQuery());
}

std::optional<core::Recordset> ScheduleStore::times(const QDate& from)
{
    core::ServerCallRetry call(session_, QString());
    return call.ReturnRs(timeQuery(from));
}

} // namespace quorvane::agenda
