// PostgreSQL statements gain SQLite's place of nulls in every order: the rewritten text, case
// by case.
#include "core/data/schema.h"
#include "core/data/sql_dialect.h"
#include "core/data/team_table.h"

#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::core::sql_dialect::withSqliteNullOrder;

namespace
{

struct NullOrderCase {
    const char* name;
    const char* sql;
    const char* rewritten;
};

class NullOrder : public ::testing::TestWithParam<NullOrderCase>
{
};

TEST_P(NullOrder, EveryKeyPlacesItsNullsAsSqliteDoes)
{
    EXPECT_EQ(withSqliteNullOrder(GetParam().sql), GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, NullOrder,
    ::testing::Values(
        NullOrderCase{"NoOrder", "SELECT a FROM t WHERE b = $1", "SELECT a FROM t WHERE b = $1"},
        NullOrderCase{"Keys", "SELECT a FROM t ORDER BY EndDate, GroupType DESC, g.n asc",
                      "SELECT a FROM t ORDER BY EndDate NULLS FIRST, GroupType DESC NULLS LAST, "
                      "g.n asc NULLS FIRST"},
        NullOrderCase{"BeforeLimit", "SELECT a FROM t ORDER BY a DESC LIMIT $1 OFFSET $2",
                      "SELECT a FROM t ORDER BY a DESC NULLS LAST LIMIT $1 OFFSET $2"},
        NullOrderCase{"AlreadyPlaced", "SELECT * FROM t ORDER BY a ASC NULLS LAST, b DESC",
                      "SELECT * FROM t ORDER BY a ASC NULLS LAST, b DESC NULLS LAST"},
        NullOrderCase{"Expression", "SELECT * FROM t ORDER BY COALESCE(a, 'x, y'), LENGTH(b) DESC",
                      "SELECT * FROM t ORDER BY COALESCE(a, 'x, y') NULLS FIRST, LENGTH(b) DESC "
                      "NULLS LAST"},
        NullOrderCase{"DerivedTable",
                      "SELECT * FROM (SELECT a FROM t ORDER BY a) pq ORDER BY a DESC",
                      "SELECT * FROM (SELECT a FROM t ORDER BY a NULLS FIRST) pq ORDER BY a DESC "
                      "NULLS LAST"},
        NullOrderCase{"AColumnNamedLikeAKeyword",
                      "SELECT * FROM Groups ORDER BY Groups ASC, Groups.EndDate",
                      "SELECT * FROM Groups ORDER BY Groups ASC NULLS FIRST, Groups.EndDate NULLS "
                      "FIRST"},
        NullOrderCase{"WindowOrder", "SELECT ROW_NUMBER() OVER (ORDER BY a DESC) FROM t",
                      "SELECT ROW_NUMBER() OVER (ORDER BY a DESC NULLS LAST) FROM t"},
        NullOrderCase{"QuotedWords", "SELECT 'ORDER BY x' FROM t ORDER BY \"Order\"",
                      "SELECT 'ORDER BY x' FROM t ORDER BY \"Order\" NULLS FIRST"},
        NullOrderCase{"Batch", "SELECT a FROM t ORDER BY a;SELECT b FROM u ORDER BY b DESC",
                      "SELECT a FROM t ORDER BY a NULLS FIRST;SELECT b FROM u ORDER BY b DESC "
                      "NULLS LAST"}),
    [](const auto& info) { return std::string(info.param.name); });

// With the declarations at hand: a key naming a column that never holds a null is left as
// written; whatever could bring a null into it keeps the nulls placed.
const Schema& declared()
{
    static Schema s(false);
    static const bool done = [] {
        s.add(TeamTable("Items").columns({Txt("Name", 50)}));
        s.add(TeamTable("Stock").columns({Txt("Item", 50), Int("ItemID")}));
        return true;
    }();
    (void)done;
    return s;
}

class KnownColumns : public ::testing::TestWithParam<NullOrderCase>
{
};

TEST_P(KnownColumns, OnlyKeysThatMayHoldANullArePlaced)
{
    EXPECT_EQ(withSqliteNullOrder(GetParam().sql, &declared()), GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, KnownColumns,
    ::testing::Values(
        NullOrderCase{"Identity", "SELECT Name FROM Items WHERE NoOrganisme = $1 ORDER BY ID",
                      "SELECT Name FROM Items WHERE NoOrganisme = $1 ORDER BY ID"},
        NullOrderCase{"IdentityAfterAText", "SELECT * FROM Items ORDER BY Name, id DESC LIMIT 5",
                      "SELECT * FROM Items ORDER BY Name NULLS FIRST, id DESC LIMIT 5"},
        NullOrderCase{"QualifiedByAlias",
                      "SELECT i.ID, s.Item FROM Items AS i INNER JOIN Stock s ON s.ItemID = i.ID "
                      "ORDER BY i.ID, s.ID DESC",
                      "SELECT i.ID, s.Item FROM Items AS i INNER JOIN Stock s ON s.ItemID = i.ID "
                      "ORDER BY i.ID, s.ID DESC"},
        NullOrderCase{"OuterSideOfAJoin",
                      "SELECT i.Name, s.ID FROM Items i LEFT JOIN Stock s ON s.ItemID = i.ID "
                      "ORDER BY s.ID, i.ID",
                      "SELECT i.Name, s.ID FROM Items i LEFT JOIN Stock s ON s.ItemID = i.ID "
                      "ORDER BY s.ID NULLS FIRST, i.ID"},
        NullOrderCase{"BareNameOnBothSidesOfAnOuterJoin",
                      "SELECT Name FROM Items LEFT OUTER JOIN Stock ON Stock.ItemID = Items.ID "
                      "ORDER BY ID",
                      "SELECT Name FROM Items LEFT OUTER JOIN Stock ON Stock.ItemID = Items.ID "
                      "ORDER BY ID NULLS FIRST"},
        NullOrderCase{"RightJoin",
                      "SELECT i.ID FROM Items i RIGHT JOIN Stock s ON s.ItemID = i.ID ORDER BY "
                      "i.ID",
                      "SELECT i.ID FROM Items i RIGHT JOIN Stock s ON s.ItemID = i.ID ORDER BY "
                      "i.ID NULLS FIRST"},
        NullOrderCase{"AnAliasNamedLikeTheKey", "SELECT ItemID AS ID FROM Stock ORDER BY ID",
                      "SELECT ItemID AS ID FROM Stock ORDER BY ID NULLS FIRST"},
        NullOrderCase{"AnAliasWithoutAs", "SELECT MAX(ItemID) id FROM Stock ORDER BY ID DESC",
                      "SELECT MAX(ItemID) id FROM Stock ORDER BY ID DESC NULLS LAST"},
        NullOrderCase{"AColumnNotDeclaredOrUnknown",
                      "SELECT * FROM Items ORDER BY ItemID; SELECT * FROM Other ORDER BY ID",
                      "SELECT * FROM Items ORDER BY ItemID NULLS FIRST; SELECT * FROM Other "
                      "ORDER BY ID NULLS FIRST"},
        NullOrderCase{"ADerivedTable", "SELECT * FROM (SELECT NULL AS ID FROM Items) q ORDER BY ID",
                      "SELECT * FROM (SELECT NULL AS ID FROM Items) q ORDER BY ID NULLS FIRST"},
        NullOrderCase{"TheQueryInsideIsItsOwn",
                      "SELECT q.n FROM (SELECT Name AS n, ID FROM Items ORDER BY ID LIMIT 3) q "
                      "ORDER BY q.n",
                      "SELECT q.n FROM (SELECT Name AS n, ID FROM Items ORDER BY ID LIMIT 3) q "
                      "ORDER BY q.n NULLS FIRST"},
        NullOrderCase{"AUnion", "SELECT ID FROM Items UNION ALL SELECT NULL FROM Stock ORDER BY ID",
                      "SELECT ID FROM Items UNION ALL SELECT NULL FROM Stock ORDER BY ID NULLS "
                      "FIRST"},
        NullOrderCase{"ACommonTable",
                      "WITH Items AS (SELECT NULL AS ID) SELECT * FROM Items ORDER BY ID",
                      "WITH Items AS (SELECT NULL AS ID) SELECT * FROM Items ORDER BY ID NULLS "
                      "FIRST"},
        NullOrderCase{"AnExpressionOrAWindow",
                      "SELECT ROW_NUMBER() OVER (ORDER BY ID) FROM Items ORDER BY ID + 0",
                      "SELECT ROW_NUMBER() OVER (ORDER BY ID NULLS FIRST) FROM Items ORDER BY ID "
                      "+ 0 NULLS FIRST"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
