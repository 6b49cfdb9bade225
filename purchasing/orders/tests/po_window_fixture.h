// The purchase-order window offscreen on a real engine: a team with a chart of two taxes, the
// window's host, and the typing, clicking and reading a buyer does.
#pragma once

#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "purchasing/orders/po_form.h"
#include "purchasing/purchasing_module.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/tests/inventory_support.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::purchasing::testing
{

// Inserts orders and lines straight into the tables, then drives the window through its real
// widgets, so each test passes through the same focus, click and key events as a buyer. The
// helpers that click, press keys or move focus run the pending events before they return, so a
// test can read the window right after the call. A test inserts its rows first, then calls open(),
// then show() with the order's number.
class POWindow : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        purchasing::RegisterModule(registry);
        Purchasing(core::Session()).ItemCount = -1;
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        // Account 5100 has no code and is the debit account that line() writes; the other two
        // carry the codes TAX1 and TAX2 with rates 5 and 7.5.
        account("5100", "Achats", "", "");
        account("2100", "TPS", "TAX1", "5");
        account("2200", "TVQ", "TAX2", "7.5");
    }
    void TearDown() override
    {
        // The windows go first, while the database is still up. Widgets closed with deleteLater
        // wait for the event loop, so their DeferredDelete events are sent by hand before the base
        // class tears down what they may use.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InventoryDbTest::TearDown();
    }
    void account(const QString& number, const QString& name, const QString& code,
                 const QString& rate)
    {
        // ASSERT_TRUE leaves this helper only: a failed insert marks the test as failed, yet the
        // calling test goes on to its next line.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Code, GL_CAP, Obsolete) "
            "VALUES ('ACME', ?, ?, ?, ?, 0)",
            {number, name, code, rate}))
            << db->probe().lastError().toStdString();
    }
    // The totals go to Invoice_Amount, Invoice_TPS, Invoice_TVP and Invoice_Total in that order,
    // and a list shorter than four would be read past its end. The number fills both
    // Transaction_Number and Trx_Number.
    void order(const QString& number, const QString& status, const QString& requester = "Alice",
               const QString& requisition = "R-1", QList<double> totals = {0, 0, 0, 0})
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Requisition_By, Requisition_Number, ContactNumber, ContactName, Ordered_By, "
            "Trx_Date, TPSnumber, TVPnumber, PaymentTerms, Shipped_Via, Revision, Invoice_Amount, "
            "Invoice_TPS, Invoice_TVP, Invoice_Total) VALUES ('ACME', ?, ?, 'PO', ?, ?, ?, 'F-1', "
            "'Acme Supply', 'Bob', '2026-01-05', 'T1', 'T2', 'Net 30', 'Old carrier', 0, ?, ?, ?, "
            "?)",
            {number, number, status, requester, requisition, totals[0], totals[1], totals[2],
             totals[3]}))
            << db->probe().lastError().toStdString();
    }
    // The default revision 0 is the one order() writes; pass another to add a line of a different
    // revision. Both tax flags are set to 1.
    void line(const QString& number, int lineNumber, double qty, double price, int revision = 0,
              const QString& type = "PO")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, ContactNumber, Line_Number, "
            "Revision, RecordType, Obsolete, Qty_Ordered, UnitPrice, TAX1applies, TAX2applies, "
            "DebitGLAccount, Item_Number, Qty_Received, Qty_Invoiced, Date_Requise, Date_Promise) "
            "VALUES ('ACME', ?, 'F-1', ?, ?, ?, 0, ?, ?, 1, 1, '5100', 'BOLT-1', 0, 0, ?, ?)",
            {number, lineNumber, revision, type, qty, price, nextWeekday(), nextWeekday()}))
            << db->probe().lastError().toStdString();
    }
    POform* open()
    {
        // The cast gives null when the host returns no window or one of another type, and that
        // null is passed on, so a test checks the result before using it.
        auto* w = qobject_cast<POform*>(host->ShowChildWindow("POform"));
        processEvents();
        if (w)
            w->CmdChercher->click();
        processEvents();
        return w;
    }
    // Types the number into the order box and opens it with Enter.
    static void show(POform* w, const QString& number)
    {
        type(w->TxtPOnumber, number);
        QTest::keyClick(w->TxtPOnumber, Qt::Key_Return);
        processEvents();
    }
    static QStringList column(QTableView* grid, int c)
    {
        // Rows come in the model's current order, as display text, so a sorted grid gives a sorted
        // list.
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.append(grid->model()->index(r, c).data().toString());
        return out;
    }
    static void clickRow(QTableView* grid, int row, int c = 0)
    {
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid. A row scrolled out of sight has its centre outside the viewport.
        const QRect cell = grid->visualRect(grid->model()->index(row, c));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    static void leave(QWidget* from, QWidget* to)
    {
        // The first box must really hold the focus before it can lose it; without this step and
        // the events run after it, the second setFocus would raise no focus-out on it.
        from->setFocus();
        processEvents();
        to->setFocus();
        processEvents();
    }
    static void typeAndLeave(QLineEdit* box, const QString& text, QWidget* next)
    {
        box->setFocus();
        type(box, text);
        next->setFocus();
        processEvents();
    }
    static bool isRed(QWidget* w)
    {
        return w->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }
    static QString nextWeekday()
    {
        // Seven days on, then past the weekend: from a Saturday it lands on Saturday, day 6, and
        // moves two more days to Monday.
        QDate d = QDate::currentDate().addDays(7);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d.toString("yyyy-MM-dd");
    }
    // Types the line's quantity and saves the line with that answer to a revision question;
    // the last message shown.
    QString saveQuantity(POform* w, const QString& qty, core::MsgAnswer answer)
    {
        // Leaving the box comes before messages.clear(), so a message raised by the leaving is not
        // taken for the save's. The answer is queued before the click because the question would
        // be asked during it.
        typeAndLeave(w->TxtLineQty, qty, w->txtUnitprice);
        messages.clear();
        answers.push_back(answer);
        w->CmdLineUpdate->click();
        processEvents();
        return messages.empty() ? QString() : messages.back().text;
    }
    int count(const QString& sql, const QList<core::FieldValue>& params = {})
    {
        return int(db->probe().value(sql, params).toInteger());
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

} // namespace quorvane::purchasing::testing
