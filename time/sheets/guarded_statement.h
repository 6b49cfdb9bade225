#pragma once

#include "core/data/sql_statement.h"

#include <QList>
#include <QString>

namespace quorvane::timesheets
{

// Conditions that a statement checks inside its own transaction, so that a state read on
// screen earlier (a signature, an approval, a cheque already made) is re-read where the row
// is written instead of trusted.
class GuardedStatement
{
public:
    // An insert built by core::Insert, turned into "INSERT ... SELECT ... WHERE condition":
    // the row is inserted only while the condition holds.
    static core::SqlStatement insertWhere(const core::SqlStatement& insert,
                                          const QString& condition,
                                          const QList<core::FieldValue>& params);
    // An update built by core::Update with one more condition joined by AND.
    static core::SqlStatement andWhere(const core::SqlStatement& update, const QString& condition,
                                       const QList<core::FieldValue>& params);
};

} // namespace quorvane::timesheets
