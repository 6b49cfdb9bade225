// The financial statements command offscreen on a real engine, as a person uses it: the chart
// of accounts opened, a period typed, "États Financiers" pressed, the questions answered, the
// trial balance read in the viewer and its links followed, the export file found.
#include "accounting/accounting_module.h"
#include "accounting/chart/postes_gl_form.h"
#include "contacts/contact_tables.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/web_page_probe.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/web_view.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quorvane;
using core::MsgAnswer;
using core::Session;

namespace
{

// Runs the trial balance command of the chart of accounts window against a test database and
// checks what a person would meet: the questions asked, the pages and CSV files on disk, the
// viewer that opens. Statements builds the scene for each test, a logged-in user, five accounts
// and three transaction lines, and takes it down again. The tests queue replies in answers before
// pressing the button, since the command asks its questions while the press is still being
// handled, then read messages to see what was asked. Files are looked for below programFolder():
// the pages in the user's statements folder, the exports in ACCESS.
constexpr char kTeam[] = "ACME";

// A file that is missing or cannot be opened reads as an empty string, so an emptiness check in a
// test covers both cases. The bytes are taken as UTF-8.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// GoogleTest builds a new fixture object for each test, so db and host start fresh. The default
// locale and the URL opener belong to the whole process, and TearDown has to put them back.
class Statements : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // French Canada writes 100,00 with a comma. The pages follow this default locale, while
        // the accounts export keeps the dot.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        // The export test inserts a contact, so the contact tables are registered although no
        // contact window is opened here.
        contacts::RegisterContactTables(registry.schema);
        db = std::make_unique<quorvane::testing::TestDatabase>();
        quorvane::testing::SessionBuilder b(*db);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without a
        // logged-in user. ACME and BOSS also name the folders the pages go to.
        ASSERT_TRUE(b.team(kTeam).user("BOSS").logIn()) << b.error().toStdString();
        Session().UiLanguage = QStringLiteral("FRENCH");
        host = std::make_unique<quorvane::testing::TestWindowHost>();

        // CAR and CAP mark the receivable and payable control accounts; the export test expects
        // 1100 and 2100 from them on the row of account 4000. That account's name holds characters
        // HTML reserves, which the pages must escape and the CSV must leave alone.
        const struct {
            const char* number;
            const char* name;
            const char* type;
            const char* code;
        } chart[] = {{"1000", "Banque", "Actif", "Banque"},
                     {"1100", "Clients", "Actif", "CAR"},
                     {"2100", "Fournisseurs", "Passif", "CAP"},
                     {"4000", "Ventes & <b>Services</b>", "Revenu", ""},
                     {"5000", "Loyer", "Dépense", ""}};
        for (const auto& a : chart)
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, Obsolete) "
                "VALUES (?, ?, ?, ?, ?, 0)",
                {u(kTeam), u(a.number), u(a.name), u(a.type), u(a.code)}));
        // An invoice of the period with its receipt, and a rent cheque of the year before.
        document("F1", "AR", "Encaissé", "2024-03-01", "", "4000", 100.00, 0);
        // The receipt is a second line of F1, with revision -1 and the bank debited. F1 already
        // has its row in Transactions, so none is written again.
        document("F1", "AR", "Encaissé", "2024-03-05", "1000", "", 100.00, -1, false);
        document("C1", "AP", "Encaissé", "2023-06-01", "5000", "", 40.00, 0);
    }
    void TearDown() override
    {
        // The export test's opener holds a reference to a variable of the test body, which is gone
        // by now, so it is dropped first.
        core::SetUrlOpener({});
        QLocale::setDefault(QLocale::c());
        host.reset();
        // Deletions postponed with deleteLater wait for an event loop, and none runs here. They
        // are carried out by hand while the database is still there for the windows being
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // Writes one line of a document and, unless header is false, its row in Transactions. The
    // amount goes to each side that names an account and a side without one gets 0.00: with
    // debitAccount empty and creditAccount 4000, 100.00 is a credit alone. Both tables get the
    // invoice number N/A, so that line and header agree. An ASSERT that fails here returns from
    // this helper, not from the test that called it.
    void document(const char* number, const char* type, const char* status, const char* date,
                  const char* debitAccount, const char* creditAccount, double amount, int revision,
                  bool header = true)
    {
        if (header) {
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
                "Trx_Date, Invoice_Number, BankAccountGL) VALUES (?, ?, ?, ?, ?, 'N/A', '1000')",
                {u(kTeam), u(number), u(type), u(status), u(date)}));
        }
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, CreditAmount, "
            "Revision) VALUES (?, ?, ?, 'N/A', ?, ?, ?, ?, ?, ?)",
            {u(kTeam), u(number), u(type), u(date), u(debitAccount), debitAccount[0] ? amount : 0.0,
             u(creditAccount), creditAccount[0] ? amount : 0.0, qint64(revision)}));
    }
    static QString u(const char* s) { return QString::fromUtf8(s); }

    // EXPECT is used because ASSERT returns without a value and does not compile in a method that
    // returns a pointer. Callers assert on the result, which is null when the window is missing or
    // of another class.
    accounting::PostesGLForm* open()
    {
        auto* w = qobject_cast<accounting::PostesGLForm*>(host->ShowChildWindow("PostesGLForm"));
        EXPECT_TRUE(w);
        if (w) {
            w->activate();
            processEvents();
        }
        return w;
    }
    // Goes through key events, as typing does, so the field emits textEdited; setText would emit
    // textChanged alone. Deleting the selection first leaves nothing of the old date beside the
    // new one.
    static void retype(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // The team and user folders repeat what SetUp logs in with, and the last folder is spelled
    // without its accent.
    QString statementsFolder() const
    {
        return programFolder() + QStringLiteral("/ACME/BOSS/Etats Financiers/");
    }

    std::unique_ptr<quorvane::testing::TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

// Follows the pages as a reader would: the trial balance, its first link to revenue and expenses,
// then that page's second link to the balance sheet.
TEST_F(Statements, TheTrialBalanceIsShownAndLinksToTheOtherPages)
{
    auto* w = open();
    ASSERT_TRUE(w);
    // An account on the card, so that the ledger page with the button opens.
    w->txtFindGL->setText(QStringLiteral("4000"));
    QTest::mouseClick(w->CmdFind, Qt::LeftButton);
    processEvents();
    w->tabPostesGL->setCurrentIndex(2);
    processEvents();
    retype(w->txtDateFin, QStringLiteral("2024-12-31"));
    retype(w->txtDateDebut, QStringLiteral("2024-01-01"));
    // Moving the focus to the grid takes it from the start date, and a QLineEdit emits
    // editingFinished when it loses the focus. The window can thus take up the typed period before
    // the button is pressed.
    w->gridImputations->setFocus();
    processEvents();
    messages.clear();
    // No asks for the pages without the export, which is why the ACCESS folder must not exist at
    // the check further down.
    answers.push_back(MsgAnswer::No);
    QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
    processEvents();

    // The size is asserted, not merely expected, because the next lines index messages[0].
    ASSERT_EQ(messages.size(), 1u) << texts().join('\n').toStdString();
    EXPECT_EQ(messages[0].text, "Voulez-vous également exporter vos données comptables?");
    EXPECT_EQ(messages[0].icon, core::MsgIcon::Information);
    EXPECT_EQ(messages[0].buttons, core::MsgButtons::YesNoCancel);

    const QString trial = statementsFolder() + QStringLiteral("ACME - Balance de Verification.htm");
    const QString revenue =
        statementsFolder() +
        QStringLiteral(
            "ACME - Revenus et Depenses pour la periode du 2024-01-01 au 2024-12-31.htm");
    const QString html = fileText(trial);
    ASSERT_FALSE(html.isEmpty());
    // The revenue with its escaped name, the period's figures in the regional decimal mark,
    // the rent of the year before left out of the period.
    EXPECT_TRUE(html.contains(QStringLiteral("&nbsp;Ventes &amp; &lt;b&gt;Services&lt;/b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral(">100,00</font></TD>")));
    EXPECT_TRUE(QFile::exists(revenue));
    EXPECT_FALSE(QDir(programFolder() + QStringLiteral("/ACCESS")).exists());

    auto* viewer = qobject_cast<shared_windows::SavoirForm*>(host->FindChildWindow("SavoirForm"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), "Balance de Vérification");
    core::WebView* view = viewer->browser();
    // The page loads in its own time, so a single look at the location could come too early. The
    // browser gives the path percent-encoded and it is decoded first, since the folder and the
    // file name hold spaces.
    EXPECT_EQ(quorvane::testing::EvaluateUntil(
                  view, QStringLiteral("decodeURIComponent(location.pathname)"), trial)
                  .toStdString(),
              trial.toStdString());
    // The name shows as the text it is: no element was made of it.
    EXPECT_EQ(
        quorvane::testing::EvaluateUntil(
            view,
            QStringLiteral("String(document.body.innerText.includes('Ventes & <b>Services</b>'))"),
            QStringLiteral("true")),
        "true");
    // A link clicked as a person would, once the page showing has its links.
    const auto follow = [&](int link, const QString& target) {
        // The script can be repeated: it clicks when the page shown is not the target and the link
        // exists, and gives back the present path each time. arg fills the lowest marker first, so
        // target takes %1 and link then fills both places of %2.
        const QString script =
            QStringLiteral("(function() { const here = decodeURIComponent(location.pathname);"
                           " if (here !== '%1' && document.links.length > %2)"
                           " document.links[%2].click(); return here; })()")
                .arg(target)
                .arg(link);
        return quorvane::testing::EvaluateUntil(view, script, target).toStdString();
    };
    EXPECT_EQ(follow(0, revenue), revenue.toStdString());
    const QString sheet =
        statementsFolder() + QStringLiteral("ACME - BILAN en date du 2024-12-31.htm");
    // The index counts the links of the page now showing, which is the revenue page after the step
    // before, so these two calls cannot change places.
    EXPECT_EQ(follow(1, sheet), sheet.toStdString());
    // The list is where it was.
    EXPECT_EQ(w->txtPosteGL->text(), "4000");
}

TEST_F(Statements, ExportWritesTheFourFilesAndOffersTheDesktopDatabase)
{
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Contacts (NoOrganisme, ContactNumber, ContactType, Numero, ContactName, "
        "Inactive) "
        "VALUES ('ACME', 'ACME Client 1', 'Client', '1', 'Roy', 0)"));
    auto* w = open();
    ASSERT_TRUE(w);
    // Without a start date the whole past falls in the period. The row of 4000 below therefore has
    // an initial balance of 0.00, credits of 100.00 and a final balance of 100.00.
    w->txtDateDebut->setText(QString());
    w->txtDateFin->setText(QStringLiteral("2024-12-31"));
    QList<QUrl> opened;
    // Records the address instead of launching a program; true tells the caller that it was
    // opened.
    core::SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    messages.clear();
    answers = {MsgAnswer::Yes};
    QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
    processEvents();
    const QString folder = programFolder() + QStringLiteral("/ACCESS/");
    // Splitting at LF leaves the CR on each line and one empty item after the last line end. Three
    // transaction lines thus give five items: the column names, the three lines and the empty one.
    const auto lines = [&](const char* name) {
        QFile f(folder + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
    };
    const QList<QByteArray> accounts = lines("GLaccounts.csv");
    ASSERT_GE(accounts.size(), 6);
    // Item 0 holds the column names, so the fourth account by number is item 4.
    EXPECT_EQ(accounts[4],
              QByteArray("\"ACME\",\"4000\",\"Revenu\",\"\",\"2100\",\"1100\",\"Ventes & "
                         "<b>Services</b>\",\"\",\"0.00\",\"0.00\",\"100.00\","
                         "\"100.00\",\"2024-12-31\"\r"));
    // The rent of the year before is in the books since there is no start date.
    EXPECT_TRUE(accounts[5].startsWith("\"ACME\",\"5000\",\"D\xE9pense\",\"\",\"2100\""));
    // The three lines by date, the two documents by number, the one contact; each file ends
    // with its last line's CR LF.
    const QList<QByteArray> trx = lines("TrxDetail.csv");
    ASSERT_EQ(trx.size(), 5);
    // The stored status Encaissé is exported as Cashed. C1 leads because its date in 2023 is the
    // earliest.
    EXPECT_TRUE(trx[1].startsWith("\"ACME\",\"C1\",\"0\",\"AP\",\"Cashed\""));
    EXPECT_TRUE(trx[2].startsWith("\"ACME\",\"F1\",\"0\",\"AR\",\"Cashed\""));
    // The receipt shows the date of its invoice's header beside its own: 2024-03-01 from
    // Transactions, then 2024-03-05 from the line.
    EXPECT_TRUE(trx[3].contains("\"2024-03-01\",\"2024-03-05\""));
    const QList<QByteArray> documents = lines("Transactions.csv");
    ASSERT_EQ(documents.size(), 4);
    EXPECT_TRUE(documents[1].startsWith("\"ACME\",\"C1\""));
    const QList<QByteArray> contacts = lines("AccountingContacts.csv");
    ASSERT_EQ(contacts.size(), 3);
    EXPECT_TRUE(contacts[1].startsWith("0,\"ACME Client 1\",\"ACME\""));
    // No desktop database yet: no question after the export's own.
    EXPECT_EQ(messages.size(), 1u) << texts().join('\n').toStdString();
    EXPECT_TRUE(opened.isEmpty());

    QFile mdb(folder + QStringLiteral("QuorvaneAccountingData.mdb"));
    // An empty file is enough, since the second question depends on the file being there and not
    // on what it holds.
    ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
    mdb.close();
    messages.clear();
    answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(messages.back().text,
              "Voulez-vous démarrer votre base de données Access pour la Comptabilité?");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), mdb.fileName());
}

TEST_F(Statements, AnExportThatFailsIsNamedAndTheOthersAreWritten)
{
    auto* w = open();
    ASSERT_TRUE(w);
    const QString folder = programFolder() + QStringLiteral("/ACCESS/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile held(folder + QStringLiteral("Transactions.csv"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    held.write("earlier");
    held.close();
    // The file can no longer be written, which makes its export fail, but the test can still read
    // it back.
    held.setPermissions(QFile::ReadOwner);
    messages.clear();
    answers = {MsgAnswer::Yes};
    QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
    processEvents();
    // The export question, then one error. The failure does not stop the other three files, as the
    // loop at the end checks.
    ASSERT_EQ(messages.size(), 2u) << texts().join('\n').toStdString();
    EXPECT_EQ(messages[1].text, "Ce fichier n'a pas pu être écrit :\n" + held.fileName());
    EXPECT_EQ(messages[1].icon, core::MsgIcon::Critical);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    // The old content has to survive, so the export may not empty the file before it knows that it
    // can write it.
    EXPECT_EQ(held.readAll(), QByteArray("earlier"));
    for (const char* name : {"GLaccounts.csv", "TrxDetail.csv", "AccountingContacts.csv"})
        EXPECT_TRUE(QFile::exists(folder + QLatin1String(name))) << name;
}

TEST_F(Statements, ASecondPressWhileTheStatementsRunStartsNothing)
{
    auto* w = open();
    ASSERT_TRUE(w);
    int asked = 0;
    // The button pressed again while the first command waits for its answer.
    core::SetMessageHandler([&](const core::MessageRequest&) {
        // The second press arrives while the first is still inside its question. Comparing with 1
        // keeps this finite: if the nested press did ask, asked would become 2 and the handler
        // would simply answer.
        if (++asked == 1)
            QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
        return MsgAnswer::Yes;
    });
    QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
    processEvents();
    // A single question means the nested press returned without starting a run; the file shows
    // that the first run still went on to its end.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(programFolder() + QStringLiteral("/ACCESS/TrxDetail.csv")));
    // Once it has ended, the button works again.
    QTest::mouseClick(w->CmdTrialBalance, Qt::LeftButton);
    // One more question and not two, because there is no .mdb file in the folder to bring up the
    // second one.
    EXPECT_EQ(asked, 2);
}

TEST_F(Statements, BranchesAreCheckedAndCancelDoesNothing)
{
    Session().BranchContactType = QStringLiteral("Succursale");
    auto* w = open();
    ASSERT_TRUE(w);
    w->ComboSuccursale->addItems({QStringLiteral("Consolidé"), QStringLiteral("S1")});
    // Adding items to an empty combo box selects the first, so the selection is cleared to reach
    // the case where nothing is chosen.
    w->ComboSuccursale->setCurrentIndex(-1);
    messages.clear();
    w->CmdTrialBalance_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Veuillez choisir une Succursale ou 'Consolidé' puis essayez à nouveau.");
    EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);

    w->ComboSuccursale->setCurrentIndex(1);
    messages.clear();
    answers = {MsgAnswer::Cancel};
    w->CmdTrialBalance_Click();
    EXPECT_EQ(messages.size(), 1u);
    // This has to be checked before the No answer below, which makes the folder. Cancel ends the
    // command before a page is written.
    EXPECT_FALSE(QDir(statementsFolder()).exists());

    answers = {MsgAnswer::No};
    w->CmdTrialBalance_Click();
    EXPECT_TRUE(
        QFile::exists(statementsFolder() +
                      QStringLiteral("ACME - Balance de Verification pour la Succursale S1.htm")));
    // The balance sheet's name carries no branch.
    EXPECT_TRUE(QFile::exists(statementsFolder() + QStringLiteral("ACME - BILAN en date du ") +
                              w->txtDateFin->text() + QStringLiteral(".htm")));
}

} // namespace

namespace
{

// The combo box is still empty, so S2 can come from the session alone. The command must go ahead
// with it and not stop for a missing choice, as it does in the test before.
TEST_F(Statements, AUserHeldToABranchGetsThatBranchBeforeTheListIsFilled)
{
    Session().BranchContactType = QStringLiteral("Succursale");
    Session().CanViewAllBranches = false;
    Session().SessionBranch = QStringLiteral("S2");
    auto* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ComboSuccursale->count(), 0);
    answers = {MsgAnswer::No};
    w->CmdTrialBalance_Click();
    EXPECT_TRUE(
        QFile::exists(statementsFolder() +
                      QStringLiteral("ACME - Balance de Verification pour la Succursale S2.htm")));
}

} // namespace
