// The commercial history on a real engine: what each list reads of the team's documents, and a
// person working the card's invoice and line frames offscreen.
#include "contacts/contacts_module.h"
#include "contacts/contacts_session.h"
#include "contacts/history/contact_history.h"
#include "contacts/history/contact_history_panel.h"
#include "contacts/window/contacts_form.h"
#include "core/data/database_probe.h"
#include "core/data/row_reader.h"
#include "core/data/sql_data_server.h"
#include "core/testing/fake_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fit.h"
#include "core/ui/recordset_model.h"
#include "core/values/rights_string.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace quorvane;
using namespace quorvane::contacts;
using core::FieldValue;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// The ContactNumber of the contact that SetUp inserts. header() and line() file their rows under
// it, so a test names a contact itself just where it wants another one or another spelling.
const QString kCustomer = QStringLiteral("ACME Client CT1");

// Transaction numbers in the order the document windows were asked for them. It is a global, so it
// outlives each test, and SetUp empties it.
QStringList gOpened;

// Stands for a document window: its entry commands record the documents asked for.
QWidget* makeDocumentWindow(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* number = new QLineEdit(w);
    number->setObjectName(QStringLiteral("TxtTransaction_Number"));
    // A new child widget counts as visible to its parent until something hides it. The check in
    // the invoice test that FrameFind is not visible therefore proves that opening a document from
    // the list hid it.
    auto* find = new QFrame(w);
    find->setObjectName(QStringLiteral("FrameFind"));
    auto* show = new QPushButton(w);
    show->setObjectName(QStringLiteral("CmdShowDetails"));
    // The box is read when the button is clicked, not when the window is built, so whatever number
    // the caller typed before the click is recorded. With w as the context object, the connection
    // ends with the window that owns the box.
    QObject::connect(show, &QPushButton::clicked, w, [number] { gOpened << number->text(); });
    return w;
}

// Gives each test a fresh database with one logged-in user and one contact, and helpers that write
// documents directly into the tables. Tests then go one of two ways: they call ContactHistory and
// compare its recordsets through column(), or they open the card with openCard(), press its
// buttons and compare the grids through shown(). Rows must be written before the read that is
// meant to list them.
class History : public quorvane::testing::SharedWindowsFixture
{
protected:
    void SetUp() override
    {
        SharedWindowsFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        contacts::RegisterModule(registry);
        // The two document windows are replaced by the recording ones above. The lambda keeps the
        // pointer by value, which stays valid after the loop because it points to a string
        // literal.
        for (const char* name : {"FormFactures", "FormCheques"})
            core::Windows().add(QString::fromLatin1(name), [name](core::WindowHost&) {
                return makeDocumentWindow(QString::fromLatin1(name));
            });
        gOpened.clear();
        db = std::make_unique<TestDatabase>();
        // The second call starts from the result of the first, so both changes stand in the string
        // given to the user. The invoice and cheque flags share one position and are therefore
        // combined with a bitwise or.
        QString rights = core::WithRightsChar(core::NewTeamAdministratorRights(), 10, 127);
        rights = core::WithRightsChar(rights, core::kAccountingPosition,
                                      core::kAccountingInvoices | core::kAccountingCheques);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown.
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .rights(rights)
                        .logIn());
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, Inactive, Obsolete) VALUES ('ACME', 'Client', 'CT1', ?, "
                           "'Roy', 0, 0)"),
            {kCustomer}));
    }
    void TearDown() override
    {
        // The order matters: first the base fixture's own tear-down, then the thread's
        // connections, then the session's hold on the data server, and the database last, so that
        // nothing above it still uses it when it goes. The session is shared by all tests, so its
        // data server has to be dropped explicitly.
        SharedWindowsFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
    }
    // Writes one current document header. Its Trx_Number is the number with "N-" in front, so F1
    // is shown as N-F1, which lets a test tell the two columns apart. Without a paid amount the
    // column stays null, and without a contact the header goes to kCustomer. The ASSERT ends just
    // this helper: the failure is recorded, but the calling test goes on.
    void header(const char* team, const char* number, const char* type, const char* status,
                const char* date, FieldValue total, FieldValue paid = FieldValue::null(),
                const char* contact = nullptr)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                           "Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, Trx_Amount, "
                           "ContactNumber, Invoice_Number) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, "
                           "'N/A')"),
            {team, number, type, status, QStringLiteral("N-") + QLatin1String(number), date, total,
             paid, contact ? QString::fromUtf8(contact) : kCustomer}))
            << db->probe().lastError().toStdString();
    }
    // Writes one detail line, with both amounts fixed at 10 and the contact always kCustomer,
    // whatever contact the header has. The line needs no header to exist, which some tests rely
    // on.
    void line(const char* team, const char* number, const char* type, const char* date,
              const char* debit, const char* credit, const char* description = "", int deleted = 0,
              int obsolete = 0, int givenNumber = 0)
    {
        // A document's lines numbered in turn, as a document stores them once each, unless the
        // line is another version of a numbered one; the database tells documents apart
        // whatever the case.
        int& last = lineNumbers[QStringLiteral("%1 %2 %3").arg(team, number, type).toCaseFolded()];
        // A given number is used as it stands; otherwise the document's counter moves on by one.
        // Lines written for "ACME F7 AR" and then "Acme f7 Ar" fold to the same key and so get
        // numbers 1 and 2.
        const int lineNumber = givenNumber > 0 ? givenNumber : ++last;
        last = std::max(last, lineNumber);
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                           "Line_Number, Revision, EffectiveDate, DebitGLAccount, CreditGLAccount, "
                           "DebitAmount, CreditAmount, Description1, ContactNumber, Deleted, "
                           "Obsolete) VALUES (?, ?, ?, ?, 0, ?, ?, ?, 10, 10, ?, ?, ?, ?)"),
            {team, number, type, lineNumber, date, debit, credit, QString::fromUtf8(description),
             kCustomer, deleted, obsolete}))
            << db->probe().lastError().toStdString();
    }
    QHash<QString, int> lineNumbers;
    // Collects one field over all rows in the recordset's own order, so comparing the result
    // checks the sorting as well as the content.
    static QStringList column(const core::Recordset& rs, const char* name)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << core::RowReader(rs, r).text(QString::fromLatin1(name));
        return out;
    }
    // Reads the display text from the grid's model, so it covers rows that are scrolled out of
    // sight. The index c is the model's column, which stays the same if the view moves its columns
    // about.
    static QStringList shown(QTableView* g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, c).data().toString();
        return out;
    }
    // Opens the card and loads kCustomer the way a user does, by typing the number and pressing
    // the button. It returns null if the window is missing or of another class. GoogleTest's
    // ASSERT macros need a void function, so each caller has to check the result itself.
    ContactsForm* openCard()
    {
        auto* form = qobject_cast<ContactsForm*>(host->ShowChildWindow("ContactsForm"));
        if (!form)
            return nullptr;
        form->activate();
        form->findChild<QLineEdit*>("TxtContactNumber")->setText(kCustomer);
        form->findChild<QPushButton*>("CmdShowDetails")->click();
        QApplication::processEvents();
        return form;
    }
    static void clickCell(QTableView* g, int row, int column)
    {
        // Item views take mouse events on their viewport, and visualRect() is in viewport
        // coordinates, so the click has to go there and not to the table itself. The cell must be
        // laid out and in view for its rectangle to be usable.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, column)).center());
        QApplication::processEvents();
    }

    // Held by pointer so that TearDown can choose the moment the database goes, after the session
    // has let go of it.
    std::unique_ptr<TestDatabase> db;
};

TEST_F(History, AnotherTeamsDocumentsAndReservedNumbersShowNowhere)
{
    // Both teams' documents carry the same contact number, so the team alone keeps them apart. The
    // numbers end in the team's name: FACME against FOTHER.
    for (const char* team : {"ACME", "OTHER"}) {
        const QString t = QString::fromLatin1(team);
        header(team, qPrintable("F" + t), "AR", "À Recevoir", "2026-01-05", 100.0);
        header(team, qPrintable("C" + t), "AP", "Encaissé", "2026-01-05", 50.0);
        header(team, qPrintable("P" + t), "PO", "Engagé", "2026-01-05", 70.0);
        line(team, qPrintable("F" + t), "AR", "2026-01-05", "1000", "4000");
        line(team, qPrintable("P" + t), "PO", "2026-01-05", "", "", "papier");
    }
    // A reserved number and a spoiled cheque are listed nowhere.
    header("ACME", "FDEL", "AR", "Deleted", "2026-01-05", 1.0);
    header("ACME", "CDES", "AP", "Destroyed", "2026-01-05", 1.0);
    header("ACME", "PDES", "PO", "Destroyed", "2026-01-05", 1.0);
    ContactHistory h(core::Session());
    ASSERT_EQ(h.ShowFactures(kCustomer), HistoryRead::Read);
    EXPECT_EQ(column(h.FactureData, "Transaction_Number"), QStringList{"FACME"});
    // A wrongly counted row would show in the sum: the other team's invoice would make it 200.00
    // and the reserved number 101.00.
    EXPECT_EQ(h.invoiceFigures->totalDue().toText(), "100.00");
    ASSERT_EQ(h.ShowCheques(kCustomer), HistoryRead::Read);
    // Cheques and orders arrive in the same FactureData as the invoices. Each Show call replaces
    // it, so a result has to be checked before the next call.
    EXPECT_EQ(column(h.FactureData, "Transaction_Number"), QStringList{"CACME"});
    ASSERT_EQ(h.ShowCommandes(kCustomer), HistoryRead::Read);
    EXPECT_EQ(column(h.FactureData, "Transaction_Number"), QStringList{"PACME"});
    ASSERT_EQ(h.ShowLignes(kCustomer, LineKind::Other, "", "", ""), HistoryRead::Read);
    // LineKind::Other takes in invoice and order lines together. Both lines have the same date, so
    // the document number decides their order.
    EXPECT_EQ(column(h.LignesData, "Transaction_Number"), (QStringList{"FACME", "PACME"}));
    ASSERT_EQ(h.ShowLignes(kCustomer, LineKind::Orders, "", "", ""), HistoryRead::Read);
    EXPECT_EQ(column(h.LignesData, "Transaction_Number"), QStringList{"PACME"});
}

TEST_F(History, LinesByKindPeriodAndFilter)
{
    header("ACME", "F1", "AR", "Incomplet", "2025-01-10", 10.0);
    header("ACME", "F2", "AR", "Deleted", "2025-01-10", 10.0);
    header("ACME", "C1", "AP", "Destroyed", "2025-01-10", 10.0);
    header("ACME", "C2", "AP", "En Circulation", "2025-01-31", 10.0);
    header("ACME", "P1", "PO", "Fermé", "2025-01-01", 10.0);
    header("ACME", "P2", "PO", "Incomplet", "2025-02-01", 10.0);
    line("ACME", "F1", "AR", "2025-01-01", "1000", "41'2");
    // This line and the next stand on either side of the end of 31 January. With an upper bound of
    // 2025-01-31, the one at 14:00 must be listed and the one at midnight on 1 February must not.
    line("ACME", "F1", "AR", "2025-01-31 14:00:00", "1000", "4100");
    line("ACME", "F1", "AR", "2025-02-01 00:00:00", "1000", "4150");
    line("ACME", "F1", "AR", "2025-01-15", "1000", "4999", "", 1); // marked deleted
    line("ACME", "F2", "AR", "2025-01-15", "1000", "4000");        // reserved number
    line("ACME", "C1", "AP", "2025-01-15", "5100", "1000");        // spoiled cheque
    line("ACME", "C2", "AP", "2025-01-31", "5%00", "1000");
    line("ACME", "X9", "AR", "2025-01-15", "1000", "4000"); // no header
    line("ACME", "P1", "PO", "2025-01-01", "", "", "Papier d'Oka");
    // Given line number 1 explicitly, so it is a second version of the line before it and not a
    // new line. An order's lines are listed whether superseded or not, so 2025-01-01 appears twice
    // in the expected orders.
    line("ACME", "P1", "PO", "2025-01-01", "", "", "Papier ancien", 0, -1, 1); // superseded
    line("ACME", "P2", "PO", "2025-02-01", "", "", "Encre");

    // One read and what it must return. The dates are compared in order, so they check the sorting
    // too.
    struct Row {
        const char* name;
        LineKind kind;
        const char* filter;
        const char* from;
        const char* to;
        QStringList dates;
    };
    // The filter matches anywhere in the text: "1'2" finds account 41'2. Taken as a wildcard,
    // "4_0" would match the 410 in 4100, so its empty result proves the underscore is literal. In
    // the last case seven lines remain: three of F1, one of C2, two of P1 and one of P2. The
    // deleted line, those of F2 and C1, and the one without a header stay out. F1's line of 14:00
    // comes before C2's of the same day, so the stored time counts before the document number.
    const Row rows[] = {
        {"InvoicesWholeEndDay",
         LineKind::Invoices,
         "",
         "2025-01-01",
         "2025-01-31",
         {"2025-01-31 14:00:00", "2025-01-01"}},
        {"InvoicesNoBounds",
         LineKind::Invoices,
         "",
         "",
         "",
         {"2025-02-01 00:00:00", "2025-01-31 14:00:00", "2025-01-01"}},
        {"InvoicesOnlyUpper", LineKind::Invoices, "", "", "2025-01-01", {"2025-01-01"}},
        {"ApostropheFilter", LineKind::Invoices, "1'2", "", "", {"2025-01-01"}},
        {"CaseAndPercentStandForThemselves", LineKind::Cheques, "5%", "", "", {"2025-01-31"}},
        {"UnderscoreIsNoWildcard", LineKind::Invoices, "4_0", "", "", {}},
        {"OrdersWhateverStatusAndVersion",
         LineKind::Orders,
         "",
         "",
         "",
         {"2025-02-01", "2025-01-01", "2025-01-01"}},
        {"OrdersByDescription", LineKind::Orders, "D'OKA", "", "", {"2025-01-01"}},
        {"OrdersHeaderDateBounds",
         LineKind::Orders,
         "",
         "2025-01-02",
         "2025-02-01",
         {"2025-02-01"}},
        {"OtherEveryKind",
         LineKind::Other,
         "",
         "",
         "",
         {"2025-02-01 00:00:00", "2025-02-01", "2025-01-31 14:00:00", "2025-01-31", "2025-01-01",
          "2025-01-01", "2025-01-01"}},
    };
    // One object serves all the cases, so each read must replace the rows of the one before. The
    // case that expects no rows comes right after one that returns a row, so leftovers would show.
    ContactHistory h(core::Session());
    for (const Row& r : rows) {
        ASSERT_EQ(h.ShowLignes(kCustomer, r.kind, QString::fromUtf8(r.filter), r.from, r.to),
                  HistoryRead::Read)
            << r.name;
        EXPECT_EQ(column(h.LignesData, "EffectiveDate"), r.dates) << r.name;
    }
    // A date that is not one is refused before anything is sent, naming the bound that holds
    // it; the window tells it on that box.
    const int before = int(messages.size());
    // 2025-02-30 is well formed but is no day of the calendar, so checking the shape alone would
    // let it through.
    EXPECT_EQ(h.ShowLignes(kCustomer, LineKind::Invoices, "", "2025-02-30", ""),
              HistoryRead::BadDate);
    // badBound is 0 for the lower bound and 1 for the upper one.
    EXPECT_EQ(h.badBound, 0);
    EXPECT_EQ(h.ShowLignes(kCustomer, LineKind::Invoices, "", "2025-01-01", "2025-02-30"),
              HistoryRead::BadDate);
    EXPECT_EQ(h.badBound, 1);
    // ContactHistory itself shows no message for a bad date; it returns the result and leaves the
    // telling to its caller.
    EXPECT_EQ(int(messages.size()), before);
}

TEST_F(History, APersonReadsACustomersInvoicesSortsAndOpensOne)
{
    header("ACME", "F0000000001", "AR", "À Recevoir", "2026-01-05", 100.0, 40.0);
    header("ACME", "F0000000002", "AR", "Incomplet", "2026-01-06", -25.0);
    // The highest number has the oldest date, so the expected order below shows that the list goes
    // by number and not by date.
    header("ACME", "F0000000003", "AR", "Encaissé", "2025-06-01", 300.0, 300.0);
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    auto* list = form->findChild<QPushButton*>("CmdListFactures");
    // isVisibleTo(form) asks whether the control would show if the form did, so the answer does
    // not depend on the form itself being on screen.
    ASSERT_TRUE(list->isVisibleTo(form));
    QTest::mouseClick(list, Qt::LeftButton);
    QApplication::processEvents();
    auto* frame = form->findChild<QFrame*>("FrameFactures");
    ASSERT_TRUE(frame->isVisibleTo(form));
    QTableView* g = form->history().grid(ContactHistoryPanel::Factures);
    // Newest first, English words, the balance due from the stored amounts.
    EXPECT_EQ(shown(g, 1), (QStringList{"N-F0000000003", "N-F0000000002", "N-F0000000001"}));
    // The stored French words are translated for display: Encaissé gives Paid, Incomplet gives
    // Incomplete and À Recevoir gives UnPaid.
    EXPECT_EQ(shown(g, 2), (QStringList{"Paid", "Incomplete", "UnPaid"}));
    const QString mark = QLocale().decimalPoint();
    // Total less paid: 300 - 300 = 0, then -25 with nothing paid, so the null counts as zero, then
    // 100 - 40 = 60. The text uses the locale's decimal mark, so the expected strings are built
    // with it.
    EXPECT_EQ(shown(g, 6),
              (QStringList{"0" + mark + "00", "-25" + mark + "00", "60" + mark + "00"}));
    // Row 1 is the Incomplet invoice with the negative total, and it is tinted. The paid one in
    // row 0 returns no brush at all, which leaves the view's own background.
    EXPECT_EQ(g->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 240, 240));
    EXPECT_FALSE(g->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    // The sum of the balances above: 0 - 25 + 60 = 35.
    EXPECT_EQ(form->findChild<QLineEdit*>("txt306090(5)")->text(), "35" + mark + "00");
    EXPECT_TRUE(form->findChild<QPushButton*>("CmdEncaisser")->isVisibleTo(form));

    // Heading clicks: ascending in red, descending in blue, ascending again; nothing opens.
    QHeaderView* heading = g->horizontalHeader();
    auto clickHeading = [&](int c) {
        // The header, too, takes its clicks on its viewport. The section's position already allows
        // for scrolling, and the five pixels put the click inside the section and off its left
        // border.
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(c) + 5, heading->height() / 2));
        QApplication::processEvents();
    };
    clickHeading(4);
    // Ascending by this column gives invoices 2, 1, 3, the order of their totals -25, 100 and 300.
    EXPECT_EQ(shown(g, 1), (QStringList{"N-F0000000002", "N-F0000000001", "N-F0000000003"}));
    EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    clickHeading(4);
    EXPECT_EQ(shown(g, 1), (QStringList{"N-F0000000003", "N-F0000000001", "N-F0000000002"}));
    EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 255));
    clickHeading(4);
    EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    // Sorting moves rows under the current cell, but that must neither open a document nor leave
    // the grid armed to open one at the next move.
    EXPECT_TRUE(gOpened.isEmpty());
    EXPECT_FALSE(form->history().armed(ContactHistoryPanel::Factures));

    // A click on a row opens it; the grid's current column goes back to the first.
    clickCell(g, 1, 2);
    // The list is still ascending from the third heading click, so row 1 holds invoice 1.
    EXPECT_EQ(gOpened, QStringList{"F0000000001"});
    EXPECT_EQ(g->currentIndex().column(), 0);
    QWidget* invoice = host->FindChildWindow("FormFactures");
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(invoice->findChild<QFrame*>("FrameFind")->isVisibleTo(invoice));
    // A click on the current cell arms; the next change of cell opens the row it lands on.
    clickCell(g, 1, 0);
    // The current cell is already row 1, column 0, since the opening sent it back to the first
    // column. This click changes no cell, so it opens nothing more.
    EXPECT_EQ(gOpened.size(), 1);
    EXPECT_TRUE(form->history().armed(ContactHistoryPanel::Factures));
    // Moves from row 1 to row 2, which holds invoice 3 in the ascending order.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(gOpened, (QStringList{"F0000000001", "F0000000003"}));

    // The summary returns to the card; the list read again is newest first.
    QTest::mouseClick(form->findChild<QPushButton*>("CmdSummary(2)"), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisibleTo(form));
    list->click();
    // Reading the list again drops the sorting chosen by the heading clicks.
    EXPECT_EQ(shown(g, 1), (QStringList{"N-F0000000003", "N-F0000000002", "N-F0000000001"}));
}

// The yearly totals' note shows over the labels of the totals row while the pointer is on a
// yearly total, and moves nothing: the box under the pointer stays where it is.
TEST_F(History, TheYearlyTotalsNoteLiesOverTheLabelsAndMovesNothing)
{
    header("ACME", "F0000000001", "AR", "À Recevoir", "2026-01-05", 100.0);
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>("CmdListFactures")->click();
    QApplication::processEvents();
    auto* note = form->findChild<QPlainTextEdit*>("txtTooltip(0)");
    auto* total = form->findChild<QLineEdit*>("TxtTotalInvoicedCurrent");
    auto* label = form->findChild<QLabel*>("LblYearCurrent");
    ASSERT_TRUE(note && total && label);
    EXPECT_FALSE(note->isVisible());
    // geometry() is in the parent's coordinates, so the overlap checks below mean something just
    // as long as the note, the label and the total share one parent.
    const QRect before = total->geometry();
    // Under a real display the pointer's move comes back from the display server.
    QTest::mouseMove(total, total->rect().center());
    // qWaitFor keeps handling events until the condition holds and returns false after two
    // seconds, so a slow display does not fail the test at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 2000));
    EXPECT_EQ(total->geometry(), before);
    EXPECT_TRUE(note->geometry().intersects(label->geometry()));
    EXPECT_FALSE(note->geometry().intersects(total->geometry()));
    // The note is French although the interface language here gives English captions elsewhere.
    EXPECT_EQ(note->toPlainText(),
              "Ces totaux par année incluent \nseulement ce qui a été émis.\n");
    QWidget* frame = form->findChild<QFrame*>("FrameFactures");
    // A point in the frame's corner, away from the totals, so the pointer leaves the box and the
    // note must go.
    QTest::mouseMove(frame, QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !note->isVisible(); }, 2000));
}

TEST_F(History, TheLineFrameFromTheInvoicesAndBack)
{
    // A cancelled invoice keeps its lines in the list, unlike one whose status is Deleted.
    header("ACME", "F1", "AR", "Annulé", "2025-01-10", 10.0);
    line("ACME", "F1", "AR", "2025-01-10", "1000", "4000");
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>("CmdListFactures")->click();
    auto* dates = form->findChild<QLineEdit*>("txtDateDebut");
    // The period is typed while the line frame is still hidden. The line of 2025-01-10 falls
    // inside it, so the first read on opening the frame already lists it.
    dates->setText("2025-01-01");
    form->findChild<QLineEdit*>("txtDateFin")->setText("2025-12-31");
    QTest::mouseClick(form->findChild<QPushButton*>("CmdShowIncome"), Qt::LeftButton);
    auto* lines = form->findChild<QFrame*>("FrameImputations");
    ASSERT_TRUE(lines->isVisibleTo(form));
    EXPECT_FALSE(form->findChild<QFrame*>("FrameFactures")->isVisibleTo(form));
    QTableView* g = form->history().grid(ContactHistoryPanel::Lignes);
    // The line list shows the status as stored, in French, while the button checked below has its
    // English text.
    EXPECT_EQ(shown(g, 2), QStringList{"Annulé"});
    // Blue is the colour of a descending heading, and the lines arrive latest day first without a
    // click.
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 255));
    EXPECT_EQ(form->findChild<QPushButton*>("CmdList")->text(), "Show Invoice List");
    // A bad date: one refusal, with the forms it reads when it is in none of them, the box kept
    // as typed with the focus back, and no read; the list stays.
    auto* end = form->findChild<QLineEdit*>("txtDateFin");
    // The forms flag says whether the refusal must list the accepted date forms. "31/12" and
    // "12345" have no accepted form, so it must; 2025-02-30 has the right form and is just no real
    // day, so it must not.
    const struct {
        QLineEdit* box;
        const char* typed;
        bool forms;
    } bad[] = {{dates, "31/12", true}, {end, "2025-02-30", false}, {end, "12345", true}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.typed);
        // Both boxes get a valid date again in each round, so the one typed next is the sole
        // reason for the refusal.
        dates->setText("2025-01-01");
        end->setText("2025-12-31");
        b.box->setText(QString::fromLatin1(b.typed));
        // Emptied just before the click, so the count of one belongs to this refusal alone.
        messages.clear();
        QTest::mouseClick(form->findChild<QPushButton*>("CmdResetImputations"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(core::Session().MsgInvalidDate));
        EXPECT_EQ(messages[0].text.contains("yyyy-mm-dd") ||
                      messages[0].text.contains("aaaa-mm-jj"),
                  b.forms);
        EXPECT_EQ(b.box->text(), b.typed);
        // A widget has the application's focus just while its window is the active one; openCard()
        // activated the form.
        EXPECT_EQ(QApplication::focusWidget(), b.box);
        // The row from the last good read is still there.
        EXPECT_EQ(g->model()->rowCount(), 1);
    }
    dates->setText("2025-01-01");
    end->setText("2025-12-31");
    // Other opens nothing from a line; the list button then does nothing either.
    form->findChild<QRadioButton*>("OptionOther")->setChecked(true);
    clickCell(g, 0, 1);
    EXPECT_TRUE(gOpened.isEmpty());
    form->findChild<QPushButton*>("CmdList")->click();
    EXPECT_TRUE(lines->isVisibleTo(form));
    // Back on the invoice kind, the same list button that did nothing under Other now returns to
    // the invoice frame.
    form->findChild<QRadioButton*>("OptionFactures")->click();
    form->findChild<QPushButton*>("CmdList")->click();
    EXPECT_TRUE(form->findChild<QFrame*>("FrameFactures")->isVisibleTo(form));
    EXPECT_FALSE(lines->isVisibleTo(form));
}

TEST_F(History, AnIssuedOrderPartlyReceivedShowsItsLines)
{
    // A reference, so the loop changes the session's own string. This is done before the card
    // opens.
    QString& rights = core::Session().UserPermissions;
    for (int p = 10; p <= 150; ++p)
        rights = core::WithRightsChar(rights, p, 127);
    header("ACME", "P-000001", "PO", "Engagé", "2025-03-02", 90.0);
    // The first line's ordered version, superseded by its receipt; the second not yet received.
    line("ACME", "P-000001", "PO", "2025-03-02", "", "", "Vis", 0, -1);
    // The receipt takes line number 1 like the ordered version it replaces, but under type SH, for
    // which no header is written.
    line("ACME", "P-000001", "SH", "2025-03-02", "", "", "Vis", 0, 0, 1);
    line("ACME", "P-000001", "PO", "2025-03-02", "", "", "Écrous", 0, 0, 2);
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>("cmdListPO")->click();
    QApplication::processEvents();
    ASSERT_TRUE(form->findChild<QFrame*>("FrameCommandes")->isVisibleTo(form));
    QTest::mouseClick(form->findChild<QPushButton*>("cmdShowPOlines"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(form->findChild<QFrame*>("FrameImputations")->isVisibleTo(form));
    QTableView* g = form->history().grid(ContactHistoryPanel::Lignes);
    // The superseded "Vis" and the current "Écrous", both of type PO. Leaving out superseded
    // versions would lose the first line of an order that has been partly received.
    EXPECT_EQ(g->model()->rowCount(), 2);
    // The column is looked up by its field name, so the test does not depend on the order of the
    // grid's columns.
    const int description = form->history()
                                .model(ContactHistoryPanel::Lignes)
                                ->columnOf(QStringLiteral("Description1"));
    ASSERT_GE(description, 0);
    QStringList shownLines = shown(g, description);
    // Sorting takes the row order out of the comparison. É has a higher code than V, so "Vis"
    // comes first.
    shownLines.sort();
    EXPECT_EQ(shownLines, (QStringList{"Vis", QString::fromUtf8("Écrous")}));
    // Every kind at once: the order's lines, not the receipt, which has no header of its kind.
    form->findChild<QRadioButton*>("OptionOther")->setChecked(true);
    QTest::mouseClick(form->findChild<QPushButton*>("CmdResetImputations"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g->model()->rowCount(), 2);
}

TEST_F(History, AFailedReadShowsAnEmptyListAndBlankTotals)
{
    header("ACME", "F1", "AR", "À Recevoir", "2026-01-05", 100.0);
    header("ACME", "C1", "AP", "Encaissé", "2026-01-05", 50.0);
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>("CmdListFactures")->click();
    QTableView* g = form->history().grid(ContactHistoryPanel::Factures);
    ASSERT_EQ(g->model()->rowCount(), 1);
    // Shows that the totals were filled before the failure, so the blanks further down prove they
    // were cleared and not just never set.
    ASSERT_FALSE(form->findChild<QLineEdit*>("txt306090(5)")->text().isEmpty());
    // Every attempt of the next reads fails.
    core::Session().dataServer = std::make_shared<core::testing::FakeDataServer>();
    form->findChild<QPushButton*>("CmdListFactures")->click();
    // The frame still opens when the read fails, but with neither the old rows nor the old totals.
    EXPECT_TRUE(form->findChild<QFrame*>("FrameFactures")->isVisibleTo(form));
    EXPECT_EQ(g->model()->rowCount(), 0);
    for (const char* box :
         {"txt306090(0)", "txt306090(5)", "TxtTotalInvoicedCurrent", "txtTotalUnPrinted"})
        EXPECT_TRUE(form->findChild<QLineEdit*>(box)->text().isEmpty()) << box;
    form->findChild<QPushButton*>("CmdListCheques")->click();
    // C1 is in the database, so a read that succeeded would have listed one row.
    EXPECT_EQ(form->history().grid(ContactHistoryPanel::Cheques)->model()->rowCount(), 0);
    EXPECT_TRUE(form->findChild<QLineEdit*>("txtEncaisse")->text().isEmpty());
}

TEST_F(History, ARefusedSaveOfANewContactStopsTheListsAndNewDocuments)
{
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    // Changed after the card is open, so the contact loads normally and it is the later save that
    // is refused.
    core::Session().CurrentUserID = QStringLiteral("READONLY");
    form->CmdNew_Click();
    // The card must really be in the mode of a new contact, or the commands below would have
    // nothing to save and would run.
    ASSERT_EQ(form->logic().txtMode, QStringLiteral("AJOUTER"));
    for (const char* command : {"CmdListFactures", "CmdListCheques", "cmdListPO", "CmdFacture"}) {
        // Messages pile up over the loop, so each command is measured against the count just
        // before it.
        const size_t before = messages.size();
        form->findChild<QPushButton*>(command)->click();
        QApplication::processEvents();
        EXPECT_GT(messages.size(), before) << command; // the read-only notice
        for (const char* f : {"FrameFactures", "FrameCheques", "FrameCommandes"})
            EXPECT_FALSE(form->findChild<QFrame*>(f)->isVisibleTo(form)) << command;
    }
    // CmdFacture leads to a new invoice and not to a list, so here the missing window is the proof
    // that it stopped.
    EXPECT_FALSE(host->FindChildWindow("FormFactures"));
}

// A shown card in a 1024 x 768 main window: the search bar above it, each history frame and the
// card beneath them read whole and within reach.
TEST_F(History, EveryFrameShowsItsTextsWholeInBothLanguages)
{
    header("ACME", "F1", "AR", "À Recevoir", "2026-01-05", 100.0);
    // Every type in the type list, as a user who may see them all has it.
    QString& rights = core::Session().UserPermissions;
    for (int p = 10; p <= 150; ++p)
        rights = core::WithRightsChar(rights, p, 127);
    host->main().resize(1024, 768);
    QApplication::processEvents();
    QStringList problems;
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        // Set before the card opens, and the card is closed at the end of each round, so every
        // caption is built in the language under test.
        core::Session().UiLanguage = QString::fromLatin1(language);
        ContactsForm* form = openCard();
        ASSERT_TRUE(form);
        for (const char* command : {"CmdShowDetails", "CmdListFactures", "CmdListCheques",
                                    "cmdListPO", "CmdShowIncome"}) {
            // Returns to the card first, so each command starts from the same place. click() works
            // on any enabled button, shown or not, which is how CmdShowIncome can be pressed
            // without opening the invoice frame before it.
            form->history().CmdSummary_Click();
            form->findChild<QPushButton*>(command)->click();
            QApplication::processEvents();
            QWidget* client = host->mdiArea()->viewport();
            // The visible part of the main window's client area, in screen coordinates. Problems
            // are gathered and not asserted one by one, so a single run reports them for both
            // languages and all frames.
            for (const QString& p : quorvane::testing::WindowFitProblems(
                     form, QRect(client->mapToGlobal(QPoint(0, 0)), client->size())))
                problems << QString::fromLatin1(language) + " " + command + ": " + p;
        }
        host->CloseChildWindow(form);
        // Qt holds back deferred deletions from a plain processEvents(), so they are sent
        // explicitly. Otherwise the closed card could still exist when the next language opens its
        // own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(History, AChequeOpenedFromItsLineCarriesNoInvoiceFilter)
{
    header("ACME", "C1", "AP", "En Circulation", "2025-01-10", 10.0);
    // header() always writes 'N/A' as the invoice number, so a real one has to be set afterwards.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Transactions SET Invoice_Number = 'INV-9' WHERE Transaction_Number "
                       "= 'C1'")));
    line("ACME", "C1", "AP", "2025-01-10", "5100", "1000");
    ContactsForm* form = openCard();
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>("CmdListCheques")->click();
    QTableView* cheques = form->history().grid(ContactHistoryPanel::Cheques);
    clickCell(cheques, 0, 1);
    EXPECT_EQ(gOpened, QStringList{"C1"});
    // A reference into the session's state, so both checks read the value as it is at that moment.
    auto& handOver = core::Session().moduleState<ContactsSession>().ChequeInvoiceFilter;
    EXPECT_EQ(handOver, "INV-9");
    form->findChild<QLineEdit*>("txtDateDebut")->setText("2025-01-01");
    form->findChild<QLineEdit*>("txtDateFin")->setText("2025-12-31");
    form->findChild<QPushButton*>("CmdShowExpenses")->click();
    clickCell(form->history().grid(ContactHistoryPanel::Lignes), 0, 1);
    EXPECT_EQ(gOpened, (QStringList{"C1", "C1"}));
    // Opening the same cheque from its line must overwrite the value left by the list; otherwise
    // INV-9 would still be handed over.
    EXPECT_EQ(handOver, "N/A");
}

// Lines of a day come by their document's number without regard to case, then by line, then in
// the order they were saved; a later day first.
TEST_F(History, LinesOfADayComeByNumberIgnoringCaseThenAsSaved)
{
    for (const char* number : {"B2", "a1", "c3"})
        header("ACME", number, "AR", "À Recevoir", "2026-01-05", 1.0);
    line("ACME", "B2", "AR", "2026-01-05", "1000", "4000");
    line("ACME", "c3", "AR", "2026-01-05", "1000", "4000");
    line("ACME", "a1", "AR", "2026-01-05", "1000", "4000");
    line("ACME", "a1", "AR", "2026-01-05", "1001", "4000");
    line("ACME", "B2", "AR", "2026-01-06", "1000", "4000");
    ContactHistory h(core::Session());
    ASSERT_EQ(h.ShowLignes(kCustomer, LineKind::Invoices, "", "", ""), HistoryRead::Read);
    // The line of 6 January comes first, then those of the 5th as a1, a1, B2, c3. A comparison
    // that minds case would put B2 before a1, since capitals have lower codes.
    EXPECT_EQ(column(h.LignesData, "Transaction_Number"),
              (QStringList{"B2", "a1", "a1", "B2", "c3"}));
    // The accounts tell the two lines of a1 apart: 1000 was saved first and has line number 1.
    EXPECT_EQ(column(h.LignesData, "DebitGLAccount"),
              (QStringList{"1000", "1000", "1001", "1000", "1000"}));
}

// A contact's documents of a kind come newest number first whatever the case the number or the
// kind was typed in, the cheques that carry one order's number latest saved first; SQLite hands
// them over in the order of the index on the contact's keys, nothing sorted.
TEST_F(History, DocumentsOfAKindComeNewestNumberFirstIgnoringCase)
{
    header("ACME", "f10", "AR", "À Recevoir", "2026-01-05", 1.0);
    header("ACME", "F9", "ar", "À Recevoir", "2026-01-06", 1.0);
    header("ACME", "F11", "AR", "À Recevoir", "2026-01-07", 1.0);
    header("ACME", "F12", "AR", "À Recevoir", "2026-01-07", 1.0, FieldValue::null(),
           "ACME Client CT2");
    header("ACME", "c100", "AP", "Encaissé", "2026-01-05", 1.0);
    header("ACME", "PP-1", "AP", "Encaissé", "2026-01-06", 1.0);
    header("ACME", "pp-1", "Ap", "Encaissé", "2026-01-07", 1.0);
    header("ACME", "p7", "po", "Engagé", "2026-01-05", 1.0, FieldValue::null(), "acme client ct1");
    header("ACME", "P10", "PO", "Engagé", "2026-01-05", 1.0);
    ContactHistory h(core::Session());
    ASSERT_EQ(h.ShowFactures(kCustomer), HistoryRead::Read);
    // Numbers compare as text from the highest down: F9 is above F11 because 9 is above 1, and F11
    // above f10. Minding case would put f10 first. F9 is there although its kind was typed "ar",
    // and F12 is missing because it belongs to another contact.
    EXPECT_EQ(column(h.FactureData, "Transaction_Number"), (QStringList{"F9", "F11", "f10"}));
    ASSERT_EQ(h.ShowCheques(kCustomer), HistoryRead::Read);
    // PP-1 and pp-1 are equal without case, so the one saved later comes first.
    EXPECT_EQ(column(h.FactureData, "Transaction_Number"), (QStringList{"pp-1", "PP-1", "c100"}));
    EXPECT_EQ(column(h.FactureData, "Trx_Date"),
              (QStringList{"2026-01-07", "2026-01-06", "2026-01-05"}));
    ASSERT_EQ(h.ShowCommandes(kCustomer), HistoryRead::Read);
    // p7 is found although both its kind and its contact are in small letters, and it stands above
    // P10 because 7 is above 1.
    EXPECT_EQ(column(h.FactureData, "Transaction_Number"), (QStringList{"p7", "P10"}));

    // EXPLAIN QUERY PLAN and the wording checked below belong to SQLite, so other engines stop
    // here.
    if (!db->probe().isSqlite())
        return;
    const HistoryScope scope = HistoryScope::of(core::Session(), kCustomer);
    for (const core::SqlStatement& read :
         {InvoiceHistoryStatement(scope), ChequeHistoryStatement(scope)}) {
        QString plan;
        // Explains the very statement the list runs, with the same parameters, so a change to its
        // text or ordering is checked here too.
        const core::Recordset rs =
            db->probe().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + read.text, read.params);
        for (int r = 0; r < rs.rowCount(); ++r)
            plan += rs.value(r, rs.columnCount() - 1).toText() + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(QLatin1String("IX_Transactions_ContactKeyHeader")))
            << qPrintable(plan);
        // SQLite names a temporary B-tree in the plan when it has to sort. Its absence means the
        // index already gives the order asked for.
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << qPrintable(plan);
    }
}

// A line meets its header and its contact whatever the case either was typed in, and an older
// database, whose indexes held the texts, trades them for those on the keys and lists alike.
TEST_F(History, LinesMeetTheirHeadersWhateverTheCaseAlsoInAnOlderDatabase)
{
    header("acme", "f7", "ar", "À Recevoir", "2025-03-01", 1.0, FieldValue::null(),
           "acme client ct1");
    header("ACME", "F8", "AR", "À Recevoir", "2025-03-01", 1.0, FieldValue::null(),
           "ACME Client CT2");
    line("ACME", "F7", "AR", "2025-03-02", "1000", "4000");
    line("Acme", "f7", "Ar", "2025-03-03", "1000", "4000");
    // line() files this under kCustomer, but its header belongs to CT2, so it must not be listed:
    // the header's contact has to match as well.
    line("ACME", "F8", "AR", "2025-03-04", "1000", "4000"); // another contact's header
    ContactHistory h(core::Session());
    // Returns the dates followed by the header numbers in one list, so two lines give four
    // entries. It uses EXPECT because a lambda that returns a value cannot hold an ASSERT.
    const auto lines = [&] {
        EXPECT_EQ(h.ShowLignes(kCustomer, LineKind::Invoices, "", "", ""), HistoryRead::Read);
        return column(h.LignesData, "EffectiveDate") + column(h.LignesData, "Trx_Number");
    };
    const QStringList before = lines();
    // Both lines meet the one header written as f7, so both show its N-f7, the later day first.
    EXPECT_EQ(before, (QStringList{"2025-03-03", "2025-03-02", "N-f7", "N-f7"}));

    // Puts the older indexes back in place of the present ones and removes the records of steps 44
    // and 61, so that the upgrade carries both out again. An empty text back means it went
    // through.
    ASSERT_EQ(db->upgradeFrom(
                    {"DROP INDEX IX_TrxDetail_ContactLineKeys",
                     "DROP INDEX IX_Transactions_ContactKeyHeader",
                     "CREATE INDEX IX_TrxDetail_TeamContactLines ON TrxDetail (NoOrganisme, "
                     "ContactNumber, EffectiveDate, RecordType, Deleted, Obsolete, "
                     "Transaction_Number, Line_Number, ID)",
                     "CREATE INDEX IX_Transactions_TeamContactHeader ON Transactions (NoOrganisme, "
                     "ContactNumber, RecordType, Transaction_Number, Status, Trx_Number, "
                     "ContactName)",
                     "DELETE FROM SchemaSteps WHERE Number IN (44, 61)"})
                  .toStdString(),
              "");
    const auto lineIndexes = db->indexesOf("TrxDetail");
    const auto headerIndexes = db->indexesOf("Transactions");
    // The index names are compared in small letters, although the statements above write them in
    // mixed case.
    EXPECT_TRUE(lineIndexes.contains("ix_trxdetail_contactlinekeys"));
    EXPECT_FALSE(lineIndexes.contains("ix_trxdetail_teamcontactlines"));
    EXPECT_TRUE(headerIndexes.contains("ix_transactions_contactkeyheader"));
    // The card's document lists read from the keys' index as well.
    EXPECT_FALSE(headerIndexes.contains("ix_transactions_teamcontactheader"));
    // Both steps are recorded again, so a later start would not find them pending.
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number IN (44, 61)"), 2);
    // The same object reads again after the upgrade and must give the same rows in the same order.
    EXPECT_EQ(lines(), before);
}

} // namespace
