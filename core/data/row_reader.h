#pragma once

#include "core/data/recordset.h"
#include "core/values/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace quorvane::core
{

// The amount a stored value holds, exact to the cent as Money::fromValue reads it. A stored
// number within a hair of a whole cent (every amount the program writes) is taken as that cent
// at once instead of through its written form: a listing reads thousands of amounts.
Money StoredMoney(const Recordset& rs, int row, int column);

// Reads one row of a recordset by column name, without regard to case. Every reader turns the
// stored form into the value the windows use, so that a Null, an empty date or an amount are
// read the same way everywhere. An unknown column name raises UnknownColumn: it is a fault of
// the program, never an empty value.
class RowReader
{
public:
    // Raises std::out_of_range for a row that the recordset does not hold.
    RowReader(const Recordset& rs, int row);

    int row() const { return row_; }
    const Recordset& recordset() const { return *rs_; }
    bool hasColumn(const QString& column) const { return rs_->hasColumn(column); }

    // The stored value itself.
    FieldValue value(const QString& column) const;
    // Null (or never assigned).
    bool isNull(const QString& column) const;

    // The value as text; Null gives the empty text.
    QString text(const QString& column) const;
    // As text, without leading and trailing blanks (NullToEmptyTrim).
    QString trimmed(const QString& column) const;
    // A whole number where the value reads as one (text digits included); 0 otherwise.
    qint64 integer(const QString& column) const;
    // Exact to the cent; Null and unreadable values are 0.
    Money money(const QString& column) const;
    // True for a true boolean or a non-zero number (the stored 1 of a yes/no column).
    bool flag(const QString& column) const;

    // The date of a stored "yyyy-mm-dd" (or "yyyy-mm-dd hh:nn:ss") value; an invalid QDate for
    // Null, the empty text, 1900-01-01, 1899-12-30 and any text that is not a date, which all
    // show blank.
    QDate date(const QString& column) const;
    // The stored date in its shown form (FormatDateSql): "yyyy-mm-dd", blank for the blank dates
    // above, any other text as stored.
    QString dateText(const QString& column) const;
    // The date-time of a stored "yyyy-mm-dd hh:nn:ss" (or "yyyy-mm-dd") value; invalid for Null,
    // 1900-01-01 and any text that is not a date-time.
    QDateTime dateTime(const QString& column) const;

private:
    int columnOf(const QString& column) const;

    const Recordset* rs_;
    int row_;
};

} // namespace quorvane::core
