#pragma once

#include "core/values/field_value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvane::core
{

// A disconnected copy of a query's rows, owned by whoever asked for it. Columns are found
// by name without regard to case, as PostgreSQL folds unquoted names to lower case.
class Recordset
{
public:
    Recordset() = default;
    explicit Recordset(QStringList columns);

    const QStringList& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return columnCount() == 0 ? 0 : int(values_.size() / columns_.size()); }
    bool isEmpty() const { return rowCount() == 0; }

    // -1 when no column has that name.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Null for an unknown column or a row out of range.
    const FieldValue& value(int row, int column) const;
    const FieldValue& value(int row, const QString& column) const;

    void reserveRows(int rows) { values_.reserve(size_t(rows) * columns_.size()); }
    // Appends one row; the values must come in column order.
    void appendValue(FieldValue v) { values_.push_back(std::move(v)); }
    void appendRow(std::vector<FieldValue> row);

private:
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<FieldValue> values_;
};

} // namespace quorvane::core
