// The inventory window offscreen, as a buyer uses it: an item added with prices typed with a
// comma, found again by part of its number, its stock recorded at a place, changed, and the
// place's history shown.
#include "accounting/accounting_module.h"
#include "accounting/invoices/form_factures.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "contacts/contacts_module.h"
#include "core/testing/answer_losing_server.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/typed_number.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Drives a real InventoryFrm inside a test host, against the database of the base fixture.
// Messages the window tells are collected in messages, and queued answers reply to its questions.
// Messages pile up until cleared, so a test clears them just before the step whose messages it
// compares.
class InventoryWindow : public pt::InventoryDbTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the registration and the session data below build on what it
        // sets up.
        InventoryDbTest::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        purchasing::RegisterModule(registry);
        // The count belongs to the session and not to this fixture, so it is put back to a value
        // no loaded table can have; otherwise a count from an earlier test could pass for this
        // one's.
        Purchasing(Session()).ItemCount = -1;
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // The windows go before the base takes down the database they work on.
        host.reset();
        // Objects released with deleteLater() are not destroyed by an ordinary processEvents(), so
        // their deletion is forced here, while the session and the database still stand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InventoryDbTest::TearDown();
    }
    // Gives null when the host returns no window or one of another class, which is why most tests
    // assert the result before using it.
    InventoryFrm* open()
    {
        auto* w = qobject_cast<InventoryFrm*>(host->ShowChildWindow("InventoryFrm"));
        processEvents();
        return w;
    }
    // Needs the widget that takes the key itself: for a combo box that is its lineEdit(), not the
    // combo.
    static void enter(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Return);
        processEvents();
    }
    // Types into a box of the card and leaves it, as a person tabs on.
    static void typeBox(InventoryFrm* w, const QString& name, const QString& text)
    {
        // The name must be one of the card's boxes; an unknown one gives null and the next line
        // would crash.
        QLineEdit* box = w->boxes.value(name);
        box->setFocus();
        type(box, text);
        // Moving the focus to the button presses nothing. It makes the box lose the focus, and
        // that is when a number is checked and rewritten, "12,5" to "12.5000" for instance. After
        // a refusal the focus goes back to the box.
        w->CmdSave->setFocus();
        processEvents();
    }
    static void clickRow(QTableView* grid, int row, int column = 0)
    {
        // visualRect answers in the coordinates of the viewport, so the click has to go there and
        // not to the grid. The row must exist and be scrolled into view, or the click lands
        // elsewhere.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    // A cell outside the model gives an empty text and no error, so check the row count first when
    // an empty text could pass for a result.
    static QString cell(QTableView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }
    // Red text marks a box that was changed and not saved yet, the state the save receives as
    // Card::red.
    static bool isRed(QWidget* w)
    {
        return w->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }

    // Reset in TearDown and not left to the destructor, which runs only after the base has been
    // taken down.
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

// A bad number is stopped at two points, when its box is left and again when the card is saved,
// with the same words each time.
TEST_F(InventoryWindow, APriceOrWeightThatIsNotANumberTheItemHoldsIsRefused)
{
    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    type(w->ComboItemNumber->lineEdit(), "NEW-200");
    enter(w->ComboItemNumber->lineEdit());
    ASSERT_TRUE(w->FrameDetail->isVisible());
    typeBox(w, "TxtItemDescription", "Washer");
    // The first three are no numbers: a letter after digits, two decimal commas, a sign without a
    // digit. The last two are well formed but too large, 1e309 even for a double, whose limit is
    // about 1.8e308, and they must be told as too large, not as unreadable.
    const struct {
        const char *box, *typed;
        QString told;
    } cases[] = {{"txtSellingPrice0", "12S", core::MsgNotANumber("12S")},
                 {"TxtTargetPrice", "3,2,5", core::MsgNotANumber("3,2,5")},
                 {"TxtItemWeight", "-", core::MsgNotANumber("-")},
                 {"txtSellingPrice1", "1e15", core::MsgNumberTooLarge()},
                 {"TxtItemWeight", "1e309", core::MsgNumberTooLarge()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        QLineEdit* box = w->boxes.value(QLatin1String(c.box));
        typeBox(w, QLatin1String(c.box), QLatin1String(c.typed));
        // Asserted, not just expected, because messages[0] is read next.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.told);
        EXPECT_EQ(box->text(), c.typed) << "kept as typed, not rewritten";
        EXPECT_TRUE(box->hasFocus());
        // Saved without leaving the box again: refused, nothing written.
        messages.clear();
        // click() runs the button without moving the focus, so the box isn't left and its own
        // check doesn't run. The refusal that follows comes from the save itself.
        w->CmdSave->click();
        processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.told);
        EXPECT_EQ(db->probe().count("Inventory", "Item_Number = 'NEW-200'"), 0);
        // Empties the box so that the next case starts without this refused number, which the save
        // would otherwise still find.
        type(box, QString());
    }
    messages.clear();
    // A decimal comma is accepted, and a price is shown with a point and four decimals.
    typeBox(w, "txtSellingPrice0", "12,5");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->boxes.value("txtSellingPrice0")->text(), "12.5000");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // The refusals before it leave nothing behind that would block a good save.
    EXPECT_EQ(db->probe().count("Inventory", "Item_Number = 'NEW-200'"), 1);
}

// A click on "Mémoriser" that leaves a refused price is one press: its refusal is told once,
// whether the click goes to the button, comes through the window as the window system hands it
// on, or the refusal shows as a real message box; closing the window with the price still
// refused tells nothing.
TEST_F(InventoryWindow, ASaveClickThatLeavesARefusedBoxTellsItOnce)
{
    // The host must be large enough for the save button to lie inside it, since one of the ways
    // below clicks at a point of the window.
    host->main().resize(1400, 1100);
    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    type(w->ComboItemNumber->lineEdit(), "NEW-300");
    enter(w->ComboItemNumber->lineEdit());
    ASSERT_TRUE(w->FrameDetail->isVisible());
    typeBox(w, "TxtItemDescription", "Washer");
    QLineEdit* price = w->boxes.value("txtSellingPrice0");
    QWindow* surface = host->main().windowHandle();
    // The button's centre in the coordinates of the main window, which is what a click on its
    // surface needs.
    const QPoint save = w->CmdSave->mapTo(&host->main(), w->CmdSave->rect().center());
    // RealBox stays last: it switches to real message boxes, and nothing in the loop switches
    // back.
    enum Way { AtOnce, ThroughTheWindow, RealBox };
    for (const Way way : {AtOnce, ThroughTheWindow, RealBox}) {
        SCOPED_TRACE(int(way));
        if (way == RealBox)
            realMessageBoxes(&host->main());
        price->setFocus();
        type(price, QStringLiteral("8S.00"));
        processEvents();
        messages.clear();
        // Here Qt itself has to find the button under the point and move the focus, as for a click
        // from the window system; the other branch hands the click straight to the button.
        if (way == ThroughTheWindow)
            QTest::mouseClick(surface, Qt::LeftButton, {}, save);
        else
            QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        processEvents();
        // A second round runs whatever the first one queued, so a refusal told twice would show up
        // in the comparison below.
        processEvents();
        EXPECT_EQ(texts(), QStringList({core::MsgNotANumber("8S.00")}));
        EXPECT_TRUE(price->hasFocus());
        EXPECT_EQ(price->text(), "8S.00");
        EXPECT_EQ(db->probe().count("Inventory", "Item_Number = 'NEW-300'"), 0);
    }
    messages.clear();
    // Closing takes the focus from the refused price once more, and this time that must neither
    // tell anything nor keep the window open.
    ASSERT_TRUE(host->CloseChildWindow(w));
    processEvents();
    // The streamed part is evaluated only when the expectation fails, so front() isn't called on
    // an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_TRUE(host->FindChildWindows("InventoryFrm").isEmpty());
}

TEST_F(InventoryWindow, ABuyerAddsAnItemFindsItAndKeepsItsStockHistory)
{
    // Written straight to the database before the window opens, so that the window finds it in its
    // first read.
    pt::AddItem(db->probe(), "A-120", "Nut");
    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Liste des Items actifs");
    EXPECT_EQ(w->gridInventory->model()->rowCount(), 1);

    // A number the team does not have yet is offered for adding (the fixture answers Yes).
    type(w->ComboItemNumber->lineEdit(), "NEW-100");
    enter(w->ComboItemNumber->lineEdit());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              "Cet item n'existe pas dans les données Inventaire. Voulez-vous l'ajouter?");
    EXPECT_TRUE(w->FrameDetail->isVisible());
    // The supplier's number takes what is typed in capitals.
    QLineEdit* supplierNumber = w->boxes.value("TxtSupplierItemNumber");
    QTest::keyClicks(supplierNumber, QStringLiteral("ab-1"));
    EXPECT_EQ(supplierNumber->text(), QStringLiteral("AB-1"));
    // Emptied again so that the saved item has no supplier number.
    supplierNumber->clear();
    typeBox(w, "TxtItemDescription", "Hex bolt");
    typeBox(w, "txtSellingPrice0", "12,5");
    typeBox(w, "TxtTargetPrice", "3,25");
    EXPECT_EQ(w->boxes.value("txtSellingPrice0")->text(), "12.5000");
    EXPECT_TRUE(isRed(w->boxes.value("txtSellingPrice0")));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // The mark goes once the price is stored; a red box after a save would count as changed again
    // in the next one.
    EXPECT_FALSE(isRed(w->boxes.value("txtSellingPrice0")));
    // One item was read and one was added by the save, which brings the table in memory up to date
    // after its write.
    EXPECT_EQ(Purchasing(Session()).ItemCount, 2);
    EXPECT_NEAR(db->probe()
                    .value("SELECT SellingPrice0 FROM Inventory WHERE Item_Number = 'NEW-100'")
                    .real(),
                12.5, 1e-9);

    // Found again by part of its number.
    QTest::mouseClick(w->CmdChercher, Qt::LeftButton);
    processEvents();
    // Matches inside the number and without regard to case: "w-1" is found in NEW-100 and not in
    // A-120.
    type(w->TxtFindPartNumber, "w-1");
    enter(w->TxtFindPartNumber);
    ASSERT_EQ(w->gridInventory->model()->rowCount(), 1);
    EXPECT_EQ(cell(w->gridInventory, 0, 0), "NEW-100");
    // The list shows two decimals where the card shows four.
    EXPECT_EQ(cell(w->gridInventory, 0, 2).trimmed(), "12.50");
    // An empty search box sets no condition, so both items come back.
    type(w->TxtFindPartNumber, "");
    enter(w->TxtFindPartNumber);
    ASSERT_EQ(w->gridInventory->model()->rowCount(), 2);
    // The item on the card is the list's current row: a click on another of its cells opens it.
    EXPECT_EQ(w->gridInventory->currentIndex().row(), 1);
    // Opening another item and coming back makes the checks on NEW-100 below read its saved
    // values, not texts left in the boxes.
    clickRow(w->gridInventory, 0);
    EXPECT_EQ(w->txtItemNumber->text(), "A-120");
    QTest::mouseClick(w->CmdChercher, Qt::LeftButton);
    processEvents();
    clickRow(w->gridInventory, 1);
    EXPECT_EQ(w->txtItemNumber->text(), "NEW-100");
    EXPECT_TRUE(w->FrameDetail->isVisible());
    EXPECT_EQ(w->boxes.value("TxtTargetPrice")->text(), "3.2500");
    EXPECT_EQ(w->boxes.value("TxtItemDescription")->text(), "Hex bolt");

    // Stock recorded at A / 1, then changed.
    messages.clear();
    QTest::mouseClick(w->cmdShowInventory, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_TRUE(w->gridOnHand->isVisible());
    // A new item has no stock rows; the first comes with the save below.
    EXPECT_EQ(w->gridOnHand->model()->rowCount(), 0);
    typeBox(w, "txtLocation", "A");
    typeBox(w, "txtBin", "1");
    typeBox(w, "txtReservedQty", "5");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(w->gridOnHand->model()->rowCount(), 1);
    EXPECT_EQ(cell(w->gridOnHand, 0, 0), "A");
    EXPECT_EQ(cell(w->gridOnHand, 0, 3), "5");
    typeBox(w, "txtReservedQty", "7,5");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // Still one row, because the view keeps the last row of each place, although each save
    // appended one.
    ASSERT_EQ(w->gridOnHand->model()->rowCount(), 1);
    EXPECT_EQ(cell(w->gridOnHand, 0, 3), "7.5");
    // A change of stock doesn't overwrite: the row with 5 stays beside the row with 7.5 and makes
    // up the history.
    EXPECT_EQ(db->probe().count("Inventory_OnHand", "Item_Number = 'NEW-100'"), 2);

    QTest::mouseClick(w->OptionHistory, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(w->gridOnHand->model()->rowCount(), 2);
    // The history has its own columns: the reserved quantity stands in column 2 here and in column
    // 3 of the inventory view.
    EXPECT_EQ(cell(w->gridOnHand, 0, 2), "7.5");
    EXPECT_EQ(cell(w->gridOnHand, 1, 2), "5");
    clickRow(w->gridOnHand, 1);
    EXPECT_EQ(w->boxes.value("txtReservedQty")->text(), "5");
    // Loading an older row into the card isn't a change, so nothing turns red.
    EXPECT_FALSE(isRed(w->boxes.value("txtReservedQty")));
}

TEST_F(InventoryWindow, AnItemWhoseEveryAnswerWasLostIsSettledBeforeItsNextSave)
{
    // Each save's commit is carried out; more answers are lost than a press has tries, and the
    // service may be down through the next press.
    const auto road = Session().dataServer;
    // Wraps the session's server, so that requests still reach it while the test decides which
    // answers get lost.
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    Session().dataServer = losing;
    const int tries = Session().MaxRetries;
    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    // Finds the two notices that would be false here, a failed save and a number already taken, by
    // a piece of their English wording. After a commit that was carried out, neither may be told.
    const auto toldNotSaved = [this] {
        return texts().join('|').contains(QStringLiteral("could not be saved")) ||
               texts().join('|').contains(QStringLiteral("already exists"));
    };
    const auto press = [&] {
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        processEvents();
    };
    const auto rows = [this](const char* number) {
        return db->probe().count("Inventory", QStringLiteral("Item_Number = '%1'").arg(number));
    };
    // An ASSERT inside a lambda leaves just the lambda, so the test goes on to the next step even
    // when one fails here.
    const auto first = [&](const char* number) {
        type(w->ComboItemNumber->lineEdit(), QString::fromLatin1(number));
        enter(w->ComboItemNumber->lineEdit());
        ASSERT_TRUE(w->FrameDetail->isVisible());
        typeBox(w, "TxtItemDescription", "Premier");
        // Set right before the press, so that the answers lost are those of the save and not those
        // of the reads that showed the card.
        losing->lose = tries + 1;
        press();
        // The row is there although no answer came back, which is why the window may only say that
        // it may have been stored.
        EXPECT_EQ(rows(number), 1);
        EXPECT_TRUE(texts().join('|').contains(QStringLiteral("may have been stored")))
            << texts().join('|').toStdString();
        EXPECT_FALSE(toldNotSaved());
    };
    // Checks three things together: one row for the number, the last description typed, and a box
    // no longer marked as changed.
    const auto storedAs = [&](const char* number, const char* description) {
        EXPECT_EQ(rows(number), 1);
        EXPECT_EQ(db->probe()
                      .value(QStringLiteral("SELECT Description FROM Inventory WHERE "
                                            "Item_Number = '%1'")
                                 .arg(number))
                      .toText(),
                  QString::fromLatin1(description));
        EXPECT_FALSE(isRed(w->boxes.value("TxtItemDescription")));
    };
    {
        SCOPED_TRACE("an edit and the button");
        first("NEW-1");
        typeBox(w, "TxtItemDescription", "Second");
        // The pending save has to be settled first. Taken as a fresh save of a new number, this
        // press would find its own row and refuse the number as taken.
        press();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("NEW-1", "Second");
        // The settled item enters the table in memory once, not once for each press.
        EXPECT_EQ(Purchasing(Session()).ItemCount, 1);
    }
    {
        SCOPED_TRACE("the service down through the next press");
        first("NEW-2");
        typeBox(w, "TxtItemDescription", "Second");
        losing->down = 1000;
        // Nothing can be settled while the service is down, so this press must leave the save
        // pending and the edit on the card.
        press();
        losing->down = 0;
        EXPECT_EQ(rows("NEW-2"), 1);
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        EXPECT_FALSE(texts().isEmpty()) << "the person is told the save is still unknown";
        press();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("NEW-2", "Second");
        EXPECT_EQ(Purchasing(Session()).ItemCount, 2);
    }
    {
        SCOPED_TRACE("the same button again, a stock box changed");
        // Spelled out instead of calling first(), because the stock box has to be changed before
        // the press whose answers are lost.
        type(w->ComboItemNumber->lineEdit(), QStringLiteral("NEW-3"));
        enter(w->ComboItemNumber->lineEdit());
        ASSERT_TRUE(w->FrameDetail->isVisible());
        typeBox(w, "TxtItemDescription", "Premier");
        QTest::mouseClick(w->cmdShowInventory, Qt::LeftButton);
        processEvents();
        ASSERT_TRUE(w->gridOnHand->isVisible());
        typeBox(w, "txtReservedQty", "5");
        losing->lose = tries + 1;
        press();
        EXPECT_TRUE(texts().join('|').contains(QStringLiteral("may have been stored")))
            << texts().join('|').toStdString();
        // Nothing was edited in between, so this press has just the lost save to settle.
        press();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("NEW-3", "Premier");
        EXPECT_EQ(db->probe().count("Inventory_OnHand", "Item_Number = 'NEW-3'"), 1)
            << "the stock row it stored is not appended a second time";
        EXPECT_FALSE(isRed(w->boxes.value("txtReservedQty")));
        // The stock row of the settled save also reaches the grid, as after a save that was
        // answered.
        ASSERT_EQ(w->gridOnHand->model()->rowCount(), 1);
        EXPECT_EQ(cell(w->gridOnHand, 0, 3), "5");
    }
    // The session is shared, so it gets its plain server back.
    Session().dataServer = road;
}

TEST_F(InventoryWindow, ANumberTypedWithBlanksIsSavedShownAndStockedTrimmed)
{
    // 51 characters, one more than is stored: an L and 50 nines come back as the L and 49 nines.
    const QString longNumber = QStringLiteral("L") + QString(50, QLatin1Char('9'));
    const struct {
        const char* name;
        QString typed, stored;
    } cases[] = {
        {"blanks around", "   W-2   ", "W-2"},
        {"51 characters with blanks around", "  " + longNumber + "  ", longNumber.left(50)}};
    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        type(w->ComboItemNumber->lineEdit(), c.typed);
        enter(w->ComboItemNumber->lineEdit());
        ASSERT_EQ(messages.size(), 1u) << "the question to add it (the fixture answers Yes)";
        typeBox(w, "TxtItemDescription", "Washer");
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        processEvents();
        // Looking the item up again by the text as typed would miss the stored row and ask the
        // question a second time.
        EXPECT_EQ(texts(), QStringList({QString::fromUtf8(
                               "Cet item n'existe pas dans les données Inventaire. Voulez-vous "
                               "l'ajouter?")}))
            << "asked once, never again after the save";
        EXPECT_EQ(db->probe().count("Inventory", "Item_Number = ?", {c.stored}), 1);
        EXPECT_EQ(w->txtItemNumber->text(), c.stored);
        EXPECT_EQ(w->boxes.value("TxtItemDescription")->text(), "Washer")
            << "the card shows the stored item";

        // Its stock is the next save's.
        messages.clear();
        QTest::mouseClick(w->cmdShowInventory, Qt::LeftButton);
        processEvents();
        typeBox(w, "txtLocation", "A");
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(texts(), QStringList());
        // The stock row must carry the number as stored, not as typed, or the item would never
        // find its stock.
        EXPECT_EQ(db->probe().count("Inventory_OnHand", "Item_Number = ?", {c.stored}), 1);
        EXPECT_EQ(w->gridOnHand->model()->rowCount(), 1);
    }
}

// Each of the three buttons has to answer with a message of its own instead of doing nothing; the
// comparison also fixes their order.
TEST_F(InventoryWindow, TheSendingButtonsAnswerWhenNoTargetIsOpen)
{
    pt::AddItem(db->probe(), "A-1");
    InventoryFrm* w = open();
    clickRow(w->gridInventory, 0);
    messages.clear();
    QTest::mouseClick(w->CmdInvoiceThisItem, Qt::LeftButton);
    QTest::mouseClick(w->CmdOrderThisItem, Qt::LeftButton);
    QTest::mouseClick(w->cmdPromotions, Qt::LeftButton);
    EXPECT_EQ(texts(), (QStringList{"Please open an invoice, then try again.",
                                    "Please open a Purchase Order, then try again.",
                                    "This function will be available soon."}));
}

TEST_F(InventoryWindow, InvoicingAnItemFillsTheLineOfTheOpenInvoiceAtTheCustomersPrice)
{
    // SetUp registers just the purchasing module, and this test also needs the invoice window and
    // the contact data behind it.
    core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
    accounting::RegisterModule(registry);
    contacts::RegisterModule(registry);
    shared_windows::RegisterModule(registry);
    // Sets the contact rights in one place of the rights text and keeps the rest, so the buyer's
    // purchasing rights stay.
    Session().UserPermissions = core::WithRightsChar(Session().UserPermissions, 10,
                                                     core::kContactView | core::kContactInvoices);
    for (const char* account : {"4000", "4010"})
        ASSERT_TRUE(db->probe().exec("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, "
                                     "Type, Code, GL_CAP, Obsolete) VALUES ('ACME', ?, 'Ventes', "
                                     "'Revenu', '', '', 0)",
                                     {QString::fromLatin1(account)}));
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
        "FirstName, Groupe, Inactive, Obsolete) VALUES ('ACME', 'Client', '0042', "
        "'ACME Client 0042', 'Roy', 'Anne', ' Golf Club ', 0, 0)"));
    pt::AddItem(db->probe(), "VIS-10", "Vis", QString(), 10);
    // Two accounts and a group price tell the cases apart: a client of the group must get 7.5 with
    // account 4010, not the regular price with 4000. The client's group ' Golf Club ' merely
    // contains 'Club', so a plain comparison of the two would miss it.
    ASSERT_TRUE(db->probe().exec("UPDATE Inventory SET GLaccountSell0 = '4000', ClientGroup2 = "
                                 "'Club', SellingPrice2 = 7.5, GLaccountSell2 = '4010'"));

    auto* invoice = qobject_cast<accounting::FormFactures*>(host->ShowChildWindow("FormFactures"));
    ASSERT_TRUE(invoice);
    // The item goes to an open invoice, so one has to be there before the inventory button is
    // pressed.
    invoice->activate();
    processEvents();
    invoice->CmdNewDuplicate->click();
    invoice->LblContactNumber->setText("ACME Client 0042");
    // Takes the contact from the number just put in the label, so the label must be set first.
    invoice->CmdResetContactInformation->click();
    processEvents();
    ASSERT_EQ(invoice->LblContactNumber->text(), "ACME Client 0042");

    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    clickRow(w->gridInventory, 0);
    messages.clear();
    QTest::mouseClick(w->CmdInvoiceThisItem, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(messages.empty());
    accounting::FrameTrxDetail* ed = invoice->FrameTrxDetail_;
    EXPECT_TRUE(ed->CheckItems->isChecked());
    EXPECT_EQ(ed->TxtReference->text(), "VIS-10");
    EXPECT_EQ(ed->txtUnitPrice->text(), "7.5000");
    EXPECT_EQ(ed->TxtDescription1->text(), "Vis");
    // The account comes from the same group as the price; 4000 here would mean that the two were
    // chosen apart.
    EXPECT_EQ(ed->txtPosteGL->text(), "4010");

    // A part of a number typed with Enter: the inventory window lists the similar items.
    ed->TxtReference->setFocus();
    ed->TxtReference->setText("VIS");
    QTest::keyClick(ed->TxtReference, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(texts(), QStringList{"This item was not found in the database. Here is a list of "
                                   "similar items."});
    // The search runs in the inventory window that is already open, with the typed part in its
    // number box.
    EXPECT_EQ(w->TxtFindPartNumber->text(), "VIS");
    ASSERT_EQ(w->gridInventory->model()->rowCount(), 1);
}

TEST_F(InventoryWindow, BillsOfMaterialsOpenOneLevelAtATime)
{
    // P-2 is added and linked before P-1, yet the tree below lists P-1 first, so its order doesn't
    // come from the order of insertion.
    pt::AddItem(db->probe(), "ASM", "Frame");
    pt::AddItem(db->probe(), "P-2", "Bolt");
    pt::AddItem(db->probe(), "P-1", "Plate");
    ASSERT_TRUE(db->probe().exec("UPDATE Inventory SET Category = 'Assemblage' WHERE "
                                 "Item_Number = 'ASM'"));
    // Takes the component first and the assembly that uses it second.
    const auto link = [&](const char* component, const char* assembly, double qty) {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Inventory_WhereUsed (NoOrganisme, IsAContact, Item_Number, "
            "Item_WhereUsed, Item_WhereUsedQty) VALUES ('ACME', 0, ?, ?, ?)",
            {component, assembly, qty}));
    };
    link("P-2", "ASM", 2.5);
    link("P-1", "ASM", 1);
    link("ASM", "ASM", 1);  // an assembly that contains itself opens only as far as asked
    link("GONE", "ASM", 1); // a component without an item row is left out
    InventoryFrm* w = open();
    type(w->ComboItemNumber->lineEdit(), "P-2");
    enter(w->ComboItemNumber->lineEdit());
    QTest::mouseClick(w->cmdShowBOM, Qt::LeftButton);
    processEvents();
    // Where-used looks upward from P-2, which is part of ASM alone.
    ASSERT_EQ(w->gridWhereUsed->model()->rowCount(), 1);
    EXPECT_EQ(cell(w->gridWhereUsed, 0, 1), "ASM");
    EXPECT_EQ(cell(w->gridWhereUsed, 0, 2), "Bolt");
    clickRow(w->gridWhereUsed, 0, 1);
    EXPECT_EQ(w->txtItemNumber->text(), "ASM");
    EXPECT_TRUE(w->FrameDetail->isVisible());

    QTest::mouseClick(w->cmdShowBOM, Qt::LeftButton);
    QTest::mouseClick(w->OptionBOM, Qt::LeftButton);
    processEvents();
    QTreeWidgetItem* top = w->SSTree1->topLevelItem(0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->text(0), QStringLiteral("L'Assemblage [ASM] est composé de:"));
    QStringList children;
    for (int i = 0; i < top->childCount(); ++i)
        children.append(top->child(i)->text(0));
    // Three real components come first, then the four fixed placeholder nodes, and GONE is absent.
    // Quantities are rounded to whole numbers and padded to four digits: 2.5 reads 0003 and 1
    // reads 0001.
    EXPECT_EQ(
        children,
        (QStringList{"0001 Assemblages [ASM] Frame", QStringLiteral("0001 Pièces [P-1] Plate"),
                     QStringLiteral("0003 Pièces [P-2] Bolt"),
                     QStringLiteral("0000 Temps [SSS-TM] --- données à venir ---"),
                     QStringLiteral("0000 Traitement [RRR-TR] --- données à venir ---"),
                     QStringLiteral("0000 Équipement [BBB-EQ] --- données à venir ---"),
                     QStringLiteral("0000 OverHead [NNN-OV] --- données à venir ---")}));
    // A node gets its children when it is opened. Filling the whole tree at once would never end
    // here, since ASM contains itself.
    EXPECT_EQ(top->child(0)->childCount(), 0);
    top->child(0)->setExpanded(true);
    processEvents();
    // The same seven as under the top node, because the child is ASM again; its own first child is
    // still empty.
    EXPECT_EQ(top->child(0)->childCount(), 7);
    EXPECT_EQ(top->child(0)->child(0)->childCount(), 0);
}

// The rights value 4 is 100 in binary, so the bits for changing and for adding are both clear.
TEST_F(InventoryWindow, TheProcurementRightsBitsShapeTheCard)
{
    pt::AddItem(db->probe(), "A-1", "stored");
    // Without the right to change items (bit 1) an item is only shown; without the right to
    // add them (bit 2) an unknown number is only reported.
    ASSERT_TRUE(pt::SignIn(*db, "VIEWER", 4));
    // Opened after signing in, so that the window works with the viewer's rights.
    InventoryFrm* w = open();
    type(w->ComboItemNumber->lineEdit(), "A-1");
    enter(w->ComboItemNumber->lineEdit());
    EXPECT_TRUE(w->boxes.value("TxtItemDescription")->isReadOnly());
    EXPECT_FALSE(w->CmdSave->isEnabled());
    messages.clear();
    type(w->ComboItemNumber->lineEdit(), "B-9");
    enter(w->ComboItemNumber->lineEdit());
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Cet item n'existe pas dans les données "
                                                   "Inventaire.")}));
    EXPECT_EQ(w->txtItemNumber->text(), "A-1"); // the item shown before comes back
}

TEST_F(InventoryWindow, NoToTheQuestionWithNothingShownBeforeEndsTheDisplay)
{
    InventoryFrm* w = open();
    // Queued before Enter, because the question is asked while the key is handled; without it the
    // fixture would answer Yes.
    answers.push_back(core::MsgAnswer::No);
    type(w->ComboItemNumber->lineEdit(), "B-9");
    enter(w->ComboItemNumber->lineEdit());
    EXPECT_EQ(messages.size(), 1u);
    // With no earlier item to go back to, the window returns to the search.
    EXPECT_TRUE(w->FrameFind->isVisible());
    EXPECT_TRUE(w->CmdShowDetails->isEnabled());
}

// The stock grid lists each place's current row as the walk back from the last row held meets
// it: a place just saved comes first, even before a row read whose stamp lies after the save's
// server clock (a row written from a computer whose clock runs ahead).
TEST_F(InventoryWindow, APlaceJustSavedComesFirstWhateverTheStampsOfTheRowsRead)
{
    pt::AddItem(db->probe(), "A-1", "Nut");
    // B is stamped far in the future and C in the past, so an order by stamp alone would keep B
    // first after every save.
    for (const auto& [location, onHand, stamp] :
         {std::tuple{"B", 7, "2999-01-01 00:00:00"}, std::tuple{"C", 2, "2026-01-01 00:00:00"}})
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Inventory_OnHand (NoOrganisme, Item_Number, Location, Bin, OnHandQty, "
            "Obsolete, LastUpdatedBy, LastUpdatedDate) VALUES ('ACME', 'A-1', ?, '', ?, 0, "
            "'EVE', ?)",
            {QString::fromLatin1(location), onHand, QString::fromLatin1(stamp)}));
    InventoryFrm* w = open();
    type(w->ComboItemNumber->lineEdit(), "A-1");
    enter(w->ComboItemNumber->lineEdit());
    QTest::mouseClick(w->cmdShowInventory, Qt::LeftButton);
    processEvents();
    // Each place as location and on-hand quantity, in grid order, such as "B/7".
    const auto places = [w] {
        QStringList out;
        for (int r = 0; r < w->gridOnHand->model()->rowCount(); ++r)
            out << cell(w->gridOnHand, r, 0) + "/" + cell(w->gridOnHand, r, 2);
        return out;
    };
    // Before any save the rows are ordered by stamp, latest first.
    EXPECT_EQ(places(), QStringList({"B/7", "C/2"}));

    // Only the place is typed, so the quantity comes from the row on the card. A takes the 7 of B,
    // then C takes the 7 of A; the read row of C with 2 is no longer current and drops out.
    const struct {
        const char* name;
        const char* location;
        QStringList expected;
    } saves[] = {{"a new place", "A", {"A/7", "B/7", "C/2"}},
                 {"a place read, stamped before its row", "C", {"C/7", "A/7", "B/7"}}};
    for (const auto& c : saves) {
        SCOPED_TRACE(c.name);
        typeBox(w, "txtLocation", QString::fromLatin1(c.location));
        // The bin is part of the place, so it has to be empty like the stored one for C to count
        // as the same place.
        typeBox(w, "txtBin", "");
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(places(), c.expected);
        // The card holds the place just saved, the grid's first row, whose on-hand quantity
        // the next save carries over.
        EXPECT_EQ(w->boxes.value("txtLocation")->text(), QString::fromLatin1(c.location));
    }
}

} // namespace

TEST_F(InventoryWindow, TheSupplierNumberTakesCapitalsAsTypedAndEscPutsBackTheShownValue)
{
    InventoryFrm* w = open();
    ASSERT_TRUE(w);
    type(w->ComboItemNumber->lineEdit(), "NEW-201");
    enter(w->ComboItemNumber->lineEdit());
    ASSERT_TRUE(w->FrameDetail->isVisible());
    QLineEdit* supplier = w->boxes.value("TxtSupplierItemNumber");
    ASSERT_TRUE(supplier);
    const QString shown = supplier->text();
    supplier->setFocus();
    // Capitals apply to typed keys, accented letters included: "ab-é" becomes "AB-É".
    quorvane::testing::TypeKeys(supplier, QStringLiteral("ab-é"));
    EXPECT_EQ(supplier->text(), shown + QStringLiteral("AB-É"));
    quorvane::testing::PasteOver(supplier, QStringLiteral("jean-émile"));
    // Pasted text keeps its case, so the capitals belong to the typing and not to the content of
    // the box.
    EXPECT_EQ(supplier->text(), QStringLiteral("jean-émile"));
    QTest::keyClick(supplier, Qt::Key_Escape);
    // Esc goes back to the value the card showed, past both the typing and the paste, and the box
    // no longer counts as changed.
    EXPECT_EQ(supplier->text(), shown);
    EXPECT_FALSE(isRed(supplier));
}
