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
// The customer invoices not received in full and still owed: an amount received that differs
// from the total to the cent, or none, and a status other than to be issued, cancelled or
// deleted (in any case). The unpaid invoices' index holds these rows alone, so a read of them
// names this condition as it stands.
QString UnpaidInvoiceCondition();
// The lines of one document as the lines' key finds them: the team and the number bound in
// that order and compared by their keys, the columns named under `table` when one is given
// ("quor_key(NoOrganisme) = quor_key(?) AND quor_key(Transaction_Number) = quor_key(?)").
// A statement that reads or changes a document's lines by its number names them so, or no
// engine finds them from an index.
QString DocumentLinesCondition(const QString& table = QString());
// One document's header as its index finds it: the team and the number bound in that order and
// compared by their keys, as DocumentLinesCondition compares them. A statement that reads or
// changes a header by its team and number names them so, or no engine finds it from an index.
QString DocumentHeaderCondition(const QString& table = QString());
// Where a statement's lines meet their header: the team bound (the session's, the first value
// bound here) or the lines' own.
enum class LinesTeam { Bound, OfLines };
// The header `header` of the lines `lines` (the names they go by in the statement), found by the
// team's and the number's keys from the header's index: "quor_key(h.NoOrganisme) = quor_key(?)
// AND quor_key(h.Transaction_Number) = quor_key(d.Transaction_Number)", the team being
// quor_key(d.NoOrganisme) when it is the lines' own.
QString HeaderOfLinesCondition(const QString& header, const QString& lines,
                               LinesTeam team = LinesTeam::Bound);
// The lines of one kind among a document's, the kind bound and compared by its key, which the
// lines' key holds after the number's: a document's lines of a kind come from it in their
// number order.
QString LineKindCondition(const QString& table = QString());
// A document's lines of one kind, as DocumentLinesCondition and LineKindCondition together
// find them (the team, the number and the kind bound in that order), each value's key worked
// out once for the statement: a kept plan that tests every line of a small table (where no
// index serves better) then folds the values once rather than at each line.
QString DocumentLinesOfKindCondition(const QString& table = QString());
// The lines that name an account in `column` (one side's, "TrxDetail.DebitGLAccount"), as that
// side's ledger index holds them: a read of the lines posted to an account on a side names it
// beside the account, or no engine finds them from that index.
QString AccountNamedCondition(const QString& column);

// A contact's documents as the headers' indexes on the team's and the contact's keys find them:
// the team and the contact bound in that order and compared by their keys, the columns named
// under `table` when one is given ("quor_key(NoOrganisme) = quor_key(?) AND
// quor_key(ContactNumber) = quor_key(?)"). The card's document lists and line history and a
// customer's unpaid invoices name them so.
QString ContactDocumentsCondition(const QString& table = QString());
// A contact's documents of one kind: the kind bound and compared by its key, which that index
// holds after the contact's, then the number's key (as bytes) and ID, in which order they come.
QString ContactDocumentKindCondition(const QString& table = QString());

// A statement that fails, and so rolls back the batch it stands in, when the condition on the
// team's Transactions rows (spoiled cheques "C" aside) matches a row: it copies that row's team
// and number twice, which the unique key on them refuses. The team is bound first (compared by
// its key, so that a condition on the number's key is found from the header's index), then the
// params; IsUniqueKeyViolation tells the refusal from another failure.
SqlStatement RefuseDocumentBatchIf(const QString& team, const QString& condition,
                                   QList<FieldValue> params);
// The same refusal when no row of the team's number meets the condition (a header gone).
SqlStatement RefuseDocumentBatchUnless(const QString& team, const QString& number,
                                       const QString& condition, QList<FieldValue> params);

} // namespace quorvane::core
