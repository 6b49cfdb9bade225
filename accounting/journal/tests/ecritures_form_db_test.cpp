// The journal entry window offscreen on a real engine, driven as a person would: choosing
// accounts by part of their number, typing amounts, adding, changing and erasing lines,
// posting, and showing a posted entry again.
#include "accounting/accounting_module.h"
#include "accounting/journal/ecritures_form.h"
#include "accounting/journal/journal_store.h"
#include "accounting/tests/failing_batches.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/grid_footer.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QComboBox>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using core::Session;

namespace
{

// The team used by the logins and by the rows the tests insert directly. The report check spells
// the same name out in its expected heading, so a change here has to be made there too.
constexpr char kTeam[] = "ACME";

// Gives each test its own database, login, window host and five accounts, with helpers that act on
// the window through the mouse and keyboard. The message boxes shown collect in messages, and a
// test queues its replies in answers before the press that will ask.
class JournalWindow : public quorvane::testing::WindowFixture
{
protected:
    // The modules enter the shared schema and window registry first, since open() asks for its
    // window by name. The database must exist before the login and the accounts, which both write
    // to it. A fatal failure inside logIn or addAccount does not stop this method, but the test
    // framework then skips the test's body.
    void SetUp() override
    {
        WindowFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        db = std::make_unique<quorvane::testing::TestDatabase>();
        logIn("BOSS");
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        // The types are stored in French while the window shows them in English. An expense takes
        // debits only and a revenue credits only, which the tests rely on; 5100 and 2100 differ in
        // their codes so that one is left out of the account list and the other offered.
        addAccount("1000", "Banque Nationale", "Actif", "Banque");
        addAccount("4000", "Ventes", "Revenu");
        addAccount("5000", "Loyer", QString::fromUtf8("Dépense"));
        addAccount("5100", "Avances", "Actif", "APX");
        addAccount("2100", "Fournisseurs", "Passif", "CAP");
    }
    // Takes things down in the reverse order of their use: windows, then connections, then the
    // session's server, then the database. Closing the database earlier would leave a window or a
    // connection still pointing at it.
    void TearDown() override
    {
        host.reset();
        // Objects released with deleteLater wait for this event, and no event loop returns here to
        // deliver it. Sending it now destroys closed windows while the session and the database
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    // Tests may call this again to change user; each call builds the rights anew, so a right taken
    // away for one case is back for the next. The value 15 sets the four low bits of the
    // accounting rights, the journal entries bit among them. A failed login ends only this helper,
    // not the test that called it.
    void logIn(const char* user)
    {
        quorvane::testing::SessionBuilder b(*db);
        // An administrator who may post journal entries.
        b.rights(core::WithRightsChar(core::NewTeamAdministratorRights(), core::kAccountingPosition,
                                      15));
        ASSERT_TRUE(b.team(kTeam).user(QString::fromLatin1(user)).name("Anne", "Roy").logIn())
            << b.error().toStdString();
    }
    void addAccount(const QString& number, const QString& name, const QString& type,
                    const QString& code = QString())
    {
        // Written straight to the table through the probe, past the application's own rules, and
        // marked as not obsolete. The values are bound, so accents and quotes need no care.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, "
                           "Obsolete) VALUES (?, ?, ?, ?, ?, 0)"),
            {QString::fromLatin1(kTeam), number, name, type, code}));
    }
    // Returns null when the window does not open, having recorded a failure; a fatal assertion
    // cannot be used in a function that returns a value, so callers assert the result themselves.
    // Activation is asked for explicitly and its events are run, so that the window is ready when
    // the test gets it.
    accounting::EcrituresForm* open()
    {
        auto* w = qobject_cast<accounting::EcrituresForm*>(
            host->ShowChildWindow(QString::fromLatin1(accounting::EcrituresForm::kWindowName)));
        EXPECT_TRUE(w);
        if (w) {
            w->activate();
            processEvents();
        }
        return w;
    }
    static void press(QPushButton* b)
    {
        // A click on a disabled button does nothing and raises no error, so the test would go on
        // as if it had pressed. The assertion makes that visible, though it leaves only this
        // helper.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        processEvents();
    }
    // Types into a box and leaves it, as Tab would.
    static void typeAndLeave(accounting::EcrituresForm* w, QLineEdit* box, const QString& text)
    {
        // The box must hold the focus first, or moving it to txtCopyOf afterwards would not count
        // as leaving the box. Amounts and dates are checked and rewritten at that moment: "12,5"
        // becomes 12.50. txtCopyOf itself cannot be left this way, being the place the focus goes
        // to.
        box->setFocus();
        type(box, text);
        w->txtCopyOf->setFocus();
        processEvents();
    }
    static void enter(QWidget* box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        processEvents();
    }
    // A line as a person adds it: part of the account's number, then an amount.
    static void addLine(accounting::EcrituresForm* w, const QString& account, const QString& debit,
                        const QString& credit)
    {
        // Typing in txtSelectGL is enough to choose the account. An empty debit or credit means
        // the box is not touched, so the amount the window proposes stays: composeRent gives no
        // amount for the bank line and still gets a credit of 12.50.
        w->txtSelectGL->setFocus();
        type(w->txtSelectGL, account);
        if (!debit.isEmpty())
            typeAndLeave(w, w->txtDebit, debit);
        if (!credit.isEmpty())
            typeAndLeave(w, w->txtCredit, credit);
        press(w->cmdSave);
    }
    static void clickLine(accounting::EcrituresForm* w, int row)
    {
        // The row counts from 0, so row 1 is the line numbered 2. The click goes to the viewport
        // because a table view takes its mouse events there, and visualRect gives the cell in the
        // viewport's coordinates.
        QTableView* g = w->gridImputations;
        const QRect cell = g->visualRect(g->model()->index(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    // Expected amounts are written with a dot and turned to the locale's decimal sign, so "12.50 "
    // is expected as "12,50 " where a comma is used. The trailing space is part of what the window
    // shows.
    static QString amount(const char* text)
    {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    // Reads what the grid displays, from the top row down. Columns count from 0: the tests use 0
    // for the line number, 1 for the account, 2 for its name, 3 for the debit and 8 for the type.
    static QStringList column(accounting::EcrituresForm* w, int c)
    {
        QStringList out;
        auto* m = w->gridImputations->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    // Counts stored lines, reversals included, in the whole table unless a condition is given. It
    // asks the test database's probe and not the session's data server, which some tests replace
    // with one that fails or loses answers.
    qint64 rows(const QString& where = QStringLiteral("1 = 1"))
    {
        return db->probe().count("TrxDetail", where);
    }
    // The column name is put into the statement's text because a name cannot be bound; pass only
    // fixed names. The row is found by type and line number without the entry's number, so the
    // answer is certain only while a single entry has been posted. Lines count from 1.
    QString stored(const char* column, const char* recordType, int line)
    {
        return db->probe()
            .value(QStringLiteral("SELECT %1 FROM TrxDetail WHERE NoOrganisme = ? AND "
                                  "RecordType = ? AND Line_Number = ?")
                       .arg(QLatin1String(column)),
                   {QString::fromLatin1(kTeam), QString::fromLatin1(recordType), qint64(line)})
            .toText();
    }
    // Posts the balanced entry of the tests: rent paid from the bank.
    void composeRent(accounting::EcrituresForm* w)
    {
        // "500" is part of 5000 alone among the accounts, and the bank line takes the proposed
        // 12.50 as its credit, so the entry balances. The date is left to the caller, who then
        // presses CmdMemorise.
        addLine(w, "500", "12,5", "");
        addLine(w, "1000", "", "");
        w->txtCommentaires->setFocus();
        type(w->txtCommentaires, "Loyer d'avril");
    }

    // Declared before the host so that, even without TearDown, the host and its windows would be
    // destroyed first.
    std::unique_ptr<quorvane::testing::TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

// Follows one entry from the account list to the report: two lines of 12.50, a reversal, the
// stored rows, then the copy brought back by its number. The later steps depend on the first post
// having taken number G000001 in an empty database.
TEST_F(JournalWindow, APersonPostsAnEntryWithItsReversalAndShowsItAgain)
{
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "General Journal Entry by Anne Roy on " +
                                    QDate::currentDate().toString("yyyy-MM-dd"));
    // A hand-typed "AP" code stays out; the payable control account is offered.
    QStringList offered;
    for (int i = 0; i < w->CmbSomeGLNumbersNames->count(); ++i)
        offered << w->CmbSomeGLNumbersNames->itemText(i);
    // Four of the five accounts are listed in order of number; 5100 is absent. The match is exact,
    // including the padding after the type words.
    EXPECT_EQ(offered, QStringList({"1000 - Asset       -  Banque Nationale",
                                    "2100 - Liability    -  Fournisseurs",
                                    "4000 - Revenue -  Ventes", "5000 - Expense  -  Loyer"}));
    EXPECT_EQ(w->CmbSomeGLNumbersNames->currentIndex(), -1);

    // Part of the number chooses the expense account, which takes debits only.
    w->txtSelectGL->setFocus();
    type(w->txtSelectGL, "50");
    EXPECT_EQ(w->txtPosteGL->text(), "5000");
    EXPECT_TRUE(w->txtCredit->isReadOnly());
    EXPECT_FALSE(w->txtDebit->isReadOnly());
    typeAndLeave(w, w->txtDebit, "12,5");
    EXPECT_EQ(w->txtDebit->text(), amount("12.50 "));
    EXPECT_TRUE(w->cmdSave->isEnabled());
    press(w->cmdSave);
    EXPECT_EQ(column(w, 1), QStringList({"5000"}));
    EXPECT_EQ(column(w, 8), QStringList({"Expense"}));
    // The variance is credits less debits: 0.00 - 12.50 gives -12.50. Posting becomes possible
    // when it reaches zero, after the bank line adds its credit.
    EXPECT_EQ(w->lblVariance->text(), amount("-12.50 "));
    EXPECT_FALSE(w->CmdMemorise->isEnabled());
    // The second line is offered the other side, with nothing to add until an account is chosen.
    EXPECT_EQ(w->txtCredit->text(), amount("12.50 "));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    w->txtSelectGL->setFocus();
    // The search also looks in the account's name and ignores case: "banque" finds "Banque
    // Nationale". Choosing the account must not wipe the amount already proposed, which the next
    // check confirms.
    type(w->txtSelectGL, "banque");
    EXPECT_EQ(w->txtPosteGL->text(), "1000");
    EXPECT_EQ(w->txtCredit->text(), amount("12.50 "));
    press(w->cmdSave);
    EXPECT_EQ(w->lblVariance->text(), amount("0.00 "));
    EXPECT_TRUE(w->CmdMemorise->isEnabled());
    EXPECT_EQ(w->journalLines().totalDebit(), core::Money::fromCents(1250));

    w->txtCommentaires->setFocus();
    type(w->txtCommentaires, "  Loyer d'avril");
    typeAndLeave(w, w->txtDate, "20240405");
    // A reversal date earlier than the entry's own date is accepted: 2024-03-31 against
    // 2024-04-05. Both are typed as eight digits and get their dashes when the box is left.
    typeAndLeave(w, w->txtReversalDate, "20240331");
    EXPECT_EQ(w->txtReversalDate->text(), "2024-03-31");
    press(w->CmdMemorise);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "The number of this Entry will be 'G000001'.");

    // Two lines and their reversals, which take the lines back on their other sides.
    EXPECT_EQ(rows(), 4);
    // The entry's number stands in Transaction_Number on its own lines and in Reference on the
    // reversal lines, which is how the two sets are tied together.
    EXPECT_EQ(stored("Transaction_Number", "GL", 1), "G000001");
    EXPECT_EQ(stored("Reference", "GL reversed", 2), "G000001");
    EXPECT_EQ(stored("Description1", "GL", 2), "Loyer d'avril");
    EXPECT_EQ(stored("DebitGLAccount", "GL", 1), "5000");
    EXPECT_EQ(stored("CreditGLAccount", "GL", 1), "");
    // Compared as money and not as text, since the way a stored number is written out depends on
    // the engine.
    EXPECT_EQ(core::Money::fromText(stored("DebitAmount", "GL", 1)), core::Money::fromCents(1250));
    EXPECT_EQ(stored("CreditGLAccount", "GL reversed", 1), "5000");
    EXPECT_EQ(stored("DebitGLAccount", "GL reversed", 1), "");
    EXPECT_EQ(core::Money::fromText(stored("CreditAmount", "GL reversed", 1)),
              core::Money::fromCents(1250));
    EXPECT_TRUE(core::Money::fromText(stored("DebitAmount", "GL reversed", 1)).isZero());
    EXPECT_EQ(stored("DebitGLAccount", "GL reversed", 2), "1000");
    // The two dates change places between a line and its reversal: the line takes effect on
    // 2024-04-05 and names 2024-03-31, its reversal the other way round. Only the first ten
    // characters are compared, so a time after the date does not matter.
    EXPECT_EQ(stored("EffectiveDate", "GL", 1).left(10), "2024-04-05");
    EXPECT_EQ(stored("ReversedDate", "GL", 1).left(10), "2024-03-31");
    EXPECT_EQ(stored("EffectiveDate", "GL reversed", 1).left(10), "2024-03-31");
    EXPECT_EQ(stored("ReversedDate", "GL reversed", 1).left(10), "2024-04-05");
    EXPECT_EQ(stored("LastUpdatedBy", "GL", 1), "BOSS");
    // The window is empty again, and posting waits for the next balanced entry.
    EXPECT_EQ(w->gridImputations->model()->rowCount(), 0);
    EXPECT_TRUE(w->txtCommentaires->text().isEmpty());
    EXPECT_FALSE(w->CmdMemorise->isEnabled());

    // The posted entry comes back as a copy; its reversal lines are never shown.
    w->txtCopyOf->setFocus();
    // Typed key by key in lower case, to show that the box raises the letters itself before the
    // number is looked up.
    QTest::keyClicks(w->txtCopyOf, "g000001");
    EXPECT_EQ(w->txtCopyOf->text(), "G000001");
    enter(w->txtCopyOf);
    EXPECT_EQ(column(w, 1), QStringList({"5000", "1000"}));
    // A copied line shows 0.00 on the side it does not use, while a line typed in the window
    // leaves that cell empty, as LinesAreChangedAndErasedInPlace expects.
    EXPECT_EQ(column(w, 3), QStringList({"12.50 ", "0.00 "}));
    EXPECT_EQ(column(w, 2), QStringList({"Loyer", "Banque Nationale"}));
    EXPECT_EQ(w->txtCommentaires->text(), "Loyer d'avril");
    EXPECT_EQ(w->txtDate->toolTip(), " This date for entry G000001 is 2024-04-05 ");
    EXPECT_EQ(w->txtReversalDate->toolTip(), " This date for entry G000001 is 2024-03-31 ");
    EXPECT_EQ(w->lblVariance->text(), amount("0.00 "));
    ASSERT_TRUE(w->CmdRapport->isEnabled());

    press(w->CmdRapport);
    QString page;
    // The report is written as a file under the program folder, so the test looks for it by a part
    // of its name. If none is found the page stays empty and the checks below fail.
    QDirIterator it(programFolder(), {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.fileName().contains("GLentries"))
            page = QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(page.contains("GL entry no 'G000001' for Quor 'ACME'"));
    EXPECT_TRUE(page.contains("Date of entry: 2024-04-05 to reverse on 2024-03-31' "));
    EXPECT_TRUE(page.contains("Banque Nationale"));
    EXPECT_TRUE(page.contains("Totals"));

    // A number no entry carries clears the lines and says so.
    type(w->txtCopyOf, "G999999");
    w->cmdShowCopy->click();
    processEvents();
    EXPECT_EQ(messages.back().text, "No GL Entry has this number. ");
    EXPECT_EQ(w->gridImputations->model()->rowCount(), 0);
    EXPECT_EQ(w->lblVariance->text(), amount("0.00 "));
}

TEST_F(JournalWindow, ThreeLinesAndAReversalGiveSixRowsThatCancelOut)
{
    auto* w = open();
    ASSERT_TRUE(w);
    // One debit of 100 meets two credits, 60 and 40, so a reversal has to be made line by line and
    // not by exchanging a pair.
    addLine(w, "5000", "100", "");
    addLine(w, "2100", "", "60");
    addLine(w, "1000", "", "40");
    // The text is 300 characters long, 299 once its leading space is trimmed, and 250 of these are
    // kept. The quote within it would break a statement that carried the text unbound.
    const QString description = QString(" x'") + QString(297, QChar('y'));
    w->txtCommentaires->setText(description);
    w->txtDate->setText("2024-04-30");
    w->txtReversalDate->setText("2024-05-01");
    press(w->CmdMemorise);
    ASSERT_EQ(rows(), 6);
    EXPECT_EQ(stored("Description1", "GL", 3), description.trimmed().left(250));
    // Each account nets to zero once its reversal counts.
    for (const char* account : {"5000", "2100", "1000"}) {
        // For 5000 the debit of 100 is on the entry's line and the credit of 100 on the reversal;
        // for 2100 and 1000 it is the other way round. Each sum therefore covers one row of each
        // kind.
        const QString sum = db->probe()
                                .value("SELECT SUM(DebitAmount) FROM TrxDetail WHERE "
                                       "DebitGLAccount = ?",
                                       {QString::fromLatin1(account)})
                                .toText();
        const QString credit = db->probe()
                                   .value("SELECT SUM(CreditAmount) FROM TrxDetail WHERE "
                                          "CreditGLAccount = ?",
                                          {QString::fromLatin1(account)})
                                   .toText();
        EXPECT_EQ(core::Money::fromText(sum), core::Money::fromText(credit)) << account;
    }
    EXPECT_EQ(db->probe().count("TrxDetail", "RecordType = 'GL reversed' AND EffectiveDate LIKE "
                                             "'2024-05-01%'"),
              3);

    // Without the journal entries right nothing is posted, and no other window opens one.
    Session().UserPermissions = core::WithRightsChar(
        Session().UserPermissions, core::kAccountingPosition, core::kAccountingGLAccounts);
    // The right was taken away with the window already open, so the refusal shows that posting
    // reads the session's rights when the button is pressed. The entry is otherwise complete,
    // which leaves the missing right as the one reason to refuse.
    addLine(w, "5000", "1", "");
    addLine(w, "1000", "", "1");
    w->txtCommentaires->setText("x");
    w->txtDate->setText("2024-04-30");
    press(w->CmdMemorise);
    EXPECT_EQ(texts().last(),
              "Your security profile does not allow you to enter general journal entries.");
    EXPECT_EQ(rows(), 6);
    EXPECT_FALSE(accounting::OpenJournalEntry(*host, "G000001"));
}

TEST_F(JournalWindow, PostingRefusesWhatIsIncompleteAndReservesNothing)
{
    // Each case spoils one thing and keeps the others valid, so its message can only come from
    // that check. The description of blanks counts as none, and 2024-02-30 has the form of a date
    // but is not in the calendar.
    struct Case {
        const char* name;
        bool balanced;
        const char* description;
        const char* date;
        const char* reversal;
        const char* message;
    };
    for (const Case& c :
         {Case{"unbalanced", false, "x", "2024-04-05", "",
               "This entry is out of balance. It "
               "cannot be memorized."},
          Case{"no description", true, "   ", "2024-04-05", "",
               "Please enter a description, then try again."},
          Case{"no date", true, "x", "", "", "Please enter a date for this entry, then try again."},
          Case{"bad reversal", true, "x", "2024-04-05", "2024-02-30",
               "Please correct the reversal date for this entry, then try again."}}) {
        SCOPED_TRACE(c.name);
        // A new window for each case, closed at the end of the pass, keeps the lines of one case
        // from adding to the balance of the next.
        auto* w = open();
        ASSERT_TRUE(w);
        addLine(w, "5000", "10", "");
        if (c.balanced)
            addLine(w, "1000", "", "10");
        w->txtCommentaires->setText(QString::fromUtf8(c.description));
        w->txtDate->setText(QString::fromUtf8(c.date));
        w->txtReversalDate->setText(QString::fromUtf8(c.reversal));
        messages.clear();
        // The command stays enabled for the unbalanced entry too: it checks for itself.
        w->CmdMemorise->setEnabled(true);
        press(w->CmdMemorise);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
        EXPECT_TRUE(w->CmdMemorise->isEnabled());
        // Reserving a number adds a row to Transactions, so an empty table shows that the checks
        // ran before any number was taken. TrxDetail alone would not tell.
        EXPECT_EQ(db->probe().count("Transactions"), 0);
        EXPECT_EQ(rows(), 0);
        host->CloseChildWindow(w);
        processEvents();
    }
}

TEST_F(JournalWindow, CancelAtTheNumberKeepsItReservedAndAFailedBatchKeepsTheEntry)
{
    auto* w = open();
    ASSERT_TRUE(w);
    composeRent(w);
    w->txtDate->setText("2024-04-05");
    // Answers the box that announces the entry's number. By then the number is reserved: nothing
    // is posted, yet the next try gets G000002.
    answers.push_back(core::MsgAnswer::Cancel);
    press(w->CmdMemorise);
    EXPECT_EQ(rows(), 0);
    // After the cancel the two lines stay but the button is off, so the test turns it on itself
    // before trying again.
    EXPECT_FALSE(w->CmdMemorise->isEnabled());
    EXPECT_EQ(w->gridImputations->model()->rowCount(), 2);

    // The next try reserves another number; its batch fails, and the entry stays to post again.
    Session().dataServer = quorvane::testing::FailEveryBatch(Session().dataServer);
    w->CmdMemorise->setEnabled(true);
    answers.push_back(core::MsgAnswer::Ok);
    // The failed batch's retry is refused by the connection-lost dialog's "end" answer.
    press(w->CmdMemorise);
    EXPECT_TRUE(texts().join('\n').contains("'G000002'"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(w->gridImputations->model()->rowCount(), 2);
    EXPECT_EQ(w->txtCommentaires->text(), "Loyer d'avril");
    EXPECT_EQ(texts().last(), "This entry could not be saved. It stays on the screen; please try "
                              "again.");
    EXPECT_TRUE(w->CmdMemorise->isEnabled());
}

// Closing the window while a post whose answers were all lost cannot be told keeps the entry on
// screen: closed, it would be posted a second time from another window. Once the service answers,
// the close settles it and the entry stands once.
TEST_F(JournalWindow, ClosingWhileAPostIsStillUnknownKeepsTheEntryUntilItIsSettled)
{
    auto* w = open();
    ASSERT_TRUE(w);
    composeRent(w);
    w->txtDate->setText("2024-04-05");
    auto real = Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(real);
    Session().dataServer = losing;
    // One lost answer for each attempt the session allows. With fewer, a later attempt could learn
    // the outcome and the post would no longer be unknown.
    losing->lose = Session().MaxRetries;
    answers.push_back(core::MsgAnswer::Ok);
    press(w->CmdMemorise);
    EXPECT_TRUE(texts().join("|").contains("The save may have been stored; press again"))
        << texts().join("|").toStdString();
    // Taken as found instead of being compared with a fixed number: what matters is that neither
    // attempt to close changes it.
    const qint64 stored = rows();

    // The service stays unreachable for as many calls as the first close may make, so that close
    // cannot settle the post and must refuse. The second close finds the service answering again.
    losing->down = Session().MaxRetries;
    messages.clear();
    EXPECT_FALSE(host->CloseChildWindow(w));
    EXPECT_TRUE(texts().join("|").contains("is still not known"))
        << texts().join("|").toStdString();
    EXPECT_EQ(host->FindChildWindow(QString::fromLatin1(accounting::EcrituresForm::kWindowName)),
              w);
    EXPECT_EQ(w->gridImputations->model()->rowCount(), 2);
    EXPECT_EQ(rows(), stored);

    messages.clear();
    EXPECT_TRUE(host->CloseChildWindow(w));
    processEvents();
    Session().dataServer = real;
    EXPECT_EQ(rows(), stored);
    // A single header row means one reserved number: settling the post did not send the entry a
    // second time under another.
    EXPECT_EQ(db->probe().count("Transactions"), 1);
}

// Two lines share account 5000 with different amounts, so the checks can tell a change to the
// right line from a change to the first line of that account.
TEST_F(JournalWindow, LinesAreChangedAndErasedInPlace)
{
    auto* w = open();
    ASSERT_TRUE(w);
    addLine(w, "5000", "10", "");
    addLine(w, "5000", "20", "");
    addLine(w, "1000", "", "30");
    ASSERT_EQ(column(w, 0), QStringList({"1", "2", "3"}));

    // Clicking line 2 loads it unchanged; a new amount changes it, and line 3 comes next.
    clickLine(w, 1);
    EXPECT_EQ(w->cmdSave->text(), "&Modify this Line");
    EXPECT_EQ(w->txtDebit->text(), amount("20.00 "));
    // A line just loaded can be erased but not saved, as nothing has changed. Once its amount is
    // edited the two buttons trade places, so an erase cannot be pressed halfway through a change.
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->CmdErase->isEnabled());
    typeAndLeave(w, w->txtDebit, "25");
    EXPECT_FALSE(w->CmdErase->isEnabled());
    press(w->cmdSave);
    EXPECT_EQ(column(w, 3), QStringList({amount("10.00 "), amount("25.00 "), ""}));
    EXPECT_EQ(w->txtPosteGL->text(), "1000");
    EXPECT_EQ(w->txtCredit->text(), amount("30.00 "));
    EXPECT_EQ(w->lblVariance->text(), amount("-5.00 "));

    // Erasing line 1 renumbers the rest; the totals follow.
    clickLine(w, 0);
    press(w->CmdErase);
    EXPECT_EQ(column(w, 0), QStringList({"1", "2"}));
    EXPECT_EQ(column(w, 1), QStringList({"5000", "1000"}));
    EXPECT_EQ(w->lblVariance->text(), amount("5.00 "));
    EXPECT_EQ(w->cmdSave->text(), "&Add this Line");
    EXPECT_FALSE(w->CmdErase->isEnabled());

    // A revenue account takes no debit: the box is emptied and locked.
    w->txtSelectGL->setFocus();
    type(w->txtSelectGL, "4000");
    EXPECT_TRUE(w->txtDebit->isReadOnly());
    EXPECT_TRUE(w->txtDebit->text().isEmpty());
    // Nothing to add without an amount.
    w->cmdSave->setEnabled(true);
    press(w->cmdSave);
    EXPECT_EQ(texts().last(), "Please enter a Debit or Credit amount, then try again.");
    EXPECT_EQ(w->gridImputations->model()->rowCount(), 2);
}

TEST_F(JournalWindow, TheReadOnlyUserAndABranchUser)
{
    // Replaces the login made by SetUp, before the window opens. This user can compose an entry
    // and press the button; the refusal comes at the post, before a number is reserved.
    logIn("READONLY");
    auto* w = open();
    ASSERT_TRUE(w);
    composeRent(w);
    w->txtDate->setText("2024-04-05");
    press(w->CmdMemorise);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(db->probe().count("Transactions"), 0);
    host->CloseChildWindow(w);
    processEvents();

    // A user held to a branch finds it chosen; each line carries it and the grid shows it.
    logIn("BOSS");
    Session().BranchContactType = QStringLiteral("Succursale");
    // The quote in the branch's name checks that it is bound when stored. The count further down
    // has to double it, because there the name is written inside the condition.
    Session().SessionBranch = QStringLiteral("B'1");
    Session().CanViewAllBranches = false;
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ComboSuccursale->currentText(), "B'1");
    composeRent(w);
    // Four digits are read as month and day, and the current year is added.
    typeAndLeave(w, w->txtDate, "0405");
    EXPECT_EQ(w->txtDate->text(), QString::number(QDate::currentDate().year()) + "-04-05");
    press(w->CmdMemorise);
    EXPECT_EQ(rows("Succursale = 'B''1'"), 2);
    // Without a reversal date the entry gives only its two lines, and the column holds null, not
    // an empty text.
    EXPECT_EQ(rows("ReversedDate IS NULL"), 2);
}

TEST_F(JournalWindow, TheLedgerOpensAPostedEntry)
{
    auto* w = open();
    ASSERT_TRUE(w);
    composeRent(w);
    w->txtDate->setText("2024-04-05");
    press(w->CmdMemorise);
    // Closed first, so that OpenJournalEntry has to open a window and load the entry from the
    // database instead of finding its lines still on the screen.
    host->CloseChildWindow(w);
    processEvents();
    auto* shown = accounting::OpenJournalEntry(*host, QStringLiteral("G000001"));
    ASSERT_TRUE(shown);
    processEvents();
    EXPECT_EQ(shown->txtCopyOf->text(), "G000001");
    EXPECT_EQ(shown->gridImputations->model()->rowCount(), 2);
    EXPECT_EQ(shown->txtReversalDate->toolTip(), " There is no reversal date for entry G000001 ");
}

// An amount the entry cannot hold, or a text that is not wholly a number, is refused when its
// box is left, and never becomes a line: two such amounts would otherwise seem to balance, and
// "1O0.00" would be posted as 1.00.
TEST_F(JournalWindow, AnAmountBeyondWhatTheEntryHoldsIsRefusedWhenLeft)
{
    auto* w = open();
    ASSERT_TRUE(w);
    const QString large = QStringLiteral("This number is too large to be kept. Please correct it.");
    const auto notANumber = [](const char* t) {
        return QStringLiteral("\"%1\" is not a number. Please correct it.").arg(QLatin1String(t));
    };
    // The second field holds the message expected, for either kind of refusal. "1e15" is read as a
    // number and is too large; "1O0.00" has a letter O among its digits, "12,50,3" has two
    // separators, and "-" has no digit.
    const struct {
        QString typed, tooLarge;
    } cases[] = {{QStringLiteral("99999999999999999999"), large},
                 {QStringLiteral("1e15"), large},
                 {QString(30, QLatin1Char('9')), large},
                 {QStringLiteral("1O0.00"), notANumber("1O0.00")},
                 {QStringLiteral("12,50,3"), notANumber("12,50,3")},
                 {QStringLiteral("-"), notANumber("-")}};
    for (const auto& [typed, tooLarge] : cases) {
        SCOPED_TRACE(typed.toStdString());
        messages.clear();
        w->txtSelectGL->setFocus();
        type(w->txtSelectGL, "50");
        // The box is left once here and the refusal is checked; the messages are then cleared, so
        // the press below is counted by itself.
        typeAndLeave(w, w->txtDebit, typed);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, tooLarge);
        EXPECT_EQ(w->txtDebit->text(), typed) << "kept as typed, to be corrected";
        // The click on the save leaves the box: one press, one refusal.
        messages.clear();
        press(w->cmdSave);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().text, tooLarge);
        EXPECT_EQ(w->gridImputations->model()->rowCount(), 0);
        // Corrected before the next try, as a person does.
        w->txtDebit->clear();
    }
    EXPECT_EQ(rows(), 0);
}

} // namespace

namespace
{

// The store holds its window's rule for every caller: an amount it cannot hold, or a text that
// is not wholly a number, is never posted clamped, wrapped or by its leading digits.
TEST_F(JournalWindow, TheStorePostsOnlyAmountsTheEntryHolds)
{
    accounting::JournalStore store(Session());
    const struct {
        const char* typed;
        bool posts;
    } cases[] = {{"99999999999999999999", false},
                 {"1e15", false},
                 {"8S.00", false},
                 {"-", false},
                 {"12,50", true}};
    // Both lines carry the same text, so the entry would look balanced whatever the amount. Only
    // the check of the amount itself can refuse it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        accounting::JournalLines lines;
        accounting::JournalLine debit;
        debit.debitAccount = QStringLiteral("5000");
        debit.debitText = QString::fromLatin1(c.typed);
        lines.add(debit);
        accounting::JournalLine credit;
        credit.creditAccount = QStringLiteral("1000");
        credit.creditText = QString::fromLatin1(c.typed);
        lines.add(credit);
        // The three results go together: when the lines are not held, postStatements gives an
        // empty batch, and post answers false for it instead of taking nothing to do as a success.
        EXPECT_EQ(lines.held(), c.posts);
        const core::SqlBatch batch = store.postStatements(
            QStringLiteral("G-7"), {QStringLiteral("Loyer"), QStringLiteral("2024-04-05"), {}},
            lines, core::ServerNow(Session()));
        EXPECT_EQ(batch.isEmpty(), !c.posts);
        EXPECT_EQ(store.post(batch), c.posts);
    }
    // The two rows come from the last case alone, whose "12,50" is stored as 1250 cents. The third
    // field given to postStatements, the reversal date, is empty, so no reversal lines are added.
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(core::Money::fromText(stored("DebitAmount", "GL", 1)), core::Money::fromCents(1250));
}

TEST_F(JournalWindow, TheStoreRefusesAPostingItsWindowWouldRefuse)
{
    // The same batch serves each case, written by hand and past the store's own statements, so
    // that the session alone decides whether it is stored.
    const core::SqlBatch batch{core::SqlStatement(
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, RecordType, Transaction_Number) "
                       "VALUES (?, 'GL', 'G-1')"),
        {QString::fromLatin1(kTeam)})};
    // The case that posts comes last because the table is not emptied between cases: the earlier
    // ones expect no row at all. The first user has the right but is read-only, the second can
    // write but lacks the right, so each reason is tried by itself.
    const struct {
        const char *name, *user;
        bool journalRight, posts;
    } cases[] = {{"the read-only user", "READONLY", true, false},
                 {"a user without the journal right", "BOSS", false, false},
                 {"a user with it", "BOSS", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logIn(c.user);
        if (!c.journalRight)
            Session().UserPermissions =
                core::WithRightsChar(Session().UserPermissions, core::kAccountingPosition,
                                     15 & ~core::kAccountingJournalEntries);
        accounting::JournalStore store(Session());
        // The count is taken before each case and compared with what follows, since reserveNumber
        // adds one row when it succeeds. A refusal gives an empty number and leaves the table as
        // it was.
        const qint64 before = db->probe().count("Transactions");
        EXPECT_EQ(store.reserveNumber().isEmpty(), !c.posts);
        EXPECT_EQ(db->probe().count("Transactions"), before + (c.posts ? 1 : 0));
        EXPECT_EQ(store.post(batch), c.posts);
        EXPECT_EQ(rows(), c.posts ? 1 : 0);
    }
}

} // namespace
