// The cheque window's texts and hand-overs as a person meets them in English: the account types
// of the line editor's list, the list label, the counts the list report takes, the payee box's
// double click, the totals' captions, the amount's leaving steps on a locked cheque and the
// invoice filter a shown cheque leaves in the session. Then amounts the cheque cannot hold.
#include "accounting/cheques/form_cheques.h"
#include "accounting/cheques/tests/cheque_window_fixture.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "contacts/contacts_session.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::FormCheques;
using core::Session;

namespace
{

class ChequeTexts : public quorvane::testing::ChequeWindowFixture
{
protected:
    void SetUp() override
    {
        ChequeWindowFixture::SetUp();
        addAccount("1500", "Équipement", "Actif", "", "");
        addAccount("1600", "Divers", "", "", "");
        addAccount("5100", "Fournitures", "Dépense", "", "");
        Session().UserPermissions = core::WithRightsChar(
            Session().UserPermissions, core::kAccountingPosition, core::kAccountingCheques);
    }
    static void enter(QWidget* w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        processEvents();
    }
    static void show(FormCheques* w, const QString& transactionNumber)
    {
        w->TxtTransaction_Number->setText(transactionNumber);
        w->FrameFind->hide();
        w->CmdShowDetails->click();
        processEvents();
    }
    // The text of the one list report written under the program folder.
    QString reportText()
    {
        QDirIterator it(programFolder(), {QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QString text;
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll());
        }
        return text;
    }
    QString& handOver()
    {
        return Session().moduleState<contacts::ContactsSession>().ChequeInvoiceFilter;
    }
};

TEST_F(ChequeTexts, TheEnglishWindowShowsTypesLabelsCountsAndFiltersAsGiven)
{
    // The cheque to issue balances with its one line; the one in circulation carries its
    // issued amount, which its list sums.
    add({"C0000000001", "", "À Émettre", 2500});
    addLineRow("C0000000001", 1, "25");
    add({"C0000000002", "0102", "En Circulation", 700});
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Transactions SET Invoice_Number = 'PO-7', Trx_Amount = 7 "
                       "WHERE Transaction_Number = 'C0000000002'")));
    FormCheques* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblComboListType->text(), "List of Checks that are");
    EXPECT_EQ(w->lblEnCirculation->text(), "Total - 1 checks");
    EXPECT_EQ(w->lblTotalEnCirculation->text(), "7.00");

    // The list to issue: the same label, and the counts the report reads follow it.
    choose(w->ComboListType, Qt::Key_Up);
    ASSERT_EQ(w->ComboListType->currentText(), " ToBeIssued");
    EXPECT_EQ(w->lblComboListType->text(), "List of Checks that are");
    EXPECT_EQ(w->LblDue->text(), "Total - 1 checks");
    EXPECT_EQ(w->lblEnCirculation->text(), "Total - 1 checks");
    EXPECT_EQ(w->lblTotalEnCirculation->text(), "25.00");
    press(w->cmdgridTransactionsReport);
    const QString report = reportText();
    EXPECT_TRUE(report.contains(QStringLiteral("1 checks"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("25.00")));
    EXPECT_FALSE(report.contains(QStringLiteral("7.00")));
    // On a real display the report's window took the keyboard: the person comes back to the
    // cheque window, whose boxes then take the focus again.
    host->main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&host->main()));

    // A new cheque: a double click empties the payee box; the account list in English words.
    press(w->CmdNewDuplicate);
    // The totals under the lines are captioned, the taxes by the team's tax accounts; the box of
    // the invoice window's name reads nothing.
    EXPECT_EQ(totalsCaptions(w), QStringList({"Total", "TPS", "TVQ", "Grand Total"}));
    auto* autoCompute = find<QCheckBox>(w, QStringLiteral("CheckComputeAmount"));
    ASSERT_TRUE(autoCompute);
    EXPECT_EQ(autoCompute->text(), "auto compute");
    w->TxtFindBeneficiaire->setFocus();
    type(w->TxtFindBeneficiaire, QStringLiteral("xyz"));
    QTest::mouseDClick(w->TxtFindBeneficiaire, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(w->TxtFindBeneficiaire->text().isEmpty());
    type(w->TxtFindBeneficiaire, QStringLiteral("inc"));
    enter(w->TxtFindBeneficiaire);
    ASSERT_EQ(w->LblContactNumber->text(), "ACME Fournisseur 0044");
    QStringList entries;
    for (int i = 0; i < w->FrameTrxDetail_->ComboGLReference->count(); ++i)
        entries << w->FrameTrxDetail_->ComboGLReference->itemText(i);
    EXPECT_EQ(entries,
              QStringList({"1000 - Asset - Banque", QString::fromUtf8("1500 - Asset - Équipement"),
                           "1600 - Asset - Divers", "5100 - Expense - Fournitures"}));

    // A shown cheque keeps its own Invoice_Number as its filter and leaves nothing in the
    // session's hand-over; the register's next cheque is not filtered by it.
    show(w, QStringLiteral("C0000000002"));
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    EXPECT_EQ(w->ChequeInvoiceFilter.toText(), "PO-7");
    EXPECT_TRUE(handOver().isEmpty());
    w->ChequeInvoiceFilter = core::FieldValue();
    show(w, QStringLiteral("C0000000001"));
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
    EXPECT_TRUE(handOver().isEmpty());

    // Leaving the amount of a locked cheque runs its steps all the same.
    show(w, QStringLiteral("C0000000002"));
    ASSERT_TRUE(w->txtInvoice_Total->isReadOnly());
    w->LblMessage->clear();
    w->txtInvoice_Total->setFocus();
    w->TxtReason->setFocus();
    processEvents();
    EXPECT_EQ(w->txtInvoice_Total->text(), "7.00");
    EXPECT_EQ(w->LblMessage->text(), "This check cannot be printed. It is out of balance by $7.00");
}

TEST_F(ChequeTexts, AmountsTheChequeCannotHoldAreRefusedAndNothingIsStored)
{
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    type(w->TxtFindBeneficiaire, QStringLiteral("inc"));
    enter(w->TxtFindBeneficiaire);
    ASSERT_EQ(w->LblContactNumber->text(), "ACME Fournisseur 0044");
    const QString tooLarge =
        QStringLiteral("This number is too large to be kept. Please correct it.");
    w->txtInvoice_Total->setFocus();
    type(w->txtInvoice_Total, QStringLiteral("123456789012345.67"));
    QTest::keyClick(w->txtInvoice_Total, Qt::Key_Tab);
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, tooLarge);
    EXPECT_EQ(w->txtInvoice_Total->text(), "123456789012345.67");
    // Mended before going on, as a person must: the refused box keeps the focus until then.
    w->txtInvoice_Total->clear();

    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    ed->TxtInvoice_Date->setFocus();
    type(ed->TxtInvoice_Date, QStringLiteral("0315"));
    enter(ed->TxtInvoice_Date);
    type(ed->txtFindGL, QStringLiteral("51"));
    enter(ed->txtFindGL);
    messages.clear();
    ed->txtNoTaxAmount->setFocus();
    type(ed->txtNoTaxAmount, QStringLiteral("99999999999999999999"));
    press(ed->CmdAddDetailLine);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, tooLarge);
    EXPECT_EQ(w->lines().count(), 0);
    EXPECT_EQ(db->probe().count("Transactions"), 0);
    EXPECT_EQ(db->probe().count("TrxDetail"), 0);
}

} // namespace
