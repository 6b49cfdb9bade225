#pragma once

#include "activities/card/activity_card.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
} // namespace quorvane::core

namespace quorvane::activities
{

// Whether a number may be given to a new activity.
enum class NumberUse {
    Free,
    Current, // a current activity of the team carries it
    Former,  // a retired activity, or participant rows, still carry it
    Unknown, // the check could not be made
};

// The statements on the team's activities (Groups rows with IsGrouping = 0) and their
// participants (GroupMembers rows whose GroupType is not "_Grouping_"). Every value is bound
// and every statement filters on the session's team.
class ActivityStore
{
public:
    explicit ActivityStore(core::SessionState& session) : session_(session) {}

    // The activity list: every column of the team's activities, the client's names, the
    // user's categories and the server's time, in end date, type and number order. With
    // `accounts`, the team's current GL accounts too, in one request. nullopt when it failed.
    std::optional<core::Recordset> list(std::optional<core::Recordset>* accounts);

    // The save's statements: the always-written columns and the changed ones, in the order
    // the columns have on the card.
    core::SqlStatement insertStatement(const ActivityCard& card, const ChangedColumns& changed,
                                       const QDateTime& now) const;
    core::SqlStatement updateStatement(qint64 recordID, const ActivityCard& card,
                                       const ChangedColumns& changed, const QDateTime& now) const;
    bool save(const core::SqlStatement& statement);
    // Through the card's pending save, which keeps a sending whose answer was lost (Unknown:
    // the person was told it may have been stored) to be settled before the next write.
    enum class Saved { Stored, Failed, Unknown };
    Saved save(const core::SqlStatement& statement, core::PendingSave& pending);

    // Obsolete = 1 and IsGrouping = 1 on the activity's row: it leaves every activity list.
    bool retire(qint64 recordID);
    // Time entries charged to the activity; 0 when the team's time is not kept here; -1 when
    // the count failed.
    int timeEntryCount(const QString& number);

    NumberUse numberUse(const QString& number);

    // The team's active users who may work on the type, each with their participant rows of
    // this activity, in name order.
    std::optional<core::Recordset> participants(const QString& number, const QString& type,
                                                const QDate& today);
    bool addParticipant(const QString& contactNumber, const QString& number, const QString& type);
    bool removeParticipant(const QString& contactNumber, const QString& number);
    // Whether the user has a current participant row of the activity; nullopt when unknown.
    std::optional<bool> isParticipant(const QString& contactNumber, const QString& number);

private:
    QString stamp(const QDateTime& now) const;
    core::SessionState& session_;
};

} // namespace quorvane::activities
