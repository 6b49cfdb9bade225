// Receipts against an issued order's lines: each one a new current version of the line written
// in one batch with the order's completion, refused on orders that are not issued and on a
// line another clerk received first.
#include "core/data/row_reader.h"
#include "core/testing/forwarding_data_server.h"
#include "purchasing/po_store.h"
#include "purchasing/receiving/receiving_store.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Read once at program start, so the stamps written by the fixture and the day passed to the store
// agree even when a run crosses midnight.
const QDate kToday = QDate::currentDate();

QString day(const QDate& d)
{
    return d.toString("yyyy-MM-dd");
}

// The helpers insert and check rows with direct SQL through the probe, while the receipts go
// through ReceivingStore, so a mistake in the store cannot hide behind its own reading. The
// helpers that use ASSERT must return void, and a failed ASSERT there leaves the helper, not the
// test that called it.
class Receiving : public pt::InventoryDbTest
{
protected:
    // Every order gets the same Trx_Date, so where a test looks at the sequence of orders, that
    // date cannot be what decides it.
    void order(const QString& number, const QString& status = po_status::kIssued,
               const QString& team = "ACME", const QString& supplier = "Fournisseur A")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Trx_Date, ContactName) VALUES (?, ?, ?, 'PO', ?, '2026-03-01', ?)",
            {team, number, number, status, supplier}))
            << db->probe().lastError().toStdString();
    }
    // A current line version; lastUpdated empty for a line written today.
    void line(const QString& number, int lineNumber, double ordered, double received = 0,
              double receivedToday = 0, const QString& lastUpdated = QString(), double invoiced = 0,
              const QString& team = "ACME", const QString& receptionDay = QString())
    {
        const QString stamp = lastUpdated.isEmpty() ? day(kToday) + " 08:00:00" : lastUpdated;
        // The quantity still to receive is derived from the other two, so a test cannot start from
        // a line that contradicts itself. The type starts as PO, which lets a test see a receipt
        // change it, and the reception date stays null unless one is given.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
            "Obsolete, Qty_Ordered, Qty_Received, Qty_Received_Today, Qty_Invoiced, "
            "Qty_ToBe_Received, Item_Number, Description1, LastUpdatedDate, Date_Reception, "
            "InvoiceNumber) VALUES (?, ?, 'PO', ?, 0, ?, ?, ?, ?, ?, ?, 'Vis', ?, ?, 'N/A')",
            {team, number, lineNumber, ordered, received, receivedToday, invoiced,
             ordered - received, QString("IT-%1").arg(lineNumber), stamp,
             receptionDay.isEmpty() ? FieldValue() : FieldValue(receptionDay)}))
            << db->probe().lastError().toStdString();
    }
    // Reads the line through POStore, as a clerk's window would, with the values the store later
    // compares. A missing line fails the test but still returns an empty ReceiptLine, so the
    // caller runs on.
    ReceiptLine current(const QString& number, int lineNumber)
    {
        const auto rs = POStore(Session()).currentLines(number);
        EXPECT_TRUE(rs.has_value());
        // EXPECT does not stop the function, so the loop checks rs itself before using it.
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            if (rs->value(r, "Line_Number").toInteger() == lineNumber)
                return ReceiptLine::fromRow(core::RowReader(*rs, r));
        ADD_FAILURE() << "no current line " << lineNumber;
        return {};
    }
    // Reads the line afresh for each receipt. Two calls in a row therefore both succeed, where
    // reusing the first line read would end in LineChanged.
    ReceiptResult receive(const QString& number, int lineNumber, const char* typed)
    {
        return ReceivingStore(Session()).receive(current(number, lineNumber),
                                                 ItemDecimal::parse(typed), kToday);
    }
    // The line's current version: one row, or a failure.
    QList<FieldValue> stored(const QString& number, int lineNumber, const QString& columns)
    {
        // The column list is joined into the statement as text, since column names cannot be bound
        // as parameters; the values are bound.
        const core::Recordset rows = db->probe().rows(
            "SELECT " + columns +
                " FROM TrxDetail WHERE NoOrganisme = 'ACME' AND Transaction_Number = ? AND "
                "Line_Number = ? AND Obsolete = 0",
            {number, lineNumber});
        EXPECT_EQ(rows.rowCount(), 1) << "one current version";
        QList<FieldValue> out;
        // Unless exactly one row was found the list stays empty. Callers then check its size
        // before indexing, or use value(), which returns a default instead of failing.
        for (int c = 0; rows.rowCount() == 1 && c < rows.columnCount(); ++c)
            out.append(rows.value(0, c));
        return out;
    }
    // Counts superseded versions as well as the current one, so a recorded receipt adds one and a
    // refused one adds none.
    qint64 versions(const QString& number, int lineNumber)
    {
        return db->probe().count("TrxDetail", "Transaction_Number = ? AND Line_Number = ?",
                                 {number, lineNumber});
    }
    QString status(const QString& number)
    {
        return db->probe()
            .value("SELECT Status FROM Transactions WHERE NoOrganisme = 'ACME' AND "
                   "Transaction_Number = ?",
                   {number})
            .toText();
    }
};

// Runs each case on an order of its own and compares the four totals. Received grows by the typed
// quantity, to receive is ordered less received, and to invoice is received less invoiced: 10
// ordered, 3 received, 2 invoiced and 4 typed give 7, 3 and 5.
TEST_F(Receiving, AReceiptIsANewCurrentVersionWithTheNewTotals)
{
    const QString yesterday = day(kToday.addDays(-1)) + " 17:00:00";
    struct Case {
        const char* name;
        double ordered, received, receivedToday;
        QString lastUpdated;
        double invoiced;
        QList<const char*> receipts;
        double expectReceived, expectToday, expectToBeReceived, expectToBeInvoiced;
    };
    // An empty stamp means the line was last written today, so its day total goes on; yesterday's
    // stamp makes it start from 0. That is why -2 after 5 gives a day total of 3 in one case and
    // -2 in the other, though 3 remain received in both.
    const QList<Case> cases = {
        {"10 ordered, 3 received, 4 now", 10, 3, 3, "", 0, {"4"}, 7, 7, 3, 7},
        {"invoiced quantities stay to invoice", 10, 3, 0, yesterday, 2, {"4"}, 7, 4, 3, 5},
        {"two receipts in a day", 10, 0, 0, "", 0, {"2", "3"}, 5, 5, 5, 5},
        {"a receipt the next day starts the day again", 10, 5, 5, yesterday, 0, {"1"}, 6, 1, 4, 6},
        {"-2 after 5 today", 10, 5, 5, "", 0, {"-2"}, 3, 3, 7, 3},
        {"-2 after 5 on an earlier day", 10, 5, 5, yesterday, 0, {"-2"}, 3, -2, 7, 3},
        {"an empty quantity still writes a receipt", 10, 5, 5, yesterday, 0, {""}, 5, 0, 5, 5},
        {"0 today keeps the day's total", 10, 5, 5, "", 0, {"0"}, 5, 5, 5, 5},
        {"2.5 received exactly", 5, 2.5, 0, yesterday, 0, {"2.5"}, 5, 2.5, 0, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is padded to six digits, giving PP-000001 and so on, so the cases share the
        // database without meeting.
        const QString number = QString("PP-%1").arg(++n, 6, 10, QChar('0'));
        order(number);
        line(number, 1, c.ordered, c.received, c.receivedToday, c.lastUpdated, c.invoiced);
        line(number, 2, 99); // keeps the order incomplete
        for (const char* q : c.receipts)
            ASSERT_EQ(receive(number, 1, q).outcome, ReceiptOutcome::Recorded);
        const QList<FieldValue> row = stored(
            number, 1,
            "Qty_Received, Qty_Received_Today, Qty_ToBe_Received, Qty_ToBe_Invoiced, RecordType, "
            "Date_Reception, Item_Number, Description1, Qty_Ordered, LastUpdatedBy");
        // Stops the test here if the row is missing, because the checks below index the list
        // directly.
        ASSERT_EQ(row.size(), 10);
        EXPECT_DOUBLE_EQ(row[0].real(), c.expectReceived);
        EXPECT_DOUBLE_EQ(row[1].real(), c.expectToday);
        EXPECT_DOUBLE_EQ(row[2].real(), c.expectToBeReceived);
        EXPECT_DOUBLE_EQ(row[3].real(), c.expectToBeInvoiced);
        EXPECT_EQ(row[4].toText(), "SH");
        EXPECT_EQ(row[5].toText(), day(kToday));
        EXPECT_EQ(row[6].toText(), "IT-1") << "the other columns are copied";
        EXPECT_EQ(row[7].toText(), "Vis");
        EXPECT_DOUBLE_EQ(row[8].real(), c.ordered);
        EXPECT_EQ(row[9].toText(), "BUYER");
        // Two receipts leave three rows: the first version, the one between, now superseded, and
        // the current one.
        EXPECT_EQ(versions(number, 1), 1 + qint64(c.receipts.size())) << "no row is deleted";
        EXPECT_EQ(status(number), po_status::kIssued);
    }
}

TEST_F(Receiving, TheLastLineReceivedCompletesTheOrder)
{
    order("PP-000001");
    line("PP-000001", 1, 5, 5, 0, day(kToday.addDays(-3)) + " 10:00:00");
    line("PP-000001", 2, 0); // ordered 0 and nothing received counts as received
    line("PP-000001", 3, 4, 1);
    EXPECT_FALSE(receive("PP-000001", 3, "2").orderComplete);
    EXPECT_EQ(status("PP-000001"), po_status::kIssued);
    const ReceiptResult last = receive("PP-000001", 3, "1");
    EXPECT_EQ(last.outcome, ReceiptOutcome::Recorded);
    EXPECT_TRUE(last.orderComplete);
    EXPECT_EQ(status("PP-000001"), po_status::kComplete);

    // A complete order may still be corrected, and is written "Complet" again only when it
    // still is; a correction that makes it incomplete leaves the word.
    EXPECT_EQ(receive("PP-000001", 2, "0").outcome, ReceiptOutcome::Recorded);
    EXPECT_EQ(status("PP-000001"), po_status::kComplete);
    EXPECT_EQ(receive("PP-000001", 3, "-1").outcome, ReceiptOutcome::Recorded);
    EXPECT_EQ(status("PP-000001"), po_status::kComplete);
}

TEST_F(Receiving, OrdersNotIssuedAreRefusedAndLeftAsTheyStand)
{
    for (const QString& word : {po_status::kStored, po_status::kClosed}) {
        SCOPED_TRACE(word.toStdString());
        const QString number = word == po_status::kStored ? "PP-000001" : "PP-000002";
        order(number, word);
        line(number, 1, 5);
        // The quantity equals what was ordered and would pass on an issued order, so the status
        // alone causes the refusal.
        EXPECT_EQ(receive(number, 1, "5").outcome, ReceiptOutcome::OrderNotReceivable);
        EXPECT_EQ(status(number), word);
        EXPECT_EQ(versions(number, 1), 1);
        EXPECT_DOUBLE_EQ(stored(number, 1, "Qty_Received").value(0).real(), 0);
    }
}

// The receipt is made from the line as it was read, not as it now stands. The test holds one
// ReceiptLine across two receipts, which the receive helper would not do.
TEST_F(Receiving, ALineReceivedMeanwhileByAnotherClerkGetsNothing)
{
    order("PP-000001");
    line("PP-000001", 1, 10);
    // Both clerks read the line; the first records 4, the second's 3 finds it superseded.
    const ReceiptLine seenByBoth = current("PP-000001", 1);
    ReceivingStore store(Session());
    ASSERT_EQ(store.receive(seenByBoth, ItemDecimal::parse("4"), kToday).outcome,
              ReceiptOutcome::Recorded);
    EXPECT_EQ(store.receive(seenByBoth, ItemDecimal::parse("3"), kToday).outcome,
              ReceiptOutcome::LineChanged);
    // Still 4, neither 3 nor 7: the late receipt does not replace the first and is not added to
    // it.
    EXPECT_DOUBLE_EQ(stored("PP-000001", 1, "Qty_Received").value(0).real(), 4);
    EXPECT_EQ(versions("PP-000001", 1), 2);

    // A line changed in place since it was read is not received from the old values either.
    const ReceiptLine before = current("PP-000001", 1);
    // The row stays current and no version is added, so checking that the line is not superseded
    // would miss this change. The refusal shows that the values read are compared as well. The
    // statement names no order, which is enough here with a single line in the test.
    ASSERT_TRUE(db->probe().exec("UPDATE TrxDetail SET Qty_Ordered = 12 WHERE Obsolete = 0", {}));
    EXPECT_EQ(store.receive(before, ItemDecimal::parse("1"), kToday).outcome,
              ReceiptOutcome::LineChanged);
    EXPECT_EQ(versions("PP-000001", 1), 2);
}

// Fails the batch at its third statement, after the copy and the supersede ran.
class FailingCompletion : public core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    // The batch arrives const, so a copy is altered and passed on to the real server. A receipt is
    // recognised by its four statements; batches of another size go through untouched. If the
    // receipt's batch gains or loses a statement, both the size and the index here must follow.
    int ExecuteBatch(const core::SessionState& session, const core::SqlBatch& batch, int& ms,
                     const QString& contact, QString& debug) override
    {
        core::SqlBatch broken = batch;
        if (broken.size() == 4)
            broken[2].text = "UPDATE NoSuchTable SET x = 1";
        return ForwardingDataServer::ExecuteBatch(session, broken, ms, contact, debug);
    }
};

TEST_F(Receiving, AFailureBetweenTheWritesLeavesTheLineAsItWas)
{
    order("PP-000001");
    line("PP-000001", 1, 5, 1);
    // The new server wraps the one the session held, so reads and the first two statements still
    // reach the database. It is put in place after the rows are inserted.
    Session().dataServer = std::make_shared<FailingCompletion>(Session().dataServer);
    EXPECT_EQ(receive("PP-000001", 1, "4").outcome, ReceiptOutcome::Failed);
    // One version means the copied row is gone again, and finding a current row below means the
    // supersede was undone too.
    EXPECT_EQ(versions("PP-000001", 1), 1);
    const QList<FieldValue> row = stored("PP-000001", 1, "Qty_Received, RecordType");
    EXPECT_DOUBLE_EQ(row.value(0).real(), 1);
    EXPECT_EQ(row.value(1).toText(), "PO");
    EXPECT_EQ(status("PP-000001"), po_status::kIssued);
}

// Each order differs from a listed one in one respect: nothing left, stored, complete or another
// team. PP-000003 and PP-000007 are both fully received and differ by day: the one received today
// stays on the list, the one received yesterday does not.
TEST_F(Receiving, TheListHoldsIssuedOrdersWithSomethingToReceiveNewestFirst)
{
    order("PP-000001");
    line("PP-000001", 1, 5, 2);
    line("PP-000001", 2, 3, 1); // two lines to receive: listed once
    order("PP-000002");
    line("PP-000002", 1, 5, 5); // nothing left
    order("PP-000003");
    line("PP-000003", 1, 5, 5, 5, "", 0, "ACME", day(kToday)); // received today
    order("PP-000004", po_status::kStored);
    line("PP-000004", 1, 5);
    order("PP-000005", po_status::kComplete);
    line("PP-000005", 1, 5, 4);
    order("PP-000006", po_status::kIssued, "OTHER");
    line("PP-000006", 1, 5, 0, 0, "", 0, "OTHER");
    order("PP-000007");
    line("PP-000007", 1, 5, 5, 0, "", 0, "ACME", day(kToday.addDays(-1)));
    const auto rs = ReceivingStore(Session()).list(kToday);
    ASSERT_TRUE(rs.has_value());
    QStringList numbers;
    for (int r = 0; r < rs->rowCount(); ++r)
        numbers.append(rs->value(r, "Transaction_Number").toText());
    // Comparing the whole list checks three things at once: the sequence, the absence of the other
    // five orders, and that PP-000001 appears once despite its two open lines.
    EXPECT_EQ(numbers, QStringList({"PP-000003", "PP-000001"}));
}

} // namespace
