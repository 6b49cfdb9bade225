// PostgreSQL statements gain SQLite's place of nulls in every order: the rewritten text, case
// by case.
#include "core/data/sql_dialect.h"

#include <gtest/gtest.h>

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

} // namespace
