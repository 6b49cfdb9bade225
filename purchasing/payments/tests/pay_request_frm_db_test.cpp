// The payment-request window offscreen, as clerks use it: an order received on the keypad is
// listed for payment, opened, its lines changed and added in the editor with both taxes and the
// totals, its cheques listed; once the rest arrives it is complete and leaves the list.
#include "core/testing/window_fit.h"
#include "core/ui/grid_footer.h"
#include "core/ui/heading_fit.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "purchasing/payments/pay_request_frm.h"
#include "purchasing/po_store.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/receiving/reception_frm.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Passed to signInAs as the procurement value. They combine as bits: tests that open the order
// window from the payment window sign in with kPaymentClerk | 4.
constexpr int kReceivingClerk = 8;
constexpr int kPaymentClerk = 16;

// Gives each test a registered purchasing module, a window host and two tax accounts. A test first
// inserts its supplier, orders and lines straight into the database, then signs in, then opens the
// window, which loads its list on opening. The collected messages, the database and the event pump
// come from the base fixture.
class PayRequestWindow : public pt::InventoryDbTest
{
protected:
    void SetUp() override
    {
        // The base must be set up first: taxRates below already writes through db.
        InventoryDbTest::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        purchasing::RegisterModule(registry);
        newHost();
        taxRates("7", "7.5");
    }
    // The team's two tax accounts, with these rates in per cent.
    void taxRates(const QString& first, const QString& second)
    {
        // Clears the team's accounts first, so a test can call this again to replace the rates
        // from SetUp. As in the other helpers, a failed ASSERT leaves only the helper; the test
        // that called it goes on.
        ASSERT_TRUE(db->probe().exec("DELETE FROM PostesGL WHERE NoOrganisme = 'ACME'"));
        for (const auto& [number, name, code, rate] :
             {std::tuple{"2100", "TPS", "TAX1", first}, {"2200", "TVQ", "TAX2", second}})
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Code, GL_CAP, Obsolete) "
                "VALUES ('ACME', ?, ?, ?, ?, 0)",
                {QString(number), QString(name), QString(code), rate}))
                << db->probe().lastError().toStdString();
    }
    void TearDown() override
    {
        // The windows must go while the database is still there. Objects released with deleteLater
        // would otherwise wait for an event loop, so their deletion is forced here, before the
        // base takes its part down.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InventoryDbTest::TearDown();
    }
    // A new login unloads every window.
    void signInAs(int procurement, const QString& user = "CLERK")
    {
        // Destroys the windows of the previous user, so a pointer got from open before this call
        // must not be used after it; tests call open again. The connections are closed after that,
        // when no window is left to use them.
        newHost();
        core::SqlDataServer::closeThreadConnections();
        ASSERT_TRUE(pt::SignIn(*db, user, procurement));
    }
    void newHost()
    {
        // The old host and its pending deletions are finished before the new one exists, so two
        // sets of windows never overlap. In SetUp there is no host yet and the reset does nothing.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    template <class W> W* open(const char* name)
    {
        // Null when the window shown is not of class W, which is why tests check the pointer
        // before using it.
        auto* w = qobject_cast<W*>(host->ShowChildWindow(name));
        processEvents();
        return w;
    }
    // The contact has two address blocks, and the second is the payment address. Passing a null
    // payName stores NULL in ContactName1 only; the rest of that block stays filled, so a test can
    // show that the missing name alone sends the window back to the first block.
    void supplier(const QString& tps = "T-1", const QString& tvp = "V-1",
                  const QString& payName = QString::fromUtf8("Comptes à payer"))
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
            "AddressA, State, ContactName1, AddressA1, State1, Langue, Langue1, TPSnumber, "
            "TVPnumber, PaymentTerms) VALUES ('ACME', 'Fournisseur', 'F-1', 'ACME Fournisseur "
            "F-1', 'Quincaillerie O''Neil', '1 rue A', 'QC', ?, 'CP 12', 'ON', 'Français', "
            "'Anglais', ?, ?, 'Net 30')",
            {payName, tps, tvp}))
            << db->probe().lastError().toStdString();
    }
    // The contact number here must stay the same text as the one supplier() inserts, since the
    // window finds the supplier through it.
    void order(const QString& number, const QString& status = po_status::kIssued)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, ContactName, ContactNumber, Revision, PaymentTerms, Currency) "
            "VALUES ('ACME', ?, ?, 'PO', ?, '2026-03-01', 'Quincaillerie O''Neil', 'ACME "
            "Fournisseur F-1', 2, 'Net 30', 'CAD')",
            {number, number, status}))
            << db->probe().lastError().toStdString();
    }
    // Derives the two open quantities the way a stored line holds them: 10 ordered, 10 received
    // and 4 invoiced give 0 still to receive and 6 still to invoice. The second is what puts the
    // order on the payment list.
    void line(const QString& number, int lineNumber, double ordered, double price,
              double received = 0, double invoiced = 0)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Obsolete, Qty_Ordered, Qty_Received, Qty_Invoiced, Qty_ToBe_Received, "
            "Qty_ToBe_Invoiced, UnitPrice, Item_Number, Description1, Measure, DebitGLAccount, "
            "InvoiceNumber) VALUES ('ACME', ?, 'PO', ?, 0, ?, ?, ?, ?, ?, ?, ?, 'Vis', 'CA', "
            "'5100', 'N/A')",
            {number, lineNumber, ordered, received, invoiced, ordered - received,
             received - invoiced, price, QString("IT-%1").arg(lineNumber)}))
            << db->probe().lastError().toStdString();
    }
    static void clickRow(QTableView* grid, int row)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the table itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    static void clickHeading(QTableView* grid, int column)
    {
        QHeaderView* h = grid->horizontalHeader();
        // Lands 5 pixels inside the section at half its height, again in the coordinates of the
        // header's viewport.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
        processEvents();
    }
    static QColor headingColour(QTableView* grid, int column)
    {
        return grid->model()
            ->headerData(column, Qt::Horizontal, Qt::ForegroundRole)
            .value<QColor>();
    }
    static QStringList column(QTableView* grid, int c)
    {
        // Reads the displayed texts, so expected amounts carry the trailing blank of
        // PaymentAmountText.
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.append(grid->model()->index(r, c).data().toString());
        return out;
    }
    static void type(QLineEdit* field, const QString& text)
    {
        // Works through key events because the window reacts to what the user edits; setText would
        // not emit textEdited. With an empty text the field is just cleared.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Leaves a field as the user does, by moving to another one.
    static void leave(QLineEdit* field, QWidget* next)
    {
        // The field must hold the focus first, or moving to the next one would not count as
        // leaving it. The events are then run so that a refusal can put the focus back.
        field->setFocus();
        next->setFocus();
        processEvents();
    }
    // Four planned totals, then the four to pay: amount, TPS, TVP and grand total in both halves.
    // Tests use mid(0, 4) and mid(4) to look at one half.
    static QStringList totals(PayRequestFrm* w)
    {
        QStringList out;
        for (QLabel* l :
             {w->LblTotalPrevu, w->LblTPSPrevu, w->LblTVPPrevu, w->LblGrandTotalPrevu,
              w->LblTotFacture, w->LblTPSFacture, w->LblTVPFacture, w->LblGrandTotalFacture})
            out.append(l->text());
        return out;
    }
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

// Follows one order through both windows: a partial receipt, its payment prepared, the rest
// received, and the finished order looked up by number. Each change of clerk closes the windows,
// so what the next one sees has come through the database.
TEST_F(PayRequestWindow, AReceiptIsPreparedForPaymentUntilTheOrderIsComplete)
{
    supplier();
    order("PP-000001");
    line("PP-000001", 1, 5, 12.5);
    order("PP-000002"); // nothing received: never to pay
    line("PP-000002", 1, 5, 1);

    // The receiving clerk records 3 of 5 (the list is newest first).
    signInAs(kReceivingClerk);
    auto* reception = open<ReceptionFrm>("ReceptionFrm");
    ASSERT_NE(reception, nullptr);
    ASSERT_EQ(reception->gridPO->model()->rowCount(), 2);
    // Row 1 is PP-000001, the older of the two orders.
    clickRow(reception->gridPO, 1);
    ASSERT_TRUE(reception->FramePO->isVisible());
    reception->CmdDigits[3]->click();
    reception->CmdSave->click();
    // The text after the macro is evaluated only on failure, so back() is not called on an empty
    // list.
    ASSERT_TRUE(messages.empty()) << messages.back().text.toStdString();

    // The payment clerk sees the order and prepares the payment of those 3.
    signInAs(kPaymentClerk, "PAYER");
    auto* w = open<PayRequestFrm>("PayRequestFrm");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(),
              QString::fromUtf8("Entrée des Demandes de Paiement des Fournisseurs"));
    // PP-000002 has nothing received, so its quantity to invoice is 0 and the list leaves it out.
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000001"}));
    // Red marks a column sorted ascending and blue one sorted descending, here and in the cheque
    // grid.
    EXPECT_EQ(headingColour(w->gridPO, 0), QColor(255, 0, 0));
    // The only contact has "Net 30", so one distinct term is offered.
    EXPECT_EQ(w->ComboPaymentTerms->count(), 1);
    clickRow(w->gridPO, 0);
    ASSERT_TRUE(w->FramePO->isVisible());
    EXPECT_FALSE(w->CmdDisplayPO->isEnabled()) << "the payment clerk may not open orders";
    EXPECT_EQ(w->lblStatus->text(), po_status::kIssued);
    EXPECT_EQ(w->LblRevision->text(), "2");
    EXPECT_EQ(w->txtDevise->text(), "CAD");
    EXPECT_EQ(w->ComboPaymentTerms->currentText(), "Net 30");
    // The remit-to block is the payment address.
    EXPECT_EQ(w->TxtContactName->text(), QString::fromUtf8("Comptes à payer"));
    EXPECT_EQ(w->TxtAddressA->text(), "CP 12");
    EXPECT_EQ(w->TxtState->text(), "ON");
    EXPECT_EQ(w->ComboLangue->currentText(), "Anglais");
    EXPECT_TRUE(w->TxtNoFacture->isVisible());
    ASSERT_EQ(w->PaymentLines().size(), 1u);
    // 3 received less 0 invoiced; at 12.5 that gives the 37.50 of the next column checked.
    EXPECT_EQ(column(w->gridTrxDetail, 2), QStringList({"3"}));
    EXPECT_EQ(column(w->gridTrxDetail, 4), QStringList({"37.50 "}));
    EXPECT_EQ(column(w->gridTrxDetail, 6), QStringList({"12.5000 "}));
    // 37.50, TPS 2.63 (2.625), TVP 3.01 (0.075 x 40.13 = 3.00975).
    EXPECT_EQ(totals(w), QStringList({"37.50 ", "2.63 ", "3.01 ", "43.14 ", "37.50 ", "2.63 ",
                                      "3.01 ", "43.14 "}));

    // Paying 2 of the 3 in the editor.
    clickRow(w->gridTrxDetail, 0);
    // CurrentLine counts from 1. After the update it is back to 0, which stands for no line
    // chosen, and the button then offers to add.
    EXPECT_EQ(w->CurrentLine(), 1);
    EXPECT_EQ(w->cmdAddOrUpdateTrxDetail->text(), "Modifier cette Ligne");
    EXPECT_EQ(w->TxtMontant->text(), "37.50");
    EXPECT_TRUE(w->TxtItem_Number->isReadOnly());
    EXPECT_TRUE(w->lblMeasure->isVisible());
    EXPECT_EQ(w->lblMeasure->text(), "CA");
    // Typing the quantity of a chosen line recalculates everything after it: 2 x 12.5 = 25.00, TPS
    // 1.75, TVP 2.01, total 28.76.
    type(w->txtQuantity, "2");
    EXPECT_EQ(w->TxtMontant->text(), "25.00");
    EXPECT_EQ(w->txtTPS->text(), "1.75 ");
    EXPECT_EQ(w->txtTVP->text(), "2.01 ") << "0.075 x 26.75 = 2.00625";
    EXPECT_EQ(w->txtTotal->text(), "28.76 ");
    w->cmdAddOrUpdateTrxDetail->click();
    processEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->CurrentLine(), 0);
    EXPECT_EQ(w->cmdAddOrUpdateTrxDetail->text(), "Ajouter cette ligne");
    // Only the second half moves. The planned half keeps the 3 received, so the clerk can compare
    // the two.
    EXPECT_EQ(totals(w), QStringList({"37.50 ", "2.63 ", "3.01 ", "43.14 ", "25.00 ", "1.75 ",
                                      "2.01 ", "28.76 "}));
    // Nothing of it is stored.
    EXPECT_EQ(db->probe().count("TrxDetail", "Qty_Invoiced <> 0"), 0);
    w->CmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, "This function will be available soon.");

    // The clerk receives the last 2: the order is complete and leaves the payment list.
    signInAs(kReceivingClerk);
    reception = open<ReceptionFrm>("ReceptionFrm");
    // Both orders are still open to receive, so PP-000001 is again in row 1; 3 + 2 now reach the 5
    // ordered.
    clickRow(reception->gridPO, 1);
    reception->CmdDigits[2]->click();
    reception->CmdSave->click();
    ASSERT_EQ(db->probe()
                  .value("SELECT Status FROM Transactions WHERE Transaction_Number = 'PP-000001'")
                  .toText(),
              po_status::kComplete);
    signInAs(kPaymentClerk | 4, "PAYER");
    w = open<PayRequestFrm>("PayRequestFrm");
    // All 5 are still not invoiced, but without a typed number the list asks for issued orders
    // only, and this one is now complete.
    EXPECT_EQ(w->gridPO->model()->rowCount(), 0);
    EXPECT_TRUE(w->CmdDisplayPO->isEnabled());

    // Typed, the complete order is shown read-only with its lines and totals.
    messages.clear();
    // The blanks around the number are trimmed when the statement is built, and a typed number
    // finds an order of any status except stored.
    w->TxtFindPOnumber->setText(" PP-000001 ");
    QTest::keyClick(w->TxtFindPOnumber, Qt::Key_Return);
    processEvents();
    ASSERT_TRUE(w->FramePO->isVisible());
    EXPECT_TRUE(w->TxtFindPOnumber->text().isEmpty());
    EXPECT_EQ(w->lblStatus->text(), po_status::kComplete);
    EXPECT_TRUE(w->TxtContactName->isReadOnly());
    EXPECT_FALSE(w->ComboLangue->isEnabled());
    EXPECT_FALSE(w->FrameAddPOlines->isEnabled());
    EXPECT_FALSE(w->TxtNoFacture->isVisible());
    EXPECT_FALSE(w->CmdSave->isVisible());
    // Nothing was invoiced along the way, so the plan covers all 5: 5 x 12.5 = 62.50.
    EXPECT_EQ(w->LblTotalPrevu->text(), "62.50 ");
    // The purchase-order window opens on the order shown.
    w->CmdDisplayPO->click();
    processEvents();
    QWidget* po = host->FindChildWindow("POform");
    ASSERT_TRUE(po);
    EXPECT_EQ(po->findChild<QLineEdit*>("TxtPOnumber")->text(), "PP-000001");
    EXPECT_TRUE(po->findChild<QWidget*>("FramePO")->isVisible());
}

// Uses rates other than those of SetUp, then compares the payment window with the order window on
// the same order, so a difference in tax base or rounding between the two would show.
TEST_F(PayRequestWindow, TheTaxesAreTheChartsAsTheOrderChargesThem)
{
    taxRates("5", "9.975");
    supplier();
    order("PP-000003");
    line("PP-000003", 1, 2, 45, 2);
    // fromOrderLine does not read these two flags; they are set for the order window, whose totals
    // are compared further down.
    ASSERT_TRUE(db->probe().exec("UPDATE TrxDetail SET TAX1applies = 1, TAX2applies = 1"));

    signInAs(kPaymentClerk | 4, "PAYER");
    auto* w = open<PayRequestFrm>("PayRequestFrm");
    ASSERT_NE(w, nullptr);
    clickRow(w->gridPO, 0);
    ASSERT_TRUE(w->FramePO->isVisible());
    // 5 % of 90.00, and 9.975 % of 94.50 = 9.426375.
    EXPECT_EQ(totals(w), QStringList({"90.00 ", "4.50 ", "9.43 ", "103.93 ", "90.00 ", "4.50 ",
                                      "9.43 ", "103.93 "}));
    clickRow(w->gridTrxDetail, 0);
    type(w->txtQuantity, "1");
    EXPECT_EQ(w->txtTPS->text(), "2.25 ");
    EXPECT_EQ(w->txtTVP->text(), "4.71 ") << "9.975 % of 47.25 = 4.7131875";

    // The order window shows the same taxes for the same order.
    w->CmdDisplayPO->click();
    processEvents();
    QWidget* po = host->FindChildWindow("POform");
    ASSERT_TRUE(po);
    // The order window is reached through object names only, since its class is not included here.
    // Its four labels follow the order of totals().
    QStringList orderTotals;
    for (const char* name : {"lblTotalNoTax", "lblTotalTax1", "lblTotalTax2", "lblTotalWithTax"})
        orderTotals.append(po->findChild<QLabel*>(name)->text());
    EXPECT_EQ(orderTotals, QStringList({"90.00 ", "4.50 ", "9.43 ", "103.93 "}));

    // A supplier without tax numbers is charged neither.
    ASSERT_TRUE(db->probe().exec("UPDATE Contacts SET TPSnumber = '', TVPnumber = ' '"));
    // The order is opened again from a fresh list, so the changed contact is read anew. The single
    // blank stored as TVP number has to count as none, as the empty TPS number does.
    w->CmdChercher->click();
    processEvents();
    clickRow(w->gridPO, 0);
    EXPECT_EQ(totals(w), QStringList({"90.00 ", "0.00 ", "0.00 ", "90.00 ", "90.00 ", "0.00 ",
                                      "0.00 ", "90.00 "}));
}

// Walks one window through the list, the remit-to fields, the account and date checks and the
// added lines. The parts run on the same open order, so each one leaves the editor ready for the
// next.
TEST_F(PayRequestWindow, TheEditorChecksAccountsDatesAndAddedLines)
{
    supplier("T-1", "", QString()); // no payment block, TPS only
    order("PP-000002");
    // 6 remain unpaid, planned at 75.00 with 5.25 of TPS. This is also the limit the refused
    // update runs into below.
    line("PP-000002", 1, 10, 12.5, 10, 4);
    // Fully invoiced, so it does not bring the order onto the list, but the opened order still
    // shows it.
    line("PP-000002", 2, 4, 3, 4, 4); // nothing left to pay
    order("PP-000003", po_status::kStored);
    line("PP-000003", 1, 1, 1, 1);
    // The doubled quote is SQL for the account 51'00. The window's check binds the typed text, so
    // there the quote needs no doubling.
    ASSERT_TRUE(db->probe().exec("INSERT INTO Location_GL (compte_gl) VALUES ('51''00')"));
    // Inserted after the higher numbers, so the ascending list expected below cannot come from the
    // order of insertion.
    order("PP-000001");
    line("PP-000001", 1, 2, 1, 2);
    signInAs(kPaymentClerk, "PAYER");
    auto* w = open<PayRequestFrm>("PayRequestFrm");
    // A fixed Wednesday, on which the date cases below depend: the 14th is a past Monday, the 13th
    // a Sunday and the 17th is tomorrow.
    w->setToday(QDate(2026, 12, 16));
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000001", "PP-000002"}));
    // The number heading shows the list's ascending order: its click sorts descending, and
    // opens nothing.
    clickHeading(w->gridPO, 0);
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000002", "PP-000001"}));
    EXPECT_EQ(headingColour(w->gridPO, 0), QColor(0, 0, 255));
    EXPECT_TRUE(w->FrameFind->isVisible());

    // A stored order is not found by its number; the list stays on screen, empty.
    w->TxtFindPOnumber->setText("PP-000003");
    QTest::keyClick(w->TxtFindPOnumber, Qt::Key_Return);
    processEvents();
    // A stored order is excluded by the statement itself, so the user gets the same answer as for
    // a number that does not exist.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, "This PO Number does not exist in the database.");
    EXPECT_TRUE(w->FrameFind->isVisible());
    EXPECT_EQ(w->gridPO->model()->rowCount(), 0);

    messages.clear();
    // The same index in both lists pairs the French name with the English one. The stored contact
    // number holds the French name, and the label has to swap it and drop the team in front.
    Session().ContactTypeNamesFr[20] = "Fournisseur";
    Session().ContactTypeNames[20] = "Supplier";
    w->TxtFindPOnumber->setText("PP-000002");
    QTest::keyClick(w->TxtFindPOnumber, Qt::Key_Return);
    processEvents();
    ASSERT_TRUE(w->FramePO->isVisible());
    EXPECT_EQ(w->LblContactNumber->text(), "Supplier F-1") << "the type's display name";
    EXPECT_EQ(w->TxtContactName->text(), "Quincaillerie O'Neil") << "the first block";
    EXPECT_EQ(w->TxtState->text(), "QC");
    EXPECT_EQ(w->ComboLangue->currentText(), QString::fromUtf8("Français"));
    // 7 % of 75.00 is 5.25, and no TVP is added because the supplier was inserted with an empty
    // number for it. The second line adds 0.
    EXPECT_EQ(totals(w).mid(0, 4), QStringList({"75.00 ", "5.25 ", "0.00 ", "80.25 "}));
    // The line with nothing to pay is drawn grey.
    const auto background = [&](int row) {
        return w->gridTrxDetail->model()
            ->index(row, 0)
            .data(Qt::BackgroundRole)
            .value<QBrush>()
            .color();
    };
    EXPECT_EQ(background(0), QColor(255, 255, 255));
    EXPECT_EQ(background(1), QColor(0xE0, 0xE0, 0xE0));

    // Remit-to fields turn red when changed and Esc brings the loaded value back.
    type(w->TxtState, "NB");
    EXPECT_TRUE(w->TxtState->styleSheet().contains("red"));
    QTest::keyClick(w->TxtState, Qt::Key_Escape);
    EXPECT_EQ(w->TxtState->text(), "QC");
    EXPECT_TRUE(w->TxtState->styleSheet().isEmpty());

    // An update above the quantity received and unpaid is refused.
    clickRow(w->gridTrxDetail, 0);
    // 7 is more than the 6 unpaid, yet the box accepts it and the amount follows, 7 x 12.5 =
    // 87.50. The limit is tested only when the button is pressed.
    type(w->txtQuantity, "7");
    EXPECT_EQ(w->TxtMontant->text(), "87.50");
    w->cmdAddOrUpdateTrxDetail->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text,
              QString::fromUtf8("La 'quantitée à payer' est plus grande que la 'quantitée reçue "
                                "et non déjà payée'. SVP corriger, puis essayez à nouveau."));
    EXPECT_EQ(w->CurrentLine(), 1) << "the editor stays as it was";
    // Drops the chosen line, which the refusal had kept in the editor.
    w->cmdReset->click();

    // GL accounts are checked on leaving the field, an apostrophe included.
    const struct {
        const char* typed;
        bool refused;
    } accounts[] = {{"51'00", false}, {"5200", true}, {"", true}};
    // The empty text is refused like an unknown account. A refused text stays in the field for
    // correction, and the focus comes back to it.
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.typed);
        messages.clear();
        type(w->TxtGLaccount, QString::fromLatin1(a.typed));
        leave(w->TxtGLaccount, w->TxtMontant);
        ASSERT_EQ(messages.size(), a.refused ? 1u : 0u);
        if (a.refused) {
            EXPECT_EQ(messages.back().title, "No de GL invalide ou inexistant");
            EXPECT_EQ(w->TxtGLaccount->text(), QString::fromLatin1(a.typed));
            EXPECT_TRUE(w->TxtGLaccount->hasFocus()) << "the focus is put back";
        }
    }
    // The last case was refused and still holds the focus, so a valid account is entered before
    // moving on; otherwise its refusal would come up again during the date cases.
    type(w->TxtGLaccount, "51'00");
    leave(w->TxtGLaccount, w->TxtMontant);

    // Invoice dates are completed or refused on leaving.
    const struct {
        const char* typed;
        const char* shown;
        // Null expects no message. An empty string expects one whose wording is not compared.
        const char* message;
    } dates[] = {{"1214", "2026-12-14", nullptr},
                 {"1217", "1217", "Cette date est dans le futur, veuillez la corriger SVP"},
                 {"1213", "1213", "Cette date est un dimanche, veuillez la corriger SVP"},
                 {"0230", "0230", ""},
                 {"031595", "1995-03-15", nullptr}};
    // An accepted date is rewritten in full, a refused one stays as typed. "031595" shows the
    // two-digit year being completed: 95 becomes 1995.
    for (const auto& d : dates) {
        SCOPED_TRACE(d.typed);
        messages.clear();
        type(w->TxtDateFacture, QString::fromLatin1(d.typed));
        leave(w->TxtDateFacture, w->TxtNoFacture);
        EXPECT_EQ(w->TxtDateFacture->text(), QString::fromLatin1(d.shown));
        ASSERT_EQ(messages.size(), d.message ? 1u : 0u);
        if (d.message && *d.message) {
            EXPECT_EQ(messages.back().text, QString::fromUtf8(d.message));
        }
    }

    // Added lines: a zero amount or a zero quantity is refused, then one is added.
    w->cmdReset->click();
    messages.clear();
    // The messages are not cleared between the next attempts, so the expected count goes from 1 to
    // 2 and then stays at 2 when the line is accepted.
    type(w->txtQuantity, "2");
    type(w->TxtMontant, "0");
    w->cmdAddOrUpdateTrxDetail->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages.back().text,
        QString::fromUtf8("Le montant facturé est nul. SVP corriger, puis essayez à nouveau."));
    type(w->txtQuantity, "0");
    type(w->TxtMontant, "200");
    // The taxes follow the amount even while the quantity is 0: 7 % of 200 is 14.00. The quantity
    // is refused only by the button, and the table keeps its two rows.
    EXPECT_EQ(w->txtTPS->text(), "14.00 ");
    EXPECT_EQ(w->txtTVP->text(), "0.00 ");
    w->cmdAddOrUpdateTrxDetail->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(w->PaymentLines().size(), 2u);
    // With no line chosen, a new quantity leaves the typed amount alone, so 200 over 4 makes the
    // unit price of 50 expected below.
    type(w->txtQuantity, "4");
    w->cmdAddOrUpdateTrxDetail->click();
    EXPECT_EQ(messages.size(), 2u);
    ASSERT_EQ(w->PaymentLines().size(), 3u);
    // One more than the number of the last order line, which is 2.
    EXPECT_EQ(w->PaymentLines().back().Line_Number, 3);
    EXPECT_EQ(w->PaymentLines().back().UnitPrice.general(), "50");
    // 75.00 + 0 + 200.00 for the amount and 5.25 + 0 + 14.00 for TPS.
    EXPECT_EQ(totals(w).mid(4), QStringList({"275.00 ", "19.25 ", "0.00 ", "294.25 "}));
    EXPECT_EQ(totals(w).mid(0, 4), QStringList({"275.00 ", "19.25 ", "0.00 ", "294.25 "}))
        << "an added line is expected as it is paid";

    // The read-only user neither adds nor saves.
    Session().CurrentUserID = "READONLY";
    messages.clear();
    type(w->txtQuantity, "1");
    type(w->TxtMontant, "5");
    w->cmdAddOrUpdateTrxDetail->click();
    w->CmdSave->click();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(w->PaymentLines().size(), 3u);
}

// A quantity or an amount of the line editor that holds what is not wholly a number, or what a
// line cannot hold, pasted in: the amount, the taxes and the total keep what they showed, and
// leaving the box refuses it.
TEST_F(PayRequestWindow, NothingIsFiguredFromARefusedBoxOfTheLine)
{
    supplier();
    order("PP-000002");
    line("PP-000002", 1, 10, 12.5, 10, 4);
    signInAs(kPaymentClerk, "PAYER");
    auto* w = open<PayRequestFrm>("PayRequestFrm");
    w->TxtFindPOnumber->setText("PP-000002");
    QTest::keyClick(w->TxtFindPOnumber, Qt::Key_Return);
    processEvents();
    ASSERT_TRUE(w->FramePO->isVisible());
    // The total is watched too, although nothing is pasted into it. The positions matter: indexOf
    // below uses them to find the pasted box's part of the joined text.
    const QList<QLineEdit*> boxes = {w->txtQuantity, w->TxtMontant, w->txtTPS, w->txtTVP,
                                     w->txtTotal};
    const auto shown = [&] {
        QStringList t;
        for (QLineEdit* b : boxes)
            t << b->text();
        return t.join(QLatin1Char('|')).toStdString();
    };
    for (QLineEdit* box : {w->txtQuantity, w->TxtMontant, w->txtTPS, w->txtTVP}) {
        // A letter among digits, misplaced separators, no digit at all, and a number of 30 digits,
        // each tried in four boxes.
        for (const char* typed : {"8S.00", "12,34,56", "--", "123456789012345678901234567890"}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + typed);
            // Every round starts from the same state, because the reset at its end dropped the
            // line: 2 x 12.5 gives 25.00, 1.75, 2.01 and 28.76.
            clickRow(w->gridTrxDetail, 0);
            type(w->txtQuantity, "2");
            const std::string before = shown();
            ASSERT_NE(w->TxtMontant->text(), "") << before;
            box->setFocus();
            box->selectAll();
            // Pasting puts the whole text in at once. Typed key by key, the "8" of "8S.00" would
            // be a valid number for a moment and would rightly change the other boxes.
            QApplication::clipboard()->setText(QString::fromLatin1(typed));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Makes sure the box really took the text; if it had been filtered, the rest of the
            // round would prove nothing.
            ASSERT_EQ(box->text(), typed);
            QStringList others = QString::fromStdString(before).split(QLatin1Char('|'));
            // The expected state is the earlier one with the pasted box alone replaced, so a
            // change in any other box fails the comparison.
            others[boxes.indexOf(box)] = QString::fromLatin1(typed);
            EXPECT_EQ(shown(), others.join(QLatin1Char('|')).toStdString());
            messages.clear();
            leave(box, w->TxtDescription);
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_TRUE(box->hasFocus());
            // The refused box holds the focus, so it gets a plain number before the reset; the
            // next round could not leave it otherwise.
            type(box, "1");
            w->cmdReset->click();
            processEvents();
        }
    }
}

// Covers the cheque grid with its sorting and footer, then an order that points to a contact that
// does not exist.
TEST_F(PayRequestWindow, AnOrdersChequesSortWithTheirTotal)
{
    supplier();
    order("PP-000004");
    line("PP-000004", 1, 5, 1, 5);
    const struct {
        // Neither the dates nor the totals are in ascending or descending order as inserted, so
        // each order expected below must come from sorting.
        const char *date, *number, *status;
        double total;
    } cheques[] = {{"2026-03-02", "0101", "Encaissé", 10.0},
                   {"2026-03-09", "0103", "Annulé", 2.25},
                   {"2026-03-05", "0102", "En Circulation", 0.5}};
    // The order's number goes into Transaction_Number, which ties the cheque to it; the cheque's
    // own number is in Trx_Number and shows in column 4 of the grid.
    for (const auto& c : cheques)
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, Invoice_Total, Invoice_Number) VALUES ('ACME', 'PP-000004', ?, "
            "'AP', ?, ?, ?, 'F-1')",
            {QString::fromLatin1(c.number), QString::fromUtf8(c.status),
             QString::fromLatin1(c.date), c.total}));
    signInAs(kPaymentClerk, "PAYER");
    auto* w = open<PayRequestFrm>("PayRequestFrm");
    clickRow(w->gridPO, 0);
    ASSERT_TRUE(w->FramePO->isVisible());
    const int date = 3;
    EXPECT_EQ(column(w->gridCheck, 4), QStringList({"0103", "0102", "0101"}));
    EXPECT_EQ(headingColour(w->gridCheck, date), QColor(0, 0, 255));
    // 10.00 + 2.25 + 0.50: the sum takes in the cheque marked "Annulé" as well.
    EXPECT_EQ(w->gridCheckFooter->text(2), "12.75 ");
    EXPECT_EQ(w->gridCheckFooter->text(1), "Total ");
    EXPECT_EQ(column(w->gridCheck, 2), QStringList({"2.25 ", "0.50 ", "10.00 "}));
    // The grid loads newest first, so the first click on the date turns it ascending and the next
    // one back.
    clickHeading(w->gridCheck, date);
    EXPECT_EQ(column(w->gridCheck, 4), QStringList({"0101", "0102", "0103"}));
    EXPECT_EQ(headingColour(w->gridCheck, date), QColor(255, 0, 0));
    clickHeading(w->gridCheck, date);
    EXPECT_EQ(column(w->gridCheck, 4), QStringList({"0103", "0102", "0101"}));
    clickHeading(w->gridCheck, 2);
    // A column not yet sorted starts ascending, and by value: 0.50, 2.25, 10.00. Compared as text,
    // 10.00 would come before 2.25.
    EXPECT_EQ(column(w->gridCheck, 4), QStringList({"0102", "0103", "0101"}));
    EXPECT_EQ(headingColour(w->gridCheck, 2), QColor(255, 0, 0));
    EXPECT_NE(headingColour(w->gridCheck, date), QColor(0, 0, 255));
    EXPECT_TRUE(messages.empty()) << "no heading click opens a cheque";
    // A cheque click waits for the cheque document.
    clickRow(w->gridCheck, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, "This function will be available soon.");

    // An order whose supplier is gone pays to an empty address without taxes, and says so.
    order("PP-000006");
    line("PP-000006", 1, 5, 10, 5);
    // No contact has this number, so the window finds the order but no supplier row for it.
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET ContactNumber = 'ACME Fournisseur "
                                 "F-9' WHERE Transaction_Number = 'PP-000006'"));
    messages.clear();
    // Typed into the number box of the open order, which moves to another order without going back
    // to the list.
    w->TxtPOnumber->setText("PP-000006");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Warning);
    EXPECT_EQ(w->lblStatus->text(), po_status::kIssued);
    EXPECT_TRUE(w->TxtContactName->text().isEmpty());
    // 5 x 10 is still planned; without a supplier there are no tax numbers, so both taxes are 0.
    EXPECT_EQ(totals(w).mid(0, 4), QStringList({"50.00 ", "0.00 ", "0.00 ", "50.00 "}));
    EXPECT_EQ(w->gridCheck->model()->rowCount(), 0);
    // The earlier order's cheques and their sum must be gone, not left over from before.
    EXPECT_EQ(w->gridCheckFooter->text(2), "0.00 ");
}

TEST_F(PayRequestWindow, TextsFitInBothLanguages)
{
    supplier();
    order("PP-000005");
    line("PP-000005", 1, 5, 1, 5);
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        SCOPED_TRACE(language);
        // Signing in again closes the French window before the English round; the rows inserted
        // before the loop stay. The language is set after the sign-in and before open, so the
        // window builds its texts in it.
        signInAs(kPaymentClerk, "PAYER");
        Session().UiLanguage = QString::fromLatin1(language);
        auto* w = open<PayRequestFrm>("PayRequestFrm");
        core::KeepHeadingsWhole(w); // as the main window does for every window it shows
        w->resize(1000, 700);
        clickRow(w->gridPO, 0);
        ASSERT_TRUE(w->FramePO->isVisible());
        // Choosing a line brings up the measure label as well, so it is measured with the rest.
        clickRow(w->gridTrxDetail, 0);
        EXPECT_EQ(w->findChild<QLabel*>("Label36")->text(),
                  QString::fromUtf8(Session().isFrench()
                                        ? "Liste des chèques émis pour ce Bon de Commande"
                                        : "List of checks for this Purchase Order"));
        EXPECT_EQ(w->cmdReset->text(), Session().isFrench() ? "Rétablir" : "Reset");
        // The limit is a 1024 x 768 area starting at the window's own top left corner, so the
        // result does not depend on where the window was placed.
        const QStringList problems = quorvane::testing::WindowFitProblems(
            w, QRect(w->mapToGlobal(QPoint(0, 0)), QSize(1024, 768)));
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    }
}

} // namespace
