#pragma once

#include "core/values/field_value.h"

#include <QList>
#include <QString>

namespace quorvane::core
{

// One statement with "?" placeholders and the values bound to them, in order.
struct SqlStatement {
    QString text;
    QList<FieldValue> params;

    SqlStatement() = default;
    SqlStatement(QString t) : text(std::move(t)) {}
    SqlStatement(const char* t) : text(QString::fromUtf8(t)) {}
    SqlStatement(QString t, QList<FieldValue> p) : text(std::move(t)), params(std::move(p)) {}

    bool operator==(const SqlStatement& o) const { return text == o.text && params == o.params; }
};

// Statements run in order inside one transaction.
using SqlBatch = QList<SqlStatement>;

} // namespace quorvane::core
