// The purchase-order window offscreen, as a buyer uses it: the find list and its filters, the
// showing of orders in each status, and an order started, filled with a typed line and an item,
// issued and revised, with the versions found in the revisions panel.
#include "core/testing/answer_losing_server.h"
#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/typed_number.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/orders/po_form.h"
#include "purchasing/orders/tests/po_window_fixture.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::MsgAnswer;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// The status words as the Status column keeps them. The status label shows them unchanged under
// English and French captions alike, so the tests use the same constants for the label and for the
// database.
const QString kStored = QString::fromUtf8("Mémorisé");
const QString kIssued = QString::fromUtf8("Engagé");
const QString kClosed = QString::fromUtf8("Fermé");

using POWindow = pt::POWindow;

// Works through one window from the first listing to an opened order. The filters build on each
// other, so the steps cannot be reordered without changing the expected lists.
TEST_F(POWindow, TheFindListFiltersSortsAndOpensAClickedOrder)
{
    order("PP-000002", kIssued, "O'Brien", "R-20");
    order("PP-000001", kStored, "Alice", "R-10");
    order("PP-000003", kClosed, "Alice", "X-1");
    POform* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->FrameFind->isVisible());
    EXPECT_EQ(w->windowTitle(), "Purchase Order List");
    // The orders were stored as 2, 1, 3: the list comes sorted by number, and the closed one is
    // left out until it is asked for.
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000001", "PP-000002"}));
    EXPECT_FALSE(w->ComboSuccursale->isVisible()) << "a team without branches";

    struct Row {
        const char* name;
        std::function<void()> act;
        QStringList expected;
    };
    // Each row starts from the state the row before left. The closed-orders box stays ticked after
    // the first, which is why the closed PP-000003 can be found by its number in the second.
    const QList<Row> rows = {
        {"closed orders asked for",
         [&] { w->CheckShowClosedPO->click(); },
         {"PP-000001", "PP-000002", "PP-000003"}},
        {"number begins with",
         [&] {
             type(w->TxtFindPOnumber, "PP-000003");
             QTest::keyClick(w->TxtFindPOnumber, Qt::Key_Return);
         },
         {"PP-000003"}},
        {"blanks filter nothing",
         [&] {
             // Spaces replace the former number, so all three orders must come back; a filter that
             // took them literally would list none.
             type(w->TxtFindPOnumber, "   ");
             QTest::keyClick(w->TxtFindPOnumber, Qt::Key_Return);
         },
         {"PP-000001", "PP-000002", "PP-000003"}},
        {"a requester with an apostrophe",
         [&] {
             // Setting the index from code does not raise activated, which Qt keeps for a user's
             // choice, so the signal is emitted by hand. The apostrophe in the name must reach the
             // query as plain text.
             w->ComboRequerant->setCurrentIndex(w->ComboRequerant->findText("O'Brien"));
             emit w->ComboRequerant->activated(w->ComboRequerant->currentIndex());
         },
         {"PP-000002"}},
        {"the empty requester lists every one",
         [&] {
             // Entry 0 is the empty one; it lifts the requester filter while the closed orders
             // stay included.
             w->ComboRequerant->setCurrentIndex(0);
             emit w->ComboRequerant->activated(0);
         },
         {"PP-000001", "PP-000002", "PP-000003"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.act();
        processEvents();
        EXPECT_EQ(column(w->gridPO, 0), r.expected);
    }
    EXPECT_EQ(w->ComboRequerant->itemText(0), "");
    // Three orders carry two distinct requesters, so Alice, who has two of them, counts once.
    EXPECT_EQ(w->cmbRequisition_By->count(), 2);

    // The order-number heading sorts descending at once; a sort opens nothing.
    QTest::mouseClick(w->gridPO->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w->gridPO->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    processEvents();
    EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000003", "PP-000002", "PP-000001"}));
    EXPECT_TRUE(w->FrameFind->isVisible());

    // The list is still descending, so row 2 holds PP-000001, the stored order.
    clickRow(w->gridPO, 2);
    EXPECT_TRUE(w->FramePO->isVisible());
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
    EXPECT_EQ(w->LblStatus->text(), kStored);
    EXPECT_EQ(w->cmdSave->text(), "Issue this PO");
    EXPECT_EQ(w->LblStatusDate->text(), QString::fromUtf8("Mémorised on"));
    EXPECT_EQ(w->windowTitle(), "Purchase Order to:  Acme Supply - Buyer: Bob");
    EXPECT_EQ(w->txtMode->text(), QString::fromUtf8("ÉDITER"));

    // A second showing of the window runs no activation again.
    const int requesters = w->cmbRequisition_By->count();
    host->ShowChildWindow("POform");
    processEvents();
    EXPECT_EQ(w->cmbRequisition_By->count(), requesters);
}

// Covers the number box on an order's own page: what the status allows, when showing an order
// writes its totals, what an unknown number does, and what a header save leaves alone.
TEST_F(POWindow, ShowingAnOrderFollowsItsStatusAndStoresTotalsThatDiffer)
{
    // The stored totals already match the single line of 100: 5.00 and 7.88 of tax, 112.88 in all.
    // Showing this order therefore has nothing to write.
    order("PP-000001", kStored, "Alice", "R-1", {100, 5, 7.88, 112.88});
    line("PP-000001", 1, 1, 100);
    // Created without totals, so the computed ones differ and must be stored. The lines come to 20
    // and 5: taxes of 1.00 + 0.25 and 1.58 + 0.39 on 25.00 make 28.22.
    order("PP-000004", QString::fromUtf8("Complet"), "Alice", "R-4");
    line("PP-000004", 1, 2, 10);
    line("PP-000004", 2, 1, 5, 1, "SH");
    POform* w = open();
    ASSERT_TRUE(w);
    messages.clear();

    struct Row {
        const char* number;
        bool editable;
        const char* save;
        const char* total;
    };
    // The stored order is open to editing, the completed one is locked and offers printing. The
    // same flag also tells whether the totals were already right, so it serves for the write check
    // below.
    const Row rows[] = {{"PP-000001", true, "Issue this PO", "112.88 "},
                        {"PP-000004", false, "Print this PO", "28.22 "}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        // The update stamp is the witness of a write: it is read before and after the order is
        // shown, straight from the database.
        const QString before = db->probe()
                                   .value("SELECT LastUpdatedDate FROM Transactions WHERE "
                                          "Transaction_Number = ?",
                                          {QString::fromLatin1(r.number)})
                                   .toText();
        w->TxtPOnumber->setFocus();
        type(w->TxtPOnumber, r.number);
        QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
        processEvents();
        EXPECT_EQ(w->FrameDetail->isEnabled(), r.editable);
        EXPECT_EQ(w->FrameTopCorner->isEnabled(), r.editable);
        EXPECT_EQ(w->CmdLineUpdate->isVisibleTo(w), r.editable);
        EXPECT_EQ(w->cmdSave->text(), r.save);
        EXPECT_EQ(w->lblTotalWithTax->text(), r.total);
        // Showing an order is not an edit, so there is no line to save in either status.
        EXPECT_FALSE(w->CmdLineUpdate->isEnabled());
        const QString after = db->probe()
                                  .value("SELECT LastUpdatedDate FROM Transactions WHERE "
                                         "Transaction_Number = ?",
                                         {QString::fromLatin1(r.number)})
                                  .toText();
        // Equal totals write nothing; the completed order's are stored once shown.
        EXPECT_EQ(after == before, r.editable);
    }
    EXPECT_EQ(w->gridTrxDetail->model()->rowCount(), 2) << "a received line is listed too";
    EXPECT_NEAR(db->probe()
                    .value("SELECT Invoice_Total FROM Transactions WHERE Transaction_Number = "
                           "'PP-000004'")
                    .real(),
                28.22, 1e-9);

    // A number that does not exist: the message and the former number back.
    type(w->TxtPOnumber, "PP-9'9");
    // The apostrophe also proves that a quote in the typed number ends in the not-found message
    // and not in a database error.
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Cet Bon de Commande n'existe pas dans la banque de données");
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000004");
    // The number box goes back to the former order, but its total is blanked.
    EXPECT_EQ(w->lblTotalWithTax->text(), "");

    // The stored payment terms missing from the list stay as stored when the header is saved.
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    // The box is blank because the stored terms have no entry in its list. That blank must not be
    // mistaken for a choice when the header is saved.
    EXPECT_EQ(w->ComboPaymentTerms->currentText(), "");
    // Leaving an edited header box saves the header; no button is pressed.
    typeAndLeave(w->TxtFAB, "Montreal", w->TxtContactPerson);
    EXPECT_EQ(db->probe()
                  .value("SELECT FAB FROM Transactions WHERE Transaction_Number = 'PP-000001'")
                  .toText(),
              "Montreal");
    EXPECT_EQ(
        db->probe()
            .value("SELECT PaymentTerms FROM Transactions WHERE Transaction_Number = 'PP-000001'")
            .toText(),
        "Net 30");
    // The carrier is held to the same rule as the terms: the save of another field leaves it as
    // stored.
    EXPECT_EQ(
        db->probe()
            .value("SELECT Shipped_Via FROM Transactions WHERE Transaction_Number = 'PP-000001'")
            .toText(),
        "Old carrier");
    // Red marks an unsaved edit, so it must be gone once the save has gone through.
    EXPECT_FALSE(isRed(w->TxtFAB));
}

// One continuous story, from an order not yet stored to the third version of a line. Later
// expectations count on the rows, revisions and totals the earlier steps left, so a step added in
// the middle shifts the numbers after it.
TEST_F(POWindow, ABuyerOrdersIssuesAndRevisesALine)
{
    pt::AddContact(db->probe(), "F-1", "Acme Supply");
    pt::AddContact(db->probe(), "F-2", "Other Supply");
    // The item belongs to F-2 while the order goes to F-1, which is what brings up the question
    // about the usual supplier further down.
    pt::AddItem(db->probe(), "BOLT-1", "Hex bolt", "F-2");
    ASSERT_TRUE(db->probe().exec("UPDATE Inventory SET GLaccountBuy = '5100', TargetPrice = 2.5, "
                                 "Measure = 'ea' WHERE Item_Number = 'BOLT-1'",
                                 {}));
    POform* w = open();
    ASSERT_TRUE(w);
    // The entry is called with a contact and no Transaction_Number, which starts a new order
    // instead of showing a stored one.
    ASSERT_TRUE(core::Entries()
                    .call("OpenPurchaseOrder", *host,
                          {{"ContactNumber", "F-1"},
                           {"ContactName", "Acme Supply"},
                           {"TPSnumber", "T1"},
                           {"TVPnumber", "T2"},
                           {"ContactPerson", "Carl"}})
                    .toBool());
    processEvents();
    EXPECT_EQ(w->windowTitle(), "Nouveau Bon de Commande pour  Acme Supply");
    EXPECT_EQ(w->LblStatus->text(), "Incomplet");
    EXPECT_EQ(w->TxtContactPerson->text(), "Carl");
    // Nothing is stored yet, so there is nothing to issue.
    EXPECT_FALSE(w->cmdSave->isVisibleTo(w));

    // A typed line: its dates and account are asked for first.
    const QString day = nextWeekday();
    messages.clear();
    typeAndLeave(w->txtUnitprice, "100", w->txtPosteGL);
    // Leaving the price box rewrites the price with four decimals and refreshes the line's
    // amounts. The quantity is 1 without being typed, hence 112.88.
    EXPECT_EQ(w->txtUnitprice->text(), "100.0000");
    EXPECT_EQ(w->lblLineTaxedAmount->text(), "112.88 ");
    w->CmdLineUpdate->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "La 'Date requise' est absente ou invalide. Veuillez la "
                                    "corriger, puis essayez de nouveau.");
    // The refusal comes before any write: not even a header without lines may remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
    typeAndLeave(w->txtDateRequise, day, w->txtShipDate);
    typeAndLeave(w->txtShipDate, day, w->txtPosteGL);
    typeAndLeave(w->txtPosteGL, "5100", w->TxtDescription1);
    // A description of 250 characters is carried through the save here and through the revision
    // later, and its length is checked after both.
    typeAndLeave(w->TxtDescription1, QString(250, QChar('d')), w->TxtLineQty);
    w->CmdLineUpdate->click();
    processEvents();
    // The order gets its number with the first saved line, and its status moves from incomplete to
    // stored in the same press.
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
    EXPECT_EQ(w->LblStatus->text(), kStored);
    EXPECT_EQ(w->cmdSave->text(), "Engager");
    EXPECT_EQ(w->txtMode->text(), QString::fromUtf8("ÉDITER"));
    EXPECT_EQ(w->lblTotalWithTax->text(), "112.88 ");
    EXPECT_EQ(db->probe().value("SELECT RecordType FROM Transactions").toText(), "PO");
    // The contact person was given to the entry call and never typed, yet belongs to the header
    // stored with the line.
    EXPECT_EQ(db->probe().value("SELECT ContactPerson FROM Transactions").toText(), "Carl");
    EXPECT_EQ(db->probe().value("SELECT Revision FROM Transactions").toInteger(), 0);
    EXPECT_NEAR(db->probe().value("SELECT Invoice_TVP FROM Transactions").real(), 7.88, 1e-9);
    // A first version has revision 0 and is not obsolete.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE Line_Number = 1 AND Revision = 0 AND "
                    "Obsolete = 0 AND RecordType = 'PO'"),
              1);
    EXPECT_EQ(db->probe().value("SELECT LENGTH(Description1) FROM TrxDetail").toInteger(), 250);
    // The saved line stays in the editor, so the button now speaks of changing it.
    EXPECT_EQ(w->CmdLineUpdate->text(), "&Modify this Line");

    // A line from the catalogue, typed in another case, usually bought elsewhere (Yes).
    w->cmdReset->click();
    processEvents();
    EXPECT_EQ(w->txtDateRequise->text(), day) << "the reset keeps the dates";
    // The item number is looked up when its box is left, so focus has to be in the box before the
    // text is set and move away after.
    w->ComboItemNumber->setFocus();
    w->ComboItemNumber->setEditText("bolt-1");
    w->TxtLineQty->setFocus();
    processEvents();
    ASSERT_FALSE(messages.empty());
    // No answer is queued for this question; the fields filled below show that it was taken as
    // Yes.
    EXPECT_TRUE(messages.back().text.startsWith("This item is usually supplied by '"));
    EXPECT_EQ(w->TxtDescription1->text(), "Hex bolt");
    EXPECT_EQ(w->txtUnitprice->text(), "2.5000");
    EXPECT_EQ(w->txtPosteGL->text(), "5100");
    // Four at 2.50 add 10.00 to the first line's 100.00, which gives the 110.00 expected below.
    typeAndLeave(w->TxtLineQty, "4", w->txtUnitprice);
    w->CmdLineUpdate->click();
    processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE Obsolete = 0"), 2);
    // The number is stored as the catalogue spells it, not in the lower case that was typed.
    EXPECT_EQ(db->probe().value("SELECT Item_Number FROM TrxDetail WHERE Line_Number = 2").toText(),
              "BOLT-1");
    EXPECT_EQ(w->lblTotalNoTax->text(), "110.00 ");

    // Issued: Yes to printing first leaves it memorised, No issues it.
    answers.push_back(MsgAnswer::Yes);
    // The press stops at the stored status because the first question was answered Yes; the second
    // press, answered No, goes on to issue.
    w->cmdSave->click();
    processEvents();
    EXPECT_EQ(db->probe().value("SELECT Status FROM Transactions").toText(), kStored);
    answers.push_back(MsgAnswer::No);
    w->cmdSave->click();
    processEvents();
    EXPECT_EQ(w->LblStatus->text(), kIssued);
    EXPECT_EQ(w->cmdSave->text(), "Imprimer");
    EXPECT_EQ(db->probe().value("SELECT Status FROM Transactions").toText(), kIssued);

    // Line 1 revised: the order's revision rises once, the line gets a second version.
    clickRow(w->gridTrxDetail, 0, 2);
    EXPECT_EQ(w->TxtLineQty->text(), "1");
    typeAndLeave(w->TxtLineQty, "2", w->txtUnitprice);
    messages.clear();
    answers.push_back(MsgAnswer::Yes);
    w->CmdLineUpdate->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              "Voulez-vous modifier le numéro de révision de cette ligne et du Bon de Commande?");
    EXPECT_EQ(w->LblRevision->text(), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE Line_Number = 1"), 2);
    // The count helper returns the number a query yields, so it also reads a single field, as here
    // and in the lines below.
    EXPECT_EQ(count("SELECT Revision FROM TrxDetail WHERE Line_Number = 1 AND Obsolete = 0"), 1);
    EXPECT_EQ(count("SELECT PORevNo FROM TrxDetail WHERE Line_Number = 1 AND Obsolete = 0"), 1);
    EXPECT_EQ(count("SELECT Qty_Ordered FROM TrxDetail WHERE Line_Number = 1 AND Obsolete = 0"), 2);
    EXPECT_EQ(count("SELECT LENGTH(Description1) FROM TrxDetail WHERE Line_Number = 1 AND "
                    "Obsolete = 0"),
              250)
        << "the copy carries the columns the editor does not change";
    EXPECT_EQ(db->probe().value("SELECT Revision FROM Transactions").toInteger(), 1);

    // A second change in the same showing asks about the line only.
    clickRow(w->gridTrxDetail, 0, 2);
    // The order's revision was raised by the change before, in this same showing. The window has
    // to remember that, or the order would climb to 2 for one round of changes.
    typeAndLeave(w->TxtLineQty, "3", w->txtUnitprice);
    messages.clear();
    answers.push_back(MsgAnswer::Yes);
    w->CmdLineUpdate->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Voulez-vous modifier le numéro de révision de cette ligne?");
    // The order stays at revision 1 while the line moves on to 2.
    EXPECT_EQ(w->LblRevision->text(), "1");

    // Both former versions in the revisions panel, the newest current.
    clickRow(w->gridTrxDetail, 0, 2);
    ASSERT_TRUE(w->cmdShowRevisions->isEnabled());
    w->cmdShowRevisions->click();
    processEvents();
    EXPECT_TRUE(w->gridRevision->isVisible());
    // The first version, the revision to a quantity of 2 and the one to 3, oldest first.
    EXPECT_EQ(column(w->gridRevision, 0), QStringList({"0", "1", "2"}));
    EXPECT_EQ(w->gridRevision->currentIndex().row(), 2);
}

// The window holds what it read when the order was shown. Each case changes the database behind
// its back and then saves from the old picture, which must be refused whatever was answered to the
// revision question.
TEST_F(POWindow, AStaleWindowWritesNothing)
{
    order("PP-000001", kIssued);
    line("PP-000001", 1, 1, 100);
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    struct Row {
        const char* name;
        MsgAnswer answer;
    };
    // A revision inserts a new row and a change in place updates one, so the two answers take
    // different paths to the same refusal.
    for (const Row& r :
         {Row{"a revision", MsgAnswer::Yes}, Row{"a change in place", MsgAnswer::No}}) {
        SCOPED_TRACE(r.name);
        // The line is chosen before the outside change, so that the editor holds the version about
        // to be superseded.
        clickRow(w->gridTrxDetail, 0, 2);
        // Another window supersedes the line meanwhile.
        ASSERT_TRUE(db->probe().exec("UPDATE TrxDetail SET Obsolete = -1", {}));
        // The replacement has a quantity of 7, distinct both from the 1 first shown and from the 5
        // about to be typed, so the surviving number tells who wrote it.
        line("PP-000001", 1, 7, 100, 1, "SH");
        // Counted after the outside insert, so any difference would come from the refused save.
        const int rows = count("SELECT COUNT(*) FROM TrxDetail");
        EXPECT_TRUE(saveQuantity(w, "5", r.answer).startsWith("This purchase order was changed"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail"), rows);
        EXPECT_EQ(count("SELECT Qty_Ordered FROM TrxDetail WHERE Obsolete = 0"), 7);
        // After the refusal the window reloads: it lists the current row alone, not the obsolete
        // ones. This also gives the second pass a fresh picture to make stale.
        EXPECT_EQ(w->lines().rowCount(), 1) << "the order is shown again";
        EXPECT_EQ(w->lines().value(0, "Qty_Ordered").toInteger(), 7);
    }

    // The receiving window completed the order: a stale header save does not move it back.
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET Status = 'Complet'", {}));
    messages.clear();
    // The window still believes the order is issued. Writing its header as it knows it would undo
    // the completion, so the whole save is refused and the typed place is not stored either.
    typeAndLeave(w->TxtFAB, "Quebec", w->TxtContactPerson);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(db->probe().value("SELECT Status FROM Transactions").toText(), "Complet");
    EXPECT_EQ(db->probe().value("SELECT FAB FROM Transactions").toText(), "");
}

// A line save and its header save are one batch: when either half finds its row changed by
// another window since it was read, neither is written.
TEST_F(POWindow, AStaleHalfLeavesTheWholeSaveUnwritten)
{
    // The three writes another window may slip in. Each takes the order number as its parameter,
    // since every case below works on an order of its own.
    const char* kCompleted =
        "UPDATE Transactions SET Status = 'Complet' WHERE Transaction_Number = ?";
    const char* kIssuedMeanwhile =
        "UPDATE Transactions SET Status = 'Engagé' WHERE Transaction_Number = ?";
    const char* kLineReceived = "UPDATE TrxDetail SET Obsolete = -1 WHERE Transaction_Number = ?";
    struct Row {
        const char* name;
        const char* status; // as shown
        const char* stale;  // what another window writes meanwhile
        bool receipt;       // ... with a receipt version of the line
        bool addLine;       // a new line rather than a change of line 1
        MsgAnswer answer;   // to the revision question, when one is asked
        const char* shownAgain;
    };
    // The line is stale in the first two cases, the header in the others. Both kinds are tried
    // with a revision and with a change in place, and the header also with an added line and with
    // a stored order issued meanwhile.
    const Row rows[] = {
        {"line superseded, revision", "Engagé", kLineReceived, true, false, MsgAnswer::Yes,
         "Engagé"},
        {"line superseded, change in place", "Engagé", kLineReceived, true, false, MsgAnswer::No,
         "Engagé"},
        {"header completed, revision", "Engagé", kCompleted, false, false, MsgAnswer::Yes,
         "Complet"},
        {"header completed, change in place", "Engagé", kCompleted, false, false, MsgAnswer::No,
         "Complet"},
        {"header completed, line added", "Engagé", kCompleted, false, true, MsgAnswer::No,
         "Complet"},
        {"header issued, stored order's line changed", "Mémorisé", kIssuedMeanwhile, false, false,
         MsgAnswer::No, "Engagé"},
    };
    POform* w = open();
    ASSERT_TRUE(w);
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The counter is padded to six digits, so the first case uses PP-000001 and the last
        // PP-000006.
        const QString number = QString("PP-%1").arg(++n, 6, 10, QChar('0'));
        // The totals agree with the line of 100, so showing the order writes nothing that would
        // blur the comparison.
        order(number, QString::fromUtf8(r.status), "Alice", "R-1", {100, 5, 7.88, 112.88});
        line(number, 1, 1, 100);
        w->TxtPOnumber->setFocus();
        type(w->TxtPOnumber, number);
        QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
        processEvents();
        ASSERT_EQ(w->LblStatus->text(), QString::fromUtf8(r.status));
        // A new line needs its dates and its account, otherwise the save would be refused for
        // those before it came to the stale header.
        if (r.addLine) {
            w->cmdReset->click();
            processEvents();
            typeAndLeave(w->txtDateRequise, nextWeekday(), w->txtShipDate);
            typeAndLeave(w->txtShipDate, nextWeekday(), w->txtPosteGL);
            typeAndLeave(w->txtPosteGL, "5100", w->TxtDescription1);
        } else {
            clickRow(w->gridTrxDetail, 0, 2);
        }
        // Written after the order is on screen and its line chosen or begun, which is what makes
        // the window's copy out of date.
        ASSERT_TRUE(db->probe().exec(QString::fromUtf8(r.stale), {number}));
        if (r.receipt) // its totals as before, so that showing it again stores nothing
            line(number, 1, 1, 100, 1, "SH");
        // Joins the watched columns of the header and of each line into one text. The update
        // stamps are included, so a write that leaves the figures alone still shows, and the order
        // by ID keeps the text stable.
        const auto snapshot = [&] {
            QString out;
            for (const char* sql :
                 {"SELECT Status, Revision, Invoice_Amount, Invoice_Total, LastUpdatedDate, "
                  "LastUpdatedBy FROM Transactions WHERE Transaction_Number = ?",
                  "SELECT ID, Line_Number, Revision, Obsolete, RecordType, Qty_Ordered, "
                  "LastUpdatedBy FROM TrxDetail WHERE Transaction_Number = ? ORDER BY ID"}) {
                const core::Recordset rs = db->probe().rows(sql, {number});
                for (int row = 0; row < rs.rowCount(); ++row)
                    for (int c = 0; c < rs.columnCount(); ++c)
                        out += rs.value(row, c).toText() + '|';
                out += '\n';
            }
            return out;
        };
        // Taken after the other window's write, so it is that window's work that must survive
        // whole.
        const QString before = snapshot();
        EXPECT_TRUE(saveQuantity(w, "5", r.answer).startsWith("This purchase order was changed"));
        EXPECT_EQ(snapshot(), before);
        // The label follows the database: completed or issued meanwhile, that is the status now
        // shown.
        EXPECT_EQ(w->LblStatus->text(), QString::fromUtf8(r.shownAgain)) << "shown again as now";
        // Where the revision question is not asked, the queued answer is left over; it must not
        // reach the next case.
        answers.clear();
    }
}

// Going back to the find list with an edited line asks whether to save. Both answers lead to the
// list and differ in what the database holds afterwards.
TEST_F(POWindow, ASearchOverAnUnsavedLineAsksFirst)
{
    order("PP-000001", kStored, "Alice", "R-1", {100, 5, 7.88, 112.88});
    line("PP-000001", 1, 1, 100);
    POform* w = open();
    ASSERT_TRUE(w);
    // No comes first because it leaves the stored 1 in place. After Yes the stored quantity would
    // already be 4, and a later No could not be told from a save.
    const struct {
        MsgAnswer answer;
        double stored;
    } rows[] = {{MsgAnswer::No, 1}, {MsgAnswer::Yes, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.answer));
        show(w, "PP-000001");
        clickRow(w->gridTrxDetail, 0);
        typeAndLeave(w->TxtLineQty, "4", w->txtUnitprice);
        // Without a pending edit there would be no question, so the case makes sure there is one.
        ASSERT_TRUE(w->CmdLineUpdate->isEnabled());
        messages.clear();
        answers.push_back(r.answer);
        w->CmdChercher->click();
        processEvents();
        ASSERT_FALSE(messages.empty());
        // The first message is the one checked, since the save after a Yes could add others behind
        // it.
        EXPECT_EQ(messages.front().text,
                  QString::fromUtf8("Voulez-vous mémoriser vos changements?"));
        EXPECT_TRUE(w->FrameFind->isVisible());
        EXPECT_NEAR(db->probe()
                        .value("SELECT Qty_Ordered FROM TrxDetail WHERE Obsolete = 0 AND "
                               "Transaction_Number = 'PP-000001'")
                        .real(),
                    r.stored, 1e-9);
    }
}

// A receipt is a detail row of its own under the same line number. The panel must pick out the
// chosen line's receipts and stay in step when another line is chosen.
TEST_F(POWindow, TheReceiptsPanelListsALinesReceptionsAndFollowsTheChosenLine)
{
    order("PP-000005", kIssued);
    line("PP-000005", 1, 9, 10);
    line("PP-000005", 2, 5, 10);
    ASSERT_TRUE(db->probe().exec(
        "UPDATE TrxDetail SET Qty_Received = 3 WHERE Transaction_Number = 'PP-000005'", {}));
    // Adds a receipt as an obsolete row of type SH with the quantity of that day and the running
    // total. The assertion inside ends just this lambda, so a failed insert is reported and the
    // test goes on.
    const auto receipt = [&](int lineNumber, const QString& day, double today, double total) {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, ContactNumber, Line_Number, "
            "Revision, RecordType, Obsolete, Qty_Ordered, UnitPrice, Qty_Received_Today, "
            "Qty_Received, Date_Reception) VALUES ('ACME', 'PP-000005', 'F-1', ?, 0, 'SH', -1, "
            "9, 10, ?, ?, ?)",
            {lineNumber, today, total, day}))
            << db->probe().lastError().toStdString();
    };
    receipt(1, "2026-03-10", 1, 3);
    receipt(1, "2026-03-02", 1, 1);
    receipt(1, "2026-03-05", 1, 2);
    receipt(2, "2026-04-01", 3, 3);
    POform* w = open();
    ASSERT_TRUE(w);
    show(w, "PP-000005");
    // The four receipts are not lines of the order, so the main grid keeps to two rows.
    ASSERT_EQ(w->gridTrxDetail->model()->rowCount(), 2);
    clickRow(w->gridTrxDetail, 0);
    ASSERT_TRUE(w->cmdShowShipping->isEnabled());
    w->cmdShowShipping->click();
    processEvents();
    EXPECT_TRUE(w->gridReception->isVisible());
    // A red caption marks the button whose panel is open.
    EXPECT_EQ(w->cmdShowShipping->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(column(w->gridReception, 3), QStringList({"2026-03-02", "2026-03-05", "2026-03-10"}));
    EXPECT_EQ(column(w->gridReception, 5), QStringList({"1", "2", "3"}));

    clickRow(w->gridTrxDetail, 1);
    EXPECT_TRUE(w->gridReception->isVisible());
    EXPECT_EQ(column(w->gridReception, 3), QStringList({"2026-04-01"}));

    // A new line closes every panel and lights the item details.
    w->cmdReset->click();
    processEvents();
    EXPECT_FALSE(w->gridReception->isVisible());
    EXPECT_EQ(w->cmdShowItemDetails->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // A line not yet stored has no receipts to show.
    EXPECT_FALSE(w->cmdShowShipping->isEnabled());
}

// Starts a line after one that was edited but not saved, to see which values are carried over,
// which are dropped and which number the new line gets.
TEST_F(POWindow, ANewLineFollowsTheHighestLineAndKeepsTheDatesOfTheLineBefore)
{
    order("PP-000001", kStored, "Alice", "R-1", {110, 5.5, 8.25, 123.75});
    line("PP-000001", 1, 1, 100);
    // The numbers leave a gap after 1, so the new line must be 5, one past the highest, and not 3,
    // one past the count.
    line("PP-000001", 4, 1, 10);
    ASSERT_TRUE(
        db->probe().exec("UPDATE TrxDetail SET WorkOrderNo = 'WO-7' WHERE Line_Number = 1", {}));
    POform* w = open();
    ASSERT_TRUE(w);
    show(w, "PP-000001");
    clickRow(w->gridTrxDetail, 0);
    ASSERT_EQ(w->TxtWorkOrderNo->text(), "WO-7");

    // The account alone does not make the line worth saving.
    typeAndLeave(w->txtPosteGL, "5999", w->TxtDescription1);
    // The edit is marked, but by itself it does not enable the save.
    EXPECT_TRUE(isRed(w->txtPosteGL));
    EXPECT_FALSE(w->CmdLineUpdate->isEnabled());

    const QString needed = w->txtDateRequise->text();
    w->cmdReset->click();
    processEvents();
    EXPECT_EQ(w->txtDateRequise->text(), needed);
    // Both dates of the new line equal the required date of the line before, and the work order
    // comes along too; the account is emptied.
    EXPECT_EQ(w->txtShipDate->text(), needed);
    EXPECT_EQ(w->TxtWorkOrderNo->text(), "WO-7");
    EXPECT_EQ(w->txtPosteGL->text(), "");

    // The quantity, price and account are typed here; the dates come from the line before, so the
    // save is not held up by missing ones.
    typeAndLeave(w->TxtLineQty, "3", w->txtUnitprice);
    typeAndLeave(w->txtUnitprice, "2", w->txtPosteGL);
    typeAndLeave(w->txtPosteGL, "5100", w->TxtDescription1);
    messages.clear();
    w->CmdLineUpdate->click();
    processEvents();
    EXPECT_TRUE(messages.empty()) << "a memorised order asks nothing";
    // Looks the row up by the expected number 5, so a wrong number shows as no row at all.
    const core::Recordset added =
        db->probe().rows("SELECT Revision, Qty_Ordered, Qty_ToBe_Received, Qty_Received, "
                         "Qty_Invoiced, WorkOrderNo, DebitGLAccount FROM TrxDetail WHERE "
                         "Line_Number = 5 AND Obsolete = 0",
                         {});
    ASSERT_EQ(added.rowCount(), 1);
    EXPECT_EQ(added.value(0, "Revision").toInteger(), 0);
    EXPECT_NEAR(added.value(0, "Qty_Ordered").real(), 3, 1e-9);
    // All of a new line is still to be received: 3 ordered, 3 expected, and nothing received or
    // invoiced.
    EXPECT_NEAR(added.value(0, "Qty_ToBe_Received").real(), 3, 1e-9);
    EXPECT_NEAR(added.value(0, "Qty_Received").real(), 0, 1e-9);
    EXPECT_NEAR(added.value(0, "Qty_Invoiced").real(), 0, 1e-9);
    EXPECT_EQ(added.value(0, "WorkOrderNo").toText(), "WO-7");
    EXPECT_EQ(added.value(0, "DebitGLAccount").toText(), "5100");
    EXPECT_EQ(
        db->probe().value("SELECT DebitGLAccount FROM TrxDetail WHERE Line_Number = 1").toText(),
        "5100")
        << "the account change alone was never saved";
}

// Completion needs two things together: the order is issued, and each line is invoiced as ordered
// and as received. Each of the last two cases takes one of them away.
TEST_F(POWindow, AnIssuedOrderWhoseLinesAreAllDoneIsCompletedByTheNextHeaderSave)
{
    const struct {
        const char* number;
        QString status;
        double invoicedOnLine2;
        QString after;
    } rows[] = {{"PP-000001", kIssued, 2, "Complet"},
                {"PP-000002", kStored, 2, kStored},
                {"PP-000003", kIssued, 1, kIssued}};
    for (const auto& r : rows) {
        order(r.number, r.status, "Alice", "R-1", {30, 1.5, 2.25, 33.75});
        line(r.number, 1, 1, 10);
        line(r.number, 2, 2, 10);
        ASSERT_TRUE(db->probe().exec("UPDATE TrxDetail SET Qty_Received = Qty_Ordered, "
                                     "Qty_Invoiced = Qty_Ordered WHERE Transaction_Number = ?",
                                     {QString::fromLatin1(r.number)}));
        ASSERT_TRUE(db->probe().exec("UPDATE TrxDetail SET Qty_Invoiced = ? WHERE "
                                     "Transaction_Number = ? AND Line_Number = 2",
                                     {r.invoicedOnLine2, QString::fromLatin1(r.number)}));
    }
    POform* w = open();
    ASSERT_TRUE(w);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        show(w, r.number);
        // Any header edit will do; the save that follows it is what brings the status up to date.
        typeAndLeave(w->TxtFAB, "Laval", w->TxtContactPerson);
        EXPECT_EQ(db->probe()
                      .value("SELECT Status FROM Transactions WHERE Transaction_Number = ?",
                             {QString::fromLatin1(r.number)})
                      .toText(),
                  QString(r.after));
    }
}

// The question has three outcomes: Cancel drops the save, No adds the line under the present
// revision, and Yes adds it and raises the order to revision 1.
TEST_F(POWindow, ALineAddedToAnIssuedOrderAsksOnceForTheOrdersRevision)
{
    const struct {
        const char* number;
        MsgAnswer answer;
        int linesAfter;
        int revisionAfter;
    } rows[] = {{"PP-000001", MsgAnswer::Cancel, 1, 0},
                {"PP-000002", MsgAnswer::No, 2, 0},
                {"PP-000003", MsgAnswer::Yes, 2, 1}};
    for (const auto& r : rows) {
        order(r.number, kIssued, "Alice", "R-1", {100, 5, 7.5, 112.5});
        line(r.number, 1, 1, 100);
    }
    POform* w = open();
    ASSERT_TRUE(w);
    // Begins a line, fills what a save requires and presses the button with one answer waiting.
    // Messages are cleared just before the press, so those seen afterwards belong to the save.
    const auto addLine = [&](MsgAnswer answer) {
        w->cmdReset->click();
        processEvents();
        typeAndLeave(w->txtUnitprice, "5", w->txtPosteGL);
        typeAndLeave(w->txtDateRequise, nextWeekday(), w->txtShipDate);
        typeAndLeave(w->txtShipDate, nextWeekday(), w->txtPosteGL);
        typeAndLeave(w->txtPosteGL, "5100", w->TxtDescription1);
        messages.clear();
        answers.push_back(answer);
        w->CmdLineUpdate->click();
        processEvents();
    };
    const auto lines = [&](const char* number) {
        return count("SELECT COUNT(*) FROM TrxDetail WHERE Transaction_Number = ?",
                     {QString::fromLatin1(number)});
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        show(w, r.number);
        addLine(r.answer);
        ASSERT_FALSE(messages.empty());
        // The question speaks of the order alone, because a new line has no earlier version to
        // revise.
        EXPECT_EQ(
            messages.front().text,
            QString::fromUtf8("Voulez-vous modifier le numéro de révision de ce Bon de Commande?"));
        EXPECT_EQ(lines(r.number), r.linesAfter);
        EXPECT_EQ(count("SELECT Revision FROM Transactions WHERE Transaction_Number = ?",
                        {QString::fromLatin1(r.number)}),
                  r.revisionAfter);
        // The new line starts at revision 0 even when the order has just moved to 1.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE Transaction_Number = ? AND "
                        "Line_Number = 2 AND Revision <> 0",
                        {QString::fromLatin1(r.number)}),
                  0);
    }
    // Once raised in this showing, a further line asks nothing.
    addLine(MsgAnswer::Cancel);
    // Cancel was queued, so a question would have stopped the save. The third line found below
    // shows that none was asked.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(lines("PP-000003"), 3);
    EXPECT_EQ(count("SELECT Revision FROM Transactions WHERE Transaction_Number = 'PP-000003'"), 1);
}

// A tax is offered when the order has the supplier's number for it; otherwise its box reads N/A,
// unticked and disabled.
TEST_F(POWindow, TheSuppliersTaxNumbersDecideWhichTaxesALineIsOffered)
{
    const struct {
        const char* number;
        const char* tps;
        const char* tvp;
        const char* box1;
        const char* box2;
        const char* taxed;
    } rows[] = {{"PP-000001", "T1", "", "TPS", "N/A", "105.00 "},
                {"PP-000002", "", "T2", "N/A", "TVQ", "107.50 "},
                {"PP-000003", "", "", "N/A", "N/A", "100.00 "}};
    for (const auto& r : rows) {
        order(r.number, kStored);
        ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET TPSnumber = ?, TVPnumber = ? "
                                     "WHERE Transaction_Number = ?",
                                     {QString::fromLatin1(r.tps), QString::fromLatin1(r.tvp),
                                      QString::fromLatin1(r.number)}));
    }
    POform* w = open();
    ASSERT_TRUE(w);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        show(w, r.number);
        typeAndLeave(w->txtUnitprice, "100", w->txtPosteGL);
        EXPECT_EQ(w->CheckTAX1applies->text(), r.box1);
        EXPECT_EQ(w->CheckTAX2applies->text(), r.box2);
        EXPECT_EQ(w->CheckTAX1applies->isEnabled(), w->CheckTAX1applies->isChecked());
        EXPECT_EQ(w->CheckTAX2applies->isEnabled(), w->CheckTAX2applies->isChecked());
        EXPECT_EQ(w->lblLineTaxedAmount->text(), r.taxed);
    }
    // A box unticked by hand comes back from the line's flag when the quantity is left.
    show(w, "PP-000001");
    typeAndLeave(w->txtUnitprice, "100", w->txtPosteGL);
    // The untick takes effect on the amount at once, from 105.00 to 100.00.
    w->CheckTAX1applies->click();
    processEvents();
    EXPECT_EQ(w->lblLineTaxedAmount->text(), "100.00 ");
    // The quantity is the same as before; leaving the box is enough to read the flag again and put
    // the tax back.
    typeAndLeave(w->TxtLineQty, "1", w->txtUnitprice);
    EXPECT_TRUE(w->CheckTAX1applies->isChecked());
    EXPECT_EQ(w->lblLineTaxedAmount->text(), "105.00 ");
}

// Items already ordered are told apart by price as well as number, so one item appears once for
// each price paid.
TEST_F(POWindow, AnItemBoughtAtTwoPricesIsListedTwiceForItsSupplier)
{
    // These totals match the two lines below: the first tax is 0.03 + 0.10, the second 0.04 +
    // 0.16, and with 2.50 they make 2.83.
    order("PP-000001", kStored, "Alice", "R-1", {2.5, 0.13, 0.2, 2.83});
    line("PP-000001", 1, 1, 0.5);
    line("PP-000001", 2, 1, 2);
    POform* w = open();
    ASSERT_TRUE(w);
    show(w, "PP-000001");
    QStringList listed;
    for (int i = 0; i < w->ComboItemNumber->count(); ++i)
        listed.append(w->ComboItemNumber->itemText(i));
    EXPECT_EQ(listed, QStringList({"BOLT-1", "BOLT-1"}));
    w->cmdShowSupplierItems->click();
    processEvents();
    EXPECT_TRUE(w->gridSupplierItems->isVisible());
    // Both prices are listed with four decimals, the lower first.
    EXPECT_EQ(column(w->gridSupplierItems, 2), QStringList({"0.5000", "2.0000"}));
}

// Without the right to change orders the press on the issue button must leave the label, the
// caption and the database alike unchanged.
TEST_F(POWindow, TheReadOnlyUserIssuesNothing)
{
    order("PP-000001", kStored);
    line("PP-000001", 1, 1, 100);
    // Signed in before the window opens, so the window starts under this user's rights.
    ASSERT_TRUE(pt::SignIn(*db, "READONLY"));
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    // For a user who may issue, No to printing first is the answer that goes on to issue the
    // order, so it is the one that tests the refusal.
    answers.push_back(MsgAnswer::No);
    w->cmdSave->click();
    processEvents();
    EXPECT_EQ(w->LblStatus->text(), kStored);
    EXPECT_EQ(w->cmdSave->text(), "Issue this PO");
    EXPECT_EQ(db->probe().value("SELECT Status FROM Transactions").toText(), kStored);
}

// The entry function checks the right itself, so a window calling it need not.
TEST_F(POWindow, OtherWindowsReachItOnlyWithThePurchaseOrderRight)
{
    order("PP-000001", kStored);
    ASSERT_TRUE(pt::SignIn(*db, "CLERK", 1 | 2 | 8));
    EXPECT_FALSE(core::Entries()
                     .call("OpenPurchaseOrder", *host, {{"Transaction_Number", "PP-000001"}})
                     .toBool());
    // A refusal comes before the window is made, leaving no empty one behind.
    EXPECT_FALSE(host->FindChildWindow("POform"));

    // Signs in again with the helper's default rights, and the same call then opens the order
    // directly on its own page.
    ASSERT_TRUE(pt::SignIn(*db));
    ASSERT_TRUE(core::Entries()
                    .call("OpenPurchaseOrder", *host, {{"Transaction_Number", "PP-000001"}})
                    .toBool());
    processEvents();
    auto* w = qobject_cast<POform*>(host->FindChildWindow("POform"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->FramePO->isVisible());
    EXPECT_EQ(w->LblStatus->text(), kStored);
}

// A header save must tell a choice of the user from a box that is blank because its list lacks the
// stored value. The test then goes on to typed requesters, requisition dates and the refusals to
// issue.
TEST_F(POWindow, HeaderListsSaveOnlyWhatTheUserChose)
{
    order("PP-000001", kStored, "Alice");
    line("PP-000001", 1, 1, 100);
    ASSERT_TRUE(db->probe().exec("UPDATE Contacts SET PaymentTerms = 'Net 30'", {}));
    pt::AddContact(db->probe(), "F-1", "Acme Supply");
    // Every contact now says Truck and Net 10, while the order keeps its own older carrier and Net
    // 30.
    ASSERT_TRUE(db->probe().exec("UPDATE Contacts SET ShippedVia = 'Truck', PaymentTerms = "
                                 "'Net 10'",
                                 {}));
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    // The update time joined with the two listed fields, so that a save shows even when it writes
    // the same values back.
    const auto stamp = [&] {
        return db->probe()
            .value("SELECT LastUpdatedDate || Shipped_Via || Requisition_By FROM "
                   "Transactions")
            .toText();
    };
    // Chooses as a user would: the index is set, then activated is emitted, because Qt does not
    // raise it for changes made from code.
    const auto choose = [&](QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
        processEvents();
    };
    const QString shown = stamp();
    choose(w->cmbRequisition_By, "Alice");
    EXPECT_EQ(stamp(), shown) << "the same entry saves nothing";
    EXPECT_EQ(w->ComboShipVia->currentText(), "") << "a stored carrier the list lacks";
    choose(w->ComboShipVia, "Truck");
    EXPECT_EQ(db->probe().value("SELECT Shipped_Via FROM Transactions").toText(), "Truck");
    EXPECT_EQ(db->probe().value("SELECT PaymentTerms FROM Transactions").toText(), "Net 30")
        << "the terms the user did not change stay as stored";

    // A requester typed in is added to both lists once saved, and only once.
    w->cmbRequisition_By->setEditText("O'Neil");
    // The typed requester and the requisition number are both stored after this box is left.
    typeAndLeave(w->TxtRequisition_Number, "R-77", w->TxtFAB);
    EXPECT_EQ(db->probe().value("SELECT Requisition_By FROM Transactions").toText(), "O'Neil");
    EXPECT_EQ(db->probe().value("SELECT Requisition_Number FROM Transactions").toText(), "R-77");
    EXPECT_EQ(w->cmbRequisition_By->findText("O'Neil") >= 0, true);
    EXPECT_EQ(w->ComboRequerant->findText("O'Neil") >= 0, true);
    const int listed = w->ComboRequerant->count();
    typeAndLeave(w->TxtFAB, "Laval", w->TxtContactPerson);
    // A second save with the same requester must not add the name again.
    EXPECT_EQ(w->ComboRequerant->count(), listed);

    // A requisition date: six digits complete it, an impossible one is refused unsaved.
    messages.clear();
    // Read as month 31, day 02 of this year, which is no date, so the column stays empty.
    typeAndLeave(w->TxtRequisition_Date, "3102", w->TxtFAB);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, Session().MsgInvalidDate);
    EXPECT_EQ(db->probe().value("SELECT Requisition_Date FROM Transactions").toText(), "");
    // The year 05 lies within twenty years of today, so it means 2005 and not 1905.
    typeAndLeave(w->TxtRequisition_Date, "123105", w->TxtFAB);
    EXPECT_EQ(db->probe().value("SELECT Requisition_Date FROM Transactions").toText(),
              "2005-12-31");

    // Issuing: refused with an unsaved line, and Cancel changes nothing.
    clickRow(w->gridTrxDetail, 0, 2);
    messages.clear();
    // The refusal comes as soon as the box is left, before any save.
    typeAndLeave(w->TxtLineQty, "abc", w->txtUnitprice);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, core::MsgNotANumber(QStringLiteral("abc")));
    messages.clear();
    // The line still holds an unsaved edit, so issuing stops before it asks anything.
    w->cmdSave->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              QString::fromUtf8("Veuillez mémoriser ou annuler vos changements, puis essayez à "
                                "nouveau."));
    // A quantity that is not a number is never stored: the stored one stays until it is mended.
    messages.clear();
    w->CmdLineUpdate->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, core::MsgNotANumber(QStringLiteral("abc")));
    EXPECT_EQ(db->probe().value("SELECT Qty_Ordered FROM TrxDetail").real(), 1);
    // Zero is a number and is stored, unlike the text before it. Saving it also clears the pending
    // edit, so the issue button now gets as far as its question.
    typeAndLeave(w->TxtLineQty, "0", w->txtUnitprice);
    w->CmdLineUpdate->click();
    processEvents();
    EXPECT_EQ(db->probe().value("SELECT Qty_Ordered FROM TrxDetail").real(), 0);
    answers.push_back(MsgAnswer::Cancel);
    w->cmdSave->click();
    processEvents();
    EXPECT_EQ(db->probe().value("SELECT Status FROM Transactions").toText(), kStored);
}

// The typed text must be read as a whole number or refused as a whole; the part of it that looks
// like a number is not used.
TEST_F(POWindow, TypedQuantitiesAndPricesAreReadAsTheValueRoutinesReadThem)
{
    order("PP-000001", kStored);
    line("PP-000001", 1, 1, 1);
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    struct Row {
        const char* qty;
        const char* price;
        double storedQty;
        double storedPrice;
        const char* shownPrice;
        const char* refused = nullptr; // the box text told as no number, the line kept as stored
    };
    // A decimal comma is accepted and so is a leading minus, but not a trailing one. The last two
    // rows are refused, so they expect the -3 and 2.25 that the second row stored.
    const Row rows[] = {{"5", "12,5", 5, 12.5, "12.5000"},
                        {"-3", "2.25", -3, 2.25, "2.2500"},
                        {"1.5", "abc", -3, 2.25, "abc", "abc"},
                        // The quantity refused keeps the focus: the price is never left.
                        {"5-", "12,5", -3, 2.25, "12,5", "5-"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.qty);
        clickRow(w->gridTrxDetail, 0, 2);
        messages.clear();
        typeAndLeave(w->TxtLineQty, r.qty, w->txtUnitprice);
        typeAndLeave(w->txtUnitprice, r.price, w->txtPosteGL);
        // An accepted price is rewritten with four decimals; a refused one stays as typed, so the
        // user can mend it.
        EXPECT_EQ(w->txtUnitprice->text(), r.shownPrice);
        w->CmdLineUpdate->click();
        processEvents();
        if (r.refused) {
            // The press on the update button has to name the text at fault, whichever of the two
            // boxes holds it.
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back().text, core::MsgNotANumber(QString::fromLatin1(r.refused)));
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // In the row with a good quantity and a bad price, the good 1.5 must not be stored on its
        // own either.
        EXPECT_NEAR(db->probe().value("SELECT Qty_Ordered FROM TrxDetail").real(), r.storedQty,
                    1e-9);
        EXPECT_NEAR(db->probe().value("SELECT UnitPrice FROM TrxDetail").real(), r.storedPrice,
                    1e-9);
    }
}

// A quantity or a price that is not wholly a number, then a click on a tax box or on the line's
// update: the click leaves the box, whose refusal is told once, and the line's amounts keep what
// they showed; nothing is stored.
TEST_F(POWindow, AClickThatLeavesARefusedLineBoxTellsItOnceAndFiguresNothing)
{
    order("PP-000001", kStored);
    // With both tax numbers on the order the tax boxes are offered, so the click on one of them
    // lands on an enabled box.
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET TPSnumber = 'T1', TVPnumber = 'T2'"));
    line("PP-000001", 1, 2, 50);
    POform* w = open();
    ASSERT_TRUE(w);
    show(w, "PP-000001");
    // The line's four amounts as one text, compared before and after; a standard string, so a
    // failure prints it readably.
    const auto amounts = [w] {
        return QStringList({w->lblLineNoTaxAmount->text(), w->lblTAX1amount->text(),
                            w->lblTAX2amount->text(), w->lblLineTaxedAmount->text()})
            .join(QLatin1Char('|'))
            .toStdString();
    };
    // Both boxes are tried with both targets, four cases in all. The casts give the inner list a
    // single element type.
    for (QLineEdit* box : {w->TxtLineQty, w->txtUnitprice}) {
        for (QWidget* clicked : {static_cast<QWidget*>(w->CheckTAX1applies),
                                 static_cast<QWidget*>(w->CmdLineUpdate)}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " +
                         clicked->objectName().toStdString());
            clickRow(w->gridTrxDetail, 0, 2);
            const std::string before = amounts();
            ASSERT_NE(w->lblLineNoTaxAmount->text(), "") << before;
            // The click may still toggle the tax box, so its state is kept here and put back at
            // the end of the case.
            const bool ticked = w->CheckTAX1applies->isChecked();
            box->setFocus();
            processEvents();
            type(box, QStringLiteral("8S.00"));
            messages.clear();
            // A real mouse press is sent, not the button's click(), because the focus has to leave
            // the edited box as it does under a user's hand.
            QTest::mouseClick(clicked, Qt::LeftButton);
            processEvents();
            // The second pass delivers what the first one posted, so a message repeated late would
            // be caught too.
            processEvents();
            // The whole list is compared: one message, neither none nor the same one twice.
            EXPECT_EQ(texts(), QStringList({core::MsgNotANumber(QStringLiteral("8S.00"))}));
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(amounts(), before);
            EXPECT_NEAR(db->probe().value("SELECT Qty_Ordered FROM TrxDetail").real(), 2, 1e-9);
            // A valid text lets the next case leave this box without another refusal.
            type(box, QStringLiteral("1"));
            w->CheckTAX1applies->setChecked(ticked);
        }
    }
}

// Fills a line by item number in three situations: an item of another supplier refused, an item of
// the order's own supplier, and a number put back through its label.
TEST_F(POWindow, AnItemFillsTheLineFromTheCatalogue)
{
    // The person's name is part of how the supplier is named in the question, as in 'Ann Other'.
    pt::AddContact(db->probe(), "F-2", "Other", "Ann");
    pt::AddItem(db->probe(), "BOLT-1", "Hex bolt", "F-2");
    pt::AddItem(db->probe(), "NUT-1", "Nut", "F-1");
    // An account that the window does not know, so it must not be copied into the line.
    ASSERT_TRUE(db->probe().exec("UPDATE Inventory SET GLaccountBuy = '9999'", {}));
    order("PP-000001", kStored);
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();

    // Usually bought elsewhere: No fills nothing.
    messages.clear();
    answers.push_back(MsgAnswer::No);
    w->ComboItemNumber->setEditText("BOLT-1");
    w->cmdRefreshItemData->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              "This item is usually supplied by 'Ann Other'. Do you really want to order this "
              "item from ' Acme Supply' ?");
    // After No the line stays empty, but the item number the user entered is kept.
    EXPECT_EQ(w->TxtDescription1->text(), "");
    EXPECT_EQ(w->ComboItemNumber->currentText(), "BOLT-1");

    // The order's own supplier asks nothing; an unknown account is left for the user.
    messages.clear();
    w->ComboItemNumber->setEditText("nut-1");
    w->cmdRefreshItemData->click();
    processEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->TxtDescription1->text(), "Nut");
    // The rest of the item is filled in and the account is left blank, for the user to give before
    // saving.
    EXPECT_EQ(w->txtPosteGL->text(), "");
    // Fields filled from the catalogue count as unsaved edits, just like typed ones.
    EXPECT_TRUE(isRed(w->TxtDescription1));

    // The item-number label restores the number of the last line shown: none yet.
    w->ComboItemNumber->setEditText("ZZ-9");
    // No stored line has been shown in this order, so the number to go back to is empty.
    QTest::mouseClick(w->LblUlvoItem, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(w->ComboItemNumber->currentText(), "");
}

// The same button is pressed twice, first without and then with an order open; the inventory
// window finds the order window by itself.
TEST_F(POWindow, TheInventoryWindowOrdersAnItemOnlyIntoAnOpenOrder)
{
    pt::AddItem(db->probe(), "NUT-1", "Nut", "F-1");
    auto* inventory = qobject_cast<InventoryFrm*>(host->ShowChildWindow("InventoryFrm"));
    ASSERT_TRUE(inventory);
    processEvents();
    inventory->txtItemNumber->setText("NUT-1");
    inventory->CmdShowDetails->click();
    processEvents();
    EXPECT_EQ(inventory->CmdOrderThisItem->text(), "Order");
    messages.clear();
    inventory->CmdOrderThisItem->click();
    ASSERT_FALSE(messages.empty());
    // Without an order the press ends in this message and does not start one.
    EXPECT_EQ(messages.back().text, "Please open a Purchase Order, then try again.");

    order("PP-000001", kStored);
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    inventory->CmdOrderThisItem->click();
    processEvents();
    // The item lands in the line editor of the order already shown, filled as if it had been typed
    // there.
    EXPECT_EQ(w->ComboItemNumber->currentText(), "NUT-1");
    EXPECT_EQ(w->TxtDescription1->text(), "Nut");
}

// A database failure in the middle of a save must leave the user's edit on screen and ready to be
// saved again, with nothing half written.
TEST_F(POWindow, AFailedSaveKeepsTheEditsAndSaysSo)
{
    order("PP-000001", kStored, "Alice", "R-1", {100, 5, 7.88, 112.88});
    line("PP-000001", 1, 1, 100);
    POform* w = open();
    ASSERT_TRUE(w);
    type(w->TxtPOnumber, "PP-000001");
    QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
    processEvents();
    clickRow(w->gridTrxDetail, 0, 2);
    typeAndLeave(w->TxtLineQty, "4", w->txtUnitprice);
    // The lines' table is out of reach when the line is saved.
    ASSERT_TRUE(db->probe().exec("ALTER TABLE TrxDetail RENAME TO TrxDetailAway", {}));
    messages.clear();
    w->CmdLineUpdate->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "The save failed. Your changes were not saved.");
    // The edit keeps its red mark and the button stays enabled, so the same press can be repeated.
    EXPECT_TRUE(isRed(w->TxtLineQty));
    EXPECT_TRUE(w->CmdLineUpdate->isEnabled());
    // The table is put back first, since the checks below read from it.
    ASSERT_TRUE(db->probe().exec("ALTER TABLE TrxDetailAway RENAME TO TrxDetail", {}));
    EXPECT_EQ(count("SELECT Qty_Ordered FROM TrxDetail"), 1);
    // A quantity of 4 would have made the total 451.50; the former 112.88 shows that the header
    // went unwritten together with the line.
    EXPECT_NEAR(db->probe().value("SELECT Invoice_Total FROM Transactions").real(), 112.88, 1e-9)
        << "the header of the same batch is not written either";
}

// Opens the window once under each right. The user's own branch is chosen in both cases; the right
// decides whether other branches are offered.
TEST_F(POWindow, TheBranchBoxFollowsTheUsersBranchRight)
{
    for (const char* branch : {"QC", "MTL"})
        ASSERT_TRUE(db->probe().exec("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                                     "ContactNumber) VALUES ('ACME', 'Succursale', ?, ?)",
                                     {QString::fromLatin1(branch), QString::fromLatin1(branch)}));
    order("PP-000001", kStored);
    order("PP-000002", kStored);
    order("PP-000003", kStored);
    // One order for each branch and one without any, which can be listed only when no branch
    // filter applies.
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET Succursale = CASE Transaction_Number "
                                 "WHEN 'PP-000001' THEN 'MTL' WHEN 'PP-000002' THEN 'QC' ELSE "
                                 "'' END",
                                 {}));
    // The session has to name its kind of branch and the user's own before the window opens,
    // because the checks expect the box already filled.
    Session().BranchContactType = "Succursale";
    Session().SessionBranch = "MTL";

    struct Row {
        const char* name;
        bool allBranches;
        QStringList entries;
        QStringList listed;
    };
    const Row rows[] = {
        {"restricted to his branch", false, {"MTL"}, {"PP-000001"}},
        {"all branches, his own chosen", true, {"All", "MTL", "QC"}, {"PP-000001"}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Session().CanViewAllBranches = r.allBranches;
        POform* w = open();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->ComboSuccursale->isVisible());
        QStringList entries;
        for (int i = 0; i < w->ComboSuccursale->count(); ++i)
            entries.append(w->ComboSuccursale->itemText(i));
        EXPECT_EQ(entries, r.entries);
        EXPECT_EQ(w->ComboSuccursale->currentText(), "MTL");
        EXPECT_EQ(column(w->gridPO, 0), r.listed);
        EXPECT_FALSE(w->gridPO->isColumnHidden(6)) << "the branch column";
        if (r.allBranches) {
            // Here setting the index is enough to refresh the list; the requester box needed its
            // activated signal as well.
            w->ComboSuccursale->setCurrentIndex(0);
            processEvents();
            // The entry for all branches also brings in the order that has none.
            EXPECT_EQ(column(w->gridPO, 0), QStringList({"PP-000001", "PP-000002", "PP-000003"}));
        }
        ASSERT_TRUE(host->CloseChildWindow(w));
        // A closed window is destroyed through a deferred delete, which plain event processing may
        // leave waiting. Sending it here makes the next pass build a new window under the other
        // right.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The language changes the captions, but the status words are data and read the same as under
// English.
TEST_F(POWindow, FrenchCaptionsAndStoredStatusWords)
{
    // Set before the window opens, so that its captions are made in French from the start.
    Session().UiLanguage = "FRENCH";
    order("PP-000001", kStored);
    order("PP-000002", kIssued);
    // A line not yet received: an issued order without one would count as complete.
    line("PP-000002", 1, 1, 100);
    POform* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Liste des Bons de Commande");
    EXPECT_EQ(w->CheckShowClosedPO->text(),
              QString::fromUtf8("Inclure les Bons de Commande 'Fermés'"));
    struct Row {
        const char* number;
        QString status;
        const char* save;
        QString date;
    };
    // The button and the date caption depend on both status and language: a stored order offers to
    // issue, an issued one to print.
    const Row rows[] = {{"PP-000001", kStored, "Engager", QString::fromUtf8("Mémorisé le")},
                        {"PP-000002", kIssued, "Imprimer", QString::fromUtf8("Engagé le")}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        type(w->TxtPOnumber, r.number);
        QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
        processEvents();
        EXPECT_EQ(w->LblStatus->text(), r.status);
        EXPECT_EQ(w->cmdSave->text(), r.save);
        EXPECT_EQ(w->LblStatusDate->text(), r.date);
        EXPECT_EQ(w->windowTitle(),
                  QString::fromUtf8("Bon de Commande à:  Acme Supply - Acheteur: Bob"));
    }
    EXPECT_EQ(w->cmdShowSupplierItems->text(),
              QString::fromUtf8("Items déjà commandés à ce Fournisseur"));
}

} // namespace

// The first line of a new order, every answer lost, then its quantity edited: the next press
// stores the order and its line once, with the edit, and shows it as stored.
TEST_F(POWindow, AFirstLineWhoseAnswerWasLostIsStoredOnceWithTheEditThatFollows)
{
    pt::AddContact(db->probe(), "F-1", "Acme Supply");
    POform* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(core::Entries()
                    .call("OpenPurchaseOrder", *host,
                          {{"ContactNumber", "F-1"}, {"ContactName", "Acme Supply"}})
                    .toBool());
    processEvents();
    const QString day = nextWeekday();
    typeAndLeave(w->txtUnitprice, "100", w->txtPosteGL);
    typeAndLeave(w->txtDateRequise, day, w->txtShipDate);
    typeAndLeave(w->txtShipDate, day, w->txtPosteGL);
    typeAndLeave(w->txtPosteGL, "5100", w->TxtLineQty);
    // The real server is kept for putting back at the end; the wrapper passes calls on to it and
    // withholds answers.
    auto real = Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(real);
    Session().dataServer = losing;
    // The number is reserved; the save of the order and its line loses every answer.
    losing->spare = 1;
    // As many answers are lost as the session makes attempts, so no retry can learn that the save
    // went through.
    losing->lose = Session().MaxRetries;
    messages.clear();
    w->CmdLineUpdate->click();
    processEvents();
    // The messages are joined, so the check holds wherever the warning stands among them.
    const QString told = texts().join(QLatin1Char('|'));
    EXPECT_TRUE(told.contains(QLatin1String("The save may have been stored; press again")))
        << told.toStdString();
    // The probe sees the line although the window was told nothing: the write arrived and just its
    // answer was lost.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE RecordType = 'PO'"), 1);
    // The edit makes the second press differ from the first, so it cannot be a plain repeat of the
    // same save.
    typeAndLeave(w->TxtLineQty, "3", w->txtUnitprice);
    w->CmdLineUpdate->click();
    processEvents();
    Session().dataServer = real;
    // The second press must recognise its own earlier row. A fresh insert would leave two lines,
    // or a second order under another number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE RecordType = 'PO'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 1);
    EXPECT_EQ(db->probe().value("SELECT Qty_Ordered FROM TrxDetail").toInteger(), 3);
    // The window ends on the number reserved at the first press, so the repeated save did not use
    // up another.
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
    EXPECT_EQ(w->LblStatus->text(), kStored);
    EXPECT_EQ(w->txtMode->text(), QString::fromUtf8("ÉDITER"));
}
