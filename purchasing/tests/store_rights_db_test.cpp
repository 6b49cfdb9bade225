// The stores that number, save and receive purchase orders refuse the read-only user whoever
// calls them, as their windows do, and write nothing for it.
#include "core/data/row_reader.h"
#include "purchasing/po_store.h"
#include "purchasing/receiving/receiving_store.h"
#include "purchasing/tests/inventory_support.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Seeds one issued order, PP-000001, with a single line of 5 ordered and 0 received. The cases
// share this one order, so a write by one of them is visible to those that run after it.
class POStoreRights : public pt::InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, ContactName) VALUES ('ACME', 'PP-000001', 'PP-000001', 'PO', ?, "
            "'2026-03-01', 'Fournisseur A')",
            {po_status::kIssued}))
            << db->probe().lastError().toStdString();
        // Revision 0 and Obsolete 0 go with a line that currentLines() returns; the test asserts
        // that exactly one row comes back before it uses the row's ID.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Revision, Obsolete, Qty_Ordered, Qty_Received, Qty_Received_Today, Qty_Invoiced, "
            "Item_Number, InvoiceNumber) VALUES ('ACME', 'PP-000001', 'PO', 1, 0, 0, 5, 0, 0, "
            "0, 'IT-1', 'N/A')"))
            << db->probe().lastError().toStdString();
    }
    // Every stored value the calls could change.
    QString stored()
    {
        // Flattens both tables into one text, so a changed value, an added row or a removed row
        // makes two snapshots differ. The ORDER BY clauses keep the row order stable; without them
        // equal data could compare as different.
        QStringList out;
        for (const char* sql :
             {"SELECT Transaction_Number, RecordType, Status, Reason, LastUpdatedBy FROM "
              "Transactions ORDER BY Transaction_Number, ID",
              "SELECT Transaction_Number, Line_Number, RecordType, Revision, Obsolete, "
              "Qty_Ordered, Qty_Received, LastUpdatedBy FROM TrxDetail ORDER BY ID"}) {
            const core::Recordset rs = db->probe().rows(QString::fromUtf8(sql));
            for (int r = 0; r < rs.rowCount(); ++r)
                for (int c = 0; c < rs.columnCount(); ++c)
                    out << rs.value(r, c).toText();
        }
        return out.join(QLatin1Char('|'));
    }
    core::Recordset lines() { return *POStore(Session()).currentLines("PP-000001"); }
};

TEST_F(POStoreRights, TheReadOnlyUserIsRefusedWithNothingWritten)
{
    const core::Recordset current = lines();
    ASSERT_EQ(current.rowCount(), 1);
    const qint64 id = current.value(0, "ID").toInteger();
    const POColumns reason{{"Reason", FieldValue(QStringLiteral("urgent"))}};
    // 8 differs from the seeded 5, so an update in place shows up in stored(). Writing 5 again
    // would leave the quantity column as it was.
    const POColumns quantity{{"Qty_Ordered", FieldValue(qint64(8))}};
    // Each call returns whether it was refused as the read-only user's.
    using Call = std::function<bool(POStore&)>;
    // Sends the line statements and the header statement through one write() call. Only the
    // ReadOnly outcome counts as refused: another failure returns false here, and the snapshot
    // comparison then has to expose it.
    const auto save = [](POStore& s, const core::SqlBatch& lineStatements,
                         const POColumns& header) {
        return s.write(s.saveBatch("PP-000001", po_status::kIssued, lineStatements,
                                   s.headerSaveStatement("PP-000001", po_status::kIssued, header)),
                       true) == POWriteOutcome::ReadOnly;
    };
    const struct {
        const char* name;
        Call call;
    } cases[] = {
        {"numbering a new order",
         [](POStore& s) {
             // An empty number stands for the refusal, as this call returns no outcome value.
             return s.reserveNumber({"F-1", po_status::kStored}).isEmpty();
         }},
        {"saving the header", [&](POStore& s) { return save(s, {}, reason); }},
        {"adding a line",
         [&](POStore& s) {
             return save(s, {s.newLineStatement("PP-000001", "F-1", 2, quantity)}, reason);
         }},
        {"changing a line in place",
         [&](POStore& s) {
             return save(
                 s, {s.lineUpdateStatement(id, quantity), s.lineStillCurrentGuard("PP-000001", id)},
                 reason);
         }},
        {"revising a line",
         [&](POStore& s) {
             return save(s, s.reviseStatements(id, "2026-03-02 10:00:00", 1, quantity), reason);
         }},
        {"receiving a line",
         [&](POStore&) {
             // Reads the line again at the time of the call. In the buyer's pass the cases before
             // this one have already changed and revised the line, so the row read at the start of
             // the test would be out of date.
             const core::Recordset now = lines();
             return ReceivingStore(Session())
                        .receive(ReceiptLine::fromRow(core::RowReader(now, 0)),
                                 ItemDecimal::parse("2"), QDate::currentDate())
                        .outcome == ReceiptOutcome::ReadOnly;
         }},
    };
    // One snapshot serves the whole loop, since no refused call may change anything.
    const QString before = stored();
    Session().CurrentUserID = QStringLiteral("READONLY");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        POStore store(Session());
        EXPECT_TRUE(c.call(store));
        EXPECT_EQ(stored(), before);
    }

    // The buyer's same calls write.
    Session().CurrentUserID = QStringLiteral("BUYER");
    // The buyer's cases run in array order and build on each other's writes, so the snapshot is
    // taken again before each one. Every case, numbering included, must alter a column that
    // stored() selects.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        POStore store(Session());
        const QString was = stored();
        EXPECT_FALSE(c.call(store));
        EXPECT_NE(stored(), was);
    }
}

} // namespace
