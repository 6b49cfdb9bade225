#pragma once

#include "core/data/engine.h"
#include "core/data/engine_connection.h"
#include "core/data/schema.h"

#include <QString>
#include <string>

namespace quorvane::core
{

class UpgradeContext;

// What differs between the two engines lives here, once. Both engines offer to every
// statement the functions quor_now() (the database server's local time as
// "yyyy-mm-dd hh:nn:ss") and quor_server_name() (the database server's machine name); text
// columns compare, sort and match LIKE patterns without regard to case, accented letters
// included.
namespace sql_dialect
{

// PostgreSQL places nulls after every value in an ascending order, SQLite before: each key of
// every ORDER BY (subqueries and window orders included) gains NULLS FIRST when ascending and
// NULLS LAST when descending, unless it names its nulls' place already, so that both engines
// give their rows in one order. Quoted texts, quoted names and comments are left alone.
// With the declarations at hand, a key that names a column which never holds a null (a
// declared table's identity, not on the outer side of a join) is left as written: there is
// nothing to place, and PostgreSQL then reads it in the order of its primary key.
std::string withSqliteNullOrder(const std::string& sql, const Schema* declared = nullptr);

// The statement that creates a declared index. On PostgreSQL each column keeps its nulls where
// the road's ORDER BY places them (first), except a column that never holds one, which the
// road leaves as written: either way the index hands its rows over in the order asked for.
// The statement that makes a declared table (its columns and primary key; no index).
QString createTableSql(Engine engine, const TableDecl& table);
QString createIndexSql(Engine engine, const TableDecl& table, const IndexDecl& index);

// An upgrade step's routine: on PostgreSQL, builds again each declared index that holds an
// identity column, made before such a column stood without its nulls' place.
bool rebuildIdentityIndexes(UpgradeContext& context);

// A condition true when characters 2 to 11 of the text column are ten decimal digits.
QString tenDigitsTest(Engine engine, const QString& column);

// The SQL type of a declared column.
QString columnType(Engine engine, const ColumnDecl& column);

// Creates the tables of a new database and brings an older one up to the declarations, all
// in one transaction. Returns an empty text on success, else what went wrong.
QString ensureSchema(EngineConnection& db);
QString ensureSchema(EngineConnection& db, const Schema& schema);

} // namespace sql_dialect
} // namespace quorvane::core
