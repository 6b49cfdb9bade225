#pragma once

#include "core/data/schema.h"

#include <QList>
#include <QString>

namespace quorvane::core
{

// Declares a table of team data: the identity column first, then the team column
// NoOrganisme, the table's own columns, and the audit columns MachineID, LastUpdatedBy and
// LastUpdatedDate last. Statements built on it always carry the team filter.
//
//     schema.add(TeamTable("Employes").columns({Txt("UserID", 50), ...}).index(...));
class TeamTable
{
public:
    explicit TeamTable(const QString& name);

    // The identity column's name ("ID" unless the table names it otherwise).
    TeamTable& identity(const QString& column);
    // The widths of the team column and of the audit texts (50 each unless set).
    TeamTable& textWidths(int team, int audit);
    TeamTable& column(const ColumnDecl& column);
    TeamTable& columns(const QList<ColumnDecl>& columns);
    TeamTable& index(const IndexDecl& index);
    TeamTable& indexes(const QList<IndexDecl>& indexes);

    TableDecl build() const;
    operator TableDecl() const { return build(); }

    static constexpr const char* kTeamColumn = "NoOrganisme";

private:
    QString name_;
    QString identity_ = QStringLiteral("ID");
    int teamWidth_ = 50;
    int auditWidth_ = 50;
    QList<ColumnDecl> columns_;
    QList<IndexDecl> indexes_;
};

} // namespace quorvane::core
