#pragma once

#include "core/data/schema.h"

namespace quorvane::core
{

// The accounting and purchasing documents of every team: headers in Transactions, lines in
// TrxDetail. Declared here once for every module that writes or reads them.
TableDecl TransactionsTable();
TableDecl TrxDetailTable();
void RegisterDocumentTables(Schema& schema);

} // namespace quorvane::core
