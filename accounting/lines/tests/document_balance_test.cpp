// The balance of a document against its amount: the message line and the status caption of the
// invoice and the cheque windows, in both languages.
#include "accounting/lines/document_balance.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;

namespace
{

// One call of ComputeBalance and what must come back. status is the caption passed in and after
// the one returned; message is compared only where setsMessage is true.
struct BalanceRow {
    const char* name;
    DocumentWindow window;
    bool french;
    // amount is the document's own figure and grand the sum of its lines, so 10000 against 8000 is
    // out by 20.00.
    qint64 amount, grand; // cents
    int lines;
    const char* status;
    bool setsMessage;
    const char* message;
    const char* after;
    friend void PrintTo(const BalanceRow& r, std::ostream* os) { *os << r.name; }
};
constexpr auto I = DocumentWindow::Invoice;
constexpr auto C = DocumentWindow::Cheque;
// The captions begin with a blank that is part of the compared value. The English message gives
// the difference without a sign, so 80.00 and 120.00 against 100.00 both read $20.00, while the
// French wording tells short from over. The line count matters too: with no lines an " UnPaid"
// invoice turns " Incomplete", but with one line it stays " UnPaid" even when 20.00 out.
const BalanceRow kBalanceRows[] = {
    {"EmptyInvoiceIncompleteWhateverItWas", I, false, 0, 0, 0, " UnPaid", true, "", " Incomplete"},
    {"EmptyChequeFrench", C, true, 0, 0, 0, " À Émettre", true, "", " Incomplet"},
    {"InvoiceShortFrench", I, true, 10000, 8000, 2, " À Émettre", true,
     "Cette facture ne peut pas être imprimée.  Il reste 20.00$ à imputer.", " Incomplet"},
    {"InvoiceOverFrench", I, true, 10000, 12000, 2, " Incomplet", true,
     "Cette facture ne peut pas être imprimée.  Il y a 20.00$ d'imputé en trop.", " Incomplet"},
    {"InvoiceShortEnglish", I, false, 10000, 8000, 2, " ToBeIssued", true,
     "This invoice cannot be issued. It is out of balance by $20.00", " Incomplete"},
    {"InvoiceOverEnglish", I, false, 10000, 12000, 2, " Incomplete", true,
     "This invoice cannot be issued. It is out of balance by $20.00", " Incomplete"},
    {"OneCentOut", I, false, 10000, 9999, 1, " ToBeIssued", true,
     "This invoice cannot be issued. It is out of balance by $0.01", " Incomplete"},
    {"InvoiceRestoredGoesForward", I, true, 10000, 10000, 1, " Incomplet", true, "", " À Émettre"},
    // +10 and −10 on a zero amount: the cheque balances, the invoice issues nothing.
    {"ZeroChequeTwoLinesBalances", C, true, 0, 0, 2, " Incomplet", true, "", " À Émettre"},
    {"ZeroInvoiceTwoLinesStaysIncomplete", I, true, 0, 0, 2, " Incomplet", true, "", " Incomplet"},
    {"ChequeOutLeavesItsMessage", C, false, 10000, 8000, 1, " ToBeIssued", false, "",
     " Incomplete"},
    {"IssuedInvoiceKeepsItsStatus", I, false, 10000, 8000, 1, " UnPaid", true,
     "This invoice cannot be issued. It is out of balance by $20.00", " UnPaid"},
    {"OtherLanguagesCaptionUntouched", I, false, 10000, 10000, 1, " Incomplet", true, "",
     " Incomplet"},
};
class BalanceRows : public ::testing::TestWithParam<BalanceRow>
{
};
TEST_P(BalanceRows, MessageAndStatus)
{
    const BalanceRow& r = GetParam();
    const BalanceOutcome b =
        ComputeBalance(r.window, Money::fromCents(r.amount), Money::fromCents(r.grand), r.lines,
                       QString::fromUtf8(r.status), r.french);
    EXPECT_EQ(b.setsMessage, r.setsMessage);
    // When setsMessage is false the window keeps the message it already shows, so b.message means
    // nothing there.
    if (r.setsMessage) {
        EXPECT_EQ(b.message, QString::fromUtf8(r.message));
    }
    // Checked in every row, including those where the caption must come back unchanged.
    EXPECT_EQ(b.status, QString::fromUtf8(r.after));
}
QUORVANE_CASE_ROWS(BalanceRows, kBalanceRows);

TEST(DocumentTotals, LabelsShowTwoDecimalsAndTwoBlanks)
{
    // The two trailing blanks belong to the label's text, so whoever reads a total back from a
    // label has to allow for them. A default Money shows as zero, not as an empty label.
    EXPECT_EQ(TotalLabelText(Money()), "0.00  ");
    EXPECT_EQ(TotalLabelText(Money::fromCents(-1050)), "-10.50  ");
}

} // namespace
