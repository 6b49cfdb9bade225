// The cheque document's rules without a database: status captions, the save's decisions and
// batch, line dates, cheque numbers by value, the filled cheque page and the spoiled range.
#include "accounting/print_run/check_error_form.h"
#include "accounting/print_run/cheque_print_run.h"
#include "accounting/registers/cheque_store.h"
#include "core/data/schema.h"

#include <gtest/gtest.h>

using namespace quorvane::accounting;
using quorvane::core::FieldValue;
using quorvane::core::Money;

namespace
{

// One row pairs a stored word and a language with what the window should show. The same word may
// stand twice, once for each language.
struct StatusCase {
    const char* stored;
    bool french;
    const char* caption;
    bool locked;
    ChequeButton button;
};

TEST(ChequeStatus, EachStoredWordHasItsCaptionLockAndButton)
{
    // Captions begin with a space that belongs to the expected text. Only a cheque still to issue
    // is unlocked and can be erased; one in circulation is locked but can be cancelled; the others
    // offer no button.
    const StatusCase cases[] = {
        {"À Émettre", true, " À Émettre", false, ChequeButton::Erase},
        {"À Émettre", false, " ToBeIssued", false, ChequeButton::Erase},
        {"En Circulation", true, " En Circulation", true, ChequeButton::Cancel},
        {"En Circulation", false, " NotCashed", true, ChequeButton::Cancel},
        {"Encaissé", false, " Cashed", true, ChequeButton::Hidden},
        {"Annulé", true, " Annulé", true, ChequeButton::Hidden},
        {"Deleted", true, " Effacé", true, ChequeButton::Hidden},
        {"Deleted", false, " Erased", true, ChequeButton::Hidden},
        // A word no list holds shows as itself, locked.
        {"Fermé", true, " Fermé", true, ChequeButton::Hidden},
    };
    for (const StatusCase& c : cases) {
        // The source literals are UTF-8, so accented words have to go through fromUtf8 to compare
        // equal.
        const ChequeStatusShown s = ShowChequeStatus(QString::fromUtf8(c.stored), c.french);
        EXPECT_EQ(s.caption, QString::fromUtf8(c.caption)) << c.stored;
        EXPECT_EQ(s.locked, c.locked) << c.stored;
        EXPECT_EQ(s.button, c.button) << c.stored;
    }
}

// The way back from caption to stored word takes captions of both languages without being told
// which one. It is not a full inverse: "Deleted" shows as " Effacé", yet " Effacé" gives an empty
// word, as do the two captions of unfinished cheques.
TEST(ChequeStatus, CaptionsMapBackToStoredWordsAndNothingElse)
{
    const std::pair<const char*, const char*> cases[] = {
        {" ToBeIssued", "À Émettre"},
        {" En Circulation", "En Circulation"},
        {" Cashed", "Encaissé"},
        {" Cancelled", "Annulé"},
        {" Incomplet", ""},
        {" Invisible", ""},
        {" Effacé", ""},
        {"", ""},
    };
    for (const auto& [caption, word] : cases)
        EXPECT_EQ(ChequeStatusWord(QString::fromUtf8(caption)), QString::fromUtf8(word)) << caption;
}

TEST(ChequeInvoiceFilter, NullAndEmptyReadAsNoFilter)
{
    // "N/A" stands for no filter, so null, empty and "N/A" itself end in the same text, while a
    // real number such as F-12 passes unchanged.
    EXPECT_EQ(InvoiceFilterText(FieldValue::null()), QStringLiteral("N/A"));
    EXPECT_EQ(InvoiceFilterText(FieldValue()), QStringLiteral("N/A"));
    EXPECT_EQ(InvoiceFilterText(FieldValue(QStringLiteral("N/A"))), QStringLiteral("N/A"));
    EXPECT_EQ(InvoiceFilterText(FieldValue(QStringLiteral("F-12"))), QStringLiteral("F-12"));
    // The filter shows in the SQL only when it restricts something: F-12 adds a condition with a
    // bound value, and "N/A" leaves the condition out instead of searching for invoices of that
    // name.
    const auto st = cheque_doc_sql::Lines("ACME", "C0000000001", "F-12");
    EXPECT_TRUE(st.text.contains(QLatin1String("InvoiceNumber = ?")));
    EXPECT_FALSE(cheque_doc_sql::Lines("ACME", "C0000000001", "N/A")
                     .text.contains(QLatin1String("InvoiceNumber = ?")));
}

// ---------------------------------------------------------------- the save's decisions

struct SaveCase {
    const char* name;
    // Amounts are texts, as the header holds them, so that a case can give an empty grand total or
    // a decimal comma.
    const char* total;
    const char* grandTotal;
    int lines;
    bool marked;
    bool headerChanged;
    // The caption shown, leading space included, is what the decision reads; the stored word is
    // not part of the question.
    const char* caption;
    bool manual;
    const char* trxNumber;
    const char* trxDate;
    ChequeSaveStep step;
};

// Several conditions can hold at once, so the cases also fix which one wins. A printed cheque
// starts a new one even with marked lines and a changed header, and balance is judged before a
// zero amount.
TEST(ChequeSave, DecisionsFollowTheCheque)
{
    // Zero against lines of 5.00 is NotBalanced, while zero against lines of 0.00 is ZeroAmount.
    // For a manual cheque a blank number counts as missing, and so does a date field still holding
    // its prompt in either language. With both present, confirmation is asked for a cheque to
    // issue but not for an incomplete one. "10,00" equals "10.00".
    const SaveCase cases[] = {
        {"Empty", "0.00", "", 0, false, false, " Incomplet", false, "", "",
         ChequeSaveStep::StartNew},
        {"AmountWithoutLines", "10.00", "", 0, false, false, " Incomplet", false, "", "",
         ChequeSaveStep::StartNew},
        {"Printed", "10.00", "10.00", 1, true, true, " En Circulation", false, "", "",
         ChequeSaveStep::StartNew},
        {"NoPayeeYet", "10.00", "10.00", 1, true, true, " Invisible", false, "", "",
         ChequeSaveStep::StartNew},
        {"NothingChanged", "10.00", "10.00", 1, false, false, " À Émettre", false, "", "",
         ChequeSaveStep::StartNew},
        {"HeaderOnly", "10.00", "10.00", 1, false, true, " À Émettre", false, "", "",
         ChequeSaveStep::Save},
        {"LinesOnly", "10.00", "10.00", 1, true, false, " ToBeIssued", false, "", "",
         ChequeSaveStep::Save},
        {"NotBalanced", "10.00", "9.99", 1, true, false, " Incomplet", false, "", "",
         ChequeSaveStep::NotBalanced},
        {"ZeroWithZeroLines", "0.00", "0.00", 1, true, false, " Incomplet", false, "", "",
         ChequeSaveStep::ZeroAmount},
        {"ZeroWithLines", "0.00", "5.00", 1, true, false, " Incomplet", false, "", "",
         ChequeSaveStep::NotBalanced},
        {"ManualNoNumber", "10.00", "10.00", 1, true, false, " À Émettre", true, " ", "2004-05-01",
         ChequeSaveStep::ManualNumber},
        {"ManualNoDate", "10.00", "10.00", 1, true, false, " À Émettre", true, "101",
         "date d'impression", ChequeSaveStep::ManualDate},
        {"ManualNeither", "10.00", "10.00", 1, true, false, " À Émettre", true, "", "print date",
         ChequeSaveStep::ManualBoth},
        {"ManualToIssueAsks", "10.00", "10.00", 1, true, false, " À Émettre", true, "101",
         "2004-05-01", ChequeSaveStep::ConfirmManual},
        {"ManualIncompleteDoesNotAsk", "10.00", "10.00", 1, true, false, " Incomplet", true, "101",
         "2004-05-01", ChequeSaveStep::Save},
        {"CommaTotal", "10,00", "10.00", 1, true, false, " À Émettre", false, "", "",
         ChequeSaveStep::Save},
    };
    for (const SaveCase& c : cases) {
        // A fresh question for each row keeps the values of one case out of the next.
        ChequeSaveQuestion q;
        q.header.total = QString::fromUtf8(c.total);
        q.header.grandTotal = QString::fromUtf8(c.grandTotal);
        q.header.statusCaption = QString::fromUtf8(c.caption);
        q.header.manual = c.manual;
        q.header.trxNumber = QString::fromUtf8(c.trxNumber);
        q.header.trxDate = QString::fromUtf8(c.trxDate);
        q.lineCount = c.lines;
        // Marked lines and a changed header are separate reasons to save: either one alone leads
        // to Save, and neither leads to StartNew.
        q.anyLineMarked = c.marked;
        q.headerChanged = c.headerChanged;
        EXPECT_EQ(DecideChequeSave(q), c.step) << c.name;
    }
    // Only the read-only flag is set here and the rest stays at its defaults, so the answer comes
    // from that flag.
    ChequeSaveQuestion readOnly;
    readOnly.readOnly = true;
    EXPECT_EQ(DecideChequeSave(readOnly), ChequeSaveStep::ReadOnly);
}

// The plan is checked as a list of statements with their parameters, without running them. It
// depends on the order of the batch and on which lines are left out of it.
TEST(ChequeSave, BatchWritesMarkedLinesThenTheHeaderWithoutEmptyStatus)
{
    quorvane::core::Schema::instance(); // the declared tables give the widths
    ChequeHeader h;
    h.transactionNumber = QStringLiteral("C0000000007");
    h.total = QStringLiteral("20.00");
    h.statusCaption = QString(); // balanced but no caption yet: stored as one to print
    h.contactNumber = QStringLiteral("ACME Fournisseur 0044");
    PayeeSnapshot p;
    // The apostrophe shows that the name travels as a bound parameter: it is expected below
    // unchanged, neither doubled nor escaped.
    p.ContactName = QStringLiteral("O'Neil");
    QList<ChequeLine> lines(3);
    lines[0].Line_Number = 1; // unchanged: no statement
    lines[1].Line_Number = 2;
    lines[1].LineState = 1; // erased stored line
    lines[2].Line_Number = 3;
    // State 2 is a line not stored yet, which becomes an INSERT; state 1 above becomes an UPDATE,
    // and a line left at its default state gives no statement.
    lines[2].LineState = 2;
    // 2000 cents match the header's total of 20.00, so the cheque balances.
    lines[2].DebitAmount = Money::fromCents(2000);
    // A quantity of zero is given on purpose: planning turns it into 1 in this very list, as
    // checked after the batch.
    lines[2].Qty_Paid = LineDecimal::fromInt(0);
    // Only the first tax applies, so the insert should name the first tax account and leave out
    // the second, although both accounts are passed in.
    lines[2].TAX1applies = 1;
    const ChequeStamp w{"ACME", "BOSS", "M1", "2026-12-16 10:00:00", "2026-12-16"};
    const ChequeSavePlan plan = PlanChequeSave(h, p, lines, "2310", "2320", true, w);
    // ASSERT rather than EXPECT, because the checks below index the batch up to 3.
    ASSERT_EQ(plan.batch.size(), 4); // guard, update line 2, insert line 3, header
    // The guard is itself an insert into Transactions and comes first, ahead of the statements
    // that write lines and header.
    EXPECT_TRUE(plan.batch[0].text.startsWith(QLatin1String("INSERT INTO Transactions")));
    EXPECT_TRUE(plan.batch[1].text.startsWith(QLatin1String("UPDATE TrxDetail")));
    EXPECT_TRUE(plan.batch[1].params.contains(FieldValue(1))); // Deleted
    // Erasing a stored line does not touch its tax account.
    EXPECT_FALSE(plan.batch[1].text.contains(QLatin1String("Tax1GLaccount")));
    EXPECT_TRUE(plan.batch[2].text.startsWith(QLatin1String("INSERT INTO TrxDetail")));
    EXPECT_TRUE(plan.batch[2].text.contains(QLatin1String("Tax1GLaccount")));
    EXPECT_FALSE(plan.batch[2].text.contains(QLatin1String("Tax2GLaccount")));
    EXPECT_EQ(lines[2].Qty_Paid, LineDecimal::fromInt(1));
    EXPECT_TRUE(plan.batch[3].text.startsWith(QLatin1String("UPDATE Transactions")));
    // The null caption set above ends as a stored status word, so the header is never written with
    // an empty status here.
    EXPECT_TRUE(plan.batch[3].params.contains(FieldValue(QStringLiteral("À Émettre"))));
    EXPECT_TRUE(plan.batch[3].params.contains(FieldValue(QStringLiteral("O'Neil"))));
    EXPECT_TRUE(plan.headerWritten);
    // Each statement has to carry the team among its parameters, so that it stays within that
    // team's rows.
    for (const auto& st : plan.batch)
        EXPECT_TRUE(st.params.contains(FieldValue(QStringLiteral("ACME"))))
            << st.text.toStdString();
}

// Both functions complete a typed date, but only Enter applies the range. An empty optional means
// the text was refused; an optional holding an empty string means a blank was accepted as no date.
TEST(ChequeLineDate, EnterChecksTheRangeAndLeavingTheForm)
{
    // A fixed day makes the short forms predictable: "0315" has no year and takes 2004 from here.
    const QDate today(2004, 6, 1);
    struct Case {
        const char* typed;
        std::optional<const char*> onEnter, onLeave;
    };
    // Six digits read as year, month and day: 040229 is accepted because 2004 is a leap year, and
    // 040230 is no date. Five digits fit no form. 1950-01-01 and 2100-01-01 are real dates that
    // Enter refuses and leaving the field keeps.
    const Case cases[] = {
        {"0315", "2004-03-15", "2004-03-15"},
        {"040229", "2004-02-29", "2004-02-29"},
        {"040230", std::nullopt, std::nullopt},
        {"1950-01-01", std::nullopt, "1950-01-01"},
        {"2100-01-01", std::nullopt, "2100-01-01"},
        {"12345", std::nullopt, std::nullopt},
        {"  ", "", ""},
    };
    for (const Case& c : cases) {
        const auto enter = LineDateOnEnter(QString::fromLatin1(c.typed), today);
        const auto leave = LineDateOnLeave(QString::fromLatin1(c.typed), today);
        // Presence is compared first, and the values only when both sides have one, since an empty
        // optional must not be dereferenced.
        EXPECT_EQ(enter.has_value(), c.onEnter.has_value()) << c.typed;
        EXPECT_EQ(leave.has_value(), c.onLeave.has_value()) << c.typed;
        if (enter && c.onEnter) {
            EXPECT_EQ(*enter, QString::fromLatin1(*c.onEnter)) << c.typed;
        }
        if (leave && c.onLeave) {
            EXPECT_EQ(*leave, QString::fromLatin1(*c.onLeave)) << c.typed;
        }
    }
}

// ---------------------------------------------------------------- cheque numbers

TEST(ChequeNumbers, FollowingEndOfRangeAndDefaultLast)
{
    // Only the digits at the end are counted up and their width is kept: 099 becomes 100 behind
    // "A-". When all are nines the number grows by a digit, as 99 does, and a number without
    // digits at its end gets a 1 appended, so "12A" becomes "12A1".
    EXPECT_EQ(FollowingChequeNumber("A-099"), QStringLiteral("A-100"));
    EXPECT_EQ(FollowingChequeNumber("99"), QStringLiteral("100"));
    EXPECT_EQ(FollowingChequeNumber("12A"), QStringLiteral("12A1"));
    EXPECT_EQ(FollowingChequeNumber("0000"), QStringLiteral("0001"));
    EXPECT_EQ(FollowingChequeNumber("A-"), QStringLiteral("A-1"));
    // Thirty nines are far beyond a 64-bit integer, so the carry has to work on any length of
    // digits.
    const QString thirty(30, QLatin1Char('9'));
    EXPECT_EQ(FollowingChequeNumber(thirty), QStringLiteral("1") + QString(30, QLatin1Char('0')));
    // The count includes the first number: three cheques from A-098 are 098, 099 and 100.
    EXPECT_EQ(ChequeRangeEnd("A-098", 3), QStringLiteral("A-100"));
    // The default last number replaces the ending digits by nines and keeps the prefix. A longer
    // run is cut: fifteen digits give eleven nines.
    EXPECT_EQ(DefaultLastChequeNumber("A-098"), QStringLiteral("A-999"));
    EXPECT_EQ(DefaultLastChequeNumber("123456789012345"), QString(11, QLatin1Char('9')));
}

TEST(ChequeNumbers, CompareByPrefixThenValue)
{
    // Compared as plain text, "99" would come after "100"; by value it comes before.
    EXPECT_LT(CompareChequeNumbers("99", "100"), 0);
    EXPECT_LT(CompareChequeNumbers("A-099", "A-101"), 0);
    // Leading zeros do not count, so equal here means the same value, not the same text.
    EXPECT_EQ(CompareChequeNumbers("0099", "99"), 0);
    // The prefix decides before the value: B-001 follows A-999 although 1 is less than 999.
    EXPECT_GT(CompareChequeNumbers("B-001", "A-999"), 0);
    EXPECT_LT(CompareChequeNumbers("", "0001"), 0);
}

TEST(SpoiledRange, BoundsOfTheRunDecide)
{
    // The first two arguments are the run's first and last numbers, the other two the range typed
    // as spoiled. A range of one number is accepted.
    EXPECT_EQ(CheckSpoiledRange("0099", "0101", "0100", "0100"), SpoiledRangeCheck::Confirm);
    EXPECT_EQ(CheckSpoiledRange("99", "101", "100", "101"), SpoiledRangeCheck::Confirm);
    // An empty first number ranks below any number of the run, so it is refused as too low and
    // needs no answer of its own.
    EXPECT_EQ(CheckSpoiledRange("0099", "0101", "", "0100"), SpoiledRangeCheck::FirstTooLow);
    EXPECT_EQ(CheckSpoiledRange("0099", "0101", "0098", "0100"), SpoiledRangeCheck::FirstTooLow);
    // 0099 lies inside the run but below the typed first number 0100, so the last number is
    // measured against the first one typed, not only against the run's start.
    EXPECT_EQ(CheckSpoiledRange("0099", "0101", "0100", "0099"), SpoiledRangeCheck::LastTooLow);
    EXPECT_EQ(CheckSpoiledRange("0099", "0101", "0100", "0102"), SpoiledRangeCheck::LastTooHigh);
}

// ---------------------------------------------------------------- the cheque page

ChequeLine Line(int n, int cents, const char* account = "5100")
{
    // No tax is set, so the line's total equals its debit amount.
    ChequeLine l;
    l.Line_Number = n;
    l.EffectiveDate = QStringLiteral("2004-03-15");
    l.DebitGLAccount = QString::fromLatin1(account);
    l.GLaccountName = QStringLiteral("Fournitures");
    l.DebitAmount = Money::fromCents(cents);
    l.LineTotal = Money::fromCents(cents);
    return l;
}

TEST(ChequePage, MarkersAndLineSlotsAreFilled)
{
    ChequePrintValues v;
    v.payee.Numero = QStringLiteral("0044");
    // One character more than the name's place holds: 41 letters go in and 40 come out, with the
    // bar showing where the text ends.
    v.payee.ContactName = QString(41, QLatin1Char('N'));
    v.number = QStringLiteral("A-100");
    v.amountText = QStringLiteral("1234.50");
    v.lines = {Line(1, 123450)};
    // A marker may stand twice in a row of text and is filled each time. A blank row becomes a
    // single dot, text without markers stays as it is, and the second line's marker turns empty
    // because the cheque has one line. Amounts of lines are set right in 12 places: 1234.50 has 7
    // characters and gets 5 spaces.
    const QStringList page =
        FillChequeTemplate({"=ContactName=|", "=CheckNo= =CheckNo=", "=CheckAmount=", "   ",
                            "=Amount1=|=No2=|", "plain"},
                           v);
    EXPECT_EQ(page[0], QString(40, QLatin1Char('N')) + QLatin1Char('|'));
    EXPECT_EQ(page[1], QStringLiteral("A-100 A-100"));
    EXPECT_EQ(page[2], QStringLiteral("***$1234.50***"));
    EXPECT_EQ(page[3], QStringLiteral("."));
    EXPECT_EQ(page[4], QStringLiteral("     1234.50||"));
    EXPECT_EQ(page[5], QStringLiteral("plain"));
    // Without an amount the stars and the dollar sign remain.
    v.amountText.clear();
    EXPECT_EQ(FillChequeTemplate({"=CheckAmount="}, v)[0], QStringLiteral("***$***"));
}

// The page has 15 line slots. With more lines the last slot sums up the lines from the fifteenth
// on; with exactly 15 it shows the line itself.
TEST(ChequePage, SixteenLinesEndInASubtotalSlot)
{
    ChequePrintValues v;
    v.french = true;
    for (int n = 1; n <= 16; ++n)
        v.lines << Line(n, 1000 * n);
    const QStringList page =
        FillChequeTemplate({"=No14=|=No15=|=GLAccount15=|=Amount15=|=Description15="}, v);
    // The subtotal slot has no line number, and its caption takes the place of the account, padded
    // to 25 characters.
    EXPECT_EQ(page[0], QStringLiteral("14||") + QStringLiteral("Items 15 à 16").leftJustified(25) +
                           QStringLiteral("|") + QStringLiteral("310.00").rightJustified(12) +
                           QStringLiteral("|Sous Total"));
    v.lines = v.lines.mid(0, 15);
    EXPECT_EQ(FillChequeTemplate({"=No15=|=No16="}, v)[0], QStringLiteral("15|"));
}

} // namespace

namespace
{

// A line row as an engine hands it back, its amounts and quantity as given.
quorvane::core::Recordset LineRows(const QList<std::pair<FieldValue, FieldValue>>& amountAndQty)
{
    // The values of a row are matched to these names by position, so both lists have to change
    // together.
    quorvane::core::Recordset rs({"Line_Number", "Revision", "EffectiveDate", "DebitGLAccount",
                                  "GLaccountName", "DebitAmount", "Reference", "Description1",
                                  "AssetNumber", "Comment", "Tax1Amount", "Tax2Amount",
                                  "Tax3Amount", "TAX1applies", "TAX2applies", "TAX3applies",
                                  "Qty_Paid", "LastUpdatedBy"});
    int n = 0;
    for (const auto& [amount, qty] : amountAndQty)
        rs.appendRow({++n, 0, "2024-01-15", "5100", "Fournitures", amount, "R", " D ", "", "",
                      amount, FieldValue(), 0.0, 1, 0, 0, qty, "BOSS"});
    return rs;
}

} // namespace

// Stored numbers are read without a text between: each must read as the money and decimal
// types read it, halves of a cent and texts included.
TEST(ChequeLinesRead, StoredNumbersReadAsTheMoneyTypeReadsThem)
{
    // Each pair is an amount and a quantity in the type an engine might return: doubles, integers,
    // texts or null. 10.005 and -0.015 lie near half a cent, 0.1 + 0.2 is not exactly 0.3 in
    // binary, "7,5" has a decimal comma, and 1e17 would be 1e19 cents, more than a signed 64-bit
    // integer holds.
    const QList<std::pair<FieldValue, FieldValue>> cases = {
        {12.34, 1.0},
        {10.005, 2.5},
        {-0.015, 3},
        {0.1 + 0.2, FieldValue("4")},
        {FieldValue("7,5"), 0.0},
        {FieldValue(), FieldValue()},
        {123456789.99, 0.333333333},
        {1e17, 1e12},
    };
    const quorvane::core::Recordset rs = LineRows(cases);
    const QList<ChequeLine> lines = ChequeLinesFrom(rs);
    // The loop indexes both lists together, so a different count must stop the test here.
    ASSERT_EQ(lines.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The expected amount comes from the money type itself instead of a written number, so the
        // test demands that both ways of reading agree, rounding included.
        const Money amount = Money::fromValue(cases[i].first);
        EXPECT_EQ(lines[i].DebitAmount, amount);
        EXPECT_EQ(lines[i].Tax1Amount, amount);
        EXPECT_TRUE(lines[i].Tax2Amount.isZero());
        // The total is the debit plus the first tax, because the other two taxes add nothing:
        // 12.34 gives 24.68.
        EXPECT_EQ(lines[i].LineTotal, amount + amount);
        const LineDecimal qty = LineDecimal::fromValue(cases[i].second);
        // A quantity of zero is read as 1, the same rule the save applies.
        EXPECT_EQ(lines[i].Qty_Paid, qty.isZero() ? LineDecimal::fromInt(1) : qty);
        EXPECT_EQ(lines[i].EffectiveDate, "2024-01-15");
        // The row holds the text with a space on each side, which reading removes.
        EXPECT_EQ(lines[i].Description1, "D");
        EXPECT_EQ(lines[i].TAX1applies, 1);
    }
}
