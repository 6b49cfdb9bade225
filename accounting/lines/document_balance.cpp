/*
 * Compares a document's amount with the total of its lines and returns the resulting status
 * caption and message, touching no window itself. The difference is judged first and the empty
 * document last, so the latter overrides whatever the balance decided.
 */
#include "accounting/lines/document_balance.h"

namespace quorvane::accounting
{

using core::Money;

BalanceOutcome ComputeBalance(DocumentWindow window, Money documentAmount, Money grandTotal,
                              int lineCount, const QString& status, bool french)
{
    // Captions are compared whole, leading blank included, and in the current language only; a
    // caption in the other language counts as neither of the two.
    const QString incomplete =
        french ? QStringLiteral(" Incomplet") : QStringLiteral(" Incomplete");
    const QString toBeIssued =
        french ? QStringLiteral(" À Émettre") : QStringLiteral(" ToBeIssued");
    // Positive while lines are still short of the document: 100.00 against 80.00 leaves 20.00 to
    // allocate.
    const Money d = documentAmount - grandTotal;
    BalanceOutcome out;
    out.status = status;
    if (d.isZero()) {
        // The message stays empty here, so a balanced document asks for a blank message line.
        out.setsMessage = true;
        // The invoice window does not issue an invoice of nothing; the cheque window does not
        // test the amount here.
        if (status == incomplete && (window == DocumentWindow::Cheque || !documentAmount.isZero()))
            out.status = toBeIssued;
    } else {
        if (window == DocumentWindow::Invoice) {
            out.setsMessage = true;
            // The sign is dropped because the French wording tells the direction; the English one
            // gives only the size.
            const QString by = d.abs().toLocalText();
            if (french)
                out.message =
                    QStringLiteral("Cette facture ne peut pas être imprimée. ") +
                    (d.cents() > 0
                         ? QStringLiteral(" Il reste ") + by + QStringLiteral("$ à imputer.")
                         : QStringLiteral(" Il y a ") + by + QStringLiteral("$ d'imputé en trop."));
            else
                out.message =
                    QStringLiteral("This invoice cannot be issued. It is out of balance by $") + by;
        }
        if (status == toBeIssued)
            out.status = incomplete;
    }
    // Must come after the balance test: a cheque of 0.00 without lines balances and would
    // otherwise become ready to issue.
    if (documentAmount.isZero() && lineCount == 0)
        out.status = incomplete;
    return out;
}

QString TotalLabelText(Money m)
{
    return m.toLocalText() + QStringLiteral("  ");
}

} // namespace quorvane::accounting
