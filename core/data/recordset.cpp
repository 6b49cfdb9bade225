#include "core/data/recordset.h"

namespace quorvane::core
{

namespace
{
const FieldValue& nullValue()
{
    static const FieldValue v = FieldValue::null();
    return v;
}
} // namespace

Recordset::Recordset(QStringList columns) : columns_(std::move(columns))
{
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toCaseFolded();
        if (!index_.contains(key))
            index_.insert(key, i);
    }
}

int Recordset::columnIndex(const QString& name) const
{
    return index_.value(name.toCaseFolded(), -1);
}

const FieldValue& Recordset::value(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return nullValue();
    return values_[size_t(row) * columns_.size() + size_t(column)];
}

const FieldValue& Recordset::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

void Recordset::appendRow(std::vector<FieldValue> row)
{
    row.resize(columns_.size());
    for (auto& v : row)
        values_.push_back(std::move(v));
}

} // namespace quorvane::core
