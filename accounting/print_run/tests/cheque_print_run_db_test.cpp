// The cheque print run on a real engine: cheques put in circulation under numbers by value and
// printed a page each, the run's stops, spoiled forms put back with their "Destroyed" rows
// (only what the run printed), two users printing one list, the list of payments and a PDF.
#include "accounting/print_run/cheque_print_run.h"
#include "accounting/registers/cheque_store.h"
#include "accounting/tests/cheque_fixture.h"
#include "accounting/tests/failing_batches.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"
#include "shared_windows/printer/program_printer.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::FieldValue;
using core::Money;
using core::MsgAnswer;
using core::Session;

namespace
{

// The pages a run printed, line by line.
class RecordingSink : public ChequePageSink
{
public:
    // Keeps a reference to the list of the Screen, so the pages can still be read after the run
    // has dropped its sink.
    explicit RecordingSink(QList<QStringList>& pages) : pages_(pages) {}
    void printLine(const QString& line) override
    {
        // A page is added at its first line, not at endPage(), so a cheque that prints nothing
        // leaves no empty page behind.
        if (open_ == false) {
            pages_.append(QStringList());
            open_ = true;
        }
        pages_.last() << line;
    }
    void endPage() override { open_ = false; }
    bool finish() override { return true; }

private:
    QList<QStringList>& pages_;
    bool open_ = false;
};

// Plays the register window: it hands the run the replies a test has set and records what the run
// asked for. A test reads the records after the run, so one Screen used for several runs adds them
// up.
class Screen : public ChequePrintScreen
{
public:
    std::unique_ptr<ChequePageSink> choosePrinter(const QString& pdf) override
    {
        // Counted before the cancel check, so a cancelled chooser still shows that the run got as
        // far as the printer.
        ++printerChosen;
        offeredPdf = pdf;
        if (cancelPrinter)
            return nullptr;
        // Without a PDF path the pages are kept as text; with one they go through the real printer
        // sink, which is how page breaks on paper are tested.
        if (pdfPath.isEmpty())
            return std::make_unique<RecordingSink>(pages);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return PrinterPageSink(printer);
    }
    std::optional<std::pair<QString, QString>> spoiledRange(const QString& first,
                                                            const QString& last) override
    {
        asked << first + QLatin1Char('-') + last;
        // With no reply left it acts like a dialog closed by its frame. The run then asks again
        // whether all cheques printed, so each round needs one more answer.
        if (ranges.empty())
            return std::nullopt;
        auto r = ranges.front();
        ranges.pop_front();
        return r;
    }
    void showReport(const QString& path, const QString&) override { shown << path; }
    void searchAgain() override { ++searches; }
    void progress(const QString& text) override { notes << text; }

    bool cancelPrinter = false;
    QString pdfPath;
    // A member rather than a local of choosePrinter(), because PrinterPageSink() takes it by
    // reference and the sink is used after that call returns.
    QPrinter printer;
    QList<QStringList> pages;
    // Taken from the front, one for each time the dialog opens; nullopt stands for a dialog that
    // named no range.
    std::deque<std::optional<std::pair<QString, QString>>> ranges;
    QStringList asked, shown, notes;
    QString offeredPdf;
    int printerChosen = 0, searches = 0;
};

class ChequePrintRunTest : public quorvane::testing::ChequeFixture
{
protected:
    void SetUp() override
    {
        ChequeFixture::SetUp();
        // Four lines, the third blank on purpose: a blank template line must print as ".". Tests
        // that need another form overwrite this file.
        writeFile(QStringLiteral("CheckTemplate.txt"),
                  "=ContactName= =CheckNo=\r\n=CheckAmount=\r\n\r\n=No1= =Amount1=\r\n");
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(programFolder()).filePath(name));
        // A failed assertion here leaves only this helper, not the test that called it. The file
        // is closed, and so flushed, when f goes out of scope, before the run reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // `n` cheques to issue to the supplier, 10.00 more each.
    void addCheques(int n, const char* bank = "1000")
    {
        ChequeStore store(Session());
        const PayeeSnapshot payee = *store.payee(contactNumber("Fournisseur", "0044"));
        for (int i = 1; i <= n; ++i) {
            ChequeLine l;
            l.Line_Number = 1;
            l.DebitGLAccount = QStringLiteral("5100");
            // The amount tells the cheques apart: the first is 10.00, the second 20.00, the third
            // 30.00.
            l.DebitAmount = Money::fromCents(1000 * i);
            l.LineTotal = l.DebitAmount;
            l.LineState = 2;
            QList<ChequeLine> ls{l};
            ChequeHeader h;
            // The header's totals are taken from the single line, so header and line agree.
            h.total = h.grandTotal = l.LineTotal.toText();
            h.statusCaption = QStringLiteral(" ToBeIssued");
            h.contactNumber = contactNumber("Fournisseur", "0044");
            h.bankAccountGL = QString::fromLatin1(bank);
            core::Recordset stored;
            ASSERT_EQ(store.save(h, payee, ls, "2310", "2320", stored), ChequeOutcome::Done);
        }
    }
    // The register's list of cheques, in number order.
    QList<ListedCheque> listed(const char* status = "À Émettre")
    {
        core::ServerCallRetry call(Session());
        // Read anew at each call, so it shows what earlier runs left to issue. Rows of spoiled
        // forms carry the transaction number 'C' and are kept out.
        const auto rs = call.ReturnRs(core::SqlStatement(
            QStringLiteral("SELECT * FROM Transactions WHERE NoOrganisme = ? AND RecordType = "
                           "'AP' AND Status = ? AND Transaction_Number <> 'C' ORDER BY "
                           "Transaction_Number"),
            {QString::fromUtf8(kTeam), QString::fromUtf8(status)}));
        QList<ListedCheque> out;
        // A failed read gives an empty list, which a test then sees as a wrong count.
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            out << ListedChequeAt(*rs, r);
        return out;
    }
    QStringList column(const char* sql)
    {
        QStringList out;
        const core::Recordset rs = db->probe().rows(QString::fromUtf8(sql));
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.value(r, 0).toText();
        return out;
    }
    PrintRunResult run(const QString& next, const QString& last,
                       std::initializer_list<MsgAnswer> replies)
    {
        // Replies are used in the order the run asks: view the list of payments, enough forms
        // (only where the last number is blank), install the cheques, all printed. A missing or
        // extra reply shifts all later ones.
        answers.assign(replies);
        ChequePrintRun printRun(Session(), screen);
        return printRun.run(listed(), next, last);
    }

    Screen screen;
};

// Five cheques meet three forms. The numbers must carry from A-099 to A-100 by value, the run must
// stop after A-101, and the other two cheques must stay to be issued.
TEST_F(ChequePrintRunTest, PrintsByValueUntilTheLastFormAndStoresEachCheque)
{
    addCheques(5);
    const PrintRunResult r = run("A-099", "A-101", {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    EXPECT_EQ(r.printed.size(), 3);
    // The number box moves on to the first unused form, ready for the two cheques left.
    EXPECT_EQ(r.next, QStringLiteral("A-102"));
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[1].text,
              QStringLiteral("Please install checks number A-099 to A-103 in your printer."));
    EXPECT_EQ(column("SELECT Trx_Number FROM Transactions WHERE Status = 'En Circulation' ORDER "
                     "BY Transaction_Number"),
              (QStringList{"A-099", "A-100", "A-101"}));
    EXPECT_EQ(listed().size(), 2);
    // A-100 went to the second cheque, so its stored amount is 20.00.
    EXPECT_EQ(Money::fromValue(db->probe().value(QStringLiteral(
                  "SELECT Trx_Amount FROM Transactions WHERE Trx_Number = 'A-100'"))),
              Money::fromCents(2000));
    EXPECT_FALSE(header("C0000000001", "Trx_Printed_Date").isEmpty());
    ASSERT_EQ(screen.pages.size(), 3);
    // The payee's name is padded to 40 characters, so the number starts in the same column
    // whatever the name; the extra space is the template's own.
    EXPECT_EQ(screen.pages[1][0],
              QStringLiteral("Papier inc").leftJustified(40) + QStringLiteral(" A-100"));
    EXPECT_EQ(screen.pages[1][1], QStringLiteral("***$20.00***"));
    EXPECT_EQ(screen.pages[1][2], QStringLiteral("."));
    EXPECT_EQ(screen.searches, 1);
}

// An order's cheques share its number and are told apart by their invoices: each prints the
// lines of its own invoice, never the other cheques', and a cheque saved by the window prints
// its own lines too.
TEST_F(ChequePrintRunTest, EachChequePrintsItsOwnLinesWhateverItsInvoice)
{
    QByteArray form = "=CheckNo=\r\n";
    // One number line and fifteen slots for detail lines, so that an invoice of sixteen lines does
    // not fit.
    for (int k = 1; k <= 15; ++k) {
        const QByteArray n = QByteArray::number(k);
        form += "=No" + n + "= =GLAccount" + n + "= =Description" + n + "= =Amount" + n + "=\r\n";
    }
    writeFile(QStringLiteral("CheckTemplate.txt"), form);
    const QString payee = contactNumber("Fournisseur", "0044");
    // Written straight to the table so that two cheques can share one order number with different
    // invoices. The highest ID is the new row's, as nothing else inserts meanwhile.
    const auto cheque = [&](const char* order, const char* invoice, int cents) {
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "RecordType, Status, Obsolete, Invoice_Number, Invoice_Total, "
                           "ContactType, ContactNumber, ContactName, BankAccountGL) VALUES "
                           "('ACME', ?, 'AP', 'À Émettre', 0, ?, ?, 'Fournisseur', ?, "
                           "'Papier inc', '1000')"),
            {QString::fromUtf8(order), QString::fromUtf8(invoice), cents / 100.0, payee}))
            << db->probe().lastError().toStdString();
        return qint64(
            db->probe().value(QStringLiteral("SELECT MAX(ID) FROM Transactions")).toInteger());
    };
    const auto line = [&](const char* order, int number, const char* invoice) {
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                           "Line_Number, InvoiceNumber, DebitGLAccount, DebitAmount, Deleted, "
                           "Description1) VALUES ('ACME', ?, 'AP', ?, ?, '5100', ?, 0, ?)"),
            {QString::fromUtf8(order), number, QString::fromUtf8(invoice), number,
             QStringLiteral("L%1").arg(number)}))
            << db->probe().lastError().toStdString();
    };
    // Order 40: sixteen lines of F-1 and, among them, three of F-2's cheque.
    const qint64 f1 = cheque("PP-000040", "F-1", 17100);
    const qint64 f2 = cheque("PP-000040", "F-2", 3000);
    for (int n = 1; n <= 19; ++n)
        line("PP-000040", n, n % 5 == 0 ? "F-2" : "F-1");
    // Order 50: its one cheque and its one line, of the same invoice.
    const qint64 single = cheque("PP-000050", "F-7", 700);
    line("PP-000050", 7, "F-7");
    addCheques(1);
    const qint64 saved = qint64(db->probe()
                                    .value(QStringLiteral("SELECT ID FROM Transactions WHERE "
                                                          "Transaction_Number = 'C0000000001'"))
                                    .toInteger());

    // The slot shows the line's stored number, not its place on the form: the first slot of F-2's
    // cheque starts with 5.
    const auto slot = [](int n) { return QStringLiteral("%1 5100 L%1 %1.00").arg(n); };
    QStringList sixteen;
    // The first fourteen of F-1's lines, with 5, 10 and 15 left out, fill fourteen slots.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17})
        sixteen << slot(n);
    sixteen << QStringLiteral("Items 15 to 16 Sub Total 37.00");
    const struct {
        const char* name;
        qint64 id;
        QStringList filled; // the filled slots, blanks folded; every other slot prints "."
    } cases[] = {
        {"an invoice's cheque of sixteen lines", f1, sixteen},
        {"the other invoice's cheque of the order", f2, {slot(5), slot(10), slot(15)}},
        {"an order's one cheque", single, {slot(7)}},
        {"a cheque saved by the window", saved, {QStringLiteral("1 5100 10.00")}},
    };
    core::ServerCallRetry call(Session());
    const auto rs = call.ReturnRs(core::SqlStatement(
        QStringLiteral("SELECT * FROM Transactions WHERE NoOrganisme = 'ACME' ORDER BY ID")));
    ASSERT_TRUE(rs);
    QList<ListedCheque> selection;
    for (int r = 0; r < rs->rowCount(); ++r)
        selection << ListedChequeAt(*rs, r);
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    ChequePrintRun printRun(Session(), screen);
    const PrintRunResult r =
        printRun.run(selection, QStringLiteral("0101"), QStringLiteral("0199"));
    ASSERT_EQ(r.printed.size(), 4);
    ASSERT_EQ(screen.pages.size(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int page = 0;
        // Pages are kept in print order, so the index of a cheque in printed is also the index of
        // its page.
        while (page < r.printed.size() && r.printed[page].id != c.id)
            ++page;
        // Must hold before the page is read, since an index past the end would stop the whole test
        // program.
        ASSERT_LT(page, screen.pages.size());
        const QStringList& printed = screen.pages[page];
        ASSERT_EQ(printed.size(), 16);
        EXPECT_EQ(printed[0], r.printed[page].number);
        QStringList slotsFilled;
        for (int k = 1; k <= 15; ++k) {
            if (printed[k] != QLatin1String(".")) {
                // Folds the padding between the columns into single blanks, so the expected texts
                // need not repeat the column widths.
                slotsFilled << printed[k].simplified();
            } else {
                // A "." is allowed only after the last filled slot; a gap between two lines fails
                // here.
                EXPECT_GT(k, int(c.filled.size())) << "slot " << k;
            }
        }
        EXPECT_EQ(slotsFilled, c.filled);
    }
}

// Each stop must come before the printer chooser opens, because cheques are put in circulation
// once a printer has been chosen.
TEST_F(ChequePrintRunTest, TheRunStopsBeforePrintingWhereItMust)
{
    addCheques(1);
    struct Stop {
        const char* name;
        const char* next;
        const char* last;
        std::initializer_list<MsgAnswer> replies;
        const char* message; // the last message shown
    };
    // The replies are just enough to reach the stop. A blank next number and a last number that is
    // not above the next stop the run after the first question; a blank last number brings up the
    // question about the forms.
    const Stop stops[] = {
        {"BlankNext",
         " ",
         "",
         {MsgAnswer::No},
         "Veuillez entrer le numéro du prochain chèque, puis essayez à nouveau."},
        {"NextNotBelowLast",
         "100",
         "100",
         {MsgAnswer::No},
         "The last check number must be greater than the first check number. Please correct "
         "this error and try again."},
        {"NotEnoughForms",
         "100",
         "",
         {MsgAnswer::No, MsgAnswer::No},
         "Do you have enough forms to print all the checks?"},
    };
    for (const Stop& s : stops) {
        messages.clear();
        run(QString::fromLatin1(s.next), QString::fromLatin1(s.last), s.replies);
        ASSERT_FALSE(messages.empty()) << s.name;
        EXPECT_EQ(messages.back().text, QString::fromUtf8(s.message)) << s.name;
        EXPECT_EQ(screen.printerChosen, 0) << s.name;
    }
    // 99 before 100 by value: the run goes on to the printer, which is cancelled.
    screen.cancelPrinter = true;
    // Compared as text, "99" would come after "100" and the run would be refused; reaching the
    // chooser proves the comparison by value.
    run("99", "100", {MsgAnswer::No, MsgAnswer::Ok});
    EXPECT_EQ(screen.printerChosen, 1);
    // Cancelling the chooser comes before anything is stored, so the cheque is still to be issued.
    EXPECT_EQ(listed().size(), 1);
    EXPECT_TRUE(screen.pages.isEmpty());

    QFile::remove(QDir(programFolder()).filePath(QStringLiteral("CheckTemplate.txt")));
    messages.clear();
    // Valid numbers, so that only the removed template can stop this run.
    run("1", "9", {MsgAnswer::No});
    EXPECT_TRUE(messages.back().text.startsWith(
        QStringLiteral("The file that is used to specify the format of your checks")));

    messages.clear();
    ChequePrintRun none(Session(), screen);
    none.run({}, QStringLiteral("1"), QStringLiteral("9"));
    EXPECT_EQ(messages.back().text, QStringLiteral("There are no checks to print."));
}

// Two refusals with different causes: the first user holds the cheque rights but is read-only, the
// second may write but lacks those rights.
TEST_F(ChequePrintRunTest, TheReadOnlyUserAndAUserWithoutTheChequesRightPrintNothing)
{
    addCheques(1);
    const struct {
        const char* user;
        QString permissions;
        const char* message;
    } cases[] = {
        {"READONLY", chequeRights(), "Update cancelled."},
        {"BOSS", rights(), "Your security profile does not allow you to print checks."},
    };
    for (const auto& c : cases) {
        logIn(c.permissions, QString::fromLatin1(c.user));
        messages.clear();
        // No replies are given, as the refusal must come before any question; the single message
        // proves it.
        const PrintRunResult r = run("1", "9", {});
        ASSERT_EQ(messages.size(), 1u) << c.user;
        EXPECT_TRUE(messages[0].text.startsWith(QString::fromLatin1(c.message))) << c.user;
        // Tells the window to leave its mode and selection as they were.
        EXPECT_FALSE(r.commonEnd) << c.user;
        EXPECT_EQ(screen.printerChosen, 0) << c.user;
    }
    EXPECT_EQ(listed().size(), 1);
}

// The run sends every template line without counting lines to a page; dividing them over sheets is
// the work of the printer sink.
TEST_F(ChequePrintRunTest, ATenThousandLineTemplatePrintsEveryLineOverFurtherPages)
{
    QByteArray big;
    for (int i = 1; i <= 10000; ++i)
        big += "=CheckNo= " + QByteArray::number(i) + " =Amount1=\r\n";
    writeFile(QStringLiteral("CheckTemplate.txt"), big);
    addCheques(1);
    run("1", "9", {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    // The recording sink starts a new page only after endPage(), so one page of 10000 lines means
    // the run ended the cheque just once.
    ASSERT_EQ(screen.pages.size(), 1);
    ASSERT_EQ(screen.pages[0].size(), 10000);
    // The amount is padded on the left to twelve characters: seven blanks and "10.00", after the
    // template's own blank.
    EXPECT_EQ(screen.pages[0].last(), QStringLiteral("1 10000        10.00"));
    // On paper the form goes on over as many pages as its lines need.
    addCheques(1);
    screen.pdfPath = QDir(programFolder()).filePath(QStringLiteral("long.pdf"));
    ASSERT_EQ(run("2", "9", {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes}).printed.size(), 1);
    QFile pdf(screen.pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Counts the page objects in the PDF. The pattern leaves out "/Type /Pages", the node that
    // lists them, which would add to the count.
    const int pages = int(QString::fromLatin1(pdf.readAll())
                              .count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))));
    // More than 100 and fewer than 500 pages, that is between 20 and 100 lines a sheet: wide
    // enough for different fonts and paper sizes, yet it fails if lines are lost or printed one to
    // a page.
    EXPECT_GT(pages, 10000 / 100);
    EXPECT_LT(pages, 10000 / 20);
}

TEST_F(ChequePrintRunTest, OnlyChequesToIssueAreCountedAndPrinted)
{
    addCheques(3);
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Transactions SET Status = 'Annulé' WHERE Transaction_Number = "
                       "'C0000000002'")));
    QList<ListedCheque> selection = listed();
    // Put between the two cheques to issue, so that a number wasted on it would show in the cheque
    // after it.
    selection.insert(1, listed("Annulé").first());
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    ChequePrintRun printRun(Session(), screen);
    const PrintRunResult r =
        printRun.run(selection, QStringLiteral("0007"), QStringLiteral("0099"));
    // Two cheques count, not three, so the range ends at 0008.
    EXPECT_EQ(messages[1].text,
              QStringLiteral("Please install checks number 0007 to 0008 in your printer."));
    ASSERT_EQ(r.printed.size(), 2);
    // The cancelled cheque used up no number: the second printed cheque follows 0007 directly.
    EXPECT_EQ(r.printed[1].number, QStringLiteral("0008"));
    EXPECT_EQ(header("C0000000002", "Status"), QStringLiteral("Annulé"));
}

// The three cheques get 0099 to 0101, and 0100 to 0101 are then named as spoiled. Two other rows
// already hold those numbers, so the test fails if the revert looks cheques up by number alone
// instead of keeping to what this run printed.
TEST_F(ChequePrintRunTest, SpoiledFormsGoBackWithTheirDestroyedRowsOnlyForThisRun)
{
    addCheques(3);
    // An earlier run's cheque, another bank account's and a manual cheque in the same range.
    ASSERT_TRUE(db->probe().exec(QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
        "Trx_Number, BankAccountGL, Trx_Type) VALUES ('ACME', 'C0000000090', 'AP', "
        "'En Circulation', '0100', '1010', ''), ('ACME', 'C0000000091', 'AP', 'En Circulation', "
        "'0101', '1000', 'Manuel')")));
    // The dialog closed by its frame names no range: the question comes again.
    screen.ranges = {std::nullopt, std::make_pair(QStringLiteral("0100"), QStringLiteral("0101"))};
    // The last two replies both say that not all cheques printed: the first leads to the dialog
    // that names no range, the second to the one that does.
    const PrintRunResult r =
        run("0099", "0999", {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::No, MsgAnswer::No});
    EXPECT_EQ(screen.asked, (QStringList{"0099-0101", "0099-0101"}));
    EXPECT_EQ(r.reverted, 2);
    // Its number 0099 lies below the spoiled range, so it stays in circulation.
    EXPECT_EQ(header("C0000000001", "Status"), QStringLiteral("En Circulation"));
    // The number and printed date must be cleared along with the status, or the cheque would come
    // back still carrying the spoiled form's number.
    for (const char* tn : {"C0000000002", "C0000000003"}) {
        EXPECT_EQ(header(tn, "Status"), QStringLiteral("À Émettre")) << tn;
        EXPECT_TRUE(header(tn, "Trx_Number").isEmpty()) << tn;
        EXPECT_TRUE(header(tn, "Trx_Printed_Date").isEmpty()) << tn;
    }
    EXPECT_EQ(header("C0000000090", "Status"), QStringLiteral("En Circulation"));
    EXPECT_EQ(header("C0000000091", "Status"), QStringLiteral("En Circulation"));
    const core::Recordset destroyed = db->probe().rows(QStringLiteral(
        "SELECT * FROM Transactions WHERE Status = 'Destroyed' ORDER BY Trx_Number"));
    // One row for each spoiled number; the other two cheques in the range, C0000000090 and
    // C0000000091, add none.
    ASSERT_EQ(destroyed.rowCount(), 2);
    const core::RowReader d(destroyed, 0);
    EXPECT_EQ(d.text("Trx_Number"), QStringLiteral("0100"));
    // This number keeps the row out of the list of cheques to issue.
    EXPECT_EQ(d.text("Transaction_Number"), QStringLiteral("C"));
    EXPECT_EQ(d.text("ContactName"), QStringLiteral("Destroyed"));
    EXPECT_EQ(d.text("RecordType"), QStringLiteral("AP"));
    // Comes from the printed cheque's payee, kept in PrintedCheque for this row.
    EXPECT_EQ(d.text("ContactType"), QStringLiteral("Fournisseur"));
    EXPECT_EQ(d.integer("Obsolete"), 0);
    EXPECT_EQ(d.dateText("Trx_Date"), QDate::currentDate().toString(Qt::ISODate));

    // They print again in the next run, under new numbers.
    const PrintRunResult again =
        run("0102", "0999", {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    EXPECT_EQ(again.printed.size(), 2);
    // Of the two cheques put back, the third one made comes second in number order, so 0102 goes
    // to the other and 0103 to this one.
    EXPECT_EQ(header("C0000000003", "Trx_Number"), QStringLiteral("0103"));
}

TEST_F(ChequePrintRunTest, AFailedRevertLeavesTheCheque)
{
    addCheques(1);
    // Wraps the session's server and lets calls through until failing is set, so the cheque is
    // first printed normally.
    auto failing = std::make_shared<quorvane::testing::FailingBatches>(Session().dataServer);
    Session().dataServer = failing;
    ChequePrintRun printRun(Session(), screen);
    answers.assign({MsgAnswer::No, MsgAnswer::Ok});
    PrintRunResult r = printRun.run(listed(), QStringLiteral("0001"), QStringLiteral("0009"));
    ASSERT_EQ(r.printed.size(), 1);
    // Set only around destroyRange(), and cleared again before the checks below.
    failing->failing = true;
    QStringList notReverted;
    EXPECT_EQ(printRun.destroyRange(r.printed, "0001", "0001", notReverted), 0);
    // The cheque is named by its printed number, the one the user can read on the form.
    EXPECT_EQ(notReverted, QStringList{"0001"});
    failing->failing = false;
    EXPECT_EQ(header("C0000000001", "Status"), QStringLiteral("En Circulation"));
    // The cheque's update and its "Destroyed" row share one batch, so a failure must leave
    // neither: the cheque stays in circulation and no row is added.
    EXPECT_EQ(column("SELECT ID FROM Transactions WHERE Status = 'Destroyed'").size(), 0);
}

TEST_F(ChequePrintRunTest, TwoUsersPrintingOneListPrintEachChequeOnce)
{
    addCheques(3);
    // Read once and given to both runs, so the second works from a list that the first has made
    // out of date.
    const QList<ListedCheque> seenByBoth = listed();
    ChequePrintRun first(Session(), screen);
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    EXPECT_EQ(first.run(seenByBoth, QStringLiteral("0001"), QStringLiteral("0099")).printed.size(),
              3);
    Screen other;
    ChequePrintRun second(Session(), other);
    answers.assign({MsgAnswer::No, MsgAnswer::Ok});
    const PrintRunResult late =
        second.run(seenByBoth, QStringLiteral("0500"), QStringLiteral("0599"));
    EXPECT_TRUE(late.printed.isEmpty());
    // Each cheque is checked again when it is stored, not trusted from the list, so all three are
    // skipped.
    EXPECT_EQ(late.skipped.size(), 3);
    // A skipped cheque uses up no number, so the first form is still the next one.
    EXPECT_EQ(late.next, QStringLiteral("0500"));
    EXPECT_TRUE(other.pages.isEmpty());
    EXPECT_EQ(column("SELECT Trx_Number FROM Transactions WHERE Status = 'En Circulation' ORDER "
                     "BY Trx_Number"),
              (QStringList{"0001", "0002", "0003"}));
}

TEST_F(ChequePrintRunTest, TheListOfPaymentsHasTwentyFiveEntriesAPage)
{
    // One more than a page holds: the second page has a single entry, which puts a value in slot 1
    // and nothing in slot 2.
    addCheques(26);
    writeFile(QStringLiteral("Checks_25P11_ChequeList.htm"),
              "<html><body>\r\n=Titre=\r\n=No1= =FullContactName1= =Montant1=\r\n"
              "[=Montant2=]\r\n=Total=\r\n</body>\r\nafter\r\n");
    const PrintRunResult r = run("1", "9", {MsgAnswer::Yes});
    ASSERT_EQ(r.paymentPages.size(), 2);
    EXPECT_EQ(screen.shown, QStringList{r.paymentPages.first()});
    // The last note is empty, which hides the progress text when the pages are done.
    EXPECT_EQ(screen.notes,
              (QStringList{"Un instant SVP", "Page 1 de 2 Pages", "Page 2 de 2 Pages", ""}));
    EXPECT_EQ(listed().size(), 26); // nothing written
    QFile page2(r.paymentPages[1]);
    ASSERT_TRUE(page2.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(page2.readAll());
    // Slot 1 of page 2 holds entry 26, counted through from page 1, with its amount of 26 x 10.00.
    EXPECT_TRUE(text.contains(QLatin1String("26 Papier inc 260.00"))) << text.toStdString();
    // Slot 2 has no entry on this page, so its marker is filled with the blank that HTML shows.
    EXPECT_TRUE(text.contains(QLatin1String("[&nbsp;]")));
    // The total covers both pages: 10.00 x (1 + 2 + ... + 26) = 10.00 x 351.
    EXPECT_TRUE(text.contains(QLatin1String("3510.00")));
    EXPECT_TRUE(text.contains(QLatin1String("=previous page=")));
    EXPECT_TRUE(text.contains(QLatin1String("=first page=")));
    // Template text after the closing body tag is not copied to the page.
    EXPECT_FALSE(text.contains(QLatin1String("after")));
    // The pages hold payees and amounts, so neither the group nor other users may read the file.
    EXPECT_EQ(page2.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(ChequePrintRunTest, ChequesPrintToAPdfFileAPageEach)
{
    addCheques(2);
    screen.pdfPath = QDir(programFolder()).filePath(QStringLiteral("cheques.pdf"));
    // The last form is 9, but the offered file name ends at 2: it is built from the count of
    // cheques.
    const PrintRunResult r = run("1", "9", {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    ASSERT_EQ(r.printed.size(), 2);
    // The file that stands in for a missing printer: the user's cheque lists, the run's numbers.
    EXPECT_EQ(screen.offeredPdf,
              QDir(programFolder())
                  .filePath(QStringLiteral("ACME/BOSS/Check Lists/ACME - Checks 1 to 2.pdf")));
    QFile pdf(screen.pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // One sheet for each cheque, counted by page objects as in the long template's test.
    EXPECT_EQ(
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))),
        2);
}

} // namespace
