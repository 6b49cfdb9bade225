#pragma once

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
};

struct IndexDecl {
    QString name;
    QStringList columns;
    bool unique = false;
    QString where; // partial index condition, empty for a whole index
};

struct TableDecl {
    QString name;
    QList<ColumnDecl> columns;
    QList<IndexDecl> indexes;

    const ColumnDecl* column(const QString& name) const;
};

// Helpers that keep declarations short.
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

// Every table the program knows, declared once by the module that owns it. The data layer
// creates a new database from these declarations and upgrades an older one.
class Schema
{
public:
    static Schema& instance();

    // Adds or replaces a table's declaration.
    void add(const TableDecl& table);
    const TableDecl* table(const QString& name) const;
    QList<TableDecl> tables() const;
    // The text width of a column (0 when the column is unknown or unlimited).
    int width(const QString& table, const QString& column) const;
    // Changes whenever a declaration changes; stored beside the version in each database.
    QString fingerprint() const;

private:
    Schema();
    mutable std::mutex mutex_;
    QList<TableDecl> tables_;
};

// Bumped with every release that changes a declaration.
inline constexpr int kSchemaVersion = 1;

// Declares the tables of the data road itself (SQLerrorLog, Transactions).
void RegisterCoreTables(Schema& schema);

} // namespace quorvane::core
