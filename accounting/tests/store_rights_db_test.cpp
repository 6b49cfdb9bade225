// The stores that write the team's payments and reconcile its cheques hold the rights their
// windows check: called directly for a session that may not write, they write nothing.
#include "accounting/journal/receipt_store.h"
#include "accounting/registers/cheque_register.h"
#include "accounting/registers/register_shell.h"
#include "accounting/tests/cheque_fixture.h"
#include "core/values/write_refusal.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;
using core::Session;
using core::WriteRefusal;

namespace
{

// Seeds one outstanding cheque, one cashed cheque and one unpaid invoice, so each call in the test
// has a row it could change. A refusal therefore cannot be confused with a call that found nothing
// to do.
class StoreRights : public quorvane::testing::ChequeFixture
{
protected:
    void SetUp() override
    {
        ChequeFixture::SetUp();
        // Both rights are granted under the accounting position, because the test later copies
        // these permissions as its full set. Without the invoice right the closing payment would
        // be refused too.
        logIn(core::WithRightsChar(rights(), core::kAccountingPosition,
                                   core::kAccountingCheques | core::kAccountingInvoices));
        add({"C1", "0001", "En Circulation", 1000});
        // Already cashed, on a day within the month that list() asks for, so putting it back has
        // something to undo.
        add({"C2", "0002", "Encaissé", 500, "2024-01-31"});
        // The invoice total of 40 equals the 4000 cents that receipt() pays, so the payment
        // settles it in full. The assertion ends the set-up at once if the row cannot be inserted.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "Trx_Number, RecordType, Status, Obsolete, Trx_Date, Invoice_Total, "
                           "ContactNumber) VALUES ('ACME', 'F0000000001', '1', 'AR', ?, 0, "
                           "'2024-01-05', 40, ?)"),
            {QString::fromUtf8("À Recevoir"), contactNumber("Client", "0042")}))
            << db->probe().lastError().toStdString();
    }
    // The allowed types come from the session as it stands at the call. The test builds its lists
    // before it changes the user, so refused and permitted calls get the same parameters.
    cheque_sql::ListParams list(ChequeList type)
    {
        cheque_sql::ListParams p;
        p.team = QString::fromUtf8(kTeam);
        for (const AllowedType& t : AllowedContactTypes(Session(), RegisterKind::Cheques))
            p.allowedFrench << t.french;
        p.type = type;
        p.month = QStringLiteral("2024-01");
        return p;
    }
    // Reads the cheque back by its transaction number, because the register calls take a row
    // carrying the ID the database holds.
    ChequeRow row(const char* tn)
    {
        return ChequeRowAt(db->probe().rows(QStringLiteral("SELECT ID, Transaction_Number, "
                                                           "Invoice_Total, Trx_Date, "
                                                           "Trx_Printed_Date FROM Transactions "
                                                           "WHERE Transaction_Number = ?"),
                                            {QString::fromUtf8(tn)}),
                           0);
    }
    // Every stored value the calls could change.
    QString stored()
    {
        // The fixed order makes two snapshots comparable as plain text: they differ only when a
        // value or the number of rows does.
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT Transaction_Number, Status, Trx_Amount, Trx_Cashed_Date, "
                           "LastUpdatedBy FROM Transactions ORDER BY Transaction_Number"));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            for (int c = 0; c < rs.columnCount(); ++c)
                out << rs.value(r, c).toText();
        // Counting the detail rows reveals an insert there even when no column of Transactions
        // moved.
        out << QString::number(db->probe().count("TrxDetail"));
        return out.join(QLatin1Char('|'));
    }
    // Pays the seeded invoice in full and turns the store's outcome into a WriteRefusal, so that
    // the payment can stand in the same table of cases as the cheque calls.
    WriteRefusal receipt()
    {
        // A new store is built at each call, from the session as the current case has set it.
        ReceiptStore store(Session());
        const ReceiptInvoice invoice{
            QStringLiteral("1"),          QStringLiteral("F0000000001"), QString(),
            QStringLiteral("2024-01-05"), Money::fromCents(4000),        Money()};
        const Deposit deposit{QStringLiteral("D1"),
                              QStringLiteral("2024-01-20"),
                              {QStringLiteral("1000"), QStringLiteral("Banque")},
                              contactNumber("Client", "0042"),
                              QStringLiteral("Client")};
        switch (store.record(store.paymentStatements(invoice, Money::fromCents(4000), deposit,
                                                     QDateTime::currentDateTime()),
                             invoice.transactionNo, Money::fromCents(4000))) {
        case PaymentOutcome::ReadOnly:
            return WriteRefusal::ReadOnly;
        case PaymentOutcome::NoRight:
            return WriteRefusal::NoRight;
        // None means only that the call was not refused: a failed payment gives it as well. The
        // test therefore checks the invoice's status after the permitted payment. With no default
        // label, a compiler can warn when an outcome is added and not handled here.
        case PaymentOutcome::Recorded:
        case PaymentOutcome::Failed:
        case PaymentOutcome::Unknown:
        case PaymentOutcome::NotPending:
            break;
        }
        return WriteRefusal::None;
    }
};

TEST_F(StoreRights, ASessionThatMayNotWriteIsRefusedWithNothingWritten)
{
    // One register, built while the user holds both rights, serves every cheque case. The refusals
    // must therefore come from rights read at the call and not from a copy made here.
    ChequeRegister reg(Session());
    const auto outstanding = list(ChequeList::Outstanding);
    const auto cashed = list(ChequeList::Cashed);
    // Read once, before any call. The rows stay current through the refused cases because those
    // write nothing, and c1 is used again for the permitted call at the end.
    const ChequeRow c1 = row("C1"), c2 = row("C2");
    const QString end = QStringLiteral("2024-01-31");
    using Call = std::function<WriteRefusal()>;
    // The calls capture by reference and run later in this same function, while the lists and rows
    // they use still exist.
    const Call cash = [&] { return reg.cash(outstanding, "Trx_Number", false, c1, end).refused; };
    const Call cancel = [&] {
        return reg.cancel(outstanding, "Trx_Number", false, c1, end).refused;
    };
    const Call putBack = [&] { return reg.putBack(cashed, "Trx_Number", false, c2).refused; };
    const Call cashSelection = [&] {
        return reg.cashSelection(outstanding, "Trx_Number", false, {c1}, end).refused;
    };
    const Call cancelSelection = [&] {
        return reg.cancelSelection(outstanding, "Trx_Number", false, {c1}, end).refused;
    };
    const Call putBackSelection = [&] {
        return reg.putBackSelection(cashed, "Trx_Number", false, {c2}).refused;
    };
    const Call payment = [&] { return receipt(); };
    // A copy taken before the loop overwrites the session's permissions; it also restores them
    // afterwards.
    const QString everyRight = Session().UserPermissions;
    // The cheque right stays, so this case shows that it does not stand in for the invoice right
    // when a payment is recorded.
    const QString noInvoiceRight =
        core::WithRightsChar(everyRight, core::kAccountingPosition, core::kAccountingCheques);
    // The READONLY cases keep every right, so the user alone causes their refusal. The last case
    // reverses this: BOSS may write but lacks the right, hence NoRight and not ReadOnly.
    const struct {
        const char* name;
        const char* user;
        QString permissions;
        Call call;
        WriteRefusal refusal;
    } cases[] = {
        {"cash, read-only", "READONLY", everyRight, cash, WriteRefusal::ReadOnly},
        {"cancel, read-only", "READONLY", everyRight, cancel, WriteRefusal::ReadOnly},
        {"put back, read-only", "READONLY", everyRight, putBack, WriteRefusal::ReadOnly},
        {"cash a selection, read-only", "READONLY", everyRight, cashSelection,
         WriteRefusal::ReadOnly},
        {"cancel a selection, read-only", "READONLY", everyRight, cancelSelection,
         WriteRefusal::ReadOnly},
        {"put back a selection, read-only", "READONLY", everyRight, putBackSelection,
         WriteRefusal::ReadOnly},
        {"a customer's payment, read-only", "READONLY", everyRight, payment,
         WriteRefusal::ReadOnly},
        {"a customer's payment, without the invoice right", "BOSS", noInvoiceRight, payment,
         WriteRefusal::NoRight},
    };
    // Taken once for all cases, so a write made by one case also fails the comparisons of those
    // after it.
    const QString before = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session().CurrentUserID = QString::fromUtf8(c.user);
        Session().UserPermissions = c.permissions;
        // The answer and the stored values are checked separately, since a call could report a
        // refusal and still have written.
        EXPECT_EQ(c.call(), c.refusal);
        EXPECT_EQ(stored(), before);
    }

    // The same calls write for a user who holds the rights.
    Session().CurrentUserID = QStringLiteral("BOSS");
    // The last case left the session without the invoice right, so the full set is put back before
    // the permitted calls.
    Session().UserPermissions = everyRight;
    EXPECT_EQ(payment(), WriteRefusal::None);
    EXPECT_EQ(header(QStringLiteral("F0000000001"), "Status"), QString::fromUtf8("Encaissé"));
    const ChequeAction a = reg.cash(outstanding, "Trx_Number", false, c1, end);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(column("C1", "Status"), QString::fromUtf8("Encaissé"));
}

} // namespace
