// The time sheets' database session with the activity tables too, and employees to list.
#pragma once

#include "activities/activity_tables.h"
#include "time/tests/time_database_fixture.h"

namespace quorvane::agenda::test_support
{

// Fills a test database with the employees, activities and memberships that the agenda's queries
// join by team and number. SetUp registers the activity tables before the base's own SetUp runs,
// and the insert helpers need the database that is ready after it. addAnnsProject ties its
// activity to Ann's contact number, so it goes together with addAnn. An insert that fails marks
// the test as failed with the engine's message but does not stop it.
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
        // The team is part of the number, so the same user in two teams gets two numbers: ACME and
        // BOB give "ACME QuorMember BOB".
        const QString number = team + QStringLiteral(" QuorMember ") + user;
        const bool ok = db->probe().exec(
            QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, "
                           "eContactName, TimeSheetViewers, Actif, ActiveUntilDate) VALUES (?, ?, "
                           "?, ?, ?, ?, 1, '2099-12-31')"),
            {core::FieldValue(team), core::FieldValue(user), core::FieldValue(number),
             core::FieldValue(first), core::FieldValue(user.toLower()), viewers});
        EXPECT_TRUE(ok) << db->probe().lastError().toStdString();
        // The database gives out the ID, so it is read back by team and user; that pair should be
        // added once in a test.
        return db->probe()
            .value(QStringLiteral("SELECT ID FROM Employes WHERE NoOrganisme = ? AND UserID = ?"),
                   {core::FieldValue(team), core::FieldValue(user)})
            .toInteger();
    }

    // Ann O'Neil of ACME, the person the chart's tests list.
    void addAnn()
    {
        // The doubled quote is SQL's way to store O'Neil, which the chart shows as "Ann O'Neil".
        // The viewer list is left to the column's default.
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, "
                           "eContactName, Actif, ActiveUntilDate) VALUES ('ACME', 'ANN', ?, 'Ann', "
                           "'O''Neil', 1, '2099-12-31')"),
            {core::FieldValue(person("ANN"))}))
            << db->probe().lastError().toStdString();
    }

    // A live "Projet" activity of ACME with Ann as its member.
    void addAnnsProject(const QString& number, const QString& name, int colour)
    {
        // The zero in IsGrouping matters: the member and time queries of ScheduleStore keep only
        // groups where it is 0.
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, IsGrouping, GroupType, "
                           "GroupName, GroupColor, Obsolete) VALUES ('ACME', ?, 0, 'Projet', ?, "
                           "?, 0)"),
            {core::FieldValue(number), core::FieldValue(name), core::FieldValue(colour)}))
            << db->probe().lastError().toStdString();
        // The member query also asks for Deleted = 0, and it finds the group by the same team and
        // number.
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, "
                           "GroupType, Deleted) VALUES ('ACME', ?, ?, 'Projet', 0)"),
            {core::FieldValue(person("ANN")), core::FieldValue(number)}))
            << db->probe().lastError().toStdString();
    }
};

} // namespace quorvane::agenda::test_support
