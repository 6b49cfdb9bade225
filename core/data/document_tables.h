#pragma once

#include "core/data/schema.h"
#include "core/data/sql_statement.h"

#include <QList>
#include <QString>

namespace quorvane::core
{

// The accounting and purchasing documents of every team: headers in Transactions, lines in
// TrxDetail. Declared here once for every module that writes or reads them.
TableDecl TransactionsTable();
TableDecl TrxDetailTable();
void RegisterDocumentTables(Schema& schema);

// The condition of the rows the unique key on team and number holds: the rows that own their
// number (the numbering of a series reads over these).
QString OwnNumberCondition();
// The customer invoices not received in full: an amount received that differs from the total to
// the cent, or none. The unpaid invoices' index holds these rows alone, so a read of them names
// this condition as it stands.
QString UnpaidInvoiceCondition();
// The lines of one document as the lines' key finds them: the team and the number bound in
// that order and compared by their keys, the columns named under `table` when one is given
// ("quor_key(NoOrganisme) = quor_key(?) AND quor_key(Transaction_Number) = quor_key(?)").
// A statement that reads or changes a document's lines by its number names them so, or no
// engine finds them from an index.
QString DocumentLinesCondition(const QString& table = QString());
// The lines of one kind among a document's, the kind bound and compared by its key, which the
// lines' key holds after the number's: a document's lines of a kind come from it in their
// number order.
QString LineKindCondition(const QString& table = QString());
// The lines that name an account in `column` (one side's, "TrxDetail.DebitGLAccount"), as that
// side's ledger index holds them: a read of the lines posted to an account on a side names it
// beside the account, or no engine finds them from that index.
QString AccountNamedCondition(const QString& column);

// A statement that fails, and so rolls back the batch it stands in, when the condition on the
// team's Transactions rows (spoiled cheques "C" aside) matches a row: it copies that row's team
// and number twice, which the unique key on them refuses. The team is bound first, then the
// params; IsUniqueKeyViolation tells the refusal from another failure.
SqlStatement RefuseDocumentBatchIf(const QString& team, const QString& condition,
                                   QList<FieldValue> params);
// The same refusal when no row of the team's number meets the condition (a header gone).
SqlStatement RefuseDocumentBatchUnless(const QString& team, const QString& number,
                                       const QString& condition, QList<FieldValue> params);

} // namespace quorvane::core
