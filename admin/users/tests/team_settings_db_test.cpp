// The team's settings saved and read back, with the FTP password only in its protected form.
#include "admin/admin_tables.h"
#include "admin/users/team_settings.h"
#include "core/data/insert.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/password_protection.h"
#include "core/values/session_state.h"

#include "core/data/database_probe.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::admin;
using namespace quorvane::core;
using quorvane::testing::TestDatabase;

namespace
{

// Runs each test against a fresh database with two teams, where the session belongs to ACME.
// OTHER's row is there to show that a save stays within its own team.
class TeamSettingsDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSession();
        DeploymentSettings::instance().set(QStringLiteral("CredentialKey"),
                                           QString(64, QLatin1Char('a')));
        RegisterAdminTables(Schema::instance());
        db = std::make_unique<TestDatabase>();
        SessionState& s = Session();
        db->prepareSession(s);
        // Gives the session's server clock a fixed starting point, so the tests do not depend on
        // the day they run.
        s.ServerClockBase = QDateTime(QDate(2026, 6, 15), QTime(9, 30));
        s.CurrentTeam = QStringLiteral("ACME");
        s.CurrentUserID = QStringLiteral("BOSS");
        s.SessionMachineID = QStringLiteral("4242");
        // OTHER is inserted first, so ACME's row is not simply the first one in the table.
        for (const char* team : {"OTHER", "ACME"}) {
            ServerCallRetry call(s);
            call.ExecuteSQL(Insert(QStringLiteral("QuorParameters"), QString::fromLatin1(team))
                                .value(QStringLiteral("EmployerNumber"), QStringLiteral("E-1")));
            ASSERT_TRUE(call.ok());
        }
        // The database assigns the row's ID, so it is read back and put in the session; the store
        // uses it as the key for loading and saving.
        const Recordset team = db->probe().rows(
            QStringLiteral("SELECT ID FROM QuorParameters WHERE NoOrganisme = 'ACME'"));
        ASSERT_EQ(team.rowCount(), 1);
        s.TeamParametersID = int(team.value(0, 0).toInteger());
    }
    void TearDown() override
    {
        // Connections are closed and the session lets go of its data server before the database
        // itself is destroyed at the end.
        SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        ResetSession();
        DeploymentSettings::instance().clear();
        db.reset();
    }

    // Reads the raw column through the probe instead of TeamSettingsStore, so a mistake made the
    // same way in save() and load() would still show. A column name cannot be a bound parameter,
    // so it is put into the text, while the team is bound.
    QString stored(const QString& column, const QString& team = QStringLiteral("ACME"))
    {
        const Recordset rs = db->probe().rows(
            QStringLiteral("SELECT %1 FROM QuorParameters WHERE NoOrganisme = ?").arg(column),
            {FieldValue(team)});
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // the line below therefore handles a missing row itself.
        EXPECT_EQ(rs.rowCount(), 1);
        return rs.rowCount() > 0 ? rs.value(0, 0).toText() : QString();
    }

    // A complete, valid entry that the tests then alter. It includes awkward values on purpose:
    // blanks around the first web root and the employer number, an empty second root, and a quote
    // in the user ID that would break a carelessly built statement.
    TeamSettings typed()
    {
        TeamSettings t;
        t.webRoots = {QStringLiteral(" https://acme.test/ "), QString(), QStringLiteral("/srv/d")};
        t.databaseName = QStringLiteral("ACME");
        t.ftpRootUrl = QStringLiteral("ftp://docs.acme.test/root");
        t.ftpUserId = QStringLiteral("o'brien");
        t.ftpPassword = QStringLiteral("S3cret pass");
        t.accountingPeriodEnd = QDate(2026, 3, 31);
        t.employerNumber = QStringLiteral(" 123-45 ");
        t.branchContactType = QStringLiteral("Succursale");
        return t;
    }

    std::unique_ptr<TestDatabase> db;
};

TEST_F(TeamSettingsDb, SavedSettingsReadBackAndThePasswordIsNeverStoredInClear)
{
    TeamSettingsStore store(Session());
    ASSERT_TRUE(store.save(typed()));

    const auto back = store.load();
    ASSERT_TRUE(back);
    // The blanks typed around the web root are gone, unlike those of the employer number below.
    EXPECT_EQ(back->webRoots[0], QStringLiteral("https://acme.test/"));
    EXPECT_EQ(back->webRoots[2], QStringLiteral("/srv/d"));
    EXPECT_EQ(back->databaseName, QStringLiteral("ACME"));
    EXPECT_EQ(back->ftpRootUrl, QStringLiteral("ftp://docs.acme.test/root"));
    EXPECT_EQ(back->ftpUserId, QStringLiteral("o'brien"));
    EXPECT_EQ(back->ftpPassword, QStringLiteral("S3cret pass"));
    // The session keeps the password protected; a transfer reads it back for itself.
    SessionState s;
    // Starts from a new session, so what is checked next can only have come from applyToSession().
    TeamSettingsStore::applyToSession(s, *back);
    EXPECT_FALSE(s.DocFtpPassword.contains(QStringLiteral("S3cret")));
    EXPECT_EQ(UnprotectCredential(s.DocFtpPassword), QStringLiteral("S3cret pass"));
    EXPECT_EQ(back->accountingPeriodEnd, QDate(2026, 3, 31));
    // The employer number is kept as typed, its blanks included.
    EXPECT_EQ(back->employerNumber, QStringLiteral(" 123-45 "));
    EXPECT_EQ(back->branchContactType, QStringLiteral("Succursale"));

    const QString ftp = stored(QStringLiteral("FTP_BDD1"));
    // Checks only the part before the password, since what follows the "|" is its protected form.
    EXPECT_TRUE(ftp.startsWith(QStringLiteral("ACME[ftp://docs.acme.test/root]o'brien|")));
    EXPECT_FALSE(ftp.contains(QStringLiteral("S3cret")));
    EXPECT_EQ(stored(QStringLiteral("LastUpdatedBy")), QStringLiteral("BOSS"));
    // The other team's row is untouched.
    EXPECT_EQ(stored(QStringLiteral("FTP_BDD1"), QStringLiteral("OTHER")), QString());
}

TEST_F(TeamSettingsDb, AnIncompleteStoreAndAClearedDateStoreEmptyTexts)
{
    TeamSettingsStore store(Session());
    TeamSettings t = typed();
    // The root is an FTP address, so without a user ID ComposeDocumentStore() gives an empty text
    // for the whole entry, even though the name, root and password are filled in.
    t.ftpUserId.clear();
    // A default QDate is invalid, which save() stores as an empty text.
    t.accountingPeriodEnd = QDate();
    t.branchContactType.clear();
    ASSERT_TRUE(store.save(t));
    EXPECT_EQ(stored(QStringLiteral("FTP_BDD1")), QString());
    EXPECT_EQ(stored(QStringLiteral("AccountingPeriodEnd")), QString());
    EXPECT_EQ(stored(QStringLiteral("SuccursalesContactType")), QString());

    // An empty password alone keeps the entry, ending with its separator.
    t = typed();
    // The user ID is back, so the entry is complete again: a missing password does not make it
    // incomplete.
    t.ftpPassword.clear();
    ASSERT_TRUE(store.save(t));
    EXPECT_TRUE(stored(QStringLiteral("FTP_BDD1")).endsWith(QLatin1Char('|')));
    EXPECT_EQ(store.load()->ftpPassword, QString());
}

TEST_F(TeamSettingsDb, WhatTheLoginCouldNotReadBackIsFlagged)
{
    TeamSettings t = typed();
    EXPECT_EQ(CheckDocumentStore(t), DocumentStoreProblem::None);
    // Split at its first "|", this user ID would come back as "a", and "b|" would be read as the
    // start of the password.
    t.ftpUserId = QStringLiteral("a|b");
    EXPECT_EQ(CheckDocumentStore(t), DocumentStoreProblem::Separator);
    t = typed();
    // One byte over the limit, then exactly on it: 45 is refused and 44 accepted.
    t.ftpPassword = QString(45, QLatin1Char('p'));
    EXPECT_EQ(CheckDocumentStore(t), DocumentStoreProblem::PasswordTooLong);
    t.ftpPassword = QString(44, QLatin1Char('p'));
    EXPECT_EQ(CheckDocumentStore(t), DocumentStoreProblem::None);
    TeamSettingsStore store(Session());
    ASSERT_TRUE(store.save(t));
    // Passing the check is not enough: the longest password allowed must also come back whole,
    // though load() takes at most 99 characters of its protected form.
    EXPECT_EQ(store.load()->ftpPassword, t.ftpPassword);
}

// A shared folder needs no FTP account: its root is kept without one, and read back as the
// login reads it; a shared folder that is not there is refused when it is typed.
TEST_F(TeamSettingsDb, ASharedFolderIsKeptWithoutAnFtpAccount)
{
    // A folder that really exists. Its absolute path starts with "/" or a drive letter, so
    // IsSharedFolderRoot() takes it for a shared folder.
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    const QString missing = share.path() + QStringLiteral("/nowhere");
    // Each case gives the typed root and user, the root already saved, the expected problem, and
    // the exact column text when the entry may be saved. An empty text beside None means that the
    // check passes but the entry is incomplete: "docs.acme.test/root" is no folder path, so it
    // would need a user ID.
    const struct {
        const char* name;
        QString root;
        QString user;
        QString saved; // the root the team holds already
        DocumentStoreProblem problem;
        QString stored;
    } cases[] = {
        {"shared folder, no account", share.path(), QString(), QString(),
         DocumentStoreProblem::None, QStringLiteral("ACME[") + share.path() + QStringLiteral("]|")},
        {"shared folder, blanks around", QStringLiteral("  ") + share.path() + QStringLiteral(" "),
         QString(), QString(), DocumentStoreProblem::None,
         QStringLiteral("ACME[") + share.path() + QStringLiteral("]|")},
        {"FTP site, no account", QStringLiteral("docs.acme.test/root"), QString(), QString(),
         DocumentStoreProblem::None, QString()},
        {"missing shared folder", missing, QString(), QString(),
         DocumentStoreProblem::MissingSharedFolder, QString()},
        {"missing share of another computer", QStringLiteral("\\\\srv\\nowhere"), QString(),
         QString(), DocumentStoreProblem::MissingSharedFolder, QString()},
        {"missing but already the team's", missing, QString(), missing, DocumentStoreProblem::None,
         QStringLiteral("ACME[") + missing + QStringLiteral("]|")},
    };
    TeamSettingsStore store(Session());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TeamSettings t = typed();
        t.ftpRootUrl = c.root;
        t.ftpUserId = c.user;
        // Without a password the stored text ends at its "|", so it can be compared exactly.
        t.ftpPassword.clear();
        // The last case passes only because its root equals the saved one; the same missing folder
        // is refused when the saved root is empty.
        EXPECT_EQ(CheckDocumentStore(t, c.saved), c.problem);
        // save() does not run the check itself, so refused cases stop here.
        if (c.problem != DocumentStoreProblem::None)
            continue;
        ASSERT_TRUE(store.save(t));
        EXPECT_EQ(stored(QStringLiteral("FTP_BDD1")), c.stored);
        // An empty column has no separators to split at, so load() would return an empty root and
        // not the typed one.
        if (c.stored.isEmpty())
            continue;
        const auto back = store.load();
        ASSERT_TRUE(back);
        // The case with blanks around its root must come back without them.
        EXPECT_EQ(back->ftpRootUrl, c.root.trimmed());
        EXPECT_EQ(back->ftpUserId, QString());
    }
}

} // namespace
