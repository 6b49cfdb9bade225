// The customer receipt window offscreen on a real engine: a deposit applied to a customer's
// unpaid invoices, as a person types and clicks it.
#include "accounting/accounting_module.h"
#include "accounting/journal/receipt_form.h"
#include "accounting/journal/receipt_store.h"
#include "accounting/tests/failing_batches.h"
#include "core/data/document_tables.h"
#include "core/data/kept_plan.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/data/sql_dialect.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace quorvane;
using core::Money;
using core::Session;

namespace
{

// The team that the fixture logs in to and that an invoice gets by default. The bulk insert of the
// index test spells it out as 'ACME' in its SQL, so a change here has to be made there too.
constexpr char kTeam[] = "ACME";
constexpr char kCustomer[] = "ACME Client C001";

// Gives each test its own database, session and window host. A test stores invoices with add(),
// lets open() drive the window to its list, acts on the public widgets, then reads the tables
// through db->probe(), so what it checks is what was stored and not what the window shows.
// messages and texts() come from the base fixture.
class ReceiptWindow : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base comes first, logIn() builds its session on *db and so needs
        // the database to exist, and the bank account is inserted last, before a window is opened.
        // That account is the one the tests expect in ComboBanqueName, as "1000 - Banque".
        WindowFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        db = std::make_unique<quorvane::testing::TestDatabase>();
        logIn("BOSS");
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, Obsolete) "
            "VALUES (?, '1000', 'Banque', 'Actif', 'Banque', 0)",
            {QString::fromLatin1(kTeam)}));
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of use. Windows go while the session and database
        // still exist; objects handed to deleteLater() would otherwise wait for an event loop, so
        // their deletion is forced here. The thread's connections are closed before the database
        // they point to is dropped.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    void logIn(const char* user)
    {
        // Can be called again in the middle of a test to change the user; the rows stay because
        // the session is built on the same database. The rights are the same for any name passed,
        // so "BOSS" and "READONLY" differ here by name alone.
        quorvane::testing::SessionBuilder b(*db);
        b.rights(core::WithRightsChar(core::NewTeamAdministratorRights(), core::kAccountingPosition,
                                      15));
        // A failed ASSERT leaves this helper, not the test that called it; the same holds for
        // add().
        ASSERT_TRUE(b.team(kTeam).user(QString::fromLatin1(user)).logIn())
            << b.error().toStdString();
    }
    // One row of Transactions with the defaults of an ordinary unpaid customer invoice, so a test
    // spells out just what makes its row different. Fields are given by position, so a new one
    // belongs at the end.
    struct Invoice {
        const char* number;
        double total;
        const char* received; // "" for null
        const char* status = "À Recevoir";
        const char* date = "2024-03-01";
        const char* type = "AR";
        const char* team = kTeam;
    };
    void add(const Invoice& i)
    {
        // Received stays a text until here so that "" can become null, which differs from a
        // received amount of 0. Otherwise it is stored as the plain double, not rounded to the
        // cent: "0.30000000000000004" keeps its excess, which the tests on cents rely on.
        // Trx_Number is the number without its letter, F0000000001 giving 0000000001. The status
        // alone is read as UTF-8, for its accents.
        const QString received = QString::fromLatin1(i.received);
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Invoice_Total, Trx_Amount, Trx_Date, ContactNumber, Succursale, "
            "Invoice_Number) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'B1', 'N/A')",
            {QString::fromLatin1(i.team), QString::fromLatin1(i.number),
             QString::fromLatin1(i.number).mid(1), QString::fromLatin1(i.type),
             QString::fromUtf8(i.status), i.total,
             received.isEmpty() ? core::FieldValue() : core::FieldValue(received.toDouble()),
             QString::fromLatin1(i.date), QString::fromLatin1(kCustomer)}));
    }
    // The card's sequence: show, write the customer, press the entry command.
    accounting::FormEncaisseFactures* open()
    {
        // The cast gives null if the host returns nothing or a window of another type. A function
        // that returns a value cannot use ASSERT, so the failure is noted, null is returned, and
        // the caller has to assert on the result.
        auto* w = qobject_cast<accounting::FormEncaisseFactures*>(host->ShowChildWindow(
            QString::fromLatin1(accounting::FormEncaisseFactures::kWindowName)));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        w->activate();
        processEvents();
        // The customer has to be in its box before the command is clicked, since the click is what
        // reads that customer's invoices.
        w->txtFullContactName->setText("Marie Client");
        w->txtContactNumber->setText(QString::fromLatin1(kCustomer));
        w->cmdShowUnpaidInvoices->click();
        processEvents();
        return w;
    }
    // Expected amounts are written with a point and turned to the locale's decimal mark: "200.00"
    // becomes "200,00" where the mark is a comma. This keeps the comparisons valid on any machine.
    static QString amount(const char* text)
    {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    // Sets the boxes directly, without keystrokes or a change of focus, so whatever the window
    // does on Enter or on leaving a box is not exercised by this helper.
    static void deposit(accounting::FormEncaisseFactures* w, const char* number, const char* date)
    {
        w->txtNoDepot->setText(QString::fromLatin1(number));
        w->txtDateDepot->setText(QString::fromLatin1(date));
    }
    // Reads one stored column of an invoice of kTeam as text; a null comes back empty. The column
    // name is spliced into the text because SQL cannot bind a name, while the values are bound.
    QString header(const char* number, const char* column)
    {
        return db->probe()
            .value(QStringLiteral("SELECT %1 FROM Transactions WHERE NoOrganisme = ? AND "
                                  "Transaction_Number = ?")
                       .arg(QLatin1String(column)),
                   {QString::fromLatin1(kTeam), QString::fromLatin1(number)})
            .toText();
    }
    // Counts the payment lines of the whole database, whatever their invoice, so within a test the
    // number adds up from one receipt to the next.
    qint64 payments() { return db->probe().count("TrxDetail", "Revision = -1"); }

    // Declared before host, so that even without TearDown() the windows would be destroyed before
    // the database.
    std::unique_ptr<quorvane::testing::TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(ReceiptWindow, APersonPaysOneInvoiceInFullAndOneInPart)
{
    // Of these eight, three belong in the list: number 1 owes 100, number 2 owes 250 - 50 = 200,
    // and number 4 is overpaid, 10 - 12 = -2. Its status Encaissé does not keep it out, because
    // its two amounts differ; number 8 has the same status and is left out at 40 against 40. The
    // others fall to their status, their type AP or their team.
    add({"F0000000001", 100, ""});
    add({"F0000000002", 250, "50"});
    add({"F0000000003", 80, "", "À Émettre"});
    add({"F0000000004", 10, "12", "Encaissé"});
    add({"F0000000005", 60, "", "Annulé"});
    add({"C0000000006", 70, "", "En Circulation", "2024-03-01", "AP"});
    add({"F0000000007", 90, "", "À Recevoir", "2024-03-01", "AR", "OTHER"});
    add({"F0000000008", 40, "40", "Encaissé"});
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblContactType->text(), "Client");
    EXPECT_EQ(w->ComboBanqueName->currentText(), "1000 - Banque");
    // The unpaid, the partly paid and the overpaid invoice of the team, by number.
    EXPECT_EQ(w->txtNoFacture[0]->text(), "0000000001");
    EXPECT_EQ(w->txtNoFacture[1]->text(), "0000000002");
    EXPECT_EQ(w->txtNoFacture[2]->text(), "0000000004");
    EXPECT_TRUE(w->txtNoFacture[3]->text().isEmpty());
    EXPECT_EQ(w->txtAmountUnpaid[1]->text(), amount("200.00"));
    EXPECT_EQ(w->txtAmountUnpaid[2]->text(), amount("-2.00"));
    // Each listed invoice starts with its whole balance as the amount paid: 100 + 200 - 2 = 298.
    // The overpaid one lowers the sum.
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("298.00"));
    EXPECT_EQ(w->CmdAjouterEffacer[0]->text(), "Erase");
    EXPECT_EQ(w->CmdAjouterEffacer[3]->text(), "Add");
    // Three invoices fit in the five rows, so there is nothing to scroll to.
    EXPECT_EQ(w->ScrollFacture->maximum(), 0);

    // Part of the second, none of the overpaid one.
    w->txtAmountPaid[1]->setFocus();
    // A comma is taken as the decimal mark: 120,5 is 120.50, and the total becomes 100 + 120.50 -
    // 2 = 218.50.
    type(w->txtAmountPaid[1], "120,5");
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("218.50"));
    // Erasing the -2 raises the total to 220.50. The row keeps its invoice but now pays nothing,
    // so its button turns to "Add".
    QTest::mouseClick(w->CmdAjouterEffacer[2], Qt::LeftButton);
    EXPECT_TRUE(w->txtAmountPaid[2]->text().isEmpty());
    EXPECT_EQ(w->CmdAjouterEffacer[2]->text(), "Add");
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("220.50"));

    // The blanks around the number have to be trimmed and the apostrophe has to reach the database
    // as part of the text; Reference and Description1 are checked for both below.
    deposit(w, " D'7 ", "2024-03-20");
    QTest::mouseClick(w->CmdEncaisser, Qt::LeftButton);
    processEvents();
    ASSERT_FALSE(messages.empty());
    // Two invoices, though three are listed: the erased row is not counted.
    EXPECT_EQ(messages.back().text, "Do you really want to enter payments of $" + amount("220.50") +
                                        " for a total of 2 invoices?");
    // The first invoice reaches its total, so it becomes Encaissé and takes the deposit's date;
    // left(10) drops whatever follows the day. The second stands at 50 + 120.50 = 170.50 of 250,
    // so it keeps its status and has no cashed date.
    EXPECT_EQ(header("F0000000001", "Status"), QString::fromUtf8("Encaissé"));
    EXPECT_EQ(Money::fromText(header("F0000000001", "Trx_Amount")), Money::fromCents(10000));
    EXPECT_EQ(header("F0000000001", "Trx_Cashed_Date").left(10), "2024-03-20");
    EXPECT_EQ(header("F0000000002", "Status"), QString::fromUtf8("À Recevoir"));
    EXPECT_EQ(Money::fromText(header("F0000000002", "Trx_Amount")), Money::fromCents(17050));
    EXPECT_TRUE(header("F0000000002", "Trx_Cashed_Date").isEmpty());
    // The erased row leaves its invoice as it was, at 12.00 received.
    EXPECT_EQ(Money::fromText(header("F0000000004", "Trx_Amount")), Money::fromCents(1200));
    ASSERT_EQ(payments(), 2);
    const auto line = [&](const char* column) {
        return db->probe()
            .value(QStringLiteral("SELECT %1 FROM TrxDetail WHERE Transaction_Number = "
                                  "'F0000000002'")
                       .arg(QLatin1String(column)))
            .toText();
    };
    // The payment line holds this receipt alone, 120.50, while the invoice's header holds the
    // running sum of 170.50.
    EXPECT_EQ(Money::fromText(line("DebitAmount")), Money::fromCents(12050));
    EXPECT_EQ(line("DebitGLAccount"), "1000");
    EXPECT_EQ(line("GLaccountName"), "1000 - Banque");
    EXPECT_EQ(line("Reference"), "D'7");
    EXPECT_EQ(line("Description1"), QString::fromUtf8("Dépôt no D'7"));
    EXPECT_EQ(line("RecordType"), "AR");
    EXPECT_EQ(line("Line_Number"), "0");
    EXPECT_EQ(line("Deleted"), "0");
    EXPECT_EQ(line("Succursale"), "B1");
    EXPECT_EQ(line("ContactType"), "Client");
    // The window closes once the receipt is recorded.
    processEvents();
    EXPECT_FALSE(host->FindChildWindow("FormEncaisseFactures"));
}

TEST_F(ReceiptWindow, TheChecksComeFirstAndNothingIsWrittenAfterARefusal)
{
    add({"F0000000001", 100, "", "À Recevoir", "2024-03-10"});
    add({"F0000000002", 50, "", "À Recevoir", "2024-04-01"});
    struct Case {
        const char* name;
        const char* number;
        const char* date;
        bool payLater; // the invoice dated 2024-04-01 receives an amount
        bool amountOnBlankRow;
        const char* message;
    };
    // Each case passes the checks before the one it aims at, so the order is tested too. The first
    // is wrong in both number and date, and just the number is reported. The third is one day too
    // early for the invoice of 2024-04-01; the fourth uses that very day, which is accepted, and
    // so gets as far as the stray amount.
    for (const Case& c : {
             Case{"blank number, bad date", "   ", "2024-02-30", true, false,
                  "Please enter a 'Deposit Number', then try again."},
             Case{"no date", "D1", "", true, false,
                  "The 'Deposit Date' is absent or invalid. Please correct this error, then try "
                  "again."},
             Case{"before an invoice paid", "D1", "2024-03-31", true, false,
                  "A payment for invoice F0000000002 cannot be cashed on 2024-03-31 because the "
                  "invoice was issued after that date."},
             Case{"an amount without an invoice", "D1", "2024-04-01", true, true,
                  "An amount was entered on a line without an invoice. Please erase it, then try "
                  "again."},
         }) {
        SCOPED_TRACE(c.name);
        auto* w = open();
        ASSERT_TRUE(w);
        if (!c.payLater)
            w->txtAmountPaid[1]->clear();
        // Two invoices are listed, so the fifth row has none and the amount belongs to nothing.
        if (c.amountOnBlankRow)
            w->txtAmountPaid[4]->setText("5");
        deposit(w, c.number, c.date);
        // Cleared after the window is filled in, so that the count of one below covers this press
        // alone: a refusal shows its message and no question follows.
        messages.clear();
        w->CmdEncaisser->click();
        processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(payments(), 0);
        // The window stays open after a refusal; closing it lets the next case start from a newly
        // read list.
        host->CloseChildWindow(w);
        processEvents();
    }
    // An invoice that receives nothing does not hold the deposit back by its date.
    auto* w = open();
    ASSERT_TRUE(w);
    // Leaves only the invoice of 2024-03-10 with an amount, and the deposit carries that same day.
    // One payment line results, and it is still the only one after the read-only press further
    // down.
    w->txtAmountPaid[1]->clear();
    deposit(w, "D1", "2024-03-10");
    w->CmdEncaisser->click();
    processEvents();
    EXPECT_EQ(payments(), 1);

    // The read-only user is told so before anything else.
    logIn("READONLY");
    w = open();
    ASSERT_TRUE(w);
    // Number and date are both blank, yet one message is expected and nothing is written: the
    // refusal for the user comes before the checks of the boxes.
    deposit(w, "", "");
    messages.clear();
    w->CmdEncaisser->click();
    processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(payments(), 1);
}

TEST_F(ReceiptWindow, AmountsAddUpWhereTheyAreStored)
{
    add({"F0000000001", 200, "", "À Recevoir"});
    add({"F0000000002", -5, "", "Encaissé"});
    auto* w = open();
    ASSERT_TRUE(w);
    // Another user's receipt of 50 lands after this list was read: both count.
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET Trx_Amount = 50 WHERE "
                                 "Transaction_Number = 'F0000000001'"));
    // The window read the invoice with nothing received. The 150 typed has to be added to the
    // stored 50, giving 200 and a paid invoice; writing a sum worked out from the list would store
    // 150 and lose the other receipt.
    type(w->txtAmountPaid[0], "150");
    deposit(w, "D9", "2024-03-05");
    w->CmdEncaisser->click();
    processEvents();
    EXPECT_EQ(Money::fromText(header("F0000000001", "Trx_Amount")), Money::fromCents(20000));
    EXPECT_EQ(header("F0000000001", "Status"), QString::fromUtf8("Encaissé"));
    // A negative balance paid exactly is settled too, by a negative payment line.
    EXPECT_EQ(header("F0000000002", "Status"), QString::fromUtf8("Encaissé"));
    // Nothing received plus a payment of -5.00 gives -5.00, equal to the invoice's total.
    EXPECT_EQ(Money::fromText(header("F0000000002", "Trx_Amount")), Money::fromCents(-500));
}

TEST_F(ReceiptWindow, AFailedInvoiceStaysOnScreenAndIsNamed)
{
    add({"F0000000001", 100, ""});
    auto* w = open();
    ASSERT_TRUE(w);
    deposit(w, "D1", "2024-03-05");
    // Swapped after the list has been read, so the reading succeeds and the writing fails. The
    // real server is kept aside to be put back for the second press.
    auto real = Session().dataServer;
    Session().dataServer = quorvane::testing::FailEveryBatch(real);
    w->CmdEncaisser->click();
    processEvents();
    EXPECT_EQ(payments(), 0);
    // The last message ends with the invoice's number, which tells the user which payment is
    // missing. The window keeps its amount and its button, so the same press can be repeated
    // without typing again.
    EXPECT_TRUE(texts().last().endsWith("F0000000001"));
    ASSERT_TRUE(host->FindChildWindow("FormEncaisseFactures"));
    EXPECT_EQ(w->txtAmountPaid[0]->text(), amount("100.00"));
    EXPECT_TRUE(w->CmdEncaisser->isEnabled());
    // Pressed again once the link is back, the payment goes through once.
    Session().dataServer = real;
    w->CmdEncaisser->click();
    processEvents();
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(header("F0000000001", "Status"), QString::fromUtf8("Encaissé"));
}

TEST_F(ReceiptWindow, SevenInvoicesScrollFiveAtATime)
{
    // One digit goes in the place of %1, so the numbers keep equal length and sort as 1 to 7. The
    // temporary byte array lives until the end of the full expression, long enough for add() to
    // read the pointer.
    for (int i = 1; i <= 7; ++i)
        add({QStringLiteral("F000000000%1").arg(i).toLatin1().constData(), 10.0 * i, ""});
    auto* w = open();
    ASSERT_TRUE(w);
    // Seven invoices less five visible rows leave two steps. At step 2 the rows show invoices 3 to
    // 7, so the fifth row is the one that owes 70.
    EXPECT_EQ(w->ScrollFacture->maximum(), 2);
    w->ScrollFacture->setValue(2);
    EXPECT_EQ(w->lblFactureLineNo[0]->text(), "3");
    EXPECT_EQ(w->lblFactureLineNo[4]->text(), "7");
    EXPECT_EQ(w->txtAmountUnpaid[4]->text(), amount("70.00"));
    // Unticking "paid in full" sets every amount to nothing, rows out of sight included.
    QTest::mouseClick(w->CheckIncludeAll, Qt::LeftButton);
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("0.00"));
    EXPECT_EQ(w->CmdAjouterEffacer[4]->text(), "Add");
    // "Add" puts the invoice's whole balance back. The other amounts are still nothing, those
    // scrolled out of sight too, so the total is this one invoice's 70.
    QTest::mouseClick(w->CmdAjouterEffacer[4], Qt::LeftButton);
    EXPECT_EQ(w->txtAmountPaid[4]->text(), amount("70.00"));
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("70.00"));
    w->ScrollFacture->setValue(0);
    // Rows are filled again on scrolling, and an invoice that pays nothing then has a blank box,
    // unlike the "0" shown right after unticking.
    EXPECT_TRUE(w->txtAmountPaid[0]->text().isEmpty());
    // Ticking again gives each of the seven its whole balance: 10 + 20 + ... + 70 = 280, whichever
    // rows are in view.
    QTest::mouseClick(w->CheckIncludeAll, Qt::LeftButton);
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("280.00"));

    // The deposit date takes four digits as a day of this year on Enter.
    w->txtDateDepot->setFocus();
    type(w->txtDateDepot, "0315");
    QTest::keyClick(w->txtDateDepot, Qt::Key_Return);
    // The expected year is taken from today's date, so the test does not age.
    EXPECT_EQ(w->txtDateDepot->text(), QString::number(QDate::currentDate().year()) + "-03-15");
    // Eight digits carry their own year, but February 2024 has 29 days. The refused text is left
    // as typed for the user to correct.
    type(w->txtDateDepot, "20240230");
    QTest::keyClick(w->txtDateDepot, Qt::Key_Return);
    EXPECT_EQ(texts().last(), "This date is invalid. Please correct it and try again.");
    EXPECT_EQ(w->txtDateDepot->text(), "20240230");
}

// Receipts of cents add up to the invoice's total exactly where they are stored: an invoice of
// 0.30 paid 0.10 then 0.20 is paid in full and leaves the unpaid list, also after an older
// program left its received amount off the cent.
TEST_F(ReceiptWindow, ReceiptsOfCentsPayInFull)
{
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3. The first invoice gets there by two
    // receipts; the second already holds that value and has to count as paid when compared by
    // cents; the third still owes 0.10 and has to stay listed.
    add({"F0000000001", 0.30, ""});
    add({"F0000000002", 0.30, "0.30000000000000004"});
    add({"F0000000003", 0.30, "0.2"});
    accounting::ReceiptStore store(Session());
    const auto unpaid = [&] {
        QStringList numbers;
        const auto list = store.unpaidInvoices(QString::fromLatin1(kCustomer));
        EXPECT_TRUE(list);
        // The expectation above does not stop the lambda, so the loop tests the list itself before
        // using it.
        for (int i = 0; list && i < list->size(); ++i)
            numbers << list->at(i).transactionNo;
        return numbers;
    };
    EXPECT_EQ(unpaid(), QStringList({"F0000000001", "F0000000003"}));
    accounting::Deposit deposit{QStringLiteral("D1"),
                                QStringLiteral("2024-03-05"),
                                {QStringLiteral("1000"), QStringLiteral("Banque")},
                                QString::fromLatin1(kCustomer),
                                QStringLiteral("Client")};
    // The list is read again before each receipt, because the first one changes the amount
    // received. Invoice 1 comes first by number both times: 0.10 leaves it unpaid and listed, and
    // 0.20 then completes it.
    for (const qint64 cents : {10, 20}) {
        const auto list = store.unpaidInvoices(QString::fromLatin1(kCustomer));
        ASSERT_TRUE(list && list->size() >= 1);
        ASSERT_EQ(store.record(store.paymentStatements(list->at(0), Money::fromCents(cents),
                                                       deposit, QDateTime::currentDateTime()),
                               list->at(0).transactionNo, Money::fromCents(cents)),
                  accounting::PaymentOutcome::Recorded);
    }
    EXPECT_EQ(header("F0000000001", "Status"), QString::fromUtf8("Encaissé"));
    // Exact equality in SQL, on purpose: a stored 0.30000000000000004 would not match.
    EXPECT_EQ(db->probe().count("Transactions", "Transaction_Number = 'F0000000001' AND "
                                                "Trx_Amount = 0.3"),
              1);
    EXPECT_EQ(unpaid(), QStringList({"F0000000003"}));
}

// A customer's unpaid invoices are the team's and the customer's whatever the case they were
// written in, in the order of their numbers' keys, the same on both engines; a status left out
// is left out in any case too, accented capitals included.
TEST_F(ReceiptWindow, TheUnpaidListFindsTheCustomerInAnyCaseInNumberOrder)
{
    // Two of the eight rows qualify: this one, whose team and customer are rewritten in another
    // case below, and number 2, which has received 4 of 10. Number 3 is paid, four fall to a
    // status in one spelling or another, and the last belongs to another team.
    add({"F0000000010", 10, ""});
    add({"f0000000002", 10, "4"});
    add({"F0000000003", 10, "10"});
    add({"F0000000001", 10, "", "Annulé"});
    add({"F0000000005", 10, "", "ANNULÉ"});
    add({"F0000000006", 10, "", "à émettre"});
    add({"F0000000007", 10, "", "deleted"});
    add({"F0000000004", 10, "", "À Recevoir", "2024-03-01", "AR", "OTHER"});
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET NoOrganisme = LOWER(NoOrganisme), "
                                 "ContactNumber = UPPER(ContactNumber) WHERE Transaction_Number "
                                 "= 'F0000000010'"));
    accounting::ReceiptStore store(Session());
    const auto numbers = [&] {
        // The customer is asked for in small letters while the rows hold the usual spelling and
        // capitals, so a match needs both sides brought to one case.
        const auto list = store.unpaidInvoices(QString::fromLatin1(kCustomer).toLower());
        QStringList found;
        for (int i = 0; list && i < list->size(); ++i)
            found << list->at(i).transactionNo;
        return found;
    };
    // The order shows that keys are compared: by plain bytes 'F' comes before 'f', which would put
    // F0000000010 ahead of f0000000002.
    EXPECT_EQ(numbers(), QStringList({"f0000000002", "F0000000010"}));

    // A database made before the list had an index of its own gets it, and the same list.
    core::SqlDataServer::closeThreadConnections();
    // Makes an older database out of the current one: the index is dropped and the record of step
    // 67 removed, so the upgrade has that step to run again. upgradeFrom() answers with an error
    // text, empty when it succeeded.
    ASSERT_EQ(db->upgradeFrom({"DROP INDEX IX_Transactions_ContactKeyNumberKey",
                               "DELETE FROM SchemaSteps WHERE Number = 67"})
                  .toStdString(),
              "");
    EXPECT_TRUE(db->indexesOf("Transactions").contains("ix_transactions_contactkeynumberkey"));
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number = 67"), 1);
    EXPECT_EQ(numbers(), QStringList({"f0000000002", "F0000000010"}));
}

// The unpaid list comes from the index of the invoices it shows alone, among ten teams' invoices
// of every status in any case: SQLite reads that index alone, in the list's order; PostgreSQL's
// plan kept for the connection walks it with no test of an entry (the statuses left out are
// not in it) and no sort. An older database, whose index held every status of the unpaid
// invoices and was tested entry by entry, gets the new one, and the list stays the same.
TEST_F(ReceiptWindow, TheUnpaidListIsReadFromAnIndexOfWhatItShowsAlone)
{
    // Ten teams of a hundred customers; the customer holds 400 of the team's 2,000 invoices.
    constexpr int kRows = 20000;
    // Each remainder of n decides one thing. n % 10 = 3 is the team; n % 50 = 3 is the customer
    // and always falls within it; n % 7 of 0, 1 or 2 is a status left out; n % 3 = 0 is paid in
    // full. Numbers run from F100001 to F120000, all of one length, so their text order is the
    // order of n.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Invoice_Total, Trx_Amount, Trx_Date, ContactNumber, Invoice_Number) WITH "
            "RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) SELECT CASE "
            "WHEN n % 10 = 3 THEN 'ACME' ELSE 'TEAM' || CAST(n % 10 AS TEXT) END, 'F' || "
            "CAST(100000 "
            "+ n AS TEXT), CAST(n AS TEXT), 'AR', CASE n % 7 WHEN 0 THEN 'ANNULÉ' WHEN 1 THEN 'à "
            "émettre' WHEN 2 THEN 'deleted' ELSE 'À Recevoir' END, 100, CASE WHEN n % 3 = 0 THEN "
            "100 END, '2024-03-01', CASE WHEN n % 50 = 3 THEN ? ELSE 'TEAM' || CAST(n % 10 AS "
            "TEXT) "
            "|| ' Client ' || CAST(n % 99 AS TEXT) END, 'N/A' FROM s")
            .arg(kRows),
        {QString::fromLatin1(kCustomer)}))
        << db->probe().lastError().toStdString();
    const bool pg = db->engine() == quorvane::testing::TestEngine::Postgres;
    // The planner chooses by its statistics, so they are gathered after the rows are in. On
    // PostgreSQL the vacuum also marks the pages that an index-only scan relies on.
    ASSERT_TRUE(db->probe().exec(pg ? QStringLiteral("VACUUM ANALYZE Transactions")
                                    : QStringLiteral("ANALYZE")));
    // A vacuum leaves a page unmarked while a transaction older than its rows still runs (the
    // server's own analysis of the table just filled, for one), and an index answers alone only
    // from marked pages: the table is vacuumed again until every page is, as a working
    // database's autovacuum comes back to it.
    for (int round = 0; pg && round < 60 &&
                        db->probe()
                                .value(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname "
                                                      "= 'transactions' AND relallvisible < "
                                                      "relpages"))
                                .toInteger() > 0;
         ++round) {
        // At most 60 rounds of half a second, so a page that stays unmarked holds the test up for
        // about 30 seconds and not forever.
        QThread::msleep(500);
        ASSERT_TRUE(db->probe().exec(QStringLiteral("VACUUM Transactions")));
    }
    // The same rules applied in C++, without the database. n = 3 is out because it is paid; 53 is
    // in, with 53 % 7 = 4 and 53 % 3 = 2, as F100053; 153 is out because it divides by 3.
    QStringList expected;
    for (int n = 1; n <= kRows; ++n)
        if (n % 50 == 3 && n % 7 > 2 && n % 3 != 0)
            expected << QStringLiteral("F%1").arg(100000 + n);
    accounting::ReceiptStore store(Session());
    const auto numbers = [&] {
        const auto list = store.unpaidInvoices(QString::fromLatin1(kCustomer));
        QStringList found;
        for (int i = 0; list && i < list->size(); ++i)
            found << list->at(i).transactionNo;
        return found;
    };
    // The plan of the read as the road runs it: on PostgreSQL the one kept for its connection.
    const auto plan = [&] {
        const core::SqlStatement read = store.unpaidInvoicesQuery(QString::fromLatin1(kCustomer));
        QString text;
        // SQLite explains the very text and values the store would run; the description of each
        // step is in the last column.
        if (!pg) {
            const core::Recordset rs =
                db->probe().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + read.text, read.params);
            for (int r = 0; r < rs.rowCount(); ++r)
                text += rs.value(r, rs.columnCount() - 1).toText() + QLatin1Char('\n');
            return text;
        }
        // pg_prepared_statements lists the statements of the asking connection alone, so the
        // question has to go through the session's own connection and not the probe's. The pattern
        // is bound, so this query's own text does not match it.
        core::ServerCallRetry call(Session(), QStringLiteral("plan"));
        const auto named = call.ReturnRs(core::SqlStatement(
            QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE ?"),
            {QStringLiteral("%quor_key(Status) NOT IN%")}));
        // Without exactly one match there is no plan to judge. The text returned holds no index
        // name, so the check for the index fails and prints it.
        if (!named || named->rowCount() != 1)
            return QStringLiteral("no prepared read");
        // The road's statement by the server's own name for it, run with the fixture's team and
        // customer (EXECUTE takes no bound values of its own).
        const auto rs = call.ReturnRs(core::KeptPlan(
            core::SqlStatement(QStringLiteral("EXPLAIN (COSTS OFF) EXECUTE %1('%2', '%3')")
                                   .arg(named->value(0, 0).toText(), QString::fromLatin1(kTeam),
                                        QString::fromLatin1(kCustomer)))));
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            text += rs->value(r, 0).toText() + QLatin1Char('\n');
        return text;
    };
    // The list has to be read before the plan is asked for: on PostgreSQL that reading is what
    // leaves the prepared statement that plan() looks up.
    const auto readAlone = [&] {
        EXPECT_EQ(numbers(), expected);
        const QString p = plan();
        if (pg) {
            EXPECT_TRUE(p.contains(QLatin1String("Index Only Scan using "
                                                 "ix_transactions_contactkeynumberkey")))
                << qPrintable(p);
            // A "Filter" line would mean that entries are tested one by one after being found, and
            // a "Sort" that the index does not give the list's order.
            EXPECT_FALSE(p.contains(QLatin1String("Filter"))) << qPrintable(p);
            EXPECT_FALSE(p.contains(QLatin1String("Sort"))) << qPrintable(p);
        } else {
            EXPECT_TRUE(p.contains(
                QLatin1String("USING COVERING INDEX IX_Transactions_ContactKeyNumberKey")))
                << qPrintable(p);
            // SQLite reports a temporary B-tree when it has to sort for itself, so its absence
            // means the index already gives the order.
            EXPECT_FALSE(p.contains(QLatin1String("TEMP B-TREE"))) << qPrintable(p);
        }
    };
    readAlone();

    // The index as an older program declared it: every unpaid invoice, the status's key after
    // the order's.
    core::IndexDecl older{
        QStringLiteral("IX_Transactions_ContactKeyNumberKey"),
        {QStringLiteral("quor_key(NoOrganisme)"), QStringLiteral("quor_key(ContactNumber)"),
         QStringLiteral("quor_key(Transaction_Number) COLLATE quor_bytes"), QStringLiteral("ID"),
         QStringLiteral("quor_key(Status)"), QStringLiteral("Status"), QStringLiteral("Trx_Number"),
         QStringLiteral("Transaction_Number"), QStringLiteral("Succursale"),
         QStringLiteral("Trx_Date"), QStringLiteral("Invoice_Total"), QStringLiteral("Trx_Amount"),
         QStringLiteral("NoOrganisme"), QStringLiteral("ContactNumber"),
         QStringLiteral("RecordType")},
        false,
        QStringLiteral("RecordType = 'AR' AND (ROUND(Invoice_Total * 100) <> ROUND(Trx_Amount * "
                       "100) OR Trx_Amount IS NULL)")};
    // On PostgreSQL, prepared statements end with their connection, so the second readAlone()
    // looks at a plan made after the upgrade and not at the one kept from before.
    core::SqlDataServer::closeThreadConnections();
    // The older index takes the same name as the new one, and the record of step 108 is removed so
    // that the upgrade runs it. The name alone therefore cannot prove the change.
    ASSERT_EQ(db->upgradeFrom({"DROP INDEX IX_Transactions_ContactKeyNumberKey",
                               core::sql_dialect::createIndexSql(pg ? core::Engine::Postgres
                                                                    : core::Engine::Sqlite,
                                                                 core::TransactionsTable(), older),
                               "DELETE FROM SchemaSteps WHERE Number = 108"})
                  .toStdString(),
              "");
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number = 108"), 1);
    // The older declaration has the word "Deleted" nowhere, so finding it in the definition shows
    // that the index was replaced.
    EXPECT_TRUE(db->indexesOf("Transactions")
                    .value(QStringLiteral("ix_transactions_contactkeynumberkey"))
                    .contains(QLatin1String("Deleted"), Qt::CaseInsensitive));
    readAlone();
}

// Opening an older data file brings a received amount left off the cent back to its cent.
TEST_F(ReceiptWindow, TheUpgradeHoldsReceivedAmountsToTheCent)
{
    // Three kinds of received amount go through the upgrade: one off the cent, which has to become
    // 0.3; one already on it, which has to stay 2.50; and a null, which has to stay null.
    add({"F0000000001", 0.30, "0.30000000000000004"});
    add({"F0000000002", 10.00, "2.5"});
    add({"F0000000003", 10.00, ""});
    core::SqlDataServer::closeThreadConnections();
    // With its record removed, step 25 runs again on these rows; the count of one that follows
    // shows it was recorded anew.
    ASSERT_EQ(db->upgradeFrom({"DELETE FROM SchemaSteps WHERE Number = 25"}).toStdString(), "");
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number = 25"), 1);
    EXPECT_EQ(db->probe().count("Transactions", "Trx_Amount = 0.3"), 1);
    EXPECT_EQ(Money::fromText(header("F0000000002", "Trx_Amount")), Money::fromCents(250));
    // A null reads as empty text, which equals an empty QString; a received amount turned into 0
    // would not.
    EXPECT_EQ(header("F0000000003", "Trx_Amount"), QString());
}

} // namespace

namespace
{

TEST_F(ReceiptWindow, UntickingPaidInFullShowsZeroInEveryAmountBox)
{
    add({"F0000000001", 100, ""});
    add({"F0000000002", 250, "50"});
    auto* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->CheckIncludeAll->isChecked());
    QTest::mouseClick(w->CheckIncludeAll, Qt::LeftButton);
    processEvents();
    ASSERT_FALSE(w->CheckIncludeAll->isChecked());
    // Goes over the five rows, three of which have no invoice: unticking writes "0" there as well.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(w->txtAmountPaid[size_t(k)]->text(), "0") << k;
        EXPECT_EQ(w->CmdAjouterEffacer[size_t(k)]->text(), "Add") << k;
    }
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("0.00"));
    QTest::mouseClick(w->CheckIncludeAll, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(w->txtAmountPaid[1]->text(), amount("200.00"));
    // The button of a row without an invoice follows the tick too, while the total counts the two
    // invoices alone: 100 + 200 = 300.
    EXPECT_EQ(w->CmdAjouterEffacer[4]->text(), "Erase");
    EXPECT_EQ(w->txtTotalAmountPaid->text(), amount("300.00"));
}

TEST_F(ReceiptWindow, AnAmountBeyondWhatIsHeldIsRefusedWhenLeftAndNeverRecorded)
{
    add({"F0000000001", 100, ""});
    auto* w = open();
    ASSERT_TRUE(w);
    w->txtAmountPaid[0]->setFocus();
    // Twenty digits, more than a 64-bit integer can hold even before cents are counted.
    type(w->txtAmountPaid[0], QStringLiteral("99999999999999999999"));
    // Leaving the box is what sets off the check; typing alone shows no message that the test
    // looks for.
    QTest::keyClick(w->txtAmountPaid[0], Qt::Key_Tab);
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "This number is too large to be kept. Please correct it.");
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Critical);
    // The focus has to go back to the refused box. A widget reports focus only in an active
    // window, which an offscreen run may not have, so that case is let through.
    EXPECT_TRUE(w->txtAmountPaid[0]->hasFocus() || !w->isActiveWindow());
    // No sum can be given with such an amount in a row, so the total is blank rather than a wrong
    // number.
    EXPECT_TRUE(w->txtTotalAmountPaid->text().isEmpty());

    messages.clear();
    // The refused amount is still in its box. The press has to stop on it again, with one message
    // and no question, and leave the received amount null.
    deposit(w, "D-1", "2024-03-20");
    QTest::mouseClick(w->CmdEncaisser, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, "This number is too large to be kept. Please correct it.");
    EXPECT_EQ(payments(), 0);
    EXPECT_TRUE(header("F0000000001", "Trx_Amount").isEmpty());
}

} // namespace

// Every answer of the payment lost: the person is told it may have been recorded, never that it
// was not; the next press, after an edit or while the service is still out of reach, records
// the payment once.
TEST_F(ReceiptWindow, APaymentWhoseAnswerWasLostIsRecordedOnce)
{
    // downTries counts the presses made while the service is out of reach, edited is the part paid
    // at first or null for the whole, and cents is what the invoice has to hold as received at the
    // end.
    const struct {
        const char* name;
        int downTries;
        const char* edited;
        qint64 cents;
    } kCases[] = {
        {"pressed again", 0, nullptr, 10000},
        {"the service down for a press", 1, nullptr, 10000},
        {"a part of it first, then the whole", 0, "60", 10000},
    };
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString number = QStringLiteral("F000000000%1").arg(++n);
        add({qPrintable(number), 100, ""});
        auto* w = open();
        ASSERT_TRUE(w);
        deposit(w, "D1", "2024-03-05");
        if (c.edited) {
            w->txtAmountPaid[0]->setFocus();
            type(w->txtAmountPaid[0], c.edited);
        }
        auto real = Session().dataServer;
        auto losing = std::make_shared<core::testing::AnswerLosingServer>(real);
        Session().dataServer = losing;
        // One press tries up to MaxRetries times, so that many answers have to be lost; with one
        // fewer, a retry within the same press would learn the outcome.
        losing->lose = Session().MaxRetries;
        messages.clear();
        w->CmdEncaisser->click();
        processEvents();
        EXPECT_TRUE(texts().contains("The save may have been stored; press again to finish it."));
        // Goes through the messages of this press, since none may claim that the payment failed
        // when its outcome is unknown.
        for (const QString& t : texts())
            EXPECT_FALSE(t.contains(QLatin1String("not recorded"), Qt::CaseInsensitive) ||
                         t.contains(QLatin1String("could not"), Qt::CaseInsensitive))
                << t.toStdString();
        ASSERT_TRUE(host->FindChildWindow("FormEncaisseFactures"));
        EXPECT_TRUE(w->CmdEncaisser->isEnabled());
        if (c.downTries) {
            // Again a whole press's worth of tries for each press that has to find the service
            // down.
            losing->down = c.downTries * Session().MaxRetries;
            messages.clear();
            w->CmdEncaisser->click();
            processEvents();
            EXPECT_TRUE(texts()
                            .join(QLatin1Char('|'))
                            .contains(QLatin1String(
                                "Whether the earlier save was stored is still not known; nothing "
                                "new was sent.")));
            ASSERT_TRUE(host->FindChildWindow("FormEncaisseFactures"));
        }
        if (c.edited) {
            // The whole amount now: what the lost payment recorded is not paid twice.
            w->txtAmountPaid[0]->setFocus();
            // The first press stored 60 without the user learning of it. Entering 100 now means
            // the whole amount, so just the remaining 40 may be added: two payment lines and
            // 100.00 received, not 160.
            type(w->txtAmountPaid[0], "100");
        }
        w->CmdEncaisser->click();
        processEvents();
        // Put back before the next case, which would otherwise wrap this case's wrapper instead of
        // the real server.
        Session().dataServer = real;
        // An unchanged payment pressed again leaves one line, however many presses it took; the
        // edited one leaves two, the part and the rest.
        EXPECT_EQ(
            db->probe().count("TrxDetail", "Revision = -1 AND Transaction_Number = ?", {number}),
            c.edited ? 2 : 1);
        EXPECT_EQ(Money::fromText(header(qPrintable(number), "Trx_Amount")),
                  Money::fromCents(c.cents));
        EXPECT_EQ(header(qPrintable(number), "Status"), QString::fromUtf8("Encaissé"));
        processEvents();
        EXPECT_FALSE(host->FindChildWindow("FormEncaisseFactures"));
        // The next case's customer has paid this one: only its own invoice is listed.
        ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET ContactNumber = 'gone' WHERE "
                                     "Transaction_Number = ?",
                                     {number}));
    }
}
