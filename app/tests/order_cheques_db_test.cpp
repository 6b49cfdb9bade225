// The payment-request window and the cheque window together, offscreen on a real engine: a
// clerk lists the cheques issued for one order, sorts them and opens one in its own window.
#include "accounting/accounting_module.h"
#include "accounting/cheques/form_cheques.h"
#include "contacts/contacts_module.h"
#include "core/ui/grid_footer.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/ui/window_scroller.h"
#include "purchasing/payments/pay_request_frm.h"
#include "purchasing/po_store.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Fills a test database with one issued order and the cheques that pay it, then drives the
// payment-request window and the cheque window with mouse clicks. SetUp registers the modules
// whose windows take part, signs a user in and makes the host that opens windows by name. The test
// clicks the order, reads the cheque list under it, and clicks cheques to see each one appear in
// the cheque window. The cheques share the order's transaction number, so what is really tested is
// that a click leads to its own cheque and not to a neighbour.
class OrderCheques : public pt::InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        contacts::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        purchasing::RegisterModule(registry);
        // Drops the connections this thread opened before the modules above declared their tables;
        // the next call opens its own with the whole schema declared.
        core::SqlDataServer::closeThreadConnections();
        // May pay suppliers' orders (procurement 16) and handle the team's cheques.
        ASSERT_TRUE(pt::SignIn(*db, "PAYER", 16));
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        host.reset();
        // Windows closed with deleteLater are still waiting for their event, and no event loop
        // runs here to deliver it. It is sent by hand, so that they are gone before the base class
        // takes its part down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InventoryDbTest::TearDown();
    }
    void exec(const QString& sql, const QList<core::FieldValue>& values)
    {
        // The ASSERT leaves this helper alone: a failed insert marks the test as failed, but the
        // caller goes on to its next statement.
        ASSERT_TRUE(db->probe().exec(sql, values)) << db->probe().lastError().toStdString();
    }
    // An issued order of one received line to pay.
    void order(const QString& number)
    {
        // The supplier is inserted with the order, so a second call in one test would insert the
        // contact F-1 twice.
        exec("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
             "ContactName, AddressA, State, ContactName1, AddressA1, State1, Langue, Langue1, "
             "TPSnumber, TVPnumber, PaymentTerms) VALUES ('ACME', 'Fournisseur', 'F-1', 'ACME "
             "Fournisseur F-1', 'Quincaillerie', '1 rue A', 'QC', 'Comptes à payer', 'CP 12', "
             "'ON', 'Français', 'Anglais', 'T-1', 'V-1', 'Net 30')",
             {});
        exec("INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
             "Status, Trx_Date, ContactName, ContactNumber, Revision, PaymentTerms, Currency) "
             "VALUES ('ACME', ?, ?, 'PO', ?, '2026-03-01', 'Quincaillerie', 'ACME Fournisseur "
             "F-1', 2, 'Net 30', 'CAD')",
             {number, number, purchasing::po_status::kIssued});
        // Five ordered and five received at a unit price of 2, none invoiced yet: the whole line,
        // 10 in value, is still to be invoiced.
        exec("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
             "Obsolete, Qty_Ordered, Qty_Received, Qty_Invoiced, Qty_ToBe_Received, "
             "Qty_ToBe_Invoiced, UnitPrice, Item_Number, Description1, DebitGLAccount, "
             "InvoiceNumber) VALUES ('ACME', ?, 'PO', 1, 0, 5, 5, 0, 0, 5, 2, 'IT-1', 'Vis', "
             "'5100', 'N/A')",
             {number});
    }
    // A cheque paying one invoice of the order, with its one line.
    void cheque(const QString& order, const QString& chequeNumber, const QString& date,
                const core::FieldValue& invoice, double amount)
    {
        // A cheque carries the order's Transaction_Number and differs from the order by its record
        // type AP; its own number goes into Trx_Number. The date is bound twice, for the cheque
        // and for the invoice, and so is the amount, for the total and the transaction.
        exec("INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
             "Status, Trx_Date, Invoice_Total, Trx_Amount, Invoice_Number, Invoice_Date, "
             "ContactNumber, ContactName) VALUES ('ACME', ?, ?, 'AP', 'En Circulation', ?, ?, ?, "
             "?, ?, 'ACME Fournisseur F-1', 'Quincaillerie')",
             {order, chequeNumber, date, amount, amount, invoice, date});
        exec("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
             "Revision, InvoiceNumber, DebitAmount, DebitGLAccount, Description1) VALUES ('ACME', "
             "?, 'AP', 1, 0, ?, ?, '5100', ?)",
             {order, invoice.isNull() ? core::FieldValue(QStringLiteral("N/A")) : invoice, amount,
              QStringLiteral("Paie ") + chequeNumber});
    }
    static void clickCell(QTableView* grid, int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
        processEvents();
    }
    static void clickHeading(QTableView* grid, int column)
    {
        // The column is the model's, and sectionViewportPosition finds where that section stands
        // now, scrolled or moved. The click lands five pixels inside its left edge.
        QHeaderView* h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
        processEvents();
    }
    static QStringList column(QTableView* grid, int c)
    {
        // Reads the model in its present order, so the answer follows each sort.
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }
    static QStringList lineTexts(const accounting::FormCheques& w)
    {
        // Taken from the lines the window holds, not from what its grid happens to paint.
        QStringList out;
        for (const auto& l : w.lines().rows())
            out << l.Description1;
        return out;
    }
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(OrderCheques, TwoChequesOfOneOrderAreListedWithTheirTotalAndOneOpensInTheChequeWindow)
{
    order("PP-000040");
    cheque("PP-000040", "0101", "2026-03-02", QStringLiteral("F-1"), 120.5);
    cheque("PP-000040", "0102", "2026-03-09", QStringLiteral("F-2"), 30.25);
    // Without an invoice number: told apart from the order's other cheques by its row alone.
    cheque("PP-000040", "0103", "2026-03-05", core::FieldValue(), 4.0);

    auto* w = qobject_cast<purchasing::PayRequestFrm*>(host->ShowChildWindow("PayRequestFrm"));
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_EQ(w->gridPO->model()->rowCount(), 1);
    clickCell(w->gridPO, 0, 0);
    ASSERT_TRUE(w->FramePO->isVisible());
    QTableView* g = w->gridCheck;
    // Columns of the cheque grid, counted from zero.
    const int invoice = 1, date = 3, number = 4;
    // The dates are 9, 5 and 2 March, an order that neither the numbers nor the inserts would
    // give.
    EXPECT_EQ(column(g, number), QStringList({"0102", "0103", "0101"})) << "newest first";
    // 120.5 + 30.25 + 4 = 154.75; the blank at the end belongs to the footer's text.
    EXPECT_EQ(w->gridCheckFooter->text(2), "154.75 ");
    clickHeading(g, number);
    // The rows clicked below rest on this order: row 0 is 0101, row 1 is 0102 and row 2 is 0103.
    EXPECT_EQ(column(g, number), QStringList({"0101", "0102", "0103"}));
    EXPECT_EQ(column(g, invoice), QStringList({"F-1", "F-2", ""}));
    EXPECT_EQ(column(g, date).first(), "2026-03-02");

    // The second cheque of the order, told apart by its invoice.
    clickCell(g, 1, number);
    auto* cheques = qobject_cast<accounting::FormCheques*>(host->FindChildWindow("FormCheques"));
    ASSERT_TRUE(cheques);
    EXPECT_EQ(cheques->TxtTrx_Number->text(), "0102");
    EXPECT_TRUE(cheques->isVisible());
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();

    EXPECT_EQ(lineTexts(*cheques), QStringList({"Paie 0102"}));

    // The payment window comes back with its list still sorted, so g and the row numbers stay
    // good.
    host->ShowChildWindow("PayRequestFrm");
    processEvents();
    clickCell(g, 0, number);
    // Read through the pointer found earlier: the cheque window already open takes the new cheque.
    EXPECT_EQ(cheques->TxtTrx_Number->text(), "0101");
    EXPECT_EQ(lineTexts(*cheques), QStringList({"Paie 0101"}));

    // The cheque without an invoice number opens itself, with its own line only.
    host->ShowChildWindow("PayRequestFrm");
    processEvents();
    clickCell(g, 2, number);
    EXPECT_EQ(cheques->TxtTrx_Number->text(), "0103");
    EXPECT_EQ(lineTexts(*cheques), QStringList({"Paie 0103"}));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

} // namespace
