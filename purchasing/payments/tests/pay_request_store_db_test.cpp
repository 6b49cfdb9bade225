// The payment-request window's reads on a real engine: the orders to pay with their typed-number
// form, the supplier's contact row, the accepted GL accounts and an order's cheques, each on the
// session's team.
#include "core/data/row_reader.h"
#include "purchasing/payments/pay_request_store.h"
#include "purchasing/po_store.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Rows go in through the fixture's probe and are read back through a store on a default Session,
// which these tests expect to be on team ACME.
class PayRequestReads : public pt::InventoryDbTest
{
protected:
    // A failed ASSERT leaves this helper but not the test that called it, so the engine's error
    // text is added to the failure message.
    void order(const QString& number, const QString& status = po_status::kIssued,
               const QString& team = "ACME", const QString& supplier = "Fournisseur A")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, ContactName) VALUES (?, ?, ?, 'PO', ?, '2026-03-01', ?)",
            {team, number, number, status, supplier}))
            << db->probe().lastError().toStdString();
    }
    // The one quantity serves as received and as still to be invoiced. An obsolete of -1 marks a
    // superseded version of the line.
    void line(const QString& number, int lineNumber, double toInvoice, int obsolete = 0,
              const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Obsolete, Qty_Ordered, Qty_Received, Qty_ToBe_Invoiced, InvoiceNumber) VALUES (?, ?, "
            "'PO', ?, ?, 10, ?, ?, 'N/A')",
            {team, number, lineNumber, obsolete, toInvoice, toInvoice}))
            << db->probe().lastError().toStdString();
    }
    // Keeps repeated numbers, so an order with two lines to pay appears twice. ASSERT cannot be
    // used in a function that returns a value, hence the EXPECT and the test of rs in the loop.
    QStringList listed(const QString& typed = QString())
    {
        const auto rs = PayRequestStore(Session()).list(typed);
        EXPECT_TRUE(rs.has_value());
        QStringList out;
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            out.append(rs->value(r, "Transaction_Number").toText());
        return out;
    }
};

TEST_F(PayRequestReads, TheListHoldsOneRowPerLineToPayOfIssuedOrders)
{
    // Entered before PP-000001, so that the expected order of the numbers has to come from the
    // read and not from the inserts.
    order("PP-000003");
    line("PP-000003", 1, 2);
    line("PP-000003", 2, 1);
    line("PP-000003", 3, 0); // nothing to pay on this line
    order("PP-000001");
    line("PP-000001", 1, 4);
    line("PP-000001", 2, 5, -1); // a superseded version puts nothing on the list
    order("PP-000002");
    // The current line has nothing to pay and the line with 7 is superseded, so the order stays
    // off the list although it is issued.
    line("PP-000002", 1, 0);
    line("PP-000002", 2, 7, -1);
    const QPair<QString, QString> others[] = {{"PP-000011", po_status::kComplete},
                                              {"PP-000012", po_status::kStored},
                                              {"PP-000013", po_status::kClosed}};
    // Each of these has 3 to pay, which leaves the status as the one reason for its absence.
    for (const auto& [number, status] : others) {
        order(number, status);
        line(number, 1, 3);
    }
    // The same number under another team, with a line to pay. Matching by number alone would give
    // PP-000003 a third row in the list and a fourth when it is typed.
    order("PP-000003", po_status::kIssued, "OTHER");
    line("PP-000003", 4, 9, 0, "OTHER");

    EXPECT_EQ(listed(), QStringList({"PP-000001", "PP-000003", "PP-000003"}));
    EXPECT_EQ(listed("   "), listed()) << "a blank find box lists";

    // A typed number: every current line of that order, whatever its status but "Mémorisé".
    const struct {
        // PP-000003 gives 3 rows because its line with nothing to pay now counts, and PP-000002
        // gives 1 because its superseded line still does not. Blanks around the number are
        // ignored, and a quote in it finds no row without making the read fail.
        const char* typed;
        int rows;
    } typed[] = {{" PP-000003 ", 3},
                 {"PP-000002", 1},
                 {"PP-000012", 0} /* Mémorisé */,
                 {"PP-000011", 1} /* Complet */,
                 {"PP-000013", 1} /* Fermé */,
                 {"PP-0'3", 0}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(listed(c.typed).size(), c.rows);
    }
}

TEST_F(PayRequestReads, TheSupplierRowIsReadWithinTheTeam)
{
    // One supplier for each team, each with its own payment terms, so both the contact and the
    // terms can be seen to stay within the team.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
        "AddressA, ContactName1, AddressA1, Langue1, TPSnumber, TVPnumber, PaymentTerms) VALUES "
        "('ACME', 'Fournisseur', 'F-1', 'ACME Fournisseur F-1', 'Quincaillerie', '1 rue A', "
        "'Comptes à payer', 'CP 12', 'Anglais', 'T-1', NULL, 'Net 30'), ('OTHER', 'Fournisseur', "
        "'F-2', 'OTHER Fournisseur F-2', 'Ailleurs', '', '', '', '', '', '', 'Net 10')"));
    PayRequestStore store(Session());
    // The leading blank must not keep the supplier from being found.
    const auto own = store.contact(" ACME Fournisseur F-1");
    ASSERT_TRUE(own && own->rowCount() == 1);
    const core::RowReader row(*own, 0);
    EXPECT_EQ(row.text("ContactName1"), QString::fromUtf8("Comptes à payer"));
    EXPECT_EQ(row.text("Langue1"), "Anglais");
    EXPECT_EQ(row.text("TPSnumber"), "T-1");
    // A missing number has to arrive as null and not as an empty text.
    EXPECT_TRUE(row.isNull("TVPnumber"));
    // The read itself succeeds and holds no row, which differs from a failed read, where the
    // optional is empty.
    const auto other = store.contact("OTHER Fournisseur F-2");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->rowCount(), 0) << "another team's supplier is not read";

    const auto terms = store.paymentTerms();
    ASSERT_TRUE(terms && terms->rowCount() == 1);
    EXPECT_EQ(terms->value(0, 0).toText(), "Net 30");
}

TEST_F(PayRequestReads, GLAccountsAreLookedUpAsTyped)
{
    PayRequestStore store(Session());
    // Compared with a filled optional, so a failed read cannot pass for an account that was not
    // found.
    EXPECT_EQ(store.glAccountExists("5100"), std::optional<bool>(false)) << "empty table";
    // The doubled quote is SQL's way to write one quote: the account stored is 51'00.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Location_GL (compte_gl) VALUES ('5100'), ('51''00'), ('EX-a')"));
    const struct {
        // Blanks around the text and the case of letters do not matter. Quotes are part of the
        // value looked up, so the last text is just an account that does not exist.
        const char* typed;
        bool found;
    } cases[] = {{"5100", true},  {" 5100 ", true}, {"51'00", true},       {"ex-A", true},
                 {"5200", false}, {"", false},      {"' OR 1=1 --", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(store.glAccountExists(QString::fromLatin1(c.typed)),
                  std::optional<bool>(c.found));
    }
    // The empty text was not found a moment ago. It is found now because a row holds an empty
    // account, so the field gets no special treatment.
    ASSERT_TRUE(db->probe().exec("INSERT INTO Location_GL (compte_gl) VALUES ('')"));
    EXPECT_EQ(store.glAccountExists("  "), std::optional<bool>(true))
        << "an empty account accepts the empty field";
}

TEST_F(PayRequestReads, AnOrdersChequesComeNewestFirst)
{
    // Several cheques carry the order's number, told apart by the invoice they pay.
    const auto cheque = [&](const QString& number, const QString& date, const FieldValue& total,
                            const QString& type = "AP", const QString& team = "ACME") {
        // Static, so the count goes on from call to call and gives each row its own Trx_Number and
        // Invoice_Number although several share the order's number.
        static int n = 0;
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, Invoice_Total, Invoice_Number) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {team, number, QString("C%1").arg(++n), type, QString::fromUtf8("Encaissé"), date,
             total, QString("F-%1").arg(n)}))
            << db->probe().lastError().toStdString();
    };
    // The dates go in as the 2nd, the 9th and the 5th, so neither the order of entry nor its
    // reverse gives the expected result. The one without a total must be listed too.
    cheque("PP-000001", "2026-03-02", 10.0);
    cheque("PP-000001", "2026-03-09", FieldValue());
    cheque("PP-000001", "2026-03-05", 2.5);
    // This row and the next two differ from the wanted ones in record type, team or order number.
    // Their dates fall among the wanted dates, so a missing condition would show in the list.
    cheque("PP-000001", "2026-03-07", 1.0, "PO");
    cheque("PP-000001", "2026-03-08", 1.0, "AP", "OTHER");
    cheque("PP-000002", "2026-03-08", 1.0);
    // The trailing blank must not keep the cheques from being found.
    const auto rs = PayRequestStore(Session()).cheques("PP-000001 ");
    ASSERT_TRUE(rs.has_value());
    QStringList dates;
    for (int r = 0; r < rs->rowCount(); ++r)
        dates.append(rs->value(r, "Trx_Date").toText());
    EXPECT_EQ(dates, QStringList({"2026-03-09", "2026-03-05", "2026-03-02"}));
    EXPECT_TRUE(rs->hasColumn("Trx_Cashed_Date")) << "every column of the rows";
}

} // namespace
