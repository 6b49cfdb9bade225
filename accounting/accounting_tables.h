#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::accounting
{

// Declares the chart of accounts (PostesGL). The documents' tables are core's.
void RegisterAccountingTables(core::Schema& schema);

} // namespace quorvane::accounting
