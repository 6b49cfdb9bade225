#pragma once

#include <QtGlobal>

#include <string>

namespace quorvane::core
{
class FieldValue;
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

// A bound value as the server takes a parameter's text: appended to out, or isNull set. False
// for a text holding the character NUL, which the server cannot store.
bool appendParameter(const FieldValue& v, std::string& out, bool& isNull);
// The same value as an element of an array's text form ("{...}"): quoted whole, so that
// blanks, commas, braces and the word NULL stay what they are, its quotes and backslashes
// escaped; a null as NULL.
bool appendArrayElement(const FieldValue& v, std::string& out);

} // namespace pg_values
} // namespace quorvane::core
