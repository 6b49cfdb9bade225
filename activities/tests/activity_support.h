// Set-up shared by the activity tests that run on a real engine: a signed-in team member, the
// team's standard activities and other members, and reads of what is stored.
#pragma once

#include "activities/activity_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "timedata/time_tables.h"

#include <QString>
#include <gtest/gtest.h>

namespace quorvane::activities::testing
{

// The team that the helpers below write for unless told otherwise. Contact numbers begin with it
// as well.
inline constexpr char kTeam[] = "ACME";

// Adds the tables to the shared schema instance. The window tests call it before they create their
// database.
inline void RegisterTables()
{
    RegisterActivityTables(core::Schema::instance());
    contacts::RegisterContactTables(core::Schema::instance());
    timesheets::RegisterTimeTables(core::Schema::instance());
}

// Returns the outcome as well as reporting it: GoogleTest's fatal assertions need a void function,
// so the caller has to wrap this call in ASSERT_TRUE to stop the test.
inline bool SignIn(quorvane::testing::TestDatabase& db, const QString& user = "BOSS",
                   const QString& categories = QString())
{
    quorvane::testing::SessionBuilder b(db);
    b.team(QString::fromLatin1(kTeam))
        .user(user)
        .name(QStringLiteral("Big"), QStringLiteral("Boss"));
    // Left out when empty, so the builder keeps its own setting for the categories.
    if (!categories.isEmpty())
        b.activityCategories(categories);
    const bool ok = b.logIn();
    EXPECT_TRUE(ok) << b.error().toStdString();
    return ok;
}

// An activity row as the new-team batch and other windows leave it.
inline void AddActivity(core::DatabaseProbe& probe, const QString& number, const QString& name,
                        const QString& type,
                        const core::FieldValue& endDate = QStringLiteral("2050-01-01"),
                        const QString& team = QString::fromLatin1(kTeam))
{
    // A failure here ends only this helper, and the calling test carries on. The bound values must
    // stay in the order of the columns.
    ASSERT_TRUE(probe.exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, "
                                          "GroupName, GroupType, EndDate, LastUpdatedBy) "
                                          "VALUES (?, ?, ?, ?, ?, 'SETUP')"),
                           {team, number, name, type, endDate}));
}

inline void AddStandardActivities(core::DatabaseProbe& probe)
{
    // The position decides the number: index 0 becomes A0001 and index 3, "Vacances", becomes
    // A0004. Reordering the names would attach them to other activities.
    const char* names[] = {
        "Travail de Bureau", "Formation Reçue",   "Congé Férié",       "Vacances",
        "Maladie",           "Absent avec solde", "Absent sans solde", "Absent - SurTemps Repris"};
    // As a new team's batch writes them: no end date.
    for (int i = 0; i < 8; ++i)
        AddActivity(probe, QStringLiteral("A000%1").arg(i + 1), QString::fromUtf8(names[i]),
                    QStringLiteral("Administration"), core::FieldValue());
}

// Unless told otherwise, the member is active until 2099 and has an empty category list.
inline void AddMember(core::DatabaseProbe& probe, const QString& userID, const QString& first,
                      const QString& last, const core::FieldValue& categories = QString(),
                      int active = 1, const QString& until = QStringLiteral("2099-01-01"))
{
    const QString team = QString::fromLatin1(kTeam);
    ASSERT_TRUE(probe.exec(QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, "
                                          "eContactNumber, eFirstName, eContactName, Actif, "
                                          "ActiveUntilDate, ActivityCategories) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {team, userID, team + QStringLiteral(" QuorMember ") + userID, first,
                            last, active, until, categories}));
}

// Must build the same text as AddMember stores in eContactNumber, for example "ACME QuorMember
// ANN". Time entries use it as their ContactNumber, and the listing takes the person's name
// through it.
inline QString ContactOf(const QString& userID)
{
    return QString::fromLatin1(kTeam) + QStringLiteral(" QuorMember ") + userID;
}

} // namespace quorvane::activities::testing
