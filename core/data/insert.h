#pragma once

#include "core/data/schema.h"
#include "core/data/sql_statement.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane::core
{

// Builds an INSERT on a declared table with one "?" per value, each text trimmed and cut to
// its column's width. On a team table the team column takes the team code given, so a row
// cannot land outside its team:
//
//     Insert("Employes", team).value("UserID", id).value("eEmail", email)
//
// Program faults throw std::logic_error: an unknown table or column, a column given twice,
// the team column given as a value, a team table without its team code (or a team code for
// a table that has no team), no values at all.
class Insert
{
public:
    // A table without a team column.
    explicit Insert(const QString& table, const Schema& schema = Schema::instance());
    // A team table; `team` is the session's team code.
    Insert(const QString& table, const QString& team, const Schema& schema = Schema::instance());

    Insert& value(const QString& column, const FieldValue& value);
    // A text bound with its blanks as given (only cut to the width): a stored format that
    // begins or ends with a blank.
    Insert& valueAsTyped(const QString& column, const FieldValue& value);

    SqlStatement statement() const;
    operator SqlStatement() const { return statement(); }

private:
    Insert& add(const ColumnDecl& column, const FieldValue& fitted);

    TableDecl table_;
    QStringList columns_;
    QList<FieldValue> values_;
};

} // namespace quorvane::core
