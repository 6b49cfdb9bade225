/*
 * Rewrites finished INSERT and UPDATE statements so that the database checks an extra condition
 * while it writes. Both methods work on the SQL text, return a new statement and leave the one
 * passed in unchanged. They throw std::logic_error when the text lacks the expected shape.
 */
#include "time/sheets/guarded_statement.h"

#include <stdexcept>

namespace quorvane::timesheets
{

core::SqlStatement GuardedStatement::insertWhere(const core::SqlStatement& insert,
                                                 const QString& condition,
                                                 const QList<core::FieldValue>& params)
{
    const QString values = QStringLiteral(" VALUES (");
    const qsizetype at = insert.text.lastIndexOf(values);
    if (at < 0 || !insert.text.endsWith(QLatin1Char(')')))
        throw std::logic_error("A guarded insert needs an INSERT ... VALUES (...) statement.");
    // Takes what lies between the parentheses: "VALUES (?, ?)" yields "?, ?", the final -1
    // dropping the closing one.
    const QString marks =
        insert.text.mid(at + values.size(), insert.text.size() - at - values.size() - 1);
    core::SqlStatement s(insert.text.left(at) + QStringLiteral(" SELECT ") + marks +
                             QStringLiteral(" WHERE ") + condition,
                         insert.params);
    // The condition comes after the selected values in the text, so its parameters follow the
    // insert's own.
    s.params.append(params);
    return s;
}

core::SqlStatement GuardedStatement::andWhere(const core::SqlStatement& update,
                                              const QString& condition,
                                              const QList<core::FieldValue>& params)
{
    if (!update.text.contains(QLatin1String(" WHERE ")))
        throw std::logic_error("A guarded update needs an UPDATE ... WHERE statement.");
    // The condition is appended as is, so the update must end in its WHERE clause, and a condition
    // with OR needs its own parentheses.
    core::SqlStatement s(update.text + QStringLiteral(" AND ") + condition, update.params);
    s.params.append(params);
    return s;
}

} // namespace quorvane::timesheets
