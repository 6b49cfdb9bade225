#pragma once
// Helpers shared by the files of one window.

#include "accounting/account_codes.h"
#include "accounting/ledgers/account_ledger.h"

#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/unknown_column.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace quorvane::accounting::ledger_rows
{

using core::FieldValue;
using core::Money;
using core::Recordset;
using core::RowReader;
using core::SqlStatement;
const QString kPeriod = QStringLiteral("Revenue Dépense Expense");
const QString kCancelled = QStringLiteral("Annulé");

inline QString lastTwo(const QString& code)
{
    return code.size() < 2 ? code : code.right(2);
}

// The day after the end date: a stored stamp of the end day (journal lines carry the hour) is
// then inside the period on both engines, and the date index still serves the bound.
inline QString dayAfter(const QString& endDate)
{
    const QDate d = QDate::fromString(endDate, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) : endDate;
}

// The number written with `count` digits at `at`, or -1.
inline int digitsAt(const QString& t, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// How a stored date text reads, its characters handed by unit(i): -1 when it is not one of the
// two stored forms "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss", 0 for a blank date (1900-01-01 or
// 1899-12-30 at midnight, which show blank as everywhere), 1 for a date shown as its first ten
// characters. A ledger reads a few dates a row over hundreds of thousands of rows, so the forms
// are read here without a date parser.
template <class Unit> int storedDateForm(Unit unit, qsizetype size)
{
    const auto digits = [&unit](qsizetype at, qsizetype count) {
        int n = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = unit(i);
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const bool stamp = size == 19 && unit(10) == u' ' && unit(13) == u':' && unit(16) == u':';
    if ((size != 10 && !stamp) || unit(4) != u'-' || unit(7) != u'-')
        return -1;
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    const int h = stamp ? digits(11, 2) : 0, mi = stamp ? digits(14, 2) : 0,
              sec = stamp ? digits(17, 2) : 0;
    if (y < 0 || !QDate::isValid(y, m, d) || !QTime::isValid(h, mi, sec))
        return -1;
    const bool midnight = h == 0 && mi == 0 && sec == 0;
    return midnight && ((y == 1900 && m == 1 && d == 1) || (y == 1899 && m == 12 && d == 30)) ? 0
                                                                                              : 1;
}

// The stored date as the ledgers show it (FormatDateSql, cut to the day).
inline QString dateOf(const FieldValue& v)
{
    if (v.isText()) {
        const QString& t = v.text();
        const int form = storedDateForm([&t](qsizetype i) { return t[i].unicode(); }, t.size());
        if (form == 0)
            return QString();
        if (form == 1)
            return t.left(10);
    }
    return core::FormatDateSql(v).left(10);
}

// A section's recordset read by position: each column is found by name once, since a lookup by
// name may fold its case, and a ledger reads a dozen values a row over a hundred thousand rows.
class Cells
{
public:
    explicit Cells(const Recordset& rs) : rs_(rs) {}

    int rowCount() const { return rs_.rowCount(); }
    // Raises UnknownColumn for a name the statement did not select.
    int column(const char* name) const
    {
        const QString n = QString::fromLatin1(name);
        const int c = rs_.columnIndex(n);
        if (c < 0)
            throw core::UnknownColumn(n);
        return c;
    }
    FieldValue value(int r, int c) const { return rs_.value(r, c); }
    QString text(int r, int c) const { return rs_.value(r, c).toText(); }
    QString trimmed(int r, int c) const { return core::NullToEmptyTrim(rs_.value(r, c)); }
    // A stored amount as Money::fromValue reads it, without making a value first.
    Money money(int r, int c) const { return core::StoredMoney(rs_, r, c); }
    qint64 integer(int r, int c) const { return rs_.value(r, c).toInteger(); }
    // Null or never assigned.
    bool isNull(int r, int c) const
    {
        const FieldValue v = rs_.value(r, c);
        return v.isNull() || v.isEmpty();
    }
    QString date(int r, int c) const
    {
        // The stored forms are read from their bytes, without making a text first.
        const char* bytes = nullptr;
        size_t size = 0;
        if (rs_.textBytesAt(r, c, bytes, size)) {
            const int form = storedDateForm(
                [bytes](qsizetype i) { return char16_t(static_cast<unsigned char>(bytes[i])); },
                qsizetype(size));
            if (form == 0)
                return QString();
            if (form == 1)
                return QString::fromLatin1(bytes, 10);
        }
        return dateOf(rs_.value(r, c));
    }

private:
    const Recordset& rs_;
};

inline bool isDateText(const QString& text)
{
    return text.size() == 10 && text[4] == u'-' && text[7] == u'-' && digitsAt(text, 0, 4) >= 0 &&
           QDate::isValid(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

inline bool before(const QString& date, const QString& start)
{
    return !start.isEmpty() && date < start;
}

// Adds a row's amounts to the totals before the period or to the period's; true when the row
// lies in the period, and so is listed.
inline bool bookInPeriod(LedgerTotals& t, const QString& date, Money debit, Money credit,
                         const QString& start)
{
    if (before(date, start)) {
        t.priorDebits += debit;
        t.priorCredits += credit;
        return false;
    }
    t.periodDebits += debit;
    t.periodCredits += credit;
    return true;
}

// The five columns that follow the line's own in each half of the other accounts' statement.
inline QString namedColumns(const char* inv, const char* effet, const char* statut,
                            const char* cashed, const char* trno)
{
    return QStringLiteral(", %1 AS InvNumber, %2 AS EffetNumber, %3 AS Statut, %4 AS CashedDate, "
                          "%5 AS TRno")
        .arg(QLatin1String(inv), QLatin1String(effet), QLatin1String(statut), QLatin1String(cashed),
             QLatin1String(trno));
}

inline QString kindWord(const QString& recordType, bool english)
{
    if (recordType == QLatin1String("AP"))
        return english ? QStringLiteral("Check") : QStringLiteral("Chèque");
    if (recordType == QLatin1String("AR"))
        return english ? QStringLiteral("Invoice") : QStringLiteral("Facture");
    if (recordType.startsWith(QLatin1String("GL")))
        return english ? QStringLiteral("GLentry") : QStringLiteral("Écriture");
    return QString();
}
} // namespace quorvane::accounting::ledger_rows
