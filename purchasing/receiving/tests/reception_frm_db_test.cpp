// The receiving window offscreen, as a clerk uses it: the orders to receive, one order opened
// from the list, quantities typed on the keypad and saved line by line until the order is
// complete and leaves the list.
#include "core/testing/answer_losing_server.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/typed_number.h"
#include "purchasing/po_store.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/receiving/reception_frm.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/tests/test_window_host.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// A receiving clerk: procurement bit 8 alone.
constexpr int kClerk = 8;

// Fixture that drives a real ReceptionFrm with mouse clicks and key presses while it writes and
// checks rows through db->probe(). order() and line() seed the tables, open() shows the window,
// and the static helpers act on its grids and keypad. Seed rows before open() or before
// CmdChercher, since the tests count on the list being read at those moments.
class ReceptionWindow : public pt::InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        // Registration comes before the host is built, because open() and the tests ask for their
        // windows by name.
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        purchasing::RegisterModule(registry);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // The order matters here: the host goes first, then the deferred deletes are flushed by
        // hand because no event loop is running to do it, and only then does the base fixture take
        // down what the widgets may still be using.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InventoryDbTest::TearDown();
    }
    // The thread's connections are closed before the sign-in. An ASSERT in a void helper such as
    // this one, order() or line() leaves the helper only, so the calling test records the failure
    // and goes on.
    void signInAs(int procurement, const QString& user = "CLERK")
    {
        core::SqlDataServer::closeThreadConnections();
        ASSERT_TRUE(pt::SignIn(*db, user, procurement));
    }
    // Gives nullptr when what the host showed is not a ReceptionFrm. Pending events are run before
    // returning, so the caller sees the window after its queued work.
    ReceptionFrm* open()
    {
        auto* w = qobject_cast<ReceptionFrm*>(host->ShowChildWindow("ReceptionFrm"));
        processEvents();
        return w;
    }
    // Writes the header row alone; line() adds what is to be received. The doubled quote is SQL
    // escaping, so the name reads back as O'Neil and takes an apostrophe through the window.
    void order(const QString& number, const QString& status = po_status::kIssued,
               const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, ContactName, ContactNumber, Requisition_Number, Requisition_By, "
            "Revision) VALUES (?, ?, ?, 'PO', ?, '2026-03-01', 'Quincaillerie O''Neil', "
            "'ACME Fournisseur F-1', 'R-7', 'Alice', 1)",
            {team, number, number, status}))
            << db->probe().lastError().toStdString();
    }
    void line(const QString& number, int lineNumber, double ordered, double received = 0,
              const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Obsolete, Qty_Ordered, Qty_Received, Qty_ToBe_Received, Item_Number, Description1, "
            "Measure, InvoiceNumber) VALUES (?, ?, 'PO', ?, 0, ?, ?, ?, ?, 'Vis à bois', 'CA', "
            "'N/A')",
            {team, number, lineNumber, ordered, received, ordered - received,
             QString("IT-%1").arg(lineNumber)}))
            << db->probe().lastError().toStdString();
    }
    static void clickRow(QTableView* grid, int row)
    {
        // visualRect() answers in viewport coordinates, so the click has to be sent to the
        // viewport and not to the grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    static QString cell(QTableView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }
    static QStringList column(QTableView* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.append(cell(grid, r, c));
        return out;
    }
    static void keypad(ReceptionFrm* w, const QString& keys)
    {
        // Digits press the button of their own value, the point is button 10 and the minus button
        // 11, so "-5" presses 11 then 5. Pass no other character: digitValue() gives -1 for it,
        // which is no valid index.
        for (QChar k : keys) {
            const int index = k == '.' ? 10 : (k == '-' ? 11 : k.digitValue());
            w->CmdDigits[index]->click();
        }
    }
    // Reads the stored status from the database, not from the window, and for team ACME only.
    QString status(const QString& number)
    {
        return db->probe()
            .value("SELECT Status FROM Transactions WHERE NoOrganisme = 'ACME' AND "
                   "Transaction_Number = ?",
                   {number})
            .toText();
    }
    // Window pointers returned by open() must not be used once this is reset.
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(ReceptionWindow, AClerkReceivesAnOrderUntilItIsComplete)
{
    signInAs(kClerk);
    order("PP-000001");
    line("PP-000001", 1, 5);
    line("PP-000001", 2, 2.5, 2.5);
    order("PP-000002");
    line("PP-000002", 1, 1);
    // A stored order, there to show that the list leaves it out.
    order("PP-000003", po_status::kStored);
    line("PP-000003", 1, 1);

    ReceptionFrm* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Receipt of Ordered Items");
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000002", "PP-000001"}));
    EXPECT_EQ(w->gridPO->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 255))
        << "the number heading shows the list's descending order";
    EXPECT_FALSE(w->CmdDisplayPO->isEnabled()) << "the clerk may not open purchase orders";

    // Row 1 is PP-000001, since the list runs from the highest number down.
    clickRow(w->gridPO, 1);
    ASSERT_TRUE(w->FramePO->isVisible());
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
    EXPECT_EQ(w->LblContactName->text(), "Quincaillerie O'Neil");
    EXPECT_EQ(w->LblRevision->text(), "1");
    EXPECT_EQ(w->LblPO_Date->text(), "2026-03-01");
    EXPECT_EQ(w->LblRequisition_By->text(), "Alice");
    EXPECT_EQ(column(w->gridTrxDetail, 0), QStringList({"1", "2"}));
    // Column 1 is what is still to come: 5 - 0 for the first line, 2.5 - 2.5 for the second.
    EXPECT_EQ(column(w->gridTrxDetail, 1), QStringList({"5", "0"}));
    EXPECT_EQ(w->LblQteePrevue->text(), "5");

    // Typed at the keyboard, what is not a number is refused as typed, without a write.
    for (const char* typed : {"3x", "1.2.3", "-"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        w->TxtQty->setText(QString::fromLatin1(typed));
        w->CmdSave->click();
        processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().text, core::MsgNotANumber(QString::fromLatin1(typed)));
        EXPECT_EQ(w->TxtQty->text(), typed);
        EXPECT_EQ(cell(w->gridTrxDetail, 0, 1), "5");
    }
    w->TxtQty->clear();
    messages.clear();

    // 6 is more than expected: refused without a write.
    keypad(w, "6");
    // Unlike text that is not a number, a quantity that is too large is cleared from the box, so
    // the 3 typed next stands alone.
    w->CmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text,
              QString::fromUtf8("La quantitée reçue est plus grande que la quantitée prévue. "
                                "SVP corriger cette erreur"));
    EXPECT_TRUE(w->TxtQty->text().isEmpty());

    keypad(w, "3");
    w->CmdSave->click();
    // The messages were not cleared since the refusal, so a count still at 1 means this save said
    // nothing.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(w->LblQteePrevue->text(), "2") << "the panel stays on the line just saved";
    EXPECT_TRUE(w->TxtQty->text().isEmpty());
    EXPECT_EQ(cell(w->gridTrxDetail, 0, 1), "2");
    EXPECT_EQ(cell(w->gridTrxDetail, 0, 2), "3") << "received today";
    EXPECT_EQ(status("PP-000001"), po_status::kIssued);

    // The last 2 complete the order, which then leaves the list.
    keypad(w, "2");
    w->CmdSave->click();
    EXPECT_EQ(status("PP-000001"), po_status::kComplete);
    // Receipts of the same day add up in this column: 3 and then 2 make 5.
    EXPECT_EQ(cell(w->gridTrxDetail, 0, 2), "5");
    w->CmdChercher->click();
    processEvents();
    EXPECT_TRUE(w->FrameFind->isVisible());
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000002"}));
}

// Runs four cases through a server that drops answers, checking that a receipt of 3 is counted
// once whatever the clerk presses next, and that the clerk is never told it failed.
TEST_F(ReceptionWindow, AReceiptWhoseEveryAnswerWasLostIsSettledBeforeTheNextOne)
{
    // Each receipt's commit is carried out; more answers are lost than a press has tries, and
    // the service may be down through the next press.
    signInAs(kClerk);
    // Kept so that the session gets its own server back at the end; the losing server passes its
    // calls on to this one.
    const auto road = Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    Session().dataServer = losing;
    const int tries = Session().MaxRetries;
    // Either wording would be wrong in this test, because the commit did go through. The whole
    // list of messages is searched, not just the last one.
    const auto toldNotSaved = [this] {
        return texts().join('|').contains(QStringLiteral("could not be saved")) ||
               texts().join('|').contains(QStringLiteral("changed"));
    };
    // Obsolete rows are left out so that a replaced version of a line is not added to the current
    // one. One receipt gives 3, a repeated one would give 6.
    const auto received = [this](const char* number) {
        return db->probe()
            .value("SELECT SUM(Qty_Received) FROM TrxDetail WHERE Transaction_Number = ? AND "
                   "Obsolete = 0",
                   {QString::fromLatin1(number)})
            .real();
    };
    // With 8 ordered, a repeated 3 would fit in the 5 left and show up as a total of 6. With 5
    // ordered only 2 are left, so a repeat would be refused as too large and prove less.
    struct Case {
        const char* name;
        const char* number;
        bool downThroughTheNextPress;
        // The press that only finishes the lost save, with the three still in the box.
        bool sameButtonAgain;
        // Ordered: room for the three again, should they be received twice.
        int ordered;
    } cases[] = {{"an edit and the button", "PP-000001", false, false, 5},
                 {"the service down through the next press", "PP-000002", true, false, 5},
                 {"the same button again", "PP-000003", false, true, 8},
                 {"the same button again once the service is back", "PP-000004", true, true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order(c.number);
        line(c.number, 1, c.ordered);
        ReceptionFrm* w = open();
        ASSERT_NE(w, nullptr);
        w->CmdChercher->click();
        processEvents();
        // indexOf() gives -1 for an order that is not listed, and the check below stops the test
        // before a click on no row.
        const int row = int(column(w->gridPO, 0).indexOf(QString::fromLatin1(c.number)));
        ASSERT_GE(row, 0);
        clickRow(w->gridPO, row);
        ASSERT_EQ(w->TxtPOnumber->text(), c.number);
        keypad(w, "3");
        // Set only once the order is on screen, so the losses fall on the save and not on the
        // reads that open the order.
        losing->lose = tries + 1;
        messages.clear();
        w->CmdSave->click();
        processEvents();
        EXPECT_EQ(received(c.number), 3.0);
        EXPECT_TRUE(texts().join('|').contains(QStringLiteral("may have been stored")))
            << texts().join('|').toStdString();
        EXPECT_FALSE(toldNotSaved());
        // Presses Save with the service down, then brings it back before checking. The total has
        // to stay at 3 whatever the box holds, and some message has to appear.
        const auto pressWhileDown = [&] {
            losing->down = 1000;
            messages.clear();
            w->CmdSave->click();
            processEvents();
            losing->down = 0;
            EXPECT_EQ(received(c.number), 3.0);
            EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
            EXPECT_FALSE(texts().isEmpty()) << "the person is told the save is still unknown";
        };
        if (c.sameButtonAgain) {
            if (c.downThroughTheNextPress) {
                pressWhileDown();
                EXPECT_EQ(w->TxtQty->text(), "3");
            }
            // The press finishes the three once: none of them is received a second time.
            messages.clear();
            w->CmdSave->click();
            processEvents();
            EXPECT_EQ(received(c.number), 3.0);
            EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
            // The panel has caught up with the settled receipt: 8 - 3 leaves 5.
            EXPECT_EQ(w->LblQteePrevue->text(), QString::number(c.ordered - 3));
            EXPECT_TRUE(w->TxtQty->text().isEmpty());
        }
        // The person receives the rest.
        w->TxtQty->clear();
        // The box was emptied first because an unsettled 3 may still be in it. The rest is 2 of 5
        // or 5 of 8.
        keypad(w, QString::number(c.ordered - 3));
        if (c.downThroughTheNextPress && !c.sameButtonAgain)
            pressWhileDown();
        messages.clear();
        // Where the first 3 are still unsettled, this one press has to settle them and also record
        // the rest, so the total ends at 3 + 2 = 5.
        w->CmdSave->click();
        processEvents();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        EXPECT_EQ(received(c.number), double(c.ordered));
        EXPECT_EQ(status(c.number), po_status::kComplete);
        // The line still has a single current row, so settling did not leave a second copy of it.
        EXPECT_EQ(db->probe().count(
                      "TrxDetail",
                      QStringLiteral("Transaction_Number = '%1' AND Obsolete = 0").arg(c.number)),
                  1);
        host->CloseChildWindow(w);
        // Flushes the closed window's deferred delete so that the next case starts from a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Session().dataServer = road;
}

TEST_F(ReceptionWindow, TypedNumbersLinesAndTheReadOnlyUser)
{
    // The added bit is what enables CmdDisplayPO below; with kClerk alone the first test finds it
    // disabled.
    signInAs(kClerk | 4);
    order("PP-000001");
    line("PP-000001", 1, 4);
    line("PP-000001", 2, 10, 4);
    order("PP-000009", po_status::kStored);
    line("PP-000009", 1, 3);
    order("PP-000007", po_status::kIssued, "OTHER");
    line("PP-000007", 1, 3, 0, "OTHER");
    ReceptionFrm* w = open();
    w->TxtPOnumber->setText("PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    ASSERT_TRUE(w->FramePO->isVisible());
    EXPECT_TRUE(w->CmdDisplayPO->isEnabled());

    // Another team's order, and a number with an apostrophe, find nothing; the order shown
    // before stays whole.
    for (const char* typed : {"PP-000007", "PP-0'1"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        w->TxtPOnumber->setText(typed);
        QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
        processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().text,
                  QString::fromUtf8("Cet Bon de Commande n'existe pas dans la banque de données"));
        EXPECT_EQ(messages.back().title, QString::fromUtf8("Sytème d'Information d'Ulvo-Tech"));
        // A failed search puts the number of the order still shown back in the box, so number and
        // lines keep matching.
        EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
        EXPECT_EQ(w->gridTrxDetail->model()->rowCount(), 2);
    }

    // Next and Prev. move between lines and stop at the ends.
    w->CmdNextLine->click();
    processEvents();
    EXPECT_EQ(w->LblQteePrevue->text(), "6");
    w->CmdNextLine->click();
    EXPECT_EQ(w->LblQteePrevue->text(), "6");
    // A correction larger than what was received is refused.
    messages.clear();
    // Only 4 were received on this line, so taking back 5 would leave -1.
    keypad(w, "-5");
    w->CmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text,
              QString::fromUtf8("Cette correction est plus grande que la quantitée déjà reçue. "
                                "SVP corriger cette erreur"));
    w->CmdPreviousLine->click();
    EXPECT_EQ(w->LblQteePrevue->text(), "4");

    // A stored order is shown by its number but takes no receipt.
    messages.clear();
    w->TxtPOnumber->setText("PP-000009");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    keypad(w, "1");
    w->CmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(status("PP-000009"), po_status::kStored);
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = 'PP-000009'"), 1);

    // The read-only user keeps what was typed and writes nothing.
    Session().CurrentUserID = "READONLY";
    messages.clear();
    w->TxtPOnumber->setText("PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    keypad(w, "2");
    w->CmdSave->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(w->TxtQty->text(), "2");
    // Counts over the whole test, so it also covers the presses refused earlier.
    EXPECT_EQ(db->probe().count("TrxDetail", "RecordType = 'SH'"), 0);

    // The purchase-order window opens on the order shown.
    w->CmdDisplayPO->click();
    processEvents();
    QWidget* po = host->FindChildWindow("POform");
    ASSERT_TRUE(po);
    EXPECT_EQ(po->findChild<QLineEdit*>("TxtPOnumber")->text(), "PP-000001");
    EXPECT_TRUE(po->findChild<QWidget*>("FramePO")->isVisible());
}

TEST_F(ReceptionWindow, AListOfOneOrderOpensOnAClick)
{
    signInAs(kClerk);
    order("PP-000001");
    line("PP-000001", 1, 5);
    ReceptionFrm* w = open();
    ASSERT_EQ(w->gridPO->model()->rowCount(), 1);
    // Whether or not the grid made its only row current when it took the focus.
    w->gridPO->setFocus();
    processEvents();
    clickRow(w->gridPO, 0);
    EXPECT_TRUE(w->FramePO->isVisible());
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
    w->CmdChercher->click();
    processEvents();
    // The row is made current beforehand, so the click changes no selection; opening must not
    // depend on the current row changing.
    w->gridPO->setCurrentIndex(w->gridPO->model()->index(0, 0));
    clickRow(w->gridPO, 0);
    EXPECT_TRUE(w->FramePO->isVisible()) << "the current row opens on a click";
}

TEST_F(ReceptionWindow, TheListSortsOnItsHeadingsWithoutOpening)
{
    signInAs(kClerk);
    order("PP-000001");
    line("PP-000001", 1, 5);
    order("PP-000002");
    line("PP-000002", 1, 5);
    // Both orders start with the same supplier, which would leave the sort with nothing to show.
    ASSERT_TRUE(db->probe().exec(
        "UPDATE Transactions SET ContactName = 'Acier Bleu' WHERE Transaction_Number = "
        "'PP-000002'"));
    ReceptionFrm* w = open();
    QHeaderView* header = w->gridPO->horizontalHeader();
    const int supplier = 2;
    // The press goes to the header's own viewport, and sectionViewportPosition() allows for any
    // horizontal scrolling.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(supplier) + 5, header->height() / 2));
    processEvents();
    EXPECT_EQ(column(w->gridPO, 2), QStringList({"Acier Bleu", "Quincaillerie O'Neil"}));
    // Red marks ascending order, as blue marks descending in the first test.
    EXPECT_EQ(w->gridPO->model()
                  ->headerData(supplier, Qt::Horizontal, Qt::ForegroundRole)
                  .value<QColor>(),
              QColor(255, 0, 0));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(supplier) + 5, header->height() / 2));
    processEvents();
    // A second click on the same heading reverses the order.
    EXPECT_EQ(column(w->gridPO, 2), QStringList({"Quincaillerie O'Neil", "Acier Bleu"}));
    EXPECT_TRUE(w->FrameFind->isVisible()) << "a sort opens no order";
}

} // namespace
