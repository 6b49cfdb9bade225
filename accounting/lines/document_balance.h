#pragma once

#include "core/values/money.h"

#include <QString>

namespace quorvane::accounting
{

// The two document windows that share the line editor and the totals.
enum class DocumentWindow { Invoice, Cheque };

// What the totals make of a document's balance: the message line and the status caption.
struct BalanceOutcome {
    bool setsMessage = false; // the cheque window words its own message when out of balance
    QString message;
    QString status;
};

// Compares the document amount with the grand total of its lines (both to the cent) and moves
// the status between incomplete and to be issued; captions other than those two stay, except
// that an empty document (amount 0, no line) is always incomplete.
BalanceOutcome ComputeBalance(DocumentWindow window, core::Money documentAmount,
                              core::Money grandTotal, int lineCount, const QString& status,
                              bool french);

// A total as the totals frame shows it: "#0.00" in the regional mark, then two blanks.
QString TotalLabelText(core::Money m);

} // namespace quorvane::accounting
