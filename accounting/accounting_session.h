#pragma once

#include "core/values/field_value.h"

namespace quorvane::accounting
{

// What the cheque and invoice windows hand over to each other during a session.
struct AccountingSession {
    core::FieldValue ChequeInvoiceFilter;
};

} // namespace quorvane::accounting
