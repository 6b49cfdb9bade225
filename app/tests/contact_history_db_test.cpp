// The contact card's history and the invoice window together, offscreen on a real engine: a
// person lists a customer's invoices, sorts them by amount and opens one in its own window.
#include "accounting/invoices/form_factures.h"
#include "accounting/journal/receipt_form.h"
#include "accounting/tests/invoice_fixture.h"
#include "contacts/history/contact_history_panel.h"
#include "contacts/window/contacts_form.h"
#include "shared_windows/tests/test_window_host.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using core::Money;

namespace
{

// Adds a window host to the invoice fixture, so that a test can put invoices in the database and
// then work on them through the real windows.
class CardHistory : public quorvane::testing::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the host is destroyed while what the base fixture set up is still
        // there.
        host.reset();
        InvoiceFixture::TearDown();
    }
    // Adds one receivable of the given total, with a Trx_Amount of 0, for Client 0042. The number
    // ends up in the invoice window's TxtTransaction_Number and trxNumber in its TxtTrx_Number. A
    // failed insert ends this helper but not the test that called it.
    void invoice(const char* number, const char* trxNumber, double total)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "RecordType, Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, "
                           "Trx_Amount, ContactType, ContactNumber, ContactName, Invoice_Number) "
                           "VALUES ('ACME', ?, 'AR', 'À Recevoir', 0, ?, '2026-11-02', ?, 0, "
                           "'Client', ?, 'Roy', 'N/A')"),
            {number, trxNumber, total, contactNumber("Client", "0042")}));
    }
    // The customer's card, for a user who may handle the team's invoices, and a click on its
    // invoice list.
    contacts::ContactsForm* openInvoices()
    {
        // The right is put in the session before the card is created, so the card finds it there
        // from the start; the invoice button is expected to be visible below.
        core::Session().UserPermissions = core::WithRightsChar(
            core::Session().UserPermissions, core::kAccountingPosition, core::kAccountingInvoices);
        auto* card = qobject_cast<contacts::ContactsForm*>(host->ShowChildWindow("ContactsForm"));
        // Null tells the caller that no card opened; the tests assert on it before using the card.
        if (!card)
            return nullptr;
        processEvents();
        find<QLineEdit>(card, "TxtContactNumber")->setText(contactNumber("Client", "0042"));
        find<QPushButton>(card, "CmdShowDetails")->click();
        processEvents();
        auto* list = find<QPushButton>(card, "CmdListFactures");
        EXPECT_TRUE(list->isVisibleTo(card));
        QTest::mouseClick(list, Qt::LeftButton);
        processEvents();
        return card;
    }
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(CardHistory, APersonSortsACustomersInvoicesByAmountAndOpensOne)
{
    // The totals 80, 20 and 45.5 go in neither rising nor falling, so a list left in order of
    // entry cannot pass for a sorted one.
    invoice("F0000000007", "Z-7", 80.0);
    invoice("F0000000008", "Z-8", 20.0);
    invoice("F0000000009", "Z-9", 45.5);
    contacts::ContactsForm* card = openInvoices();
    ASSERT_TRUE(card);

    QTableView* g = card->history().grid(contacts::ContactHistoryPanel::Factures);
    ASSERT_TRUE(g->isVisibleTo(card));
    ASSERT_EQ(g->model()->rowCount(), 3);
    QHeaderView* heading = g->horizontalHeader();
    // The click lands 5 pixels inside the left edge of column 4, at half the heading's height. It
    // goes to the viewport because the section position is counted in viewport coordinates.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(4) + 5, heading->height() / 2));
    processEvents();
    // Rising amounts give 20, 45.5, 80, that is Z-8, Z-9, Z-7.
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), "Z-8");
    EXPECT_EQ(g->model()->index(2, 1).data().toString(), "Z-7");

    // Row 1 of the sorted list is Z-9, the invoice entered last. The window must therefore open
    // F0000000009, which shows that the click follows the rows as sorted.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(1, 1)).center());
    processEvents();
    auto* w = qobject_cast<accounting::FormFactures*>(host->FindChildWindow("FormFactures"));
    ASSERT_TRUE(w);
    // The window opens straight on the invoice's details, not on its search frame.
    EXPECT_FALSE(w->FrameFind->isVisibleTo(w));
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->TxtTransaction_Number->text(), "F0000000009");
    EXPECT_EQ(w->TxtTrx_Number->text(), "Z-9");
    EXPECT_EQ(host->mdiArea()->activeSubWindow()->widget(), w);
}

TEST_F(CardHistory, ADepositForTheCardsContactReadsItsInvoicesAgain)
{
    invoice("F0000000007", "Z-7", 80.0);
    contacts::ContactsForm* card = openInvoices();
    ASSERT_TRUE(card);
    auto* pay = find<QPushButton>(card, "CmdEncaisser");
    ASSERT_TRUE(pay->isVisibleTo(card));
    QTest::mouseClick(pay, Qt::LeftButton);
    processEvents();
    auto* receipt = qobject_cast<accounting::FormEncaisseFactures*>(
        host->FindChildWindow("FormEncaisseFactures"));
    ASSERT_TRUE(receipt);
    // Another history frame shows meanwhile; the deposit brings the invoices back.
    find<QPushButton>(card, "CmdSummary(2)")->click();
    receipt->txtNoDepot->setText("D-1");
    receipt->txtDateDepot->setText("2026-11-20");
    QTest::mouseClick(receipt->CmdEncaisser, Qt::LeftButton);
    processEvents();
    QTableView* g = card->history().grid(contacts::ContactHistoryPanel::Factures);
    ASSERT_TRUE(g->isVisibleTo(card));
    // Still one row: the deposit changes the invoice's state and does not add a line to this list.
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->model()->index(0, 2).data().toString(), "Paid");
    // The expected text comes from Money itself, so the test does not depend on how a zero amount
    // is written.
    EXPECT_EQ(g->model()->index(0, 6).data().toString(), Money::fromCents(0).toLocalText());
}

} // namespace
