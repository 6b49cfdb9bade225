// The cheque document offscreen on a real engine, as a person uses it: a supplier found by part
// of its name, the amount, two dated lines with taxes, the save, the show again and the erase;
// the status display of every stored status, the filter hand-over, a save that failed, cancel,
// the read-only user and the cheques right, and the openers of other windows.
#include "accounting/cheques/form_cheques.h"
#include "accounting/cheques/tests/cheque_window_fixture.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/tests/failing_batches.h"
#include "admin/branches/form_succursale.h"
#include "contacts/contacts_session.h"
#include "core/testing/window_fit.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_scroller.h"
#include "core/values/date_refusal.h"
#include "core/values/typed_number.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::FormCheques;
using core::Session;
using quorvane::testing::Cheque;

namespace
{

const QString kYear = QString::number(QDate::currentDate().year());

class ChequeDocument : public quorvane::testing::ChequeWindowFixture
{
protected:
    void SetUp() override
    {
        ChequeWindowFixture::SetUp();
        addAccount("5100", "Fournitures", "Dépense", "", "");
        addContact("Fournisseur", "0045", "Papeterie O'Brien", "Luc");
        // The cheques right of the accounting module.
        Session().UserPermissions = core::WithRightsChar(
            Session().UserPermissions, core::kAccountingPosition, core::kAccountingCheques);
        // Set by the login window in the session's language.
        Session().MsgInvalidDate =
            QStringLiteral("This date is invalid. Please correct it and try again.");
    }
    static void enter(QWidget* w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        processEvents();
    }
    static void typeAndLeave(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        type(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        processEvents();
    }
    // One line typed as a person would: date and Enter, account search and Enter, amount.
    static void addLine(FormCheques* w, const QString& date, const QString& account,
                        const QString& amount)
    {
        accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
        ed->TxtInvoice_Date->setFocus();
        type(ed->TxtInvoice_Date, date);
        enter(ed->TxtInvoice_Date);
        type(ed->txtFindGL, account);
        enter(ed->txtFindGL);
        type(ed->txtNoTaxAmount, amount);
        press(ed->CmdAddDetailLine);
    }
    // The show as the other windows drive it: the number, the register hidden, the command.
    static void show(FormCheques* w, const QString& transactionNumber)
    {
        w->TxtTransaction_Number->setText(transactionNumber);
        w->FrameFind->hide();
        w->CmdShowDetails->click();
        processEvents();
    }
    // What keeps the window from reading whole in the client area the test host gives, once
    // the frame is fitted into it as the main window fits it.
    QStringList fitProblems(FormCheques* w)
    {
        if (QMdiSubWindow* sub = core::SubWindowOf(w))
            core::FitIntoClientArea(sub);
        processEvents();
        QWidget* client = host->mdiArea()->viewport();
        return quorvane::testing::WindowFitProblems(
            w, QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
    }
    // C1, C2, ... in the order added: a printed cheque of 50.00 on bank 1010 with one line.
    void addNumbered(const char* status)
    {
        const QByteArray tn = "C" + QByteArray::number(++numbered_);
        add({tn.constData(), "0101", status, 5000, "2004-05-31", "1010", "2024-01-11"});
        addLineRow(tn.constData(), 1, "50");
    }
    int storedLines(const QString& tn, const char* condition = "1 = 1")
    {
        return db->probe().count(
            "TrxDetail",
            QStringLiteral("Transaction_Number = '%1' AND %2").arg(tn, QLatin1String(condition)));
    }

private:
    int numbered_ = 0;
};

TEST_F(ChequeDocument, APersonPaysASupplierFoundByPartOfItsNameInTwoDatedLines)
{
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_FALSE(w->FrameFind->isVisibleTo(w));
    EXPECT_EQ(w->windowTitle(), "Enter a new check");
    EXPECT_EQ(w->LblStatut->text(), " Invisible");
    EXPECT_FALSE(w->LblStatut->isVisibleTo(w));
    EXPECT_FALSE(w->txtInvoice_Total->isVisibleTo(w));

    // "inc" names one supplier: the cheque starts for it at once.
    type(w->TxtFindBeneficiaire, "inc");
    enter(w->TxtFindBeneficiaire);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->LblContactNumber->text(), "ACME Fournisseur 0044");
    EXPECT_EQ(w->LblContactName->text(), " Papier inc");
    EXPECT_TRUE(w->windowTitle().startsWith("Check payable to Papier inc - "));
    EXPECT_TRUE(w->windowTitle().endsWith(" Number: 0044"));
    EXPECT_EQ(w->LblStatut->text(), " Incomplete");
    EXPECT_TRUE(w->txtInvoice_Total->hasFocus());
    EXPECT_FALSE(w->CmdCancelCheck->isVisibleTo(w));

    typeAndLeave(w->txtInvoice_Total, "115.47");
    EXPECT_EQ(w->txtInvoice_Total->text(), "115.47");
    EXPECT_EQ(w->LblMessage->text(),
              "This check cannot be printed. It is out of balance by $115.47");
    EXPECT_EQ(w->cmdSave->text(), "New Check") << "an amount alone marks nothing";

    // 60 at 5 % and 9.975 % on 63: 3.00 and 6.28; 40: 2.00 and 4.19.
    addLine(w, "0315", "51", "60");
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    EXPECT_EQ(w->FrameTrxDetail_->TxtInvoice_Date->text(), kYear + "-03-15")
        << "the next line starts from the same date";
    addLine(w, "040229", "51", "40");
    ASSERT_EQ(w->lines().count(), 2);
    EXPECT_EQ(w->lines().rows()[1].EffectiveDate, "2004-02-29");
    EXPECT_EQ(w->lblTotalWithTax->text(), "115.47  ");
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    EXPECT_TRUE(w->LblMessage->text().isEmpty()) << w->LblMessage->text().toStdString();
    EXPECT_EQ(w->CmdCancelCheck->text(), "Erase this Check");
    EXPECT_EQ(w->cmdSave->text(), "Save");

    press(w->cmdSave);
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    const QString tn = w->TxtTransaction_Number->text();
    ASSERT_TRUE(tn.startsWith('C')) << tn.toStdString();
    EXPECT_EQ(w->cmdSave->text(), "New Check");
    EXPECT_FALSE(w->lines().anyPending());
    EXPECT_EQ(header(tn, "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_EQ(header(tn, "ContactName"), "Papier inc");
    EXPECT_EQ(header(tn, "Invoice_Total").toDouble(), 115.47);
    EXPECT_EQ(header(tn, "Invoice_Number"), "N/A");
    EXPECT_EQ(storedLines(tn), 2);
    EXPECT_EQ(storedLines(tn, "EffectiveDate = '2004-02-29' AND Tax2Amount = 4.19"), 1);
    EXPECT_EQ(storedLines(tn, "DebitGLAccount = '5100' AND Tax1Amount = 3 AND DebitAmount = 60"),
              1);

    // Shown again from the register's way in: the same lines, to issue, may be erased.
    press(w->CmdChercher);
    show(w, tn);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->lines().count(), 2);
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    EXPECT_FALSE(w->documentLocked());
    EXPECT_EQ(w->txtTrx_Date->text(), "print date");
    EXPECT_TRUE(w->TxtTrx_Number->text().isEmpty());
    EXPECT_EQ(w->ChequeInvoiceFilter.toText(), "N/A");
    EXPECT_EQ(fitProblems(w), QStringList());

    press(w->CmdCancelCheck);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text,
              "Do you really want to Erase this check of 115.47$ to Papier inc ?");
    EXPECT_EQ(header(tn, "Status"), "Deleted");
    EXPECT_EQ(storedLines(tn), 2) << "its lines stay as they were";
    EXPECT_EQ(w->LblStatut->text(), " Invisible") << "a new cheque follows";
    EXPECT_TRUE(w->LblContactNumber->text().isEmpty());
}

TEST_F(ChequeDocument, ATeamWithBranchesAndNoneChosenAsksForOneOnANewCheque)
{
    for (const char* branch : {"B2", "B1"})
        addContact("Succursale", branch, branch, "");
    Session().BranchContactType = QStringLiteral("Succursale");
    Session().SessionBranch.clear();
    FormCheques* w = open();
    ASSERT_TRUE(w);
    QStringList branches;
    auto* watch = new QTimer(w);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, &branches] {
        auto* chooser = qobject_cast<admin::FormSuccursale*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        watch->stop();
        for (int i = 0; i < chooser->ComboSuccursale->count(); ++i)
            branches << chooser->ComboSuccursale->itemText(i);
        chooser->ComboSuccursale->setCurrentIndex(chooser->ComboSuccursale->findText("B2"));
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    });
    watch->start(10);
    press(w->CmdNewDuplicate);
    EXPECT_EQ(branches, QStringList({"B1", "B2"}));
    EXPECT_EQ(w->txtSuccursale->text(), "B2");
    EXPECT_EQ(w->LblStatut->text(), " Invisible");
    // The payee search then starts the cheque as without branches.
    type(w->TxtFindBeneficiaire, "inc");
    enter(w->TxtFindBeneficiaire);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(w->LblContactName->text(), " Papier inc");
}

TEST_F(ChequeDocument, SeveralPayeesWaitForAClickAndTheGridSortsItsOwnRows)
{
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    // A % or _ matches itself; the apostrophe is a letter like another.
    for (const char* nothing : {"%", "_"}) {
        type(w->TxtFindBeneficiaire, nothing);
        press(w->CmdFindBeneficiaire);
        EXPECT_EQ(w->payeeModel().rowCount(), 0) << nothing;
        EXPECT_TRUE(w->TxtFindBeneficiaire->hasFocus());
    }
    type(w->TxtFindBeneficiaire, "'b");
    press(w->CmdFindBeneficiaire);
    EXPECT_EQ(w->payeeModel().rowCount(), 1);
    w->CmdNew->click();
    processEvents();

    type(w->TxtFindBeneficiaire, "pap");
    press(w->CmdFindBeneficiaire);
    ASSERT_EQ(w->payeeModel().rowCount(), 2);
    EXPECT_TRUE(w->gridContacts->isVisibleTo(w));
    EXPECT_TRUE(w->LblContactNumber->text().isEmpty()) << "two hits pick nothing by themselves";
    // The grid's own sort, on the name, twice: ascending then descending.
    QHeaderView* heads = w->gridContacts->horizontalHeader();
    const int name = w->payeeModel().columnOf("ContactName");
    for (const char* first : {"Papeterie O'Brien, Luc", "Papier inc"}) {
        QTest::mouseClick(heads->viewport(), Qt::LeftButton, {},
                          QPoint(heads->sectionViewportPosition(name) + 5, heads->height() / 2));
        processEvents();
        EXPECT_EQ(w->payeeModel().index(0, name).data().toString(), first);
    }
    EXPECT_EQ(w->listModel().currentSort().firstColumn(),
              w->listModel().defaultSort().firstColumn())
        << "the register keeps its own sort";
    // Arrow keys move without picking; Enter picks.
    w->gridContacts->setFocus();
    QTest::keyClick(w->gridContacts, Qt::Key_Down);
    processEvents();
    EXPECT_TRUE(w->LblContactNumber->text().isEmpty());
    QTest::keyClick(w->gridContacts, Qt::Key_Up);
    QTest::keyClick(w->gridContacts, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->LblContactNumber->text(), "ACME Fournisseur 0044");
    EXPECT_EQ(w->LblStatut->text(), " Incomplete");
}

struct StatusCase {
    const char* stored;
    const char* caption;
    bool locked;
    const char* button; // "" hidden
    const char* chooser;
};

TEST_F(ChequeDocument, EveryStoredStatusShowsItsCaptionLockButtonAndChooser)
{
    addAccount("1010", "Caisse", "Actif", "Banque", "");
    const StatusCase cases[] = {
        {"À Émettre", " ToBeIssued", false, "Erase this Check", "Bank Account to be decreased."},
        {"Deleted", " Erased", true, "", ""},
        {"En Circulation", " NotCashed", true, "Cancel this Check",
         "Balance decreased on 2024-01-10."},
        {"Encaissé", " Cashed", true, "", "Balance decreased on 2024-01-10."},
        {"Annulé", " Cancelled", true, "", ""},
        {"Mystery", " Mystery", true, "", ""},
    };
    for (const StatusCase& c : cases)
        addNumbered(c.stored);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    int n = 0;
    for (const StatusCase& c : cases) {
        show(w, "C" + QString::number(++n));
        SCOPED_TRACE(c.stored);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(w->LblStatut->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->documentLocked(), c.locked);
        EXPECT_EQ(w->CmdCancelCheck->isVisibleTo(w), *c.button != 0);
        if (*c.button) {
            EXPECT_EQ(w->CmdCancelCheck->text(), c.button);
        }
        EXPECT_EQ(w->LblComboBanqueName->text(), c.chooser);
        EXPECT_EQ(w->FrameTrxDetail_->isVisibleTo(w), !c.locked);
        EXPECT_EQ(w->lines().count(), 1);
        // The bank account of the row is the one chosen.
        EXPECT_EQ(w->ComboBanqueName->currentIndex(), 1);
    }
    // A locked line opens for viewing, with who entered it.
    QTableView* g = w->gridDetail;
    show(w, "C3");
    w->txtTooltip[6]->show();
    int shownColumn = 0;
    while (g->isColumnHidden(shownColumn))
        ++shownColumn;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, shownColumn)).center());
    processEvents();
    EXPECT_EQ(w->FrameTrxDetail_->TxtInvoice_Date->text(), "2024-01-10");
    EXPECT_EQ(w->FrameTrxDetail_->txtFindGL->text(), "ANNE");
    EXPECT_EQ(w->FrameTrxDetail_->LblFindGL->text(), "entry by");
    EXPECT_FALSE(w->FrameTrxDetail_->CmdEffacerImputation->isVisibleTo(w));
    EXPECT_FALSE(w->txtTooltip[6]->isVisibleTo(w)) << "the closed-month hint goes";
    EXPECT_EQ(w->LblTrx_Printed_Date->text(), "Printed on 2024-01-11");

    // Refused: a destroyed cheque and one that does not exist leave the screen as it was.
    add({"C9", "0109", "Destroyed", 100});
    show(w, "C9");
    show(w, "C404");
    EXPECT_EQ(texts(), QStringList({"Ce chèque a été détruit",
                                    "This check does not exist in thte database."}));
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");
}

TEST_F(ChequeDocument, TheInvoiceFilterNarrowsTheChequeAndItsLines)
{
    add({"C1", "0101", "En Circulation", 5000});
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET Invoice_Number = 'PO-7'"));
    addLineRow("C1", 1, "30", "PO-7");
    addLineRow("C1", 2, "20", "PO-8");
    FormCheques* w = open();
    ASSERT_TRUE(w);
    struct FilterCase {
        core::FieldValue filter;
        int lines; // -1: not found
    };
    const FilterCase cases[] = {{core::FieldValue(), 2},
                                {core::FieldValue(QStringLiteral("N/A")), 2},
                                {core::FieldValue(QStringLiteral("PO-7")), 1},
                                {core::FieldValue(QStringLiteral("PO-8")), -1}};
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.filter.toText().toStdString());
        messages.clear();
        w->ChequeInvoiceFilter = c.filter;
        show(w, "C1");
        if (c.lines < 0) {
            EXPECT_EQ(texts(), QStringList({"This check does not exist in thte database."}));
            continue;
        }
        EXPECT_TRUE(messages.empty());
        // Each show leaves the row's own number in the filter.
        EXPECT_EQ(w->ChequeInvoiceFilter.toText(), "PO-7");
        if (c.filter.toText() != QLatin1String("PO-7"))
            EXPECT_EQ(w->lines().count(), 1) << "the row's own number then filters its lines";
        else
            EXPECT_EQ(w->lines().count(), c.lines);
    }
}

// A new window starts without an invoice filter, and what an opener hands over is taken once,
// by the show it pressed: neither a closed window's filter nor one handed over for another
// window filters the next cheque shown.
TEST_F(ChequeDocument, EachNewWindowStartsWithoutAFilterAndAHandOverIsTakenOnce)
{
    add({"C1", "0101", "En Circulation", 5000});
    addLineRow("C1", 1, "50");
    add({"C2", "0102", "En Circulation", 3000});
    ASSERT_TRUE(db->probe().exec(
        "UPDATE Transactions SET Invoice_Number = 'PO-7' WHERE Transaction_Number = 'C2'"));
    addLineRow("C2", 1, "30", "PO-7");
    QString& handOver = Session().moduleState<contacts::ContactsSession>().ChequeInvoiceFilter;
    enum class Left { No, BeforeOpening, WhileOpen };
    const struct {
        const char* name;
        Left left;          // a hand-over meant for another window (a purchase order's)
        const char* opener; // the filter an opener hands over; null: a pick in the list
        const char* cheque;
        const char* number;
    } windows[] = {
        {"opened from a ledger line of the order's invoice", Left::No, "PO-7", "C2", "0102"},
        {"then a pick in the list", Left::No, nullptr, "C1", "0101"},
        {"a pick after a hand-over left before opening", Left::BeforeOpening, nullptr, "C1",
         "0101"},
        {"a pick after a hand-over left while open", Left::WhileOpen, nullptr, "C1", "0101"},
        {"an opener handing over no filter", Left::No, "N/A", "C1", "0101"},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        if (c.left == Left::BeforeOpening)
            handOver = QStringLiteral("PO-7");
        FormCheques* w = open();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->ChequeInvoiceFilter.isNull());
        if (c.left == Left::WhileOpen)
            handOver = QStringLiteral("PO-7");
        messages.clear();
        if (c.opener) {
            handOver = QString::fromUtf8(c.opener);
            show(w, QString::fromUtf8(c.cheque));
        } else {
            const int row = rowOf(w->gridTransactions, QString::fromUtf8(c.number));
            ASSERT_GE(row, 0);
            clickRow(w->gridTransactions, row);
        }
        EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
        EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
        EXPECT_EQ(w->TxtTransaction_Number->text(), QString::fromUtf8(c.cheque));
        EXPECT_EQ(w->TxtTrx_Number->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(w->lines().count(), 1);
        if (c.left != Left::WhileOpen) {
            EXPECT_TRUE(handOver.isEmpty()) << handOver.toStdString();
        }
        ASSERT_TRUE(host->CloseChildWindow(w));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processEvents();
        handOver.clear();
    }
}

TEST_F(ChequeDocument, AFailedSaveKeepsItsMarksAndCaptionAndWritesNothing)
{
    // The contact card's new-cheque command drives the window by its controls' names.
    QWidget* card = host->ShowChildWindow("ContactsForm");
    ASSERT_TRUE(card);
    processEvents();
    find<QLineEdit>(card, "TxtContactNumber")->setText(contactNumber("Fournisseur", "0044"));
    find<QPushButton>(card, "CmdShowDetails")->click();
    processEvents();
    find<QPushButton>(card, "CmdCheque")->click();
    processEvents();
    auto* w = qobject_cast<FormCheques*>(host->FindChildWindow("FormCheques"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->LblContactNumber->text(), contactNumber("Fournisseur", "0044"));
    EXPECT_EQ(w->LblContactName->text(), " Papier inc");
    EXPECT_EQ(w->LblStatut->text(), " Incomplete");
    EXPECT_TRUE(w->txtInvoice_Total->isVisibleTo(w));
    // A customer, whom this user may not pay, is no payee: the cheque waits for one.
    w->CmdNew->click();
    w->LblContactNumber->setText(contactNumber("Client", "0042"));
    w->CmdResetContactInformation->click();
    processEvents();
    EXPECT_TRUE(w->LblContactNumber->text().isEmpty());
    EXPECT_EQ(w->LblStatut->text(), " Invisible");
    w->LblContactNumber->setText(contactNumber("Fournisseur", "0044"));
    w->CmdResetContactInformation->click();
    processEvents();
    EXPECT_EQ(w->LblContactName->text(), " Papier inc");
    typeAndLeave(w->txtInvoice_Total, "10");
    addLine(w, "2024-01-15", "51", "10");
    w->FrameTrxDetail_->CheckTAX1applies->setChecked(false);
    EXPECT_EQ(w->lines().count(), 1);
    // 10 with taxes is 11.52: out of balance, refused before anything is written.
    press(w->cmdSave);
    EXPECT_EQ(texts(), QStringList({"This check cannot be saved because it does not balance."}));
    messages.clear();
    typeAndLeave(w->txtInvoice_Total, w->lblTotalWithTax->text().trimmed());
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");

    auto failing = std::make_shared<quorvane::testing::FailingBatches>(Session().dataServer);
    Session().dataServer = failing;
    failing->failing = true;
    Session().MaxRetries = 1;
    answers.assign(5, core::MsgAnswer::Ok);
    press(w->cmdSave);
    EXPECT_EQ(texts().last(), "This check could not be saved. Your changes are still on the "
                              "screen; please try again.");
    EXPECT_EQ(w->cmdSave->text(), "Save");
    EXPECT_TRUE(w->lines().anyPending());
    EXPECT_EQ(db->probe().count("TrxDetail", "1 = 1"), 0);
    EXPECT_EQ(db->probe().count("Transactions", "Status = 'À Émettre'"), 0);

    failing->failing = false;
    messages.clear();
    press(w->cmdSave);
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    EXPECT_FALSE(w->lines().anyPending());
    EXPECT_EQ(w->cmdSave->text(), "New Check");
    const QString tn = w->TxtTransaction_Number->text();
    EXPECT_EQ(header(tn, "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_EQ(storedLines(tn), 1);
    EXPECT_EQ(QString::number(w->TransactionID), header(tn, "ID"));
    // The cheque just saved may take a note and be erased at once.
    w->txtYellowSticker->setText("Facture 12");
    w->cmdSaveYellowSticker->click();
    EXPECT_EQ(header(tn, "YellowSticker"), "Facture 12");
    answers.clear();
    press(w->CmdCancelCheck);
    EXPECT_EQ(header(tn, "Status"), "Deleted") << texts().join('\n').toStdString();
    EXPECT_EQ(w->LblStatut->text(), " Invisible");
}

TEST_F(ChequeDocument, CancelStoresItOnThatRowOnlyAndTheCardOpensTheCheque)
{
    add({"C1", "0101", "En Circulation", 5000});
    addLineRow("C1", 1, "50");
    add({"C2", "0102", "En Circulation", 700});
    FormCheques* w = open();
    ASSERT_TRUE(w);
    // Another window hands its filter over through the contact card's state.
    Session().moduleState<contacts::ContactsSession>().ChequeInvoiceFilter = "N/A";
    show(w, "C1");
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");
    EXPECT_TRUE(w->txtTooltip[0]->isVisibleTo(w));
    answers.push_back(core::MsgAnswer::No);
    press(w->CmdCancelCheck);
    EXPECT_EQ(column("C1", "Status"), "En Circulation") << "No changes nothing";
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");
    press(w->CmdCancelCheck);
    EXPECT_EQ(texts().last(), "Do you really want to Cancel this check of 50.00$ to Papier inc ?");
    EXPECT_EQ(column("C1", "Status"), QString::fromUtf8("Annulé"));
    EXPECT_EQ(column("C1", "LastUpdatedBy"), "BOSS");
    EXPECT_EQ(column("C2", "Status"), "En Circulation");
    EXPECT_EQ(w->LblStatut->text(), " Invisible");

    // Another user cancelled it meanwhile: nothing is written, the user is told.
    show(w, "C2");
    ASSERT_TRUE(db->probe().exec("UPDATE Transactions SET Status = 'Encaissé' WHERE "
                                 "Transaction_Number = 'C2'"));
    messages.clear();
    press(w->CmdCancelCheck);
    EXPECT_EQ(texts().last(),
              "This check was not changed: another user changed its status meanwhile.");
    EXPECT_EQ(column("C2", "Status"), QString::fromUtf8("Encaissé"));

    // A note of 600 characters with an apostrophe, stored trimmed to 500.
    const QString note = "l'" + QString(598, 'x');
    w->txtYellowSticker->setText("  " + note + "  ");
    w->cmdSaveYellowSticker->click();
    EXPECT_EQ(column("C2", "YellowSticker"), note.left(500));
}

TEST_F(ChequeDocument, TheReadOnlyUserAndAUserWithoutTheChequesRightWriteNothing)
{
    add({"C1", "0101", "À Émettre", 5000});
    addLineRow("C1", 1, "50");
    logIn(rights(), "READONLY");
    Session().UserPermissions = core::WithRightsChar(
        Session().UserPermissions, core::kAccountingPosition, core::kAccountingCheques);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    show(w, "C1");
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    typeAndLeave(w->TxtReason, "changed");
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(w->cmdSave),
                               static_cast<QAbstractButton*>(w->CmdCancelCheck)})
        press(b);
    w->txtYellowSticker->setText("a note");
    w->cmdSaveYellowSticker->click();
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(column("C1", "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_TRUE(column("C1", "Reason").isEmpty());
    EXPECT_TRUE(column("C1", "YellowSticker").isEmpty());

    // Without bit 2 of the accounting rights the commands refuse.
    logIn(rights());
    w->CmdNew->click();
    processEvents();
    w->cmdSave->click();
    processEvents();
    EXPECT_EQ(texts().mid(3), QStringList(2, "Your security profile does not allow you to write "
                                             "checks."));
}

TEST_F(ChequeDocument, InFrenchAPrintedChequeNamesItsStoredPayeeAndFits)
{
    add({"C0000000001", "0101", "En Circulation", 5000});
    addLineRow("C0000000001", 1, "50");
    Session().UiLanguage = "FRENCH";
    FormCheques* w = open();
    ASSERT_TRUE(w);
    show(w, "C0000000001");
    EXPECT_EQ(w->LblStatut->text(), " En Circulation");
    EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8("Chèque payable à Papier inc - ")));
    EXPECT_TRUE(w->windowTitle().endsWith(QString::fromUtf8(" Numéro: 0044")));
    EXPECT_EQ(fitProblems(w), QStringList());
}

} // namespace

namespace
{

TEST_F(ChequeDocument, AManualChequeRefusesANumberTakenAndIsStoredInCirculation)
{
    add({"C1", "0101", "En Circulation", 5000});
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    type(w->TxtFindBeneficiaire, "inc");
    enter(w->TxtFindBeneficiaire);
    // 50 with 5 % and 9.975 % on 52.50: 57.74.
    typeAndLeave(w->txtInvoice_Total, "57.74");
    addLine(w, "2024-02-01", "51", "50");
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    press(w->CheckManualCheck);
    EXPECT_FALSE(w->TxtTrx_Number->isReadOnly());
    EXPECT_EQ(w->LblMessage->text(), "Please enter the number and date of this check.");
    press(w->cmdSave);
    EXPECT_EQ(texts().last(), "Please enter number and the date of the check, then try again.");

    // The number another cheque carries is refused on leaving the box and inside the save.
    typeAndLeave(w->TxtTrx_Number, "0101");
    EXPECT_EQ(texts().last(), "This check number already exists.");
    typeAndLeave(w->txtTrx_Date, "240202");
    EXPECT_EQ(w->txtTrx_Date->text(), "2024-02-02");
    messages.clear();
    press(w->cmdSave);
    // The box, left again for the button, warns again; the save's own guard then refuses.
    ASSERT_GE(texts().size(), 2);
    EXPECT_EQ(texts().mid(texts().size() - 2),
              QStringList({"Do you really want to enter a manual check of 57.74$ to Papier inc ?",
                           "This check number already exists."}));
    EXPECT_EQ(db->probe().count("Transactions", "Trx_Type = 'Manuel'"), 0);
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    EXPECT_EQ(w->cmdSave->text(), "Save");
    EXPECT_FALSE(w->documentLocked());

    typeAndLeave(w->TxtTrx_Number, "0102");
    messages.clear();
    press(w->cmdSave);
    ASSERT_EQ(messages.size(), 1u) << texts().join('\n').toStdString();
    const QString tn = w->TxtTransaction_Number->text();
    EXPECT_EQ(header(tn, "Status"), "En Circulation");
    EXPECT_EQ(header(tn, "Trx_Type"), "Manuel");
    EXPECT_EQ(header(tn, "Trx_Number"), "0102");
    EXPECT_EQ(header(tn, "Trx_Date"), "2024-02-02");
    EXPECT_EQ(header(tn, "Trx_Amount").toDouble(), 57.74);
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");
    EXPECT_TRUE(w->documentLocked());
    EXPECT_TRUE(w->txtInvoice_Total->isReadOnly());
}

struct DateCase {
    const char* typed;
    const char* onEnter; // the message, "" for none
    const char* shown;   // after leaving the box
};

// The cheque line's "Ajouter" clicked while the amount or the price holds what is not a number:
// the box's refusal is told once, clicked at once or through the window, with recorded or real
// message boxes; no line is added. The window closed with the box still refused closes without
// a message.
TEST_F(ChequeDocument, AnAddClickThatLeavesARefusedLineBoxTellsItOnce)
{
    host->main().resize(1400, 1100);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    type(w->TxtFindBeneficiaire, "inc");
    enter(w->TxtFindBeneficiaire);
    typeAndLeave(w->txtInvoice_Total, "10");
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    ed->TxtInvoice_Date->setFocus();
    type(ed->TxtInvoice_Date, "0315");
    enter(ed->TxtInvoice_Date);
    type(ed->txtFindGL, "51");
    enter(ed->txtFindGL);
    ASSERT_TRUE(ed->hasAccount());
    QWindow* surface = host->main().windowHandle();
    for (const bool real : {false, true}) {
        if (real)
            realMessageBoxes(&host->main());
        for (const bool throughTheWindow : {false, true}) {
            for (const auto& [box, typed] :
                 {std::pair{ed->txtNoTaxAmount, "1O.00"}, std::pair{ed->txtUnitPrice, "--"}}) {
                SCOPED_TRACE(std::string(real ? "real box, " : "recorded, ") +
                             (throughTheWindow ? "through the window, " : "on the button, ") +
                             typed);
                box->setFocus();
                processEvents();
                type(box, QString::fromLatin1(typed));
                messages.clear();
                QPushButton* add = ed->CmdAddDetailLine;
                if (throughTheWindow)
                    QTest::mouseClick(surface, Qt::LeftButton, {},
                                      add->mapTo(&host->main(), add->rect().center()));
                else
                    QTest::mouseClick(add, Qt::LeftButton);
                processEvents();
                processEvents();
                EXPECT_EQ(texts(), QStringList({core::MsgNotANumber(QString::fromLatin1(typed))}));
                EXPECT_TRUE(box->hasFocus());
                EXPECT_EQ(w->lines().count(), 0);
                type(box, QString());
            }
        }
    }
    // Closed with the amount still refused: no refusal shows over the closing window.
    ed->txtNoTaxAmount->setFocus();
    processEvents();
    type(ed->txtNoTaxAmount, "1O.00");
    messages.clear();
    host->CloseChildWindow(w);
    processEvents();
    EXPECT_TRUE(messages.empty()) << texts().join('|').toStdString();
    EXPECT_TRUE(host->FindChildWindows(QStringLiteral("FormCheques")).isEmpty());
}

TEST_F(ChequeDocument, TheLineDateIsCheckedOnEnterAndOnLeavingAndMSaves)
{
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    type(w->TxtFindBeneficiaire, "inc");
    enter(w->TxtFindBeneficiaire);
    typeAndLeave(w->txtInvoice_Total, "10");
    QLineEdit* box = w->FrameTrxDetail_->TxtInvoice_Date;
    const QString enterRefused = "This date is invalid. Please correct it.";
    const QString leaveRefused = "This date is invalid. Please correct it and try again.";
    const DateCase cases[] = {
        {"0315", "", "-03-15"},
        {"040229", "", "2004-02-29"},
        {"040230", "x", "040230"},
        {"1950-01-01", "x", "1950-01-01"},
        {"2100-01-01", "x", "2100-01-01"},
        {"12345", "x", "12345"},
        {"", "", ""},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        box->setFocus();
        type(box, QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        processEvents();
        if (*c.onEnter) {
            // Enter and leaving word a refusal alike: the forms read follow a text in none.
            EXPECT_EQ(texts(), QStringList({core::DateRefusal(enterRefused,
                                                              QString::fromUtf8(c.typed), false)}));
            EXPECT_TRUE(box->hasFocus());
            messages.clear();
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_TRUE(w->FrameTrxDetail_->txtFindGL->hasFocus());
        }
        // Leaving checks the form only: the range's own bounds are kept.
        box->setFocus();
        w->TxtReason->setFocus();
        processEvents();
        const bool badForm = QByteArray(c.typed) == "040230" || QByteArray(c.typed) == "12345";
        // A text in none of the forms read is told those forms after the message.
        EXPECT_EQ(texts(), badForm ? QStringList({core::DateRefusal(
                                         leaveRefused, QString::fromUtf8(c.typed), false)})
                                   : QStringList());
        EXPECT_TRUE(box->text().endsWith(QString::fromUtf8(c.shown)));
        if (badForm) {
            // Tab goes to the account search, whose leaving moves the focus on: the refusal is
            // still told once, and the focus comes back to the date.
            messages.clear();
            box->setFocus();
            type(box, QString::fromUtf8(c.typed));
            QTest::keyClick(box, Qt::Key_Tab);
            processEvents();
            EXPECT_EQ(texts(), QStringList({core::DateRefusal(leaveRefused,
                                                              QString::fromUtf8(c.typed), false)}));
            EXPECT_TRUE(box->hasFocus());
        }
    }

    // "m" saves the cheque: a balanced one is stored and the letter follows into the box.
    addLine(w, "2024-03-01", "51", "10");
    typeAndLeave(w->txtInvoice_Total, w->lblTotalWithTax->text().trimmed());
    messages.clear();
    box->setFocus();
    type(box, "");
    QTest::keyClicks(box, "m");
    processEvents();
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_FALSE(w->TxtTransaction_Number->text().isEmpty());
    EXPECT_EQ(w->cmdSave->text(), "New Check");
    EXPECT_EQ(box->text(), "m");
}

} // namespace

namespace
{

TEST_F(ChequeDocument, TheDetailSwitchHelpBoxesCardAndScreenPrint)
{
    add({"C1", "0101", "En Circulation", 5000});
    addLineRow("C1", 1, "50");
    FormCheques* w = open();
    ASSERT_TRUE(w);
    show(w, "C1");
    QTableView* g = w->gridDetail;
    auto shownColumns = [g] {
        int n = 0;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            n += g->isColumnHidden(c) ? 0 : 1;
        return n;
    };
    EXPECT_EQ(shownColumns(), 7);
    EXPECT_FALSE(g->wordWrap());
    press(w->CheckDisplayComments);
    EXPECT_EQ(shownColumns(), 12);
    EXPECT_TRUE(g->wordWrap()) << "each line over as many text lines as it needs";
    press(w->CheckDisplayComments);
    EXPECT_EQ(shownColumns(), 7);

    // The status list shows while help is on and the mouse rests on the status; a move over a
    // frame puts it away.
    QLabel* help = w->txtTooltip[5];
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w->LblStatut, &enter);
    EXPECT_FALSE(help->isVisible());
    press(w->CheckShowHelp);
    QCoreApplication::sendEvent(w->LblStatut, &enter);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->text().contains("NotCashed\tThe check has not been cashed."));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    w->txtTooltip[6]->show();
    QCoreApplication::sendEvent(w->FrameCheque, &move);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(w->txtTooltip[6]->isVisible()) << "the closed-month hint is not a help box";

    // The screen print tells nothing, printer or not; the card opens on the payee.
    press(w->CmdPrintScreen);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    press(w->CmdFiche);
    QWidget* card = host->FindChildWindow("ContactsForm");
    ASSERT_TRUE(card);
    EXPECT_EQ(find<QLineEdit>(card, "TxtContactNumber")->text(),
              contactNumber("Fournisseur", "0044"));
}

} // namespace

// The search from a shown cheque asks before the list replaces it when the cheque counts as
// changed: an incomplete or to-issue cheque with lines whose lines or header were edited. Yes
// saves first, and a cheque left incomplete or not stored stays on screen with its edits.
TEST_F(ChequeDocument, TheSearchAsksBeforeTheListReplacesAChangedCheque)
{
    const QString question = QStringLiteral("Do you want to save your changes ?");
    addAccount("1010", "Caisse", "Actif", "Banque", "");
    struct StatusCase {
        const char* stored;
        bool asked;
    };
    const StatusCase cases[] = {
        {"À Émettre", true}, {"En Circulation", false}, {"Encaissé", false},
        {"Annulé", false},   {"Deleted", false},        {"Mystery", false},
    };
    for (const StatusCase& c : cases)
        addNumbered(c.stored);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    int n = 0;
    for (const StatusCase& c : cases) {
        const QString tn = QStringLiteral("C") + QString::number(++n);
        SCOPED_TRACE(c.stored);
        // The reason typed (a locked cheque takes nothing), then the search answered No.
        show(w, tn);
        typeAndLeave(w->TxtReason, "Loyer de mai");
        answers = {core::MsgAnswer::No};
        press(w->CmdChercher);
        if (c.asked) {
            ASSERT_EQ(texts(), QStringList{question});
            EXPECT_EQ(messages.front().icon, core::MsgIcon::Information);
            EXPECT_EQ(messages.front().buttons, core::MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
        }
        EXPECT_TRUE(w->FrameFind->isVisibleTo(w));
        EXPECT_FALSE(w->FrameDetail->isVisibleTo(w));
        EXPECT_EQ(header(tn, "Reason"), "");
        messages.clear();
    }

    // Yes saves the to-issue cheque and the list follows.
    show(w, "C1");
    typeAndLeave(w->TxtReason, "Loyer de mai");
    answers = {core::MsgAnswer::Yes};
    press(w->CmdChercher);
    EXPECT_EQ(texts(), QStringList{question});
    EXPECT_EQ(header("C1", "Reason"), "Loyer de mai");
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));
    // Shown again as saved, it is searched without a question.
    show(w, "C1");
    messages.clear();
    press(w->CmdChercher);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));

    // A save that fails after Yes leaves the cheque on screen with its edits.
    show(w, "C1");
    typeAndLeave(w->TxtReason, "Loyer de juin");
    auto failing = std::make_shared<quorvane::testing::FailingBatches>(Session().dataServer);
    Session().dataServer = failing;
    failing->failing = true;
    Session().MaxRetries = 1;
    messages.clear();
    answers = {core::MsgAnswer::Yes, core::MsgAnswer::Ok, core::MsgAnswer::Ok, core::MsgAnswer::Ok,
               core::MsgAnswer::Ok};
    press(w->CmdChercher);
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_EQ(texts().front(), question);
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_FALSE(w->FrameFind->isVisibleTo(w));
    EXPECT_EQ(w->TxtReason->text(), "Loyer de juin");
    EXPECT_EQ(w->cmdSave->text(), "Save");
    EXPECT_EQ(header("C1", "Reason"), "Loyer de mai");
    failing->failing = false;
}

// A new cheque: without lines it is never asked about; with an unbalanced line it is incomplete,
// and Yes stays on it with the save's refusal while No leaves it unsaved.
TEST_F(ChequeDocument, TheSearchFromANewChequeAsksOnlyOnceItHasLines)
{
    FormCheques* w = open();
    ASSERT_TRUE(w);
    w->LblContactNumber->setText(contactNumber("Fournisseur", "0044"));
    w->CmdNew->click();
    w->LblContactNumber->setText(contactNumber("Fournisseur", "0044"));
    w->CmdResetContactInformation->click();
    processEvents();
    ASSERT_EQ(w->LblStatut->text(), " Incomplete");
    typeAndLeave(w->txtInvoice_Total, "10");
    typeAndLeave(w->TxtReason, "Sans ligne");
    messages.clear();
    press(w->CmdChercher);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));

    w->CmdNew->click();
    w->LblContactNumber->setText(contactNumber("Fournisseur", "0044"));
    w->CmdResetContactInformation->click();
    processEvents();
    typeAndLeave(w->txtInvoice_Total, "10");
    addLine(w, "2024-01-15", "51", "10");
    ASSERT_EQ(w->lines().count(), 1);
    ASSERT_EQ(w->LblStatut->text(), " Incomplete");
    messages.clear();
    answers = {core::MsgAnswer::Yes, core::MsgAnswer::Ok};
    press(w->CmdChercher);
    EXPECT_EQ(texts(), QStringList({"Do you want to save your changes ?",
                                    "This check cannot be saved because it does not balance."}));
    EXPECT_TRUE(w->FrameDetail->isVisibleTo(w));
    EXPECT_EQ(w->lines().count(), 1);
    messages.clear();
    answers = {core::MsgAnswer::No};
    press(w->CmdChercher);
    EXPECT_EQ(texts(), QStringList({"Do you want to save your changes ?"}));
    EXPECT_TRUE(w->FrameFind->isVisibleTo(w));
    EXPECT_EQ(db->probe().count("TrxDetail", "1 = 1"), 0);
}
