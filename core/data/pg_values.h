#pragma once

#include <QtGlobal>

namespace quorvane::core
{
class Recordset;

// The reading of PostgreSQL's text results into the road's cells, by the column's type.
namespace pg_values
{

enum class Decode { Integer, Real, Numeric, Boolean, Date, Text };

// How a column of this type (its OID) is read.
Decode decodeOf(unsigned int type);
// A whole number or a real as the server writes it, exactly as the C library reads it.
qint64 integerOf(const char* v, int len);
double realOf(const char* v, int len);
// A numeric as SQLite's numeric columns hand it back: a whole value as an integer, any other
// as a real.
void appendNumeric(Recordset& rs, const char* v, int len);

} // namespace pg_values
} // namespace quorvane::core
