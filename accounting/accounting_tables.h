#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::accounting
{

// Declares the chart of accounts (PostesGL) and the document lines (TrxDetail).
void RegisterAccountingTables(core::Schema& schema);

} // namespace quorvane::accounting
