// Set-up shared by the inventory tests on a real engine: the tables, a signed-in buyer, and
// items, suppliers and stock rows written behind the data road.
#pragma once

#include "accounting/accounting_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "personnel/personnel_tables.h"
#include "purchasing/purchasing_tables.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::purchasing::testing
{

// Gives the inventory tests a common start and end, and plants rows for them through a raw
// database probe. InventoryDbTest's SetUp registers the tables, creates the database and signs the
// buyer in, in that order, and TearDown undoes it from the connections back to the window fixture.
// The Add helpers write straight through the probe and default to the signed-in team, so a test
// passes another team's code only to plant rows that the signed-in team must not see.
inline constexpr char kTeam[] = "ACME";

inline void RegisterTables()
{
    contacts::RegisterContactTables(core::Schema::instance());
    accounting::RegisterAccountingTables(core::Schema::instance());
    personnel::RegisterPersonnelTables(core::Schema::instance());
    RegisterPurchasingTables(core::Schema::instance());
}

// A buyer who may change and add items and write purchase orders (procurement bits 1, 2, 4).
inline QString BuyerRights(int procurement = 7)
{
    // The rights digit is a sum of bits: the default 7 is 1 + 2 + 4, and a test that wants a buyer
    // without one of the three passes a smaller sum.
    return core::WithRightsChar(core::NewTeamAdministratorRights(), core::kProcurementPosition,
                                procurement);
}

inline bool SignIn(quorvane::testing::TestDatabase& db, const QString& user = "BUYER",
                   int procurement = 7)
{
    quorvane::testing::SessionBuilder b(db);
    b.team(QString::fromLatin1(kTeam)).user(user).rights(BuyerRights(procurement));
    // Checked with EXPECT because a function that returns a value cannot use ASSERT; the caller
    // must test the result to stop, as SetUp does.
    const bool ok = b.logIn();
    EXPECT_TRUE(ok) << b.error().toStdString();
    return ok;
}

inline void AddItem(core::DatabaseProbe& probe, const QString& number,
                    const QString& description = QString(), const QString& supplier = QString(),
                    double price = 0, int inactive = 0,
                    const QString& team = QString::fromLatin1(kTeam))
{
    // A failed ASSERT here leaves only this helper: the test is marked failed but its body goes
    // on.
    ASSERT_TRUE(probe.exec(QStringLiteral("INSERT INTO Inventory (NoOrganisme, Item_Number, "
                                          "Description, SupplierNumber, SellingPrice0, Inactive) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {team, number, description, supplier, price, inactive}))
        << probe.lastError().toStdString();
}

inline void AddContact(core::DatabaseProbe& probe, const QString& number, const QString& name,
                       const core::FieldValue& first = QString(),
                       const QString& team = QString::fromLatin1(kTeam))
{
    ASSERT_TRUE(probe.exec(QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, "
                                          "Numero, ContactNumber, ContactName, FirstName) "
                                          "VALUES (?, 'Fournisseur', ?, ?, ?, ?)"),
                           {team, number, number, name, first}))
        << probe.lastError().toStdString();
}

// A test on a fresh database with a buyer signed in to the team.
class InventoryDbTest : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        RegisterTables();
        db = std::make_unique<quorvane::testing::TestDatabase>();
        // A failure here makes GoogleTest skip the test body, yet TearDown still runs.
        ASSERT_TRUE(SignIn(*db));
    }
    void TearDown() override
    {
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    std::unique_ptr<quorvane::testing::TestDatabase> db;
};

} // namespace quorvane::purchasing::testing
