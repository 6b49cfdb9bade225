// Values as PostgreSQL's text results write them, read into the road's cells.
#include "core/data/pg_values.h"

#include "core/data/recordset.h"
#include "core/data/utf8_text.h"
#include "core/values/field_value.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace quorvane::core::pg_values
{

namespace
{

// A whole number as the server writes one: an optional minus and at most 18 digits. Anything
// else is left to the C library.
bool wholeNumber(const char* v, int len, qint64& out)
{
    int i = v[0] == '-' ? 1 : 0;
    if (i == len || len - i > 18)
        return false;
    qint64 n = 0;
    for (; i < len; ++i) {
        const unsigned d = unsigned(v[i] - '0');
        if (d > 9)
            return false;
        n = n * 10 + qint64(d);
    }
    out = v[0] == '-' ? -n : n;
    return true;
}

} // namespace

qint64 integerOf(const char* v, int len)
{
    qint64 n = 0;
    return wholeNumber(v, len, n) ? n : std::strtoll(v, nullptr, 10);
}

// A double written in plain decimals with at most 15 digits is the quotient of two exactly held
// doubles (the digits, and a power of ten up to 10^22), which one division rounds exactly as
// strtod does; other forms (exponents, infinities, more digits) go to strtod. A year of time
// rows holds some 200,000 such values, mostly small whole numbers.
double realOf(const char* v, int len)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = v[0] == '-';
    int i = negative ? 1 : 0;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; i < len; ++i) {
        const char c = v[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        const unsigned d = unsigned(c - '0');
        if (d > 9 || ++count > 15)
            return std::strtod(v, nullptr);
        digits = digits * 10 + qint64(d);
        if (decimals >= 0)
            ++decimals;
    }
    if (count == 0)
        return std::strtod(v, nullptr);
    const double x = double(digits) / kPowers[decimals < 0 ? 0 : decimals];
    return negative ? -x : x;
}

Decode decodeOf(unsigned int type)
{
    switch (type) {
    case 20: // int8
    case 21: // int2
    case 23: // int4
    case 26: // oid
        return Decode::Integer;
    case 700: // float4
    case 701: // float8
        return Decode::Real;
    case 1700: // numeric
        return Decode::Numeric;
    case 16:
        return Decode::Boolean;
    case 1082: // date
    case 1114: // timestamp
    case 1184: // timestamptz
        return Decode::Date;
    default:
        return Decode::Text;
    }
}

// A numeric as SQLite's numeric columns hand it back: a whole value ("12", "12.00") as an
// integer, any other as a real. The engines then give the same values, and the recordset keeps
// whole amounts, zeros above all, in its cells rather than its side table.
void appendNumeric(Recordset& rs, const char* v, int len)
{
    int i = v[0] == '-' ? 1 : 0;
    const int digitsFrom = i;
    qint64 whole = 0;
    while (i < len && v[i] >= '0' && v[i] <= '9' && i - digitsFrom < 10)
        whole = whole * 10 + (v[i++] - '0');
    bool integral = i > digitsFrom && (i == len || v[i] == '.');
    if (integral && i < len)
        for (int k = i + 1; k < len; ++k)
            integral = integral && v[k] == '0';
    if (integral && whole <= INT32_MAX) {
        rs.appendInteger(v[0] == '-' ? -whole : whole);
        return;
    }
    rs.appendReal(std::strtod(v, nullptr));
}

bool appendParameter(const FieldValue& v, std::string& out, bool& isNull)
{
    isNull = false;
    switch (v.kind()) {
    case FieldValue::Kind::Empty:
    case FieldValue::Kind::Null:
        isNull = true;
        return true;
    case FieldValue::Kind::Integer:
    case FieldValue::Kind::Boolean:
        out += std::to_string(v.integer());
        return true;
    case FieldValue::Kind::Real:
        out += QString::number(v.real(), 'g', 17).toStdString();
        return true;
    case FieldValue::Kind::Text:
    case FieldValue::Kind::DateTime: {
        const size_t from = out.size();
        Utf8Text::append(out, v.isText() ? v.text() : v.toText());
        return out.find('\0', from) == std::string::npos;
    }
    }
    return true;
}

bool appendArrayElement(const FieldValue& v, std::string& out)
{
    thread_local std::string value;
    value.clear();
    bool isNull = false;
    if (!appendParameter(v, value, isNull))
        return false;
    if (isNull) {
        out += "NULL";
        return true;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return true;
}

} // namespace quorvane::core::pg_values
