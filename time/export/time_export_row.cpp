/*
 * Turns the fields of a recordset's row into fields of a comma-separated file. A caller looks up
 * column numbers by name once and then passes them to the writing methods, each of which adds one
 * field, so the order of the calls is the order of the fields. Text, days and names first try to
 * pass the stored bytes straight to the file. Where the bytes are not available or not in a form
 * known here, the slower way through QString or QDate composes the field instead.
 */
#include "time/export/time_export_row.h"

#include "core/data/unknown_column.h"
#include "core/values/value_routines.h"

#include <QChar>
#include <QDate>
#include <QTime>
#include <charconv>

namespace quorvane::timesheets
{

namespace
{

// Reads exactly n digits; a sign, space or other character gives -1, which callers can test
// because no digits yield a negative number.
int number(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// A stored "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" that names a real day (and time); false for
// any other text, which then takes the general way.
bool storedDay(const char* p, std::size_t n, QDate& date, bool& midnight)
{
    // The length is tested first, so that the fixed positions read below lie inside the text.
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-')
        return false;
    const int y = number(p, 4);
    const int m = number(p + 5, 2);
    const int d = number(p + 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return false;
    midnight = true;
    if (n == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
            return false;
        const int h = number(p + 11, 2);
        const int mi = number(p + 14, 2);
        const int s = number(p + 17, 2);
        if (h < 0 || mi < 0 || s < 0 || !QTime::isValid(h, mi, s))
            return false;
        midnight = h == 0 && mi == 0 && s == 0;
    }
    date = QDate(y, m, d);
    return date.isValid();
}

bool asciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The character of a two- or three-byte UTF-8 form; 0 for any other.
char32_t utf8Character(const unsigned char* p, std::size_t n)
{
    // For the no-break space, bytes C2 A0, this gives (2 << 6) | 0x20 = 0xA0. Four-byte forms end
    // in 0, which unsureEnd takes as uncertain.
    if (n == 2 && (p[0] & 0xE0) == 0xC0)
        return char32_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
    if (n == 3 && (p[0] & 0xF0) == 0xE0)
        return char32_t(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    return 0;
}

// Whether a name's first or last character is white space beyond ASCII (which QString's
// trimming takes away too), or a form read here without certainty.
bool unsureEnd(const std::string& s, std::size_t from, std::size_t to)
{
    if (from >= to)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    if (b[from] >= 0x80) {
        std::size_t k = from + 1;
        while (k < to && (b[k] & 0xC0) == 0x80)
            ++k;
        const char32_t c = utf8Character(b + from, k - from);
        if (c == 0 || QChar::isSpace(c))
            return true;
    }
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so that the last character
    // is decoded whole.
    if (b[to - 1] >= 0x80) {
        std::size_t k = to - 1;
        while (k > from && (b[k] & 0xC0) == 0x80)
            --k;
        const char32_t c = utf8Character(b + k, to - k);
        if (c == 0 || QChar::isSpace(c))
            return true;
    }
    return false;
}

} // namespace

TimeExportRow::TimeExportRow(const core::Recordset& rs, core::CsvWriter& file)
    : rs_(rs), file_(file)
{
}

int TimeExportRow::column(const QString& name) const
{
    // An unknown name throws here, so a negative index never reaches the readers of values.
    const int c = rs_.columnIndex(name);
    if (c < 0)
        throw core::UnknownColumn(name);
    return c;
}

bool TimeExportRow::isNull(int column) const
{
    // Empty text counts as null too, so flagFactor gives no factor for it rather than 0.
    const core::FieldValue v = value(column);
    return v.isNull() || v.isEmpty();
}

bool TimeExportRow::isSet(int column) const
{
    const core::FieldValue v = value(column);
    // Any nonzero number counts as set, so 1 and -1 both come out of flag() as "-1".
    return v.isBoolean() ? v.boolean() : v.toInteger() != 0;
}

std::optional<ExportDecimal> TimeExportRow::decimal(int column) const
{
    return ExportDecimal::fromValue(value(column));
}

std::optional<ExportDecimal> TimeExportRow::flagFactor(int column, bool inverted) const
{
    if (isNull(column))
        return std::nullopt;
    // A set flag gives 1, or 0 when inverted; an unset one the reverse.
    return ExportDecimal::fromUnits((isSet(column) != inverted) ? 1 : 0, 0);
}

void TimeExportRow::text(int column, bool quoted)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (bytes(column, p, n) && file_.addUtf8(p, n, quoted))
        return;
    // Adds the field anew, which relies on addUtf8 having added nothing when it returned false.
    file_.add(textOf(column), quoted);
}

void TimeExportRow::flag(int column)
{
    ascii(isSet(column) ? std::string_view("-1") : std::string_view("0"));
}

void TimeExportRow::whole(int column)
{
    char buffer[24];
    // A 64-bit integer takes at most 20 characters with its sign, so the buffer suffices; to_chars
    // writes no terminator, hence the length from its end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value(column).toInteger()).ptr;
    ascii(std::string_view(buffer, std::size_t(end - buffer)));
}

void TimeExportRow::two(int column, bool quoted)
{
    two(decimal(column), quoted);
}

void TimeExportRow::two(const std::optional<ExportDecimal>& value, bool quoted)
{
    // A missing value is written as 0.00, not as an empty field.
    if (!value) {
        ascii("0.00", quoted);
        return;
    }
    char buffer[ExportDecimal::kTextRoom];
    ascii(value->writeTwoDecimals(buffer), quoted);
}

void TimeExportRow::day(int column)
{
    static const QDate zeroDay(1899, 12, 30);
    static const QDate blankDay(1900, 1, 1);
    const char* p = nullptr;
    std::size_t n = 0;
    QDate date;
    bool midnight = false;
    if (bytes(column, p, n) && storedDay(p, n, date, midnight)) {
        // Only midnight on these two days means no date: "1899-12-30 00:00:00" gives an empty
        // field, while "1899-12-30 08:30:00" still gives its day.
        const bool blank = midnight && (date == zeroDay || date == blankDay);
        ascii(blank ? std::string_view() : std::string_view(p, 10));
        return;
    }
    const QDate d =
        QDate::fromString(core::FormatDateSql(value(column)), QStringLiteral("yyyy-MM-dd"));
    file_.add(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

void TimeExportRow::fullName(int first, int last)
{
    const char* a = nullptr;
    const char* b = nullptr;
    std::size_t an = 0;
    std::size_t bn = 0;
    // A null part counts as empty text, so it does not force the slower way.
    const bool firstText = bytes(first, a, an) || isNull(first);
    const bool lastText = bytes(last, b, bn) || isNull(last);
    if (firstText && lastText) {
        scratch_.assign(a ? a : "", an);
        scratch_.push_back(' ');
        scratch_.append(b ? b : "", bn);
        std::size_t from = 0;
        std::size_t to = scratch_.size();
        while (from < to && asciiSpace(scratch_[from]))
            ++from;
        while (to > from && asciiSpace(scratch_[to - 1]))
            --to;
        // Only ASCII space was cut above, so a name that may begin or end with other white space
        // goes to trimmed() below, and both ways give the same field. With "Ada" and a null last
        // name, "Ada " becomes "Ada"; two nulls leave an empty field.
        if (!unsureEnd(scratch_, from, to) && file_.addUtf8(scratch_.data() + from, to - from))
            return;
    }
    file_.add((textOf(first) + QLatin1Char(' ') + textOf(last)).trimmed());
}

} // namespace quorvane::timesheets
