/*
 * Gathers column names and fitted values in two parallel lists and renders them as one INSERT with
 * placeholders. The constructor settles the table and, for a team table, puts the team code first.
 * value() and valueAsTyped() differ only in how they fit the text; both pass through add(), which
 * guards the lists, and statement() reads them without changing them.
 */
#include "core/data/insert.h"

#include <stdexcept>

namespace quorvane::core
{

namespace
{
[[noreturn]] void fault(const QString& message)
{
    throw std::logic_error(message.toStdString());
}
} // namespace

Insert::Insert(const QString& table, const Schema& schema) : table_(schema.require(table))
{
    if (!table_.teamColumn.isEmpty())
        fault(QStringLiteral("An insert into the team table %1 needs the team code.")
                  .arg(table_.name));
}

Insert::Insert(const QString& table, const QString& team, const Schema& schema)
    : table_(schema.require(table))
{
    if (table_.teamColumn.isEmpty())
        fault(QStringLiteral("The table %1 has no team column.").arg(table_.name));
    if (team.trimmed().isEmpty())
        fault(QStringLiteral("An insert into %1 names no team.").arg(table_.name));
    // Appended directly, since add() refuses the team column.
    const ColumnDecl& c = table_.requireColumn(table_.teamColumn);
    columns_.append(c.name);
    values_.append(c.fit(FieldValue(team)));
}

Insert& Insert::value(const QString& column, const FieldValue& value)
{
    const ColumnDecl& c = table_.requireColumn(column);
    return add(c, c.fit(value));
}

Insert& Insert::valueAsTyped(const QString& column, const FieldValue& value)
{
    const ColumnDecl& c = table_.requireColumn(column);
    return add(c, c.fitAsTyped(value));
}

Insert& Insert::add(const ColumnDecl& c, const FieldValue& fitted)
{
    if (c.name.compare(table_.teamColumn, Qt::CaseInsensitive) == 0)
        fault(QStringLiteral("The team column of %1 takes the team code given to the insert.")
                  .arg(table_.name));
    // Compares the declared name, not the caller's spelling.
    if (columns_.contains(c.name))
        fault(QStringLiteral("The column %1.%2 is given twice.").arg(table_.name, c.name));
    columns_.append(c.name);
    values_.append(fitted);
    return *this;
}

SqlStatement Insert::statement() const
{
    // A team table already holds its team code, so a size of 1 there means that the caller gave
    // nothing; without a team column that size is 0.
    if (values_.size() == (table_.teamColumn.isEmpty() ? 0 : 1))
        fault(QStringLiteral("An insert into %1 gives no value.").arg(table_.name));
    QStringList marks;
    // Three columns give "?, ?, ?", matched to values_ by position.
    marks.fill(QStringLiteral("?"), columns_.size());
    return SqlStatement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table_.name, columns_.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", "))),
                        values_);
}

} // namespace quorvane::core
