// The contact card's cheque history and line history opening a supplier's cheque in the cheque
// window, offscreen on a real engine, as a person clicks them.
#include "accounting/cheques/form_cheques.h"
#include "accounting/cheques/tests/cheque_window_fixture.h"
#include "contacts/history/contact_history_panel.h"
#include "contacts/window/contacts_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::FormCheques;

namespace
{

// Stores one cheque and one ledger line for a supplier, shows that supplier on the contact card,
// then clicks a row in the cheque grid and one in the line grid. Both clicks must show the same
// cheque. The window found after the first click is reused for the second, so it must stay open in
// between.
class CardCheques : public quorvane::testing::ChequeWindowFixture
{
protected:
    // Item views take mouse input on their viewport, and visualRect answers in its coordinates.
    // The column must be shown, since a hidden cell has an empty rectangle.
    static void clickCell(QTableView* g, int row, int column)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, column)).center());
        processEvents();
    }
};

TEST_F(CardCheques, ASuppliersChequeOpensFromItsChequeListAndFromItsLines)
{
    // The amount is in cents: 5000 is the 50 debited by the line below.
    add({"C1", "0101", "En Circulation", 5000});
    const QString supplier = contactNumber("Fournisseur", "0044");
    // The line joins the cheque through C1 and the supplier through the bound number; its date
    // lies inside the period typed later.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                       "Line_Number, InvoiceNumber, DebitGLAccount, CreditGLAccount, "
                       "GLaccountName, DebitAmount, CreditAmount, ContactNumber, Deleted, "
                       "EffectiveDate) VALUES ('ACME', 'C1', 'AP', 1, 'N/A', '5100', '1000', "
                       "'Fournitures', 50, 0, ?, 0, '2024-01-10')"),
        {supplier}))
        << db->probe().lastError().toStdString();
    auto* card = qobject_cast<contacts::ContactsForm*>(host->ShowChildWindow("ContactsForm"));
    ASSERT_TRUE(card);
    processEvents();
    find<QLineEdit>(card, "TxtContactNumber")->setText(supplier);
    find<QPushButton>(card, "CmdShowDetails")->click();
    processEvents();

    press(find<QPushButton>(card, "CmdListCheques"));
    QTableView* cheques = card->history().grid(contacts::ContactHistoryPanel::Cheques);
    ASSERT_EQ(cheques->model()->rowCount(), 1);
    clickCell(cheques, 0, 1);
    auto* w = qobject_cast<FormCheques*>(host->FindChildWindow("FormCheques"));
    ASSERT_TRUE(w);
    // The streamed text is evaluated only on failure, so back() is never called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    EXPECT_EQ(w->TxtTransaction_Number->text(), "C1");
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");

    // The same cheque from its line, over the period typed on the card.
    w->TxtTransaction_Number->clear();
    find<QLineEdit>(card, "txtDateDebut")->setText("2024-01-01");
    find<QLineEdit>(card, "txtDateFin")->setText("2024-12-31");
    find<QPushButton>(card, "CmdShowExpenses")->click();
    processEvents();
    QTableView* lines = card->history().grid(contacts::ContactHistoryPanel::Lignes);
    ASSERT_EQ(lines->model()->rowCount(), 1);
    clickCell(lines, 0, 1);
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    // The box was emptied before this click, so C1 must have been filled in again.
    EXPECT_EQ(w->TxtTransaction_Number->text(), "C1");
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");
}

} // namespace
