#pragma once

#include <QString>
#include <stdexcept>

namespace quorvane::core
{

// A column name that the rows at hand do not have: a fault of the program (a misspelt name, a
// query that lost a column), raised at once so that it fails a test instead of showing an empty
// value.
class UnknownColumn : public std::logic_error
{
public:
    explicit UnknownColumn(const QString& column)
        : std::logic_error("unknown column: " + column.toStdString()), column_(column)
    {
    }

    const QString& column() const { return column_; }

private:
    QString column_;
};

} // namespace quorvane::core
