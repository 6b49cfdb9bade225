#include "core/data/csv_row.h"

#include "core/data/unknown_column.h"
#include "core/values/value_routines.h"

#include <QDate>
#include <QTime>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quorvane::core
{

namespace
{

// The number of n decimal digits at p; -1 when any of them is not a digit.
int digits(const char* p, int n)
{
    int v = -1;
    const auto [end, ec] = std::from_chars(p, p + n, v);
    return ec == std::errc() && end == p + n && p[0] != '-' ? v : -1;
}

// The day of a stored "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" that names a real day and time and
// is none of the blank dates; false for any other text, which FormatDateSql then reads.
bool plainStoredDay(const char* p, std::size_t n)
{
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return false;
    const int y = digits(p, 4);
    const int m = digits(p + 5, 2);
    const int d = digits(p + 8, 2);
    // The blank dates (1899-12-30, 1900-01-01) take the general way.
    if (y < 1901 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return false;
    if (n == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return false;
        const int h = digits(p + 11, 2);
        const int mi = digits(p + 14, 2);
        const int s = digits(p + 17, 2);
        if (h < 0 || mi < 0 || s < 0 || !QTime::isValid(h, mi, s))
            return false;
    }
    return true;
}

// FormatFieldAmount of a real below 10^13 into out, without a string between: its 15
// significant digits (as the value routines read a double), the decimals beyond the third
// dropped, then half away from zero on the third. 0 for any other value, which then takes the
// value routines' own way.
std::size_t twoDecimals(double v, char* out)
{
    const double magnitude = std::fabs(v);
    if (!std::isfinite(v) || magnitude >= 1e13)
        return 0;
    if (magnitude == 0.0) {
        std::memcpy(out, "0.00", 4);
        return 4;
    }
    char sci[32];
    const char* end =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14).ptr;
    // "d.dddddddddddddde±xx": the fifteen digits as one number, and the exponent.
    std::uint64_t digits = std::uint64_t(sci[0] - '0');
    for (int i = 2; i < 16; ++i)
        digits = digits * 10 + std::uint64_t(sci[i] - '0');
    int exponent = 0;
    std::from_chars(sci[17] == '+' ? sci + 18 : sci + 17, end, exponent);
    // Thousandths: the digits times 10^(exponent - 11), cut.
    const int shift = exponent - 11;
    std::uint64_t thousandths = 0;
    if (shift >= 0) {
        thousandths = digits;
        for (int i = 0; i < shift; ++i)
            thousandths *= 10;
    } else if (shift > -19) {
        std::uint64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        thousandths = digits / divisor;
    }
    std::uint64_t cents = thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0);
    char* p = out;
    if (cents > 0 && v < 0)
        *p++ = '-';
    p = std::to_chars(p, p + 20, cents / 100).ptr;
    *p++ = '.';
    *p++ = char('0' + cents % 100 / 10);
    *p++ = char('0' + cents % 10);
    return std::size_t(p - out);
}

} // namespace

int CsvRow::column(const Recordset& rs, const char* name)
{
    const int c = rs.columnIndex(QString::fromLatin1(name));
    if (c < 0)
        throw UnknownColumn(QString::fromLatin1(name));
    return c;
}

void CsvRow::text(int c, bool quoted)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (bytes(c, p, n) && f_.addUtf8(p, n, quoted))
        return;
    const FieldValue v = value(c);
    if (v.kind() == FieldValue::Kind::Integer)
        number(v.integer(), quoted);
    else
        f_.add(v.toText(), quoted);
}

void CsvRow::trimmed(int c)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (trimmedBytes(c, p, n) && f_.addUtf8(p, n))
        return;
    f_.add(NullToEmptyTrim(value(c)));
}

void CsvRow::whole(int c, bool quoted)
{
    number(value(c).toInteger(), quoted);
}

void CsvRow::amount(int c, bool quoted)
{
    const FieldValue v = value(c);
    char buffer[32];
    if (v.kind() == FieldValue::Kind::Integer) {
        char* end = std::to_chars(buffer, buffer + 24, v.integer()).ptr;
        std::memcpy(end, ".00", 3);
        f_.addAscii(std::string_view(buffer, std::size_t(end + 3 - buffer)), quoted);
        return;
    }
    const std::size_t n = v.kind() == FieldValue::Kind::Real ? twoDecimals(v.real(), buffer) : 0;
    if (n > 0)
        f_.addAscii(std::string_view(buffer, n), quoted);
    else
        f_.add(FormatFieldAmount(v), quoted);
}

void CsvRow::rate(int c)
{
    const FieldValue v = value(c);
    if (v.isNull() || v.isEmpty() || (v.isNumber() && v.real() == 0.0))
        f_.addAscii("1.00");
    else
        amount(c);
}

void CsvRow::date(int c)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (bytes(c, p, n) && plainStoredDay(p, n)) {
        f_.addAscii(std::string_view(p, 10));
        return;
    }
    f_.add(FormatDateSql(value(c)));
}

bool CsvRow::trimmedBytes(int c, const char*& p, std::size_t& n) const
{
    if (!bytes(c, p, n)) {
        if (!value(c).isNull())
            return false;
        p = "";
        n = 0;
        return true;
    }
    while (n > 0 && *p == ' ') {
        ++p;
        --n;
    }
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return true;
}

void CsvRow::number(qint64 v, bool quoted)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    f_.addAscii(std::string_view(buffer, std::size_t(end - buffer)), quoted);
}

} // namespace quorvane::core
