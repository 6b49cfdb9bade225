// The invoice window's rules without a screen or a database: who may invoice which contact
// types, the register's ageing and paid month, the status reactions, the header checks, exact
// money, the statements of a save and the printed pages.
#include "accounting/invoices/invoice_pages.h"
#include "accounting/lines/detail_lines.h"
#include "accounting/registers/invoice_document.h"
#include "accounting/registers/register_shell.h"
#include "core/testing/case_rows.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;

namespace
{

// A contact type is listed for a register when its slot has a name and the user's rights at that
// same slot carry the register's bit. Slots 10 and 11 carry one bit each, so each register must
// list exactly one type.
TEST(InvoiceAllowedTypes, BitOfEachTwinAndNamedSlotsOnly)
{
    core::SessionState s;
    s.ContactTypeNames[10] = QStringLiteral("Customer");
    s.ContactTypeNamesFr[10] = QStringLiteral("Client");
    s.ContactTypeNames[11] = QStringLiteral("Supplier");
    s.ContactTypeNamesFr[11] = QStringLiteral("Fournisseur");
    // Slot 12 carries every right but has no display name.
    s.UserPermissions = core::WithRightsChar(QString(), 10, core::kContactInvoices);
    s.UserPermissions = core::WithRightsChar(s.UserPermissions, 11, core::kContactCheques);
    s.UserPermissions = core::WithRightsChar(s.UserPermissions, 12, 127);

    const auto invoices = AllowedContactTypes(s, RegisterKind::Invoices);
    ASSERT_EQ(invoices.size(), 1);
    // The display name comes with a leading space, as the window's labels do; the French name
    // comes without one.
    EXPECT_EQ(invoices[0].display, QStringLiteral(" Customer"));
    EXPECT_EQ(invoices[0].french, QStringLiteral("Client"));
    const auto cheques = AllowedContactTypes(s, RegisterKind::Cheques);
    ASSERT_EQ(cheques.size(), 1);
    EXPECT_EQ(cheques[0].french, QStringLiteral("Fournisseur"));

    // A padded empty string grants nothing in any slot, so the named types drop out as well.
    s.UserPermissions = core::PadPermissions(QString());
    EXPECT_TRUE(AllowedContactTypes(s, RegisterKind::Invoices).isEmpty());
}

TEST(InvoicePeriods, FromJanuary1990ToTheCurrentMonth)
{
    const QStringList e = PeriodEntries(QDate(2026, 1, 15), QStringLiteral("FRENCH"));
    EXPECT_EQ(e.first(), QStringLiteral("1990-01  Janvier"));
    EXPECT_EQ(e.last(), QStringLiteral("2026-01  Janvier"));
    // The 36 whole years 1990 to 2025 give 432 months, and January 2026 is one more: the current
    // month is included.
    EXPECT_EQ(e.size(), 36 * 12 + 1);
}

// One invoice age and the box it belongs in; box -1 means it is counted in none.
struct AgeRow {
    const char* name;
    int daysBefore; // INT_MIN: no date
    int box;
    // Found by googletest through the argument's type, so a failing row is reported by its name
    // instead of its raw bytes.
    friend void PrintTo(const AgeRow& r, std::ostream* os) { *os << r.name; }
};
// The rows sit on both sides of the limits: 29 days is still box 0 and 30 opens box 1, 119 is
// still box 3 and 120 opens box 4. A missing date counts as the oldest, while a date after today
// has no box.
const AgeRow kAgeRows[] = {
    {"Days29Current", 29, 0}, {"Days30", 30, 1},         {"Days119", 119, 3},
    {"Days120", 120, 4},      {"FutureInNoBox", -1, -1}, {"NoDateOldest", INT_MIN, 4},
};
class AgeingRows : public ::testing::TestWithParam<AgeRow>
{
};
TEST_P(AgeingRows, Box)
{
    const QDate today(2026, 12, 16);
    // INT_MIN has to be caught before the subtraction: it stands for an empty date and cannot be
    // negated in an int.
    const QString date = GetParam().daysBefore == INT_MIN
                             ? QString()
                             : today.addDays(-GetParam().daysBefore).toString(Qt::ISODate);
    EXPECT_EQ(AgeingBox(date, today), GetParam().box);
}
QUORVANE_CASE_ROWS(AgeingRows, kAgeRows);

TEST(InvoiceAgeing, FutureInvoiceCountsInTotalNotInBoxes)
{
    core::Recordset rs({"Invoice_Total", "Trx_Amount", "Trx_Date"});
    rs.appendRow(
        {core::FieldValue(100.10), core::FieldValue(0.10), core::FieldValue("2026-12-01")});
    // The null Trx_Amount counts as nothing paid, so 50.00 is owed. With 100.10 - 0.10 = 100.00
    // from the first row the total is 150.00, but this row is dated after today and leaves box 0
    // at 100.00.
    rs.appendRow({core::FieldValue(50.0), core::FieldValue(), core::FieldValue("2027-01-01")});
    const Ageing a = AgeUnpaid(rs, QDate(2026, 12, 16));
    EXPECT_EQ(a.total, Money::fromCents(15000));
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.boxes[0], Money::fromCents(10000));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(a.boxes[i].isZero());
}

// The end of the range is the first day of the next month and is itself excluded, so no month
// length is needed. December must carry into the next year: 2025-12 ends at 2026-01-01. The
// month's name after the number may be in either language.
TEST(InvoicePaidMonth, FirstDayInNextFirstDayOut)
{
    EXPECT_EQ(PaidMonth(QStringLiteral("2026-03  Mars")),
              std::make_pair(QStringLiteral("2026-03-01"), QStringLiteral("2026-04-01")));
    EXPECT_EQ(PaidMonth(QStringLiteral("2025-12  December")),
              std::make_pair(QStringLiteral("2025-12-01"), QStringLiteral("2026-01-01")));
}

// A status label with the cents already paid, and what the two buttons and the dates must do. The
// cancel field uses the same -1, 0 and 1 as print.
struct StatusRow {
    const char* name;
    const char* label;
    int paidCents;
    // -1 unchanged, 0 hidden, 1 shown
    int print;
    const char* printCaption;
    int cancel;
    const char* cancelCaption;
    bool clears;
    friend void PrintTo(const StatusRow& r, std::ostream* os) { *os << r.name; }
};
// The labels mix both languages, since a reaction must not depend on the one shown. The two unpaid
// rows differ by the payment: with 5.00 paid the cancel button is hidden, with nothing paid it is
// offered.
const StatusRow kStatusRows[] = {
    {"Incomplete", " Incomplet", 0, 0, "", 0, "", true},
    {"ToBeIssued", " ToBeIssued", 0, 1, "Issue this Invoice", 1, "Erase this Invoice", true},
    {"UnpaidNothingPaid", " UnPaid", 0, 1, "Invoice Copy", 1, "Cancel this Invoice", false},
    {"UnpaidWithPayment", " À Recevoir", 500, 1, "Invoice Copy", 0, "Cancel this Invoice", false},
    {"Paid", " Paid", 0, 1, "Invoice Copy", 0, "", false},
    {"Cancelled", " Annulé", 0, 0, "", 0, "", false},
    {"ErasedLeavesButtons", " Effacé", 0, -1, "", -1, "", false},
    {"InvisibleLeavesButtons", " Invisible", 0, -1, "", -1, "", false},
};
class StatusRows : public ::testing::TestWithParam<StatusRow>
{
};
TEST_P(StatusRows, Buttons)
{
    const StatusRow& r = GetParam();
    const StatusReaction s = StatusReactions(
        QString::fromUtf8(r.label), Money::fromCents(r.paidCents), QStringLiteral("ENGLISH"));
    // A reaction without a value leaves the button as it is and reads as -1 here; otherwise the
    // shown flag becomes 0 or 1.
    EXPECT_EQ(s.print ? int(s.print->shown) : -1, r.print);
    EXPECT_EQ(s.cancel ? int(s.cancel->shown) : -1, r.cancel);
    if (r.print == 1) {
        EXPECT_EQ(s.print->caption, QString::fromUtf8(r.printCaption));
    }
    // Unlike the print caption, this one is compared even when the button is hidden: the unpaid
    // row with a payment still expects "Cancel this Invoice". An empty expected caption skips the
    // check.
    if (s.cancel && *r.cancelCaption) {
        EXPECT_EQ(s.cancel->caption, QString::fromUtf8(r.cancelCaption));
    }
    EXPECT_EQ(s.clearDates, r.clears);
}
QUORVANE_CASE_ROWS(StatusRows, kStatusRows);

TEST(InvoiceStatus, UnknownOrEmptyStoredStatusNeverUnlocks)
{
    // A status that is not recognised gives no label at all, so a caller has to test the result
    // before reading its unlocked flag.
    EXPECT_FALSE(StatusLabel(QString(), QStringLiteral("FRENCH")));
    EXPECT_FALSE(StatusLabel(QStringLiteral("Deleted"), QStringLiteral("FRENCH")));
    EXPECT_TRUE(StatusLabel(QStringLiteral("À Émettre"), QStringLiteral("FRENCH"))->unlocked);
    EXPECT_FALSE(StatusLabel(QStringLiteral("À Recevoir"), QStringLiteral("ENGLISH"))->unlocked);
    // In balance with lines summing to zero: stored as still to be issued.
    EXPECT_EQ(StoredStatus(QStringLiteral(" Incomplet")), QStringLiteral("À Émettre"));
    // The label may be in either language, but what is stored is the French status without the
    // leading space.
    EXPECT_EQ(StoredStatus(QStringLiteral(" UnPaid")), QStringLiteral("À Recevoir"));
}

// A date as typed and the ISO text it must become.
struct DateRow {
    const char* name;
    const char* typed;
    const char* accepted; // nullptr: refused
    friend void PrintTo(const DateRow& r, std::ostream* os) { *os << r.name; }
};
// Both limits are themselves refused, and the days just inside them are accepted. Four digits are
// read as month and day in the current year: "0315" gives 2026-03-15, and "0230" is refused
// because that day does not exist.
const DateRow kDateRows[] = {
    {"LowLimitRefused", "1950-01-01", nullptr},
    {"HighLimitRefused", "2100-01-01", nullptr},
    {"DayAfterLowLimit", "1950-01-02", "1950-01-02"},
    {"DayBeforeHighLimit", "2099-12-31", "2099-12-31"},
    {"MonthDayTakesThisYear", "0315", "2026-03-15"},
    {"February30Refused", "0230", nullptr},
    {"EmptyAccepted", "", ""},
    {"LettersRefused", "abcd", nullptr},
};
class DateRows : public ::testing::TestWithParam<DateRow>
{
};
TEST_P(DateRows, Checked)
{
    // An empty text is a valid answer, so a refusal has to be told apart from it: "<refused>"
    // stands in for the missing value and makes the EmptyAccepted row fail if the empty date were
    // turned down.
    const auto d = CheckedInvoiceDate(QString::fromUtf8(GetParam().typed), QDate(2026, 12, 16));
    if (!GetParam().accepted)
        EXPECT_FALSE(d);
    else
        EXPECT_EQ(d.value_or(QStringLiteral("<refused>")), QString::fromUtf8(GetParam().accepted));
}
QUORVANE_CASE_ROWS(DateRows, kDateRows);

TEST(InvoiceMoney, ExactAmountsAndFormats)
{
    // Halves round up to the cent, text that is not a number shows as 0.00, and a comma is read as
    // the decimal point.
    EXPECT_EQ(TotalShown(QStringLiteral("0.125")), QStringLiteral("0.13"));
    EXPECT_EQ(TotalShown(QStringLiteral("abc")), QStringLiteral("0.00"));
    EXPECT_EQ(TotalShown(QStringLiteral("12,5")), QStringLiteral("12.50"));
    EXPECT_EQ(Money::fromText(QStringLiteral("12.50")), Money::fromText(QStringLiteral("12.5")));
    EXPECT_NE(Money::fromText(QStringLiteral("100.00")), Money::fromText(QStringLiteral("99.99")));
    // Four decimals are the most this format shows and two the least: 1.23456 becomes 1.2346,
    // while 2 becomes 2.00.
    EXPECT_EQ(LineDecimal::fromText(QStringLiteral("1.23456")).toText4(), QStringLiteral("1.2346"));
    EXPECT_EQ(LineDecimal::fromText(QStringLiteral("2")).toText4(), QStringLiteral("2.00"));
    EXPECT_EQ(LineDecimal::fromText(QStringLiteral("0,125")).toText2(), QStringLiteral("0.13"));
    // Three at 33.3333 each: 99.9999, to the cent 100.00.
    EXPECT_EQ(Times(LineDecimal::fromInt(3), LineDecimal::fromText(QStringLiteral("33.3333"))),
              Money::fromCents(10000));
    // A price that a double cannot hold: 0.1 + 0.2 kinds of sums stay exact.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromText(QStringLiteral("0.10"));
    EXPECT_EQ(sum, Money::fromCents(100));
}

TEST(InvoiceTaxes, SecondTaxOnAmountPlusFirst)
{
    SalesTaxes taxes{LineDecimal::fromText(QStringLiteral("5")),
                     LineDecimal::fromText(QStringLiteral("9,975")), "2310", "2320"};
    LineEditorValues v;
    v.amount = Money::fromCents(10000);
    v.tax1Applies = v.tax2Applies = true;
    ComputeForward(v, taxes);
    EXPECT_EQ(v.tax1, Money::fromCents(500));
    EXPECT_EQ(v.tax2, Money::fromCents(1047)); // 105.00 × 9.975 % = 10.47375
    EXPECT_EQ(v.lineTotal, Money::fromCents(11547));
}

TEST(InvoiceLines, NewLineNumberIsAboveEveryStoredOne)
{
    DetailLines lines;
    DetailLine stored;
    stored.Line_Number = 2;
    stored.RowNumber = 1;
    lines.setLoaded({stored});
    // Line 3 was erased: it is not read back but still counts.
    lines.setHighestStoredNumber(3);
    // Row 0 asks apply for a new line. Its number comes from the highest stored number, 3, and not
    // from the last loaded line, 2, so the erased line's number is not used again. LineState 2
    // marks a line to be inserted.
    LineEditorValues v;
    v.amount = Money::fromCents(100);
    lines.apply(v, 0, QString(), "BOSS");
    EXPECT_EQ(lines.rows().last().Line_Number, 4);
    EXPECT_EQ(lines.rows().last().LineState, 2);
    // Applying the stored line unchanged leaves it as stored.
    lines.apply(lines.editorValues(1), 1, stored.EffectiveDate, "BOSS");
    EXPECT_EQ(lines.rows().first().LineState, 0);
}

TEST(InvoiceContactNumber, OwnNumberAfterTeamAndType)
{
    // The team and type in front are removed; a number without them comes back whole.
    EXPECT_EQ(ContactOwnNumber(QStringLiteral("ACME Client 0042")), QStringLiteral("0042"));
    EXPECT_EQ(ContactOwnNumber(QStringLiteral("CT0042")), QStringLiteral("CT0042"));
}

// ---- What one save sends ----

struct SaveCase {
    const char* name;
    // Alters the header or the two loaded lines before the save is planned; the two flags below
    // are handed to PlanSave as they are.
    std::function<void(InvoiceHeader&, DetailLines&)> change;
    bool headerDue;
    bool issuing;
    QStringList starts; // the statements' first words and tables, in order
    // Text that must appear, or must not, somewhere in the batch's statements; an empty string
    // leaves the check out.
    const char* mustHave = "";
    const char* mustLack = "";
    friend void PrintTo(const SaveCase& r, std::ostream* os) { *os << r.name; }
};

// A line as read back from the database, its LineState untouched, so it sends nothing until a case
// changes it. Only the first tax flag varies between the two lines the cases start from.
DetailLine StoredLine(int n, bool tax1)
{
    DetailLine l;
    l.ID = 100 + n;
    l.RowNumber = n;
    l.Line_Number = n;
    l.CreditGLAccount = QStringLiteral("4000");
    l.CreditAmount = Money::fromCents(1000);
    l.TAX1applies = tax1 ? 1 : 0;
    l.Qty_Paid = LineDecimal::fromInt(1);
    return l;
}

const SaveCase kSaveCases[] = {
    {"NewWithTwoLines",
     [](InvoiceHeader&, DetailLines& l) {
         // The two stored lines go first, so the batch holds only the two inserts and the header.
         // Nothing is being issued, hence no printed date.
         l.clear();
         LineEditorValues v;
         v.account = "4000";
         v.amount = Money::fromCents(1000);
         v.tax1Applies = true;
         l.apply(v, 0, "2026-12-01", "BOSS");
         l.apply(v, 0, "2026-12-01", "BOSS");
     },
     true,
     false,
     {"INSERT INTO TrxDetail", "INSERT INTO TrxDetail", "UPDATE Transactions"},
     "Tax1GLaccount",
     "Trx_Printed_Date"},
    {"CommentOnly",
     [](InvoiceHeader&, DetailLines& l) { l.setState(1, 1); },
     false,
     false,
     {"UPDATE TrxDetail"}},
    {"RemarkOnly",
     [](InvoiceHeader& h, DetailLines&) { h.reason = "new"; },
     true,
     false,
     {"UPDATE Transactions"}},
    {"NothingChanged", [](InvoiceHeader&, DetailLines&) {}, false, false, {}},
    {"ErasedLine",
     [](InvoiceHeader&, DetailLines& l) {
         // A line with no amounts and no quantity counts as erased. It is updated and not deleted,
         // so its row and its number stay in the table.
         LineEditorValues v = l.editorValues(1);
         v.amount = v.tax1 = v.tax2 = v.lineTotal = Money();
         v.quantity = LineDecimal();
         l.apply(v, 1, QString(), "BOSS");
     },
     false,
     false,
     {"UPDATE TrxDetail"}},
    {"NoFirstTax",
     [](InvoiceHeader&, DetailLines& l) { l.setState(2, 1); },
     false,
     false,
     {"UPDATE TrxDetail"},
     "",
     "Tax1GLaccount"},
    {"Issuing",
     [](InvoiceHeader&, DetailLines&) {},
     true,
     true,
     {"UPDATE Transactions"},
     "Trx_Printed_Date"},
};
class SaveRows : public ::testing::TestWithParam<SaveCase>
{
};
TEST_P(SaveRows, Statements)
{
    const SaveCase& c = GetParam();
    InvoiceHeader h;
    h.transactionNumber = "F0000000001";
    h.statusLabel = " ToBeIssued";
    h.total = "20.00";
    DetailLines lines;
    lines.setLoaded({StoredLine(1, true), StoredLine(2, false)});
    c.change(h, lines);
    const WriteStamp w{"ACME", "BOSS", "PC1", "2026-12-16 10:00:00", "2026-12-16"};
    const SavePlan plan = PlanSave(h, CustomerSnapshot{}, lines, SalesTaxes{{}, {}, "2310", "2320"},
                                   c.headerDue, c.issuing, w);
    QStringList starts;
    QString all;
    for (const core::SqlStatement& st : plan.batch) {
        // The first three words name the statement: "INSERT INTO TrxDetail" is kept whole, and
        // "UPDATE TrxDetail SET" loses its last word.
        starts
            << st.text.section(QLatin1Char(' '), 0, 2).replace(QStringLiteral(" SET"), QString());
        all += st.text;
        // Every value is bound, and every statement names the team.
        EXPECT_FALSE(st.text.contains(QLatin1String("ACME")));
        // The team must travel as a bound parameter in each statement; the check above only shows
        // that it is absent from the text.
        EXPECT_TRUE(st.params.contains(core::FieldValue("ACME")));
    }
    for (QString& s : starts)
        s = s.trimmed();
    EXPECT_EQ(starts, c.starts);
    if (*c.mustHave) {
        EXPECT_TRUE(all.contains(QLatin1String(c.mustHave))) << all.toStdString();
    }
    if (*c.mustLack) {
        EXPECT_FALSE(all.contains(QLatin1String(c.mustLack))) << all.toStdString();
    }
}
QUORVANE_CASE_ROWS(SaveRows, kSaveCases);

// ---- Pages ----

class InvoicePages : public ::testing::Test
{
protected:
    // Written in binary so the CR LF pairs stay as given. The file is closed when f goes out of
    // scope, before the caller can read the template.
    QString writeTemplate(const QByteArray& body)
    {
        const QString path = dir.path() + QStringLiteral("/t.htm");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        return path;
    }
    // Line i is described as "line i" and amounts to i.00, so the text on a page tells which lines
    // landed there.
    InvoicePageValues values(int lines)
    {
        InvoicePageValues v;
        v.trxNumber = QStringLiteral("1043");
        v.contactName = QStringLiteral("Roy");
        for (int i = 1; i <= lines; ++i) {
            DetailLine l;
            l.Description1 = QStringLiteral("line %1").arg(i);
            l.CreditAmount = Money::fromCents(i * 100);
            l.Qty_Paid = LineDecimal::fromInt(1);
            l.UnitPrice = LineDecimal::fromMoney(l.CreditAmount);
            v.lines << l;
        }
        return v;
    }
    // Latin-1 turns each byte into one character, which matches the one-byte accents of the pages.
    static QString read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }
    QTemporaryDir dir;
};

TEST_F(InvoicePages, TenLinesOnePageElevenTwoLinkedPages)
{
    // The markers are numbered within a page: =Description1= is its first line and =Montant10= its
    // tenth. The text after </body> is there to show that it is not copied.
    const QString tpl =
        writeTemplate("<body>\r\n=Page= =Description1= =Montant10=\r\n</body>\r\nafter\r\n");
    QString error;
    const QString folder = dir.path() + QLatin1Char('/');
    QStringList pages = WriteInvoicePages(tpl, folder, "ACME", "FRENCH", values(10), error);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("ACME - Facture numéro 1043 - Page 1 de 1.htm")));
    QString one = read(pages[0]);
    EXPECT_FALSE(one.contains(QLatin1String("page suivante")));
    EXPECT_FALSE(one.contains(QLatin1String("after")));

    pages = WriteInvoicePages(tpl, folder, "ACME", "ENGLISH", values(11), error);
    ASSERT_EQ(pages.size(), 2);
    const QString first = read(pages[0]);
    const QString second = read(pages[1]);
    EXPECT_TRUE(first.contains(QLatin1String("Page 1 of 2 line 1 10.00")));
    EXPECT_TRUE(first.contains(QLatin1String("=page suivante=")));
    EXPECT_TRUE(first.contains(QLatin1String("Page%202%20of%202.htm")));
    EXPECT_TRUE(second.contains(QLatin1String("Page 2 of 2 line 11 &nbsp;")));
    EXPECT_TRUE(second.contains(QLatin1String("Page%201%20of%202.htm")));
    EXPECT_TRUE(second.endsWith(QLatin1String("</body>\r\n")));
}

TEST_F(InvoicePages, ValuesEscapedAndFileNameSafe)
{
    const QString tpl = writeTemplate("<p>=NomContact=|=Remarque=|=Zip=</p>\r\n");
    InvoicePageValues v = values(1);
    v.contactName = QStringLiteral("<script>alert(1)</script>");
    // The remark is shaped like a marker. Its equal signs must come out as &#61;, or a later
    // replacement could take it for =Date=.
    v.reason = QStringLiteral("=Date= & é");
    // Slashes, dots and a length of 60 characters: the page must still land directly in the
    // folder, which the path comparison below checks.
    v.trxNumber = QStringLiteral("../x/") + QString(55, QLatin1Char('9'));
    QString error;
    const QString folder = dir.path() + QStringLiteral("/out/");
    QDir().mkpath(folder);
    const QStringList pages = WriteInvoicePages(tpl, folder, "ACME", "ENGLISH", v, error);
    ASSERT_EQ(pages.size(), 1) << error.toStdString();
    EXPECT_EQ(QFileInfo(pages[0]).absolutePath(), QFileInfo(folder).absolutePath());
    // The raw bytes are kept because the accent is checked as the single byte E9, which a decoded
    // string would no longer show.
    const QByteArray bytes = [&] {
        QFile f(pages[0]);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString page = QString::fromLatin1(bytes);
    EXPECT_TRUE(page.contains(QLatin1String("&nbsp;&nbsp;&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_FALSE(page.contains(QLatin1String("<script>")));
    // A value never becomes a marker of the template; é stays one byte; an empty zip shows.
    EXPECT_TRUE(bytes.contains("&#61;Date&#61; &amp; \xE9"));
    EXPECT_TRUE(page.contains(QLatin1String("|&nbsp;</p>")));
    // No "</body>" in the template: it is copied whole and closed.
    EXPECT_TRUE(page.endsWith(QLatin1String("</p>\r\n</body>\r\n")));
}

} // namespace
