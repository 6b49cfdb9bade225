#pragma once

#include "core/data/schema.h"
#include "core/data/sql_statement.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane::core
{

// Builds an UPDATE on a declared table: "SET column = ?" for each value set, then
// "WHERE column = ?" for each condition joined by AND, every value trimmed and cut to its
// column's width. On a team table the team filter "NoOrganisme = ?" always closes the
// conditions, so another team's row can never be changed:
//
//     Update("Employes", team).set("eEmail", email).where("ID", id)
//
// Program faults throw std::logic_error: an unknown table or column, a team table without
// its team code (or a team code for a table that has no team), setting the team column, no
// value set, no condition on a table without a team (that would change every row).
class Update
{
public:
    // A table without a team column.
    explicit Update(const QString& table, const Schema& schema = Schema::instance());
    // A team table; `team` is the session's team code.
    Update(const QString& table, const QString& team, const Schema& schema = Schema::instance());

    Update& set(const QString& column, const FieldValue& value);
    // A text bound with its blanks as given (only cut to the width).
    Update& setAsTyped(const QString& column, const FieldValue& value);
    // Another condition, "column = ?".
    Update& where(const QString& column, const FieldValue& value);
    // Another condition on a text's key, "quor_key(column) = quor_key(?)": the form of a
    // condition an index on the column's key serves.
    Update& whereKey(const QString& column, const FieldValue& value);
    // The team filter on the team's key, "quor_key(NoOrganisme) = quor_key(?)", for a table
    // whose index leads with that key.
    Update& teamByKey();
    // Another condition, "column IS NULL".
    Update& whereNull(const QString& column);

    SqlStatement statement() const;
    operator SqlStatement() const { return statement(); }

private:
    TableDecl table_;
    Update& add(const ColumnDecl& column, const FieldValue& fitted);
    Update& addCondition(const QString& condition, const FieldValue& fitted);

    QStringList sets_;
    QList<FieldValue> setValues_;
    // Each condition as written, the team's last.
    QStringList conditions_;
    QList<FieldValue> conditionValues_;
    QStringList nullConditions_;
};

} // namespace quorvane::core
