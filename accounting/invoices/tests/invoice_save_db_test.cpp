// One invoice through the window's rules on a real engine: what a save stores, a save whose
// batch fails, erased lines that never return, the invoice number's uniqueness, who may open
// which invoice, and a cancel that another user's payment overtook.
#include "accounting/invoices/form_factures_logic.h"
#include "accounting/tests/failing_batches.h"
#include "accounting/tests/invoice_fixture.h"
#include "core/data/server_call.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;
using core::Session;
using quorvane::testing::FailingBatches;

namespace
{

// Shared set-up for the tests below. They drive the invoice through the logic object's own calls,
// then mostly read the rows straight from the database through the probe, so an expectation on
// stored data does not rest on what the object remembers.
class InvoiceSave : public quorvane::testing::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        logic = std::make_unique<FormFacturesLogic>(Session());
        logic->firstActivation();
    }
    // With a quantity of one the unit price equals the amount: 1000 cents gives 1 x 10.00.
    // ComputeForward comes last because it works from the values set before it.
    LineEditorValues line(const char* account, int cents, const char* description = "")
    {
        LineEditorValues v;
        v.account = QString::fromLatin1(account);
        v.amount = Money::fromCents(cents);
        v.quantity = LineDecimal::fromInt(1);
        v.unitPrice = LineDecimal::fromMoney(v.amount);
        v.description = QString::fromUtf8(description);
        v.tax1Applies = v.tax2Applies = true;
        ComputeForward(v, logic->taxes());
        return v;
    }
    // A new invoice for Roy with lines of these amounts, in balance, ready to save.
    void newInvoice(std::initializer_list<int> cents, const char* number = "1043")
    {
        logic->startNew(QDate(2026, 12, 1));
        // An ASSERT inside a helper leaves only the helper. If this load fails, the failure is
        // recorded but the calling test goes on with an invoice that has no lines.
        ASSERT_EQ(logic->loadCustomer(contactNumber("Client", "0042")), Outcome::Done);
        // The label keeps its leading space here; the saves below store it as "À Émettre".
        logic->header.statusLabel = QStringLiteral(" ToBeIssued");
        logic->header.trxNumber = QString::fromLatin1(number);
        // Position 0 adds a new line, while any other position edits the line standing there.
        for (int c : cents)
            logic->lines.apply(line("4000", c), 0, logic->header.date, "BOSS");
        // Adding a line does not touch the header total, so it is copied from the computed totals
        // after the last line. Tests that later change an amount must repeat this step to keep the
        // invoice in balance.
        logic->header.total = logic->totals().withTax.toText();
    }
    // Reads the lines held in memory, in their shown order, so call show() first when the stored
    // state is what matters.
    QList<int> shownLineNumbers()
    {
        QList<int> out;
        for (const DetailLine& l : logic->lines.rows())
            out << l.Line_Number;
        return out;
    }
    std::unique_ptr<FormFacturesLogic> logic;
};

TEST_F(InvoiceSave, NewInvoiceStoresHeaderAndLinesUnderAReservedNumber)
{
    newInvoice({1000, 2000});
    ASSERT_EQ(logic->save(false), Outcome::Done);
    const QString tn = logic->header.transactionNumber;
    EXPECT_EQ(tn, QStringLiteral("F0000000001"));
    EXPECT_EQ(header(tn, "Status"), QStringLiteral("À Émettre"));
    EXPECT_EQ(header(tn, "RecordType"), QStringLiteral("AR"));
    EXPECT_EQ(header(tn, "Trx_Number"), QStringLiteral("1043"));
    EXPECT_EQ(header(tn, "ContactName"), QStringLiteral("Anne Roy"));
    // The two lines make 30.00 before tax; the remaining 4.64 is the two taxes.
    EXPECT_EQ(Money::fromText(header(tn, "Invoice_Total")), Money::fromCents(3464));
    // Empty while the invoice is still to be issued, which gives the print date checked after the
    // second save its meaning.
    EXPECT_TRUE(header(tn, "Trx_Printed_Date").isEmpty());
    EXPECT_EQ(
        db->probe().count("TrxDetail", "Transaction_Number = ? AND Tax1GLaccount = '2310'", {tn}),
        2);
    EXPECT_FALSE(logic->lines.anyPending());

    // Only the remark changes: the header alone; issuing dates the print.
    logic->header.reason = QStringLiteral("l'été");
    logic->header.statusLabel = QStringLiteral(" UnPaid");
    ASSERT_EQ(logic->save(true), Outcome::Done);
    EXPECT_EQ(header(tn, "Reason"), QStringLiteral("l'été"));
    EXPECT_EQ(header(tn, "Status"), QStringLiteral("À Recevoir"));
    EXPECT_EQ(header(tn, "Trx_Printed_Date"), QDate::currentDate().toString(Qt::ISODate));
    // Still one header row: the second save updated the invoice instead of adding another.
    EXPECT_EQ(db->probe().count("Transactions"), 1);
}

TEST_F(InvoiceSave, FailedBatchKeepsEverythingPendingAndTheRetryReusesTheNumber)
{
    auto failing = std::make_shared<FailingBatches>(Session().dataServer);
    // The logic was built in SetUp, before this swap, so the test also depends on it finding the
    // data server through the session at the time of the call, not through a pointer kept from
    // earlier.
    Session().dataServer = failing;
    // Only batches are refused. Loading the customer and reserving a number still work, which is
    // why the failed save below already leaves a number in the header.
    failing->failing = true;
    newInvoice({1000, 2000});
    EXPECT_EQ(logic->save(false), Outcome::Failed);
    const QString reserved = logic->header.transactionNumber;
    EXPECT_EQ(reserved, QStringLiteral("F0000000001"));
    // Lines still pending and an invoice still new are what make the retry send the whole invoice
    // again and not just a part of it.
    EXPECT_TRUE(logic->lines.anyPending());
    EXPECT_TRUE(logic->isNew());
    EXPECT_EQ(db->probe().count("TrxDetail"), 0);

    failing->failing = false;
    ASSERT_EQ(logic->save(false), Outcome::Done);
    EXPECT_EQ(logic->header.transactionNumber, reserved);
    // One header after two attempts shows that the failed one left nothing behind.
    EXPECT_EQ(db->probe().count("Transactions"), 1);
    EXPECT_EQ(header(reserved, "Status"), QStringLiteral("À Émettre"));
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {reserved}), 2);
}

TEST_F(InvoiceSave, AnErasedLineNeverReturns)
{
    newInvoice({1000, 2000});
    ASSERT_EQ(logic->save(false), Outcome::Done);
    const QString tn = logic->header.transactionNumber;

    // Erase the last line, save, show again.
    LineEditorValues zero = logic->lines.editorValues(2);
    // A line is erased by applying zero amounts and a zero quantity at its position; there is no
    // separate call for it.
    zero.amount = zero.tax1 = zero.tax2 = zero.lineTotal = Money();
    zero.quantity = LineDecimal();
    logic->lines.apply(zero, 2, logic->header.date, "BOSS");
    logic->header.total = logic->totals().withTax.toText();
    ASSERT_EQ(logic->save(false), Outcome::Done);
    ASSERT_EQ(logic->show(tn), Outcome::Done);
    EXPECT_EQ(shownLineNumbers(), QList<int>({1}));

    // A new line takes a number above the erased one.
    logic->lines.apply(line("4100", 500, "added"), 0, logic->header.date, "BOSS");
    logic->header.total = logic->totals().withTax.toText();
    ASSERT_EQ(logic->save(false), Outcome::Done);
    ASSERT_EQ(logic->show(tn), Outcome::Done);
    // The new line gets 3 and not 2, because the erased row stays in the table and keeps its
    // number.
    EXPECT_EQ(shownLineNumbers(), QList<int>({1, 3}));

    // Editing the new line rewrites its own row only.
    LineEditorValues edited = logic->lines.editorValues(2);
    edited.description = QStringLiteral("edited");
    // Position and line number differ here: the line numbered 3 stands at position 2, and apply
    // and editorValues take the position.
    logic->lines.apply(edited, 2, logic->header.date, "BOSS");
    ASSERT_EQ(logic->save(false), Outcome::Done);
    ASSERT_EQ(logic->show(tn), Outcome::Done);
    EXPECT_EQ(shownLineNumbers(), QList<int>({1, 3}));
    EXPECT_EQ(logic->lines.rows()[1].Description1, QStringLiteral("edited"));
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ? AND Deleted = 1", {tn}), 1);
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {tn}), 3);
}

TEST_F(InvoiceSave, InvoiceNumberIsUniqueAmongTheTeamsInvoices)
{
    newInvoice({1000}, "A-1");
    ASSERT_EQ(logic->save(false), Outcome::Done);
    newInvoice({2000}, "A-1");
    EXPECT_EQ(logic->numberIsDuplicate("A-1"), std::optional<bool>(true));
    EXPECT_EQ(logic->numberIsDuplicate("a-1"), std::optional<bool>(true)) << "whatever its case";
    // The save makes the check itself, so the refusal does not depend on numberIsDuplicate having
    // been called first.
    EXPECT_EQ(logic->save(false), Outcome::Duplicate);
    // The partial unique key refuses a second one however it comes.
    EXPECT_FALSE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Trx_Number, Obsolete) VALUES ('ACME', 'F9', 'AR', 'A-1', 0)")));
    // A supplier cheque, an obsolete row and another team may carry it.
    EXPECT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Trx_Number, Obsolete) VALUES ('ACME', 'C9', 'AP', 'A-1', 0), "
                       "('ACME', 'F8', 'AR', 'A-1', 1), ('OTHER', 'F1', 'AR', 'A-1', 0)")));
    // The same unsaved invoice goes through once its number changes, so a refusal for a duplicate
    // leaves it ready for another try.
    logic->header.trxNumber = QStringLiteral("A-2");
    EXPECT_EQ(logic->save(false), Outcome::Done);
}

TEST_F(InvoiceSave, OpenersSeeOnlyTheirTeamAndAllowedTypes)
{
    // Each row differs from an ordinary invoice in one respect: the first belongs to another team,
    // the second has another contact type, and the third has an empty status.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Status, ContactType, Obsolete) VALUES ('OTHER', 'F0000000007', 'AR', "
                       "'À Émettre', 'Client', 0), ('ACME', 'F0000000008', 'AR', 'À Émettre', "
                       "'Fournisseur', 0), ('ACME', 'F0000000009', 'AR', '', 'Client', 0)")));
    EXPECT_EQ(logic->show("F0000000007"), Outcome::NotFound);
    EXPECT_EQ(logic->show("F0000000008"), Outcome::NotFound);
    // An empty stored status is shown locked.
    ASSERT_EQ(logic->show("F0000000009"), Outcome::Done);
    EXPECT_TRUE(logic->isLocked);

    // A customer of a type the user may not invoice, or of no contact, leaves no customer.
    logic->startNew(QDate(2026, 12, 1));
    // A valid customer is loaded first, so that the empty fields below prove a refused load clears
    // the earlier choice.
    ASSERT_EQ(logic->loadCustomer(contactNumber("Client", "0042")), Outcome::Done);
    EXPECT_EQ(logic->loadCustomer(contactNumber("Fournisseur", "0044")), Outcome::NotFound);
    EXPECT_TRUE(logic->header.contactNumber.isEmpty());
    EXPECT_TRUE(logic->customer.ContactName.isEmpty());
    EXPECT_EQ(logic->loadCustomer(QStringLiteral("ACME Client 9999")), Outcome::NotFound);

    // Name parts with an apostrophe or a percent sign are plain search text.
    const auto found = logic->searchCustomers(0, QStringLiteral("o'neil"), QString());
    ASSERT_TRUE(found);
    ASSERT_EQ(found->rowCount(), 1);
    EXPECT_EQ(found->value(0, QStringLiteral("ContactName")).toText(), QStringLiteral("O'Neil"));
    EXPECT_EQ(logic->searchCustomers(0, QStringLiteral("%"), QString())->rowCount(), 2);
}

TEST_F(InvoiceSave, CancelRefusedOnceAnotherUserRecordedAPayment)
{
    newInvoice({1000});
    logic->header.statusLabel = QStringLiteral(" UnPaid");
    ASSERT_EQ(logic->save(true), Outcome::Done);
    const QString tn = logic->header.transactionNumber;
    // Shown again before the payment is inserted, so what the logic holds predates the payment and
    // cancel can learn of it only from the database.
    ASSERT_EQ(logic->show(tn), Outcome::Done);
    // Meanwhile a receipt records a payment.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                       "Revision, Line_Number, DebitAmount, Deleted) VALUES ('ACME', ?, 'AR', -1, "
                       "1, 5, 0)"),
        {tn}));
    EXPECT_EQ(logic->cancel(), Outcome::ChangedMeanwhile);
    // The refused cancel must leave the stored status alone.
    EXPECT_EQ(header(tn, "Status"), QStringLiteral("À Recevoir"));

    // Once the payment line is marked deleted it no longer counts, and the same cancel goes
    // through without showing the invoice again.
    ASSERT_TRUE(
        db->probe().exec(QStringLiteral("UPDATE TrxDetail SET Deleted = 1 WHERE Revision = -1")));
    EXPECT_EQ(logic->cancel(), Outcome::Done);
    EXPECT_EQ(header(tn, "Status"), QStringLiteral("Annulé"));
    // The note is stored on any invoice shown, cut to its width.
    EXPECT_EQ(logic->saveNote(QStringLiteral("  l'appel ") + QString(600, QLatin1Char('x'))),
              Outcome::Done);
    // Without its two leading spaces the note is 8 + 600 = 608 characters, and 500 of them are
    // kept.
    EXPECT_EQ(header(tn, "YellowSticker").size(), 500);
    EXPECT_TRUE(header(tn, "YellowSticker").startsWith(QStringLiteral("l'appel x")));
    // An erase names only an invoice still to be issued.
    EXPECT_EQ(logic->erase(), Outcome::ChangedMeanwhile);
}

} // namespace
