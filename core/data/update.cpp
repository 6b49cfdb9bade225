/*
 * Collects the parts of one UPDATE and joins them into a text and its bound values. Each value is
 * fitted to its declared column and stored at the same position as its column or condition, so
 * values and "?" marks stay paired. On a team table the constructor records the team condition at
 * once, and later conditions are inserted ahead of it. statement() only reads this state, so it
 * can be called again.
 */
#include "core/data/update.h"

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

Update::Update(const QString& table, const Schema& schema) : table_(schema.require(table))
{
    if (!table_.teamColumn.isEmpty())
        fault(
            QStringLiteral("An update of the team table %1 needs the team code.").arg(table_.name));
}

Update::Update(const QString& table, const QString& team, const Schema& schema)
    : table_(schema.require(table))
{
    if (table_.teamColumn.isEmpty())
        fault(QStringLiteral("The table %1 has no team column.").arg(table_.name));
    if (team.trimmed().isEmpty())
        fault(QStringLiteral("An update of %1 names no team.").arg(table_.name));
    // Kept apart so that it closes the conditions whatever where() adds.
    const ColumnDecl& c = table_.requireColumn(table_.teamColumn);
    conditions_.append(c.name + QStringLiteral(" = ?"));
    conditionValues_.append(c.fit(FieldValue(team)));
}

Update& Update::set(const QString& column, const FieldValue& value)
{
    const ColumnDecl& c = table_.requireColumn(column);
    return add(c, c.fit(value));
}

Update& Update::setAsTyped(const QString& column, const FieldValue& value)
{
    const ColumnDecl& c = table_.requireColumn(column);
    return add(c, c.fitAsTyped(value));
}

Update& Update::add(const ColumnDecl& c, const FieldValue& fitted)
{
    // On a table without a team the team column is empty and matches no column name.
    if (c.name.compare(table_.teamColumn, Qt::CaseInsensitive) == 0)
        fault(
            QStringLiteral("An update cannot move a row of %1 to another team.").arg(table_.name));
    // Compares declared spellings, not the caller's, so "actif" after "Actif" counts as the same
    // column.
    if (sets_.contains(c.name))
        fault(QStringLiteral("The column %1.%2 is set twice.").arg(table_.name, c.name));
    sets_.append(c.name);
    setValues_.append(fitted);
    return *this;
}

Update& Update::where(const QString& column, const FieldValue& value)
{
    const ColumnDecl& c = table_.requireColumn(column);
    return addCondition(c.name + QStringLiteral(" = ?"), c.fit(value));
}

Update& Update::whereKey(const QString& column, const FieldValue& value)
{
    const ColumnDecl& c = table_.requireColumn(column);
    return addCondition(QStringLiteral("quor_key(%1) = quor_key(?)").arg(c.name), c.fit(value));
}

Update& Update::teamByKey()
{
    if (table_.teamColumn.isEmpty())
        fault(QStringLiteral("The table %1 has no team column.").arg(table_.name));
    // Only the text changes. The team's value stays last in conditionValues_, and the new form
    // still has exactly one mark for it. An entry is sure to exist, because a table with a team
    // column can only be built through the constructor that adds it.
    conditions_.last() = QStringLiteral("quor_key(%1) = quor_key(?)")
                             .arg(table_.requireColumn(table_.teamColumn).name);
    return *this;
}

Update& Update::addCondition(const QString& condition, const FieldValue& fitted)
{
    // Before the team filter, which stays last.
    const qsizetype at = table_.teamColumn.isEmpty() ? conditions_.size() : conditions_.size() - 1;
    // Both lists take the same index. With only the team condition present, ID goes in at 0;
    // UserID then goes in at 1, after ID and before the team.
    conditions_.insert(at, condition);
    conditionValues_.insert(at, fitted);
    return *this;
}

Update& Update::whereNull(const QString& column)
{
    const ColumnDecl& c = table_.requireColumn(column);
    // Kept out of conditions_ because it has no mark: an entry there without a value would break
    // the pairing with conditionValues_.
    nullConditions_.append(c.name);
    return *this;
}

SqlStatement Update::statement() const
{
    if (sets_.isEmpty())
        fault(QStringLiteral("An update of %1 sets no value.").arg(table_.name));
    if (conditions_.isEmpty())
        fault(QStringLiteral("An update of %1 has no condition and would change every row.")
                  .arg(table_.name));
    QStringList sets;
    for (const QString& s : sets_)
        sets.append(s + QStringLiteral(" = ?"));
    QStringList conditions = conditions_;
    for (const QString& c : nullConditions_)
        conditions.append(c + QStringLiteral(" IS NULL"));
    // SET values come before condition values because their marks come first in the text: setting
    // Actif to 0 where ID is 42 binds 0, 42 and then the team.
    return SqlStatement(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(table_.name, sets.join(QStringLiteral(", ")),
                                 conditions.join(QStringLiteral(" AND "))),
                        setValues_ + conditionValues_);
}

} // namespace quorvane::core
