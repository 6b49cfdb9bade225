#pragma once

#include "core/values/field_value.h"

#include <QVector>

namespace quorvane::purchasing
{

// The inventory items held in memory for the session: rows 1 to ItemCount, 44 elements each.
// A login attempt marks the table as not read (-1).
struct PurchasingSession {
    QVector<QVector<core::FieldValue>> ItemTable;
    int ItemCount = 0;
};

} // namespace quorvane::purchasing
