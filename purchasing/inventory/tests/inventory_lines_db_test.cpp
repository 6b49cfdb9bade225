// An item's purchase-order lines and invoice lines as the order, receiving and invoice windows
// store them.
#include "purchasing/inventory/inventory_frm_logic.h"
#include "purchasing/inventory_store.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Writes order and invoice rows straight into Transactions and TrxDetail through db->probe(), then
// reads them back through InventoryStore, so the tests show which rows its queries keep and in
// what order. A test first writes the headers, then lines under the same transaction numbers, and
// compares whole columns of the result. Sales lines take one more step through
// SalesRowsWithUnitPrice, which works out the unit price from the quantity and amount read.
class ItemLines : public pt::InventoryDbTest
{
protected:
    void header(const QString& number, const QString& type, const QString& status,
                const QString& date, const QString& team = "ACME", const QString& trx = QString())
    {
        // ASSERT_TRUE compiles only in a function returning void, so these helpers return nothing.
        // A failure leaves the helper, not the test that called it.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Date, Trx_Number, ContactNumber, ContactName) VALUES (?, ?, ?, ?, ?, ?, 'C1', "
            "'Supplier')",
            {team, number, type, status, date, trx}))
            << db->probe().lastError().toStdString();
    }
    // The line's RecordType is 'PO' whatever type its header has, and the ordered quantity is
    // fixed at 10. Pass -1 as obsolete for a version that a later one replaced, 0 for the current
    // one.
    void orderLine(const QString& number, const QString& item, int obsolete, double received,
                   const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Item_Number, "
            "Obsolete, Qty_Ordered, Qty_Received, UnitPrice) VALUES (?, ?, 'PO', ?, ?, 10, ?, "
            "2.5)",
            {team, number, item, obsolete, received}))
            << db->probe().lastError().toStdString();
    }
    // An item line as the invoice window writes it: no Obsolete, no ordered quantity.
    void invoiceLine(const QString& number, const QString& item, double qty, double amount,
                     int deleted = 0)
    {
        // The item number goes into Reference, not Item_Number, so salesLines has to look for it
        // there. A filter on Obsolete = 0 would lose these lines, since NULL does not equal 0.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Revision, "
            "Reference, Qty_Paid, CreditAmount, Deleted, Obsolete) VALUES ('ACME', ?, 'AR', 0, ?, "
            "?, ?, ?, NULL)",
            {number, item, qty, amount, deleted}))
            << db->probe().lastError().toStdString();
    }
    // Keeps the order of the rows, so comparing with a list checks the sorting too.
    static QStringList column(const core::Recordset& rs, const char* name)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.append(rs.value(r, QString::fromLatin1(name)).toText());
        return out;
    }
};

TEST_F(ItemLines, OrderLinesAreTheCurrentVersionsOfTheTeamsOrders)
{
    // Inserted as 3, 1, 2, so the ascending order expected below cannot come from the order of
    // insertion.
    header("PP-000003", "PO", "Engagé", "2026-03-01");
    header("PP-000001", "PO", "Engagé", "2026-01-01");
    header("PP-000002", "PO", QStringLiteral("Mémorisé"), "2026-02-01");
    // Its line below is an ordinary current one, so only this header can keep it out of both
    // results.
    header("PP-000004", "XX", "Incomplet", "2026-04-01");
    header("PP-000009", "PO", "Engagé", "2025-01-01", "ZETA");
    // A line revised twice, then received: only its latest version counts.
    orderLine("PP-000001", "O'Brien-1", -1, 0);
    orderLine("PP-000001", "O'Brien-1", -1, 0);
    orderLine("PP-000001", "O'Brien-1", -1, 0);
    orderLine("PP-000001", "O'Brien-1", 0, 4);
    orderLine("PP-000002", "O'Brien-1", 0, 0);
    orderLine("PP-000003", "O'Brien-1", 0, 1);
    orderLine("PP-000004", "O'Brien-1", 0, 0);
    orderLine("PP-000003", "OTHER", 0, 0);
    // Another team's line under a number and item the team also has.
    orderLine("PP-000001", "O'Brien-1", 0, 9, "ZETA");
    orderLine("PP-000009", "O'Brien-1", 0, 9, "ZETA");

    InventoryStore store(Session());
    const auto open = store.orderLines("O'Brien-1", true);
    ASSERT_TRUE(open);
    // Passing true drops the memorised order PP-000002 but keeps orders already received in part.
    EXPECT_EQ(column(*open, "Transaction_Number"), (QStringList{"PP-000001", "PP-000003"}));
    // The 4 comes from the one current version of the PP-000001 line; its three obsolete versions
    // hold 0. A ZETA line let in by mistake would show as a 9.
    EXPECT_EQ(column(*open, "Qty_Received"), (QStringList{"4", "1"}));
    const auto all = store.orderLines("O'Brien-1", false);
    ASSERT_TRUE(all);
    EXPECT_EQ(column(*all, "Transaction_Number"),
              (QStringList{"PP-000001", "PP-000002", "PP-000003"}));
    // An unknown item gives a result without rows, not a failed call, so it can be dereferenced.
    EXPECT_EQ(store.orderLines("NONE", false)->rowCount(), 0);
}

TEST_F(ItemLines, SalesLinesReadTheInvoiceWindowsQuantityAndAmount)
{
    // F-2 goes in before F-1, yet 1001 must come first in the result.
    header("F-2", "AR", QStringLiteral("Émis"), "2026-02-01", "ACME", "1002");
    header("F-1", "AR", QStringLiteral("Émis"), "2026-01-01", "ACME", "1001");
    header("F-3", "AR", QStringLiteral("Annulé"), "2026-03-01", "ACME", "1003");
    header("F-4", "AR", QStringLiteral("Émis"), "2026-04-01", "ACME", "1004");
    invoiceLine("F-2", "A-1", 3, 10);
    invoiceLine("F-1", "A-1", 0, 10);
    invoiceLine("F-3", "A-1", 1, 5);    // a cancelled invoice
    invoiceLine("F-4", "A-1", 1, 5, 1); // a deleted line
    const auto rs = InventoryStore(Session()).salesLines("A-1");
    ASSERT_TRUE(rs);
    const core::Recordset lines = SalesRowsWithUnitPrice(*rs);
    EXPECT_EQ(column(lines, "Trx_Number"), (QStringList{"1001", "1002"}));
    EXPECT_TRUE(lines.value(0, "UnitPrice").isNull()); // a zero quantity divides nothing
    // F-2 is row 1: 10 over 3, to four decimals.
    EXPECT_EQ(ItemDecimal::fromStored(lines.value(1, "UnitPrice")).fixed(4), "3.3333");
    EXPECT_EQ(ItemDecimal::fromStored(lines.value(1, "Qty_Paid")).general(), "3");
}

} // namespace
