#pragma once

#include "core/ui/column_spec.h"
#include "core/values/field_value.h"

#include <QList>
#include <functional>

namespace quorvane::timesheets
{

// The summary list's 44 columns (fields 0 to 43 of the summary answer) and the eight fields
// carried after them for the window's own use, always hidden.
inline constexpr int kSummaryListColumns = 44;
inline constexpr int kSummaryAnswerFields = 52;

// The recordset column behind answer field i ("PeriodStart", "UserID", ...).
QString SummaryFieldName(int field);
// The columns a window shows when it opens: 0, 3 and 15 to 24.
bool SummaryColumnShownAtFirst(int column);
int SummaryDefaultWidth(int column);
// An amount column's text: two decimals and a blank, a minus before a negative amount, one
// blank for zero or nothing.
QString SummaryAmountText(const core::FieldValue& value);

// The grid's column specs. listType gives the list shown now, for the expenses drawn red
// where approving or authorising them writes a refund cheque.
QList<core::ColumnSpec> SummaryColumnSpecs(std::function<int()> listType);

} // namespace quorvane::timesheets
