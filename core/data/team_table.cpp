/*
 * Gathers a team table's parts through chained setters and lays them out as a TableDecl in
 * build(). Columns and indexes are appended, so call order is their order in the table, while a
 * name or width set again replaces the earlier one.
 */
#include "core/data/team_table.h"

namespace quorvane::core
{

TeamTable::TeamTable(const QString& name) : name_(name) {}

TeamTable& TeamTable::identity(const QString& column)
{
    identity_ = column;
    return *this;
}

TeamTable& TeamTable::textWidths(int team, int audit)
{
    teamWidth_ = team;
    auditWidth_ = audit;
    return *this;
}

TeamTable& TeamTable::column(const ColumnDecl& column)
{
    columns_.append(column);
    return *this;
}

TeamTable& TeamTable::columns(const QList<ColumnDecl>& columns)
{
    columns_.append(columns);
    return *this;
}

TeamTable& TeamTable::index(const IndexDecl& index)
{
    indexes_.append(index);
    return *this;
}

TeamTable& TeamTable::indexes(const QList<IndexDecl>& indexes)
{
    indexes_.append(indexes);
    return *this;
}

TableDecl TeamTable::build() const
{
    TableDecl t;
    t.name = name_;
    t.teamColumn = QString::fromLatin1(kTeamColumn);
    // Five more than the table's own: identity, team and three audit columns, so three declared
    // columns make eight.
    t.columns.reserve(columns_.size() + 5);
    t.columns.append(Id(identity_));
    t.columns.append(Txt(t.teamColumn, teamWidth_));
    t.columns.append(columns_);
    t.columns.append(Txt(QStringLiteral("MachineID"), auditWidth_));
    t.columns.append(Txt(QStringLiteral("LastUpdatedBy"), auditWidth_));
    t.columns.append(Stamp(QStringLiteral("LastUpdatedDate")));
    t.indexes = indexes_;
    return t;
}

} // namespace quorvane::core
