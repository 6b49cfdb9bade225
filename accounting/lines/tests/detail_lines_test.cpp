// The line table as the line commands change it, and as its grid model shows it element by
// element.
#include "accounting/lines/detail_lines_model.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;

namespace
{

// A line whose figures agree: 1 × 10 makes 10.00, and without taxes the total equals the amount.
// "ANNE" differs from the "BOSS" that the tests pass to apply(), so the updater's name reveals
// whether a line was touched.
DetailLine Stored(int row, int lineNumber)
{
    DetailLine l;
    l.RowNumber = row;
    l.Line_Number = lineNumber;
    l.EffectiveDate = QStringLiteral("2026-11-02");
    l.CreditGLAccount = QStringLiteral("4000");
    l.GLaccountName = QStringLiteral("Ventes");
    l.CreditAmount = Money::fromCents(1000);
    l.Qty_Paid = LineDecimal::fromInt(1);
    l.UnitPrice = LineDecimal::fromInt(10);
    l.LineTotal = l.CreditAmount;
    l.LastUpdatedBy = QStringLiteral("ANNE");
    return l;
}

// Rows are numbered 1, 2, 3 and so on, while the line numbers are the caller's and may have gaps.
DetailLines Read(std::initializer_list<int> lineNumbers)
{
    QList<DetailLine> rows;
    int row = 0;
    for (int n : lineNumbers)
        rows << Stored(++row, n);
    DetailLines lines;
    lines.setLoaded(rows);
    return lines;
}

// Follows LineState through its values: 0 for a line as read, 1 for a changed one, 2 for an added
// one. Row 0 given to apply() adds a line and returns its row; other rows count from 1, whereas
// rows() counts from 0.
TEST(LineStates, AddChangeAndUnchangedModify)
{
    DetailLines lines = Read({1, 2, 5});
    LineEditorValues v = lines.editorValues(1);
    const QString date = QStringLiteral("2026-11-02");

    // The next line comes after the last number, gaps kept.
    EXPECT_EQ(lines.apply(v, 0, date, "BOSS"), 4);
    // The highest number is 5, so the new line gets 6, although it sits in row 4 and numbers 3 and
    // 4 are free.
    EXPECT_EQ(lines.rows()[3].Line_Number, 6);
    EXPECT_EQ(lines.rows()[3].LineState, 2);
    // A new line changed with differences stays new.
    v.amount = Money::fromCents(2000);
    lines.apply(v, 4, date, "BOSS");
    // Had it turned to 1, the line would no longer be told apart from one that was read and then
    // changed.
    EXPECT_EQ(lines.rows()[3].LineState, 2);
    EXPECT_EQ(lines.rows()[3].CreditAmount, Money::fromCents(2000));

    // Modify without a difference leaves a read line as read, and untouched.
    lines.apply(lines.editorValues(2), 2, date, "BOSS");
    EXPECT_EQ(lines.rows()[1].LineState, 0);
    // The updater is checked as well as the state, since a rewrite with equal values would show
    // only there.
    EXPECT_EQ(lines.rows()[1].LastUpdatedBy, "ANNE");
    // Changed once, then applied unchanged: it stays changed.
    LineEditorValues w = lines.editorValues(3);
    w.comment = QStringLiteral("revu");
    lines.apply(w, 3, date, "BOSS");
    EXPECT_EQ(lines.rows()[2].LineState, 1);
    EXPECT_EQ(lines.rows()[2].LastUpdatedBy, "BOSS");
    lines.apply(lines.editorValues(3), 3, date, "BOSS");
    // Applying the same values again must not take the state back to 0, or the earlier change
    // would no longer count as pending.
    EXPECT_EQ(lines.rows()[2].LineState, 1);
    EXPECT_TRUE(lines.anyPending());

    // A new invoice date marks the read lines changed.
    DetailLines other = Read({1});
    // This is the date the line already carries, so nothing becomes pending; only the different
    // date below marks it.
    other.redate(QStringLiteral("2026-11-02"));
    EXPECT_FALSE(other.anyPending());
    other.redate(QStringLiteral("2026-12-01"));
    EXPECT_EQ(other.rows()[0].LineState, 1);
    EXPECT_EQ(other.rows()[0].EffectiveDate, "2026-12-01");
}

// Runs the same steps for both windows: the invoice keeps the total given by the editor, while the
// cheque works it out from the amount and taxes.
TEST(LineStates, TheChequesAmountWithTaxesIsItsSum)
{
    const QString date = QStringLiteral("2026-11-02");
    for (const DocumentWindow window : {DocumentWindow::Invoice, DocumentWindow::Cheque}) {
        const bool cheque = window == DocumentWindow::Cheque;
        DetailLines lines = Read({1});
        DetailLine stored = lines.rows()[0];
        // A value other than 0, so that a reset of Revision becomes visible: a changed invoice
        // line goes back to 0 and an untouched cheque line keeps 3.
        stored.Revision = 3;
        lines.setLoaded({stored});
        // Only the total shown in the editor differs from the read line.
        LineEditorValues v = lines.editorValues(1);
        // 99.00 against the stored 10.00. For a cheque this is no difference at all, as the total
        // is not taken from the editor.
        v.lineTotal = Money::fromCents(9900);
        lines.apply(v, 1, date, "BOSS", window);
        EXPECT_EQ(lines.rows()[0].LineState, cheque ? 0 : 1);
        EXPECT_EQ(lines.rows()[0].Revision, cheque ? 3 : 0);
        // An added line: a typed amount is held to the cent ("12.3456" is 12.35).
        v.amount = Money::fromText(QStringLiteral("12.3456"));
        v.tax1 = Money::fromCents(62);
        lines.apply(v, 0, date, "BOSS", window);
        EXPECT_EQ(lines.rows()[1].CreditAmount, Money::fromCents(1235));
        // The cheque adds 12.35 and 0.62 to 12.97; the invoice still takes the 99.00 left in the
        // editor values.
        EXPECT_EQ(lines.rows()[1].LineTotal,
                  cheque ? Money::fromCents(1297) : Money::fromCents(9900));
    }
}

TEST(LineStates, ShortTextsCutToFiftyLongOnesKeptWhole)
{
    DetailLines lines;
    LineEditorValues v;
    // Ten characters over the limit of fifty, so that a missing cut shows in the size; the other
    // text is long enough to reveal a limit on the description or comment.
    const QString sixty(60, QLatin1Char('x'));
    const QString long10k(10000, QLatin1Char('d'));
    v.account = v.accountName = v.reference = v.assetNumber = sixty;
    v.description = v.comment = long10k;
    lines.apply(v, 0, QString(), "BOSS");
    const DetailLine& l = lines.rows()[0];
    for (const QString* cut : {&l.CreditGLAccount, &l.GLaccountName, &l.Reference, &l.AssetNumber})
        EXPECT_EQ(cut->size(), 50);
    EXPECT_EQ(l.Description1.size(), 10000);
    EXPECT_EQ(l.Comment.size(), 10000);
}

TEST(LineModel, ColumnCHoldsElementCPlusOne)
{
    // Row 3 and line number 7 differ on purpose: with equal numbers, elements 1 and 2 could be
    // swapped unnoticed.
    DetailLine l = Stored(3, 7);
    l.Reference = QStringLiteral("R-1");
    l.Tax1Amount = Money::fromCents(50);
    l.TAX1applies = 1;
    l.LineState = 1;
    struct Case {
        int element;
        const char* text;
    };
    // Without a format, trailing zeros go: 10.00 reads "10" and 50 cents "0.5". The point expected
    // here supposes a default locale that uses it as decimal mark. Elements 23 and 25 stand for
    // the columns without a field.
    for (const Case& c : {Case{1, "3"}, Case{2, "7"}, Case{4, "2026-11-02"}, Case{5, "4000"},
                          Case{6, "Ventes"}, Case{7, "10"}, Case{8, "R-1"}, Case{12, "0.5"},
                          Case{15, "1"}, Case{18, "1"}, Case{19, "1"}, Case{20, "ANNE"},
                          Case{21, "10"}, Case{22, "10"}, Case{23, ""}, Case{25, ""}})
        EXPECT_EQ(
            DetailLinesModel::formatted(DetailLinesModel::element(l, c.element), LineFormat::None),
            QString::fromLatin1(c.text))
            << c.element;

    DetailLines lines;
    lines.setLoaded({l});
    DetailLinesModel model(lines);
    EXPECT_EQ(model.columnCount(), 25);
    EXPECT_EQ(model.rowCount(), 1);
    // Column 4 is element 5, the account; column 6 below is element 7, the amount, which the look
    // turns from "10" into "10.00".
    EXPECT_EQ(model.index(0, 4).data().toString(), "4000");
    model.setLook(6, {QStringLiteral("Montant"), Qt::AlignRight, LineFormat::Amount, {}});
    EXPECT_EQ(model.index(0, 6).data().toString(), "10.00");
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), "Montant");
}

TEST(LineModel, FormatsOfTheGrids)
{
    struct Case {
        const char* value;
        LineFormat format;
        const char* text;
    };
    // Covers the edges of rounding and padding: Decimals fills up to two places and rounds at
    // four, 12.34565 going up to 12.3457. Halves move away from zero on both sides, 0.125 to 0.13
    // and -0.125 to -0.13, and a negative zero loses its sign.
    for (const Case& c :
         {Case{"1.5", LineFormat::Decimals, "1.50"},
          Case{"12.3456", LineFormat::Decimals, "12.3456"},
          Case{"12.34565", LineFormat::Decimals, "12.3457"},
          Case{"1", LineFormat::DecimalsPad, "1.00 "},
          Case{"100", LineFormat::AmountPad, "100.00 "}, Case{"0.125", LineFormat::Amount, "0.13"},
          Case{"-0.125", LineFormat::Amount, "-0.13"}, Case{"-0", LineFormat::Amount, "0.00"}})
        EXPECT_EQ(
            DetailLinesModel::formatted(
                QVariant::fromValue(LineDecimal::fromText(QString::fromLatin1(c.value))), c.format),
            QString::fromLatin1(c.text))
            << c.value;
}

} // namespace
