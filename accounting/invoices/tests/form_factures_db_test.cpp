// The invoice window offscreen on a real engine, as a person uses it: a customer found and
// picked, a total typed, two lines added, the invoice saved and issued, its first page in the
// viewer, and the invoice found again in the unpaid list.
#include "accounting/chart/postes_gl_form.h"
#include "accounting/invoices/form_factures.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/tests/invoice_fixture.h"
#include "core/testing/answer_losing_server.h"
#include "core/ui/entry_functions.h"
#include "shared_windows/sticky_notes/sticky_note_logic.h"
#include "shared_windows/tests/test_window_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::FormFactures;
using core::Session;

namespace
{

// Drives the invoice window through its own widgets, offscreen. The database and the list of
// messages shown are inherited; this class adds the window host and the steps the tests share:
// opening the window, starting an invoice, adding a line. Checks then read the widgets, the
// recorded messages and the stored rows.
class InvoiceWindow : public quorvane::testing::InvoiceFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the program folder it provides is where the templates are
        // copied.
        InvoiceFixture::SetUp();
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        // Issuing an invoice fills a page template, so both must be in the program folder
        // beforehand. The result of the copy is not checked here; a missing template shows up
        // where a test looks for the page.
        for (const char* t : {"InvoiceTemplate.htm", "FactureFormat.htm"})
            QFile::copy(QStringLiteral(QUORVANE_SOURCE_DIR "/resources/") + QLatin1String(t),
                        programFolder() + QLatin1Char('/') + QLatin1String(t));
    }
    void TearDown() override
    {
        // The windows go before the base takes its part down, the reverse of SetUp, so no window
        // outlives what it works on.
        host.reset();
        InvoiceFixture::TearDown();
    }
    FormFactures* open()
    {
        auto* w = qobject_cast<FormFactures*>(host->ShowChildWindow("FormFactures"));
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The
        // pointer may therefore be null, and callers test it before going on.
        EXPECT_TRUE(w);
        if (w) {
            w->activate();
            processEvents();
        }
        return w;
    }
    static void press(QPushButton* b)
    {
        // isVisibleTo asks whether the button would show if its window did, which holds offscreen
        // too. A failure here ends only this helper and not the test that called it. Commands that
        // need not be visible are run with click() instead.
        ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        processEvents();
    }
    // A click on the row's first shown cell.
    static void clickRow(QTableView* g, int row)
    {
        // Counts in the order the columns are shown and maps each position to its model column, so
        // moved columns are handled too. A hidden column has no cell to click. At least one column
        // must be shown, or the loop finds nothing to stop at.
        int first = 0;
        while (g->isColumnHidden(g->horizontalHeader()->logicalIndex(first)))
            ++first;
        const QRect cell =
            g->visualRect(g->model()->index(row, g->horizontalHeader()->logicalIndex(first)));
        // Item views take the mouse on their viewport, and visualRect is in the viewport's
        // coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    // Column c of a line grid holds element c + 1 of the line table.
    static QStringList column(QTableView* g, int c)
    {
        // Reads the model and not the screen, so hidden columns can be checked as well. The texts
        // are the displayed ones, with the trailing blanks the window adds to some numbers.
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, c).data().toString();
        return out;
    }
    // A field typed, then left for the next one.
    static void fill(QLineEdit* e, const QString& text, QWidget* next)
    {
        // The last focus change matters as much as the typing: fields are checked and rewritten
        // when they are left, as when "23,1" becomes "23.10". A test that only typed would see the
        // raw text.
        e->setFocus();
        type(e, text);
        next->setFocus();
        processEvents();
    }
    // A new invoice for the customer found by "roy", as a person starts one.
    FormFactures* newInvoiceForRoy()
    {
        FormFactures* w = open();
        if (!w)
            return nullptr;
        // After this the contact is picked and the invoice is new and unsaved. Row 0 is Anne Roy
        // because the search for "roy" finds her alone, which the first test checks.
        press(w->CmdNewDuplicate);
        fill(w->TxtFindBeneficiaire, "roy", w->TxtFindNumero);
        press(w->CmdFindBeneficiaire);
        clickRow(w->gridContacts, 0);
        return w;
    }
    // Picks the first account offered (a key moves the highlight, Enter takes it), types the
    // amount and adds the line.
    static void addLine(FormFactures* w, const QString& amount)
    {
        // Expects the editor in adding mode with no account chosen yet. An empty amount types
        // nothing, so a figure already in the editor is kept and added with the account.
        accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
        ed->ComboGLReference->setFocus();
        QTest::keyClick(ed->ComboGLReference, Qt::Key_Down);
        QTest::keyClick(ed->ComboGLReference, Qt::Key_Return);
        processEvents();
        // Makes sure Enter really took an account; without one the add command would refuse the
        // line and the later checks would fail for a reason hard to see.
        ASSERT_FALSE(ed->txtPosteGL->text().isEmpty());
        ed->txtNoTaxAmount->setFocus();
        typeKeys(ed->txtNoTaxAmount, amount);
        press(ed->CmdAddDetailLine);
    }
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

// The whole course of an invoice in one test, because each step needs the state left by the one
// before. The figures are chosen to meet: a line of 10.00 comes to 11.55 with taxes, so one line
// leaves the total of 23.10 out of balance and two lines reach it.
TEST_F(InvoiceWindow, APersonBillsACustomerIssuesAndFindsTheInvoiceUnpaid)
{
    FormFactures* w = open();
    ASSERT_TRUE(w);
    // The name every data-access label of the window starts with, at each activation.
    EXPECT_EQ(Session().CurrentWindowName, "Factures");
    // Another window's name is put in place first, so the check below passes only if activation
    // writes the name again.
    Session().CurrentWindowName = QStringLiteral("Contacts");
    w->activate();
    EXPECT_EQ(Session().CurrentWindowName, "Factures");
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));
    EXPECT_EQ(w->ComboListType->currentText(), " UnPaid");
    EXPECT_EQ(w->LblDue->text(), " UnPaid - 0 invoices");

    press(w->CmdNewDuplicate);
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->ComboContactType->currentText(), " Client");
    fill(w->TxtFindBeneficiaire, "roy", w->TxtFindNumero);
    press(w->CmdFindBeneficiaire);
    ASSERT_EQ(w->gridContacts->model()->rowCount(), 1);
    EXPECT_EQ(column(w->gridContacts, 2), QStringList({"Roy, Anne"}));
    // The search stays in reach while the grid shows its result: another search runs at once.
    EXPECT_TRUE(w->TxtFindBeneficiaire->isVisibleTo(w));
    EXPECT_TRUE(w->CmdFindBeneficiaire->isVisibleTo(w));
    // A second search without starting over: the grid must hold the new result alone, not both.
    fill(w->TxtFindBeneficiaire, "neil", w->TxtFindNumero);
    press(w->CmdFindBeneficiaire);
    EXPECT_EQ(column(w->gridContacts, 2), QStringList({"O'Neil"}));
    fill(w->TxtFindBeneficiaire, "roy", w->TxtFindNumero);
    press(w->CmdFindBeneficiaire);
    clickRow(w->gridContacts, 0);
    // First name, a blank and the name, on the card, in the caption, in the row and the page.
    EXPECT_EQ(w->LblContactName->text(), " Anne Roy");
    EXPECT_EQ(w->LblStatut->text(), " Incomplete");
    // The caption of this button tells whether there is something to save: "New Invoice" when
    // there is not, "Save this Invoice" once something has been entered. The tests below read it
    // for that.
    EXPECT_EQ(w->CmdSave->text(), "New Invoice");
    EXPECT_EQ(w->windowTitle(), "Invoice to Client - Anne Roy");
    EXPECT_FALSE(w->gridContacts->isVisibleTo(w));
    // The totals under the lines are captioned, the taxes by the team's tax accounts.
    EXPECT_EQ(totalsCaptions(w), QStringList({"Total", "TPS", "TVQ", "Grand Total"}));

    fill(w->TxtTrx_Number, "a-1043", w->txtReason);
    EXPECT_EQ(w->TxtTrx_Number->text(), "A-1043");
    // A decimal comma is accepted, and the text is rewritten with a point and two decimals when
    // the field is left.
    fill(w->txtInvoice_Total, "23,1", w->txtReason);
    EXPECT_EQ(w->txtInvoice_Total->text(), "23.10");
    // The second tax is figured on the amount plus the first: 10.00 + 0.50 = 10.50, of which 9.975
    // % is 1.047, rounded to 1.05. The sum is 11.55.
    addLine(w, "10");
    // 10.00, 5 % of it and 9.975 % of both.
    EXPECT_EQ(w->lblTotalWithTax->text(), "11.55  ");
    EXPECT_EQ(w->LblStatut->text(), " Incomplete");
    // Out of balance: refused, nothing written, the changes still to save.
    press(w->CmdSave);
    EXPECT_EQ(messages.back().text,
              "This invoice cannot be memorized because it is out of balance.");
    EXPECT_EQ(db->probe().count("Transactions"), 0);
    EXPECT_EQ(w->CmdSave->text(), "Save this Invoice");
    // 11.55 + 11.55 = 23.10 equals the invoice total, and the status changes on that alone, before
    // any save.
    addLine(w, "10");
    EXPECT_EQ(w->lblTotalWithTax->text(), "23.10  ");
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    EXPECT_EQ(w->CmdSave->text(), "Save this Invoice");
    EXPECT_EQ(w->gridDetail->model()->rowCount(), 2);

    press(w->CmdSave);
    EXPECT_EQ(w->CmdSave->text(), "New Invoice");
    const QString tn = w->TxtTransaction_Number->text();
    // The number is given by the save. The count checked above shows that the table was still
    // empty, hence the first number of the series.
    ASSERT_EQ(tn, "F0000000001");
    EXPECT_EQ(header(tn, "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {tn}), 2);

    EXPECT_EQ(w->cmdPrintInvoice->text(), "Issue this Invoice");
    // Issuing asks for confirmation first. The amount and the name in the question are checked
    // because they are what a person relies on before agreeing.
    press(w->cmdPrintInvoice);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              "Do you really want to issue an invoice of $23.10 to Anne Roy ?");
    EXPECT_EQ(header(tn, "ContactName"), "Anne Roy");
    // The stored status is French whatever the language of the window, which shows the same state
    // as " UnPaid". Tests compare the stored word with the database and the caption with the
    // label.
    EXPECT_EQ(header(tn, "Status"), QString::fromUtf8("À Recevoir"));
    EXPECT_EQ(header(tn, "Trx_Printed_Date"), QDate::currentDate().toString(Qt::ISODate));
    // Shown again with its stored status: issued, read-only, a copy to print.
    EXPECT_EQ(w->LblStatut->text(), " UnPaid");
    EXPECT_EQ(w->cmdPrintInvoice->text(), "Invoice Copy");
    EXPECT_EQ(w->CmdCancelCheck->text(), "Cancel this Invoice");
    EXPECT_TRUE(w->txtInvoice_Total->isReadOnly());
    // The name is the team, the invoice title and the page label joined by " - ", as PageFileName
    // builds it. Two lines fit on a single page, hence "1 of 1".
    const QString page =
        programFolder() + QStringLiteral("/ACME/BOSS/Invoices/ACME - Invoice Number A-1043 - Page "
                                         "1 of 1.htm");
    ASSERT_TRUE(QFile::exists(page)) << page.toStdString();
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("A-1043"));
    // The two hard blanks are put before the name by FillTemplateLine. The next check shows that
    // the number's marker was replaced and not left beside its value.
    EXPECT_TRUE(html.contains("&nbsp;&nbsp;Anne Roy"));
    EXPECT_FALSE(html.contains("=TrxNo="));
    QWidget* viewer = host->FindChildWindow("SavoirForm");
    ASSERT_TRUE(viewer);
    // The viewer carries the invoice title without the page label.
    EXPECT_EQ(viewer->windowTitle(), "Invoice Number A-1043");

    // Back to the search side: the list must show the invoice just issued without the window being
    // reopened, and the total due must count it in full, as nothing has been paid.
    press(w->CmdChercher);
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));
    EXPECT_EQ(column(w->gridTransactions, 0), QStringList({"A-1043"}));
    EXPECT_EQ(w->LblTotalDue->text(), "23.10$");
    EXPECT_EQ(w->txt306090[0]->text(), "23.10");
    EXPECT_EQ(w->LblDue->text(), " UnPaid - 1 invoices");
}

TEST_F(InvoiceWindow, FindByNumberAndAWindowWithoutRightsClosing)
{
    FormFactures* w = open();
    ASSERT_TRUE(w);
    // A number no invoice carries: the question, then the not-found message.
    w->txtFindCheckNumber->setFocus();
    // The blanks around the number must be dropped, and the apostrophe must reach the search as
    // plain text. Both messages quote the number as X'9.
    typeKeys(w->txtFindCheckNumber, " X'9 ");
    QTest::keyClick(w->txtFindCheckNumber, Qt::Key_Return);
    processEvents();
    // Two messages are needed before the one next to last can be read; without this check a
    // failure would read outside the list.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2].text,
              "This Invoice is not ' UnPaid'. Do you want to search the database and display "
              "Invoice Number 'X'9' if it exists?");
    EXPECT_EQ(messages.back().text, "Invoice Number 'X'9' was not found in the database.");
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));
    // The main menu's entry command finds a type to invoice and leaves the window open.
    w->cmdFormLoad->click();
    processEvents();
    EXPECT_TRUE(host->FindChildWindow("FormFactures"));
}

TEST_F(InvoiceWindow, AUserWhoMayInvoiceNoTypeIsRefusedEveryInvoice)
{
    // The rights are set before the window opens, so that its list of contact types is made for
    // this user and comes out empty.
    logIn(core::WithRightsChar(QStringLiteral("11111"), 11, core::kContactCheques));
    FormFactures* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ComboContactType->count(), 0);
    EXPECT_EQ(w->LblDue->text(), " UnPaid - 0 invoices");
    // The same command as in the test before, with the opposite result: with no type to invoice it
    // shows the message and the window closes, which the last check confirms.
    w->cmdFormLoad->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.startsWith("Quorvane security is applied at the 'Contact "
                                                "Type' level."));
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Warning);
    EXPECT_FALSE(host->FindChildWindow("FormFactures"));
}

TEST_F(InvoiceWindow, TheContactCardStartsAnInvoiceForItsContact)
{
    // Starts from the contact card, the other way into the invoice window. No customer search
    // takes place, so the contact shown can come only from the card.
    QWidget* card = host->ShowChildWindow("ContactsForm");
    ASSERT_TRUE(card);
    processEvents();
    auto* number = find<QLineEdit>(card, "TxtContactNumber");
    ASSERT_TRUE(number);
    number->setText(contactNumber("Client", "0042"));
    find<QPushButton>(card, "CmdShowDetails")->click();
    processEvents();
    // The card's new-invoice command (its menu right lies outside this test's frame).
    find<QPushButton>(card, "CmdFacture")->click();
    processEvents();
    auto* w = qobject_cast<FormFactures*>(host->FindChildWindow("FormFactures"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->LblContactNumber->text(), contactNumber("Client", "0042"));
    EXPECT_EQ(w->LblContactName->text(), " Anne Roy");
    EXPECT_EQ(w->LblStatut->text(), " Incomplete");
    // The invoice exists on screen only: the transaction number stays empty until a save gives
    // one.
    EXPECT_TRUE(w->TxtTransaction_Number->text().isEmpty());
    EXPECT_TRUE(w->txtInvoice_Total->isVisibleTo(w));
    EXPECT_EQ(w->txtTrx_Date->text(), QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(InvoiceWindow, TheContactCardRecordsACustomersDeposit)
{
    // One unpaid invoice of 80 for this contact, written straight into the table so that the test
    // does not depend on the invoice window.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, ContactType, "
                       "ContactNumber, Invoice_Number) VALUES ('ACME', 'F0000000007', 'AR', "
                       "'À Recevoir', 0, 'Z-7', '2026-11-02', 80, 'Client', ?, 'N/A')"),
        {contactNumber("Client", "0042")}));
    QWidget* card = host->ShowChildWindow("ContactsForm");
    ASSERT_TRUE(card);
    processEvents();
    find<QLineEdit>(card, "TxtContactNumber")->setText(contactNumber("Client", "0042"));
    find<QPushButton>(card, "CmdShowDetails")->click();
    processEvents();
    // The card's receipt command (its menu right lies outside this test's frame), for a user
    // who may handle invoices.
    core::Session().UserPermissions = core::WithRightsChar(
        core::Session().UserPermissions, core::kAccountingPosition, core::kAccountingInvoices);
    // click() and not a mouse press, so the command need not be visible on the card.
    find<QPushButton>(card, "CmdEncaisser")->click();
    processEvents();
    QWidget* receipt = host->FindChildWindow("FormEncaisseFactures");
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(find<QLineEdit>(receipt, "txtFullContactName")->text().endsWith("Roy"));
    // The first row holds the one invoice owed; an empty second row shows that nothing else was
    // listed.
    EXPECT_EQ(find<QLineEdit>(receipt, "txtNoFacture(1)")->text(), "Z-7");
    EXPECT_TRUE(find<QLineEdit>(receipt, "txtNoFacture(2)")->text().isEmpty());
    // Focus is given only in an active window, and offscreen the receipt window may not be one.
    // The focus is therefore required only when the window is active.
    EXPECT_TRUE(find<QLineEdit>(receipt, "txtTotalAmountPaid")->hasFocus() ||
                !receipt->isActiveWindow());
}

TEST_F(InvoiceWindow, ANumberNotFoundLeavesTheInvoiceOnScreenWhole)
{
    // An invoice already issued, with one line: 10 + 0.5 + 1.05 = 11.55, the total in its header.
    // The stored quantity is 0, to show how the grid presents such a line.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, Trx_Amount, "
                       "ContactType, ContactNumber, ContactName) VALUES ('ACME', 'F0000000005', "
                       "'AR', 'À Recevoir', 0, 'Z-5', '2026-11-02', 11.55, 0, 'Client', ?, "
                       "'Roy')"),
        {contactNumber("Client", "0042")}));
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                       "Revision, Line_Number, CreditGLAccount, CreditAmount, Tax1Amount, "
                       "Tax2Amount, Qty_Paid, Description1, Deleted, LastUpdatedBy) VALUES "
                       "('ACME', 'F0000000005', 'AR', 0, 1, '4000', 10, 0.5, 1.05, 0, 'Conseil', "
                       "0, 'ANNE')")));
    FormFactures* w = open();
    ASSERT_TRUE(w);
    // An invoice is opened by putting its transaction number in this field and running the show
    // command, the way the other windows' requests are imitated here.
    w->TxtTransaction_Number->setText("F0000000005");
    w->CmdShowDetails->click();
    processEvents();
    ASSERT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->TxtTrx_Number->text(), "Z-5");
    EXPECT_EQ(w->LblStatut->text(), " UnPaid");
    EXPECT_EQ(w->txtInvoice_Total->text(), "11.55");
    // A stored quantity of 0 shows as 1, the unit price as the amount.
    EXPECT_EQ(column(w->gridDetail, 17), QStringList({"1.00 "}));
    EXPECT_EQ(column(w->gridDetail, 20), QStringList({"10.00"}));
    EXPECT_TRUE(w->CmdCancelCheck->isVisibleTo(w));
    // Its line is shown for viewing, with who entered it in the search box.
    clickRow(w->gridDetail, 0);
    // An issued invoice can no longer be changed, so its line fills the same editor for reading
    // only. The add and erase commands are hidden, and the account search box serves to name the
    // user.
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    EXPECT_TRUE(ed->isVisibleTo(w));
    EXPECT_FALSE(w->FrameEncaisse->isVisibleTo(w));
    EXPECT_EQ(ed->txtFindGL->text(), "ANNE");
    EXPECT_EQ(ed->LblFindGL->text(), "by");
    EXPECT_EQ(ed->txtLineAmount->text(), "11.55");
    EXPECT_FALSE(ed->CmdEffacerImputation->isVisibleTo(w));
    EXPECT_FALSE(ed->CmdAddDetailLine->isVisibleTo(w));

    // The note beside it is typed and saved from its own window.
    QWidget* note = host->FindChildWindow(
        shared_windows::StickyNoteLogic::WindowName(shared_windows::StickyKind::Invoice));
    ASSERT_TRUE(note);
    auto* text = find<QPlainTextEdit>(note, "txtYellowSticker");
    ASSERT_TRUE(text);
    text->setFocus();
    // The accents and the apostrophe must come back unchanged from the database.
    typeKeys(text, QString::fromUtf8("Rappeler l'été"));
    find<QPushButton>(note, "cmdSaveYellowSticker")->click();
    processEvents();
    EXPECT_EQ(header("F0000000005", "YellowSticker"), QString::fromUtf8("Rappeler l'été"));

    // Emptied so that the count below covers the failed search alone.
    messages.clear();
    w->TxtTransaction_Number->setText("F0000000099");
    w->CmdShowDetails->click();
    processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "This Invoice was not found in the database.");
    // The number typed for the search is replaced by that of the invoice still shown. Otherwise a
    // later save or issue could join one invoice's number to another's contents.
    EXPECT_EQ(w->TxtTransaction_Number->text(), "F0000000005");
    EXPECT_EQ(w->TxtTrx_Number->text(), "Z-5");
    EXPECT_EQ(w->gridDetail->model()->rowCount(), 1);
    EXPECT_EQ(w->lblTotalWithTax->text(), "11.55  ");
}

// No real pointer moves offscreen, so the enter and move events are built and sent to the widgets
// directly. That also leaves out the question of which widget lies under the pointer.
TEST_F(InvoiceWindow, TheStatusHelpGoesAwayWhenTheMouseMovesOverAFrame)
{
    FormFactures* w = open();
    ASSERT_TRUE(w);
    // The help shows only while this box is ticked, so it is set before the enter event is sent.
    w->CheckShowHelp->setChecked(true);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w->LblStatut, &enter);
    QLabel* help = w->txtStatusTooltip[0];
    EXPECT_TRUE(help->isVisibleTo(w));
    for (QWidget* frame :
         {static_cast<QWidget*>(w->FrameFind), w->findChild<QWidget*>("FrameCheque"),
          static_cast<QWidget*>(w->FramePayTo)}) {
        ASSERT_TRUE(frame);
        // Shown again for each frame, since the frame before has just hidden it and the check
        // would otherwise pass without proving anything.
        help->show();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), frame->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        EXPECT_FALSE(help->isVisibleTo(w)) << frame->objectName().toStdString();
    }
}

TEST_F(InvoiceWindow, APersonEntersChangesAndErasesLinesAndFindsTwoAfterSaving)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    // The number and the total come first; the total of 23.10 is what the lines are weighed
    // against below.
    fill(w->TxtTrx_Number, "b-7", w->txtReason);
    fill(w->txtInvoice_Total, "23,10", w->txtReason);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    // Found by part of its number, then a total with taxes typed.
    auto line = [&](const char* search, const char* total) {
        // Typing part of a number and pressing Enter takes the account when one entry matches:
        // "41" gives 4100 and "40" gives 4000.
        ed->txtFindGL->setFocus();
        typeKeys(ed->txtFindGL, search);
        QTest::keyClick(ed->txtFindGL, Qt::Key_Return);
        processEvents();
        fill(ed->txtLineAmount, total, ed->TxtReference);
        press(ed->CmdAddDetailLine);
    };
    line("41", "11,55");
    line("40", "10");
    line("41", "5");
    ASSERT_EQ(w->gridDetail->model()->rowCount(), 3);
    EXPECT_EQ(column(w->gridDetail, 4), QStringList({"4100", "4000", "4100"}));
    // Typed totals are worked back to the amount before tax. For 10.00, dividing by 1.05 and
    // 1.09975 gives 8.66; the taxes are then 0.43 and 0.91, and the three add up to 10.00 again.
    // For 5.00 they are 4.33, 0.22 and 0.45.
    EXPECT_EQ(column(w->gridDetail, 6), QStringList({"10.00", "8.66", "4.33"}));
    EXPECT_EQ(column(w->gridDetail, 11), QStringList({"0.50", "0.43", "0.22"}));
    EXPECT_EQ(column(w->gridDetail, 12), QStringList({"1.05", "0.91", "0.45"}));
    // 11.55 + 10.00 + 5.00 = 26.55, which is 3.45 more than the invoice total of 23.10.
    EXPECT_EQ(w->lblTotalWithTax->text(), "26.55  ");
    EXPECT_EQ(w->LblMessage->text(),
              "This invoice cannot be issued. It is out of balance by $3.45");

    // The second line is clicked and changed; a keyboard move in the grid before Modify does
    // not redirect the change to another row.
    clickRow(w->gridDetail, 1);
    // Clicking a row loads it in changing mode, and the button then modifies that line and adds
    // none.
    EXPECT_EQ(ed->CmdAddDetailLine->text(), "Modify");
    EXPECT_EQ(ed->txtPosteGL->text(), "4000");
    EXPECT_EQ(ed->txtLineAmount->text(), "10.00");
    // The down key makes the third row current in the grid while the second is still in the
    // editor. The change must go to the line that was loaded.
    w->gridDetail->setFocus();
    QTest::keyClick(w->gridDetail, Qt::Key_Down);
    processEvents();
    fill(ed->txtLineAmount, "11.55", ed->TxtReference);
    press(ed->CmdAddDetailLine);
    // Only the middle figure has changed; the third line keeps its 5.00 although its row was
    // current.
    EXPECT_EQ(column(w->gridDetail, 21), QStringList({"11.55", "11.55", "5.00"}));

    // The third is erased: the lines now balance the invoice.
    clickRow(w->gridDetail, 2);
    // Erasing brings the line's amounts to zero: 11.55 + 11.55 + 0 = 23.10. The message goes and
    // the status becomes ready to issue, again without a save.
    press(ed->CmdEffacerImputation);
    EXPECT_EQ(w->lblTotalWithTax->text(), "23.10  ");
    EXPECT_EQ(w->LblMessage->text(), "");
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    press(w->CmdSave);
    const QString tn = w->TxtTransaction_Number->text();
    ASSERT_FALSE(tn.isEmpty());

    FormFactures* again = open();
    ASSERT_TRUE(again);
    // Read back by number, to check what was stored and not what the window still held. Two lines
    // come back: the erased one is not shown again.
    again->TxtTransaction_Number->setText(tn);
    again->CmdShowDetails->click();
    processEvents();
    EXPECT_EQ(again->gridDetail->model()->rowCount(), 2);
    EXPECT_EQ(column(again->gridDetail, 21), QStringList({"11.55", "11.55"}));
    // Each line is 10.00 with taxes of 0.50 and 1.05, so the totals are twice that. The second
    // line reached these figures through the change, not when it was added.
    EXPECT_EQ(again->lblTotalNoTax->text(), "20.00  ");
    EXPECT_EQ(again->lblTotalTax1->text(), "1.00  ");
    EXPECT_EQ(again->lblTotalTax2->text(), "2.10  ");
    EXPECT_EQ(again->lblTotalWithTax->text(), "23.10  ");
}

TEST_F(InvoiceWindow, TheApplyCommandRefusesALineItCannotStoreAndIgnoresASecondPress)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    fill(w->txtInvoice_Total, "10", w->txtReason);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;

    // No amount: refused before anything else, the focus in the total.
    messages.clear();
    press(ed->CmdAddDetailLine);
    ASSERT_EQ(messages.size(), 1u);
    // The text is expected in French although the window runs in English, so it must be compared
    // as it stands.
    EXPECT_EQ(messages[0].text, "Le montant est nul. SVP corriger cette erreur.");
    // The focus moves to the box to be corrected, so that the person can type at once.
    EXPECT_EQ(QApplication::focusWidget(), ed->txtLineAmount);

    // An amount without an account is refused and kept as typed; a second press while the
    // first one's message is up is ignored.
    fill(ed->txtNoTaxAmount, "10", ed->TxtDescription1);
    messages.clear();
    // This handler presses the button again from inside the first message, as an impatient user
    // would. The message count limits it to one extra press; if that press were not ignored, a
    // second message would be recorded.
    core::SetMessageHandler([&](const core::MessageRequest& r) {
        messages.push_back(r);
        if (messages.size() == 1)
            ed->CmdAddDetailLine->click();
        return core::MsgAnswer::Ok;
    });
    press(ed->CmdAddDetailLine);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please enter a GL Account, then try again.");
    // The refusal must not cost the person what was typed: the amount and the total computed from
    // it, 10.00 and 11.55, are still there.
    EXPECT_EQ(ed->txtNoTaxAmount->text(), "10.00");
    EXPECT_EQ(ed->txtLineAmount->text(), "11.55");
    EXPECT_EQ(w->gridDetail->model()->rowCount(), 0);

    // Chosen now, the same line is added once.
    addLine(w, "");
    // One row in all, so neither the refused presses nor the nested one left a line behind.
    EXPECT_EQ(w->gridDetail->model()->rowCount(), 1);
    EXPECT_EQ(column(w->gridDetail, 21), QStringList({"11.55"}));
}

TEST_F(InvoiceWindow, TheLedgerOpensTheInvoiceOfItsRow)
{
    // The header and the line are written straight into the tables, because the ledger is to find
    // an invoice that the invoice window has not handled in this test.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, Trx_Amount, "
                       "ContactType, ContactNumber, ContactName, Invoice_Number) VALUES ('ACME', "
                       "'F0000000005', 'AR', 'À Recevoir', 0, 'Z-5', '2026-11-02', 11.55, 0, "
                       "'Client', ?, 'Roy', 'N/A')"),
        {contactNumber("Client", "0042")}));
    // The line credits account 4000 and takes effect on 2026-11-02. Both matter below: the account
    // selects the ledger, the date must fall inside the range typed.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                       "Revision, Line_Number, InvoiceNumber, CreditGLAccount, CreditAmount, "
                       "Tax1Amount, Tax2Amount, Qty_Paid, Description1, EffectiveDate, Deleted) "
                       "VALUES ('ACME', 'F0000000005', 'AR', 0, 1, 'N/A', '4000', 10, 0.5, 1.05, "
                       "1, 'Conseil', '2026-11-02', 0)")));
    auto* chart = qobject_cast<accounting::PostesGLForm*>(host->ShowChildWindow("PostesGLForm"));
    ASSERT_TRUE(chart);
    chart->activate();
    processEvents();
    const auto* accounts = chart->gridPosteGL->model();
    // The row is looked up by account number, so the test does not depend on the order of the
    // chart. It stays -1 when the account is missing, and the check after the loop stops the test
    // there.
    int row = -1;
    for (int r = 0; r < accounts->rowCount(); ++r)
        if (accounts->index(r, 0).data().toString() == "4000")
            row = r;
    ASSERT_GE(row, 0);
    clickRow(chart->gridPosteGL, row);
    chart->tabPostesGL->setCurrentIndex(2);
    // Confirms that the page really changed; the date boxes and the ledger grid used next are
    // worked from there.
    ASSERT_EQ(chart->tabPostesGL->currentIndex(), 2);
    fill(chart->txtDateDebut, "20260101", chart->txtDateFin);
    chart->txtDateFin->setFocus();
    type(chart->txtDateFin, "20261231");
    // Enter in the end date runs the search. Both dates are typed, so the result does not depend
    // on the current day.
    QTest::keyClick(chart->txtDateFin, Qt::Key_Return);
    processEvents();
    ASSERT_EQ(chart->gridImputations->model()->rowCount(), 1);
    // One click on the ledger row is enough to open the invoice window on the invoice that the row
    // belongs to.
    clickRow(chart->gridImputations, 0);
    auto* w = qobject_cast<FormFactures*>(host->FindChildWindow("FormFactures"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->TxtTrx_Number->text(), "Z-5");
}

// The inventory side, as its entry functions answer: one item, priced for groups 2 and 4.
class InvoiceItems : public InvoiceWindow
{
protected:
    void SetUp() override
    {
        InvoiceWindow::SetUp();
        // These entries take the place of the inventory, so no inventory window or table is
        // needed. They are registered globally and must be taken out again in TearDown.
        core::Entries().add("SaleItemCount",
                            [](core::WindowHost&, const QVariantMap&) { return QVariant(1); });
        core::Entries().add("SaleItem", [this](core::WindowHost&, const QVariantMap& a) {
            // Every number asked for is kept, so a test can see the exact text the window sent,
            // its case included.
            asked << a.value("number").toString();
            // Only the exact text is known. An invalid QVariant stands for an item that does not
            // exist.
            if (a.value("number").toString() != "VIS-10")
                return QVariant();
            // The lists are matched by position, shifted by one: the first price and account
            // belong to no group, and group n uses entry n + 1. "Detail" is group 2, so it takes
            // the third entries, 8.5 and 4999; "Club" is group 4 and takes the fifth, 6.25 and
            // 4100.
            return QVariant(
                QVariantMap{{"number", "VIS-10"},
                            {"description", "Vis à bois"},
                            {"accounts", QStringList{"4000", "", "4999", "", "4100", ""}},
                            {"groups", QStringList{"", "Detail", "", "Club", ""}},
                            {"prices", QStringList{"10", "", "8.5", "", "6.25", ""}}});
        });
    }
    void TearDown() override
    {
        // The second entry holds a pointer to this fixture, so it is replaced by an empty function
        // before the fixture goes; a later call would otherwise reach a destroyed object.
        core::Entries().add("SaleItemCount", {});
        core::Entries().add("SaleItem", {});
        InvoiceWindow::TearDown();
    }
    FormFactures* invoiceFor(const char* groupe)
    {
        // The group is stored before the customer is picked, so that the invoice starts with it.
        EXPECT_TRUE(db->probe().exec("UPDATE Contacts SET Groupe = ? WHERE Numero = '0042'",
                                     {QString::fromUtf8(groupe)}));
        FormFactures* w = newInvoiceForRoy();
        if (!w)
            return nullptr;
        // Entering a total, even zero, brings up the line editor, which the next check confirms.
        fill(w->txtInvoice_Total, "0", w->txtReason);
        EXPECT_TRUE(w->FrameTrxDetail_->isVisibleTo(w));
        return w;
    }
    // On the box itself, as a person clicks it.
    static void clickBox(QCheckBox* box)
    {
        // Near the left edge, where the box itself is drawn. The centre of a wide check box can
        // lie beyond its caption, where a click has no effect.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        processEvents();
    }
    static void enterReference(accounting::FrameTrxDetail* ed, const QString& text)
    {
        ed->TxtReference->setFocus();
        ed->TxtReference->selectAll();
        // The old text is deleted first, because typed keys would otherwise add to it. Enter then
        // starts the search for the item.
        QTest::keyClick(ed->TxtReference, Qt::Key_Delete);
        typeKeys(ed->TxtReference, text);
        QTest::keyClick(ed->TxtReference, Qt::Key_Return);
        processEvents();
    }
    QStringList asked;
};

TEST_F(InvoiceItems, AnItemFillsTheLineAtTheCustomersHighestGroupPrice)
{
    // The customer belongs to two of the item's groups, 2 and 4. The higher one decides, so the
    // price is 6.25 and not 8.50, and the account is that group's 4100.
    FormFactures* w = invoiceFor(" Detail Club ");
    ASSERT_TRUE(w);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    // Outside item mode the reference is grey and locked.
    EXPECT_TRUE(ed->TxtReference->isReadOnly());
    EXPECT_EQ(ed->TxtReference->palette().color(QPalette::Base), QColor(192, 192, 192));
    // Item mode is what opens the reference: the checks before and after this click show the same
    // box locked and grey, then editable and white.
    clickBox(ed->CheckItems);
    processEvents();
    ASSERT_TRUE(ed->CheckItems->isChecked());
    EXPECT_FALSE(ed->TxtReference->isReadOnly());
    EXPECT_EQ(ed->TxtReference->palette().color(QPalette::Base), QColor(Qt::white));

    // Enter finds an item only as it is stored, in the same case.
    messages.clear();
    enterReference(ed, "vis-10");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "This item was not found in the database. Here is a list of similar items.");
    // An item not found must leave the line untouched; an empty price shows that nothing was
    // filled in.
    EXPECT_TRUE(ed->txtUnitPrice->text().isEmpty());

    enterReference(ed, "VIS-10");
    EXPECT_EQ(ed->txtUnitPrice->text(), "6.2500");
    EXPECT_EQ(ed->TxtDescription1->text(), QString::fromUtf8("Vis à bois"));
    EXPECT_EQ(ed->txtPosteGL->text(), "4100");
    EXPECT_EQ(ed->lblGLReference->text(), " Services");
    // With item, price and account filled in, the quantity is what is left to give, so the focus
    // goes there.
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtQty_Paid);
    // 3 × 6.25 = 18.75, computed while typing, before the field is left.
    typeKeys(ed->TxtQty_Paid, "3");
    EXPECT_EQ(ed->txtNoTaxAmount->text(), "18.75");
    press(ed->CmdAddDetailLine);
    ASSERT_EQ(w->gridDetail->model()->rowCount(), 1);
    EXPECT_EQ(column(w->gridDetail, 7), QStringList({"VIS-10"}));
    // The grid shows the price with two decimals where the editor shows four.
    EXPECT_EQ(column(w->gridDetail, 20), QStringList({"6.25"}));

    // Unchecking locks the reference and keeps its text.
    ed->TxtReference->setText("VIS-10");
    clickBox(ed->CheckItems);
    EXPECT_TRUE(ed->TxtReference->isReadOnly());
    EXPECT_EQ(ed->TxtReference->text(), "VIS-10");
}

TEST_F(InvoiceItems, AnAccountNotInTheChartLeavesTheSearchToThePerson)
{
    // Group 2 names an account the invoice's chart does not offer.
    FormFactures* w = invoiceFor("Detailant");
    // "Detailant" is enough to put the customer in the group "Detail", whose price is 8.5 and
    // whose account 4999 is not in the invoice's chart.
    ASSERT_TRUE(w);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    clickBox(ed->CheckItems);
    ed->TxtReference->setText("vis-10");
    // The hidden command fills the line directly. Unlike Enter in the reference box, it accepts
    // the number in lower case.
    ed->cmdRefreshItemData->click();
    processEvents();
    // The fill upper-cases the reference.
    EXPECT_EQ(asked.last(), "VIS-10");
    EXPECT_EQ(ed->txtUnitPrice->text(), "8.5000");
    EXPECT_EQ(ed->TxtDescription1->text(), QString::fromUtf8("Vis à bois"));
    // The price and the description are kept although the account could not be taken. The account
    // stays empty and the focus goes to the search box, so the person can choose one.
    EXPECT_TRUE(ed->txtPosteGL->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ed->txtFindGL);
}

// A main window whose inventory entry the user's rights hide.
class HiddenInventoryHost : public quorvane::testing::TestWindowHost
{
public:
    HiddenInventoryHost() { inventory.setVisible(false); }
    QAction* menuEntry(const QString& name) const override
    {
        // Only the inventory entry is answered; any other name gets null. The cast is needed
        // because the method is const while the caller receives a pointer it may change.
        return name == "menuInventory" ? const_cast<QAction*>(&inventory) : nullptr;
    }
    QAction inventory;
};

TEST_F(InvoiceItems, AUserWithoutTheInventoryCannotTurnItemModeOn)
{
    // Replaces the host made in SetUp and must come before any window is opened, since windows
    // belong to the host that shows them.
    host = std::make_unique<HiddenInventoryHost>();
    FormFactures* w = invoiceFor("");
    ASSERT_TRUE(w);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    messages.clear();
    clickBox(ed->CheckItems);
    // The click is undone: the box does not stay ticked, and the reference stays locked as it was.
    EXPECT_FALSE(ed->CheckItems->isChecked());
    EXPECT_TRUE(ed->TxtReference->isReadOnly());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You must be authorised to use the 'Inventory Management' window "
                                "to use this function.");
}

// Every number box of the line editor, and the invoice's amount, refuses on leaving what the
// invoice cannot hold: nothing is clamped, no line is added, nothing is stored.
TEST_F(InvoiceWindow, NumbersBeyondWhatTheInvoiceHoldsAreRefusedWhenLeft)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    const QString tooLarge =
        QStringLiteral("This number is too large to be kept. Please correct it.");
    // The name only labels a failure, since the typed texts are long and hard to tell apart.
    struct Row {
        const char* name;
        QLineEdit* box;
        QString typed;
    };
    // Each number box of the editor appears at least once. The amount 9999999999999.99 stays below
    // ten trillion by itself, but with both taxes it comes to about 11.5 trillion, so a check of
    // the typed figure alone would not be enough.
    const Row rows[] = {
        {"TwentyDigitAmount", ed->txtNoTaxAmount, QStringLiteral("99999999999999999999")},
        {"ThirtyDigitAmount", ed->txtNoTaxAmount, QString(30, QLatin1Char('9'))},
        {"AmountWhoseTaxesOverflow", ed->txtNoTaxAmount, QStringLiteral("9999999999999.99")},
        {"FiveHundredCharacters", ed->txtNoTaxAmount,
         QLatin1Char('1') + QString(499, QLatin1Char('0'))},
        {"QuantityWithExponent", ed->TxtQty_Paid, QStringLiteral("1e15")},
        {"PriceBeyondALine", ed->txtUnitPrice, QStringLiteral("1e10")},
        {"TotalTooPrecise", ed->txtLineAmount, QStringLiteral("123456789012345.67")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the editor, so that a text refused in the row before has no part in this one.
        // The messages are cleared only afterwards, which leaves this row's refusal as the only
        // one counted.
        ed->CmdCancel->click();
        processEvents();
        messages.clear();
        row.box->setFocus();
        type(row.box, row.typed);
        // Tab leaves the box as a person would. The refusal must keep the focus there and the text
        // as typed, so that it can be corrected.
        QTest::keyClick(row.box, Qt::Key_Tab);
        processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().text, tooLarge);
        EXPECT_EQ(messages.back().icon, core::MsgIcon::Critical);
        EXPECT_TRUE(row.box->hasFocus());
        EXPECT_EQ(row.box->text(), row.typed) << "kept as typed, to be corrected";
        messages.clear();
        // Going straight to the add button must not get round the refusal. Only the last message
        // is compared, as the number of messages is not what matters here.
        press(ed->CmdAddDetailLine);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, tooLarge);
        EXPECT_EQ(w->gridDetail->model()->rowCount(), 0);
    }
    ed->CmdCancel->click();
    messages.clear();
    // The invoice's own amount follows the same rule as the boxes of a line, and its text is kept
    // as well.
    fill(w->txtInvoice_Total, QStringLiteral("1e15"), w->txtReason);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, tooLarge);
    EXPECT_EQ(w->txtInvoice_Total->text(), "1e15");
    // The last two checks cover the whole test: none of the refused figures reached the database.
    EXPECT_EQ(db->probe().count("Transactions"), 0);
    EXPECT_EQ(db->probe().count("TrxDetail"), 0);
}

// Odd texts that are numbers all the same are read by the one rule and stored to the cent.
TEST_F(InvoiceWindow, OddButHeldNumbersAreStoredExactly)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    // 0,005 is rounded up to 0.01 on each line. Three lines show that rounding is done line by
    // line: the sum is 0.03, where rounding the sum of the typed amounts would give 0.02.
    for (int i = 0; i < 3; ++i)
        addLine(w, QStringLiteral("0,005"));
    // A blank between the thousands and a decimal comma are both read: the amount is 1234.50. The
    // taxes are 61.725, rounded to 61.73, and 9.975 % of 1296.23, which is 129.30; the line comes
    // to 1425.53.
    addLine(w, QStringLiteral("1 234,5"));
    // A credit line: a quantity of -1 at 10.
    ed->ComboGLReference->setFocus();
    QTest::keyClick(ed->ComboGLReference, Qt::Key_Down);
    QTest::keyClick(ed->ComboGLReference, Qt::Key_Return);
    processEvents();
    ed->TxtQty_Paid->setFocus();
    type(ed->TxtQty_Paid, QStringLiteral("-1"));
    ed->txtUnitPrice->setFocus();
    type(ed->txtUnitPrice, QStringLiteral("10"));
    // The expected text is produced by Money, so the check is on the value of -11.55 and not on
    // how a negative amount is written.
    EXPECT_EQ(ed->txtLineAmount->text(), core::Money::fromCents(-1155).toLocalText());
    press(ed->CmdAddDetailLine);
    ASSERT_EQ(w->gridDetail->model()->rowCount(), 5);
    // 3 × 0.01, 1234.50 + 61.73 + 129.30, −11.55.
    EXPECT_EQ(w->lblTotalWithTax->text(), "1414.01  ");
    fill(w->TxtTrx_Number, QStringLiteral("B-7"), w->txtReason);
    // The total is entered last and must equal the lines to the cent, or the save would be refused
    // as out of balance.
    fill(w->txtInvoice_Total, QStringLiteral("1414,01"), w->txtReason);
    messages.clear();
    press(w->CmdSave);
    // The text after the check is worked out only when the check fails, so back() is not called on
    // an empty list.
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    const QString tn = w->TxtTransaction_Number->text();
    ASSERT_FALSE(tn.isEmpty());
    // Compared as amounts, since the database may return the number with other decimals than the
    // window shows.
    EXPECT_EQ(core::Money::fromText(header(tn, "Invoice_Total")), core::Money::fromCents(141401));
    // Both taxes on 0.01 round to nothing, and the amounts are stored as shown, already rounded to
    // the cent.
    EXPECT_EQ(db->probe().count("TrxDetail",
                                "Transaction_Number = ? AND CreditAmount = 0.01 AND Tax1Amount = 0",
                                {tn}),
              3);
    EXPECT_EQ(db->probe().count("TrxDetail",
                                "Transaction_Number = ? AND CreditAmount = -10 AND Qty_Paid = -1",
                                {tn}),
              1);
}

// Save loses every answer; Save is pressed again while the service is down, then after an
// edit of the reason, and the invoice is issued: it is stored once, with the edit and the issue,
// and the person is never told it could not be saved.
TEST_F(InvoiceWindow, ASaveWhoseAnswersWereLostIsSettledBeforeTheNextWriteOfTheInvoice)
{
    FormFactures* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    fill(w->TxtFindBeneficiaire, "roy", w->TxtFindNumero);
    press(w->CmdFindBeneficiaire);
    clickRow(w->gridContacts, 0);
    fill(w->TxtTrx_Number, "a-1043", w->txtReason);
    fill(w->txtInvoice_Total, "23,1", w->txtReason);
    addLine(w, "10");
    addLine(w, "10");
    // The real server is kept aside: the wrapper passes work on to it, and it is put back before
    // the test ends.
    auto real = Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(real);
    Session().dataServer = losing;
    // As many answers are lost as the session makes attempts, so the retries inside a single save
    // cannot settle the matter.
    losing->lose = Session().MaxRetries;
    messages.clear();
    press(w->CmdSave);
    const QString tn = w->TxtTransaction_Number->text();
    // Counts again in the database at each call, so the same check can follow every step.
    const auto lines = [&] {
        return db->probe().count("TrxDetail", "Transaction_Number = ?", {tn});
    };
    EXPECT_TRUE(texts().join("|").contains("The save may have been stored; press again"));
    // The lines did arrive, although the window could not learn of it. The invoice therefore still
    // counts as unsaved, and the message says that it may have been stored.
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(w->CmdSave->text(), "Save this Invoice");

    // Pressed again while the service cannot be reached: nothing new goes, the invoice stays.
    losing->down = Session().MaxRetries;
    messages.clear();
    press(w->CmdSave);
    EXPECT_TRUE(texts().join("|").contains("Whether the earlier save was stored is still not "
                                           "known; nothing new was sent."));
    EXPECT_EQ(w->CmdSave->text(), "Save this Invoice");
    EXPECT_EQ(w->gridDetail->model()->rowCount(), 2);

    // Closed while it still cannot be told: the window stays with the invoice.
    losing->down = Session().MaxRetries;
    messages.clear();
    // Closing is refused for the same reason: the window holds the only copy of what was entered,
    // and whether it was stored cannot be told yet.
    EXPECT_FALSE(host->CloseChildWindow(w));
    EXPECT_TRUE(texts().join("|").contains("is still not known"));
    EXPECT_EQ(host->FindChildWindow("FormFactures"), w);
    EXPECT_EQ(lines(), 2);

    // An edit made after the lost save. Settling that save must not make the window treat this
    // change as stored already.
    fill(w->txtReason, "Edited", w->TxtTrx_Number);
    messages.clear();
    press(w->CmdSave);
    EXPECT_EQ(w->CmdSave->text(), "New Invoice");
    // Still two lines and not four: the earlier save was recognised as stored, and only the edit
    // was added to it.
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(header(tn, "Reason"), "Edited");
    press(w->cmdPrintInvoice);
    Session().dataServer = real;
    // Covers every message since the last clearing, those of the issue included. The save did
    // succeed, so any text saying that it could not be done would be false.
    for (const QString& t : texts())
        EXPECT_FALSE(t.contains(QLatin1String("could not"), Qt::CaseInsensitive))
            << t.toStdString();
    // Counted once more, because issuing writes to the invoice again and must not double its lines
    // either.
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(header(tn, "Status"), QString::fromUtf8("À Recevoir"));
    EXPECT_EQ(header(tn, "Trx_Printed_Date"), QDate::currentDate().toString(Qt::ISODate));
}

} // namespace
