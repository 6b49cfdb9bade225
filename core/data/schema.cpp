#include "core/data/schema.h"

#include "core/data/sql_data_server_applied.h"

#include "core/data/document_tables.h"

#include "core/data/request_envelope.h"
#include "core/data/sql_dialect.h"
#include "core/data/team_table.h"

#include <QCryptographicHash>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quorvane::core
{

const ColumnDecl* TableDecl::column(const QString& n) const
{
    for (const ColumnDecl& c : columns) {
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const ColumnDecl& TableDecl::requireColumn(const QString& n) const
{
    if (const ColumnDecl* c = column(n))
        return *c;
    throw std::logic_error(
        QStringLiteral("The table %1 declares no column %2.").arg(name, n).toStdString());
}

ColumnDecl ColumnDecl::since(int layout) const
{
    ColumnDecl c = *this;
    c.sinceLayout = layout;
    return c;
}

FieldValue ColumnDecl::fit(const FieldValue& value) const
{
    if (!value.isText())
        return value;
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Date:
    case ColumnType::DateTime:
        return FieldValue(SqlText(value, width > 0 ? width : std::numeric_limits<int>::max()));
    default:
        return value;
    }
}

FieldValue ColumnDecl::fitAsTyped(const FieldValue& value) const
{
    if (!value.isText() || type != ColumnType::Text || width <= 0)
        return value;
    return FieldValue(value.toText().left(width));
}

ColumnDecl Id(const QString& name)
{
    return {name, ColumnType::Identity, 0, {}, true};
}
ColumnDecl Txt(const QString& name, int width)
{
    return {name, ColumnType::Text, width, {}, false};
}
ColumnDecl Int(const QString& name, const QString& def)
{
    return {name, ColumnType::Integer, 0, def, false};
}
ColumnDecl Flag(const QString& name)
{
    return {name, ColumnType::Integer, 0, QStringLiteral("0"), false};
}
ColumnDecl Num(const QString& name)
{
    return {name, ColumnType::Real, 0, QStringLiteral("0"), false};
}
ColumnDecl Amount(const QString& name)
{
    return {name, ColumnType::Money, 0, QStringLiteral("0"), false};
}
ColumnDecl RateCol(const QString& name)
{
    return {name, ColumnType::Rate, 0, QStringLiteral("0"), false};
}
ColumnDecl DateCol(const QString& name)
{
    return {name, ColumnType::Date, 10, {}, false};
}
ColumnDecl Stamp(const QString& name)
{
    return {name, ColumnType::DateTime, 19, {}, false};
}
IndexDecl Index(const QString& name, const QStringList& columns)
{
    return {name, columns, false, {}};
}
IndexDecl Unique(const QString& name, const QStringList& columns, const QString& where)
{
    return {name, columns, true, where};
}
IndexDecl Trigram(const QString& name, const QString& column)
{
    return {name, {column}, false, {}, true};
}
IndexDecl Covering(const QString& name, const QStringList& keys, const QStringList& included)
{
    return {name, keys, false, {}, false, included};
}

Schema& Schema::instance()
{
    static Schema s;
    return s;
}

Schema::Schema(bool withCoreTables)
{
    if (withCoreTables)
        RegisterCoreTables(*this);
}

void Schema::add(const TableDecl& table)
{
    for (const ColumnDecl& c : table.columns) {
        if (c.sinceLayout < 1)
            throw std::logic_error(QStringLiteral("The column %1.%2 names no layout.")
                                       .arg(table.name, c.name)
                                       .toStdString());
    }
    if (!table.teamColumn.isEmpty())
        table.requireColumn(table.teamColumn);
    std::lock_guard lock(mutex_);
    for (TableDecl& t : tables_) {
        if (t.name.compare(table.name, Qt::CaseInsensitive) == 0) {
            t = table;
            return;
        }
    }
    tables_.append(table);
}

void Schema::addStep(const UpgradeStep& step)
{
    std::lock_guard lock(mutex_);
    for (const UpgradeStep& s : steps_) {
        if (s.number != step.number)
            continue;
        if (s.description == step.description)
            return; // a module registered twice
        throw std::logic_error(QStringLiteral("Upgrade step %1 is taken (%2).")
                                   .arg(s.number)
                                   .arg(s.description)
                                   .toStdString());
    }
    steps_.append(step);
    std::sort(steps_.begin(), steps_.end(),
              [](const UpgradeStep& a, const UpgradeStep& b) { return a.number < b.number; });
}

QList<UpgradeStep> Schema::steps() const
{
    std::lock_guard lock(mutex_);
    return steps_;
}

int Schema::layout() const
{
    std::lock_guard lock(mutex_);
    int layout = kSchemaVersion;
    for (const TableDecl& t : tables_) {
        for (const ColumnDecl& c : t.columns)
            layout = std::max(layout, c.sinceLayout);
    }
    return layout;
}

TableDecl Schema::require(const QString& name) const
{
    std::lock_guard lock(mutex_);
    for (const TableDecl& t : tables_) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    throw std::logic_error(QStringLiteral("No table %1 is declared.").arg(name).toStdString());
}

const TableDecl* Schema::table(const QString& name) const
{
    std::lock_guard lock(mutex_);
    for (const TableDecl& t : tables_) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

Schema::Nulls Schema::nulls(const QString& tableName, const QString& columnName) const
{
    std::lock_guard lock(mutex_);
    for (const TableDecl& t : tables_) {
        if (t.name.compare(tableName, Qt::CaseInsensitive) != 0)
            continue;
        const ColumnDecl* c = t.column(columnName);
        if (!c)
            return Nulls::NoColumn;
        // Only the identity: a column declared NOT NULL reaches an older database through
        // ALTER TABLE without the constraint.
        return c->type == ColumnType::Identity ? Nulls::Never : Nulls::Nullable;
    }
    return Nulls::UnknownTable;
}

QList<TableDecl> Schema::tables() const
{
    std::lock_guard lock(mutex_);
    return tables_;
}

int Schema::width(const QString& tableName, const QString& columnName) const
{
    return require(tableName).requireColumn(columnName).width;
}

QString Schema::fingerprint() const
{
    std::lock_guard lock(mutex_);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const TableDecl& t : tables_) {
        h.addData(t.name.toUtf8());
        for (const ColumnDecl& c : t.columns)
            h.addData(QStringLiteral("|%1:%2:%3:%4")
                          .arg(c.name)
                          .arg(int(c.type))
                          .arg(c.width)
                          .arg(c.defaultValue)
                          .toUtf8());
        if (!t.primaryKey.isEmpty())
            h.addData(QStringLiteral("*%1").arg(t.primaryKey.join(QLatin1Char(','))).toUtf8());
        if (t.fillFactor > 0)
            h.addData(QStringLiteral("%%%1").arg(t.fillFactor).toUtf8());
        for (const IndexDecl& i : t.indexes) {
            h.addData(QStringLiteral("#%1:%2:%3:%4")
                          .arg(i.name, i.columns.join(QLatin1Char(',')),
                               i.unique    ? QStringLiteral("u")
                               : i.trigram ? QStringLiteral("t")
                                           : QString(),
                               i.where)
                          .toUtf8());
            // Indexes without held columns keep the fingerprint they had.
            if (!i.included.isEmpty())
                h.addData(QStringLiteral("+%1%2")
                              .arg(i.included.join(QLatin1Char(',')),
                                   i.includedOnSqlite ? QString() : QStringLiteral("-"))
                              .toUtf8());
        }
        for (const QString& trigger : t.sqliteExtras + t.postgresExtras)
            h.addData(QStringLiteral("^%1").arg(trigger).toUtf8());
    }
    // Without steps the fingerprint stays what databases made before steps existed hold.
    for (const UpgradeStep& s : steps_)
        h.addData(QStringLiteral("!%1:%2").arg(s.number).arg(s.description).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(32));
}

void RegisterCoreTables(Schema& schema)
{
    schema.add(
        {QStringLiteral("SQLerrorLog"),
         {Id(), Stamp(QStringLiteral("LastUpdatedDate")), Txt(QStringLiteral("ContactNumber"), 255),
          Txt(QStringLiteral("DebugInfo"), 50), Txt(QStringLiteral("SQLstatement"), 1000),
          Txt(QStringLiteral("ErrorDescription"), 500)},
         {Index(QStringLiteral("IX_SQLerrorLog_Date"), {QStringLiteral("LastUpdatedDate")})}});

    applied_batches::Declare(schema);
    RegisterDocumentTables(schema);
    // Databases made before a row's number stood in an index as it stands in an ORDER BY.
    schema.addStep({20,
                    QStringLiteral("Indexes holding a row's number keep its own order"),
                    {},
                    sql_dialect::rebuildIdentityIndexes});
}

} // namespace quorvane::core
