// A new item bought from first to last through the windows, as a buyer and the team's clerks
// work: the item added from the item list by its typed number, ordered from its card into a
// new order and issued, partly received, its stock recorded, and the received part prepared
// for payment.
#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/orders/po_form.h"
#include "purchasing/payments/pay_request_frm.h"
#include "purchasing/po_store.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/receiving/reception_frm.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/tests/test_window_host.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::MsgAnswer;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Change and add items, purchase orders, receiving and payment requests.
constexpr int kAllProcurement = 31;

class BuyingAnItem : public pt::InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        core::SqlDataServer::closeThreadConnections();
        ASSERT_TRUE(pt::SignIn(*db, "BUYER", kAllProcurement));
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        purchasing::RegisterModule(registry);
        Purchasing(Session()).ItemCount = -1;
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        for (const auto& [number, name, code, rate] :
             {std::tuple{"5100", "Achats", "", ""}, std::tuple{"2100", "TPS", "TAX1", "5"},
              std::tuple{"2200", "TVQ", "TAX2", "7.5"}})
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Code, GL_CAP, "
                "Obsolete) VALUES ('ACME', ?, ?, ?, ?, 0)",
                {QString::fromLatin1(number), QString::fromLatin1(name), QString::fromLatin1(code),
                 QString::fromLatin1(rate)}));
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
            "AddressA, State, Langue, TPSnumber, TVPnumber, PaymentTerms) VALUES ('ACME', "
            "'Fournisseur', 'F-1', 'F-1', 'Papeterie Roy', '1 rue A', 'QC', 'Français', 'T-1', "
            "'V-1', 'Net 30')",
            {}));
    }
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InventoryDbTest::TearDown();
    }
    template <class W> W* open(const char* name)
    {
        auto* w = qobject_cast<W*>(host->ShowChildWindow(name));
        processEvents();
        return w;
    }
    // Types into the box and leaves it for the next one, as a person tabs on.
    static void typeAndLeave(QLineEdit* box, const QString& text, QWidget* next)
    {
        box->setFocus();
        type(box, text);
        next->setFocus();
        processEvents();
    }
    static void clickRow(QTableView* grid, int row, int column = 0)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    static QStringList column(QTableView* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.append(grid->model()->index(r, c).data().toString().trimmed());
        return out;
    }
    QString stored(const QString& sql) { return db->probe().value(sql).toText(); }
    static QString weekdayAhead()
    {
        QDate d = QDate::currentDate().addDays(7);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d.toString("yyyy-MM-dd");
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(BuyingAnItem, FromANewItemToItsPaymentRequest)
{
    // The item: its number typed in the item box, which hands the keys to its line edit, and
    // taken with Enter; the fixture answers Yes to adding it.
    auto* inventory = open<InventoryFrm>("InventoryFrm");
    ASSERT_TRUE(inventory);
    inventory->ComboItemNumber->setFocus();
    QTest::keyClicks(inventory->ComboItemNumber, "PAPA4");
    QTest::keyClick(inventory->ComboItemNumber, Qt::Key_Return);
    processEvents();
    ASSERT_EQ(texts(), QStringList({QString::fromUtf8(
                           "Cet item n'existe pas dans les données Inventaire. Voulez-vous "
                           "l'ajouter?")}));
    ASSERT_TRUE(inventory->FrameDetail->isVisible());
    typeAndLeave(inventory->boxes.value("TxtItemDescription"), "Papier A4", inventory->CmdSave);
    typeAndLeave(inventory->boxes.value("TxtTargetPrice"), "2,5", inventory->CmdSave);
    typeAndLeave(inventory->boxes.value("txtGLaccountBuy"), "5100", inventory->CmdSave);
    typeAndLeave(inventory->boxes.value("TxtItemUnitOfMeasure"), "pqt", inventory->CmdSave);
    messages.clear();
    inventory->CmdSave->click();
    processEvents();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(stored("SELECT Description FROM Inventory WHERE Item_Number = 'PAPA4'"), "Papier A4");

    // The order: a new one for the supplier, the item sent from its card, 10 ordered.
    auto* po = open<POform>("POform");
    ASSERT_TRUE(po);
    ASSERT_TRUE(core::Entries()
                    .call("OpenPurchaseOrder", *host,
                          {{"ContactNumber", "F-1"},
                           {"ContactName", "Papeterie Roy"},
                           {"TPSnumber", "T-1"},
                           {"TVPnumber", "V-1"}})
                    .toBool());
    processEvents();
    inventory->CmdOrderThisItem->click();
    processEvents();
    EXPECT_EQ(po->ComboItemNumber->currentText(), "PAPA4");
    EXPECT_EQ(po->TxtDescription1->text(), "Papier A4");
    EXPECT_EQ(po->txtUnitprice->text(), "2.5000");
    EXPECT_EQ(po->txtPosteGL->text(), "5100");
    const QString day = weekdayAhead();
    typeAndLeave(po->txtDateRequise, day, po->txtShipDate);
    typeAndLeave(po->txtShipDate, day, po->TxtLineQty);
    typeAndLeave(po->TxtLineQty, "10", po->txtUnitprice);
    messages.clear();
    po->CmdLineUpdate->click();
    processEvents();
    ASSERT_EQ(texts(), QStringList());
    EXPECT_EQ(po->TxtPOnumber->text(), "PP-000001");
    // Issued: No to printing first.
    answers.push_back(MsgAnswer::No);
    po->cmdSave->click();
    processEvents();
    EXPECT_EQ(po->LblStatus->text(), po_status::kIssued);
    EXPECT_EQ(stored("SELECT Status FROM Transactions WHERE Transaction_Number = 'PP-000001'"),
              po_status::kIssued);

    // A partial receipt: 4 of the 10.
    auto* reception = open<ReceptionFrm>("ReceptionFrm");
    ASSERT_TRUE(reception);
    ASSERT_EQ(column(reception->gridPO, 0), QStringList({"PP-000001"}));
    clickRow(reception->gridPO, 0);
    ASSERT_TRUE(reception->FramePO->isVisible());
    EXPECT_EQ(reception->LblQteePrevue->text(), "10");
    messages.clear();
    reception->CmdDigits[4]->click();
    reception->CmdSave->click();
    processEvents();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(stored("SELECT Qty_Received FROM TrxDetail WHERE Obsolete = 0 AND "
                     "Transaction_Number = 'PP-000001'")
                  .toDouble(),
              4);
    EXPECT_EQ(stored("SELECT Status FROM Transactions WHERE Transaction_Number = 'PP-000001'"),
              po_status::kIssued);

    // The stock: the 4 put away at A / 1, shown back from the stock grid.
    inventory->txtItemNumber->setText("PAPA4");
    inventory->CmdShowDetails->click();
    processEvents();
    inventory->cmdShowInventory->click();
    processEvents();
    ASSERT_TRUE(inventory->gridOnHand->isVisible());
    typeAndLeave(inventory->boxes.value("txtLocation"), "A", inventory->CmdSave);
    typeAndLeave(inventory->boxes.value("txtBin"), "1", inventory->CmdSave);
    typeAndLeave(inventory->boxes.value("txtAjustmentQty"), "4", inventory->CmdSave);
    messages.clear();
    inventory->CmdSave->click();
    processEvents();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(column(inventory->gridOnHand, 0), QStringList({"A"}));
    EXPECT_EQ(
        stored("SELECT AdjustmentQty FROM Inventory_OnHand WHERE Item_Number = 'PAPA4'").toDouble(),
        4);

    // The payment request: the 4 received, at the item's cost, with both taxes at the chart's
    // rates, as the order charges them.
    auto* pay = open<PayRequestFrm>("PayRequestFrm");
    ASSERT_TRUE(pay);
    ASSERT_EQ(column(pay->gridPO, 0), QStringList({"PP-000001"}));
    clickRow(pay->gridPO, 0);
    ASSERT_TRUE(pay->FramePO->isVisible());
    ASSERT_EQ(pay->PaymentLines().size(), 1u);
    EXPECT_EQ(column(pay->gridTrxDetail, 2), QStringList({"4"}));
    EXPECT_EQ(column(pay->gridTrxDetail, 4), QStringList({"10.00"}));
    // 10.00, TPS 0.50, TVP 0.79 (0.075 x 10.50 = 0.7875).
    EXPECT_EQ(QStringList({pay->LblTotFacture->text(), pay->LblTPSFacture->text(),
                           pay->LblTVPFacture->text(), pay->LblGrandTotalFacture->text()}),
              QStringList({"10.00 ", "0.50 ", "0.79 ", "11.29 "}));
    messages.clear();
    pay->CmdSave->click();
    processEvents();
    EXPECT_EQ(texts(), QStringList({"This function will be available soon."}));
}

} // namespace
