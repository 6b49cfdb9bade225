// Set-up shared by the inventory tests on a real engine: the tables, a signed-in buyer, and
// items, suppliers and stock rows written behind the data road.
#pragma once

#include "accounting/accounting_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "purchasing/purchasing_tables.h"

#include <QString>
#include <gtest/gtest.h>

namespace quorvane::purchasing::testing
{

inline constexpr char kTeam[] = "ACME";

inline void RegisterTables()
{
    contacts::RegisterContactTables(core::Schema::instance());
    accounting::RegisterAccountingTables(core::Schema::instance());
    RegisterPurchasingTables(core::Schema::instance());
}

// A buyer who may change and add items and write purchase orders (procurement bits 1, 2, 4).
inline QString BuyerRights(int procurement = 7)
{
    return core::WithRightsChar(core::NewTeamAdministratorRights(), core::kProcurementPosition,
                                procurement);
}

inline bool SignIn(quorvane::testing::TestDatabase& db, const QString& user = "BUYER",
                   int procurement = 7)
{
    quorvane::testing::SessionBuilder b(db);
    b.team(QString::fromLatin1(kTeam)).user(user).rights(BuyerRights(procurement));
    const bool ok = b.logIn();
    EXPECT_TRUE(ok) << b.error().toStdString();
    return ok;
}

inline void AddItem(core::DatabaseProbe& probe, const QString& number,
                    const QString& description = QString(), const QString& supplier = QString(),
                    double price = 0, int inactive = 0,
                    const QString& team = QString::fromLatin1(kTeam))
{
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

} // namespace quorvane::purchasing::testing
