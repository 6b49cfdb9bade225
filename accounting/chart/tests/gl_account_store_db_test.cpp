// The chart of accounts' statements on a real engine: the team boundary, the unique number in
// any letter case, and what an insert and an update write.
#include "accounting/accounting_tables.h"
#include "accounting/chart/gl_account_store.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/grid_sort.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane;
using accounting::AccountWrite;
using accounting::WriteOutcome;
using core::Session;

namespace
{

// Runs the account store's insert, update and list statements on a test database, then compares
// the outcome returned with the rows stored. Each test starts logged in to ACME, with an account
// ABC in ACME and another ABC in OTHER, so a statement that forgot the team would touch or count
// the wrong row. A write takes the list statement with it, and a successful one brings back the
// list as it stands afterwards.
class ChartStore : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        accounting::RegisterAccountingTables(core::Schema::instance());
        db = std::make_unique<quorvane::testing::TestDatabase>();
        quorvane::testing::SessionBuilder b(*db);
        ASSERT_TRUE(b.team("ACME").user("BOSS").logIn()) << b.error().toStdString();
        for (const char* team : {"ACME", "OTHER"})
            ASSERT_TRUE(db->probe().exec("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, "
                                         "Type) VALUES (?, 'ABC', 'Caisse', 'Actif')",
                                         {QString::fromLatin1(team)}));
    }
    void TearDown() override
    {
        // This thread's connections are closed before the data server and the database behind them
        // go.
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    qint64 idOf(const char* team, const char* number = "ABC")
    {
        // The comparison ignores letter case, so "abc" finds the row stored as ABC.
        return db->probe()
            .value("SELECT ID FROM PostesGL WHERE NoOrganisme = ? AND PosteGL = ?",
                   {QString::fromLatin1(team), QString::fromLatin1(number)})
            .toInteger();
    }
    core::SqlStatement list() const
    {
        // False leaves obsolete accounts out of the list.
        return store.listStatement(false, core::GridSort({{QStringLiteral("PosteGL"), false}}));
    }

    std::unique_ptr<quorvane::testing::TestDatabase> db;
    // Built with the fixture, before SetUp logs in, so it has to see the session as it is at each
    // call and not as it was here.
    accounting::GLAccountStore store{Session()};
};

TEST_F(ChartStore, ANumberIsTakenWhateverItsLetterCase)
{
    // The unique key refuses it, as it refuses the second of two users adding at once.
    AccountWrite a;
    a.number = QStringLiteral("abc");
    a.type = QStringLiteral("Actif");
    const accounting::WriteResult r = store.insertAndList(a, list());
    EXPECT_EQ(r.outcome, WriteOutcome::Duplicate);
    // A refused write brings no list, so a caller must look at the outcome before using it.
    EXPECT_FALSE(r.list);
    EXPECT_EQ(db->probe().count("PostesGL", "NoOrganisme = 'ACME'"), 1);
    // A rename onto a number held in another case is refused the same way.
    ASSERT_TRUE(db->probe().exec("INSERT INTO PostesGL (NoOrganisme, PosteGL) VALUES ('ACME', "
                                 "'XYZ')"));
    // Without this mark the number would not be written at all, and the rename would have nothing
    // to clash with.
    a.numberChanged = true;
    EXPECT_EQ(store.updateAndList(idOf("ACME", "XYZ"), a, list()).outcome, WriteOutcome::Duplicate);
    EXPECT_EQ(idOf("ACME", "abc"), idOf("ACME"));
}

TEST_F(ChartStore, AnInsertComesInUsedWithItsValuesCutToTheirColumns)
{
    AccountWrite a;
    // The value is trimmed first and cut to 50 characters afterwards, which leaves "4000'" and 45
    // nines. The apostrophe has to come through as plain data.
    a.number = QStringLiteral(" 4000'") + QString(60, QLatin1Char('9'));
    a.name = QStringLiteral("Ventes");
    // 240 letters, a line break and 17 more characters make 258, over the 250 the column keeps.
    a.comment = QString(240, QLatin1Char('x')) + QStringLiteral("\nline two and more");
    a.type = QStringLiteral("Revenu");
    a.receivable = QStringLiteral("1100");
    const accounting::WriteResult r = store.insertAndList(a, list());
    ASSERT_EQ(r.outcome, WriteOutcome::Written);
    ASSERT_TRUE(r.list);
    // ABC of ACME and the new account; the ABC of OTHER is not listed.
    EXPECT_EQ(r.list->rowCount(), 2);
    const auto row = db->probe().rows(
        "SELECT PosteGL, Commentaire, Obsolete, GL_CAR FROM PostesGL WHERE Description = 'Ventes'");
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toText(), (QStringLiteral("4000'") + QString(60, '9')).left(50));
    EXPECT_EQ(row.value(0, 1).toText().size(), 250);
    EXPECT_EQ(row.value(0, 2).toInteger(), 0);
    EXPECT_EQ(row.value(0, 3).toText(), "1100");
}

TEST_F(ChartStore, AnUpdateStaysInsideTheTeamAndWritesOnlyWhatChanged)
{
    AccountWrite a;
    // Given without its changed mark, so the stored ABC has to stay. The type is left empty and
    // unmarked for the same reason, and Actif stays.
    a.number = QStringLiteral("IGNORED");
    a.name = QStringLiteral("Renamed");
    a.nameChanged = true;
    a.initialBalance = core::Money::fromText("0.125");
    a.obsolete = true;
    // Another team's account cannot be reached by its ID.
    EXPECT_EQ(store.updateAndList(idOf("OTHER"), a, list()).outcome, WriteOutcome::Written);
    // The outcome is Written even though no row matched, so the stored name is what proves that
    // the other team's account was left alone.
    EXPECT_EQ(
        db->probe().value("SELECT Description FROM PostesGL WHERE NoOrganisme = 'OTHER'").toText(),
        "Caisse");
    EXPECT_EQ(store.updateAndList(idOf("ACME"), a, list()).outcome, WriteOutcome::Written);
    const auto row = db->probe().rows("SELECT PosteGL, Description, Type, Obsolete, SoldeInitial "
                                      "FROM PostesGL WHERE NoOrganisme = 'ACME'");
    EXPECT_EQ(row.value(0, 0).toText(), "ABC");
    EXPECT_EQ(row.value(0, 1).toText(), "Renamed");
    EXPECT_EQ(row.value(0, 2).toText(), "Actif");
    EXPECT_EQ(row.value(0, 3).toInteger(), 1);
    // 0.125 is rounded to cents, with the half going up to 0.13.
    EXPECT_EQ(core::Money::fromValue(row.value(0, 4)).toText(), "0.13");
    // The list hides the account now retired.
    EXPECT_EQ(store.list(list())->rowCount(), 0);
}

} // namespace
