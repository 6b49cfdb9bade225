// The time sheets' database session with the activity tables too, and employees to list.
#pragma once

#include "activities/activity_tables.h"
#include "time/tests/time_database_fixture.h"

namespace quorvane::agenda::test_support
{

class AgendaDatabase : public timesheets::test_support::TimeDatabase
{
protected:
    void SetUp() override
    {
        activities::RegisterActivityTables(core::Schema::instance());
        TimeDatabase::SetUp();
    }

    // An employee row of a team, with its viewer list; answers its ID.
    qint64 addEmployee(const QString& team, const QString& user, const QString& first,
                       const core::FieldValue& viewers)
    {
        const QString number = team + QStringLiteral(" QuorMember ") + user;
        const bool ok = db->probe().exec(
            QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, "
                           "eContactName, TimeSheetViewers, Actif, ActiveUntilDate) VALUES (?, ?, "
                           "?, ?, ?, ?, 1, '2099-12-31')"),
            {core::FieldValue(team), core::FieldValue(user), core::FieldValue(number),
             core::FieldValue(first), core::FieldValue(user.toLower()), viewers});
        EXPECT_TRUE(ok) << db->probe().lastError().toStdString();
        return db->probe()
            .value(QStringLiteral("SELECT ID FROM Employes WHERE NoOrganisme = ? AND UserID = ?"),
                   {core::FieldValue(team), core::FieldValue(user)})
            .toInteger();
    }
};

} // namespace quorvane::agenda::test_support
