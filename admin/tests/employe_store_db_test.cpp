// The statements on the team's users, on a real engine: adding and changing users, the
// password change, delegations and the role they allow.
#include "admin/admin_tables.h"
#include "admin/delegation/role_take_over.h"
#include "admin/employe_store.h"
#include "admin/password/password_change_logic.h"
#include "admin/users/user_rights.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/ui/acting_role.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include "core/data/database_probe.h"
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::admin;
using namespace quorvane::core;
using quorvane::testing::TestDatabase;

namespace
{

// SetUp also builds the session's server clock from this day, so dates passed to the store and the
// session's own time agree.
const QDate kToday(2026, 6, 15);

// Each test gets a new TestDatabase and a reset session, so rows and sign-ins do not carry over
// from one test to the next.
class Employes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSession();
        RegisterAdminTables(Schema::instance());
        db = std::make_unique<TestDatabase>();
        SessionState& s = Session();
        db->prepareSession(s);
        s.ServerClockBase = QDateTime(kToday, QTime(9, 30));
        s.CurrentTeam = QStringLiteral("ACME");
        s.SessionMachineID = QStringLiteral("4242");
        signInAs(QStringLiteral("BOSS"));
        // Messages are collected and answered with Ok instead of being shown, so a test can check
        // their texts and their order.
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r.text);
            return MsgAnswer::Ok;
        });
    }
    // The message handler captures this fixture and has to go before the fixture does. The
    // connections and the session's data server are released before the database they work on is
    // destroyed.
    void TearDown() override
    {
        SetMessageHandler({});
        SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        ResetSession();
        db.reset();
    }

    // The role is set to the same user, so signing in also drops a role taken over earlier. The
    // contact number starts with CurrentTeam, which must therefore be set first: ACME and BOSS
    // give "ACME QuorMember BOSS".
    void signInAs(const QString& user)
    {
        SessionState& s = Session();
        s.CurrentUserID = user;
        s.RoleUserID = user;
        s.UserContactNumber = s.CurrentTeam + QStringLiteral(" QuorMember ") + user;
    }

    // Builds a record with the password SECRET and the default rights of a new user. No end date
    // is set here, which the first test relies on.
    UserRecord user(const QString& id, const QString& first, const QString& family)
    {
        UserRecord u;
        u.userID = id;
        u.firstName = first;
        u.familyName = family;
        u.password = QStringLiteral("SECRET");
        u.permissions = EncodeUserRights(UserRights::NewUserDefaults(), QString());
        return u;
    }

    // Reads one stored value directly, not through the store under test. The column name is put
    // into the SQL text because a placeholder can stand for a value but not for a column; the team
    // and the user ID are bound. A row count other than 1 fails the test, and no row gives a null
    // value.
    QVariant column(const QString& column, const QString& userID, const QString& team = "ACME")
    {
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT %1 FROM Employes WHERE NoOrganisme = ? AND UserID = ?")
                .arg(column),
            {core::FieldValue(team), core::FieldValue(userID)});
        EXPECT_EQ(rs.rowCount(), 1) << column.toStdString();
        return rs.rowCount() > 0 ? rs.value(0, 0).toVariant() : QVariant();
    }

    int rowID(const QString& userID) { return column(QStringLiteral("ID"), userID).toInt(); }

    std::unique_ptr<TestDatabase> db;
    QStringList messages;
};

// The apostrophe in O'NEIL checks that the ID passes through the statements as data, and the
// search for "neil" must find one of the two users whatever the letter case.
TEST_F(Employes, AnAddedUserIsListedWithoutHisPasswordForm)
{
    EmployeStore store(Session());
    ASSERT_TRUE(store.insertUser(user("O'NEIL", "Ann", "O'Neil")));
    ASSERT_TRUE(store.insertUser(user("JDOE", "John", "Doe")));

    UserSearch search;
    search.name = QStringLiteral("neil");
    const auto rs = store.listUsers(search, kToday);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->value(0, "UserID").toText(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(rs->value(0, "eContactNumber").toText(), QStringLiteral("ACME QuorMember O'NEIL"));
    // Stored without its trailing blanks; read back padded to 150.
    EXPECT_EQ(PadPermissions(rs->value(0, "Permissions").toText()),
              QStringLiteral("11000") + QString(145, QLatin1Char(' ')));
    // The list must not carry the password column at all, while the row itself holds the form made
    // from the password and the team.
    EXPECT_FALSE(rs->hasColumn(QStringLiteral("EncryptedPCode")));
    EXPECT_EQ(column("EncryptedPCode", "O'NEIL").toString(),
              EncryptPCode(QStringLiteral("SECRET"), QStringLiteral("ACME")));
    // No end date was given, so the row has to hold the far default day.
    EXPECT_EQ(column("ActiveUntilDate", "O'NEIL").toString(), QStringLiteral("2099-01-01"));
    EXPECT_EQ(column("AccessToAll", "O'NEIL").toInt(), 1);
}

// A right's mask is kept as the character of code 32 plus the mask, so the full mask 127 becomes
// code 159. The test takes codes above plain ASCII to the database and back.
TEST_F(Employes, RightsCharactersUpToCode159SurviveTheRoundTrip)
{
    EmployeStore store(Session());
    UserRecord u = user("JDOE", "John", "Doe");
    QString p = EncodeUserRights(UserRights::NewUserDefaults(), QString());
    p = WithContactTypeRights(p, 10, 127);
    p = WithContactTypeRights(p, 148, 96 | kContactView);
    p = WithContactTypeRights(p, 149, 101);
    u.permissions = p;
    ASSERT_TRUE(store.insertUser(u));
    const auto rs = store.listUsers({}, kToday);
    ASSERT_TRUE(rs && rs->rowCount() == 1);
    const QString back = PadPermissions(rs->value(0, "Permissions").toText());
    EXPECT_EQ(back, p);
    // Slots count from 1 and string positions from 0, so slot 148 is at position 147. Its mask is
    // 96 + 1 = 97, and 32 + 97 = 129.
    EXPECT_EQ(back.at(147).unicode(), 129);
    // Add brings change with it: 101 is kept as 103, the character of code 135.
    EXPECT_EQ(back.at(148).unicode(), 135);
    EXPECT_EQ(ContactTypeRights(back, 10), 127);
    EXPECT_EQ(ContactTypeRights(back, 149), 103);
}

// The second insert has to report failure and leave the first row in place; the count taken
// afterwards shows that no second row was added.
TEST_F(Employes, TheSameUserIDTwiceInATeamIsRefusedByTheDatabase)
{
    EmployeStore store(Session());
    ASSERT_TRUE(store.insertUser(user("JDOE", "John", "Doe")));
    EXPECT_EQ(store.countUserID(QStringLiteral("JDOE")), 1);
    EXPECT_FALSE(store.insertUser(user("JDOE", "Jane", "Doe")));
    EXPECT_EQ(store.countUserID(QStringLiteral("JDOE")), 1);
}

TEST_F(Employes, AnUpdateWritesOnlyWhatChangedAndNeverAnotherTeamsRow)
{
    EmployeStore store(Session());
    ASSERT_TRUE(store.insertUser(user("JDOE", "John", "Doe")));
    // The insert files the row under the session's team, so switching the team creates the same
    // user ID in OTHER. Both inserts must succeed, because an ID has to be unique within its team
    // and not across teams.
    Session().CurrentTeam = QStringLiteral("OTHER");
    ASSERT_TRUE(store.insertUser(user("JDOE", "Other", "Team")));
    Session().CurrentTeam = QStringLiteral("ACME");
    const int id = rowID("JDOE");

    // The name and the password are left unset on purpose: the checks below expect John and the
    // old password form to stay in the row.
    UserRecord u;
    u.userID = QStringLiteral("JDOE");
    u.email = QStringLiteral("j@acme.test");
    u.permissions = QStringLiteral("11111");
    u.accessToAll = false;
    // The array counts from 0 and the columns from 1, so accessTo[1] is read back from AccessTo2.
    u.accessTo[1] = true;
    ASSERT_TRUE(store.updateUser(id, u));
    EXPECT_EQ(column("eFirstName", "JDOE").toString(), QStringLiteral("John"));
    EXPECT_EQ(column("eEmail", "JDOE").toString(), QStringLiteral("j@acme.test"));
    EXPECT_EQ(column("EncryptedPCode", "JDOE").toString(),
              EncryptPCode(QStringLiteral("SECRET"), QStringLiteral("ACME")));
    EXPECT_EQ(column("AccessTo2", "JDOE").toInt(), 1);
    EXPECT_EQ(column("MachineID", "JDOE").toString(), QStringLiteral("4242"));

    // The other team's row under the same user ID keeps its values, even addressed by its
    // own row ID.
    UserRecord intruder;
    intruder.userID = QStringLiteral("JDOE");
    intruder.email = QStringLiteral("stolen");
    intruder.permissions = QStringLiteral("11111");
    const core::Recordset other =
        db->probe().rows(QStringLiteral("SELECT ID FROM Employes WHERE NoOrganisme = 'OTHER'"));
    ASSERT_EQ(other.rowCount(), 1);
    // The session is on ACME again while the row ID belongs to OTHER. The call must still return
    // true, so its result does not tell whether a row was changed; the e-mail read below does.
    ASSERT_TRUE(store.updateUser(int(other.value(0, 0).toInteger()), intruder));
    EXPECT_TRUE(column("eEmail", "JDOE", "OTHER").isNull() ||
                column("eEmail", "JDOE", "OTHER").toString().isEmpty());
}

TEST_F(Employes, APasswordChangeThenOnlyTheNewPasswordValidates)
{
    EmployeStore store(Session());
    ASSERT_TRUE(store.insertUser(user("JDOE", "John", "Doe")));
    signInAs(QStringLiteral("JDOE"));

    PasswordChangeLogic logic(Session(), store);
    // Saving before the current password was proved is refused without a message: the first
    // message collected is the one for the wrong password on the next call.
    EXPECT_FALSE(logic.saveNewPassword(QStringLiteral("new"), QStringLiteral("new")));
    EXPECT_FALSE(logic.validate(QStringLiteral("wrong"), kToday));
    EXPECT_EQ(messages.value(0), QStringLiteral("The entered password is invalid."));
    // The stored password is SECRET, so validation must ignore the letter case.
    ASSERT_TRUE(logic.validate(QStringLiteral("secret"), kToday));

    messages.clear();
    // Three refusals, each with one message: two different entries, entries that are empty once
    // trimmed, and a password with a blank inside, although "a b" and "A B" differ in letter case
    // alone. The stored form must be the same afterwards.
    EXPECT_FALSE(logic.saveNewPassword(QStringLiteral("one"), QStringLiteral("two")));
    EXPECT_FALSE(logic.saveNewPassword(QStringLiteral("  "), QStringLiteral("")));
    EXPECT_FALSE(logic.saveNewPassword(QStringLiteral("a b"), QStringLiteral("A B")));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("The entered passwords are different. Please correct "
                                          "this error then try again."));
    EXPECT_EQ(messages[1], QStringLiteral("Please enter a password, then try again."));
    EXPECT_EQ(column("EncryptedPCode", "JDOE").toString(),
              EncryptPCode(QStringLiteral("SECRET"), QStringLiteral("ACME")));

    // Typed with blanks around it, the way the login trims what it is given.
    messages.clear();
    ASSERT_TRUE(logic.saveNewPassword(QStringLiteral(" Winter26 "), QStringLiteral("WINTER26")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Your password has been changed.")});
    // A new logic object starts without a proved password, so both answers come from the stored
    // row.
    PasswordChangeLogic again(Session(), store);
    EXPECT_FALSE(again.validate(QStringLiteral("secret"), kToday));
    EXPECT_TRUE(again.validate(QStringLiteral("winter26"), kToday));
}

// The end date is the last day on which the password is accepted: with 14 June stored, validation
// fails on the 15th and succeeds on the 14th.
TEST_F(Employes, AnExpiredOrInactiveUserCannotProveHisPassword)
{
    EmployeStore store(Session());
    UserRecord u = user("JDOE", "John", "Doe");
    u.activeUntil = QStringLiteral("2026-06-14");
    ASSERT_TRUE(store.insertUser(u));
    signInAs(QStringLiteral("JDOE"));
    PasswordChangeLogic logic(Session(), store);
    EXPECT_FALSE(logic.validate(QStringLiteral("secret"), kToday));
    EXPECT_TRUE(logic.validate(QStringLiteral("secret"), kToday.addDays(-1)));
}

// BOSS is signed in from SetUp, so the delegations saved first are his. The test then looks at
// them from ANNE's side.
TEST_F(Employes, ADelegationIsTakenOverInsideItsDaysAndRefusedOutside)
{
    EmployeStore store(Session());
    ASSERT_TRUE(store.insertUser(user("BOSS", "Big", "Boss")));
    ASSERT_TRUE(store.insertUser(user("ANNE", "Anne", "Aide")));
    ASSERT_TRUE(store.insertUser(user("CARL", "Carl", "Chef")));

    // BOSS delegates to ANNE in slot 2 from the 10th to the 20th; slot 0 names her for past
    // days, slot 1 names someone else.
    ASSERT_TRUE(
        store.saveOwnDelegations({DelegationSlot{"ANNE", QDate(2026, 5, 1), QDate(2026, 5, 3)},
                                  DelegationSlot{"CARL", kToday, kToday},
                                  DelegationSlot{"ANNE", QDate(2026, 6, 10), QDate(2026, 6, 20)}}));
    const auto own = store.ownDelegations();
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)[2].delegate, QStringLiteral("ANNE"));
    EXPECT_EQ((*own)[2].last, QDate(2026, 6, 20));

    signInAs(QStringLiteral("ANNE"));
    const auto list = store.delegatorsInForce(kToday);
    ASSERT_TRUE(list);
    // ANNE is named in two of the slots, but the one of May is over, so BOSS is listed once, with
    // the days of slot 2.
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0).userID, QStringLiteral("BOSS"));
    EXPECT_EQ(list->at(0).displayName, QStringLiteral("Big Boss"));
    EXPECT_EQ(list->at(0).first, QDate(2026, 6, 10));

    // A refused take-over must leave the role as it was. The day after the last one is refused,
    // and so is CARL, who has delegated nothing to ANNE.
    EXPECT_FALSE(TakeOverRole(Session(), store, QStringLiteral("BOSS"), QDate(2026, 6, 21)));
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("ANNE"));
    EXPECT_FALSE(TakeOverRole(Session(), store, QStringLiteral("CARL"), kToday));
    ASSERT_TRUE(TakeOverRole(Session(), store, QStringLiteral("BOSS"), kToday));
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("BOSS"));
    // Taking over a role changes the role user alone; the session still knows who signed in.
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("ANNE"));
    EXPECT_TRUE(RoleStillInForce(Session(), store, QDate(2026, 6, 20)));
    // Used after its last day, or once withdrawn, the role no longer holds.
    EXPECT_FALSE(RoleStillInForce(Session(), store, QDate(2026, 6, 21)));
    signInAs(QStringLiteral("BOSS"));
    // Saving empty slots withdraws the delegations.
    ASSERT_TRUE(store.saveOwnDelegations({}));
    signInAs(QStringLiteral("ANNE"));
    // The role is set by hand because signInAs has just reset it and TakeOverRole would now refuse
    // it.
    Session().RoleUserID = QStringLiteral("BOSS");
    EXPECT_FALSE(RoleStillInForce(Session(), store, kToday));
}

TEST_F(Employes, TheActingRoleFallsBackToTheUsersOwnOnceTheDelegationEnds)
{
    EmployeStore store(Session());
    ASSERT_TRUE(store.insertUser(user("BOSS", "Big", "Boss")));
    ASSERT_TRUE(store.insertUser(user("ANNE", "Anne", "Aide")));
    ASSERT_TRUE(store.saveOwnDelegations(
        {DelegationSlot{"ANNE", QDate(2026, 6, 10), QDate(2026, 6, 20)}, {}, {}}));
    signInAs(QStringLiteral("ANNE"));
    ASSERT_TRUE(TakeOverRole(Session(), store, QStringLiteral("BOSS"), kToday));
    // The check holds a reference to the local store, so it has to be removed before the test
    // ends. Nothing between here and the removal can leave the test early, since these checks are
    // EXPECT and not ASSERT.
    SetActingRoleCheck([&store](SessionState& s, const QDate& today) {
        return RoleStillInForce(s, store, today);
    });
    EXPECT_EQ(ActingRoleUserID(Session(), QDate(2026, 6, 20)), QStringLiteral("BOSS"));
    // On the first day after the delegation the call returns ANNE's own ID and also writes it back
    // to the session, as the next check shows.
    EXPECT_EQ(ActingRoleUserID(Session(), QDate(2026, 6, 21)), QStringLiteral("ANNE"));
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("ANNE"));
    SetActingRoleCheck({});
}

} // namespace
