#pragma once

#include "core/data/upgrade_step.h"
#include "core/values/field_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <mutex>

namespace quorvane::core
{

enum class ColumnType {
    Identity, // the row's number, assigned by the database
    Integer,
    Real,
    Money,    // amounts, exact to the cent
    Rate,     // tax rates and the like, four decimals
    Text,     // compared without regard to case, accented letters included
    Date,     // "yyyy-mm-dd" text
    DateTime, // "yyyy-mm-dd hh:nn:ss" text
};

struct ColumnDecl {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;        // texts: the width SqlText cuts to (0: unlimited)
    QString defaultValue; // SQL literal, empty for none
    bool notNull = false;
    int sinceLayout = 1; // the layout that added the column

    // The same column, added by layout `layout` (an older database gains it on upgrade).
    ColumnDecl since(int layout) const;
    // The value as it is bound to this column: a text trimmed and cut to the width (SqlText);
    // numbers, dates and nulls as they are.
    FieldValue fit(const FieldValue& value) const;
    // The same without the trimming, for texts whose blanks are part of a stored format.
    FieldValue fitAsTyped(const FieldValue& value) const;
};

struct IndexDecl {
    QString name;
    QStringList columns;
    bool unique = false;
    QString where; // partial index condition, empty for a whole index
    // A word index for LIKE '%...%' on the case-insensitive key of its one column: on
    // PostgreSQL a trigram index, made where the server's pg_trgm is installed or the role may
    // install it, and left out otherwise (the search then reads as before); none on SQLite.
    bool trigram = false;
    // Columns the index holds so that it alone answers a read, after its keys: on PostgreSQL
    // outside the tree's order (a row written compares none of them), on SQLite after the
    // keys, in the order given.
    QStringList included = {};
    // False: SQLite's index keeps its keys alone, the held columns being PostgreSQL's only.
    bool includedOnSqlite = true;
};

struct TableDecl {
    QString name;
    QList<ColumnDecl> columns;
    QList<IndexDecl> indexes;
    // The column that holds the team code on a team table (set by TeamTable), else empty:
    // statements on a team table always filter on it.
    QString teamColumn = {};
    // A key of its own in place of a row number (a table looked up only by it): on SQLite the
    // table then keeps its rows in that key's order and has no other tree.
    QStringList primaryKey = {};
    // On PostgreSQL, the per cent of each page new rows may fill (0: the server's own, all of it):
    // the room left lets a later version of a row whose changed columns no index holds stay
    // on its page, with no new index entries. SQLite has no such setting.
    int fillFactor = 0;
    // What columns and indexes cannot say (the triggers that keep a table derived from this one
    // in step with it and the functions they call, statistics the planner needs), one list per
    // engine, run after every table and index is laid out; each must be safe to run again
    // ("CREATE OR REPLACE", "IF NOT EXISTS").
    QStringList sqliteExtras = {};
    QStringList postgresExtras = {};

    const ColumnDecl* column(const QString& name) const;
    // The declared column; throws std::logic_error when the table has no such column.
    const ColumnDecl& requireColumn(const QString& name) const;
};

// Helpers that keep declarations short; names are plain texts ("UserID").
inline QString SqlName(const char* name)
{
    return QString::fromLatin1(name);
}
// A numbered column: "MachineID" and 3 give "MachineID3".
inline QString SqlName(const char* name, int number)
{
    return QString::fromLatin1(name) + QString::number(number);
}
ColumnDecl Id(const QString& name = QStringLiteral("ID"));
ColumnDecl Txt(const QString& name, int width);
ColumnDecl Int(const QString& name, const QString& def = QStringLiteral("0"));
ColumnDecl Flag(const QString& name);
ColumnDecl Num(const QString& name);
ColumnDecl Amount(const QString& name);
ColumnDecl RateCol(const QString& name);
ColumnDecl DateCol(const QString& name);
ColumnDecl Stamp(const QString& name);
IndexDecl Index(const QString& name, const QStringList& columns);
IndexDecl Unique(const QString& name, const QStringList& columns, const QString& where = QString());
IndexDecl Trigram(const QString& name, const QString& column);
IndexDecl Covering(const QString& name, const QStringList& keys, const QStringList& included);

// Every table the program knows, declared once by the module that owns it. The data layer
// creates a new database from these declarations and upgrades an older one: missing tables
// and columns are added, then the numbered steps that the database has not run yet run in
// order (what a declaration cannot say: renames as copies into the new column, data fixes).
// A new database records every step as done without running it, since it starts in the
// declared form.
class Schema
{
public:
    static Schema& instance();

    // A schema of its own (the upgrade's tests); withCoreTables declares the data road's.
    explicit Schema(bool withCoreTables = true);
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    // Adds or replaces a table's declaration. Throws std::logic_error for a column whose
    // layout is below 1.
    void add(const TableDecl& table);
    // Adds an upgrade step; the same step again is ignored, another step under a number
    // already taken throws std::logic_error.
    void addStep(const UpgradeStep& step);
    const TableDecl* table(const QString& name) const;
    // What the declarations say of a column's nulls: the table unknown, the column not
    // declared on it, a column that may hold nulls, or one that never does (the identity).
    enum class Nulls { UnknownTable, NoColumn, Nullable, Never };
    Nulls nulls(const QString& table, const QString& column) const;
    // A copy of the table's declaration; throws std::logic_error for an unknown table.
    TableDecl require(const QString& name) const;
    QList<TableDecl> tables() const;
    // The steps in the order of their numbers.
    QList<UpgradeStep> steps() const;
    // The text width of a column (0: unlimited). An unknown table or column is a program
    // fault and throws std::logic_error rather than cutting the value to nothing.
    int width(const QString& table, const QString& column) const;
    // The layout of these declarations: kSchemaVersion, or the highest layout a column
    // names. Stored in each database with the fingerprint.
    int layout() const;
    // Changes whenever a declaration or a step changes; stored beside the layout.
    QString fingerprint() const;

private:
    mutable std::mutex mutex_;
    QList<TableDecl> tables_;
    QList<UpgradeStep> steps_;
};

// The layout of the declarations that carry no layout of their own.
inline constexpr int kSchemaVersion = 1;

// Declares the tables of the data road itself (SQLerrorLog, Transactions).
void RegisterCoreTables(Schema& schema);

} // namespace quorvane::core
